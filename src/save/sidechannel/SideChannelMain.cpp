/*
 * Connects the game to the main and branch servers and keeps that login going. The link checks a
 * request against the action table and the allow-list before it reaches the transport.
 * LoginRoutine ticks about once a second and sends the request of the current step; the reply
 * handlers choose the next step and clear isWaitRespond, which holds the chain to one open
 * request. A finished login sets isLoginSucc, the condition for analytics and exception reports,
 * and a lost connection clears it and restarts the chain at the furthest step it can.
 */
#include "save/sidechannel/SideChannelMain.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "framework/Config.h"
#include "framework/Framework.h"
#include "core/DateTimeTool.h"
#include "save/archive/SavePlayerData.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/platform/PlatformHelper.h"
#include "save/sidechannel/GameRecord.h"
#include "save/sidechannel/MD5Utils.h"

namespace Moru {

namespace {

using Core::Message::MessageFactory;
using Core::Message::SideResult;
using platform::SideAction;
using platform::SideFieldKind;
using platform::SideParams;

// A missing configuration service and an unset name both give an empty text.
std::string SideSetting(const std::string& name) {
    auto* config = framework::Svc<framework::Config>();
    return config ? config->GetString(name, "") : std::string();
}

bool IsLoopback(const std::string& origin) {
    // The leading "://" makes the whole host match, so a host that merely ends in "localhost" is
    // not taken for this machine.
    return origin.ends_with("://127.0.0.1") || origin.ends_with("://localhost") ||
           origin.ends_with("://[::1]");
}

// Each entry holds an action's id, its request fields and its reply fields. The table is static,
// so the pointers FindAction returns stay valid for the run.
const std::vector<SideAction>& Actions() {
    constexpr auto I32 = SideFieldKind::Int32;
    constexpr auto I64 = SideFieldKind::Int64;
    constexpr auto Txt = SideFieldKind::Text;
    static const std::vector<SideAction> actions = {
        {ProtocolMessageDefine::MS_GetDivideServerIP, {{"Pid", Txt}}, {{"ServerIP", Txt}}},
        {ProtocolMessageDefine::BS_ExceptionRecord,
         {{"ExceptionDate", Txt}, {"ExceptionInfo", Txt}, {"ExceptionStackTrace", Txt}},
         {}},
        {ProtocolMessageDefine::BS_GetServerTime, {}, {{"unixEpoch", I64}}},
        {ProtocolMessageDefine::BS_StatusGameRecord, {{"EventId", Txt}, {"EventSubJson", Txt}}, {}},
        {ProtocolMessageDefine::MS_Regist,
         {{"DeviceID", Txt}},
         {{"_passportId", Txt}, {"_password", Txt}, {"_serverIP", Txt}, {"_ipContryName", Txt}}},
        {ProtocolMessageDefine::BS_Login,
         {{"UserOrigin", Txt},
          {"ClientAppVersion", Txt},
          {"MobilePhoneName", Txt},
          {"MobileType", I32},
          {"Pid", Txt},
          {"Pwd", Txt},
          {"DeviceID", Txt},
          {"GameType", I32},
          {"ScreenX", I32},
          {"ScreenY", I32},
          {"RetailID", Txt},
          {"ServerID", Txt}},
         {{"_serverTime", Txt},
          {"ServerUnixEpoch", I64},
          {"SessionID", Txt},
          {"UserID", Txt},
          {"UserType", I32},
          {"LoginTime", Txt},
          {"GuideID", I32},
          {"PassportId", Txt},
          {"RefeshToken", Txt},
          {"QihooUserID", Txt},
          {"Scope", Txt}}},
    };
    return actions;
}

SavePlayerData* Player() {
    return SavePlayerMgr::Instance().SaveData().get();
}

bool NonEmpty(const std::optional<std::string>& s) {
    return s && !s->empty();
}

} // namespace

// ---- settings ----

void SideChannelConfig::Load() {
    HttpIP = SideSetting("SideChannelHttpIP");
    // Both addresses are learned again during the login, so nothing from an earlier start is kept.
    MasterSeverIP.reset();
    BranchServerIP.reset();
}

std::string SideChannelConfig::SignKey() {
    return SideSetting("SideChannelSignKey");
}

bool SideChannelConfig::IsAllowed(const std::string& address) {
    const std::string origin = platform::SideChannelTransport::Origin(address);
    // Refused before the list is read: an address without an origin could otherwise match an empty
    // list entry.
    if (origin.empty()) return false;
    std::string list = SideSetting("SideChannelAllowedHosts");
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find('|', start);
        if (end == std::string::npos) end = list.size();
        // The slash makes the bare entry look like an address, so both sides are cut to their
        // origin by the same function and compared whole, not by prefix.
        if (platform::SideChannelTransport::Origin(list.substr(start, end - start) + "/") == origin)
            return true;
        start = end + 1;
    }
    return false;
}

