/*
 * Turns asset names into loaded assets and counts their uses. Load schedules a completion, which
 * takes its outcome from an injected failure, the cache, a read begun on a loader thread or a read
 * on the spot, in that order, and then runs the callbacks. Read serves all these paths: it checks
 * the name, settles the type, locates the file and parses it. Reads on loader threads work on
 * copies of the folder paths and hand their outcome back through a future, so the reading itself
 * leaves the cache alone.
 */
#include "framework/ResourceService.h"

#include <algorithm>
#include <string_view>
#include <cstring>
#include <filesystem>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <unordered_set>

#include <sys/stat.h>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/LogHold.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "framework/AtomicFile.h"
#include "framework/LoaderThreads.h"
#include "framework/TextLines.h"

namespace framework {
namespace fs = std::filesystem;

const char* AssetTypeName(AssetType type) {
    switch (type) {
    case AssetType::Any:
        return "any";
    case AssetType::Text:
        return "text";
    case AssetType::Bytes:
        return "bytes";
    case AssetType::Json:
        return "json";
    case AssetType::Template:
        return "template";
    case AssetType::Scene:
        return "scene";
    case AssetType::AudioClip:
        return "audio clip";
    case AssetType::Font:
        return "font";
    }
    return "?";
}

const char* StatusText(LoadResourceStatus status) {
    switch (status) {
    case LoadResourceStatus::Success:
        return "success";
    case LoadResourceStatus::NotExist:
        return "not exist";
    case LoadResourceStatus::NotReady:
        return "not ready";
    case LoadResourceStatus::DependencyError:
        return "dependency error";
    case LoadResourceStatus::TypeError:
        return "type error";
    case LoadResourceStatus::AssetError:
        return "asset error";
    }
    return "?";
}

namespace {

// What the extension alone tells; ResolveType weighs it against the type asked for.
enum class FileKind { Text, Bytes, Json, Audio, Font };

// The extension of the name's last part as a path gives it ("" for none, a leading dot
// or "." and ".."), read in place: every entity shown asks it.
std::string_view Extension(std::string_view name) {
    const size_t slash = name.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    // Without this, ".." would yield the extension ".", since its last dot is not at the start.
    if (file == "." || file == "..") return {};
    const size_t dot = file.rfind('.');
    // "a/b.tar.gz" gives ".gz", "a/.hidden" gives nothing and "name." gives ".".
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : file.substr(dot);
}

// Only ext is folded, so lower must be given in lower case. The sizes are compared first because
// std::equal with three iterators would read past a shorter second range, and the cast is needed
// because tolower is undefined for negative values.
bool IsExtension(std::string_view ext, std::string_view lower) {
    return ext.size() == lower.size() &&
           std::equal(ext.begin(), ext.end(), lower.begin(),
                      [](char a, char b) { return char(std::tolower(static_cast<unsigned char>(a))) == b; });
}

// Case does not matter: "A.WAV" is Audio. A name without an extension falls through to Json like
// an unknown one.
FileKind KindOf(const std::string& name) {
    const std::string_view ext = Extension(name);
    if (IsExtension(ext, ".txt")) return FileKind::Text;
    if (IsExtension(ext, ".bytes")) return FileKind::Bytes;
    if (IsExtension(ext, ".wav") || IsExtension(ext, ".mp3") || IsExtension(ext, ".ogg"))
        return FileKind::Audio;
    if (IsExtension(ext, ".ttf") || IsExtension(ext, ".otf")) return FileKind::Font;
    // Templates (.prefab), scenes (.scene), level data (.asset), sprite collections and
    // trees (.json) are all JSON documents whatever their extension.
    return FileKind::Json;
}

// The content folder as the file system names it, looked up once per folder.
fs::path CanonicalRoot(const std::string& root) {
    static std::mutex s_Mutex; // loader threads look too
    static std::string s_Root;
    static fs::path s_Canonical;
    std::lock_guard lock(s_Mutex);
    // An empty path means not looked up yet or a lookup that failed, so a failure is tried again
    // on the next call.
    if (s_Canonical.empty() || s_Root != root) {
        std::error_code ec;
        s_Canonical = fs::weakly_canonical(root, ec);
        s_Root = root;
    }
    // Returned by value: the copy is made while the lock is still held, so another thread may
    // replace the stored path afterwards.
    return s_Canonical;
}

// Compares names only, so both paths must already be resolved. With root "/c", "/c/a/b.txt"
// becomes "a/b.txt" and is inside, while "/d/x" becomes "../d/x" and is not. An empty result means
// the two have no relation.
bool Inside(const fs::path& file, const fs::path& root) {
    const auto rel = file.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

// Missing stands for any failed look at the path, not just for an absent file.
enum class Place { Missing, Inside, Outside };

// Folders below a content folder found to be real folders, not links: a start-up reads
// some seventy files from a handful of folders, and each is looked at once.
std::mutex s_PlainFoldersMutex;
// Keyed by the path as Locate builds it, root included, so equal folder names under two roots stay
// apart. Guarded by the mutex above.
std::unordered_set<std::string> s_PlainFolders;

bool KnownPlainFolder(const std::string& path) {
    std::lock_guard lock(s_PlainFoldersMutex);
    return s_PlainFolders.count(path) > 0;
}

// A few threads that read and prepare assets ahead of their completions, so a start-up's
// tables are parsed side by side while the main thread commits them in order.
class Loaders {
public:
    // Built at the first job, so a process that never queues one starts no threads.
    static Loaders& Get() {
        static Loaders loaders;
        return loaders;
    }
    // Jobs of a higher priority are taken first, those of one priority in order.
    void Run(std::function<void()> job, int priority = 0) {
        std::lock_guard lock(m_Mutex);
        // Keeps the queue sorted by falling priority: the job goes in front of the first one that
        // is strictly lower. With 5, 0, 0 queued, a 3 lands after the 5 and another 0 goes to the
        // end.
        auto at =
            std::find_if(m_Jobs.begin(), m_Jobs.end(), [&](const Job& j) { return j.priority < priority; });
        m_Jobs.insert(at, Job{std::move(job), priority});
        // Each thread costs its starter a tenth of a millisecond, so the caller (the main
        // thread) starts the first only, for the first job (a start-up's early read). The
        // loader threads start the others: once they have nothing to do, so the tables
        // asked for in a row later find them waiting, or at once for a job no idle thread
        // can take.
        if (m_Threads.empty() && m_Starting == 0)
            m_Threads.emplace_back([this] { Work(); });
        else if (m_Jobs.size() > m_Idle + m_ToStart && Room())
            ++m_ToStart;
        m_Wake.notify_one();
    }
    ~Loaders() {
        std::unique_lock lock(m_Mutex);
        m_Stopping = true;
        m_Jobs.clear(); // their completions wait no more: the process ends
        m_Wake.notify_all();
        // A loader thread that is starting another one has let go of the lock and will still add
        // to m_Threads. Waiting for the count to reach zero makes sure the move below takes every
        // thread, so each gets joined.
        m_Wake.wait(lock, [this] { return m_Starting == 0; });
        std::vector<std::thread> threads = std::move(m_Threads);
        // The threads need the mutex to wake up and see m_Stopping; joining with it held would
        // never end.
        lock.unlock();
        for (auto& t : threads)
            t.join();
    }

private:
    // Body of each loader thread. The lock is held except while waiting, running a job or starting
    // a thread, so the counters and the queue change only under it.
    void Work() {
        std::unique_lock lock(m_Mutex);
        for (;;) {
            ++m_Idle;
            // Room() lets an idle thread wake without a job, just to start one more thread. Each
            // newcomer does the same once it is idle, until the pool reaches m_Most.
            m_Wake.wait(lock, [this] { return m_Stopping || m_ToStart > 0 || !m_Jobs.empty() || Room(); });
            --m_Idle;
            if (m_Stopping) return;
            // Threads asked for by Run come before jobs. When none was asked for and the queue is
            // empty, it was Room() that ended the wait.
            if (m_ToStart > 0 || m_Jobs.empty()) {
                // Started outside the lock, so the callers queueing jobs do not wait for it.
                if (m_ToStart > 0) --m_ToStart;
                // Counted before the lock is released, so Room() in other threads already includes
                // this one and the limit is not passed.
                ++m_Starting;
                lock.unlock();
                std::thread started;
                try {
                    started = std::thread([this] { Work(); });
                } catch (const std::system_error&) {
                    // no thread to be had: the ones there take the jobs
                }
                lock.lock();
                // After a failed start m_Full keeps Room() false, so idle threads do not try again
                // in a loop.
                if (started.joinable())
                    m_Threads.push_back(std::move(started));
                else
                    m_Full = true;
                --m_Starting;
                // The destructor and the idle threads wait on the same condition, so waking a
                // single waiter could miss the one concerned.
                m_Wake.notify_all();
                continue;
            }
            std::function<void()> job = std::move(m_Jobs.front().run);
            m_Jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }
    // Whether a thread more may be started beyond those asked for.
    bool Room() const { return !m_Full && m_Threads.size() + m_Starting + m_ToStart < m_Most; }
    // Leaves one core for the main thread, within 1 to 8: 4 cores give 3 threads, 16 give 8, and
    // an unknown count, reported as 0, gives 1.
    const size_t m_Most = [] {
        const unsigned cores = std::thread::hardware_concurrency();
        return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 8u);
    }();
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    struct Job {
        std::function<void()> run;
        int priority;
    };
    std::deque<Job> m_Jobs;
    std::vector<std::thread> m_Threads;
    size_t m_Idle = 0;     // threads waiting for a job
    size_t m_ToStart = 0;  // threads asked of the loader threads
    size_t m_Starting = 0; // threads a loader thread is starting
    bool m_Full = false;   // a thread could not be started

    bool m_Stopping = false;
};

// Where an asset's file is, and the path to read it by. Asset names hold no "..", so
// only a link below the content folder can lead out of it: the parts below the folder are
// looked at one by one (the folder itself is resolved once), and only a path through a
// link is resolved whole (and read by where it leads).
Place Locate(const std::string& root, const std::string& assetName, std::string& readPath) {
    // Grows by one part per turn: root "/c" and name "a/b.txt" lead to a look at "/c/a" and then
    // at "/c/a/b.txt". On success it is the path to open.
    readPath = root;
    for (size_t start = 0; start <= assetName.size();) {
        size_t end = assetName.find('/', start);
        if (end == std::string::npos) end = assetName.size();
        readPath += '/';
        readPath.append(assetName, start, end - start);
        // True for every part but the last. Only these are remembered, as they are what other
        // assets share.
        const bool folder = end < assetName.size();
        if (folder && KnownPlainFolder(readPath)) {
            start = end + 1;
            continue;
        }
        // lstat reports a link itself; stat would follow it, and the test for links below would
        // never hold.
        struct stat st {};
        if (::lstat(readPath.c_str(), &st) != 0) return Place::Missing;
        if (folder && S_ISDIR(st.st_mode)) {
            std::lock_guard lock(s_PlainFoldersMutex);
            s_PlainFolders.insert(readPath);
        }
        // The first link ends the walk, because canonical resolves the whole name, later links
        // included. The result is compared with the resolved root, since the root may itself be
        // reached through a link.
        if (S_ISLNK(st.st_mode)) {
            std::error_code ec;
            const fs::path real = fs::canonical(fs::path(root) / assetName, ec);
            if (ec) return Place::Missing;
            readPath = real.string();
            return Inside(real, CanonicalRoot(root)) ? Place::Inside : Place::Outside;
        }
        start = end + 1;
    }
    return Place::Inside;
}

} // namespace

// The job must not let an exception out: it would leave the thread's function and end the process.
// The reads of StartEarly are packaged tasks, which keep an exception in their future instead.
void RunOnLoaderThread(std::function<void()> job) {
    Loaders::Get().Run(std::move(job));
}

ResourceService::ResourceService() = default;

// A future whose result was already taken is no longer valid and may not be waited on, hence the
// test.
void ResourceService::WaitForEarlyLoads() {
    for (auto& f : m_Early)
        if (f->valid()) f->wait();
    m_Early.clear();
}

ResourceService::~ResourceService() {
    WaitForEarlyLoads();
}

void ResourceService::Shutdown() {
    // Comes first, so no read or prepare step begun by StartEarly is still running while the rest
    // is taken down.
    WaitForEarlyLoads();
    m_Ahead.clear();
    // Without an event pool the handlers are merely forgotten.
    if (auto* pool = Svc<EventPool>())
        for (auto& [id, handler] : m_Watching)
            pool->Unsubscribe(id, handler);
    m_Watching.clear();
    m_Cache.clear();
    m_Builtins.clear();
    m_FailNext.clear();
    m_Pending = 0;
}

// Judges the name by its text alone and leaves links to Locate. "a/b.txt" is joined to the root,
// while "/a", "a//b", "a/../b" and "c:x" give nothing. A zero character is refused because C file
// calls would stop at it and open another name than the one checked.
std::optional<std::string> ResourceService::ContentPath(const std::string& root,
                                                        const std::string& assetName) {
    if (assetName.empty() || assetName.front() == '/' || assetName.find('\\') != std::string::npos ||
        assetName.find(':') != std::string::npos || assetName.find('\0') != std::string::npos)
        return std::nullopt;
    size_t start = 0;
    // The bound includes the end of the name, so "a/" still yields its empty last segment and is
    // refused.
    while (start <= assetName.size()) {
        size_t end = assetName.find('/', start);
        if (end == std::string::npos) end = assetName.size();
        const std::string_view segment = std::string_view(assetName).substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
        start = end + 1;
    }
    return (fs::path(root) / assetName).string();
}

// Settles the type to load, or nothing when the extension does not allow the one asked for.
// "x.txt" asked for as Json gives nothing; "x.json" gives Json for Any and Scene for Scene. The
// result is never Any, so it can serve as a cache key.
std::optional<AssetType> ResourceService::ResolveType(const std::string& assetName, AssetType expected) {
    switch (KindOf(assetName)) {
    case FileKind::Text:
        if (expected == AssetType::Any || expected == AssetType::Text) return AssetType::Text;
        return std::nullopt;
    case FileKind::Bytes:
        if (expected == AssetType::Any || expected == AssetType::Bytes) return AssetType::Bytes;
        return std::nullopt;
    case FileKind::Audio:
        if (expected == AssetType::Any || expected == AssetType::AudioClip) return AssetType::AudioClip;
        return std::nullopt;
    case FileKind::Font:
        if (expected == AssetType::Any || expected == AssetType::Font) return AssetType::Font;
        return std::nullopt;
    case FileKind::Json:
        if (expected == AssetType::Any || expected == AssetType::Json) return AssetType::Json;
        // The extension can not tell these from plain JSON, so the caller's word is taken here and
        // Read checks the document itself.
        if (expected == AssetType::Template || expected == AssetType::Scene) return expected;
        return std::nullopt;
    }
    return std::nullopt;
}

// Called from loader threads as well as from completions, so it works on its arguments and not on
// members. The status matters to callers: on NotExist they try the next folder, and any other
// status ends their search.
ResourceService::Outcome ResourceService::Read(const std::string& root, const std::string& assetName,
                                               AssetType expected) {
    Outcome out;
    const auto path = ContentPath(root, assetName);
    if (!path) {
        out.status = LoadResourceStatus::NotExist;
        out.error = "Asset name '" + assetName + "' is not a path inside the content folder.";
        return out;
    }
    const auto type = ResolveType(assetName, expected);
    if (!type) {
        out.status = LoadResourceStatus::TypeError;
        out.error = "Asset '" + assetName + "' can not be loaded as " + AssetTypeName(expected) + ".";
        return out;
    }
    // One look at the path: where it leads through any link, which must stay inside the
    // content folder; a missing file has none.
    std::string real;
    const Place place = Locate(root, assetName, real);
    // A missing file is not an error yet, because a clip loads even then; the other types fail
    // further down.
    const bool found = place != Place::Missing;
    if (place == Place::Outside) {
        out.status = LoadResourceStatus::NotExist;
        out.error = "Asset '" + assetName + "' lies outside the content folder.";
        return out;
    }
    if (*type == AssetType::AudioClip) {
        // The engine reads clips itself (a silent one when the file is missing), from
        // the path now known to be inside the content folder.
        const auto relative = fs::path(*path).lexically_relative(engine::App::ContentDir()).generic_string();
        // The path is relative to the engine's content folder whatever root was given: with root
        // "/c/Builtin" in content folder "/c", "a.wav" becomes "Builtin/a.wav".
        out.asset = std::make_shared<AudioClipAsset>(assetName, engine::AudioClip::Load(relative));
        return out;
    }
    std::string data, readError;
    // Reads by the path Locate gave, with any link resolved. A file that can not be read counts as
    // missing too, so callers go on to the extra folders.
    if (!found || !file::ReadAll(real, data, readError)) {
        out.status = LoadResourceStatus::NotExist;
        out.error = "Asset '" + assetName + "' does not exist.";
        return out;
    } else {
        switch (*type) {
        case AssetType::Text:
            // The difference in size is the length of the mark at the front: 13 bytes with a view
            // of 10 erase 3, and equal sizes erase nothing.
            data.erase(0, data.size() - WithoutByteOrderMark(data).size());
            out.asset = std::make_shared<TextAsset>(assetName, std::move(data));
            break;
        case AssetType::Bytes:
            out.asset =
                std::make_shared<BytesAsset>(assetName, std::vector<uint8_t>(data.begin(), data.end()));
            break;
        case AssetType::Font:
            out.asset =
                std::make_shared<FontAsset>(assetName, std::vector<uint8_t>(data.begin(), data.end()));
            break;
        case AssetType::Template:
        case AssetType::Scene: {
            // Scenes and templates are built straight from their parsed text.
            std::string parseError;
            // The text is handed over to the document, so data must not be used after this.
            auto doc = engine::ParsedDocument::FromText(std::move(data), parseError);
            if (!doc) {
                out.status = LoadResourceStatus::AssetError;
                out.error = "Asset '" + assetName + "' is not a valid JSON document.";
                return out;
            }
            // Used both ways: a scene is refused as a template, and anything else is refused as a
            // scene. A template also needs an object at its root.
            const bool scene = engine::SceneDocument::IsScene(*doc);
            if (*type == AssetType::Scene && !scene) {
                out.status = LoadResourceStatus::TypeError;
                out.error = "Asset '" + assetName + "' is not a scene document.";
                return out;
            }
            if (*type == AssetType::Template && (scene || doc->Root().kind != engine::JsonNode::Object)) {
                out.status = LoadResourceStatus::TypeError;
                out.error = "Asset '" + assetName + "' is not an object template.";
                return out;
            }
            if (*type == AssetType::Scene) {
                out.asset = std::make_shared<SceneDocumentAsset>(assetName, std::move(doc));
                break;
            }
            // A document can parse and still fail to build. Caught here, the failure reaches the
            // caller as an outcome like the others.
            try {
                out.asset =
                    std::make_shared<TemplateAsset>(assetName, engine::SceneDocument::BuildTemplate(*doc));
            } catch (const std::exception& e) {
                out.status = LoadResourceStatus::AssetError;
                out.error = "Asset '" + assetName + "': " + e.what();
                return out;
            }
            break;
        }
        case AssetType::Json: {
            // The last argument turns exceptions off; bad text then comes back as a discarded
            // value.
            nlohmann::json doc = nlohmann::json::parse(data, nullptr, false);
            if (doc.is_discarded()) {
                out.status = LoadResourceStatus::AssetError;
                out.error = "Asset '" + assetName + "' is not a valid JSON document.";
                return out;
            }
            out.asset = std::make_shared<JsonAsset>(assetName, *type, std::move(doc));
            break;
        }
        // Neither gets here: clips returned above, and ResolveType does not give Any.
        case AssetType::AudioClip:
        case AssetType::Any:
            break;
        }
    }
    return out;
}

// A delay set for the asset wins over one for its type, and that over the default. The type is the
// resolved one, so "x.json" asked for as Any uses the delay of Json. Values below 1 are raised to
// 1.
int ResourceService::DelayFor(const std::string& assetName, AssetType expected) const {
    if (auto it = m_AssetDelay.find(assetName); it != m_AssetDelay.end()) return std::max(1, it->second);
    if (auto type = ResolveType(assetName, expected))
        if (auto it = m_TypeDelay.find(*type); it != m_TypeDelay.end()) return std::max(1, it->second);
    return std::max(1, m_DefaultDelay);
}

// True also means that ResolveType has a result, which ReadAhead and Load rely on when they
// dereference it unchecked. The updatable mode is left out because its completion picks the folder
// by what is verified at that time.
bool ResourceService::ReadsEarly(const std::string& assetName, AssetType expectedType) const {
    const auto type = ResolveType(assetName, expectedType);
    const bool injects = std::any_of(m_FailNext.begin(), m_FailNext.end(), [&](const Injected& i) {
        return i.assetName.empty() || i.assetName == assetName;
    });
    return m_Mode != ResourceMode::Updatable && type && !injects && !m_Cache.count({assetName, *type});
}

// Queues the read and returns its future, which m_Early shares so that shutdown can wait for it.
// The task sits behind a shared pointer because a packaged task can not be copied, as
// std::function requires. Callers must pass a prepare that is set.
std::shared_ptr<std::future<ResourceService::Outcome>>
ResourceService::StartEarly(const std::string& assetName, AssetType expectedType, int priority,
                            std::function<void(const std::shared_ptr<Asset>&)> prepare) {
    auto task = std::make_shared<std::packaged_task<Outcome()>>([root = ReadOnlyPath(),
                                                                 folders = m_ExtraFolders, assetName,
                                                                 expectedType, prepare = std::move(prepare)] {
        // Set up before the read, so its messages travel in the outcome and the completion writes
        // them in its own turn.
        engine::LogHold hold;
        Outcome outcome = Read(root, assetName, expectedType);
        for (const std::string& folder : folders) {
            // Only a missing asset is looked for in the next folder; one that is found but broken
            // keeps its error.
            if (outcome.status != LoadResourceStatus::NotExist) break;
            Outcome extra = Read(folder, assetName, expectedType);
            if (extra.status != LoadResourceStatus::NotExist) outcome = std::move(extra);
        }
        // Runs on the loader thread, before the future is ready, so it must not touch what belongs
        // to the main thread.
        if (outcome.status == LoadResourceStatus::Success) prepare(outcome.asset);
        outcome.logged = hold.Take();
        return outcome;
    });
    auto early = std::make_shared<std::future<Outcome>>(task->get_future());
    // Finished reads need no waiting at shutdown. Dropping them here leaves the result with
    // whoever else holds the pointer.
    std::erase_if(m_Early, [](const auto& f) {
        return f->valid() && f->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    m_Early.push_back(early);
    // The priority orders the reads ahead (a large asset asked for last should not be read last).
    Loaders::Get().Run([task] { (*task)(); }, priority);
    return early;
}

void ResourceService::ReadAhead(const std::string& assetName, AssetType expectedType, int priority,
                                std::function<void(const std::shared_ptr<Asset>&)> prepare) {
    // Load looks for reads ahead only when it has work to prepare, so one without prepare would
    // never be taken.
    if (!prepare || !ReadsEarly(assetName, expectedType)) return;
    const AssetType type = *ResolveType(assetName, expectedType);
    // A repeated request changes nothing: the first one's priority and prepare stay.
    for (const Ahead& a : m_Ahead)
        if (a.assetName == assetName && a.type == type) return;
    m_Ahead.push_back(
        {assetName, type, m_ExtraFolders, StartEarly(assetName, expectedType, priority, std::move(prepare))});
}

void ResourceService::Load(const std::string& assetName, AssetType expectedType, int priority,
                           LoadAssetCallbacks callbacks, UserData userData) {
    auto* fw = Framework::Instance();
    // Neither callback runs in this case; the log is the only sign.
    if (!fw) {
        engine::Log::Error("Resource load of '" + assetName + "' without a running framework.");
        return;
    }
    m_Requests.push_back({assetName, expectedType, priority, engine::Time::frame});
    ++m_Pending;
    const double requested = engine::Time::realSinceStart;
    // A load with work to prepare reads and prepares on a loader thread from now on (or
    // takes what was read ahead for it); its completion takes that result unless the cache
    // or an injected failure answers first or the folders read from have changed meanwhile.
    std::shared_ptr<std::future<Outcome>> early;
    if (callbacks.prepare && ReadsEarly(assetName, expectedType)) {
        const AssetType type = *ResolveType(assetName, expectedType);
        auto ahead = std::find_if(m_Ahead.begin(), m_Ahead.end(),
                                  [&](const Ahead& a) { return a.assetName == assetName && a.type == type; });
        if (ahead != m_Ahead.end()) {
            // The prepare given to ReadAhead then stands in for this load's own. A read made with
            // another list of folders is dropped, and a new one starts below.
            if (ahead->folders == m_ExtraFolders) early = std::move(ahead->read);
            m_Ahead.erase(ahead);
        }
        if (!early) early = StartEarly(assetName, expectedType, priority, callbacks.prepare);
    }
    // Priorities are recorded only: completions keep request order, which keeps runs
    // reproducible.
    fw->Async().Schedule(
        [this, assetName, expectedType, requested, callbacks = std::move(callbacks),
         userData = std::move(userData), early, folders = m_ExtraFolders]() {
            --m_Pending;
            Outcome outcome;
            // Looked up at completion, so a failure injected after the request still hits it. The
            // first match in the order of injection is used, and only once; an empty name matches
            // every asset.
            auto injected = std::find_if(m_FailNext.begin(), m_FailNext.end(), [&](const Injected& i) {
                return i.assetName.empty() || i.assetName == assetName;
            });
            if (injected != m_FailNext.end()) {
                outcome.status = injected->status;
                outcome.error = injected->message;
                m_FailNext.erase(injected);
            } else if (const Cached* cached = FindCached(assetName, expectedType)) {
                // Two loads of one asset may both have read early. The second to complete lands
                // here and drops its own read, so both callers share one object.
                outcome.asset = cached->asset;
            } else if (early && m_Mode != ResourceMode::Updatable && folders == m_ExtraFolders) {
                // Blocks until the loader thread is done and rethrows what the task threw. The
                // future is invalid from here on.
                outcome = early->get();
                engine::LogHold::Write(outcome.logged);
            } else {
                // An updated resource is read from the data folder once it matched its list.
                const bool updated = m_Mode == ResourceMode::Updatable && m_Verified.count(assetName);
                outcome =
                    Read(updated ? ReadWritePath() + "/Resources" : ReadOnlyPath(), assetName, expectedType);
                // The same search as in StartEarly, so a load finds the same file whether it was
                // read early or not.
                for (const std::string& folder : m_ExtraFolders) {
                    if (outcome.status != LoadResourceStatus::NotExist) break;
                    Outcome extra = Read(folder, assetName, expectedType);
                    if (extra.status != LoadResourceStatus::NotExist) outcome = std::move(extra);
                }
            }
            // Covers the whole time since the request, the scheduled delay included, not just the
            // reading.
            const float duration = float(engine::Time::realSinceStart - requested);
            if (outcome.status == LoadResourceStatus::Success) {
                // Filed under the asset's own type, so loads as Any and as Json of one file share
                // an entry. Looking up by a view builds no string on a hit.
                auto found =
                    m_Cache.find(std::pair<std::string_view, AssetType>(assetName, outcome.asset->Type()));
                if (found == m_Cache.end())
                    found = m_Cache.try_emplace({assetName, outcome.asset->Type()}).first;
                auto& cached = found->second;
                cached.asset = outcome.asset;
                // Each successful load adds one, to be matched by one Unload. It is counted before
                // the callback, which may therefore unload at once.
                ++cached.refs;
                if (callbacks.success) callbacks.success(assetName, outcome.asset, duration, userData);
            } else {
                engine::Log::Error("Load asset '" + assetName + "' failed (" + StatusText(outcome.status) +
                                   "): " + outcome.error);
                if (callbacks.failure) callbacks.failure(assetName, outcome.status, outcome.error, userData);
            }
        },
        DelayFor(assetName, expectedType));
}

// Entries whose count fell to zero are still found until ReleaseUnused drops them. The pointer
// leads into the cache, so use it before the cache changes.
const ResourceService::Cached* ResourceService::FindCached(const std::string& assetName,
                                                           AssetType expected) const {
    const auto type = ResolveType(assetName, expected);
    if (!type) return nullptr;
    auto it = m_Cache.find(std::pair<std::string_view, AssetType>(assetName, *type));
    return it == m_Cache.end() ? nullptr : &it->second;
}

std::shared_ptr<Asset> ResourceService::CachedAsset(const std::string& assetName, AssetType expected) const {
    // A waiting injected failure hides the cached asset, so that the caller goes through Load and
    // meets the failure there.
    if (std::any_of(m_FailNext.begin(), m_FailNext.end(),
                    [&](const Injected& i) { return i.assetName.empty() || i.assetName == assetName; }))
        return nullptr;
    const Cached* cached = FindCached(assetName, expected);
    // Adds no reference, so no Unload is due for an asset obtained this way.
    return cached ? cached->asset : nullptr;
}

// Only counts down: the asset stays cached for the next load until ReleaseUnused. The count does
// not go below zero, as an Unload too many is logged and ignored.
void ResourceService::Unload(const std::shared_ptr<Asset>& asset) {
    if (!asset) return;
    auto it = m_Cache.find({asset->Name(), asset->Type()});
    if (it == m_Cache.end() || it->second.refs <= 0) {
        engine::Log::Warn("Unload of asset '" + asset->Name() + "' that is not loaded.");
        return;
    }
    --it->second.refs;
}

void ResourceService::ReleaseUnused() {
    // Gives up the cache's share only; an asset someone still holds lives on.
    std::erase_if(m_Cache, [](const auto& e) { return e.second.refs <= 0; });
    // Reads ahead that no load has claimed go too. One still running finishes, and m_Early keeps
    // it for shutdown to wait on.
    m_Ahead.clear();
}

// Looks for a file, not at the cache, and does not tell whether it would load as some type. The
// error code keeps a failed look from throwing; it counts as no file.
bool ResourceService::HasAsset(const std::string& assetName) const {
    auto has = [&](const std::string& root) {
        const auto path = ContentPath(root, assetName);
        std::error_code ec;
        return path && fs::is_regular_file(*path, ec);
    };
    return has(ReadOnlyPath()) || std::any_of(m_ExtraFolders.begin(), m_ExtraFolders.end(), has);
}

// Folders are searched in the order they were added, and a repeated one keeps its first place. A
// new folder also makes pending loads discard their early reads and read again.
void ResourceService::AddExtraFolder(const std::string& dir) {
    if (std::find(m_ExtraFolders.begin(), m_ExtraFolders.end(), dir) == m_ExtraFolders.end())
        m_ExtraFolders.push_back(dir);
}

// Sums over the types of one name: "a.json" loaded twice as Json and once as Template gives 3.
int ResourceService::RefCount(const std::string& assetName) const {
    int refs = 0;
    for (auto& [key, cached] : m_Cache)
        if (key.first == assetName) refs += cached.refs;
    return refs;
}

void ResourceService::FailNext(const std::string& assetName, LoadResourceStatus status,
                               const std::string& message) {
    m_FailNext.push_back({assetName, status, message});
}

std::string ResourceService::BuiltinDir() const {
    return (fs::path(ReadOnlyPath()) / "Builtin").string();
}

// Loads at once, without callbacks or reference counts; the result is kept until Shutdown.
std::shared_ptr<Asset> ResourceService::LoadBuiltin(const std::string& path, AssetType expectedType) {
    const std::string root = BuiltinDir();
    const auto stemPath = ContentPath(root, path);
    if (!stemPath) {
        engine::Log::Error("Built-in resource path '" + path + "' is not a path inside the built-in folder.");
        return nullptr;
    }
    // The path carries no extension: take the first file of that stem, by name.
    const fs::path wanted(*stemPath);
    std::vector<std::string> candidates;
    std::error_code ec;
    // With the error code a missing folder gives an empty listing instead of an exception, and
    // ends as "does not exist" below.
    for (const auto& entry : fs::directory_iterator(wanted.parent_path(), ec))
        if (entry.is_regular_file(ec) && entry.path().stem() == wanted.filename())
            candidates.push_back(entry.path().filename().string());
    // A directory lists its files in no fixed order. Sorted, "fonts/main" picks "main.otf" over
    // "main.ttf" on every run.
    std::sort(candidates.begin(), candidates.end());
    if (candidates.empty()) {
        engine::Log::Error("Built-in resource '" + path + "' does not exist.");
        return nullptr;
    }
    const std::string relative = (fs::path(path).parent_path() / candidates.front()).generic_string();
    const auto type = ResolveType(relative, expectedType);
    // The key is the path without extension plus the type, and the type needs the file's
    // extension; that is why the folder is listed even for a cached resource.
    if (type)
        if (auto it = m_Builtins.find({path, *type}); it != m_Builtins.end()) return it->second;
    // Also takes the case of no fitting type, which Read reports as a type error.
    Outcome outcome = Read(root, relative, expectedType);
    if (outcome.status != LoadResourceStatus::Success) {
        engine::Log::Error("Built-in resource '" + path + "' failed (" + StatusText(outcome.status) +
                           "): " + outcome.error);
        return nullptr;
    }
    m_Builtins[{path, outcome.asset->Type()}] = outcome.asset;
    return outcome.asset;
}

// In the updatable mode, or without a running framework, onComplete is not called. An empty one is
// allowed.
void ResourceService::InitResources(std::function<void()> onComplete) {
    if (m_Mode == ResourceMode::Updatable) {
        engine::Log::Error(
            "InitResources is for the package resource mode; the updatable mode is not supported.");
        return;
    }
    if (auto* fw = Framework::Instance())
        fw->Async().Schedule([cb = std::move(onComplete)] {
            if (cb) cb();
        });
}

const std::string& ResourceService::ReadOnlyPath() const {
    return engine::App::ContentDir();
}
const std::string& ResourceService::ReadWritePath() const {
    return engine::App::DataDir();
}

} // namespace framework
