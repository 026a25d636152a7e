#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/Singleton.h"
#include "engine/Routine.h"
#include "platform/SideChannelTransport.h"
#include "save/log/UploadExceptLog.h"
#include "save/sidechannel/MessageManager.h"
#include "save/sidechannel/SideChannelConfig.h"

namespace Moru {

using Core::Message::IBindable;
using Core::Message::Message;
using Core::Message::NetServerType;

// The link under the bus: the actions' wire forms, one address per server, and only
// allow-listed servers.
class SideChannelLink : public Core::Message::ISideServerLink {
public:
    SideChannelLink();
    void SetServerAddress(NetServerType server, const std::string& address) override;
    void SendAction(NetServerType server, const Message& message,
                    std::function<void(int, Core::Message::SideResult)> onReply) override;
    platform::SideChannelTransport& Transport() { return m_Transport; }
    // The wire form of an action id, or null.
    static const platform::SideAction* FindAction(int actionId);

private:
    platform::SideChannelTransport m_Transport;
    std::map<NetServerType, std::string> m_Addresses;
};

class NetworkManager;

// The side channel: login state, game clock, the message bus and the ways to send. Its
// network manager on the same object runs the login chain.
class SideChannelMain : public SingletonOfMono<SideChannelMain, SceneInstance::FoundOrMadeToStay> {
public:
    bool IsLoginSuccess() const;
    // The local time when the object woke up plus the scaled play time since.
    DateTime GameNowTime() const;
    static bool IsActive() { return s_IsActive; }

    int bindToMessage(std::weak_ptr<IBindable> receiver);
    void unbindToMessage(int bindId);
    bool sendMessageToClient(const Message& message);
    bool sendMessageToServer(const Message& message, NetServerType server);
    bool resendMessageToServer();
    NetworkManager* Network() const { return m_NetworkManager; }
    SideChannelLink& Link() { return m_Link; }

    void OnCreate() override;
    void OnAppPause(bool pause) override;
    void OnAppQuit() override;
    void OnDestroyed() override;

    bool IsOffline = false;
    int WorldInfo = 12;
    DateTime GameStartTime;
    std::vector<std::weak_ptr<IBindable>> bindObjectList;

private:
    static inline bool s_IsActive = false;
    SideChannelLink m_Link;
    std::shared_ptr<Core::Message::MessageManager> m_mainTreadMessageMgr;
    NetworkManager* m_NetworkManager = nullptr;
};

// Exception reports go to the branch server as action 18002 once logged in.
class SideChannelExceptionSender : public Core::Debug::IExceptionReportSender {
public:
    bool CanSend() const override;
    void Send(const std::string& time, const std::string& message, const std::string& stackTrace) override;
};

enum class NetworkProcess {
    GetMasterServerIp = 0,
    Regist = 1,
    GetDivideServerIP = 2,
    Login = 3,
    LoginSuccess = 4
};

// The login chain: address look-up, registration once per save, the branch server's
// address, the login; reconnects when the link is lost.
class NetworkManager : public engine::ComponentT<NetworkManager> {
public:
    bool IsConnectNetWork();
    void ReLoginSuccess();
    // The transport's error report: a lost link logs in again.
    void NetErrorCodeHanler(int code);

    void OnStart() override;
    void OnDisabled() override;
    // Blocks until the address look-up has its answer (tests).
    void WaitForAddressLookupForTests() { m_Lookup->WaitForTests(); }

    bool isLoginSucc = false;
    NetworkProcess curNetworkProcess = NetworkProcess::GetMasterServerIp;
    bool isWaitRespond = false;
    bool isGetMasterServerIp = false;

private:
    class BindProcesser;
    engine::Routine LoginRoutine(bool afterLoss);
    void StartLoginRoutine(bool afterLoss);
    void TakeAddressAnswer();
    void Send(NetworkProcess step);
    void OnRegist(const Message& m);
    void OnDivideServerIP(const Message& m);
    void OnLogin(const Message& m);
    void OnServerTime(const Message& m);

    std::shared_ptr<BindProcesser> m_BindProcesser;
    int m_BindId = 0;
    std::shared_ptr<platform::SideAddressLookup> m_Lookup = std::make_shared<platform::SideAddressLookup>();
    bool m_LookupTaken = false;
    engine::RoutineHandle m_Routine;
};

} // namespace Moru
