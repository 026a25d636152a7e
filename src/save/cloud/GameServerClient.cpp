/*
 * Turns logins, storage reads, lists and writes into JSON requests that all pass through Call,
 * which folds a transport error, an unusable answer and a refusal into one Reply. A successful
 * LoginServer fills m_Session, whose token and user id the later requests carry, and installs a
 * ServerSink, so records handed to that sink come back here as WriteStorageToServer calls. Without
 * a session the requests still go out, with those fields empty. Failures surface differently: a
 * read returns none, a list throws, a write only logs. Developer builds add a button panel that
 * starts the same calls by hand.
 */
#include "save/cloud/GameServerClient.h"

#include <memory>
#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/Format.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/Config.h"
#include "framework/Framework.h"
#include "platform/FrameworkTasks.h"
#include "save/archive/CloudRecordSink.h"
#include "save/archive/NetJsonHelper.h"
#if ANT_DEVELOPER_TOOLS
#include "engine/DebugGui.h"
#include "save/archive/SavePlayerData.h"
#include "save/cloud/ClientHelper.h"
#include "save/cloud/ClientSaveDataMgr.h"
#include "save/records/SaveBuffData.h"
#include "save/records/SaveWorldData.h"
#endif

namespace Moru {

namespace {

using Json = nlohmann::ordered_json;

// A call that has not answered by then fails, so start-up and the panel never hang on it.
constexpr float CallTimeoutSeconds = 10.f;

// The preference that keeps the device's identity for the game server.
constexpr const char* DeviceIdPref = "deviceId";

// The fallback also covers a missing Config service, so a caller gets its default or an empty
// string and needs no null test of its own.
std::string Setting(const std::string& name, const std::string& fallback = {}) {
    auto* config = framework::Svc<framework::Config>();
    return config ? config->GetString(name, fallback) : fallback;
}

// Builds 32 random hex digits with hyphens before digits 8, 12, 16 and 20 (counted from 0), which
// gives the usual 8-4-4-4-12 groups, 36 characters in all.
std::string NewGuid() {
    std::random_device seed;
    std::mt19937_64 bits(seed());
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) out.push_back('-');
        int d = int(bits() & 15);
        if (i == 12) d = 4;           // version 4
        // Keeps the two low bits and sets the top one, so the digit is 8, 9, a or b: a drawn 6 has
        // low bits 2, and 8 | 2 is 10, written "a".
        if (i == 16) d = 8 | (d & 3); // RFC 4122 variant
        out.push_back(Digits[d]);
    }
    return out;
}

// The answer of one call: the reply object, or the error the server or the transport gave.
struct Reply {
    // Stays JSON null when the call ended before an answer was parsed; Text reads such a body as
    // having no fields.
    Json body;
    bool ok = false;
    // Set only from a refusal by the server; 0 for transport errors, a missing host or an answer
    // that is not an object.
    int code = 0;
    std::string message;
};

// Both arguments are taken by value because the coroutine suspends, and a reference to a caller's
// temporary could dangle by the time it resumes.
platform::Task<Reply> Call(std::string path, Json request) {
    Reply reply;
    const std::string base = GameServerClient::BaseAddress();
    if (base.empty()) {
        // Waits one frame even though the outcome is known, so a caller resumes later here too,
        // just as it would after a real request.
        co_await platform::Tasks::NextFrame();
        reply.message = "the game server is not configured";
        co_return reply;
    }
    request["serverKey"] = Setting("GameServerKey");
    platform::WebResult web =
        co_await platform::Tasks::WebRequest(base + path, request.dump(), CallTimeoutSeconds);
    if (web.isError) {
        reply.message = web.errorMessage;
        co_return reply;
    }
    reply.body = NetJsonHelper::ToObject(web.bytes);
    // Has to come before the value() lookups below, which throw on JSON that is not an object.
    if (!reply.body.is_object()) {
        reply.message = "the game server's answer is not a JSON object";
        co_return reply;
    }
    // An answer without "ok" counts as refused, with code 0 and the text "refused" unless it
    // brings its own.
    reply.ok = reply.body.value("ok", false);
    if (!reply.ok) {
        reply.code = reply.body.value("code", 0);
        reply.message = reply.body.value("message", std::string("refused"));
    }
    co_return reply;
}

