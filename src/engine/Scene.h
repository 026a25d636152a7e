#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

// An engine scene: a named list of root objects it owns.
class Scene {
public:
    Scene(std::string name, std::string path);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_Name; }
    const std::string& path() const { return m_Path; }
    bool IsLoaded() const { return m_Loaded; }
    std::vector<GameObject*> Roots() const;
    // The same without a copy; the list changes when roots are added or removed.
    size_t RootCount() const { return m_Roots.size(); }
    GameObject* Root(size_t i) const { return i < m_Roots.size() ? m_Roots[i].get() : nullptr; }
    bool fog = false;

private:
    friend class GameObject;
    friend class Scenes;
    friend class World;
    friend class Transform;
    friend class SceneDocument;
    friend GameObject* Clone(const GameObject&, GameObject*, bool);
    friend void KeepAcrossSceneLoads(GameObject*);
    std::string m_Name;
    std::string m_Path;
    bool m_Loaded = true;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
};

// Multicast hook list whose handlers may remove themselves while being called.
template <class... Args> class Hooks {
public:
    int Add(std::function<void(Args...)> fn) {
        int id = m_Next++;
        m_Items.push_back({id, std::move(fn)});
        return id;
    }
    void Remove(int id) {
        std::erase_if(m_Items, [id](auto& e) { return e.id == id; });
    }
    void Invoke(Args... args) {
        auto snapshot = m_Items;
        for (auto& e : snapshot) {
            bool still = false;
            for (auto& m : m_Items)
                still |= m.id == e.id;
            if (still) e.fn(args...);
        }
    }
    void Clear() { m_Items.clear(); }
    size_t Count() const { return m_Items.size(); }

private:
    struct Entry {
        int id;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> m_Items;
    int m_Next = 1;
};

// The loaded engine scenes: the launcher (never unloaded), the persistent pseudo-scene
// for objects that survive loads, and scenes loaded beside them.
class Scenes {
public:
    static Scene* Launcher();
    static Scene* Persistent();
    static Scene* Active();
    static void SetActive(Scene* scene);
    // Scenes in load order: launcher first, then loaded ones, persistent last.
    static std::vector<Scene*> All();
    // The same order without a copy: Count() scenes, At(0) the launcher.
    static size_t Count();
    static Scene* At(size_t i);
    // Place in that order; Count() for a scene that is not loaded.
    static int IndexOf(const Scene* scene);
    static Scene* Find(const std::string& name);
    static Scene* Create(const std::string& name, const std::string& path = {});
    // Raises OnLoaded (call once the scene's objects are built and activated).
    static void MarkLoaded(Scene* scene);
    // Destroys every object of the scene at once, then raises OnUnloaded (teardown,
    // tests, a scene that never finished loading).
    static void Unload(Scene* scene);
    // Unloads at the end of the frame, after the pending destroys: until then the scene
    // and its objects stay reachable. Then they are destroyed, OnUnloaded is raised and
    // `done` runs. Queued outside a frame, it waits for the end of the next one.
    static void QueueUnload(Scene* scene, std::function<void()> done = {});
    static bool IsUnloadQueued(const Scene* scene);
    // The end of the frame carries the queued unloads out (the runtime calls it).
    static void FinishQueuedUnloads();

    static Hooks<Scene*>& OnLoaded();
    static Hooks<Scene*>& OnUnloaded();
    static Hooks<Scene*, Scene*>& OnActiveChanged();

    static void ResetForRuntime();
    static void TearDown();
};

// Searches across loaded scenes, in scene load order then hierarchy order.
class Query {
public:
    static GameObject* FindByName(const std::string& nameOrPath); // active objects only
    static GameObject* FindByTag(const std::string& tag);
    static std::vector<GameObject*> FindAllByTag(const std::string& tag);
    template <class T> static std::vector<T*> FindAllComponents(bool includeInactive = false) {
        std::vector<T*> out;
        for (size_t i = 0; i < Scenes::Count(); ++i)
            for (GameObject* r : Scenes::At(i)->Roots())
                for (T* t : r->FindAllInChildren<T>(includeInactive))
                    out.push_back(t);
        return out;
    }
    template <class T> static T* FindComponent(bool includeInactive = false) {
        for (size_t i = 0; i < Scenes::Count(); ++i) {
            Scene* s = Scenes::At(i);
            for (size_t k = 0; k < s->RootCount(); ++k)
                if (T* t = s->Root(k)->FindInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
};

} // namespace engine
