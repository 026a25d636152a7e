/*
 * Carries a purchase from the button press to the saved goods, and passes other calls on to the
 * device host. Begin opens the blocking form and starts the purchase; OnResult judges the answer,
 * lets the caller grant and closes the form. OnUnclaimed does the same for successes without a
 * caller, using the grants in m_Grants, and both end in Settle. They share IAPGrantedIds in the
 * player record: each looks there before granting and adds the id before Settle saves.
 */
#include "save/platform/PlatformHelper.h"

#include <algorithm>
#include <cmath>

#include "core/Port.h"
#include "core/Tools.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "events/FireEvent.h"
#include "events/MetaEvents.h"
#include "platform/DeviceHost.h"
#include "platform/StoreService.h"
#include "save/archive/ArchiveMgr.h"
#include "save/platform/PlatformPorts.h"
#include "save/records/RecordServices.h"

namespace Moru {

namespace {
// Null while there is no archive manager, so callers test it before using the counters or the
// granted ids.
SavePlayerData* PlayerRecord() {
    ArchiveMgr* archive = ArchiveMgr::Instance();
    return archive ? archive->SaveDataOrNew().get() : nullptr;
}
void RecordPurchase(const std::string& name) {
    Port<IGameRecord>::Get().NormalRecord(name);
}
} // namespace

std::string PlatformHelper::getGetDeviceID() {
    return Tools::DeviceIdentifier();
}

void PlatformHelper::OnCreate() {
    m_Iap = gameObject()->AddComponent<MyIAPDemo>();
    // Set before InitIap connects the store, because an unclaimed success that finds no handler is
    // not passed on.
    m_Iap->onUnclaimed = [this](const PurchaseInfo& info) { OnUnclaimed(info); };
}

void PlatformHelper::OnDestroyed() {
    ReleaseInstance();
}

void PlatformHelper::InitIap() {
    if (m_Iap) m_Iap->InitIap();
}

void PlatformHelper::DoIapPurchase(const std::string& iapId, float price, PurchaseCallback cb) {
    RecordPurchase("Cash_click_" + iapId);
    Begin({iapId, false, price, std::move(cb), {}},
          [this, iapId](MyIAPDemo::PayAction handler) { m_Iap->DoIapPurchase(iapId, std::move(handler)); });
}

void PlatformHelper::DoIapPurchase(IapID iapId, float price, PurchaseCallback cb) {
    const std::string name(platform::EnumName(iapId));
    RecordPurchase("Purchase_click_" + name);
    Begin({name, true, price, std::move(cb), {}},
          [this, iapId](MyIAPDemo::PayAction handler) { m_Iap->DoIapPurchase(iapId, std::move(handler)); });
}

void PlatformHelper::Begin(Request request, const std::function<void(MyIAPDemo::PayAction)>& start) {
    IapAction = request.cb;
    // The serial id travels with the request, so OnResult closes the form opened for this very
    // purchase.
    request.serialId = Port<IPlatformViews>::Get().OpenPurchaseBlack();
    // Without the wrapper the failure still goes through OnResult, which answers the caller and
    // closes the form just opened.
    if (!m_Iap) {
        OnResult(request, IapResultType::failed,
                 PurchaseInfo{IapID::antzuanshi1, request.product, {}, {}, {}});
        return;
    }
    // Each request answers its own caller: a refused second request leaves the first
    // one's callback in place.
    start(
        [this, request](IapResultType result, const PurchaseInfo& info) { OnResult(request, result, info); });
}

bool PlatformHelper::Granted(const std::string& transactionId) {
    SavePlayerData* player = PlayerRecord();
    return player && std::find(player->IAPGrantedIds.begin(), player->IAPGrantedIds.end(), transactionId) !=
                         player->IAPGrantedIds.end();
}

bool PlatformHelper::verifyPurchase(const PurchaseInfo& info) {
    // A purchase without an id or receipt is turned down before the store is asked; Granted also
    // needs the id to recognise a repeat.
    if (info.transactionID.empty() || info.receipt.empty()) return false;
    return platform::StoreService::Instance().CheckReceipt(info.transactionID, info.receipt);
}

void PlatformHelper::OnResult(const Request& request, IapResultType result, const PurchaseInfo& info) {
    SavePlayerData* player = PlayerRecord();
    bool settle = false;
    if (result == IapResultType::success) {
        // A repeat can come after a stop between saving and confirming. The goods are already in
        // the save, so the purchase is only confirmed, and the caller hears failed so that it does
        // not grant them again.
        if (Granted(info.transactionID)) {
            engine::Log::Warn("purchase " + info.transactionID + " was granted before; confirmed again");
            if (m_Iap) m_Iap->Confirm(info.transactionID);
            result = IapResultType::failed;
        } else if (!verifyPurchase(info)) {
            engine::Log::Error("purchase of " + request.product +
                               " not granted: its receipt does not verify");
            result = IapResultType::failed;
        } else {
            settle = true;
        }
    }
    // Counts each answer, good or bad: one failure and one success give IAPCount 2 and
    // IAPSuccessCount 1. OnUnclaimed raises only the success count.
    if (player) ++player->IAPCount;
    if (settle) {
        if (player) {
            ++player->IAPSuccessCount;
            // Added before Settle, so the id and the goods go into the same save.
            player->IAPGrantedIds.push_back(info.transactionID);
        }
        // The caller grants the goods in here, so this has to come before Settle or the save would
        // lack them.
        if (request.cb) request.cb(IapResultType::success, info);
        // Only purchases by text have a success event, the partner of their Cash_click_ event; a
        // purchase by number records just its click.
        if (!request.byNumber) RecordPurchase("Cash_success_" + request.product);
        Settle(request.product, request.price, info);
    } else {
        Port<IPlatformViews>::Get().TipAtTouchPixels("25135", 500.f, 2.5f);
        if (request.cb) request.cb(IapResultType::failed, info);
    }
    // Tests whether a form was opened, not its number: a serial id of 0 is closed as well.
    if (request.serialId) Port<IPlatformViews>::Get().ClosePurchaseBlack(*request.serialId);
}

bool PlatformHelper::Settle(const std::string& product, float price, const PurchaseInfo& info) {
    ArchiveMgr* archive = ArchiveMgr::Instance();
    if (!archive || !archive->Save()) {
        engine::Log::Error("purchase " + info.transactionID + " granted but not saved; it stays pending");
        return false;
    }
    FireEvent<RechargeEventArgs>(this, product, price);
    // Confirming comes last because the store then stops reporting the purchase; until the save is
    // written, that report is the way to recover it.
    if (m_Iap) m_Iap->Confirm(info.transactionID);
    return true;
}

void PlatformHelper::OnUnclaimed(const PurchaseInfo& info) {
    if (Granted(info.transactionID)) {
        engine::Log::Info("purchase " + info.transactionID + " was granted before; confirmed");
        if (m_Iap) m_Iap->Confirm(info.transactionID);
        return;
    }
    if (!verifyPurchase(info)) {
        engine::Log::Error("pending purchase " + info.transactionID + " does not verify; left pending");
        return;
    }
    auto it = m_Grants.find(info.IapIdStr);
    if (it == m_Grants.end() || !it->second.grant) {
        engine::Log::Warn("pending purchase " + info.transactionID + " of " + info.IapIdStr +
                          " has no grant registered; left pending");
        // A transaction reported again while its grant is still missing is kept once.
        auto same = [&](const PurchaseInfo& p) { return p.transactionID == info.transactionID; };
        if (std::none_of(m_Unclaimed.begin(), m_Unclaimed.end(), same)) m_Unclaimed.push_back(info);
        return;
    }
    if (SavePlayerData* player = PlayerRecord()) {
        ++player->IAPSuccessCount;
        player->IAPGrantedIds.push_back(info.transactionID);
    }
    // Copied because the grant may itself call RegisterGrant for this product, which would replace
    // the entry while its function runs and its price is still needed.
    const Registered registered = it->second;
    registered.grant(info);
    engine::Log::Info("pending purchase " + info.transactionID + " of " + info.IapIdStr + " granted");
    Settle(info.IapIdStr, registered.price, info);
}

void PlatformHelper::RegisterGrant(const std::string& product, float price, Grant grant) {
    m_Grants[product] = {price, std::move(grant)};
    // The matching purchases are taken out before any is handled, since OnUnclaimed can add to
    // m_Unclaimed again and would disturb a loop over it.
    std::vector<PurchaseInfo> waiting;
    for (auto it = m_Unclaimed.begin(); it != m_Unclaimed.end();) {
        if (it->IapIdStr == product) {
            waiting.push_back(*it);
            it = m_Unclaimed.erase(it);
        } else {
            ++it;
        }
    }
    for (const PurchaseInfo& info : waiting)
        OnUnclaimed(info);
}

bool PlatformHelper::isEU() {
    // Only an exact "0" means outside the EU; an empty or unexpected answer counts as inside.
    return platform::DeviceHost::Instance().CallString("isEU", "") != "0";
}

void PlatformHelper::sendToAndroid(const std::string& method, const std::string& text) {
    platform::DeviceHost::Instance().Call(method, text);
}

bool PlatformHelper::getBoolByAndroid(const std::string& method, const std::string& text) {
    return platform::DeviceHost::Instance().CallBool(method, text);
}

std::string PlatformHelper::getStringByAndroid(const std::string& method, const std::string& text) {
    return platform::DeviceHost::Instance().CallString(method, text);
}

void PlatformHelper::receiveAndroidMsg(const std::string& text) {
    engine::Log::Info("host message: " + text);
}

int PlatformHelper::GetSubHours(double start, double end) {
    // The order of the moments does not matter and the cast drops the fraction: 100 and 325 are
    // 225 seconds apart, 3.75 minutes, which gives 3.
    return int(std::fabs(end - start) / 60.0);
}

void PlatformHelper::applicationQuit() {
    engine::Log::Info("application paused");
}

void PlatformHelper::OnAppPause(bool paused) {
    if (paused) applicationQuit();
}

} // namespace Moru
