/*
 * Sends HTTP requests and file downloads through a worker and turns the worker's messages into
 * published events. A call takes a serial, records the request in m_Open and either submits it or
 * marks it as failed on the spot. Update gathers messages through Due, which holds back those of
 * requests made in the current frame, and erases a record once its request has ended. The map thus
 * decides what is still reported: a message without a record is dropped. Both services share the
 * helpers Due and Remove, but each has its own worker, serials and held messages.
 */
#include "framework/WebRequest.h"

#include <cctype>
#include <filesystem>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/CoreEvents.h"

namespace framework {
namespace fs = std::filesystem;

namespace {
bool Offline() {
    return engine::App::reachability == engine::NetworkReachability::NotReachable;
}

// Moves the messages whose request was made before this frame out of held, then adds a
// failure for every request that could not be sent (offline, a bad address), so those
// also fail on a later frame.
template <class OpenMap>
std::vector<HttpMessage> Due(std::vector<HttpMessage>& held, HttpWorker& worker, const OpenMap& open) {
    // New messages go behind those held from earlier calls, so the messages of one request keep
    // the order in which they were taken.
    for (auto& m : worker.Take())
        held.push_back(std::move(m));
    std::vector<HttpMessage> due, keep;
    for (auto& m : held) {
        auto it = open.find(m.serialId);
        if (it == open.end()) continue; // removed meanwhile
        (it->second.frame < engine::Time::frame ? due : keep).push_back(std::move(m));
    }
    held = std::move(keep);
    // Local failures never reach the worker, so their messages are made here from the record.
    // Nothing marks them as reported: Update has to erase the record on Failed, or the same
    // failure would come again on the next frame.
    for (auto& [serial, o] : open)
        if (o.failLocally && o.frame < engine::Time::frame)
            due.push_back({serial, HttpMessage::Kind::Failed, {}, o.localError, 0});
    return due;
}

// A request that has not started running can be taken back.
template <class OpenMap> bool Remove(OpenMap& open, HttpWorker& worker, int serialId) {
    auto it = open.find(serialId);
    if (it == open.end()) return false;
    // A locally failed request was never submitted, so the worker is not asked about it; erasing
    // its record is enough to keep the failure from being reported.
    if (!it->second.failLocally && !worker.Cancel(serialId)) return false; // already running
    open.erase(it);
    return true;
}
} // namespace

// ---- web requests ----

WebRequest::WebRequest() = default;
WebRequest::~WebRequest() {
    m_Worker.Stop();
}

std::string WebRequest::UrlEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned char matters: a negative value would be undefined for isalnum and a bad index
    // into hex. Bytes are escaped one by one, so a space becomes %20 and a two-byte UTF-8
    // character such as C3 A9 becomes %C3%A9.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

int WebRequest::Add(const std::string& address, bool post, std::string body, std::string contentType,
                    int priority, std::any userData, float timeoutSeconds) {
    // A serial is used up even when nothing can be sent, so the caller learns of a local failure
    // from the event and not from the return value.
    const int serial = m_NextSerial++;
    Open open;
    open.address = address;
    open.userData = std::move(userData);
    open.frame = engine::Time::frame;
    std::string origin, path;
    if (Offline()) {
        open.failLocally = true;
        open.localError = "network not reachable";
    } else if (!HttpWorker::SplitAddress(address, origin, path)) {
        open.failLocally = true;
        open.localError = "unsupported address '" + address + "'";
    } else {
        m_Worker.Submit(
            {serial, priority, address, post, std::move(body), std::move(contentType), timeoutSeconds, {}});
    }
    // Storing the record after the submit loses nothing, as messages are matched to m_Open only in
    // Update.
    m_Open.emplace(serial, std::move(open));
    return serial;
}

int WebRequest::Request(const std::string& address, int priority, std::any userData) {
    return Add(address, false, {}, {}, priority, std::move(userData), m_Timeout);
}

int WebRequest::Request(const std::string& address, const std::string& postBytes, int priority,
                        std::any userData) {
    return Add(address, true, postBytes, "application/octet-stream", priority, std::move(userData),
               m_Timeout);
}

int WebRequest::RequestWithTimeout(const std::string& address, const std::string& postBytes,
                                   float timeoutSeconds) {
    return Add(address, true, postBytes, "application/octet-stream", 0, {}, timeoutSeconds);
}

int WebRequest::Request(const std::string& address, const WebForm& form, int priority, std::any userData) {
    std::string body;
    // The fields a=1 and b="x y" give "a=1&b=x%20y". Repeated keys are all sent, and an empty
    // value still leaves its "key=".
    for (auto& [k, v] : form) {
        if (!body.empty()) body += '&';
        body += UrlEncode(k) + "=" + UrlEncode(v);
    }
    return Add(address, true, std::move(body), "application/x-www-form-urlencoded", priority,
               std::move(userData), m_Timeout);
}

bool WebRequest::RemoveWebRequest(int serialId) {
    return Remove(m_Open, m_Worker, serialId);
}

void WebRequest::Update(float, float) {
    std::vector<HttpMessage> due = Due(m_Held, m_Worker, m_Open);
    for (auto& m : due) {
        if (m.kind != HttpMessage::Kind::Done && m.kind != HttpMessage::Kind::Failed) continue;
        auto it = m_Open.find(m.serialId);
        if (it == m_Open.end()) continue;
        // The record leaves the map before the event is published, so IsWaiting is already false
        // for this serial by then. Its user data can be moved, since no further event follows.
        Open open = std::move(it->second);
        m_Open.erase(it);
        if (m.kind == HttpMessage::Kind::Done) {
            auto* e = WebRequestSuccessEventArgs::Acquire();
            e->serialId = m.serialId;
            e->webRequestUri = open.address;
            e->responseBytes = std::move(m.body);
            e->userData = std::move(open.userData);
            Publish(this, e);
        } else {
            engine::Log::Warn("Web request " + std::to_string(m.serialId) + " to '" + open.address +
                              "' failed: " + m.error);
            auto* e = WebRequestFailureEventArgs::Acquire();
            e->serialId = m.serialId;
            e->webRequestUri = open.address;
            e->errorMessage = m.error;
            e->userData = std::move(open.userData);
            Publish(this, e);
        }
    }
}

void WebRequest::Shutdown() {
    // The worker stops before the records go; requests still open end without an event.
    m_Worker.Stop();
    m_Open.clear();
    m_Held.clear();
}

// ---- downloads ----

DownloadManager::DownloadManager() = default;
DownloadManager::~DownloadManager() {
    m_Worker.Stop();
}

// The file need not exist yet: weakly_canonical resolves links in the part that exists and
// normalises the rest. An absolute path is taken as it is but must pass the same test as a
// relative one.
std::string DownloadManager::ResolveInDataDir(const std::string& path) {
    if (path.empty()) return {};
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::absolute(engine::App::DataDir(), ec), ec);
    if (ec) return {};
    fs::path p(path);
    fs::path full = fs::weakly_canonical(p.is_absolute() ? p : root / p, ec);
    if (ec) return {};
    // Inside means: the root is a proper prefix of the resolved path (links followed).
    auto r = root.begin(), f = full.begin();
    // Comparing whole components keeps siblings out: with the root /data/game, the path
    // /data/game2/x fails at "game2", though a plain text prefix would match. "../x" resolves to
    // /data/x and fails at "x".
    for (; r != root.end(); ++r, ++f)
        if (f == full.end() || *r != *f) return {};
    // Refuses the root itself, where no component is left after the prefix, and a path without a
    // file name.
    if (f == full.end() || full.filename().empty()) return {};
    return full.string();
}