// A missing field, one of another type and a null body all give an empty string, so callers test
// for emptiness only.
std::string Text(const Json& o, const char* name) {
    auto it = o.find(name);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Entries that are not objects are skipped, and a missing "objects" array gives an empty list, so
// the result may be shorter than what was asked for. A "value" that is not a string leaves the
// object in the list with no value.
std::vector<StorageObject> ObjectsOf(const Json& body) {
    std::vector<StorageObject> out;
    auto it = body.find("objects");
    if (it == body.end() || !it->is_array()) return out;
    for (const Json& o : *it) {
        if (!o.is_object()) continue;
        StorageObject s{Text(o, "collection"), Text(o, "key"), std::nullopt};
        if (auto v = o.find("value"); v != o.end() && v->is_string()) s.value = v->get<std::string>();
        out.push_back(std::move(s));
    }
    return out;
}

// The managers' cloud writes, once logged in.
class ServerSink : public ICloudRecordSink {
public:
    // A record without a key is stored under its collection's name, so collection "A" with key ""
    // becomes key "A" in "A". The write carries no version, and with no client alive it is
    // dropped.
    void Write(const std::string& collection, const std::string& key, const std::string& json) override {
        if (GameServerClient* client = GameServerClient::Existing())
            client->WriteStorageToServer(
                {{collection, key.empty() ? collection : key, json, std::nullopt, 1, 1}});
    }
};

} // namespace

std::string GameServerClient::BaseAddress() {
    const std::string host = Setting("GameServerHost");
    if (host.empty()) return {};
    return "http://" + host + ":" + Setting("GameServerPort", "7350");
}

// The sink goes first, so no further record is routed to a client that is being released.
void GameServerClient::OnDestroyed() {
    CloudRecordSink::Install(nullptr);
    ReleaseInstance();
}

platform::Task<bool> GameServerClient::LoginServer() {
    std::string deviceId = engine::Prefs::GetString(DeviceIdPref, engine::Device::UniqueId());
    // An empty id or "n/a" cannot tell one device from another, so a random one replaces it and is
    // stored below.
    if (deviceId.empty() || deviceId == "n/a") deviceId = NewGuid();
    // Kept before the request, so every later login uses the same identity.
    engine::Prefs::SetString(DeviceIdPref, deviceId);
    Json request = {{"id", deviceId},
                    {"create", true},
                    {"vars",
                     {{"DeviceOS", engine::Device::OsText()},
                      {"DeviceModel", engine::Device::Model()},
                      {"GameVersion", Setting("GameVersion", "1.0.0")}}}};
    // The object can be destroyed while the request is under way; this reference is tested after
    // the wait, before any member is touched.
    engine::Ref<GameServerClient> self(this);
    Reply reply = co_await Call("/login", std::move(request));
    if (!self) co_return false;
    GameServerSession session{Text(reply.body, "token"), Text(reply.body, "userId"),
                              Text(reply.body, "username")};
    // Tested before the failure branch, since a missing host also arrives as a failed reply and
    // would otherwise be logged as an error.
    if (BaseAddress().empty()) {
        // Offline by choice: nothing to report.
        engine::Log::Debug("game server login skipped: " + reply.message);
        co_return false;
    }
    // An accepted answer still fails the login when its token or user id is missing, because later
    // calls send both.
    if (!reply.ok || session.token.empty() || session.userId.empty()) {
        engine::Log::Error(Format("game server login failed: {0} {1}", reply.code,
                                  reply.ok ? std::string("the answer holds no session") : reply.message));
        co_return false;
    }
    // Reached only on success, so a failed repeat login leaves an earlier session and sink in
    // place. The session is set before the sink is installed, so that the sink's writes carry its
    // token.
    m_Session = std::move(session);
    engine::Log::Debug(">>>>>>>>>设备成功登录 Username: " + m_Session->username);
    CloudRecordSink::Install(std::make_shared<ServerSink>());
    co_return true;
}

platform::Task<std::optional<std::vector<StorageObject>>>
GameServerClient::ReadStorageFromServer(std::vector<StorageReadId> ids) {
    Json list = Json::array();
    const std::string user = m_Session ? m_Session->userId : std::string();
    for (StorageReadId& id : ids) {
        // Whatever user id the caller filled in is replaced by the session's.
        id.userId = user;
        list.push_back({{"collection", id.collection}, {"key", id.key}, {"userId", id.userId}});
    }
    Json request = Json::object();
    request["token"] = m_Session ? m_Session->token : std::string();
    request["ids"] = std::move(list);
    // The session's values are already copied into the request and no member is used after this
    // wait, so no self reference is held as in LoginServer.
    Reply reply = co_await Call("/storage/read", std::move(request));
    if (!reply.ok) {
        // Offline by choice is no failure to report.
        if (BaseAddress().empty())
            engine::Log::Debug("game server read skipped: " + reply.message);
        else
            engine::Log::Error(Format("game server read failed: {0} {1}", reply.code, reply.message));
        co_return std::nullopt;
    }
    co_return ObjectsOf(reply.body);
}

