/*
 * Holds each scene under its asset name in one map while it loads and in another once it is built.
 * A load goes from LoadScene through the resource service to a callback, which schedules Build for
 * a later frame; Build moves the name from m_Loading to m_Loaded. An unload goes from UnloadScene
 * to FinishUnload to UnloadDone, which drops the record. Results leave as queued events, failures
 * included. Both maps draw their sequence numbers from m_Seq, and RefreshActive runs after changes
 * that can alter which scene should be active.
 */
#include "framework/SceneService.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "framework/AssetEvents.h"
#include "framework/ResourceService.h"

namespace framework {

namespace {
// Reported when the document has arrived but no object exists yet; Build reports the remaining
// step as 1.
constexpr float kDocumentReadProgress = 0.9f;

// The document is parsed with its read, on a loader thread; there is nothing more to prepare.
void ParsedWithItsRead(const std::shared_ptr<Asset>&) {}

// The names of a map of scene records, in request order.
template <class Map> std::vector<std::string> InRequestOrder(const Map& records) {
    // The maps iterate by name, so the number goes first in the pair to drive the sort: "a" with 5
    // and "b" with 2 come out as "b", "a".
    std::vector<std::pair<uint64_t, std::string>> order;
    for (auto& [name, r] : records)
        order.push_back({r.seq, name});
    std::sort(order.begin(), order.end());
    std::vector<std::string> out;
    for (auto& [seq, name] : order)
        out.push_back(name);
    return out;
}
} // namespace

// The folder is cut off before the dot is looked for, so a dot in a folder name does not count.
// Only the last extension goes: "x/b.c.scene" gives "b.c". A name that starts with its only dot,
// such as ".scene", is kept whole rather than becoming empty.
std::string SceneService::SceneNameOf(const std::string& assetName) {
    const size_t slash = assetName.rfind('/');
    std::string file = slash == std::string::npos ? assetName : assetName.substr(slash + 1);
    const size_t dot = file.rfind('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

// Drops the records without unloading the scenes. Steps that look their name up afterwards, such
// as Build and FinishUnload, find no record and return.
void SceneService::Shutdown() {
    m_Loading.clear();
    m_Loaded.clear();
}

// A scene being unloaded still counts as loaded until UnloadDone erases its record, so callers
// that care must ask both.
bool SceneService::IsUnloading(const std::string& assetName) const {
    auto it = m_Loaded.find(assetName);
    return it != m_Loaded.end() && it->second.unloading;
}

std::vector<std::string> SceneService::LoadedSceneNames() const {
    return InRequestOrder(m_Loaded);
}

std::vector<std::string> SceneService::LoadingSceneNames() const {
    return InRequestOrder(m_Loading);
}

// Filtering LoadedSceneNames keeps the result in load order, and at() finds every name because the
// names come from the same map.
std::vector<std::string> SceneService::UnloadingSceneNames() const {
    std::vector<std::string> out;
    for (auto& name : LoadedSceneNames())
        if (m_Loaded.at(name).unloading) out.push_back(name);
    return out;
}

engine::Scene* SceneService::GetScene(const std::string& assetName) const {
    auto it = m_Loaded.find(assetName);
    return it == m_Loaded.end() ? nullptr : it->second.scene;
}

// Leaves m_Loading alone: a refused second request must not remove the record of the first.
// Callers that end a real request erase its record before they come here.
void SceneService::FailLoad(const std::string& assetName, const std::string& message,
                            const UserData& userData) {
    engine::Log::Error("Load scene '" + assetName + "' failed: " + message);
    auto* e = LoadSceneFailureEventArgs::Acquire();
    e->assetName = assetName;
    e->errorMessage = message;
    e->userData = userData;
    PublishQueued(this, e);
}

void SceneService::QueueProgress(const std::string& assetName, float progress, const UserData& userData) {
    auto* e = LoadSceneUpdateEventArgs::Acquire();
    e->assetName = assetName;
    e->progress = progress;
    e->userData = userData;
    PublishQueued(this, e);
}

void SceneService::LoadScene(const std::string& assetName, int priority, UserData userData) {
    auto* fw = Framework::Instance();
    if (!fw) return;
    std::string refusal;
    // A scene that is being unloaded may be requested again, so for a while one name can be in
    // both maps.
    if (IsLoading(assetName))
        refusal = "the scene is being loaded.";
    else if (IsLoaded(assetName) && !IsUnloading(assetName))
        refusal = "the scene is already loaded.";
    if (!refusal.empty()) {
        // Reported like any other failure: on a later frame, never inside the call.
        fw->Async().Schedule(
            [this, assetName, refusal, userData] { FailLoad(assetName, refusal, userData); });
        return;
    }
    // Recorded before the request is handed over, because the success callback ignores a name that
    // has no record. The order starts at 0 and SetSceneOrder may change it while the load runs.
    m_Loading[assetName] = {0, priority, ++m_Seq, engine::Time::realSinceStart};

    LoadAssetCallbacks callbacks;
    // The document is read and parsed on a loader thread from now on (a scene's text is
    // the largest a start-up reads); its objects are built here, on the main thread.
    callbacks.prepare = ParsedWithItsRead;
    callbacks.success = [this](const std::string& name, const std::shared_ptr<Asset>& asset, float,
                               const UserData& ud) {
        // The record is gone if Shutdown ran in the meantime; the document is then dropped without
        // an event.
        if (!IsLoading(name)) return;
        QueueProgress(name, kDocumentReadProgress, ud);
        // The objects are built on the next frame, so progress is seen before loaded.
        auto doc = std::static_pointer_cast<SceneDocumentAsset>(asset);
        // The task holds doc by shared pointer, which keeps the parsed document alive for the
        // reference that Build receives.
        Framework::Instance()->Async().Schedule([this, name, doc, ud] { Build(name, doc->Doc(), ud); });
    };
    callbacks.failure = [this](const std::string& name, LoadResourceStatus status, const std::string& message,
                               const UserData& ud) {
        // Erased before the failure is reported, so a handler of the event can request the scene
        // again.
        m_Loading.erase(name);
        FailLoad(name, std::string(StatusText(status)) + ": " + message, ud);
    };
    fw->Add<ResourceService>().Load(assetName, AssetType::Scene, priority, std::move(callbacks),
                                    std::move(userData));
}

// Makes no record in m_Loading, so the LoadScene that follows is not refused as a duplicate.
// Unlike LoadScene, it does nothing for a scene that is still being unloaded.
void SceneService::ReadAhead(const std::string& assetName) {
    if (!Framework::Instance() || IsLoading(assetName) || IsLoaded(assetName)) return;
    Framework::Instance()->Add<ResourceService>().ReadAhead(assetName, AssetType::Scene, 0,
                                                            ParsedWithItsRead);
}

void SceneService::Build(const std::string& assetName, const engine::ParsedDocument& doc,
                         const UserData& userData) {
    auto it = m_Loading.find(assetName);
    if (it == m_Loading.end()) return;
    // Copied because the erase invalidates the iterator, while the order and the request time are
    // needed further down. Erasing here also leaves the name free on both failure paths.
    const Loading request = it->second;
    m_Loading.erase(it);
    // Every object is built before the scene is made, so a bad document never creates a
    // scene (and never raises the engine's loaded or unloaded notifications).
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    try {
        roots = engine::SceneDocument::BuildRoots(doc);
    } catch (const std::exception& e) {
        FailLoad(assetName, e.what(), userData);
        return;
    }
    engine::Scene* scene = engine::Scenes::Create(SceneNameOf(assetName), assetName);
    try {
        engine::SceneDocument::PlaceRoots(std::move(roots), scene);
    } catch (const std::exception& e) {
        // The scene already exists at this point, unlike in the first catch, so it has to be
        // removed again. It is not in m_Loaded yet, so the choice of active scene is unaffected.
        engine::Scenes::Unload(scene);
        FailLoad(assetName, e.what(), userData);
        return;
    }
    // Takes a new number, so loaded scenes sort by completion. If A was requested as 1 and B as 2
    // but B is built first, B gets 3 and A gets 4, and A wins a tie in order.
    m_Loaded[assetName] = {scene, request.order, ++m_Seq, false};
    // The active scene is settled before the scene is marked loaded, so code that reacts to the
    // mark already sees the right one.
    RefreshActive();
    engine::Scenes::MarkLoaded(scene);

    QueueProgress(assetName, 1.f, userData);
    auto* e = LoadSceneSuccessEventArgs::Acquire();
    e->assetName = assetName;
    e->duration = float(engine::Time::realSinceStart - request.requested);
    e->userData = userData;
    PublishQueued(this, e);
}

void SceneService::UnloadScene(const std::string& assetName, UserData userData) {
    auto* fw = Framework::Instance();
    if (!fw) return;
    auto it = m_Loaded.find(assetName);
    // A name that is both loading and unloading is reported as still loading, since that test
    // comes first. The reason is only logged; the failure event carries just the name and user
    // data.
    if (it == m_Loaded.end() || it->second.unloading) {
        const std::string why = IsLoading(assetName)   ? "the scene is still loading."
                                : it == m_Loaded.end() ? "the scene is not loaded."
                                                       : "the scene is already being unloaded.";
        engine::Log::Error("Unload scene '" + assetName + "' failed: " + why);
        fw->Async().Schedule([this, assetName, userData] {
            auto* e = UnloadSceneFailureEventArgs::Acquire();
            e->assetName = assetName;
            e->userData = userData;
            PublishQueued(this, e);
        });
        return;
    }
    // Set at once, so a second unload is refused and a new load is accepted, although the scene
    // itself goes later.
    it->second.unloading = true;
    fw->Async().Schedule(
        [this, assetName, userData = std::move(userData)] { FinishUnload(assetName, userData); });
}

void SceneService::FinishUnload(const std::string& assetName, const UserData& userData) {
    auto it = m_Loaded.find(assetName);
    if (it == m_Loaded.end()) return;
    engine::Scene* scene = it->second.scene;
    // The next active scene is chosen now, so the engine's unloaded handlers already see
    // it; the objects go at the end of this frame, with the other destroys.
    RefreshActive();
    // The callback looks the service up when it runs instead of capturing this, and does nothing
    // if there is none. The scene pointer goes along to identify the record.
    engine::Scenes::QueueUnload(scene, [assetName, scene, userData] {
        if (auto* self = Svc<SceneService>()) self->UnloadDone(assetName, scene, userData);
    });
}

void SceneService::UnloadDone(const std::string& assetName, const engine::Scene* scene,
                              const UserData& userData) {
    auto it = m_Loaded.find(assetName);
    // The name may have been loaded again since, and its record then holds a newer scene that must
    // stay. The old pointer is only compared, never followed.
    if (it == m_Loaded.end() || it->second.scene != scene) return;
    m_Loaded.erase(it);
    RefreshActive();
    auto* e = UnloadSceneSuccessEventArgs::Acquire();
    e->assetName = assetName;
    e->userData = userData;
    PublishQueued(this, e);
}

// The loading record is tried first, so during a reload the order goes to the coming scene, not
// the one on its way out. Build carries it over to the loaded record.
void SceneService::SetSceneOrder(const std::string& assetName, int order) {
    if (auto it = m_Loading.find(assetName); it != m_Loading.end()) {
        it->second.order = order;
        return;
    }
    if (auto it = m_Loaded.find(assetName); it != m_Loaded.end()) {
        it->second.order = order;
        RefreshActive();
        return;
    }
    engine::Log::Error("Set scene order of '" + assetName + "': the scene is neither loaded nor loading.");
}

// Searches in the same sequence as SetSceneOrder. An unknown name gives 0, which is also the
// default order.
int SceneService::SceneOrder(const std::string& assetName) const {
    if (auto it = m_Loading.find(assetName); it != m_Loading.end()) return it->second.order;
    if (auto it = m_Loaded.find(assetName); it != m_Loaded.end()) return it->second.order;
    return 0;
}

void SceneService::RefreshActive() {
    const Loaded* best = nullptr;
    for (auto& [name, l] : m_Loaded) {
        if (l.unloading) continue;
        // With orders 0, 2, 2 and numbers 3, 4, 6, the scene numbered 6 wins. Numbers are unique,
        // so the map's name order never decides.
        if (!best || l.order > best->order || (l.order == best->order && l.seq > best->seq)) best = &l;
    }
    // No candidate leaves a null target, which stands for the launcher scene. The comparison
    // therefore uses the launcher, and SetActive is skipped when nothing would change.
    engine::Scene* target = best ? best->scene : nullptr;
    if (engine::Scenes::Active() != (target ? target : engine::Scenes::Launcher()))
        engine::Scenes::SetActive(target);
}

} // namespace framework
