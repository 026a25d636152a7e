#pragma once
#include <typeinfo>
#include <unordered_map>

namespace engine {

// Whether an object's dynamic type is, or derives from, T: worked out once per type and
// then looked up. A cast to a kind walks the type's whole tree of bases, and building a
// scene asks it for every component it makes (a type's answer never changes).
template <class T, class Base> bool IsKindOf(const Base& object) {
    thread_local std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(object);
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, dynamic_cast<const T*>(&object) != nullptr).first;
    return it->second;
}

} // namespace engine
