/*
 * Keeps the register of live components, the ordered lists that per-frame callbacks walk, and the
 * queue of destroys. Enabling passes through SetEnabledCalled, which puts a component in the lists
 * for its callbacks; disabling takes it out again. Destruction runs in stages: a request is
 * queued, TickDelays counts it down, and FlushDestroys carries it out. The sequence number given
 * in Add ties this together, since the register and the lists are sorted by it and searched by
 * bisection. Callbacks may change the tree under a running walk, so the walks here hold a Ref and
 * test it again after user code has run.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/KindTest.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

World& World::Get() {
    static World w;
    return w;
}

// ---- callback lists ----

void CallbackList::Join(Component* c) {
    // Appending keeps the order only if this is the newest sequence and no walk is running.
    // Otherwise the entry waits in m_Joined: with 3 and 7 in m_Items, a re-enabled 5 goes there
    // until Settle merges it.
    const uint64_t seq = c->m_Sequence;
    if (m_Walks == 0 && (m_Items.empty() || m_Items.back().seq < seq)) {
        m_Items.push_back({seq, c});
        return;
    }
    auto at = std::lower_bound(m_Joined.begin(), m_Joined.end(), seq,
                               [](const Item& e, uint64_t s) { return e.seq < s; });
    m_Joined.insert(at, {seq, c});
}

void CallbackList::Leave(Component* c) {
    const uint64_t seq = c->m_Sequence;
    auto less = [](const Item& e, uint64_t s) { return e.seq < s; };
    // m_Joined is searched first because a component that left and came back during a walk has a
    // hole in m_Items and its live entry here under the same sequence.
    auto j = std::lower_bound(m_Joined.begin(), m_Joined.end(), seq, less);
    if (j != m_Joined.end() && j->c == c) {
        m_Joined.erase(j);
        return;
    }
    auto i = std::lower_bound(m_Items.begin(), m_Items.end(), seq, less);
    if (i != m_Items.end() && i->c == c) {
        // The slot is blanked, not erased, because a walk under way holds an index into m_Items.
        // The sequence stays, so bisection still works across holes.
        i->c = nullptr;
        ++m_Holes;
    }
}

// Each may-join component is in a list once at most, and a left one's hole lasts only to
// the next walk, so twice their number is room for each of the three.
void CallbackList::Expect() {
    // Growth is by doubling the need: from empty, the first component asks for room for 2, and if
    // exactly that is granted, the third asks for 6.
    if (++m_Possible <= Capacity()) return;
    const size_t room = 2 * m_Possible;
    m_Items.reserve(room);
    m_Joined.reserve(room);
    m_Merged.reserve(room);
}

// Must run only while no walk is under way, since it moves the entries a walk indexes. Holes go
// first, so a component that left and rejoined ends up with one entry.
void CallbackList::Settle() {
    if (m_Holes) {
        std::erase_if(m_Items, [](const Item& e) { return !e.c; });
        m_Holes = 0;
    }
    if (m_Joined.empty()) return;
    m_Merged.resize(m_Items.size() + m_Joined.size());
    std::merge(m_Items.begin(), m_Items.end(), m_Joined.begin(), m_Joined.end(), m_Merged.begin(),
               [](const Item& a, const Item& b) { return a.seq < b.seq; });
    // Swapping keeps both buffers and their capacity; the old items become scratch space for the
    // next merge.
    m_Items.swap(m_Merged);
    m_Joined.clear();
}

// ---- the world ----

void World::Add(Component* c) {
    // Numbers start at 1, which leaves 0 to mean "never added". The kinds and callbacks are stored
    // before ForEachList and the collider test, which read them.
    c->m_Sequence = ++m_Seq;
    c->m_Kinds = c->KindFlags() | (IsKindOf<IHitFilter>(*c) ? ComponentKind::HitFilter : 0);
    c->m_Callbacks = c->DefinedCallbacks();
    m_Components.push_back({c->m_Sequence, c});
    ForEachList(*c, [](CallbackList& l) { l.Expect(); });
    if (c->m_Kinds & ComponentKind::Collider) detail::ColliderMade(static_cast<Collider&>(*c));
    GameObject::HierarchyChanged();
}

void World::Remove(Component* c) {
    GameObject::HierarchyChanged();
    // The lists hold plain pointers, so the component must be out of them before its memory goes.
    if (c->m_InLists) LeaveLists(*c);
    auto it = std::lower_bound(m_Components.begin(), m_Components.end(), c->m_Sequence,
                               [](const Entry& e, uint64_t s) { return e.seq < s; });
    if (it != m_Components.end() && it->c == c) {
        it->c = nullptr;
        ++m_Dead;
        // Undoes the Expect made in Add, and only when the entry was found, so the count of
        // possible members stays balanced.
        ForEachList(*c, [](CallbackList& l) { l.Unexpect(); });
    }
    // Compaction waits for more than 64 dead entries that are also over half the register: 65 dead
    // of 129 triggers it, 65 of 130 does not.
    if (m_Dead > 64 && m_Dead * 2 > m_Components.size()) {
        std::erase_if(m_Components, [](const Entry& e) { return !e.c; });
        m_Dead = 0;
    }
}

std::vector<Ref<Component>> World::Snapshot() const {
    std::vector<Ref<Component>> out;
    out.reserve(m_Components.size() - m_Dead);
    for (auto& e : m_Components)
        if (e.c) out.emplace_back(e.c);
    return out;
}

size_t World::LiveCount() const {
    return m_Components.size() - m_Dead;
}

void World::JoinLists(Component& c) {
    namespace CB = ComponentCallback;
    uint8_t want = c.m_Callbacks & (CB::Update | CB::LateUpdate | CB::FixedStep | CB::DebugOverlay);
    // A component that defines none of these has nothing to wait for before it starts.
    if (!c.m_Started) {
        // Any callback at all, even Update alone, puts an unstarted component in the start list,
        // where it stays until MarkStarted or until it is disabled.
        if (c.m_Callbacks)
            want |= CB::Start;
        else
            c.m_Started = true;
    }
    // Masking out the lists it is already in makes a repeated call harmless; a second entry would
    // have it called twice.
    const uint8_t add = want & ~c.m_InLists;
    if (add & CB::Start) m_Start.Join(&c);
    if (add & CB::Update) m_Update.Join(&c);
    if (add & CB::LateUpdate) m_Late.Join(&c);
    if (add & CB::FixedStep) m_Fixed.Join(&c);
    if (add & CB::DebugOverlay) m_Overlay.Join(&c);
    c.m_InLists |= add;
}

void World::LeaveLists(Component& c) {
    namespace CB = ComponentCallback;
    // Goes by actual membership, not by the callbacks defined: a started component is no longer in
    // m_Start.
    if (c.m_InLists & CB::Start) m_Start.Leave(&c);
    if (c.m_InLists & CB::Update) m_Update.Leave(&c);
    if (c.m_InLists & CB::LateUpdate) m_Late.Leave(&c);
    if (c.m_InLists & CB::FixedStep) m_Fixed.Leave(&c);
    if (c.m_InLists & CB::DebugOverlay) m_Overlay.Leave(&c);
    c.m_InLists = 0;
}

void World::SetEnabledCalled(Component& c, bool on) {
    c.m_EnabledCalled = on;
    if (c.m_Sequence == 0) return; // not a world member (a template's copy in the making)
    if (on)
        Get().JoinLists(c);
    else
        Get().LeaveLists(c);
}

void World::MarkStarted(Component* c) {
    c->m_Started = true;
    if (c->m_InLists & ComponentCallback::Start) {
        Get().m_Start.Leave(c);
        c->m_InLists &= uint8_t(~ComponentCallback::Start);
    }
}

void World::QueueDestroy(GameObject* o, float delay) {
    // An immediate request is flagged at once, though the object itself stays until FlushDestroys.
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
            // With a delay of 0.05 and steps of 0.02, the third call takes it below zero and sets
            // the flag. Requests queued without a delay are skipped, having been flagged already.
            p.delay -= dt;
            if (p.delay <= 0.f) {
                if (auto* o = p.object.Get()) o->m_DestroyQueued = true;
                if (auto* c = p.component.Get()) c->m_DestroyQueued = true;
            }
        }
}

void World::FlushDestroys() {
    // Destroy callbacks may queue more destroys; those wait for the next frame.
    if (m_Pending.empty()) return;
    // Borrows last frame's buffer. Due entries are moved out before any callback runs, because a
    // callback that queues a destroy may reallocate m_Pending.
    std::vector<Pending> due = std::move(m_Due);
    due.clear();
    for (auto it = m_Pending.begin(); it != m_Pending.end();) {
        if (it->delay <= 0.f) {
            due.push_back(std::move(*it));
            it = m_Pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        // A target that an earlier entry already destroyed yields null here, so duplicate requests
        // do nothing.
        if (GameObject* o = p.object.Get()) {
            DestroyNow(*o);
        } else if (Component* c = p.component.Get()) {
            // Read now, because the component is gone once it is erased from its owner's list
            // below.
            GameObject* owner = c->m_GameObject;
            if (c->m_EnabledCalled) {
                SetEnabledCalled(*c, false);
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
    due.clear();
    m_Due = std::move(due); // its storage, for the next frame
}

void World::CreateAndEnable(Component& c) {
    Ref<Component> guard(&c);
    if (!c.m_Created) {
        // Set before the call, so an OnCreate that leads back here does not run a second time.
        c.m_Created = true;
        c.OnCreate();
    }
    // OnCreate may have destroyed the component or deactivated its object; then OnEnabled must not
    // follow.
    if (!guard || !c.m_GameObject->IsActiveInTree()) return;
    if (c.m_Enabled && !c.m_EnabledCalled) {
        // Lists are joined before OnEnabled, so a component that disables itself inside the
        // callback is properly taken out again.
        SetEnabledCalled(c, true);
        c.OnEnabled();
    }
}

void World::Activate(GameObject& o) {
    Ref<GameObject> guard(&o);
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < o.m_Components.size(); ++i) {
        // Tested before each step, since the previous callback may have destroyed or deactivated
        // this object.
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
        // Only components whose enabling went through are told, so each OnDisabled answers an
        // earlier enable.
        if (c.m_EnabledCalled) {
            SetEnabledCalled(c, false);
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
            // Keeps OnDestroyed to one call even if the callback leads to this tree being
            // destroyed again.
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

// The order matters: disable callbacks, then destroy callbacks, both on a tree still whole, then
// marking dead, then release. The guard ends it early if a callback already destroyed the object.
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
            // Ownership moves to a local, so the object is freed on return, after the sibling list
            // is consistent and the hierarchy version has changed.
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

// Drops queued destroys without carrying them out. Live components stay registered and m_Seq is
// not rewound, so new sequences remain the highest.
void World::Reset() {
    m_Pending.clear();
    std::erase_if(m_Components, [](const Entry& e) { return !e.c; });
    m_Dead = 0;
}

} // namespace engine
