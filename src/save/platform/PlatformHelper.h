#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Ref.h"
#include "save/platform/IapTypes.h"
#include "save/platform/MyIAPDemo.h"

namespace Moru {

// The bridge to the phone: the front of purchases (over the store wrapper it owns), the
// device id, and calls of the host activity.
//
// A purchase's goods are granted before the store hears "complete": on success the
// caller's callback grants, the game is saved, RechargeEventArgs is fired, and only then
// is the purchase confirmed. A success nobody waits for (paid, then the game stopped) is
// granted through the grant its buyer registered for the product, saved, announced and
// confirmed; without one it stays pending. Every grant passes verifyPurchase first and
// happens once per transaction.
class PlatformHelper : public SingletonOfMono<PlatformHelper, SceneInstance::FoundOrMadeToStay> {
public:
    using PurchaseCallback = std::function<void(IapResultType, const PurchaseInfo&)>;
    using Grant = std::function<void(const PurchaseInfo&)>;

    static std::string getGetDeviceID();

    void InitIap();
    void DoIapPurchase(const std::string& iapId, float price, PurchaseCallback cb);
    void DoIapPurchase(IapID iapId, float price, PurchaseCallback cb);
    void restorePurchase(PurchaseCallback) {}

    // The grant a buyer's success callback runs for a product, for the successes that
    // reach no callback. Registering again replaces it.
    void RegisterGrant(const std::string& product, float price, Grant grant);
    // The store's receipt is checked before anything is granted.
    static bool verifyPurchase(const PurchaseInfo& info);

    bool isEU();
    void sendToAndroid(const std::string& method, const std::string& text);
    bool getBoolByAndroid(const std::string& method, const std::string& text);
    std::string getStringByAndroid(const std::string& method, const std::string& text);
    void receiveAndroidMsg(const std::string& text);
    // Whole minutes between the two moments (seconds), never negative.
    static int GetSubHours(double start, double end);
    void applicationQuit();

    void OnCreate() override;
    void OnAppPause(bool paused) override;
    void OnDestroyed() override;

    MyIAPDemo* iap() const { return m_Iap.Get(); }
    bool isTest = false;
    bool EnabledShadow = true;
    bool EnabledCombineMesh = true;
    PurchaseCallback IapAction; // the callback of the latest purchase

private:
    struct Request {
        std::string product; // the product id text (a number's name)
        bool byNumber = false;
        float price = 0.f;
        PurchaseCallback cb;
        std::optional<int> serialId;
    };
    void Begin(Request request, const std::function<void(MyIAPDemo::PayAction)>& start);
    void OnResult(const Request& request, IapResultType result, const PurchaseInfo& info);
    void OnUnclaimed(const PurchaseInfo& info);
    // Saves the grant, announces it and confirms it; false when the save failed (the
    // purchase then stays pending and is offered again at the next start).
    bool Settle(const std::string& product, float price, const PurchaseInfo& info);
    static bool Granted(const std::string& transactionId);

    struct Registered {
        float price = 0.f;
        Grant grant;
    };
    std::map<std::string, Registered> m_Grants;
    std::vector<PurchaseInfo> m_Unclaimed; // waiting for their product's grant
    engine::Ref<MyIAPDemo> m_Iap;
};

} // namespace Moru
