// The updatable resource mode of the resource service: the version list and the
// resources it names, downloaded into the data folder and kept only when they match.
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/Log.h"
#include "framework/CoreEvents.h"
#include "framework/ResourceService.h"
#include "framework/WebRequest.h"

namespace framework {

namespace fs = std::filesystem;

namespace {

constexpr const char* ListName = "VersionList.json";

// Holds the kept list and resources, plus the ".download" file of a transfer until it is checked.
std::string UpdateDir() {
    return engine::App::DataDir() + "/Resources";
}

// Gives none when the size cannot be read, is over `maxBytes`, or the file does not open. The size
// is tested first, so an oversized file is never loaded into memory.
std::optional<std::string> ReadFile(const std::string& path, int64_t maxBytes) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || int64_t(size) > maxBytes) return std::nullopt;
    // Binary mode keeps the bytes exact; a translated line ending would change both length and
    // hash.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The expected length doubles as the read limit: with 10 expected, a 12-byte file is refused
// unread, and an 8-byte one fails the size comparison before any hashing.
bool Matches(const std::string& path, int64_t length, int hashCode) {
    auto bytes = ReadFile(path, length);
    return bytes && int64_t(bytes->size()) == length && ResourceService::HashCode(*bytes) == hashCode;
}

// Queues `fn` so that callers get their answer after their own call has returned. Without a
// framework instance `fn` is dropped and never runs.
void Later(std::function<void()> fn) {
    if (auto* fw = Framework::Instance()) fw->Async().Schedule(std::move(fn));
}

// What a download is for: the list, or one resource of it.
struct Ticket {
    // The ticket travels as the download's user data, and its type is how the event handlers tell
    // these downloads from others.
    bool isList = false;
    std::string name;
    int64_t length = 0;
    int hashCode = 0;
};

// A list entry's name must stay inside the folder it is kept in.
bool SafeName(const std::string& name) {
    // The root is a placeholder; only whether a path comes back matters.
    return !name.empty() && ResourceService::ContentPath("/", name).has_value();
}

} // namespace

int ResourceService::HashCode(std::string_view bytes) {
    // The table is built once, on the first call, and shared by later ones.
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        crc = table[(crc ^ b) & 0xff] ^ (crc >> 8);
    // Values from 0x80000000 up turn negative, as the lists store them: "123456789" hashes to
    // 0xCBF43926, returned as -873187034. Empty input gives 0.
    return int(crc ^ 0xFFFFFFFFu);
}

std::optional<std::vector<ResourceService::VersionEntry>> ResourceService::ReadKeptList(int* version) const {
    auto text = ReadFile(UpdateDir() + "/" + ListName, MaxVersionListBytes);
    if (!text) return std::nullopt;
    // Parsing without exceptions yields a discarded value for malformed text, which the is_object
    // test below turns into none.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("Resources") || !doc["Resources"].is_array() ||
        doc["Resources"].size() > MaxResourceCount)
        return std::nullopt;
    std::vector<VersionEntry> out;
    for (const auto& r : doc["Resources"]) {
        if (!r.is_object()) return std::nullopt;
        VersionEntry e;
        e.name = r.value("Name", std::string());
        // A missing length becomes -1, which the range check below refuses. One bad entry rejects
        // the whole list, so callers never work from part of it.
        e.length = r.value("Length", int64_t(-1));
        e.hashCode = r.value("HashCode", 0);
        if (!SafeName(e.name) || e.length < 0 || e.length > MaxResourceBytes) return std::nullopt;
        out.push_back(std::move(e));
    }
    // Written only once every entry has passed; callers that need no version pass null.
    if (version) *version = doc.value("InternalResourceVersion", -1);
    return out;
}

bool ResourceService::CheckVersionList(int internalResourceVersion) {
    int kept = -1;
    // The read comes first because it fills `kept`. A list without a version leaves -1, which
    // differs from any non-negative version asked for.
    return !ReadKeptList(&kept) || kept != internalResourceVersion;
}

