#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "framework/Asset.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"

namespace framework {

enum class LoadResourceStatus { Success, NotExist, NotReady, DependencyError, TypeError, AssetError };
// "success", "not exist", "not ready", "dependency error", "type error", "asset error".
const char* StatusText(LoadResourceStatus status);

struct LoadAssetCallbacks {
    std::function<void(const std::string& assetName, const std::shared_ptr<Asset>& asset, float duration,
                       const UserData& userData)>
        success;
    std::function<void(const std::string& assetName, LoadResourceStatus status,
                       const std::string& errorMessage, const UserData& userData)>
        failure;
    // Optional: work on the asset read, done on a loader thread ahead of `success` (which
    // runs on the main thread in request order as always), such as a table's row parse. It
    // must touch nothing the main thread uses. What the read and it log is held and
    // written on the main thread just before the completion, in order. A load answered
    // from the cache or by an injected failure never runs it.
    std::function<void(const std::shared_ptr<Asset>& asset)> prepare = nullptr;
};

// Package: assets come from the content folder, InitResources answers on the next update.
// Editor: the same files, and start-up skips the initialisation. Updatable: version
// lists and downloads, not supported here; its operations fail softly.
enum class ResourceMode { Package, Editor, Updatable };

// Asset loading. Every Load completes in the framework phase of a later frame (never
// inside the call), in request order; the content folder is the only place it reads.
class ResourceService : public Service {
public:
    ResourceService();
    ~ResourceService() override;
    UpdateSlot Slot() const override { return UpdateSlot::Loads; }
    void Shutdown() override;

    // Asset names are '/'-separated paths under the content folder; names that could
    // leave it ("..", absolute paths, backslashes, drive letters) are refused.
    void Load(const std::string& assetName, AssetType expectedType, int priority,
              LoadAssetCallbacks callbacks, UserData userData = {});
    // Starts reading an asset and running `prepare` on it on a loader thread now, for the
    // next Load of that name and type with a prepare step to take instead of reading again
    // (that load's own prepare step is not run, so it must do the same): a start-up names
    // what it will load a few frames ahead. Nothing completes, is cached or counted here;
    // at that load the cache, an injected failure or changed extra folders answer first,
    // as for any load read ahead. One that no load takes goes at ReleaseUnused or the shutdown.
    void ReadAhead(const std::string& assetName, AssetType expectedType, int priority,
                   std::function<void(const std::shared_ptr<Asset>& asset)> prepare);
    // Reference counted: every successful load counts once. Nothing is evicted during a
    // run unless ReleaseUnused is called.
    void Unload(const std::shared_ptr<Asset>& asset);
    void ReleaseUnused();
    bool HasAsset(const std::string& assetName) const; // a file of that name exists
    // Folders read after the content folder, in the order added, for the asset names it
    // has no file of (a developer build's own templates); the content folder's rules hold
    // in each. Adding one twice keeps one.
    void AddExtraFolder(const std::string& dir);
    const std::vector<std::string>& ExtraFolders() const { return m_ExtraFolders; }
    int RefCount(const std::string& assetName) const;
    // What a load of this name would answer from the cache, or null when it would read
    // (or an injected failure waits for it): a caller with no need of a new load (a show
    // of a kept instance) takes it and completes on its own, on the frame a load would.
    std::shared_ptr<Asset> CachedAsset(const std::string& assetName, AssetType expected) const;
    // The frames a load of this name waits before it completes.
    int LoadDelay(const std::string& assetName, AssetType expected) const {
        return DelayFor(assetName, expected);
    }

    // Synchronous load from the built-in folder of the content, by a path without its
    // extension ("Prefabs/Load/UILoadingView"). Missing: null and an error line.
    std::shared_ptr<Asset> LoadBuiltin(const std::string& path, AssetType expectedType = AssetType::Any);
    template <class T>
    std::shared_ptr<T> LoadBuiltin(const std::string& path, AssetType expectedType = AssetType::Any) {
        return std::dynamic_pointer_cast<T>(LoadBuiltin(path, expectedType));
    }

    // Resource mode and variant.
    ResourceMode Mode() const { return m_Mode; }
    void SetMode(ResourceMode mode) { m_Mode = mode; }
    void InitResources(std::function<void()> onComplete);
    const std::string& CurrentVariant() const { return m_Variant; }
    void SetCurrentVariant(const std::string& variant) { m_Variant = variant; }
    const std::string& ReadOnlyPath() const;  // the content folder
    const std::string& ReadWritePath() const; // the player's data folder
    std::string BuiltinDir() const;

    // Updatable mode. The version list ("VersionList.json" below the update prefix: the
    // resource version and, per resource, its name, length and hash code) and the
    // resources it names are kept in the data folder's "Resources"; a resource is read
    // from there once its file matches the list, else from the content folder. Every
    // download goes through the download service, is kept only when its length and hash
    // match the list, and answers on a later frame.
    struct VersionListInfo {
        int length = 0;
        int hashCode = 0;
        int compressedLength = 0;
        int compressedHashCode = 0;
    };
    struct VersionEntry {
        std::string name;
        int64_t length = 0;
        int hashCode = 0;
    };
    void SetUpdatePrefixUri(const std::string& uri) { m_UpdatePrefixUri = uri; }
    const std::string& UpdatePrefixUri() const { return m_UpdatePrefixUri; }
    // True when the kept list is missing, unreadable or of another resource version.
    bool CheckVersionList(int internalResourceVersion);
    void UpdateVersionList(const VersionListInfo& info,
                           std::function<void(bool success, const std::string& error)> onComplete);
    void VerifyResources(std::function<void(bool success)> onComplete);
    void CheckResources(
        std::function<void(bool success, int updateCount, int64_t totalCompressedLength)> onComplete);
    void UpdateResources(std::function<void(bool success)> onComplete);
    // The hash code of the lists and resources (CRC-32 as a signed 32-bit number).
    static int HashCode(std::string_view bytes);
    static constexpr int64_t MaxVersionListBytes = 4 << 20;
    static constexpr int64_t MaxResourceBytes = int64_t(256) << 20;
    static constexpr size_t MaxResourceCount = 20000;

