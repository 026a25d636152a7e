#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/KeptMemory.h"
#include "engine/KindTest.h"

namespace engine {

class Scene;
class Transform;

// A scene object: name, tag, layer, active flag, an ordered component list (the
// transform first) and ordered children it owns.
class GameObject : public Object {
public:
    // Creates an object under parent, or as a root of scene (the active scene when null).
    static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr,
                              Scene* scene = nullptr);
    // Creates a detached object (a template): in no scene, never runs callbacks.
    static std::unique_ptr<GameObject> CreateDetached(const std::string& name = "GameObject");

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    // Room for a name of `size` characters, for an object renamed in play.
    void ReserveName(size_t size) { m_Name.reserve(size); }
    const std::string& tag() const { return m_Tag; }
    void SetTag(const std::string& tag) { m_Tag = tag; }
    bool CompareTag(const std::string& tag) const { return m_Tag == tag; }
    int layer() const { return m_Layer; }
    void SetLayer(int layer) {
        if (layer != m_Layer) ++s_LayerClock;
        m_Layer = layer;
    }
    // Advances whenever any object's layer changes.
    static uint64_t LayerClock() { return s_LayerClock; }

    bool IsActiveSelf() const { return m_ActiveSelf; }
    // Active itself, its parents active, and in a scene; kept as the tree changes.
    bool IsActiveInTree() const { return m_ActiveInTree; }
    void SetActive(bool active);

    Transform* transform() const { return m_Transform; }
    GameObject* parent() const { return m_Parent; }
    Scene* scene() const;
    bool IsDetached() const { return scene() == nullptr; } // template storage: in no scene
    bool IsDestroyQueued() const { return m_DestroyQueued; }

    size_t ChildCount() const { return m_Children.size(); }
    GameObject* Child(size_t i) const { return i < m_Children.size() ? m_Children[i].get() : nullptr; }
    // Relative '/' path, inactive children included, first child of each name.
    GameObject* FindChild(const std::string& path) const;

    // Components.
    template <class T, class... A> T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* AddComponent(const std::string& typeName); // from the component registry
    Component* Attach(std::unique_ptr<Component> component);
    // Swaps the transform for a derived kind (a rect transform), keeping the local pose.
    // Replaces the transform with another kind; the local pose carries over.
    Transform* ReplaceTransform(std::unique_ptr<Transform> t);
    template <class T> T* UseTransform() {
        if (auto* t = dynamic_cast<T*>(m_Transform)) return t;
        return static_cast<T*>(ReplaceTransform(std::unique_ptr<Transform>(new T())));
    }

    // Most components asked are not of the kind: the kind test answers those from a table,
    // and only a match pays for the cast.
    template <class T> T* Get() const {
        for (auto& c : m_Components)
            if (IsKindOf<T>(*c)) return dynamic_cast<T*>(c.get());
        return nullptr;
    }
    template <class T> std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (auto& c : m_Components)
            if (IsKindOf<T>(*c)) out.push_back(dynamic_cast<T*>(c.get()));
        return out;
    }
    // Self first, then depth-first pre-order.
    template <class T> T* FindInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const GameObject& o) {
            found = o.Get<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> FindAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        FindAllInChildren(out, includeInactive);
        return out;
    }
    // The same appended to out: a caller that keeps its list takes nothing from the heap.
    template <class T> void FindAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        Walk(includeInactive, [&out](const GameObject& o) {
            for (auto& c : o.m_Components)
                if (IsKindOf<T>(*c)) out.push_back(dynamic_cast<T*>(c.get()));
            return true;
        });
    }
    template <class T> T* FindInParents() const {
        for (const GameObject* o = this; o; o = o->m_Parent)
            if (auto* t = o->Get<T>()) return t;
        return nullptr;
    }
    // In kept memory: an object made and dropped in play takes no heap for its list.
    using ComponentList = std::vector<std::unique_ptr<Component>, KeptAllocator<std::unique_ptr<Component>>>;
    const ComponentList& Components() const { return m_Components; }
    // Calls f(component) for each enabled component it had when the call began, in order,
    // while f returns true and the object lives (events sent to an object's components:
    // the handlers may switch, add or destroy things as they go).
    template <class F> void EachEnabledComponent(F&& f) const {
        const std::shared_ptr<Life> life = LifeToken();
        const size_t n = m_Components.size();
        for (size_t i = 0; i < n && life->alive && i < m_Components.size(); ++i) {
            Component* c = m_Components[i].get();
            if (c->IsAlive() && c->enabled() && !f(*c)) return;
        }
    }
    // ComponentKind flags of all its components together.
    uint8_t ComponentKinds() const { return m_Kinds; }
    // The first component of a ComponentKind, or null.
    Component* FirstOfKind(uint8_t kind) const {
        if (m_Kinds & kind)
            for (auto& c : m_Components)
                if (c->Kinds() & kind) return c.get();
        return nullptr;
    }

    // Changes whenever any object's parent, sibling order or component set changes, so
    // what is derived from the hierarchy (a canvas's root) can be kept until then.
    static uint64_t HierarchyVersion() { return s_HierarchyVersion; }
    static void HierarchyChanged() { ++s_HierarchyVersion; }

    // Pre-order walk; the visitor returns false to stop. Inactive subtrees are skipped
    // unless asked.
    void Walk(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

private:
    friend class Transform;
    friend class Scene;
    friend class World;
    friend class SceneDocument;
    friend std::unique_ptr<GameObject> CopyTree(const GameObject&, class CloneMap&);
    friend GameObject* Clone(const GameObject&, GameObject*, bool);
    friend GameObject* Clone(const GameObject&, const glm::vec3&, const glm::quat&, GameObject*);
    friend void KeepAcrossSceneLoads(GameObject*);
    explicit GameObject(const std::string& name);
    bool WalkImpl(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;
    void RefreshKinds();
    // Recomputes the active-in-hierarchy flag here and below, after this object's own
    // flag, parent or scene changed.
    void RefreshActiveInTree();

    std::string m_Name;
    std::string m_Tag;
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInTree = false;
    bool m_DestroyQueued = false;
    Scene* m_Scene = nullptr;
    GameObject* m_Parent = nullptr;
    Transform* m_Transform = nullptr;
    ComponentList m_Components;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    uint8_t m_Kinds = 0;
    static inline uint64_t s_HierarchyVersion = 1;
    static inline uint64_t s_LayerClock = 0;
};

// Source -> copy pointers of one clone, for remapping references inside the tree.
class CloneMap {
public:
    std::map<const Object*, Object*> map;
    template <class T> T* Find(const T* source) const {
        auto it = map.find(source);
        return it == map.end() ? const_cast<T*>(source) : static_cast<T*>(it->second);
    }
};

// Deep copy of an object tree, named "<source>(Clone)". The copy's callbacks run
// before Clone returns when it is active.
GameObject* Clone(const GameObject& source, GameObject* parent = nullptr, bool keepWorldPose = true);
GameObject* Clone(const GameObject& source, const glm::vec3& position, const glm::quat& rotation,
                  GameObject* parent = nullptr);
// Marks for destruction at the end of the frame (or once the scaled delay has passed).
void Destroy(GameObject* object, float delaySeconds = 0.f);
void Destroy(Component* component, float delaySeconds = 0.f);
// Moves a root object to the persistent scene that survives scene loads.
void KeepAcrossSceneLoads(GameObject* root);

} // namespace engine