void ResourceService::Watch() {
    // Subscribes once, since a second set of handlers would complete each download twice. Without
    // an event pool the list stays empty and the next Fetch tries again.
    if (!m_Watching.empty()) return;
    auto* pool = Svc<EventPool>();
    if (!pool) return;
    m_Watching.emplace_back(DownloadStartEventArgs::EventId(),
                            pool->Subscribe<DownloadStartEventArgs>([this](DownloadStartEventArgs& e) {
                                OnDownloadProgress(e.userData, 0, true);
                            }));
    m_Watching.emplace_back(DownloadUpdateEventArgs::EventId(),
                            pool->Subscribe<DownloadUpdateEventArgs>([this](DownloadUpdateEventArgs& e) {
                                OnDownloadProgress(e.userData, e.currentLength, false);
                            }));
    m_Watching.emplace_back(DownloadSuccessEventArgs::EventId(),
                            pool->Subscribe<DownloadSuccessEventArgs>(
                                [this](DownloadSuccessEventArgs& e) { OnDownloaded(e.userData, true, {}); }));
    m_Watching.emplace_back(DownloadFailureEventArgs::EventId(),
                            pool->Subscribe<DownloadFailureEventArgs>([this](DownloadFailureEventArgs& e) {
                                OnDownloaded(e.userData, false, e.errorMessage);
                            }));
}

void ResourceService::Fetch(const std::string& name, int64_t length, int hashCode, bool isList) {
    auto* downloads = Svc<DownloadManager>();
    if (!downloads || m_UpdatePrefixUri.empty()) {
        // Takes the same route as a failed download, so the waiting callback or the queue still
        // moves on. Values are captured because `name` may refer to an entry of m_ToUpdate.
        Later([this, name, length, hashCode, isList] {
            OnDownloaded(Ticket{isList, name, length, hashCode}, false,
                         "no download service or update address");
        });
        return;
    }
    Watch();
    std::string prefix = m_UpdatePrefixUri;
    if (!prefix.ends_with('/')) prefix += '/';
    // The target must be the same file that OnDownloaded looks for under UpdateDir(). The suffix
    // keeps unchecked bytes away from the kept file.
    downloads->Download("Resources/" + name + ".download", prefix + name, length, 0,
                        Ticket{isList, name, length, hashCode});
}

void ResourceService::UpdateVersionList(const VersionListInfo& info,
                                        std::function<void(bool, const std::string&)> onComplete) {
    if (info.length <= 0 || info.length > MaxVersionListBytes) {
        Later([cb = std::move(onComplete), length = info.length] {
            if (cb) cb(false, "the version list's length " + std::to_string(length) + " is out of range");
        });
        return;
    }
    m_OnListUpdated = std::move(onComplete);
    Fetch(ListName, info.length, info.hashCode, true);
}

void ResourceService::OnDownloadProgress(const std::any& ticket, int64_t length, bool started) {
    // The pointer form of any_cast gives null for another caller's user data instead of throwing.
    // Progress of the list itself is not published.
    const auto* t = std::any_cast<Ticket>(&ticket);
    if (!t || t->isList) return;
    GameEventArgs* e = nullptr;
    if (started) {
        auto* s = ResourceUpdateStartEventArgs::Acquire();
        s->name = t->name;
        s->compressedLength = t->length;
        e = s;
    } else {
        auto* c = ResourceUpdateChangedEventArgs::Acquire();
        c->name = t->name;
        c->currentLength = length;
        c->compressedLength = t->length;
        e = c;
    }
    Publish(this, e);
}

