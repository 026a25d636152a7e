#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Task.h"
#include "save/archive/NetJsonHelper.h"
#include "save/cloud/GameServerClient.h"

namespace Moru {

// Record types as storage object ids, and single records to and from the game server.
// The collection is the record type's simple name; an empty key stands for the
// collection itself.
class ClientHelper {
public:
    static StorageReadId GetReadStorageObjectId(const std::string& collection, const std::string& key = {}) {
        return {collection, key.empty() ? collection : key, {}};
    }
    static StorageWriteObject GetWriteStorageObjectId(const std::string& collection, std::string json,
                                                      const std::string& key, std::string version) {
        return {collection, key.empty() ? collection : key, std::move(json), std::move(version), 1, 1};
    }

    // Reads a downloaded record with the cloud settings into a target that holds its
    // constructor values. A value that is not wholly a T throws: a half-read record is
    // never put into the tree.
    template <class T> static void ReadRecord(const StorageObject& object, T& target) {
        JsonReadResult read = NetJsonHelper::ReadInto(*object.value, target, JsonSettingsCustom::Settings,
                                                      object.collection + "/" + object.key);
        if (read.status != JsonReadResult::Ok)
            throw std::runtime_error("the cloud record " + object.collection + "/" + object.key +
                                     " does not parse: " + read.message);
    }

    // None when the read failed or the server holds no such object.
    template <class T>
    static platform::Task<std::shared_ptr<T>> ReadStorageFromServerAsync(std::string collection,
                                                                         std::string key = {}) {
        GameServerClient* client = GameServerClient::Instance();
        std::vector<StorageReadId> ids;
        ids.push_back(GetReadStorageObjectId(collection, key));
        auto objects = co_await client->ReadStorageFromServer(std::move(ids));
        if (!objects || objects->empty() || !objects->front().value) co_return nullptr;
        auto record = std::make_shared<T>();
        ReadRecord(objects->front(), *record);
        co_return record;
    }

    // Started and not awaited; a refused write only shows in the log.
    static void WriteStorageToServerAsync(const std::string& collection, const std::string& key,
                                          std::string json) {
        GameServerClient::Instance()->WriteStorageToServer(
            {{collection, key.empty() ? collection : key, std::move(json), std::nullopt, 1, 1}});
    }
};

} // namespace Moru
