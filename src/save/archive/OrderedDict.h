#pragma once
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Moru {

// A dictionary that keeps its entries in the order they were added. Saved dictionaries
// are written in that order, and some rules walk a dictionary "in its order" (guard
// posts, unlock states), so a sorted map would change both. Lookups are linear: saved
// dictionaries hold a handful to a few hundred entries.
template <class K, class V> class OrderedDict {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedDict() = default;
    OrderedDict(std::initializer_list<value_type> items) {
        for (auto& item : items)
            insert_or_assign(item.first, item.second);
    }

    size_t size() const { return m_Items.size(); }
    bool empty() const { return m_Items.empty(); }
    void clear() { m_Items.clear(); }
    void reserve(size_t n) { m_Items.reserve(n); }

    iterator begin() { return m_Items.begin(); }
    iterator end() { return m_Items.end(); }
    const_iterator begin() const { return m_Items.begin(); }
    const_iterator end() const { return m_Items.end(); }

    iterator find(const K& key) {
        return std::find_if(m_Items.begin(), m_Items.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(m_Items.begin(), m_Items.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    bool contains(const K& key) const { return find(key) != end(); }
    size_t count(const K& key) const { return contains(key) ? 1 : 0; }

    V* TryGet(const K& key) {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    const V* TryGet(const K& key) const {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    V& at(const K& key) {
        if (V* v = TryGet(key)) return *v;
        throw std::out_of_range("OrderedDict: no such key");
    }
    const V& at(const K& key) const {
        if (const V* v = TryGet(key)) return *v;
        throw std::out_of_range("OrderedDict: no such key");
    }
    // A missing key is added at the end with a default value.
    V& operator[](const K& key) {
        if (V* v = TryGet(key)) return *v;
        m_Items.emplace_back(key, V{});
        return m_Items.back().second;
    }
    // Adds a missing key at the end; an existing key keeps its place.
    template <class T> std::pair<iterator, bool> insert_or_assign(const K& key, T&& value) {
        auto it = find(key);
        if (it != end()) {
            it->second = std::forward<T>(value);
            return {it, false};
        }
        m_Items.emplace_back(key, std::forward<T>(value));
        return {std::prev(m_Items.end()), true};
    }
    // False when the key is already present (nothing changes then).
    bool TryAdd(const K& key, V value) {
        if (contains(key)) return false;
        m_Items.emplace_back(key, std::move(value));
        return true;
    }
    // The remaining entries keep their order.
    bool erase(const K& key) {
        auto it = find(key);
        if (it == end()) return false;
        m_Items.erase(it);
        return true;
    }

    bool operator==(const OrderedDict& o) const { return m_Items == o.m_Items; }

private:
    std::vector<value_type> m_Items;
};

} // namespace Moru
