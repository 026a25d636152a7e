#include "engine/World.h"

#include <algorithm>

#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

World& World::Get() {
    static World w;
    return w;
}

void World::Add(Component* c) {
    c->m_Sequence = ++m_Seq;
    c->m_Kinds = c->KindFlags() | (dynamic_cast<const IHitFilter*>(c) ? ComponentKind::HitFilter : 0);
    m_Components.push_back(c);
    GameObject::HierarchyChanged();
}

void World::Remove(Component* c) {
    GameObject::HierarchyChanged();
    for (auto it = m_Components.rbegin(); it != m_Components.rend(); ++it)
        if (*it == c) {
            *it = nullptr;
            ++m_Dead;
            break;
        }
    if (m_Dead > 64 && m_Dead * 2 > m_Components.size()) {
        std::erase(m_Components, nullptr);
        m_Dead = 0;
    }
}

std::vector<Ref<Component>> World::Snapshot() const {
    std::vector<Ref<Component>> out;
    out.reserve(m_Components.size() - m_Dead);
    for (Component* c : m_Components)
        if (c) out.emplace_back(c);
    return out;
}

size_t World::LiveCount() const {
    return m_Components.size() - m_Dead;
}

void World::QueueDestroy(GameObject* o, float delay) {
    if (delay <= 0.f) o->m_DestroyQueued = true;
    m_Pending.push_back({Ref<GameObject>(o), {}, delay});
}
void World::QueueDestroy(Component* c, float delay) {
    if (delay <= 0.f) c->m_DestroyQueued = true;
    m_Pending.push_back({{}, Ref<Component>(c), delay});
}

void World::TickDelays(float dt) {
    for (auto& p : m_Pending)
        if (p.delay > 0.f) {
            p.delay -= dt;
            if (p.delay <= 0.f) {
                if (auto* o = p.object.Get()) o->m_DestroyQueued = true;
                if (auto* c = p.component.Get()) c->m_DestroyQueued = true;
            }
        }
}

void World::FlushDestroys() {
    // Destroy callbacks may queue more destroys; those wait for the next frame.
    std::vector<Pending> due;
    for (auto it = m_Pending.begin(); it != m_Pending.end();) {
        if (it->delay <= 0.f) {
            due.push_back(std::move(*it));
            it = m_Pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        if (GameObject* o = p.object.Get()) {
            DestroyNow(*o);
        } else if (Component* c = p.component.Get()) {
            GameObject* owner = c->m_GameObject;
            if (c->m_EnabledCalled) {
                c->m_EnabledCalled = false;
                c->OnDisabled();
            }
            if (!c->IsAlive()) continue;
            if (c->m_Created) c->OnDestroyed();
            StopAllRoutines(c);
            auto& list = owner->m_Components;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& u) { return u.get() == c; });
            if (it != list.end()) list.erase(it);
            owner->RefreshKinds();
        }
    }
}

void World::CreateAndEnable(Component& c) {
    Ref<Component> guard(&c);
    if (!c.m_Created) {
        c.m_Created = true;
        c.OnCreate();
    }
    if (!guard || !c.m_GameObject->IsActiveInTree()) return;
    if (c.m_Enabled && !c.m_EnabledCalled) {
        c.m_EnabledCalled = true;
        c.OnEnabled();
    }
}

void World::Activate(GameObject& o) {
    Ref<GameObject> guard(&o);
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < o.m_Components.size(); ++i) {
        if (!guard || !o.IsActiveInTree()) return;
        CreateAndEnable(*o.m_Components[i]);
    }
    for (size_t i = 0; i < o.m_Children.size(); ++i) {
        if (!guard || !o.IsActiveInTree()) return;
        GameObject& child = *o.m_Children[i];
        if (child.m_ActiveSelf) Activate(child);
    }
}

void World::Deactivate(GameObject& o) {
    Ref<GameObject> guard(&o);
    // Routines end with their object's activity; disabling a component alone keeps them.
    detail::StopRoutinesOnObject(&o);
    for (size_t i = 0; i < o.m_Components.size(); ++i) {
        if (!guard) return;
        Component& c = *o.m_Components[i];
        if (c.m_EnabledCalled) {
            c.m_EnabledCalled = false;
            c.OnDisabled();
        }
    }
    for (size_t i = 0; i < o.m_Children.size(); ++i) {
        if (!guard) return;
        GameObject& child = *o.m_Children[i];
        if (child.m_ActiveSelf) Deactivate(child);
    }
}

void World::DisableTree(GameObject& o) {
    if (o.IsActiveInTree()) Deactivate(o);
}

void World::DestroyedTree(GameObject& o) {
    // Children first, then the object's own components.
    for (size_t i = 0; i < o.m_Children.size(); ++i)
        DestroyedTree(*o.m_Children[i]);
    for (size_t i = 0; i < o.m_Components.size(); ++i) {
        Component& c = *o.m_Components[i];
        if (c.m_Created && !c.m_DestroyedCalled) {
            c.m_DestroyedCalled = true;
            c.OnDestroyed();
        }
    }
}

void World::KillTree(GameObject& o) {
    // No routine may outlive the memory of the components it runs for.
    detail::StopRoutinesOnObject(&o);
    o.MarkDead();
    for (auto& c : o.m_Components)
        c->MarkDead();
    for (auto& ch : o.m_Children)
        KillTree(*ch);
}

void World::DestroyNow(GameObject& o) {
    Ref<GameObject> guard(&o);
    DisableTree(o);
    if (!guard) return;
    DestroyedTree(o);
    if (!guard) return;
    KillTree(o);
    // Release the memory: take it out of its owner.
    std::unique_ptr<GameObject> owned;
    if (GameObject* p = o.m_Parent) {
        auto it =
            std::find_if(p->m_Children.begin(), p->m_Children.end(), [&](auto& c) { return c.get() == &o; });
        if (it != p->m_Children.end()) {
            owned = std::move(*it);
            p->m_Children.erase(it);
        }
    } else if (Scene* s = o.m_Scene) {
        auto it = std::find_if(s->m_Roots.begin(), s->m_Roots.end(), [&](auto& c) { return c.get() == &o; });
        if (it != s->m_Roots.end()) {
            owned = std::move(*it);
            s->m_Roots.erase(it);
        }
    }
    GameObject::HierarchyChanged();
}

void World::Reset() {
    m_Pending.clear();
    std::erase(m_Components, nullptr);
    m_Dead = 0;
}

} // namespace engine
