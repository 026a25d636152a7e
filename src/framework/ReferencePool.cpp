#include "framework/ReferencePool.h"

#include <stdexcept>

namespace framework {

std::unordered_map<std::type_index, ReferencePool::Slot>& ReferencePool::Slots() {
    static std::unordered_map<std::type_index, Slot> slots;
    return slots;
}

ReferencePool::Slot& ReferencePool::SlotOf(std::type_index type, const char* name) {
    auto& slots = Slots();
    auto it = slots.find(type);
    if (it == slots.end()) {
        it = slots.emplace(type, Slot{}).first;
        it->second.typeName = name;
    }
    return it->second;
}

void ReferencePool::Release(IReference* obj) {
    if (!obj) throw std::logic_error("ReferencePool::Release: null reference");
    const std::type_info& ti = typeid(*obj);
    Slot& slot = SlotOf(std::type_index(ti), ti.name());
    if (slot.freeSet.count(obj))
        throw std::logic_error(std::string("ReferencePool::Release: object of type ") + ti.name() +
                               " is already in the pool");
    obj->Clear();
    std::unique_ptr<IReference> owned;
    auto it = slot.usingMap.find(obj);
    if (it != slot.usingMap.end()) {
        owned = std::move(it->second);
        slot.usingMap.erase(it);
    } else {
        owned.reset(obj); // built with new by the caller: the pool adopts it
    }
    slot.released++;
    slot.freeSet.insert(obj);
    slot.free.push_back(std::move(owned));
}

bool ReferencePool::IsFree(const IReference* obj) {
    if (!obj) return false;
    auto& slots = Slots();
    auto it = slots.find(std::type_index(typeid(*obj)));
    return it != slots.end() && it->second.freeSet.count(obj) > 0;
}

ReferencePoolInfo ReferencePool::InfoOf(std::type_index type) {
    ReferencePoolInfo info;
    auto& slots = Slots();
    auto it = slots.find(type);
    if (it == slots.end()) {
        info.typeName = type.name();
        return info;
    }
    const Slot& s = it->second;
    info.typeName = s.typeName;
    info.unused = int(s.free.size());
    info.using_ = int(s.usingMap.size());
    info.acquired = s.acquired;
    info.released = s.released;
    info.added = s.added;
    return info;
}

std::vector<ReferencePoolInfo> ReferencePool::AllInfos() {
    std::vector<ReferencePoolInfo> out;
    for (auto& [type, slot] : Slots())
        out.push_back(InfoOf(type));
    return out;
}

void ReferencePool::RemoveFree(std::type_index type) {
    auto& slots = Slots();
    auto it = slots.find(type);
    if (it == slots.end()) return;
    it->second.free.clear();
    it->second.freeSet.clear();
}

void ReferencePool::ClearAll() {
    // Destroy outside the live table: a destructor may look at the pool.
    auto old = std::move(Slots());
    Slots().clear();
    old.clear();
}

} // namespace framework