int DownloadManager::Download(const std::string& path, const std::string& address, int priority,
                              std::any userData) {
    return Download(path, address, 0, priority, std::move(userData));
}

int DownloadManager::Download(const std::string& path, const std::string& address, int64_t maxBytes,
                              int priority, std::any userData) {
    const int serial = m_NextSerial++;
    Open open;
    open.path = path;
    open.address = address;
    open.userData = std::move(userData);
    open.frame = engine::Time::frame;
    // The path is tested before the network and the address, so a refused path is reported as such
    // even offline. The worker gets the resolved file, while the events carry the path as the
    // caller gave it.
    std::string file = ResolveInDataDir(path);
    std::string origin, rest;
    if (file.empty()) {
        open.failLocally = true;
        open.localError = "path '" + path + "' is outside the data folder";
        engine::Log::Error("Download " + std::to_string(serial) + " refused: " + open.localError);
    } else if (Offline()) {
        open.failLocally = true;
        open.localError = "network not reachable";
    } else if (!HttpWorker::SplitAddress(address, origin, rest)) {
        open.failLocally = true;
        open.localError = "unsupported address '" + address + "'";
    } else {
        m_Worker.Submit({serial, priority, address, false, {}, {}, m_Timeout, file, maxBytes});
    }
    m_Open.emplace(serial, std::move(open));
    return serial;
}

