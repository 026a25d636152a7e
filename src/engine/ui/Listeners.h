#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Callbacks added from code, run in add order. A call works on a snapshot, so listeners
// added or removed while it runs take effect from the next call. Copies start empty: a
// cloned widget must not call back into the original's owners.
template <class... Args> class Listeners {
public:
    using Fn = std::function<void(Args...)>;
    Listeners() = default;
    Listeners(const Listeners&) {}
    Listeners& operator=(const Listeners&) { return *this; }

    int Add(Fn fn) {
        int id = m_Next++;
        m_Items.push_back({id, std::move(fn)});
        return id;
    }
    bool Remove(int id) {
        return std::erase_if(m_Items, [id](const Entry& e) { return e.id == id; }) != 0;
    }
    void Clear() { m_Items.clear(); }
    size_t Count() const { return m_Items.size(); }
    // Safe even if a listener destroys the owner of this list: only the snapshot is used.
    void Invoke(Args... args) const {
        auto snapshot = m_Items;
        for (auto& e : snapshot)
            e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> m_Items;
    int m_Next = 1;
};

} // namespace engine