bool SideChannelConfig::MaySendPassword(const std::string& address) {
    const std::string origin = platform::SideChannelTransport::Origin(address);
    return origin.starts_with("https://") || IsLoopback(origin);
}

// ---- link ----

SideChannelLink::SideChannelLink() {
    // The key stays inside the signer: never logged, never sent.
    m_Transport.SetSigner(
        [](const std::string& text) { return MD5Utils::Encrypt(text + SideChannelConfig::SignKey()); });
}

const SideAction* SideChannelLink::FindAction(int actionId) {
    for (const SideAction& a : Actions())
        if (a.id == actionId) return &a;
    return nullptr;
}

void SideChannelLink::SetServerAddress(NetServerType server, const std::string& address) {
    m_Addresses[server] = address;
}

void SideChannelLink::SendAction(NetServerType server, const Message& message,
                                 std::function<void(int, SideResult)> onReply) {
    const SideAction* action = FindAction(message.what);
    auto it = m_Addresses.find(server);
    const std::string address = it == m_Addresses.end() ? std::string() : it->second;
    if (!action || !SideChannelConfig::IsAllowed(address)) {
        engine::Log::Warn("side channel: action " + std::to_string(message.what) +
                          (action ? " has no allowed server address" : " is unknown") + "; nothing sent");
        return;
    }
    // A copy, so the set held by the message is not changed from here; a message without
    // parameters sends an empty set.
    SideParams params = message.obj ? *message.obj : SideParams();
    // Tested on the field rather than on the action id, so it covers whatever request carries a
    // password.
    if (params.Has("Pwd") && !SideChannelConfig::MaySendPassword(address)) {
        engine::Log::Warn("side channel: the login needs https; nothing sent");
        return;
    }
    // Copied because the callback may run after the message reference is gone.
    const int what = message.what;
    m_Transport.Send(int(server), address, *action, params,
                     [what, onReply](std::optional<platform::SideReply> reply) {
                         // A resent message comes without a handler.
                         if (!onReply) return;
                         // Only a reply the server carried out counts; any other is none.
                         if (!reply || reply->status != platform::SideChannelTransport::StatusSuccess) {
                             if (reply)
                                 engine::Log::Warn("side channel: action " + std::to_string(what) +
                                                   " answered status " + std::to_string(reply->status));
                             // The failure is passed on as a null result, so the handlers still
                             // run and the login chain can clear its wait and try the step again.
                             onReply(what, nullptr);
                             return;
                         }
                         onReply(what, std::make_shared<SideParams>(std::move(reply->body)));
                     });
}

// ---- the side channel ----

bool SideChannelMain::IsLoginSuccess() const {
    return m_NetworkManager && m_NetworkManager->isLoginSucc;
}

DateTime SideChannelMain::GameNowTime() const {
    // Based on the clock read once in OnCreate, so a later change of the system clock does not
    // move it. A start at 12:00:00 and an engine time of 90 give 12:01:30.
    return GameStartTime.AddSeconds(double(engine::Time::time));
}

