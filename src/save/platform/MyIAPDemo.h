#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "platform/Mailbox.h"
#include "platform/StoreService.h"
#include "save/platform/IapTypes.h"

namespace Moru {

// The store wrapper: registers the products, starts purchases and turns the store's
// answers into one result callback, always on the main thread. A success is not
// confirmed to the store here: the purchase front confirms it once the goods are
// granted and saved, so a stop in between loses nothing.
class MyIAPDemo : public engine::ComponentT<MyIAPDemo>, public platform::IStoreListener {
public:
    using PayAction = std::function<void(IapResultType, const PurchaseInfo&)>;

    void InitIap();
    void DoIapPurchase(const std::string& productId, PayAction cb);
    void DoIapPurchase(IapID iapId, PayAction cb);
    // The store is told the purchase is complete and will not report it again.
    void Confirm(const std::string& transactionId);
    bool PurchaseInProgress() const { return m_PurchaseInProgress; }
    // A success that no purchase of this run waits for (paid before a stop, reported
    // again at start).
    std::function<void(const PurchaseInfo&)> onUnclaimed;

    void OnUpdate() override;
    void OnDestroyed() override;

    void OnInitialized() override;
    void OnInitializeFailed(platform::StoreInitFailure reason) override;
    void OnPurchaseProcessed(const platform::StoreTransaction& t) override;
    void OnPurchaseFailed(const platform::StoreTransaction& t, platform::StoreFailureReason reason,
                          const std::string& message) override;
    void OnDeferred(const std::string& productId) override;

    bool m_IsGooglePlayStoreSelected = false;
    bool m_IsSamsungAppsStoreSelected = false;

private:
    void Start(const std::string& productId, IapID number, PayAction cb);
    void Processed(const platform::StoreTransaction& t);
    void Failed(const platform::StoreTransaction& t, platform::StoreFailureReason reason,
                const std::string& message);
    PurchaseInfo InfoOf(const platform::StoreTransaction& t) const;

    bool m_PurchaseInProgress = false;
    PayAction payAtion;
    PurchaseInfo curInfo;
    platform::Mailbox m_Mailbox;
};

} // namespace Moru
