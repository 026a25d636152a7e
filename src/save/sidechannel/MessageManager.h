#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SideChannelTransport.h"

// The side channel's small message bus: requests leave through the network link and
// every reply comes back as a message dispatched to the receivers bound to its number.
namespace Moru::Core::Message {

enum class NetServerType { MainServer = 1, BranchServer = 2 };

// A parameter set going out, a result set coming back; null when the transport had none.
using SideResult = std::shared_ptr<platform::SideParams>;

struct Message {
    int what = 0;
    int arg1 = 0;
    int arg2 = 0;
    SideResult obj;
    bool bvalue = true; // server messages: show the loading indicator while waiting
};

class MessageFactory {
public:
    static Message CreateMessage(int what) { return CreateMessage(what, nullptr); }
    static Message CreateMessage(int what, SideResult obj, bool bvalue = true) {
        Message m;
        m.what = what;
        m.obj = std::move(obj);
        m.bvalue = bvalue;
        return m;
    }
    static Message CreateServerMessage(int actionId, SideResult params, bool bvalue) {
        return CreateMessage(actionId, std::move(params), bvalue);
    }
};

// One entry of a receiver's table: a method taking the messages of one number.
struct MessageBinding {
    int what = 0;
    std::string method;
    std::function<void(const Message&)> call;
};

// A receiver declares its table instead of marking its methods. It is held weakly: one
// that goes away drops out at the next dispatch.
class IBindable {
public:
    virtual ~IBindable() = default;
    virtual bool isBindValid() { return true; }
    virtual std::vector<MessageBinding> MessageBindings() = 0;
};

class BindToMessageBinder {
public:
    int bind(std::weak_ptr<IBindable> receiver);
    void unbind(int id);
    // Newly bound receivers join first; then the receivers are called from the last bound
    // to the first, and the gone or unbound ones are dropped.
    void Dispatch(int what, const Message& message);
    size_t Count() const { return m_bindObjectList.size() + m_addToBindObjectList.size(); }

private:
    struct BindToMessageObject {
        int id = 0;
        bool binded = true;
        std::weak_ptr<IBindable> receiver;
    };
    static void Invoke(IBindable& receiver, int what, const Message& message);
    std::vector<BindToMessageObject> m_bindObjectList;
    std::vector<BindToMessageObject> m_addToBindObjectList;
    int bindObjectCount = 0;
};

// What the bus sends through: an action with its parameters to one of the two servers,
// the reply handed to onReply (none: fire and forget).
class ISideServerLink {
public:
    virtual ~ISideServerLink() = default;
    virtual void SetServerAddress(NetServerType server, const std::string& address) = 0;
    virtual void SendAction(NetServerType server, const Message& message,
                            std::function<void(int what, SideResult result)> onReply) = 0;
};

class MessageManager {
public:
    explicit MessageManager(ISideServerLink& link) : m_Link(link) {}
    int bindIBindableToMessage(std::weak_ptr<IBindable> receiver) {
        return m_mainThreadMessageDispatcher.bind(std::move(receiver));
    }
    void unbindToMessage(int bindId) { m_mainThreadMessageDispatcher.unbind(bindId); }
    bool sendMsgToMainThread(const Message& message);
    bool sendMessageToServer(const Message& message, NetServerType server);
    void ServerMessageCallBack(int what, SideResult result);
    bool ResendLastServerMessage();

private:
    void UseConfiguredAddress(NetServerType server);
    ISideServerLink& m_Link;
    BindToMessageBinder m_mainThreadMessageDispatcher;
    std::optional<Message> m_LastSendServerMsg;
    NetServerType m_LastSendServer = NetServerType::MainServer;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace Moru::Core::Message
