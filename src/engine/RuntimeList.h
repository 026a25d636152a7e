#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {

// A list that a pass walks every frame while the callbacks it runs add, remove and free
// entries. A walk visits the entries present when it began that are still in when it
// reaches them; an entry added during a walk waits for the next one, one removed is
// skipped. The storage is kept, so a steady frame allocates nothing.
template <class T> class LiveList {
public:
    void Add(T* item) {
        if (m_Walks > 0)
            m_Later.push_back(item);
        else
            m_Items.push_back(item);
    }
    void Remove(T* item) {
        if (auto it = std::find(m_Later.begin(), m_Later.end(), item); it != m_Later.end()) {
            m_Later.erase(it);
            return;
        }
        for (size_t i = m_Items.size(); i-- > 0;)
            if (m_Items[i] == item) {
                if (m_Walks > 0) {
                    m_Items[i] = nullptr;
                    ++m_Holes;
                } else {
                    m_Items.erase(m_Items.begin() + long(i));
                }
                return;
            }
    }
    template <class F> void ForEach(F&& f) {
        Walk walk(*this);
        const size_t n = m_Items.size();
        for (size_t i = 0; i < n; ++i)
            if (T* t = m_Items[i]) f(t);
    }
    size_t Count() const { return m_Items.size() - m_Holes + m_Later.size(); }
    bool Empty() const { return Count() == 0; }
    // Current entries, in order (no walk may be under way).
    const std::vector<T*>& Items() const { return m_Items; }

private:
    struct Walk {
        LiveList& list;
        explicit Walk(LiveList& l) : list(l) { ++list.m_Walks; }
        ~Walk() {
            if (--list.m_Walks == 0) list.Settle();
        }
    };
    void Settle() {
        if (m_Holes) {
            std::erase(m_Items, nullptr);
            m_Holes = 0;
        }
        if (!m_Later.empty()) {
            m_Items.insert(m_Items.end(), m_Later.begin(), m_Later.end());
            m_Later.clear();
        }
    }
    std::vector<T*> m_Items;
    std::vector<T*> m_Later;
    int m_Walks = 0;
    size_t m_Holes = 0;
};

template <class T> void ListAdd(std::vector<T*>& list, T* item) {
    list.push_back(item);
}
template <class T> void ListRemove(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}
template <class T> void ListAdd(LiveList<T>& list, T* item) {
    list.Add(item);
}
template <class T> void ListRemove(LiveList<T>& list, T* item) {
    list.Remove(item);
}

// A component's place in one of its subsystem's per-runtime lists (animators, agents,
// bodies ...) while it is enabled. The list belongs to the runtime's subsystem state, so
// it is handed in each time and may be null (no runtime). A copy is not a member.
template <class T> class ListMembership {
public:
    ListMembership() = default;
    ListMembership(const ListMembership&) {}
    ListMembership& operator=(const ListMembership&) { return *this; }

    bool Joined() const { return m_Joined; }
    // False when already a member or there is no list.
    template <class List> bool Join(List* list, T* self) {
        if (!list || m_Joined) return false;
        m_Joined = true;
        ListAdd(*list, self);
        return true;
    }
    template <class List> void Leave(List* list, T* self) {
        if (!m_Joined) return;
        m_Joined = false;
        if (list) ListRemove(*list, self);
    }

private:
    bool m_Joined = false;
};

// The enabled components of a kind whose subsystem state is only that list: it exists
// while a runtime that installed the kind lives.
template <class T> std::unique_ptr<LiveList<T>>& RuntimeListOf() {
    static std::unique_ptr<LiveList<T>> list;
    return list;
}

// Makes T's list for this runtime and advances every enabled T on an active object by the
// scaled frame time in the animation phase (frozen at time scale 0).
template <class T> void InstallScaledEvaluation(Runtime& runtime, int order, const char* name) {
    RuntimeListOf<T>() = std::make_unique<LiveList<T>>();
    runtime.AddHook(
        Phase::Animation,
        [] {
            if (!(Time::dt > 0.f)) return;
            RuntimeListOf<T>()->ForEach([](T* t) {
                if (t->IsEnabledCalled()) t->Evaluate(Time::dt);
            });
        },
        order, name);
    runtime.AddShutdownHook([] { RuntimeListOf<T>().reset(); });
}

} // namespace engine
