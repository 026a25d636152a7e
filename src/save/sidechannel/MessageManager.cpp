/*
 * Passes messages between the network link and the receivers bound to them. MessageManager sets
 * the server's address, remembers the request for a resend and gives the link a callback, through
 * which the reply reaches the binder's dispatch. Receivers may bind, unbind or dispatch while one
 * of them is being called, so new entries wait in a second list and unbinding merely marks an
 * entry.
 */
#include "save/sidechannel/MessageManager.h"

#include <exception>
#include <typeinfo>

#include "core/Format.h"
#include "engine/Log.h"
#include "save/log/MoruDebug.h"
#include "save/sidechannel/SideChannelConfig.h"

namespace Moru::Core::Message {

int BindToMessageBinder::bind(std::weak_ptr<IBindable> receiver) {
    // The pending list keeps a bind made during a dispatch from growing the list being walked. Ids
    // start at 1 and are not reused.
    m_addToBindObjectList.push_back({++bindObjectCount, true, std::move(receiver)});
    return bindObjectCount;
}

void BindToMessageBinder::unbind(int id) {
    // Both lists are searched, as the receiver may not have joined yet. The entry is only marked:
    // erasing it here would shift the indexes a running Dispatch relies on.
    for (auto* list : {&m_bindObjectList, &m_addToBindObjectList})
        for (BindToMessageObject& b : *list)
            if (b.id == id) {
                b.binded = false;
                return;
            }
}

void BindToMessageBinder::Dispatch(int what, const Message& message) {
    m_bindObjectList.insert(m_bindObjectList.end(), m_addToBindObjectList.begin(),
                            m_addToBindObjectList.end());
    m_addToBindObjectList.clear();
    // Walked by index from the end: a receiver may bind or unbind while it is called.
    for (size_t i = m_bindObjectList.size(); i-- > 0;) {
        // A nested dispatch may have dropped entries: with i at 2 and two entries left, there is
        // nothing to call at this index.
        if (i >= m_bindObjectList.size()) continue;
        // The strong pointer keeps the receiver alive until its call returns.
        std::shared_ptr<IBindable> receiver = m_bindObjectList[i].receiver.lock();
        if (!receiver || !m_bindObjectList[i].binded) {
            m_bindObjectList.erase(m_bindObjectList.begin() + std::ptrdiff_t(i));
            continue;
        }
        Invoke(*receiver, what, message);
    }
}

void BindToMessageBinder::Invoke(IBindable& receiver, int what, const Message& message) {
    if (!receiver.isBindValid()) return;
    for (const MessageBinding& binding : receiver.MessageBindings()) {
        if (binding.what != what || !binding.call) continue;
        // Caught per binding, so one failing handler does not keep the remaining ones from the
        // message.
        try {
            binding.call(message);
        } catch (const std::exception& e) {
            Debug::MoruDebug::Error(std::string(typeid(e).name()) + "/n" + e.what());
            Debug::MoruDebug::Error(Format("Class<{0}> Call Method<{1}> Message Number:{2}  Faild",
                                           typeid(receiver).name(), binding.method, message.what));
        }
    }
}

bool MessageManager::sendMsgToMainThread(const Message& message) {
    m_mainThreadMessageDispatcher.Dispatch(message.what, message);
    return true;
}

// Run before each send because the addresses are learned during the login. An unset or empty one
// leaves the link's address as it was.
void MessageManager::UseConfiguredAddress(NetServerType server) {
    const auto& address = server == NetServerType::MainServer ? SideChannelConfig::MasterSeverIP
                                                              : SideChannelConfig::BranchServerIP;
    if (address && !address->empty()) m_Link.SetServerAddress(server, *address);
}

bool MessageManager::sendMessageToServer(const Message& message, NetServerType server) {
    if (server != NetServerType::MainServer && server != NetServerType::BranchServer) return false;
    UseConfiguredAddress(server);
    // The copy shares the parameter set with the caller, so later changes to that set would show
    // in a resend.
    m_LastSendServerMsg = message;
    m_LastSendServer = server;
    // The link may answer after this manager is gone. The token expires with it, and the callback
    // then leaves the dangling this alone.
    std::weak_ptr<bool> alive = m_Alive;
    m_Link.SendAction(server, message, [this, alive](int what, SideResult result) {
        if (!alive.expired()) ServerMessageCallBack(what, std::move(result));
    });
    return true;
}

void MessageManager::ServerMessageCallBack(int what, SideResult result) {
    engine::Log::Info("服务器消息回调:" + std::to_string(what));
    m_mainThreadMessageDispatcher.Dispatch(what, MessageFactory::CreateMessage(what, std::move(result)));
}

bool MessageManager::ResendLastServerMessage() {
    // Having nothing to resend counts as success.
    if (!m_LastSendServerMsg) return true;
    if (m_LastSendServer != NetServerType::MainServer && m_LastSendServer != NetServerType::BranchServer)
        return false;
    UseConfiguredAddress(m_LastSendServer);
    m_Link.SendAction(m_LastSendServer, *m_LastSendServerMsg, nullptr);
    return true;
}

} // namespace Moru::Core::Message