int SideChannelMain::bindToMessage(std::weak_ptr<IBindable> receiver) {
    // 0 means not bound; real ids start at 1.
    return m_mainTreadMessageMgr ? m_mainTreadMessageMgr->bindIBindableToMessage(std::move(receiver)) : 0;
}

void SideChannelMain::unbindToMessage(int bindId) {
    if (m_mainTreadMessageMgr) m_mainTreadMessageMgr->unbindToMessage(bindId);
}

bool SideChannelMain::sendMessageToClient(const Message& message) {
    return m_mainTreadMessageMgr && m_mainTreadMessageMgr->sendMsgToMainThread(message);
}

bool SideChannelMain::sendMessageToServer(const Message& message, NetServerType server) {
    // The connection check comes with a side effect: it also refreshes IsOffline. The false
    // returned here is what tells NetworkManager::Send to try its step again.
    if (!m_NetworkManager || !m_NetworkManager->IsConnectNetWork() || !m_mainTreadMessageMgr) return false;
    return m_mainTreadMessageMgr->sendMessageToServer(message, server);
}

bool SideChannelMain::resendMessageToServer() {
    if (!m_NetworkManager || !m_NetworkManager->IsConnectNetWork() || !m_mainTreadMessageMgr) return false;
    return m_mainTreadMessageMgr->ResendLastServerMessage();
}

// The settings are loaded and the bus is made before the network manager is fetched, as its
// OnStart reads the one and binds to the other.
void SideChannelMain::OnCreate() {
    SideChannelConfig::Load();
    m_mainTreadMessageMgr = std::make_shared<Core::Message::MessageManager>(m_Link);
    m_NetworkManager = gameObject()->Get<NetworkManager>();
    if (!m_NetworkManager) m_NetworkManager = gameObject()->AddComponent<NetworkManager>();
    // These receivers were listed before the bus existed, so they are bound now.
    for (auto& receiver : bindObjectList)
        bindToMessage(receiver);
    GameStartTime = DateTime::Now();
    s_IsActive = true;
}

void SideChannelMain::OnAppPause(bool pause) {
    if (pause) GameRecord::NormalRecord("Game_Exit");
}

void SideChannelMain::OnAppQuit() {
    GameRecord::NormalRecord("Game_Exit");
}

void SideChannelMain::OnDestroyed() {
    // Dropping the bus ends its alive token, so a reply that arrives later is ignored.
    m_mainTreadMessageMgr.reset();
    bindObjectList.clear();
    s_IsActive = false;
    m_NetworkManager = nullptr;
    ReleaseInstance();
}

// The same conditions as for analytics: active, created and logged in.
bool SideChannelExceptionSender::CanSend() const {
    const SideChannelMain* main = SideChannelMain::Existing();
    return SideChannelMain::IsActive() && main && main->IsLoginSuccess();
}

void SideChannelExceptionSender::Send(const std::string& time, const std::string& message,
                                      const std::string& stackTrace) {
    SideChannelMain* main = SideChannelMain::Existing();
    if (!main) return;
    auto params = std::make_shared<SideParams>();
    // These names must match the request fields listed for this action in Actions.
    params->Set("ExceptionDate", time);
    params->Set("ExceptionInfo", message);
    params->Set("ExceptionStackTrace", stackTrace);
    main->sendMessageToServer(
        MessageFactory::CreateServerMessage(ProtocolMessageDefine::BS_ExceptionRecord, params, false),
        NetServerType::BranchServer);
}

// ---- the login chain ----

