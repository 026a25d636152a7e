/*
 * Turns the framework's event-driven loads and requests into tasks that can be awaited. For forms,
 * entities, scenes and data tables, a completion source is stored in a shared registry under the
 * key that the finishing event will carry; the event handler takes it out and completes it. Web
 * requests and downloads carry their source inside the user data instead, and the registry keeps
 * only their serial ids. SubscribeEvent has to run first, since without the handlers no stored
 * source is completed. The registries have no lock, so calls and events belong on one thread.
 */
#include "shell/AwaitableExtensions.h"

#include "engine/Log.h"
#include "framework/AssetEvents.h"
#include "framework/CoreEvents.h"
#include "framework/DataTable.h"
#include "framework/EntityService.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/SceneService.h"
#include "framework/UIForm.h"
#include "framework/UIService.h"
#include "shell/AssetUtility.h"
#include "shell/entities/EntityData.h"
#include "shell/forms/UIExtension.h"
#include "tables/rows/ColonyRows.h"

namespace Moru::AwaitableExtensions {

namespace {
using platform::CompletionSource;

// Everything still waiting for an event. Forms and entities are keyed by serial id, data tables
// and scenes by asset path.
struct Registries {
    std::map<int, CompletionSource<framework::UIFormLogic*>> s_UIFormTcs;
    std::map<int, CompletionSource<framework::Entity*>> s_EntityTcs;
    std::map<std::string, CompletionSource<bool>> s_DataTableTcs;
    std::map<std::string, CompletionSource<bool>> s_SceneTcs;
    std::set<int> s_WebSerialIDs;
    std::set<int> s_DownloadSerialIds;
    // Compared with the running service to notice that it was replaced.
    framework::EventPool* subscribedTo = nullptr;
};
Registries& AwaitRegistries() {
    static Registries r;
    return r;
}

// Removes the entry before the caller completes it, so code that runs on completion can wait on
// the same key again. An empty result means that nobody here awaits this key, which is normal for
// loads started elsewhere.
template <class Map, class Key>
auto Take(Map& map, const Key& key) -> std::optional<typename Map::mapped_type> {
    auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    auto source = std::move(it->second);
    map.erase(it);
    return source;
}

std::exception_ptr Error(const std::string& message) {
    return std::make_exception_ptr(GameFrameworkException(message));
}

void OnOpenUIFormSuccess(const void*, framework::OpenUIFormSuccessEventArgs& args) {
    // The form supplies both the key and the result, so an event without one cannot be matched to
    // a waiter.
    if (!args.form) return;
    if (auto source = Take(AwaitRegistries().s_UIFormTcs, args.form->SerialId()))
        source->TrySetResult(args.form->Logic());
}
// A failed open has no form to ask, so the serial id comes from the event itself.
void OnOpenUIFormFailure(const void*, framework::OpenUIFormFailureEventArgs& args) {
    if (auto source = Take(AwaitRegistries().s_UIFormTcs, args.serialId))
        source->TrySetException(Error(args.errorMessage));
}

// The key comes from the EntityData that ShowEntityAsync passed along as user data. Entities shown
// with other user data are ignored.
void OnShowEntitySuccess(const void*, framework::ShowEntitySuccessEventArgs& args) {
    auto data = EntityData::Of(args.userData);
    if (!data) return;
    if (auto source = Take(AwaitRegistries().s_EntityTcs, data->SerialId()))
        source->TrySetResult(args.entity);
}
void OnShowEntityFailure(const void*, framework::ShowEntityFailureEventArgs& args) {
    // This id is the serial id that ShowEntityAsync handed to ShowEntity, so it finds the same
    // entry as the success path.
    if (auto source = Take(AwaitRegistries().s_EntityTcs, args.entityId))
        source->TrySetException(Error(args.errorMessage));
}

void OnLoadSceneSuccess(const void*, framework::LoadSceneSuccessEventArgs& args) {
    if (auto source = Take(AwaitRegistries().s_SceneTcs, args.assetName)) source->TrySetResult(true);
}
void OnLoadSceneFailure(const void*, framework::LoadSceneFailureEventArgs& args) {
    if (auto source = Take(AwaitRegistries().s_SceneTcs, args.assetName))
        source->TrySetException(Error(args.errorMessage));
}

void OnLoadDataTableSuccess(const void*, framework::LoadDataTableSuccessEventArgs& args) {
    if (auto source = Take(AwaitRegistries().s_DataTableTcs, args.assetName)) source->TrySetResult(true);
}
// A failed table completes its task with false instead of an exception, unlike forms, entities and
// scenes, so the awaiting code has to check the value.
void OnLoadDataTableFailure(const void*, framework::LoadDataTableFailureEventArgs& args) {
    if (auto source = Take(AwaitRegistries().s_DataTableTcs, args.assetName)) source->TrySetResult(false);
}

// The wrap of an awaited request carries its own source; only requests started here
// (their serial ids are registered) are answered.
template <class TResult, class TArgs>
void Finish(std::set<int>& serials, int serialId, const std::any& userData, TResult result) {
    if (!serials.count(serialId)) return;
    serials.erase(serialId);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. TResult must
    // be exactly the type the wrap was created with, or the result is dropped.
    auto* wrap = std::any_cast<std::shared_ptr<AwaitDataWrap<TResult>>>(&userData);
    if (!wrap || !*wrap) return;
    // The event's user data holds the wrap, so the caller's own value is copied back out of it
    // into the result.
    result.UserData = (*wrap)->UserData;
    (*wrap)->Source.TrySetResult(std::move(result));
}

void OnWebRequestSuccess(const void*, framework::WebRequestSuccessEventArgs& args) {
    WebResult r;
    r.Bytes = args.responseBytes;
    Finish<WebResult, framework::WebRequestSuccessEventArgs>(AwaitRegistries().s_WebSerialIDs, args.serialId,
                                                             args.userData, std::move(r));
}
// A failed request still completes its task normally; the caller learns of it from IsError and
// ErrorMessage, not from an exception.
void OnWebRequestFailure(const void*, framework::WebRequestFailureEventArgs& args) {
    WebResult r;
    r.IsError = true;
    r.ErrorMessage = args.errorMessage;
    Finish<WebResult, framework::WebRequestFailureEventArgs>(AwaitRegistries().s_WebSerialIDs, args.serialId,
                                                             args.userData, std::move(r));
}
void OnDownloadSuccess(const void*, framework::DownloadSuccessEventArgs& args) {
    Finish<DownLoadResult, framework::DownloadSuccessEventArgs>(
        AwaitRegistries().s_DownloadSerialIds, args.serialId, args.userData, DownLoadResult{});
}
void OnDownloadFailure(const void*, framework::DownloadFailureEventArgs& args) {
    DownLoadResult r;
    r.IsError = true;
    r.ErrorMessage = args.errorMessage;
    Finish<DownLoadResult, framework::DownloadFailureEventArgs>(AwaitRegistries().s_DownloadSerialIds,
                                                                args.serialId, args.userData, std::move(r));
}

// A function handler is subscribed once per event service, whatever the number of calls.
template <class E> void SubscribeOnce(framework::EventPool& events, void (*fn)(const void*, E&)) {
    auto handler = framework::EventHandler::Function(fn);
    if (!events.Check<E>(handler)) events.Subscribe<E>(handler);
}

// A second source under the same key would replace the first, whose task would then never
// complete. The exception goes straight to the caller and not through the task.
template <class Map, class Key> void RequireFree(const Map& map, const Key& key, const std::string& what) {
    if (map.count(key)) throw std::logic_error("AwaitableExtensions: " + what + " is already pending");
}
} // namespace

// Call this before the first await and again after the framework restarts with a new event
// service. Calling it again with the same service changes nothing.
void SubscribeEvent() {
    auto* events = framework::Svc<framework::EventPool>();
    if (!events) {
        engine::Log::Error("AwaitableExtensions.SubscribeEvent: no event service is running");
        return;
    }
    auto& r = AwaitRegistries();
    if (r.subscribedTo != events) {
        // A new event service: whatever waited on the old one can no longer complete.
        r = Registries{};
        // Set after the reset, which has just cleared this field to null along with the
        // registries.
        r.subscribedTo = events;
    }
    SubscribeOnce(*events, &OnOpenUIFormSuccess);
    SubscribeOnce(*events, &OnOpenUIFormFailure);
    SubscribeOnce(*events, &OnShowEntitySuccess);
    SubscribeOnce(*events, &OnShowEntityFailure);
    SubscribeOnce(*events, &OnLoadSceneSuccess);
    SubscribeOnce(*events, &OnLoadSceneFailure);
    SubscribeOnce(*events, &OnLoadDataTableSuccess);
    SubscribeOnce(*events, &OnLoadDataTableFailure);
    SubscribeOnce(*events, &OnWebRequestSuccess);
    SubscribeOnce(*events, &OnWebRequestFailure);
    SubscribeOnce(*events, &OnDownloadSuccess);
    SubscribeOnce(*events, &OnDownloadFailure);
    engine::Log::Debug(
        "------------注册需要的事件 (需再流程入口处调用 防止框架重启导致事件被取消问题)---------");
}

platform::Task<framework::UIFormLogic*> OpenUIFormAsync(framework::UIService& uiComponent, UIFormId uiFormId,
                                                        framework::UserData userData) {
    CompletionSource<framework::UIFormLogic*> source;
    auto serialId = UIExtension::OpenUIForm(uiComponent, uiFormId, std::move(userData));
    // When no form was opened there is no event to wait for, so the task completes at once with
    // null; callers have to expect that.
    if (!serialId) {
        source.SetResult(nullptr);
        return source.Task();
    }
    // The key is known only once the open call has returned, so the matching event has to come
    // after this line. The stored copy and the local source must share one task for the handler to
    // reach the caller.
    AwaitRegistries().s_UIFormTcs[*serialId] = source;
    return source.Task();
}

// Missing data and a missing table row are reported through the task, while a serial id that is
// already pending throws here. The row supplies the class, asset path, group and priority.
platform::Task<framework::Entity*> ShowEntityAsync(framework::EntityService& entityComponent,
                                                   std::shared_ptr<EntityData> data) {
    CompletionSource<framework::Entity*> source;
    if (!data) {
        source.SetException(Error("ShowEntityAsync: no entity data"));
        return source.Task();
    }
    const int serialId = data->SerialId();
    RequireFree(AwaitRegistries().s_EntityTcs, serialId, "entity " + std::to_string(serialId));
    auto* tables = framework::Svc<framework::DataTableService>();
    auto* table = tables ? tables->GetDataTable<Rows::DREntity>() : nullptr;
    // EntityId picks the table row and SerialId names the instance. Two entities with EntityId 5
    // and serial ids 101 and 102 share a row but wait separately.
    const auto* row = table ? table->GetDataRow(data->EntityId()) : nullptr;
    if (!row) {
        source.SetException(Error("ShowEntityAsync: no entity row " + std::to_string(data->EntityId())));
        return source.Task();
    }
    // Stored before the show call, so an event raised during that call already finds its source.
    AwaitRegistries().s_EntityTcs[serialId] = source;
    try {
        entityComponent.ShowEntity(serialId, "Moru." + row->ClassType(),
                                   AssetUtility::GetEntityAsset(row->ChildrenPath(), row->AssetName()),
                                   row->Group(), row->Priority(), framework::UserData(data));
    } catch (...) {
        // Without this the serial id would stay pending, and a later attempt with it would be
        // refused by RequireFree.
        AwaitRegistries().s_EntityTcs.erase(serialId);
        throw;
    }
    return source.Task();
}

// The name passed in is the key, so it must match the asset name in the scene events character for
// character. One scene cannot be awaited twice at the same time.
platform::Task<bool> LoadSceneAsync(framework::SceneService& sceneComponent,
                                    const std::string& sceneAssetName) {
    RequireFree(AwaitRegistries().s_SceneTcs, sceneAssetName, "scene " + sceneAssetName);
    CompletionSource<bool> source;
    AwaitRegistries().s_SceneTcs[sceneAssetName] = source;
    sceneComponent.LoadScene(sceneAssetName);
    return source.Task();
}

namespace {
// Shared by the three web request forms. The start function receives the wrap as user data and
// returns the serial id, which Finish later looks for before it completes the source in the wrap.
platform::Task<WebResult> StartWeb(const std::function<int(const std::any&)>& start,
                                   framework::UserData userData) {
    CompletionSource<WebResult> source;
    auto wrap = AwaitDataWrap<WebResult>::Create(std::move(userData), source);
    const int serialId = start(std::any(wrap));
    AwaitRegistries().s_WebSerialIDs.insert(serialId);
    return source.Task();
}
} // namespace

platform::Task<WebResult> AddWebRequestAsync(framework::WebRequest& web, const std::string& uri,
                                             framework::UserData userData) {
    // Capturing by reference is fine because StartWeb calls the function before it returns and
    // does not keep it.
    return StartWeb([&](const std::any& ud) { return web.Request(uri, 0, ud); }, std::move(userData));
}
platform::Task<WebResult> AddWebRequestAsync(framework::WebRequest& web, const std::string& uri,
                                             const std::string& postData, framework::UserData userData) {
    return StartWeb([&](const std::any& ud) { return web.Request(uri, postData, 0, ud); },
                    std::move(userData));
}
platform::Task<WebResult> AddWebRequestAsync(framework::WebRequest& web, const std::string& uri,
                                             const framework::WebForm& wwwForm,
                                             framework::UserData userData) {
    return StartWeb([&](const std::any& ud) { return web.Request(uri, wwwForm, 0, ud); },
                    std::move(userData));
}

platform::Task<DownLoadResult> AddDownloadAsync(framework::DownloadManager& download,
                                                const std::string& downloadPath,
                                                const std::string& downloadUri,
                                                framework::UserData userData) {
    CompletionSource<DownLoadResult> source;
    auto wrap = AwaitDataWrap<DownLoadResult>::Create(std::move(userData), source);
    const int serialId = download.Download(downloadPath, downloadUri, 0, std::any(wrap));
    // Marks the download as started here; Finish ignores serial ids that are not in this set.
    AwaitRegistries().s_DownloadSerialIds.insert(serialId);
    return source.Task();
}

// Adds up all six registries: one open form and two web requests in flight give 3. Tasks that
// completed at once, such as a form that did not open, are never counted.
size_t PendingCount() {
    auto& r = AwaitRegistries();
    return r.s_UIFormTcs.size() + r.s_EntityTcs.size() + r.s_DataTableTcs.size() + r.s_SceneTcs.size() +
           r.s_WebSerialIDs.size() + r.s_DownloadSerialIds.size();
}

namespace detail {
std::string DataTableAssetPath(const std::string& dataTableName, bool fromBytes) {
    return AssetUtility::GetDataTableAsset(dataTableName, fromBytes);
}
// The path must equal the asset name that the data table events report, because the handlers look
// the source up by it. A path that is already waiting throws and leaves the first source in place.
void RegisterDataTable(const std::string& assetPath, platform::CompletionSource<bool> source) {
    RequireFree(AwaitRegistries().s_DataTableTcs, assetPath, "data table " + assetPath);
    AwaitRegistries().s_DataTableTcs[assetPath] = std::move(source);
}
} // namespace detail

} // namespace Moru::AwaitableExtensions
