/*
 * Keeps a list of pointers to the live save records and runs their encode or decode steps.
 * Constructors add a record and the destructor removes it, using the slot number stored in the
 * record. Encode and Decode attach the registry to the event pool if there is one and fire the
 * event, which returns through the handlers into Broadcast; if it was not fired, they broadcast
 * directly. Removal during a broadcast leaves an empty slot, and the outermost broadcast closes
 * the gaps at its end.
 */
#include "save/archive/SaveBaseArchiveData.h"

#include <algorithm>

#include "events/FireEvent.h"
#include "framework/ReferencePool.h"

namespace Moru {
namespace {
struct RegistryState {
    std::vector<SaveBaseArchiveData*> records;
    // A depth count, not a flag: a step may start another broadcast, and the inner one must not
    // compact the list under the outer loop.
    int broadcasting = 0;
    bool holes = false; // records removed during a broadcast left empty slots
};
// Never destroyed: records held by singletons die at exit, after function statics.
RegistryState& RecordRegistries() {
    static auto* s = new RegistryState;
    return *s;
}
} // namespace

SaveBaseArchiveData::SaveBaseArchiveData() {
    SaveRecordRegistry::Add(this);
}

SaveBaseArchiveData::SaveBaseArchiveData(const SaveBaseArchiveData& other)
    : keyNetStorage(other.keyNetStorage), m_antAssignNum(other.m_antAssignNum) {
    SaveRecordRegistry::Add(this);
}

SaveBaseArchiveData& SaveBaseArchiveData::operator=(const SaveBaseArchiveData& other) {
    // The slot number is left alone. With the other record's number, Remove would find a foreign
    // pointer there and leave this one dangling in the list.
    keyNetStorage = other.keyNetStorage;
    m_antAssignNum = other.m_antAssignNum;
    return *this;
}

SaveBaseArchiveData::~SaveBaseArchiveData() {
    SaveRecordRegistry::Remove(this);
}

void SaveRecordRegistry::Add(SaveBaseArchiveData* record) {
    auto& s = RecordRegistries();
    record->m_RegistryIndex = s.records.size();
    s.records.push_back(record);
}

void SaveRecordRegistry::Remove(SaveBaseArchiveData* record) {
    auto& s = RecordRegistries();
    size_t i = record->m_RegistryIndex;
    if (i >= s.records.size() || s.records[i] != record) return;
    if (s.broadcasting) {
        s.records[i] = nullptr;
        s.holes = true;
        return;
    }
    // The last record fills the gap, so removal needs no search or shifting. With slots A, B, C,
    // D, removing B gives A, D, C and sets D's index to 1; list order is therefore not
    // construction order.
    SaveBaseArchiveData* last = s.records.back();
    s.records[i] = last;
    last->m_RegistryIndex = i;
    s.records.pop_back();
}

size_t SaveRecordRegistry::Count() {
    auto& s = RecordRegistries();
    return size_t(std::count_if(s.records.begin(), s.records.end(), [](auto* r) { return r != nullptr; }));
}

template <bool Encode> void SaveRecordRegistry::Broadcast(const void* sender, framework::GameEventArgs& e) {
    auto& s = RecordRegistries();
    ++s.broadcasting;
    const size_t n = s.records.size();
    // Slots are read by index because a step may create records, and the push_back can move the
    // vector's storage.
    for (size_t i = 0; i < n; ++i) {
        SaveBaseArchiveData* r = s.records[i];
        if (!r) continue;
        if constexpr (Encode)
            r->OnEncoded(sender, e);
        else
            r->OnDecoded(sender, e);
    }
    if (--s.broadcasting == 0 && s.holes) {
        // Remove relies on the stored indexes, so they are renumbered after compaction: A, null, C
        // becomes A, C, and C's index goes from 2 to 1.
        std::erase(s.records, nullptr);
        for (size_t i = 0; i < s.records.size(); ++i)
            s.records[i]->m_RegistryIndex = i;
        s.holes = false;
    }
}

void SaveRecordRegistry::BroadcastEncode(const void* sender, framework::GameEventArgs& e) {
    Broadcast<true>(sender, e);
}

void SaveRecordRegistry::BroadcastDecode(const void* sender, framework::GameEventArgs& e) {
    Broadcast<false>(sender, e);
}

namespace {
template <class E>
void FireOrBroadcast(const void* sender, void (*broadcast)(const void*, framework::GameEventArgs&)) {
    if (auto* pool = framework::Svc<framework::EventPool>()) SaveRecordRegistry::Attach(*pool);
    // Once the event has been fired the handlers have done the work; going on would run the steps
    // a second time.
    if (FireEventNow<E>(sender)) return;
    E* e = E::Create();
    broadcast(sender, *e);
    framework::ReferencePool::Release(e);
}
} // namespace

void SaveRecordRegistry::Encode(const void* sender) {
    FireOrBroadcast<UserEncodeEventArgs>(sender, &BroadcastEncode);
}

void SaveRecordRegistry::Decode(const void* sender) {
    FireOrBroadcast<UserDecodeEventArgs>(sender, &BroadcastDecode);
}

void SaveRecordRegistry::OnEncodeEvent(const void* sender, UserEncodeEventArgs& e) {
    BroadcastEncode(sender, e);
}

void SaveRecordRegistry::OnDecodeEvent(const void* sender, UserDecodeEventArgs& e) {
    BroadcastDecode(sender, e);
}

bool SaveRecordRegistry::IsAttached(const framework::EventPool& pool) {
    return pool.Check<UserEncodeEventArgs>(framework::EventHandler::Function(&OnEncodeEvent)) &&
           pool.Check<UserDecodeEventArgs>(framework::EventHandler::Function(&OnDecodeEvent));
}

void SaveRecordRegistry::Attach(framework::EventPool& pool) {
    auto encode = framework::EventHandler::Function(&OnEncodeEvent);
    auto decode = framework::EventHandler::Function(&OnDecodeEvent);
    // The check makes repeated Attach calls harmless. A second subscription would run each
    // record's step twice per event.
    if (!pool.Check<UserEncodeEventArgs>(encode)) pool.Subscribe<UserEncodeEventArgs>(encode);
    if (!pool.Check<UserDecodeEventArgs>(decode)) pool.Subscribe<UserDecodeEventArgs>(decode);
}

} // namespace Moru