platform::Task<std::vector<StorageObject>> GameServerClient::ReadStorageListFromServer(std::string collection,
                                                                                       int limit) {
    Json request = Json::object();
    request["token"] = m_Session ? m_Session->token : std::string();
    request["collection"] = collection;
    request["limit"] = limit;
    // A missing host also comes back as a failed reply, so the task throws offline as well.
    Reply reply = co_await Call("/storage/list", std::move(request));
    if (!reply.ok)
        throw std::runtime_error(Format("game server list failed: {0} {1}", reply.code, reply.message));
    co_return ObjectsOf(reply.body);
}

void GameServerClient::WriteStorageToServer(std::vector<StorageWriteObject> objects) {
    Json list = Json::array();
    for (const StorageWriteObject& o : objects) {
        Json item = {{"collection", o.collection},
                     {"key", o.key},
                     {"value", o.value},
                     {"permissionRead", o.permissionRead},
                     {"permissionWrite", o.permissionWrite}};
        // The field is left out entirely when no version is given, rather than sent as null.
        if (o.version) item["version"] = *o.version;
        list.push_back(std::move(item));
    }
    // The outcome is not awaited; a refused write only shows in the log.
    auto write = [](Json request) -> platform::Task<void> {
        // The request is a parameter and not a capture: captures end with the lambda object when
        // the outer function returns, while a parameter lives on in the coroutine's frame.
        Reply reply = co_await Call("/storage/write", std::move(request));
        if (!reply.ok)
            engine::Log::Warn(Format("game server write failed: {0} {1}", reply.code, reply.message));
    };
    platform::Tasks::Run(
        write({{"token", m_Session ? m_Session->token : std::string()}, {"objects", std::move(list)}}),
        "game server write");
}

#if ANT_DEVELOPER_TOOLS

void GameServerClient::OnDebugOverlay() {
    using engine::DebugGui;
    if (DebugGui::Button({100.f, 200.f, 150.f, 60.f}, "连接服务器"))
        platform::Tasks::Run(LoginServer(), "login");
    if (DebugGui::Button({100.f, 300.f, 150.f, 60.f}, "存 档")) {
        speed += 1.f;
        platform::Tasks::Run(WriteStorage(speed, {}), "upload");
    }
    if (DebugGui::Button({100.f, 400.f, 150.f, 60.f}, "读 档")) platform::Tasks::Run(ReadStorage(), "read");
    if (DebugGui::Button({100.f, 500.f, 150.f, 60.f}, "读列表"))
        platform::Tasks::Run(ReadStorageList(), "list");
}

namespace {
// An absent value is printed as null; a present one stays a quoted string, its own JSON escaped
// inside it.
std::string ObjectsJson(const std::vector<StorageObject>& objects) {
    Json out = Json::array();
    for (const StorageObject& o : objects)
        out.push_back(
            {{"collection", o.collection}, {"key", o.key}, {"value", o.value ? Json(*o.value) : Json()}});
    return out.dump();
}
} // namespace

platform::Task<void> GameServerClient::ReadStorage() {
    const std::string user = m_Session ? m_Session->userId : std::string();
    std::vector<StorageReadId> ids(2);
    ids[0] = StorageReadId{std::string("AntSave"), std::string("Ant"), user};
    ids[1] = StorageReadId{std::string("favorites"), std::string("Hats"), user};
    auto objects = co_await ReadStorageFromServer(std::move(ids));
    if (!objects) co_return;
    engine::Log::Debug(">>>>>>>>>>readResult:" + ObjectsJson(*objects));
    // Only the first returned object is read as the player record; the rest appear in the log line
    // above and nowhere else.
    if (objects->empty() || !objects->front().value) co_return;
    SavePlayerData player;
    try {
        ClientHelper::ReadRecord(objects->front(), player);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("the sample player record does not read: ") + e.what());
        co_return;
    }
    engine::Log::Debug(Format(">>>>>>>>>>read loginNumDaily:{0}", player.loginNumDaily));
    for (const auto& [id, item] : player.saveBagData.AllItemDic)
        if (item) engine::Log::Debug(Format(">>>>>>>>>>read itemId:{0}  value:{1}", id, item->Num));
}

platform::Task<void> GameServerClient::ReadStorageList() {
    const std::string collection = "favorites";
    auto objects = co_await ReadStorageListFromServer(collection, 5);
    engine::Log::Debug(">>>>>>>>>>readResult:" + ObjectsJson(objects));
}

platform::Task<void> GameServerClient::WriteStorage(float, std::string) {
    // Returns once the writes have been started, so the end of this task does not mean that the
    // server has accepted them.
    co_await ClientSaveDataMgr::Instance().SendAllToServer();
}

#endif

} // namespace Moru
