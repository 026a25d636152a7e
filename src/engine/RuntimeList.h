#pragma once
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {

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
    bool Join(std::vector<T*>* list, T* self) {
        if (!list || m_Joined) return false;
        m_Joined = true;
        list->push_back(self);
        return true;
    }
    void Leave(std::vector<T*>* list, T* self) {
        if (!m_Joined) return;
        m_Joined = false;
        if (list) std::erase(*list, self);
    }

private:
    bool m_Joined = false;
};

// The enabled components of a kind whose subsystem state is only that list: it exists
// while a runtime that installed the kind lives.
template <class T> std::unique_ptr<std::vector<T*>>& RuntimeListOf() {
    static std::unique_ptr<std::vector<T*>> list;
    return list;
}

// Makes T's list for this runtime and advances every enabled T on an active object by the
// scaled frame time in the animation phase (frozen at time scale 0).
template <class T> void InstallScaledEvaluation(Runtime& runtime, int order, const char* name) {
    RuntimeListOf<T>() = std::make_unique<std::vector<T*>>();
    runtime.AddHook(
        Phase::Animation,
        [] {
            if (!(Time::dt > 0.f)) return;
            std::vector<Ref<T>> snapshot(RuntimeListOf<T>()->begin(), RuntimeListOf<T>()->end());
            for (auto& ref : snapshot)
                if (T* t = ref.Get(); t && t->IsActiveAndEnabled()) t->Evaluate(Time::dt);
        },
        order, name);
    runtime.AddShutdownHook([] { RuntimeListOf<T>().reset(); });
}

} // namespace engine