void ResourceService::OnDownloaded(const std::any& ticket, bool ok, const std::string& error) {
    const auto* found = std::any_cast<Ticket>(&ticket);
    if (!found) return;
    const Ticket t = *found;
    const std::string temp = UpdateDir() + "/" + t.name + ".download";
    const std::string kept = UpdateDir() + "/" + t.name;
    std::string why = error;
    std::error_code ec;
    // From here an empty `why` stands for success, and each later step runs or is skipped by it.
    if (ok && !Matches(temp, t.length, t.hashCode)) why = "its length or hash does not match the list";
    if (why.empty()) {
        fs::rename(temp, kept, ec);
        if (ec) why = "it cannot be kept: " + ec.message();
    }
    if (!why.empty()) fs::remove(temp, ec);

    if (t.isList) {
        // The rename has already replaced the earlier list, so after this removal none is kept and
        // CheckVersionList returns true.
        if (why.empty() && !ReadKeptList(nullptr)) {
            why = "it does not parse";
            fs::remove(kept, ec);
        }
        if (!why.empty()) engine::Log::Error("The version list was not updated: " + why + ".");
        // The member is emptied before the call, so the callback may start another list update
        // without its new callback being cleared.
        if (auto cb = std::exchange(m_OnListUpdated, nullptr)) cb(why.empty(), why);
        return;
    }
    if (why.empty()) {
        // Lets a later CheckResources skip this resource without hashing it again.
        m_Verified.insert(t.name);
        m_Cache.erase({t.name, AssetType::Any});
        auto* e = ResourceUpdateSuccessEventArgs::Acquire();
        e->name = t.name;
        e->downloadPath = kept;
        e->currentLength = t.length;
        e->compressedLength = t.length;
        Publish(this, e);
    } else {
        engine::Log::Error("Resource '" + t.name + "' was not updated: " + why + ".");
        m_UpdateOk = false;
        auto* e = ResourceUpdateFailureEventArgs::Acquire();
        e->name = t.name;
        e->errorMessage = why;
        Publish(this, e);
    }
    // Runs after a failure too: one bad resource makes the final result false but does not stop
    // the rest.
    NextResource();
}

void ResourceService::VerifyResources(std::function<void(bool)> onComplete) {
    m_Verified.clear();
    auto list = ReadKeptList(nullptr);
    if (list) {
        for (const VersionEntry& e : *list) {
            const std::string path = UpdateDir() + "/" + e.name;
            std::error_code ec;
            // A missing file is no error here; CheckResources decides whether it must be
            // downloaded.
            if (!fs::exists(path, ec)) continue;
            if (Matches(path, e.length, e.hashCode)) {
                m_Verified.insert(e.name);
            } else {
                engine::Log::Warn("Resource '" + e.name +
                                  "' in the data folder does not match its list; removed.");
                fs::remove(path, ec);
            }
        }
    }
    m_Cache.clear();
    Later([cb = std::move(onComplete), ok = list.has_value()] {
        if (cb) cb(ok);
    });
}

void ResourceService::CheckResources(std::function<void(bool, int, int64_t)> onComplete) {
    m_ToUpdate.clear();
    auto list = ReadKeptList(nullptr);
    int64_t total = 0;
    if (list)
        for (const VersionEntry& e : *list) {
            // Relies on VerifyResources or finished downloads having filled m_Verified. With
            // lengths 100, 200 and 300, the first verified and the second matching in the content
            // folder, the answer is count 1, total 300.
            if (m_Verified.count(e.name)) continue;
            const auto packaged = ContentPath(ReadOnlyPath(), e.name);
            if (packaged && Matches(*packaged, e.length, e.hashCode)) continue;
            m_ToUpdate.push_back(e);
            total += e.length;
        }
    Later([cb = std::move(onComplete), ok = list.has_value(), count = int(m_ToUpdate.size()), total] {
        if (cb) cb(ok, count, total);
    });
}

void ResourceService::UpdateResources(std::function<void(bool)> onComplete) {
    m_OnResourcesUpdated = std::move(onComplete);
    m_NextUpdate = 0;
    m_UpdateOk = true;
    // Deferred so that even an empty queue, which completes with true, does not answer inside this
    // call.
    Later([this] { NextResource(); });
}

// Downloads run one at a time, each completion calling this again. With two entries, the calls see
// index 0, 1, then 2, which ends the run.
void ResourceService::NextResource() {
    if (m_NextUpdate >= m_ToUpdate.size()) {
        // The queue is reset before the callback, which may therefore start a new check or update.
        m_ToUpdate.clear();
        m_NextUpdate = 0;
        if (auto cb = std::exchange(m_OnResourcesUpdated, nullptr)) cb(m_UpdateOk);
        return;
    }
    const VersionEntry& e = m_ToUpdate[m_NextUpdate++];
    Fetch(e.name, e.length, e.hashCode, false);
}

} // namespace framework