class NetworkManager::BindProcesser : public IBindable {
public:
    // Forwards replies to the network manager, which holds the owning pointer while the bus holds
    // a weak one. It keeps a plain reference back, so it must not outlive its owner.
    explicit BindProcesser(NetworkManager& owner) : m_Owner(owner) {}
    // The method names serve the error text of a failing handler; the call itself goes through the
    // function.
    std::vector<Core::Message::MessageBinding> MessageBindings() override {
        return {
            {ProtocolMessageDefine::MS_Regist, "OnRegist", [this](const Message& m) { m_Owner.OnRegist(m); }},
            {ProtocolMessageDefine::MS_GetDivideServerIP, "OnDivideServerIP",
             [this](const Message& m) { m_Owner.OnDivideServerIP(m); }},
            {ProtocolMessageDefine::BS_Login, "OnLogin", [this](const Message& m) { m_Owner.OnLogin(m); }},
            {ProtocolMessageDefine::BS_GetServerTime, "OnServerTime",
             [this](const Message& m) { m_Owner.OnServerTime(m); }}};
    }

private:
    NetworkManager& m_Owner;
};

// More than a query: it also writes the result to IsOffline on the side channel.
bool NetworkManager::IsConnectNetWork() {
    const bool reachable = engine::App::reachability != engine::NetworkReachability::NotReachable;
    if (SideChannelMain* main = SideChannelMain::Existing()) main->IsOffline = !reachable;
    return reachable;
}

void NetworkManager::ReLoginSuccess() {
    if (SideChannelMain* main = SideChannelMain::Existing()) main->resendMessageToServer();
}

void NetworkManager::OnStart() {
    curNetworkProcess = NetworkProcess::GetMasterServerIp;
    isWaitRespond = false;
    isGetMasterServerIp = false;
    SideChannelMain* main = SideChannelMain::Existing();
    if (!main) return;
    // This callback holds a plain this, which is why OnDisabled has to clear it.
    main->Link().Transport().OnErrorCode = [this](int code, const std::string&) { NetErrorCodeHanler(code); };
    m_BindProcesser = std::make_shared<BindProcesser>(*this);
    // Bound before the routine starts, so the first reply finds its handler.
    m_BindId = main->bindToMessage(m_BindProcesser);
    if (SideChannelConfig::HttpIP.empty()) {
        engine::Log::Debug("side channel: no address service set, it stays offline");
    } else if (!SideChannelConfig::IsAllowed(SideChannelConfig::HttpIP)) {
        engine::Log::Warn("side channel: the address service is not on the allow-list, it stays offline");
    } else {
        m_Lookup->Start(SideChannelConfig::HttpIP +
                        "/environment.php?&UserOrigin=" + SideChannelConfig::UserOrigin + "&Version=1.0.0.0");
    }
    // Started even without a look-up: the routine then ticks without sending, because
    // isGetMasterServerIp is set only when an allowed address has been taken.
    StartLoginRoutine(false);
}

// Undoes OnStart: the error callback, the binding and the routine would otherwise go on using this
// component.
void NetworkManager::OnDisabled() {
    if (SideChannelMain* main = SideChannelMain::Existing()) {
        main->Link().Transport().OnErrorCode = nullptr;
        main->unbindToMessage(m_BindId);
    }
    m_BindProcesser.reset();
    engine::StopRoutine(m_Routine);
}

void NetworkManager::StartLoginRoutine(bool afterLoss) {
    // The old routine is stopped first, so two chains do not send side by side.
    engine::StopRoutine(m_Routine);
    m_Routine = engine::StartRoutine(this, LoginRoutine(afterLoss));
}

// The look-up's answer, taken on the main thread once it is there. Only an allow-listed
// main server is used; anything else leaves the chain at its first step.
void NetworkManager::TakeAddressAnswer() {
    // Polled from the routine and returning at once until the answer is there. It is taken a
    // single time, even when it turns out empty or not allowed.
    if (m_LookupTaken || !m_Lookup->Ready()) return;
    m_LookupTaken = true;
    const std::string answer = m_Lookup->Answer();
    if (answer.empty()) {
        engine::Log::Warn("side channel: the address look-up gave nothing");
        return;
    }
    if (!SideChannelConfig::IsAllowed(answer)) {
        engine::Log::Warn("side channel: the main server's address is not on the allow-list");
        return;
    }
    SideChannelConfig::MasterSeverIP = answer;
    SavePlayerData* player = Player();
    // A first login or a missing passport id leads to registration; a player with a passport id
    // goes straight to asking for the branch server.
    curNetworkProcess = player && (player->IsFirstLogin || !NonEmpty(player->PassportId))
                            ? NetworkProcess::Regist
                            : NetworkProcess::GetDivideServerIP;
    isGetMasterServerIp = true;
}