    // Test hooks: delays in frames (default 1, at least 1), per asset type of the result
    // and per asset name (the name wins); the next load of an asset (or of any asset,
    // with an empty name) fails with the given status.
    void SetDefaultDelay(int frames) { m_DefaultDelay = frames; }
    void SetDelay(AssetType type, int frames) { m_TypeDelay[type] = frames; }
    void SetAssetDelay(const std::string& assetName, int frames) { m_AssetDelay[assetName] = frames; }
    void FailNext(const std::string& assetName, LoadResourceStatus status = LoadResourceStatus::NotExist,
                  const std::string& message = "injected failure");
    struct Request {
        std::string assetName;
        AssetType expectedType;
        int priority;
        int64_t frame;
    };
    const std::vector<Request>& Requests() const { return m_Requests; }
    int PendingCount() const { return m_Pending; }

    // The file a valid asset name maps to, or none for a name that is refused.
    static std::optional<std::string> ContentPath(const std::string& root, const std::string& assetName);
    // The type a file's extension gives when read as `expected` (Any: its natural type);
    // none when the file cannot be read as that type.
    static std::optional<AssetType> ResolveType(const std::string& assetName, AssetType expected);

private:
    struct Outcome {
        std::shared_ptr<Asset> asset;
        LoadResourceStatus status = LoadResourceStatus::Success;
        std::string error;
        std::vector<engine::LogEntry> logged; // on a loader thread, written at the completion
    };
    // Reads and preparations running on the loader threads; waited for at shutdown,
    // since what they prepare into may go with the services.
    std::vector<std::shared_ptr<std::future<Outcome>>> m_Early;
    void WaitForEarlyLoads();
    // Reads and prepares `assetName` on a loader thread from now on.
    std::shared_ptr<std::future<Outcome>>
    StartEarly(const std::string& assetName, AssetType expectedType, int priority,
               std::function<void(const std::shared_ptr<Asset>&)> prepare);
    // Whether a load with a prepare step would read `assetName` ahead of its completion.
    bool ReadsEarly(const std::string& assetName, AssetType expectedType) const;
    struct Ahead {
        std::string assetName;
        AssetType type;
        std::vector<std::string> folders; // the extra folders it reads
        std::shared_ptr<std::future<Outcome>> read;
    };
    std::vector<Ahead> m_Ahead; // read ahead, not yet taken by a load
    static Outcome Read(const std::string& root, const std::string& assetName, AssetType expected);
    int DelayFor(const std::string& assetName, AssetType expected) const;

    struct Cached {
        std::shared_ptr<Asset> asset;
        int refs = 0;
    };
    // Keyed by name and resolved type: one JSON file may be both a document and a template.
    // Looked up by a view of the name, so a completion copies no name to find its asset.
    struct CacheOrder {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return std::pair<std::string_view, AssetType>(a.first, a.second) <
                   std::pair<std::string_view, AssetType>(b.first, b.second);
        }
    };
    std::map<std::pair<std::string, AssetType>, Cached, CacheOrder> m_Cache;
    // The cached asset of a name read as `expected`, or null.
    const Cached* FindCached(const std::string& assetName, AssetType expected) const;
    std::map<std::pair<std::string, AssetType>, std::shared_ptr<Asset>> m_Builtins;
    struct Injected {
        std::string assetName;
        LoadResourceStatus status;
        std::string message;
    };
    std::vector<Injected> m_FailNext;
    std::vector<Request> m_Requests;
    std::map<AssetType, int> m_TypeDelay;
    std::map<std::string, int> m_AssetDelay;
    std::vector<std::string> m_ExtraFolders;
    int m_DefaultDelay = 1;
    int m_Pending = 0;
    ResourceMode m_Mode = ResourceMode::Package;
    std::string m_Variant;
    std::string m_UpdatePrefixUri;

    // Updatable mode.
    struct Transfer;
    std::optional<std::vector<VersionEntry>> ReadKeptList(int* version) const;
    void Fetch(const std::string& name, int64_t length, int hashCode, bool isList);
    void OnDownloaded(const std::any& ticket, bool ok, const std::string& error);
    void OnDownloadProgress(const std::any& ticket, int64_t length, bool started);
    void Watch();
    void NextResource();
    std::vector<std::pair<int, EventHandler>> m_Watching;
    std::set<std::string> m_Verified;
    std::vector<VersionEntry> m_ToUpdate;
    size_t m_NextUpdate = 0;
    bool m_UpdateOk = true;
    std::function<void(bool, const std::string&)> m_OnListUpdated;
    std::function<void(bool)> m_OnResourcesUpdated;
};

} // namespace framework
