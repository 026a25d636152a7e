#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine_sdl {

// Values by text key, up to a bound: a hit makes an entry the newest, an insert beyond
// the bound drops the oldest (through `drop`, which frees what the value holds). A
// lookup takes a view and allocates nothing. A pointer from Find or Insert stays valid
// until the next Insert or Clear.
template <class V> class LruCache {
public:
    using Drop = std::function<void(V&)>;

    explicit LruCache(size_t bound, Drop drop = {})
        : m_Bound(bound > 0 ? bound : 1), m_Drop(std::move(drop)) {}
    ~LruCache() { Clear(); }
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    V* Find(std::string_view key) {
        auto it = m_Index.find(key);
        if (it == m_Index.end()) return nullptr;
        m_Order.splice(m_Order.begin(), m_Order, it->second);
        return &it->second->second;
    }
    V& Insert(std::string key, V value) {
        if (V* old = Find(key)) {
            if (m_Drop) m_Drop(*old);
            *old = std::move(value);
            return *old;
        }
        while (m_Order.size() >= m_Bound)
            DropOldest();
        m_Order.emplace_front(std::move(key), std::move(value));
        m_Index.emplace(std::string_view(m_Order.front().first), m_Order.begin());
        return m_Order.front().second;
    }
    void Clear() {
        while (!m_Order.empty())
            DropOldest();
    }
    size_t Size() const { return m_Order.size(); }
    size_t Bound() const { return m_Bound; }

private:
    using Entries = std::list<std::pair<std::string, V>>; // newest first; nodes never move

    void DropOldest() {
        auto& oldest = m_Order.back();
        m_Index.erase(std::string_view(oldest.first));
        if (m_Drop) m_Drop(oldest.second);
        m_Order.pop_back();
    }

    size_t m_Bound;
    Drop m_Drop;
    Entries m_Order;
    std::unordered_map<std::string_view, typename Entries::iterator> m_Index;
};

} // namespace engine_sdl