// One tick takes the look-up's answer, then sends the current step if no reply is awaited. The
// routine ends at the tick that finds LoginSuccess. While offline a tick waits 1 and then 10
// seconds, so tries are about 11 seconds apart.
engine::Routine NetworkManager::LoginRoutine(bool afterLoss) {
    // After a lost link the first try waits its second too, so a server that is down is
    // asked once a second, not once a frame.
    if (afterLoss) co_await engine::Seconds(1.f);
    if (!IsConnectNetWork()) co_await engine::Seconds(10.f);
    while (true) {
        TakeAddressAnswer();
        if (isGetMasterServerIp && !isWaitRespond) {
            if (curNetworkProcess == NetworkProcess::LoginSuccess) co_return;
            // Set before Send, because Send clears it again when nothing went out; the other way
            // round the flag would stay set and the chain would stop.
            isWaitRespond = true;
            Send(curNetworkProcess);
        }
        co_await engine::Seconds(1.f);
        if (!IsConnectNetWork()) co_await engine::Seconds(10.f);
    }
}

// Sets the parameters common to the steps, then those of the given one, and sends them to the
// step's server. Wherever no request leaves, isWaitRespond is cleared so that the next tick tries
// again.
void NetworkManager::Send(NetworkProcess step) {
    SideChannelMain* main = SideChannelMain::Existing();
    SavePlayerData* player = Player();
    if (!main || !player) {
        isWaitRespond = false;
        return;
    }
    auto params = std::make_shared<SideParams>();
    auto text = [](const std::optional<std::string>& s) {
        // An unset value is sent as null, not as an empty text.
        return s ? platform::SideValue(*s) : platform::SideValue(std::monostate());
    };
    const std::string device = PlatformHelper::getGetDeviceID();
    params->Set("MobileType", int64_t(1));
    params->Set("GameType", int64_t(SideChannelConfig::GameType));
    params->Set("RetailID", std::string("Test"));
    params->Set("ClientAppVersion", engine::App::version);
    params->Set("DeviceID", device);
    params->Set("ScreenX", int64_t(engine::Screen::Width()));
    params->Set("ScreenY", int64_t(engine::Screen::Height()));
    int action = 0;
    NetServerType server = NetServerType::MainServer;
    switch (step) {
    case NetworkProcess::Regist:
        action = ProtocolMessageDefine::MS_Regist;
        break;
    case NetworkProcess::GetDivideServerIP:
        action = ProtocolMessageDefine::MS_GetDivideServerIP;
        params->Set("Pid", text(player->PassportId));
        break;
    case NetworkProcess::Login:
        action = ProtocolMessageDefine::BS_Login;
        // Login is the one step for the branch server and the one that carries the password, so
        // the link's https check applies to it.
        server = NetServerType::BranchServer;
        params->Set("Pid", text(player->PassportId));
        params->Set("Pwd", text(player->Password.Get()));
        params->Set("ServerID", text(SideChannelConfig::BranchServerIP));
        params->Set("UserOrigin", SideChannelConfig::UserOrigin);
        params->Set("MobilePhoneName", engine::Device::Name() + "-" + engine::Device::Model());
        break;
    // GetMasterServerIp and LoginSuccess have no request of their own.
    default:
        isWaitRespond = false;
        return;
    }
    // Nothing sent (no connection): the step is tried again a second later.
    if (!main->sendMessageToServer(MessageFactory::CreateServerMessage(action, params, false), server))
        isWaitRespond = false;
}

