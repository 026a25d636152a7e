#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

// The enabled components of one per-frame callback, in creation order. A walk visits,
// in that order, the components created before it began that are members when it
// reaches them, so callbacks may enable, disable, create and destroy components as it
// goes; changes to the order wait until no walk is under way. The storage is kept, so a
// steady frame allocates nothing.
class CallbackList {
public:
    void Join(Component* c);
    void Leave(Component* c);
    // f(component) for each member with a sequence up to `upTo`.
    template <class F> void Walk(uint64_t upTo, F&& f);
    size_t Count() const { return m_Items.size() - m_Holes + m_Joined.size(); }
    // A component that may join was made or is gone. The lists get their room as such
    // components are made (at a scene's build, a pool's prewarm), not when an object
    // activated in play takes the members to a new high.
    void Expect();
    void Unexpect() { --m_Possible; }
    size_t Capacity() const {
        return std::min({m_Items.capacity(), m_Joined.capacity(), m_Merged.capacity()});
    }

private:
    struct Item {
        uint64_t seq;
        Component* c; // null: left while a walk was under way
    };
    void Settle();
    std::vector<Item> m_Items;  // by sequence
    std::vector<Item> m_Joined; // by sequence: joined out of order or during a walk
    std::vector<Item> m_Merged;
    int m_Walks = 0;
    size_t m_Holes = 0;
    size_t m_Possible = 0; // live components that may join
};

// Engine-internal bookkeeping: the live components in creation order, the per-callback
// lists the phases walk, and the destroy queue carried out at the end of the frame.
class World {
public:
    static World& Get();

    void Add(Component* c);
    void Remove(Component* c);
    // Snapshot of live components in creation order.
    std::vector<Ref<Component>> Snapshot() const;
    size_t LiveCount() const;
    uint64_t LastSequence() const { return m_Seq; }

    void QueueDestroy(GameObject* o, float delay);
    void QueueDestroy(Component* c, float delay);
    void TickDelays(float dt);
    void FlushDestroys(); // end of frame

    // Activation walks, engine order: parent before children, components in order.
    static void Activate(GameObject& o);   // object entered the active hierarchy
    static void Deactivate(GameObject& o); // object left it
    static void CreateAndEnable(Component& c);
    // Immediate destruction of a tree (scene unload, runtime teardown).
    static void DestroyNow(GameObject& o);

    void Reset();
    static void MarkStarted(Component* c);
    // A component starts or stops being enabled on an active object (OnEnabled ran and
    // OnDisabled has not): it joins or leaves the lists of the callbacks it defines.
    static void SetEnabledCalled(Component& c, bool on);

    CallbackList& Starts() { return m_Start; }
    CallbackList& Updates() { return m_Update; }
    CallbackList& LateUpdates() { return m_Late; }
    CallbackList& FixedSteps() { return m_Fixed; }
    CallbackList& DebugOverlays() { return m_Overlay; }

private:
    struct Pending {
        Ref<GameObject> object;
        Ref<Component> component;
        float delay;
    };
    struct Entry {
        uint64_t seq;
        Component* c; // null once gone; removed lazily
    };
    static void DisableTree(GameObject& o);
    static void DestroyedTree(GameObject& o);
    static void KillTree(GameObject& o);
    void JoinLists(Component& c);
    void LeaveLists(Component& c);
    // f(list) for each callback list the component may ever join.
    template <class F> void ForEachList(const Component& c, F&& f) {
        namespace CB = ComponentCallback;
        if (c.m_Callbacks) f(m_Start);
        if (c.m_Callbacks & CB::Update) f(m_Update);
        if (c.m_Callbacks & CB::LateUpdate) f(m_Late);
        if (c.m_Callbacks & CB::FixedStep) f(m_Fixed);
        if (c.m_Callbacks & CB::DebugOverlay) f(m_Overlay);
    }

    std::vector<Entry> m_Components; // by sequence
    size_t m_Dead = 0;
    uint64_t m_Seq = 0;
    std::vector<Pending> m_Pending;
    std::vector<Pending> m_Due;
    CallbackList m_Start, m_Update, m_Late, m_Fixed, m_Overlay;
};

template <class F> void CallbackList::Walk(uint64_t upTo, F&& f) {
    if (m_Walks == 0) Settle();
    struct Guard {
        CallbackList& list;
        explicit Guard(CallbackList& l) : list(l) { ++list.m_Walks; }
        ~Guard() {
            if (--list.m_Walks == 0) list.Settle();
        }
    } guard(*this);
    size_t i = 0;
    uint64_t last = 0;
    for (;;) {
        while (i < m_Items.size() && !m_Items[i].c && m_Items[i].seq <= upTo)
            ++i;
        const Item* main = i < m_Items.size() && m_Items[i].seq <= upTo ? &m_Items[i] : nullptr;
        // Members that joined during this walk, not yet passed.
        const Item* joined = nullptr;
        if (!m_Joined.empty()) {
            auto it = std::upper_bound(m_Joined.begin(), m_Joined.end(), last,
                                       [](uint64_t s, const Item& e) { return s < e.seq; });
            if (it != m_Joined.end() && it->seq <= upTo) joined = &*it;
        }
        if (!main && !joined) return;
        Component* c;
        if (main && (!joined || main->seq < joined->seq)) {
            c = main->c;
            last = main->seq;
            ++i;
        } else {
            c = joined->c;
            last = joined->seq;
        }
        f(c);
    }
}

// Component updates, late updates, fixed steps and destroys: the core's own hooks.
class Runtime;
void InstallCoreSystems(Runtime& runtime);

} // namespace engine
