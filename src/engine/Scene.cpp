/*
 * Keeps the process-wide set of scenes, the hooks for their load, unload and active change, and
 * the searches over their objects. The state sits in one function-local store, and the accessors
 * build the launcher and persistent scenes on demand, so a lookup works before an explicit reset.
 * A scene goes from Create, where it counts as not loaded, through MarkLoaded to Unload, either at
 * once or queued until FinishQueuedUnloads. Searches visit the launcher first, then the loaded
 * scenes, then the persistent one.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
struct SceneState {
    std::unique_ptr<Scene> launcher;
    std::unique_ptr<Scene> persistent;
    std::vector<std::unique_ptr<Scene>> loaded;
    // Null stands for the launcher; Active() makes that substitution.
    Scene* active = nullptr;
    Hooks<Scene*> onLoaded;
    Hooks<Scene*> onUnloaded;
    Hooks<Scene*, Scene*> onActiveChanged;
    std::vector<std::pair<Scene*, std::function<void()>>> queuedUnloads;
    // Empty between passes: FinishQueuedUnloads parks its cleared vector here so that the capacity
    // serves a later batch.
    std::vector<std::pair<Scene*, std::function<void()>>> dueUnloads;
};
SceneState& SceneStore() {
    static SceneState s;
    return s;
}
void EnsureBuilt() {
    // The launcher pointer doubles as the built flag. TearDown clears it, so the next accessor
    // makes a fresh pair of scenes.
    if (!SceneStore().launcher) Scenes::ResetForRuntime();
}
} // namespace

Scene::Scene(std::string name, std::string path) : m_Name(std::move(name)), m_Path(std::move(path)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    out.reserve(m_Roots.size());
    for (auto& r : m_Roots)
        out.push_back(r.get());
    return out;
}

Scene* Scenes::Launcher() {
    EnsureBuilt();
    return SceneStore().launcher.get();
}
Scene* Scenes::Persistent() {
    EnsureBuilt();
    return SceneStore().persistent.get();
}
Scene* Scenes::Active() {
    EnsureBuilt();
    return SceneStore().active ? SceneStore().active : SceneStore().launcher.get();
}
void Scenes::SetActive(Scene* scene) {
    EnsureBuilt();
    Scene* old = Active();
    SceneStore().active = scene;
    // Both sides are compared after the null substitution, so going from null to the launcher
    // raises nothing. The field is already changed, so handlers that call Active() see the new
    // scene.
    if (old != Active()) SceneStore().onActiveChanged.Invoke(old, Active());
}
std::vector<Scene*> Scenes::All() {
    EnsureBuilt();
    std::vector<Scene*> out{SceneStore().launcher.get()};
    for (auto& s : SceneStore().loaded)
        out.push_back(s.get());
    out.push_back(SceneStore().persistent.get());
    return out;
}
size_t Scenes::Count() {
    EnsureBuilt();
    return SceneStore().loaded.size() + 2;
}
Scene* Scenes::At(size_t i) {
    EnsureBuilt();
    auto& st = SceneStore();
    // With two loaded scenes, 0 is the launcher, 1 and 2 are the loaded ones, 3 is the persistent
    // scene and 4 gives null.
    if (i == 0) return st.launcher.get();
    if (i <= st.loaded.size()) return st.loaded[i - 1].get();
    return i == st.loaded.size() + 1 ? st.persistent.get() : nullptr;
}
int Scenes::IndexOf(const Scene* scene) {
    EnsureBuilt();
    auto& st = SceneStore();
    if (scene == st.launcher.get()) return 0;
    for (size_t i = 0; i < st.loaded.size(); ++i)
        if (st.loaded[i].get() == scene) return int(i + 1);
    return scene == st.persistent.get() ? int(st.loaded.size() + 1) : int(st.loaded.size() + 2);
}
Scene* Scenes::Find(const std::string& name) {
    for (Scene* s : All())
        if (s->name() == name) return s;
    return nullptr;
}
Scene* Scenes::Create(const std::string& name, const std::string& path) {
    EnsureBuilt();
    SceneStore().loaded.push_back(std::make_unique<Scene>(name, path));
    Scene* s = SceneStore().loaded.back().get();
    // A new Scene starts with the flag true, so it is lowered until MarkLoaded. Find and All can
    // already return the scene while its objects are being built.
    s->m_Loaded = false;
    return s;
}
void Scenes::MarkLoaded(Scene* scene) {
    scene->m_Loaded = true;
    SceneStore().onLoaded.Invoke(scene);
}
void Scenes::Unload(Scene* scene) {
    EnsureBuilt();
    if (scene == SceneStore().launcher.get() || scene == SceneStore().persistent.get()) {
        Log::Error("Scenes::Unload: the launcher and persistent scenes are never unloaded");
        return;
    }
    auto it = std::find_if(SceneStore().loaded.begin(), SceneStore().loaded.end(),
                           [scene](auto& p) { return p.get() == scene; });
    // Up to here the pointer is only compared, so one that matches no loaded scene ends here
    // without being followed.
    if (it == SceneStore().loaded.end()) return;
    // Roots may be destroyed or added by callbacks: always take the first remaining one.
    while (!scene->m_Roots.empty()) {
        GameObject* r = scene->m_Roots.front().get();
        World::DestroyNow(*r);
        // Erase only when the same root is still in front: if DestroyNow already took it out, this
        // would free the next root without destroying it properly. Without the erase, a root left
        // in place would keep the loop running forever.
        if (!scene->m_Roots.empty() && scene->m_Roots.front().get() == r)
            scene->m_Roots.erase(scene->m_Roots.begin());
    }
    scene->m_Loaded = false;
    // The scene is still in the loaded list, so the active-change and unload handlers get a
    // pointer to a live, emptied scene.
    if (SceneStore().active == scene) SetActive(nullptr);
    SceneStore().onUnloaded.Invoke(scene);
    // Handlers may have created or unloaded scenes, which can move the vector's storage, so the
    // search is repeated instead of using the old iterator.
    it = std::find_if(SceneStore().loaded.begin(), SceneStore().loaded.end(),
                      [scene](auto& p) { return p.get() == scene; });
    if (it != SceneStore().loaded.end()) SceneStore().loaded.erase(it);
}

void Scenes::QueueUnload(Scene* scene, std::function<void()> done) {
    EnsureBuilt();
    if (scene == SceneStore().launcher.get() || scene == SceneStore().persistent.get()) {
        Log::Error("Scenes::QueueUnload: the launcher and persistent scenes are never unloaded");
        return;
    }
    SceneStore().queuedUnloads.emplace_back(scene, std::move(done));
}

bool Scenes::IsUnloadQueued(const Scene* scene) {
    for (auto& [s, done] : SceneStore().queuedUnloads)
        if (s == scene) return true;
    return false;
}

void Scenes::FinishQueuedUnloads() {
    auto& st = SceneStore();
    if (st.queuedUnloads.empty()) return;
    // What the callbacks queue now waits for the next frame.
    std::swap(st.dueUnloads, st.queuedUnloads);
    // A QueueUnload made by a handler or by `done` appends to the other vector and leaves this
    // loop's range alone. A scene queued twice is unloaded once, but both callbacks run.
    auto due = std::move(st.dueUnloads);
    for (auto& [scene, done] : due) {
        Unload(scene);
        if (done) done();
    }
    due.clear();
    st.dueUnloads = std::move(due);
}

Hooks<Scene*>& Scenes::OnLoaded() {
    return SceneStore().onLoaded;
}
Hooks<Scene*>& Scenes::OnUnloaded() {
    return SceneStore().onUnloaded;
}
Hooks<Scene*, Scene*>& Scenes::OnActiveChanged() {
    return SceneStore().onActiveChanged;
}

void Scenes::ResetForRuntime() {
    // This also clears the hooks, so handlers have to be added after the reset.
    TearDown();
    SceneStore().launcher = std::make_unique<Scene>("Launcher", "");
    SceneStore().persistent = std::make_unique<Scene>("DontDestroyOnLoad", "");
    SceneStore().active = nullptr;
}

// Objects of loaded scenes go first, then the launcher's, then the persistent ones. OnUnloaded is
// not raised, and queued unloads are dropped without running `done`.
void Scenes::TearDown() {
    auto& st = SceneStore();
    auto destroyAll = [](Scene* s) {
        while (!s->m_Roots.empty()) {
            GameObject* r = s->m_Roots.front().get();
            World::DestroyNow(*r);
            if (!s->m_Roots.empty() && s->m_Roots.front().get() == r) s->m_Roots.erase(s->m_Roots.begin());
        }
    };
    for (auto& s : st.loaded)
        destroyAll(s.get());
    st.loaded.clear();
    if (st.launcher) destroyAll(st.launcher.get());
    if (st.persistent) destroyAll(st.persistent.get());
    st.launcher.reset();
    st.persistent.reset();
    st.active = nullptr;
    st.onLoaded.Clear();
    st.onUnloaded.Clear();
    st.onActiveChanged.Clear();
    st.queuedUnloads.clear();
}

namespace {
GameObject* FindPathFrom(GameObject* root, const std::string& path) {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    if (root->name() != first) return nullptr;
    // For "A/B/C" the root must be named "A" and FindChild gets "B/C". An inactive match counts as
    // none, so the caller goes on to the next root.
    GameObject* o = slash == std::string::npos ? root : root->FindChild(path.substr(slash + 1));
    return o && o->IsActiveInTree() ? o : nullptr;
}
} // namespace

GameObject* Query::FindByName(const std::string& nameOrPath) {
    bool isPath = nameOrPath.find('/') != std::string::npos;
    for (size_t i = 0; i < Scenes::Count(); ++i)
        for (GameObject* r : Scenes::At(i)->Roots()) {
            if (isPath) {
                if (auto* o = FindPathFrom(r, nameOrPath)) return o;
                continue;
            }
            GameObject* found = nullptr;
            r->Walk(false, [&](const GameObject& o) {
                if (o.name() == nameOrPath) found = const_cast<GameObject*>(&o);
                return found == nullptr;
            });
            if (found) return found;
        }
    return nullptr;
}

GameObject* Query::FindByTag(const std::string& tag) {
    // Collects every match before taking the first, so it costs a full search even when the first
    // object fits.
    auto all = FindAllByTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Query::FindAllByTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (Scene* s : Scenes::All())
        for (GameObject* r : s->Roots())
            r->Walk(false, [&](const GameObject& o) {
                if (o.tag() == tag) out.push_back(const_cast<GameObject*>(&o));
                return true;
            });
    return out;
}

} // namespace engine