// Stores the new identity and moves on to Login only when both passport id and password came back;
// otherwise the step stays at Regist and is asked again.
void NetworkManager::OnRegist(const Message& m) {
    SavePlayerData* player = Player();
    if (m.obj && player) {
        player->PassportId = m.obj->Text("_passportId");
        player->Password.Set(m.obj->Text("_password"));
        const auto branch = m.obj->Text("_serverIP");
        // A missing or disallowed address leaves BranchServerIP as it was.
        if (NonEmpty(branch) && SideChannelConfig::IsAllowed(*branch))
            SideChannelConfig::BranchServerIP = branch;
        player->SpecialArea = m.obj->Text("_ipContryName");
        if (NonEmpty(player->PassportId) && NonEmpty(player->Password.Get())) {
            player->IsFirstLogin = false;
            curNetworkProcess = NetworkProcess::Login;
        }
    }
    // Cleared after a failed reply too, or the routine would wait for good.
    isWaitRespond = false;
}

void NetworkManager::OnDivideServerIP(const Message& m) {
    if (m.obj) {
        const auto address = m.obj->Text("ServerIP");
        // The server's "NoRecord" is treated like a missing address: the step does not change and
        // the question is repeated.
        if (NonEmpty(address) && *address != "NoRecord") {
            if (SideChannelConfig::IsAllowed(*address)) {
                SideChannelConfig::BranchServerIP = address;
                curNetworkProcess = NetworkProcess::Login;
            } else {
                engine::Log::Warn("side channel: the branch server's address is not on the allow-list");
            }
        }
    }
    isWaitRespond = false;
}

void NetworkManager::OnLogin(const Message& m) {
    SavePlayerData* player = Player();
    if (m.obj && player) {
        player->UserId = m.obj->Text("UserID");
        // Filled by the first login that brings a user id and kept through later ones, while
        // UserId follows the latest reply.
        if (!NonEmpty(player->FirstLoginUserId)) player->FirstLoginUserId = player->UserId;
        player->PassportId = m.obj->Text("PassportId");
        player->DeviceId = PlatformHelper::getGetDeviceID();
        player->ServerTime = std::to_string(m.obj->Number("ServerUnixEpoch"));
        // The routine ends on this state at its next tick, while isLoginSucc lets analytics and
        // exception reports through.
        curNetworkProcess = NetworkProcess::LoginSuccess;
        isLoginSucc = true;
        if (SideChannelMain* main = SideChannelMain::Existing()) main->IsOffline = false;
    }
    isWaitRespond = false;
}

void NetworkManager::OnServerTime(const Message& m) {
    // Not a step of the chain, so isWaitRespond is left alone; a null result keeps the earlier
    // time.
    if (m.obj) DateTimeTool::ServerTime = m.obj->Number("unixEpoch");
}

// Picks the furthest step the known data allows. With a branch address the chain resumes at Login;
// with just the main server's address it registers or asks for a branch server, depending on the
// passport id; with neither it is back at the look-up step.
void NetworkManager::NetErrorCodeHanler(int code) {
    if (code != platform::SideChannelTransport::ErrorConnectionLost) return;
    // Cleared before the reachability check, so analytics stop even when the network is gone
    // altogether.
    isLoginSucc = false;
    if (!IsConnectNetWork()) return;
    SavePlayerData* player = Player();
    if (NonEmpty(SideChannelConfig::BranchServerIP))
        curNetworkProcess = NetworkProcess::Login;
    else if (!NonEmpty(SideChannelConfig::MasterSeverIP))
        curNetworkProcess = NetworkProcess::GetMasterServerIp;
    else if (player && (player->IsFirstLogin || !NonEmpty(player->PassportId)))
        curNetworkProcess = NetworkProcess::Regist;
    else
        curNetworkProcess = NetworkProcess::GetDivideServerIP;
    // The reply to an open request is not coming any more, so the wait must end before the routine
    // restarts.
    isWaitRespond = false;
    StartLoginRoutine(true);
}

} // namespace Moru