bool DownloadManager::RemoveDownload(int serialId) {
    return Remove(m_Open, m_Worker, serialId);
}

void DownloadManager::Update(float, float) {
    std::vector<HttpMessage> due = Due(m_Held, m_Worker, m_Open);

    // One update event per download per frame, with the newest length.
    std::map<int, int64_t> progress;
    // Later messages overwrite earlier ones, which leaves the newest length for each serial.
    for (auto& m : due)
        if (m.kind == HttpMessage::Kind::Progress) progress[m.serialId] = m.length;

    // The user data is copied here, not moved, because one download can publish several events.
    auto fill = [](auto* e, int serial, const Open& open) {
        e->serialId = serial;
        e->downloadPath = open.path;
        e->downloadUri = open.address;
        e->userData = open.userData;
    };
    for (auto& m : due) {
        auto it = m_Open.find(m.serialId);
        if (it == m_Open.end()) continue;
        Open& open = it->second;
        switch (m.kind) {
        case HttpMessage::Kind::Started: {
            auto* e = DownloadStartEventArgs::Acquire();
            fill(e, m.serialId, open);
            Publish(this, e);
            break;
        }
        case HttpMessage::Kind::Progress: {
            auto p = progress.find(m.serialId);
            if (p == progress.end()) break; // already reported this frame
            // Only the growth since the last report counts towards the rate. With 50 bytes
            // reported before and messages of 100, 250 and 400 in one frame, the first adds 350
            // and publishes 400; the others find no entry.
            m_WindowBytes += p->second - open.length;
            open.length = p->second;
            auto* e = DownloadUpdateEventArgs::Acquire();
            fill(e, m.serialId, open);
            e->currentLength = open.length;
            Publish(this, e);
            progress.erase(p);
            break;
        }
        case HttpMessage::Kind::Done: {
            auto* e = DownloadSuccessEventArgs::Acquire();
            fill(e, m.serialId, open);
            e->currentLength = m.length;
            Publish(this, e);
            m_Open.erase(it);
            break;
        }
        case HttpMessage::Kind::Failed: {
            engine::Log::Warn("Download " + std::to_string(m.serialId) + " of '" + open.address +
                              "' failed: " + m.error);
            auto* e = DownloadFailureEventArgs::Acquire();
            fill(e, m.serialId, open);
            e->errorMessage = m.error;
            Publish(this, e);
            m_Open.erase(it);
            break;
        }
        }
    }

    const double now = engine::Time::realSinceStart;
    // Dividing by the real length of the window corrects for late frames: 3000 bytes over 1.5
    // seconds give 2000 per second. Until a window is full the previous rate stands, and a window
    // without progress gives 0.
    if (now - m_WindowStart >= 1.0) {
        m_BytesPerSecond = float(double(m_WindowBytes) / (now - m_WindowStart));
        m_WindowStart = now;
        m_WindowBytes = 0;
    }
}

void DownloadManager::Shutdown() {
    m_Worker.Stop();
    m_Open.clear();
    m_Held.clear();
}

} // namespace framework
