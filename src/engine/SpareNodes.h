#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Nodes of a map's finished entries, kept for the next ones: a service that records every
// request in a map (shows, opens, plays) then takes no memory per request in steady play,
// and what the records hold (their names) keeps its room. At most `most` are kept.
template <class Map> class SpareNodes {
public:
    using Node = typename Map::node_type;
    explicit SpareNodes(std::size_t most) : m_Most(most) {}
    // A copy (of the object that keeps them, a cloned component) starts with none kept.
    SpareNodes(const SpareNodes& other) : m_Most(other.m_Most) {}
    SpareNodes& operator=(const SpareNodes& other) {
        if (this != &other) {
            m_Nodes.clear();
            m_Most = other.m_Most;
        }
        return *this;
    }

    // The entry for `key` in `map`: a kept node's, holding what its last use left (the
    // caller sets every field), or a new default one. An existing entry is returned as is.
    typename Map::mapped_type& Insert(Map& map, const typename Map::key_type& key) {
        if (m_Nodes.empty()) return map[key];
        Node node = std::move(m_Nodes.back());
        m_Nodes.pop_back();
        node.key() = key;
        auto res = map.insert(std::move(node));
        if (!res.inserted) m_Nodes.push_back(std::move(res.node));
        return res.position->second;
    }
    // Keeps an extracted entry's node (dropped when enough are kept).
    void Keep(Node node) {
        if (!node) return;
        if (m_Nodes.capacity() == 0) m_Nodes.reserve(m_Most);
        if (m_Nodes.size() < m_Most) m_Nodes.push_back(std::move(node));
    }
    void Clear() { m_Nodes.clear(); }
    std::size_t Count() const { return m_Nodes.size(); }

private:
    std::vector<Node> m_Nodes;
    std::size_t m_Most;
};

} // namespace engine
