#pragma once
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/Asset.h"
#include "framework/DataTable.h"
#include "framework/ResourceService.h"
#include "framework/WebRequest.h"
#include "platform/Task.h"
#include "tables/DataTableExtension.h"

namespace framework {
class UIService;
class UIFormLogic;
class SceneService;
class Entity;
class EntityService;
class DownloadManager;
} // namespace framework

namespace Moru {

class EntityData;
enum class UIFormId : int;

// An operation the framework reported as failed; the message is the framework's.
class GameFrameworkException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The answer to one awaited web request. Every caller gets its own, so the answer stays
// as it came however many other requests finish before the caller reads it.
struct WebResult {
    std::string Bytes;
    bool IsError = false;
    std::string ErrorMessage;
    framework::UserData UserData;
};

// The end of one awaited download, owned by its caller in the same way.
struct DownLoadResult {
    bool IsError = false;
    std::string ErrorMessage;
    framework::UserData UserData;
};

// What an awaited web request or download carries as its user data: the caller's own
// user data and the source the completion goes to.
template <class T> struct AwaitDataWrap {
    framework::UserData UserData;
    platform::CompletionSource<T> Source;
    static std::shared_ptr<AwaitDataWrap> Create(framework::UserData userData,
                                                 platform::CompletionSource<T> source) {
        auto w = std::make_shared<AwaitDataWrap>();
        w->UserData = std::move(userData);
        w->Source = std::move(source);
        return w;
    }
};

// The framework's asynchronous operations as awaitable tasks. Each wrapper starts the
// operation and registers a completion source under the operation's key; the handlers
// subscribed by SubscribeEvent complete the source when the matching framework event
// arrives. An operation whose event never comes never completes.
namespace AwaitableExtensions {

// Subscribes the handlers; called at the head of the procedure chain, so a restart of
// the framework (which drops every subscription) makes them again.
void SubscribeEvent();

// Completes with the opened form, or at once with null when no open is started (no row,
// or a single-instance form that is open or loading); a failed open is an error.
platform::Task<framework::UIFormLogic*> OpenUIFormAsync(framework::UIService& uiComponent, UIFormId uiFormId,
                                                        framework::UserData userData = {});

// Shows the entity of the entity-table row of data's entity id, keyed by data's serial id.
platform::Task<framework::Entity*> ShowEntityAsync(framework::EntityService& entityComponent,
                                                   std::shared_ptr<EntityData> data);

// Completes with the table (null when the load failed); a table that exists completes at once.
template <class TRow>
platform::Task<framework::DataTable<TRow>*>
LoadDataTableAsync(framework::DataTableService& dataTableComponent, const std::string& dataTableName,
                   bool fromBytes, framework::UserData userData = {});

platform::Task<bool> LoadSceneAsync(framework::SceneService& sceneComponent,
                                    const std::string& sceneAssetName);

template <class T>
platform::Task<std::shared_ptr<T>> LoadAssetAsync(framework::ResourceService& resourceComponent,
                                                  const std::string& assetName);
// The assets in the order of the names; an empty list for a null list of names.
template <class T>
platform::Task<std::vector<std::shared_ptr<T>>> LoadAssetsAsync(framework::ResourceService& resourceComponent,
                                                                const std::vector<std::string>* assetNames);

// Never an error: a failed request completes with IsError set and the message.
platform::Task<WebResult> AddWebRequestAsync(framework::WebRequest& webRequestComponent,
                                             const std::string& webRequestUri,
                                             framework::UserData userData = {});
platform::Task<WebResult> AddWebRequestAsync(framework::WebRequest& webRequestComponent,
                                             const std::string& webRequestUri, const std::string& postData,
                                             framework::UserData userData = {});
platform::Task<WebResult> AddWebRequestAsync(framework::WebRequest& webRequestComponent,
                                             const std::string& webRequestUri,
                                             const framework::WebForm& wwwForm,
                                             framework::UserData userData = {});
platform::Task<DownLoadResult> AddDownloadAsync(framework::DownloadManager& downloadComponent,
                                                const std::string& downloadPath,
                                                const std::string& downloadUri,
                                                framework::UserData userData = {});

// Pending operations, by kind (for tests).
size_t PendingCount();

namespace detail {
// The asset kind a wrapper asks for, by the framework's names ("Text", "Template"...).
template <class T> const char* RequestedTypeName() {
    if constexpr (std::is_same_v<T, framework::TextAsset>)
        return framework::AssetTypeName(framework::AssetType::Text);
    if constexpr (std::is_same_v<T, framework::BytesAsset>)
        return framework::AssetTypeName(framework::AssetType::Bytes);
    if constexpr (std::is_same_v<T, framework::TemplateAsset>)
        return framework::AssetTypeName(framework::AssetType::Template);
    if constexpr (std::is_same_v<T, framework::AudioClipAsset>)
        return framework::AssetTypeName(framework::AssetType::AudioClip);
    if constexpr (std::is_same_v<T, framework::FontAsset>)
        return framework::AssetTypeName(framework::AssetType::Font);
    return typeid(T).name();
}
std::string DataTableAssetPath(const std::string& dataTableName, bool fromBytes);
// Registers the source under the table's asset path; a path already pending is an error.
void RegisterDataTable(const std::string& assetPath, platform::CompletionSource<bool> source);
} // namespace detail

} // namespace AwaitableExtensions

// ---- templates -------------------------------------------------------------------------

namespace AwaitableExtensions {

template <class TRow>
platform::Task<framework::DataTable<TRow>*> LoadDataTableAsyncImpl(framework::DataTableService* tables,
                                                                   std::string name, bool fromBytes,
                                                                   framework::UserData userData) {
    if (auto* existing = tables->GetDataTable<TRow>()) co_return existing;
    const std::string asset = detail::DataTableAssetPath(name, fromBytes);
    platform::CompletionSource<bool> source;
    detail::RegisterDataTable(asset, source);
    DataTableExtension::LoadDataTable(*tables, name, asset, userData);
    const bool loaded = co_await source.Task();
    co_return loaded ? tables->GetDataTable<TRow>() : nullptr;
}

template <class TRow>
platform::Task<framework::DataTable<TRow>*>
LoadDataTableAsync(framework::DataTableService& dataTableComponent, const std::string& dataTableName,
                   bool fromBytes, framework::UserData userData) {
    return LoadDataTableAsyncImpl<TRow>(&dataTableComponent, dataTableName, fromBytes, std::move(userData));
}

template <class T>
platform::Task<std::shared_ptr<T>> LoadAssetAsync(framework::ResourceService& resourceComponent,
                                                  const std::string& assetName) {
    platform::CompletionSource<std::shared_ptr<T>> source;
    framework::LoadAssetCallbacks callbacks;
    callbacks.success = [source](const std::string&, const std::shared_ptr<framework::Asset>& asset, float,
                                 const framework::UserData&) mutable {
        if (auto typed = std::dynamic_pointer_cast<T>(asset)) {
            source.TrySetResult(std::move(typed));
            return;
        }
        const std::string loaded = asset ? framework::AssetTypeName(asset->Type()) : "null";
        source.TrySetException(std::make_exception_ptr(
            GameFrameworkException("Load asset failure load type is " + loaded + " but asset type is " +
                                   detail::RequestedTypeName<T>() + ".")));
    };
    callbacks.failure = [source](const std::string&, framework::LoadResourceStatus,
                                 const std::string& message, const framework::UserData&) mutable {
        source.TrySetException(std::make_exception_ptr(GameFrameworkException(message)));
    };
    resourceComponent.Load(assetName, framework::AssetType::Any, 0, std::move(callbacks));
    return source.Task();
}

template <class T>
platform::Task<std::vector<std::shared_ptr<T>>>
LoadAssetsAsyncImpl(std::vector<platform::Task<std::shared_ptr<T>>> tasks) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& t : tasks)
        out.push_back(co_await t);
    co_return out;
}

template <class T>
platform::Task<std::vector<std::shared_ptr<T>>> LoadAssetsAsync(framework::ResourceService& resourceComponent,
                                                                const std::vector<std::string>* assetNames) {
    if (!assetNames) {
        platform::CompletionSource<std::vector<std::shared_ptr<T>>> none;
        none.SetResult(std::vector<std::shared_ptr<T>>{});
        return none.Task();
    }
    std::vector<platform::Task<std::shared_ptr<T>>> tasks;
    for (const auto& name : *assetNames)
        tasks.push_back(LoadAssetAsync<T>(resourceComponent, name));
    return LoadAssetsAsyncImpl<T>(std::move(tasks));
}

} // namespace AwaitableExtensions
} // namespace Moru
