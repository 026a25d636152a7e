#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Mailbox.h"

namespace platform {

// One purchase as the store reports it.
struct StoreTransaction {
    std::string productId;
    std::string transactionId;
    std::string receipt;
    std::string priceString;
};

enum class StoreFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

// The store's answers. They come from the store's update on a later frame, or from a
// thread of the store in thread mode.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
    virtual void OnPurchaseProcessed(const StoreTransaction& t) = 0;
    virtual void OnPurchaseFailed(const StoreTransaction& t, StoreFailureReason reason,
                                  const std::string& message) = 0;
    virtual void OnDeferred(const std::string& productId) = 0;
};

// The phone's store, in process. It outlives the game (a restart of the game keeps it),
// as the real one keeps its account: a purchase paid but not confirmed as complete is
// reported again when the store is next initialised.
//
// Test switches: outcome (success, failure, duplicate, pending: paid, but its answer
// only comes with the next initialisation), thread mode (answers from a thread of the
// store), available (initialisation succeeds).
class StoreService {
public:
    enum class Outcome { Success, Failure, Duplicate, Pending };

    static StoreService& Instance();

    // Registers the products and the listener; answers OnInitialized on the next update,
    // then the purchases that were paid and never confirmed.
    void Initialize(const std::vector<std::string>& productIds, IStoreListener* listener);
    // Forgets the listener (its owner goes); waits for a store thread that answers.
    void Disconnect(IStoreListener* listener);
    bool IsInitialized() const;
    bool HasProduct(const std::string& productId) const;
    std::string PriceOf(const std::string& productId) const;
    void InitiatePurchase(const std::string& productId, const std::string& payload);
    // The buyer has its goods: the transaction is done and never reported again.
    void ConfirmPendingPurchase(const std::string& transactionId);
    // Whether this store issued that receipt for that transaction.
    bool CheckReceipt(const std::string& transactionId, const std::string& receipt) const;
    // Delivers the answers that are due (main thread, once a frame).
    void Update();

    // Test surface.
    Outcome outcome = Outcome::Success;
    bool threadMode = false;
    bool available = true;
    // Confirmations are lost on their way (the game stopped before the store heard).
    bool loseConfirmations = false;
    // Updates an answer waits before it is delivered (a store that takes its time).
    int answerDelayUpdates = 0;
    // Called with each transaction the store records as complete.
    std::function<void(const std::string&)> onConfirmed;
    std::vector<std::string> Unconfirmed() const;
    std::vector<std::string> Confirmed() const;
    int Purchases() const;
    // A new account: nothing bought, switches back to their defaults.
    void ResetForTests();
    // Waits until the answers sent from the store's threads have been handed over.
    void WaitForThreadsForTests() { m_Threads.JoinAll(); }

private:
    struct Answer {
        enum class Kind { Initialized, InitFailed, Processed, Failed } kind;
        StoreTransaction t;
        StoreFailureReason reason = StoreFailureReason::Unknown;
        int wait = 0;
    };
    void Deliver(std::vector<Answer> answers);
    void Send(Answer a);

    mutable std::mutex m_Mutex;
    std::mutex m_DeliverMutex;
    IStoreListener* m_Listener = nullptr;
    std::vector<std::string> m_Products;
    bool m_Initialized = false;
    std::vector<StoreTransaction> m_Unconfirmed;
    std::vector<std::string> m_Confirmed;
    std::map<std::string, std::string> m_Issued; // transaction id -> receipt
    std::vector<Answer> m_Due;
    AnswerThreads m_Threads; // last: joined before the rest goes
    int m_Next = 1;
    int m_Purchases = 0;
};

} // namespace platform
