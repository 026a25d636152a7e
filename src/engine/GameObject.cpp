/*
 * Builds, clones, moves and tears down trees of scene objects and their components. Ownership runs
 * downwards through unique pointers (scene to roots, parent to children, object to components),
 * while the pointers back up are raw. Components are registered with the World as they are put in,
 * and the transform holds slot 0 of the list. Create and Clone keep one order: link the tree,
 * touch its transform, bump the hierarchy version, refresh the cached active flags, and activate
 * last, so callbacks meet a finished tree.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <string_view>
#include <typeinfo>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

// ---- Component -------------------------------------------------------------------

Component::Component(const Component& other) : Object(other), m_Enabled(other.m_Enabled) {}

Component::~Component() {
    if (m_Sequence != 0) World::Get().Remove(this);
}

Transform* Component::transform() const {
    return m_GameObject ? m_GameObject->transform() : nullptr;
}

// The flag is stored even when the object is inactive or not yet set; callbacks run here just when
// the object is active in its tree.
void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    if (!m_GameObject || !m_GameObject->IsActiveInTree()) return;
    if (enabled) {
        World::CreateAndEnable(*this);
    } else if (m_EnabledCalled) {
        // Cleared before the callback, so code called from OnDisabled already finds the component
        // switched off.
        World::SetEnabledCalled(*this, false);
        OnDisabled();
    }
}

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && m_Created && m_GameObject && m_GameObject->IsActiveInTree() && IsAlive();
}

// The fallback is the compiler's own type name, which differs between compilers: fit for a log
// line, not for stored data.
std::string Component::TypeName() const {
    std::string n = ComponentTypes::NameOf(*this);
    return n.empty() ? typeid(*this).name() : n;
}

// ---- GameObject ------------------------------------------------------------------

GameObject::GameObject(const std::string& name) : m_Name(name) {
    // Room for the transform and a few more: most objects carry two to four, and a
    // document builds thousands of them.
    m_Components.reserve(4);
    auto t = std::make_unique<Transform>();
    m_Transform = t.get();
    t->m_GameObject = this;
    // Slot 0 stays the transform's: ReplaceTransform overwrites that slot and CopyTree starts its
    // component loop at 1.
    m_Components.push_back(std::move(t));
    World::Get().Add(m_Transform);
}

GameObject::~GameObject() {
    // Dead first, then children, then components from the back, so the transform in slot 0
    // outlives the other components and their destructors can still reach it.
    MarkDead();
    m_Children.clear();
    while (!m_Components.empty())
        m_Components.pop_back();
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent, Scene* scene) {
    std::unique_ptr<GameObject> owned(new GameObject(name));
    GameObject* o = owned.get();
    if (parent) {
        // Below a root m_Scene stays null, and the scene argument is ignored when there is a
        // parent; scene() climbs to the root to find it.
        o->m_Parent = parent;
        parent->m_Children.push_back(std::move(owned));
    } else {
        Scene* s = scene ? scene : Scenes::Active();
        o->m_Scene = s;
        s->m_Roots.push_back(std::move(owned));
    }
    o->m_Transform->Touch(); // its chain is new
    HierarchyChanged();
    o->RefreshActiveInTree();
    if (o->IsActiveInTree()) World::Activate(*o);
    return o;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(const std::string& name) {
    return std::unique_ptr<GameObject>(new GameObject(name));
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->m_Parent)
        o = o->m_Parent;
    return o->m_Scene;
}

// Reads the parent's cached flag, so parents must be settled before children. Take A on, its child
// B off, and C on below B: switching A off flips A, finds B already false and stops without
// visiting C.
void GameObject::RefreshActiveInTree() {
    const bool now = m_ActiveSelf && (m_Parent ? m_Parent->m_ActiveInTree : m_Scene != nullptr);
    if (now == m_ActiveInTree) return; // the subtree below already agrees
    m_ActiveInTree = now;
    for (auto& c : m_Children)
        c->RefreshActiveInTree();
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    bool was = IsActiveInTree();
    m_ActiveSelf = active;
    // Refreshed before the World is told, so callbacks see the new state. Under an inactive parent
    // both readings are false and just the object's own flag changes.
    RefreshActiveInTree();
    bool now = IsActiveInTree();
    if (!was && now)
        World::Activate(*this);
    else if (was && !now)
        World::Deactivate(*this);
}

// Empty parts are skipped, so "a//b" and "/a/b/" both mean "a/b", and an empty path gives this
// object. There is no backtracking: with two children named "a", the second is not tried when the
// first has no "b".
GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        // A view: a long name looked up in play takes no copy of itself.
        const std::string_view part = std::string_view(path).substr(
            start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            const GameObject* next = nullptr;
            for (auto& c : cur->m_Children)
                if (c->m_Name == part) {
                    next = c.get();
                    break;
                }
            if (!next) return nullptr;
            cur = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

Component* GameObject::AddComponent(const std::string& typeName) {
    auto c = ComponentTypes::Get().TryCreate(typeName);
    if (!c) {
        Log::Error("AddComponent: unknown component type " + typeName);
        return nullptr;
    }
    return Attach(std::move(c));
}

// Takes ownership of a component that must not be null. Owner, World entry and kind flags are set
// before activation, so a callback can already look the component up through its object.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_GameObject = this;
    m_Components.push_back(std::move(component));
    World::Get().Add(c);
    m_Kinds |= c->Kinds();
    if (IsActiveInTree()) World::CreateAndEnable(*c);
    return c;
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform* old = m_Transform;
    t->m_LocalPosition = old->m_LocalPosition;
    t->m_LocalRotation = old->m_LocalRotation;
    t->m_LocalScale = old->m_LocalScale;
    t->m_GameObject = this;
    t->m_Created = old->m_Created;
    Transform* raw = t.get();
    raw->Touch(); // a new transform: whatever was derived from the old one is stale
    World::Get().Add(raw);
    if (old->m_EnabledCalled) World::SetEnabledCalled(*raw, true);
    // Repointed before the old transform is destroyed, so transform() does not dangle meanwhile.
    // Callers holding the old pointer must switch to the returned one.
    m_Transform = raw;
    m_Components[0] = std::move(t); // the old transform dies here
    // Kind flags are merged with OR, so the old transform's share can't be taken out; they are
    // rebuilt instead.
    RefreshKinds();
    return raw;
}

void GameObject::RefreshKinds() {
    m_Kinds = 0;
    for (auto& c : m_Components)
        m_Kinds |= c->Kinds();
}

void GameObject::Walk(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    WalkImpl(includeInactive, visit);
}

bool GameObject::WalkImpl(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    // True here means "carry on with the siblings"; false means the visitor stopped the whole
    // walk. The object's own flag is tested, so a walk can start inside a detached template.
    if (!includeInactive && !m_ActiveSelf) return true;
    if (!visit(*this)) return false;
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (!m_Children[i]->WalkImpl(includeInactive, visit)) return false;
    return true;
}

// ---- Clone and destroy -------------------------------------------------------------

std::unique_ptr<GameObject> CopyTree(const GameObject& src, CloneMap& map) {
    std::unique_ptr<GameObject> copy(new GameObject(src.m_Name));
    map.map[&src] = copy.get();
    copy->m_Tag = src.m_Tag;
    copy->m_Layer = src.m_Layer;
    copy->m_ActiveSelf = src.m_ActiveSelf;
    // The transform keeps its derived kind (rect transforms).
    if (auto t = src.m_Transform->CloneComponent()) {
        auto* nt = static_cast<Transform*>(t.release());
        copy->ReplaceTransform(std::unique_ptr<Transform>(nt));
    }
    // Set again because ReplaceTransform has just overwritten the cloned pose with the fresh
    // object's default one.
    copy->m_Transform->m_LocalPosition = src.m_Transform->m_LocalPosition;
    copy->m_Transform->m_LocalRotation = src.m_Transform->m_LocalRotation;
    copy->m_Transform->m_LocalScale = src.m_Transform->m_LocalScale;
    // Mapped this late because ReplaceTransform changes which transform the copy has.
    map.map[src.m_Transform] = copy->m_Transform;
    for (size_t i = 1; i < src.m_Components.size(); ++i) {
        const Component& c = *src.m_Components[i];
        auto cc = c.CloneComponent();
        if (!cc) {
            Log::Error("Clone: component " + c.TypeName() + " on " + src.m_Name + " cannot be copied");
            // With no map entry, CloneMap::Find hands back the source component for references to
            // this one.
            continue;
        }
        cc->m_Enabled = c.m_Enabled;
        map.map[&c] = cc.get();
        cc->m_GameObject = copy.get();
        Component* raw = cc.get();
        copy->m_Components.push_back(std::move(cc));
        // Unlike Attach, nothing is enabled here: callbacks wait until the whole tree is copied,
        // remapped and linked.
        World::Get().Add(raw);
        copy->m_Kinds |= raw->Kinds();
    }
    for (auto& child : src.m_Children) {
        auto cc = CopyTree(*child, map);
        cc->m_Parent = copy.get();
        copy->m_Children.push_back(std::move(cc));
    }
    return copy;
}

namespace {
// A second pass, since a component may refer to an object that is copied after it.
void RemapAll(GameObject& o, const CloneMap& map) {
    for (auto& c : o.Components())
        c->RemapReferences(map);
    for (size_t i = 0; i < o.ChildCount(); ++i)
        RemapAll(*o.Child(i), map);
}
} // namespace

GameObject* Clone(const GameObject& source, GameObject* parent, bool keepWorldPose) {
    CloneMap map;
    auto copy = CopyTree(source, map);
    copy->m_Name = source.m_Name + "(Clone)";
    RemapAll(*copy, map);
    GameObject* o = copy.get();
    glm::vec3 wp = source.transform()->position();
    glm::quat wr = source.transform()->rotation();
    if (parent) {
        o->m_Parent = parent;
        parent->m_Children.push_back(std::move(copy));
    } else {
        o->m_Scene = Scenes::Active();
        o->m_Scene->m_Roots.push_back(std::move(copy));
    }
    o->transform()->Touch(); // the copies' chains are new
    GameObject::HierarchyChanged();
    o->RefreshActiveInTree();
    // A source at local x 1 under an unrotated, unscaled parent at x 5 stands at 6; its copy made
    // as a root would land at 1 without this. Templates keep their local pose.
    if (keepWorldPose && !source.IsDetached()) o->transform()->SetPose(wp, wr);
    if (o->IsActiveInTree()) World::Activate(*o);
    return o;
}

GameObject* Clone(const GameObject& source, const glm::vec3& position, const glm::quat& rotation,
                  GameObject* parent) {
    // Place before activation so OnCreate sees the final pose.
    bool active = source.IsActiveSelf();
    // Written directly, not through SetActive, so the source gets no callbacks while the copy
    // inherits "inactive".
    const_cast<GameObject&>(source).m_ActiveSelf = false;
    GameObject* o = Clone(source, parent, false);
    const_cast<GameObject&>(source).m_ActiveSelf = active;
    o->transform()->SetPose(position, rotation);
    o->SetActive(active);
    return o;
}

void Destroy(GameObject* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    World::Get().QueueDestroy(object, delaySeconds);
}

void Destroy(Component* component, float delaySeconds) {
    if (!component || !component->IsAlive()) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroy: a transform cannot be removed from its object");
        return;
    }
    World::Get().QueueDestroy(component, delaySeconds);
}

void KeepAcrossSceneLoads(GameObject* root) {
    if (!root || root->parent()) {
        Log::Warn("KeepAcrossSceneLoads only works for root objects");
        return;
    }
    Scene* from = root->scene();
    Scene* to = Scenes::Persistent();
    if (!from || from == to) return;
    auto it =
        std::find_if(from->m_Roots.begin(), from->m_Roots.end(), [root](auto& p) { return p.get() == root; });
    if (it == from->m_Roots.end()) return;
    // Taken out before the erase, which would otherwise delete the root with its slot.
    auto owned = std::move(*it);
    from->m_Roots.erase(it);
    root->m_Scene = to;
    // The active flags need no refresh: the root had a scene before and has one after.
    to->m_Roots.push_back(std::move(owned));
    GameObject::HierarchyChanged();
}

} // namespace engine
