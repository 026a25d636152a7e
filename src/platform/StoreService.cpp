/*
 * Plays a purchase store inside the process: requests become answers that reach a single listener
 * later, either from a queue drained by Update or, in thread mode, from a thread per answer. A
 * paid purchase stays on the unconfirmed list until it is confirmed, and Initialize reports that
 * list again. m_Mutex guards the state and m_DeliverMutex lets one delivery run at a time;
 * listener calls are made without m_Mutex, so a listener may call back into the store.
 */
#include "platform/StoreService.h"

#include <algorithm>

namespace platform {

namespace {
// The ids are inserted without JSON escaping, so they must not contain quotes or backslashes.
std::string StoreReceipt(const std::string& productId, const std::string& transactionId) {
    return "{\"Store\":\"StandIn\",\"TransactionID\":\"" + transactionId + "\",\"Payload\":\"" + productId +
           "\"}";
}
} // namespace

StoreService& StoreService::Instance() {
    static StoreService store;
    return store;
}

void StoreService::Initialize(const std::vector<std::string>& productIds, IStoreListener* listener) {
    // Answers are gathered under the lock and sent after it is released, because Send takes
    // m_Mutex itself.
    std::vector<Answer> answers;
    {
        std::lock_guard lock(m_Mutex);
        m_Listener = listener;
        if (!available) {
            m_Initialized = false;
            answers.push_back({Answer::Kind::InitFailed, {}, StoreFailureReason::PurchasingUnavailable});
        } else {
            m_Products = productIds;
            m_Initialized = true;
            // Queued first, so that in queue mode the listener hears of the initialization before
            // any repeated purchase. A purchase may be reported more than once under the same
            // transaction id until it is confirmed.
            answers.push_back({Answer::Kind::Initialized, {}});
            // A real store reports paid purchases again until their buyer confirms them.
            for (const StoreTransaction& t : m_Unconfirmed)
                answers.push_back({Answer::Kind::Processed, t});
        }
    }
    for (Answer& a : answers)
        Send(std::move(a));
}

void StoreService::Disconnect(IStoreListener* listener) {
    {
        std::lock_guard lock(m_Mutex);
        // A listener that has already been replaced must not cut off its successor.
        if (m_Listener != listener) return;
        m_Listener = nullptr;
        m_Initialized = false;
        // Undelivered answers are dropped, but m_Unconfirmed is kept, so paid purchases come back
        // at the next successful Initialize.
        m_Due.clear();
    }
    // An answer being delivered finishes before the listener may go.
    { std::lock_guard deliver(m_DeliverMutex); }
    // Joined with neither lock held, since the threads need both to finish; with the listener now
    // null they deliver nothing.
    m_Threads.JoinAll();
}

bool StoreService::IsInitialized() const {
    std::lock_guard lock(m_Mutex);
    return m_Initialized;
}

// The product list outlives Disconnect, so this can be true while IsInitialized is false.
bool StoreService::HasProduct(const std::string& productId) const {
    std::lock_guard lock(m_Mutex);
    return std::find(m_Products.begin(), m_Products.end(), productId) != m_Products.end();
}

std::string StoreService::PriceOf(const std::string& productId) const {
    return HasProduct(productId) ? "0.99 EUR" : std::string();
}

// Sends one answer per call, except for a Pending outcome, which sends none. Failed answers carry
// no transaction id and leave the purchase count alone.
void StoreService::InitiatePurchase(const std::string& productId, const std::string& /*payload*/) {
    Answer a{Answer::Kind::Processed, {}};
    {
        std::lock_guard lock(m_Mutex);
        a.t.productId = productId;
        a.t.priceString = "0.99 EUR";
        if (!m_Initialized ||
            std::find(m_Products.begin(), m_Products.end(), productId) == m_Products.end()) {
            a.kind = Answer::Kind::Failed;
            a.reason = StoreFailureReason::ProductUnavailable;
        } else if (outcome == Outcome::Failure) {
            a.kind = Answer::Kind::Failed;
            a.reason = StoreFailureReason::PaymentDeclined;
        } else if (outcome == Outcome::Duplicate) {
            a.kind = Answer::Kind::Failed;
            a.reason = StoreFailureReason::DuplicateTransaction;
        } else {
            ++m_Purchases;
            a.t.transactionId = "T" + std::to_string(m_Next++);
            a.t.receipt = StoreReceipt(productId, a.t.transactionId);
            // Recorded before the answer goes out, so a listener that confirms straight away finds
            // its transaction.
            m_Unconfirmed.push_back(a.t);
            m_Issued[a.t.transactionId] = a.t.receipt;
            if (outcome == Outcome::Pending) return; // paid; the answer waits for the next start
        }
    }
    Send(std::move(a));
}

// An unknown or already confirmed id is ignored, so repeating a confirmation does not call
// onConfirmed again.
void StoreService::ConfirmPendingPurchase(const std::string& transactionId) {
    std::function<void(const std::string&)> heard;
    {
        std::lock_guard lock(m_Mutex);
        // The purchase stays unconfirmed, as if the message never arrived, and is reported again
        // by the next successful Initialize.
        if (loseConfirmations) return;
        auto it = std::find_if(m_Unconfirmed.begin(), m_Unconfirmed.end(),
                               [&](const StoreTransaction& t) { return t.transactionId == transactionId; });
        if (it == m_Unconfirmed.end()) return;
        m_Unconfirmed.erase(it);
        m_Confirmed.push_back(transactionId);
        // Copied under the lock and called after it, so the callback may use the store.
        heard = onConfirmed;
    }
    if (heard) heard(transactionId);
}

// Issued receipts are not removed on confirmation, so they still check out afterwards.
bool StoreService::CheckReceipt(const std::string& transactionId, const std::string& receipt) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_Issued.find(transactionId);
    return it != m_Issued.end() && it->second == receipt;
}

