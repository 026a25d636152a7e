#pragma once
#include <vector>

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

} // namespace engine
