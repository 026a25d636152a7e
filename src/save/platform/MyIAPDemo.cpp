/*
 * Runs one purchase at a time against the platform store and hands the outcome to the callback
 * given at its start. Store answers enter through the listener methods and pass through m_Mailbox,
 * which OnUpdate drains, to Processed or Failed. The progress flag, payAtion and curInfo together
 * describe the running purchase: Start fills them, Processed or Failed ends it. InitIap has to run
 * first, because Start fails a purchase while the store is not initialised.
 */
#include "save/platform/MyIAPDemo.h"

#include "core/Format.h"
#include "engine/Log.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

void MyIAPDemo::InitIap() {
    std::vector<std::string> products;
    for (const auto* row : DTGiftMgr::Instance().GetDataAll())
        if (!row->LapId().empty()) products.push_back(row->LapId());
    // The entry name is itself the product id, as in DoIapPurchase by IapID, so renaming an entry
    // changes what is registered.
    for (const auto& e : platform::EnumEntries<IapID>)
        products.emplace_back(e.name);
    platform::StoreService::Instance().Initialize(products, this);
}

void MyIAPDemo::OnUpdate() {
    platform::StoreService::Instance().Update();
    m_Mailbox.Drain();
}

void MyIAPDemo::OnDestroyed() {
    platform::StoreService::Instance().Disconnect(this);
}

void MyIAPDemo::DoIapPurchase(const std::string& productId, PayAction cb) {
    // A purchase by text brings no number, so antzuanshi1 only fills the field and does not
    // identify the product.
    Start(productId, IapID::antzuanshi1, std::move(cb));
}

void MyIAPDemo::DoIapPurchase(IapID iapId, PayAction cb) {
    Start(std::string(platform::EnumName(iapId)), iapId, std::move(cb));
}

// A refused purchase answers through cb before this returns, so a caller must expect its callback
// inside the call.
void MyIAPDemo::Start(const std::string& productId, IapID number, PayAction cb) {
    if (m_PurchaseInProgress) {
        // The running purchase keeps its callback and its information.
        engine::Log::Warn("purchase of " + productId + " refused: another purchase is in progress");
        PurchaseInfo info;
        info.IapIdStr = productId;
        if (cb) cb(IapResultType::failed, info);
        return;
    }
    payAtion = std::move(cb);
    curInfo = PurchaseInfo{};
    curInfo.IapId = number;
    curInfo.IapIdStr = productId;
    platform::StoreService& store = platform::StoreService::Instance();
    if (!store.IsInitialized() || !store.HasProduct(productId)) {
        engine::Log::Warn("purchase of " + productId +
                          " failed: the store is not ready or has no such product");
        PayAction done = std::move(payAtion);
        payAtion = nullptr;
        if (done) done(IapResultType::failed, curInfo);
        return;
    }
    // Set before the store is asked: an answer arriving within the call would otherwise find no
    // purchase in progress and go to onUnclaimed.
    m_PurchaseInProgress = true;
    store.InitiatePurchase(productId, "developerPayload");
}

void MyIAPDemo::Confirm(const std::string& transactionId) {
    platform::StoreService::Instance().ConfirmPendingPurchase(transactionId);
}

void MyIAPDemo::OnInitialized() {
    m_Mailbox.RunOrPost([] { engine::Log::Debug("store initialised"); });
}

void MyIAPDemo::OnInitializeFailed(platform::StoreInitFailure reason) {
    m_Mailbox.RunOrPost([reason] {
        switch (reason) {
        case platform::StoreInitFailure::PurchasingUnavailable:
            engine::Log::Warn("Billing disabled!");
            break;
        case platform::StoreInitFailure::NoProductsAvailable:
            engine::Log::Warn("No products available for purchase!");
            break;
        case platform::StoreInitFailure::AppNotKnown:
            engine::Log::Warn("Is your App correctly uploaded on the relevant publisher console?");
            break;
        }
    });
}

void MyIAPDemo::OnPurchaseProcessed(const platform::StoreTransaction& t) {
    // The transaction is captured by value because posted work can run after the store's reference
    // has ended.
    m_Mailbox.RunOrPost([this, t] { Processed(t); });
}

void MyIAPDemo::OnPurchaseFailed(const platform::StoreTransaction& t, platform::StoreFailureReason reason,
                                 const std::string& message) {
    m_Mailbox.RunOrPost([this, t, reason, message] { Failed(t, reason, message); });
}

void MyIAPDemo::OnDeferred(const std::string& productId) {
    m_Mailbox.RunOrPost([productId] { engine::Log::Info("purchase deferred: " + productId); });
}

PurchaseInfo MyIAPDemo::InfoOf(const platform::StoreTransaction& t) const {
    PurchaseInfo info;
    if (curInfo.IapIdStr == t.productId) info.IapId = curInfo.IapId;
    // The text survives only for names found in IapID; for another product, such as a gift row's
    // own id, it comes out empty.
    info.IapIdStr = platform::EnumFromName<IapID>(t.productId) ? t.productId : std::string();
    info.transactionID = t.transactionId;
    info.receipt = t.receipt;
    info.priceString = t.priceString;
    return info;
}

void MyIAPDemo::Processed(const platform::StoreTransaction& t) {
    engine::Log::Info("purchase processed: " + t.productId + " " + t.transactionId);
    // The product must match too: if A is being bought and an older transaction of B arrives, B
    // goes to onUnclaimed and A keeps waiting.
    const bool awaited = m_PurchaseInProgress && payAtion && curInfo.IapIdStr == t.productId;
    PurchaseInfo info = InfoOf(t);
    if (!awaited) {
        // Nobody of this run asked for it; it stays unconfirmed until it is granted.
        if (onUnclaimed) {
            // The receiver has no request to tell it the product, so the text InfoOf left empty is
            // put back.
            if (info.IapIdStr.empty()) info.IapIdStr = t.productId;
            onUnclaimed(info);
        }
        return;
    }
    // The flag and the callback slot are cleared before the callback runs, so it can start the
    // next purchase without being refused.
    m_PurchaseInProgress = false;
    curInfo = info;
    PayAction done = std::move(payAtion);
    payAtion = nullptr;
    done(IapResultType::success, curInfo);
}

void MyIAPDemo::Failed(const platform::StoreTransaction& t, platform::StoreFailureReason reason,
                       const std::string& message) {
    engine::Log::Warn(Format("purchase of {0} failed: {1} ({2})", t.productId, int(reason), message));
    if (!m_PurchaseInProgress) return;
    m_PurchaseInProgress = false;
    // Every product is consumable: a duplicate transaction is a failure too.
    curInfo = InfoOf(t);
    PayAction done = std::move(payAtion);
    payAtion = nullptr;
    if (done) done(IapResultType::failed, curInfo);
}

} // namespace Moru