void StoreService::Update() {
    std::vector<Answer> due;
    {
        std::lock_guard lock(m_Mutex);
        std::vector<Answer> waiting;
        // The count is tested before it is lowered: a wait of 0 is due at the next Update, a wait
        // of 2 at the third. Both lists keep the queue's order.
        for (Answer& a : m_Due)
            (a.wait-- > 0 ? waiting : due).push_back(std::move(a));
        m_Due.swap(waiting);
    }
    Deliver(std::move(due));
}

// Thread mode ignores the delay and gives no order between answers, as each has its own thread.
void StoreService::Send(Answer a) {
    std::lock_guard lock(m_Mutex);
    if (threadMode) {
        m_Threads.Start([this, a = std::move(a)]() mutable { Deliver({std::move(a)}); });
        return;
    }
    a.wait = answerDelayUpdates;
    m_Due.push_back(std::move(a));
}

void StoreService::Deliver(std::vector<Answer> answers) {
    std::lock_guard deliver(m_DeliverMutex);
    for (const Answer& a : answers) {
        IStoreListener* listener = nullptr;
        {
            std::lock_guard lock(m_Mutex);
            // Read anew for each answer, so a Disconnect during a batch drops the rest of it.
            listener = m_Listener;
        }
        if (!listener) return;
        switch (a.kind) {
        case Answer::Kind::Initialized:
            listener->OnInitialized();
            break;
        case Answer::Kind::InitFailed:
            listener->OnInitializeFailed(StoreInitFailure::PurchasingUnavailable);
            break;
        case Answer::Kind::Processed:
            listener->OnPurchaseProcessed(a.t);
            break;
        case Answer::Kind::Failed:
            listener->OnPurchaseFailed(a.t, a.reason, "declined by the test store");
            break;
        }
    }
}

std::vector<std::string> StoreService::Unconfirmed() const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> out;
    for (const StoreTransaction& t : m_Unconfirmed)
        out.push_back(t.transactionId);
    return out;
}

std::vector<std::string> StoreService::Confirmed() const {
    std::lock_guard lock(m_Mutex);
    return m_Confirmed;
}

int StoreService::Purchases() const {
    std::lock_guard lock(m_Mutex);
    return m_Purchases;
}

void StoreService::ResetForTests() {
    // Must come before the lock: a delivering thread needs m_Mutex, and joining it while holding
    // that would never return.
    m_Threads.JoinAll();
    std::lock_guard lock(m_Mutex);
    m_Listener = nullptr;
    m_Products.clear();
    m_Initialized = false;
    m_Unconfirmed.clear();
    m_Confirmed.clear();
    m_Issued.clear();
    m_Due.clear();
    m_Next = 1;
    m_Purchases = 0;
    outcome = Outcome::Success;
    threadMode = false;
    available = true;
    loseConfirmations = false;
    answerDelayUpdates = 0;
    onConfirmed = nullptr;
}

} // namespace platform
