#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/Task.h"

namespace Moru {

struct StorageReadId {
    std::string collection;
    std::string key;
    std::string userId;
};

struct StorageWriteObject {
    std::string collection;
    std::string key;
    std::string value; // JSON text
    std::optional<std::string> version;
    int permissionRead = 1;
    int permissionWrite = 1;
};

struct StorageObject {
    std::string collection;
    std::string key;
    std::optional<std::string> value;
};

struct GameServerSession {
    std::string token;
    std::string userId;
    std::string username;
};

// The one way to the game server that keeps the cloud copy: device login, storage
// reads, lists and writes, as JSON over HTTP. The host, port and server key are
// settings ("GameServerHost", "GameServerPort", "GameServerKey" of the configuration);
// with no host every call fails on a later frame and the game plays offline. After a
// successful login the managers' cloud writes go here.
class GameServerClient : public SingletonOfMono<GameServerClient, SceneInstance::FoundOrMadeToStay> {
public:
    platform::Task<bool> LoginServer();
    // None after an error answer (not an empty list).
    platform::Task<std::optional<std::vector<StorageObject>>>
    ReadStorageFromServer(std::vector<StorageReadId> ids);
    // An error answer ends the task with an error.
    platform::Task<std::vector<StorageObject>> ReadStorageListFromServer(std::string collection, int limit);
    // Started and not awaited.
    void WriteStorageToServer(std::vector<StorageWriteObject> objects);

    const std::optional<GameServerSession>& session() const { return m_Session; }
    float speed = 1.f;

    // The server's base address ("http://host:port"), empty when no host is set.
    static std::string BaseAddress();
    void OnDestroyed() override;

#if ANT_DEVELOPER_TOOLS
    // Developer panel: log in, upload the whole tree, read the sample objects, list them.
    void OnDebugOverlay() override;
    platform::Task<void> ReadStorage();
    platform::Task<void> ReadStorageList();
    platform::Task<void> WriteStorage(float value, std::string text);
#endif

private:
    std::optional<GameServerSession> m_Session;
};

} // namespace Moru
