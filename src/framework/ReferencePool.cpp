/*
 * Files recyclable objects by type: a slot owns its objects and lists the free ones. Release
 * clears an object and puts it back on its slot's list. The slot pointers kept by objects and by
 * Acquire hold until ClearAll raises the generation.
 */
#include "framework/ReferencePool.h"

#include <algorithm>
#include <stdexcept>

namespace framework {

std::unordered_map<std::type_index, std::unique_ptr<ReferencePool::Slot>>& ReferencePool::Slots() {
    static std::unordered_map<std::type_index, std::unique_ptr<Slot>> slots;
    return slots;
}

uint64_t& ReferencePool::Generation() {
    static uint64_t generation = 1;
    return generation;
}

ReferencePool::Slot& ReferencePool::SlotOf(std::type_index type, const char* name) {
    auto& slots = Slots();
    auto it = slots.find(type);
    if (it == slots.end()) {
        // The slot is allocated on its own, so a rehash of the table does not move it.
        it = slots.emplace(type, std::make_unique<Slot>()).first;
        it->second->typeName = name;
    }
    return *it->second;
}

void ReferencePool::Release(IReference* obj) {
    if (!obj) throw std::logic_error("ReferencePool::Release: null reference");
    if (obj->m_PoolState == IReference::PoolState::Free)
        throw std::logic_error(std::string("ReferencePool::Release: object of type ") + typeid(*obj).name() +
                               " is already in the pool");
    const bool fromPool = obj->m_PoolState == IReference::PoolState::Using;
    Slot* slot = static_cast<Slot*>(obj->m_PoolSlot);
    // Clear runs before any bookkeeping changes: if it throws, the object is not listed as free
    // and its figures stay as they were.
    obj->Clear();
    if (fromPool) {
        slot->usingCount--;
    } else {
        // Built with new by the caller: the pool adopts it.
        const std::type_info& ti = typeid(*obj);
        slot = &SlotOf(std::type_index(ti), ti.name());
        obj->m_PoolSlot = slot;
        slot->owned.emplace_back(obj);
        slot->free.reserve(slot->owned.capacity());
    }
    obj->m_PoolState = IReference::PoolState::Free;
    slot->released++;
    slot->free.push_back(obj);
}

ReferencePoolInfo ReferencePool::InfoOf(std::type_index type) {
    ReferencePoolInfo info;
    auto& slots = Slots();
    auto it = slots.find(type);
    if (it == slots.end()) {
        info.typeName = type.name();
        return info;
    }
    const Slot& s = *it->second;
    info.typeName = s.typeName;
    info.unused = int(s.free.size());
    info.using_ = s.usingCount;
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
    Slot& s = *it->second;
    // Emptied before the erase deletes what these pointers lead to; objects in use and the figures
    // stay.
    s.free.clear();
    std::erase_if(s.owned, [](const std::unique_ptr<IReference>& o) {
        return o->m_PoolState == IReference::PoolState::Free;
    });
}

void ReferencePool::ClearAll() {
    // Destroy outside the live table: a destructor may look at the pool.
    auto old = std::move(Slots());
    // A map that was moved from has unspecified contents, hence the explicit clear.
    Slots().clear();
    // Raised before the objects die, so an Acquire made by a destructor looks up a new slot
    // instead of using its cached one.
    Generation()++;
    old.clear();
}

} // namespace framework
