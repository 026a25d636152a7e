/*
 * Answers login, write, read and list requests from memory, so that client tests run over real
 * HTTP without an outside server. Each handler takes the mutex, parses the JSON body and finds the
 * user from the token alone; there is no table of sessions. Writes fill the per-user store that
 * reads and lists answer from. Tests set the switches before a call and look at the counters and
 * the store after it.
 */
#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/LoopbackServer.h"

namespace savetest {

// A game server in our JSON format on 127.0.0.1: device logins make one user per device
// id, storage objects are kept per user. Test switches refuse logins or garble answers.
class FakeGameServer {
public:
    FakeGameServer() {
        server.server.Post("/login", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            nlohmann::json in = nlohmann::json::parse(req.body);
            // Counted before the checks, so refused and garbled logins are included.
            ++logins;
            if (in.value("serverKey", "") != "testkey" || refuse) {
                res.set_content(R"({"ok":false,"code":401,"message":"refused"})", "application/json");
                return;
            }
            // Cut off in the middle of the JSON. It returns before the device is noted, so devices
            // lists only the logins that were answered properly.
            if (garble) {
                res.set_content(R"({"ok":true,"token":)", "application/json");
                return;
            }
            const std::string device = in.value("id", "");
            devices.push_back(device);
            res.set_content(nlohmann::json{{"ok", true},
                                           {"token", "tok-" + device},
                                           {"userId", "u-" + device},
                                           {"username", "player"}}
                                .dump(),
                            "application/json");
        });
        server.server.Post("/storage/write", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            nlohmann::json in = nlohmann::json::parse(req.body);
            const std::string user = User(in);
            // Writing the same collection and key again replaces the value.
            for (const nlohmann::json& o : in["objects"])
                store[user][o["collection"].get<std::string>() + "/" + o["key"].get<std::string>()] =
                    o["value"];
            res.set_content(R"({"ok":true})", "application/json");
        });
        server.server.Post("/storage/read", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            nlohmann::json in = nlohmann::json::parse(req.body);
            if (RefuseRead(res)) return;
            nlohmann::json out = {{"ok", true}, {"objects", nlohmann::json::array()}};
            for (const nlohmann::json& id : in["ids"]) {
                // Notes the user id that the client sent, while the look-up below goes by the
                // token's user. A test can thus check the sent id separately from the result.
                readUsers.push_back(id["userId"]);
                auto& objects = store[User(in)];
                auto it =
                    objects.find(id["collection"].get<std::string>() + "/" + id["key"].get<std::string>());
                // An object that is not stored is left out of the answer; it is not an error.
                if (it != objects.end())
                    out["objects"].push_back(
                        {{"collection", id["collection"]}, {"key", id["key"]}, {"value", it->second}});
            }
            res.set_content(out.dump(), "application/json");
        });
        server.server.Post("/storage/list", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            nlohmann::json in = nlohmann::json::parse(req.body);
            if (RefuseRead(res)) return;
            // The slash belongs to the prefix, so a collection named "Save" does not also match
            // "SaveData/1".
            const std::string prefix = in.value("collection", "") + "/";
            // A request without a limit gets an empty list, because no size is below 0.
            const int limit = in.value("limit", 0);
            nlohmann::json out = {{"ok", true}, {"objects", nlohmann::json::array()}};
            for (const auto& [id, value] : store[User(in)])
                if (id.rfind(prefix, 0) == 0 && int(out["objects"].size()) < limit)
                    out["objects"].push_back({{"collection", id.substr(0, prefix.size() - 1)},
                                              {"key", id.substr(prefix.size())},
                                              {"value", value}});
            res.set_content(out.dump(), "application/json");
        });
    }
    // Under the lock: a refused read answers the error; an answered one counts down.
    bool RefuseRead(httplib::Response& res) {
        // With readsLeft = 2, two calls are answered and take it to 1 and 0; the third and all
        // later ones fail. -1 passes both tests and is never counted down.
        if (refuse || readsLeft == 0) {
            res.set_content(R"({"ok":false,"code":500,"message":"broken"})", "application/json");
            return true;
        }
        if (readsLeft > 0) --readsLeft;
        return false;
    }
    // Turns "tok-device-1" into "u-device-1". A token of another form gives the empty user, whose
    // objects are kept apart from those of logged-in users.
    std::string User(const nlohmann::json& in) {
        std::string token = in.value("token", "");
        return token.rfind("tok-", 0) == 0 ? "u-" + token.substr(4) : "";
    }
    // Takes the lock itself, so the caller must not hold it: the mutex is not recursive.
    size_t Stored(const std::string& user) {
        std::lock_guard lock(mutex);
        return store[user].size();
    }

    std::mutex mutex; // the handlers run on the server's threads

    LoopbackServer server;
    // User id, then "collection/key", then the value as it was sent.
    std::map<std::string, std::map<std::string, nlohmann::json>> store;
    std::vector<std::string> devices;
    std::vector<std::string> readUsers;
    int logins = 0;
    bool refuse = false, garble = false;
    int readsLeft = -1; // reads and lists answered before every further one fails; -1: all
};

} // namespace savetest
