/*
 * Keeps objects for reuse, each pool owning its objects in one array and indexing them by target
 * and, while free, in a list per name ordered by when they were freed. Add registers an object,
 * the Take methods claim a free one, Return links it back, and ReleaseAt or a sweep removes it.
 * Array indices, target keys, free links and the two counters must change together, so the
 * bookkeeping is mostly finished before an object's own callbacks run. Objects whose target died
 * elsewhere are forgotten without Release. The pool set at the end finds pools by type and name
 * and drives their updates and shutdown.
 */
#include "framework/ObjectPool.h"

#include "engine/Ref.h"
#include "engine/Time.h"

namespace framework {

ObjectPoolBase::ObjectPoolBase(std::string name, std::type_index type, int capacity)
    : m_Name(std::move(name)), m_Type(type), m_Capacity(std::max(0, capacity)) {}

ObjectPoolBase::~ObjectPoolBase() {
    Shutdown();
}

// While nothing can have died since the last sweep the array size is exact; otherwise the live
// ones are counted one by one.
int ObjectPoolBase::Count() const {
    if (!MayHaveGone()) return int(m_Objects.size());
    return int(
        std::count_if(m_Objects.begin(), m_Objects.end(), [](const Slot& s) { return !s.obj->IsGone(); }));
}

int ObjectPoolBase::FreeCount() const {
    if (!MayHaveGone()) return m_Free;
    return int(std::count_if(m_Objects.begin(), m_Objects.end(),
                             [](const Slot& s) { return !s.obj->m_InUse && !s.obj->IsGone(); }));
}

// Objects that go only with engine objects need a check only when the engine's death count has
// moved since the sweep. A single untracked object keeps this true, since no counter reports its
// going.
bool ObjectPoolBase::MayHaveGone() const {
    return m_Untracked > 0 || engine::Object::Deaths() != m_SweptAtDeaths;
}

void ObjectPoolBase::SetCapacity(int capacity) {
    m_Capacity = std::max(0, capacity);
    ReleaseSurplus();
}

void ObjectPoolBase::Touch(ObjectBase& obj) {
    obj.m_LastUseTime = engine::Time::realSinceStart;
    obj.m_LastUseSeq = ++m_Seq;
}

// Objects become free only as they are touched, so each list, appended to, stays in the
// order they were freed.
void ObjectPoolBase::LinkFree(ObjectBase& obj) {
    // The object keeps a pointer to this map entry, so entries stay in place, even when empty,
    // until Shutdown.
    FreeList& list = m_FreeByName[obj.Name()];
    obj.m_FreeList = &list;
    obj.m_PrevFree = list.last;
    obj.m_NextFree = nullptr;
    (list.last ? list.last->m_NextFree : list.first) = &obj;
    list.last = &obj;
    ++m_Free;
}

// The list head is needed only when the object is first or last; one in the middle is unlinked
// through its neighbours alone. Objects in use are on no list, so callers check that first.
void ObjectPoolBase::UnlinkFree(ObjectBase& obj) {
    if (!obj.m_PrevFree || !obj.m_NextFree) {
        FreeList& list = *static_cast<FreeList*>(obj.m_FreeList);
        if (!obj.m_PrevFree) list.first = obj.m_NextFree;
        if (!obj.m_NextFree) list.last = obj.m_PrevFree;
    }
    if (obj.m_PrevFree) obj.m_PrevFree->m_NextFree = obj.m_NextFree;
    if (obj.m_NextFree) obj.m_NextFree->m_PrevFree = obj.m_PrevFree;
    obj.m_PrevFree = obj.m_NextFree = nullptr;
    --m_Free;
}

void ObjectPoolBase::Reindex() {
    for (size_t i = 0; i < m_Objects.size(); ++i)
        m_Objects[i].obj->m_Index = i;
}

// Drops matching objects without calling Release. Each one leaves the target index, free list and
// untracked count before the erase destroys it, and the survivors are renumbered because the erase
// shifts them.
template <class Pred> void ObjectPoolBase::Forget(Pred gone) {
    const size_t before = m_Objects.size();
    std::erase_if(m_Objects, [&](const Slot& s) {
        if (!gone(s)) return false;
        DropTarget(s.obj.get());
        if (!s.obj->m_InUse) UnlinkFree(*s.obj);
        m_Untracked -= !s.obj->GoneOnlyWithEngineObjects();
        return true;
    });
    if (m_Objects.size() != before) Reindex();
}

void ObjectPoolBase::ForgetGone() {
    if (MayHaveGone()) {
        m_SweptAtDeaths = engine::Object::Deaths();
        Forget([](const Slot& s) { return s.obj->IsGone(); });
    }
    m_SweptSize = m_Objects.size();
}

// Keys are recorded when an object is added, so a hit counts only if the object still has that
// target. An object added with a null target may have gained one since: it is found under the null
// key and moved to its real key, making the next look-up direct.
ObjectBase* ObjectPoolBase::Find(const void* target) const {
    auto [first, last] = m_Targets.equal_range(target);
    for (auto it = first; it != last; ++it)
        if (!it->second->IsGone() && it->second->Target() == target) return it->second;
    if (!target) return nullptr;
    auto [nFirst, nLast] = m_Targets.equal_range(nullptr);
    for (auto it = nFirst; it != nLast; ++it) {
        ObjectBase* o = it->second;
        if (o->Target() != target || o->IsGone()) continue;
        m_Targets.erase(it);
        m_Targets.emplace(target, o);
        o->m_Key = target;
        return o;
    }
    return nullptr;
}

void ObjectPoolBase::Add(std::unique_ptr<ObjectBase> obj, bool inUse) {
    // With 10 objects left by the last sweep, the next one comes when an Add finds 36 in the pool.
    if (!obj) throw std::logic_error("ObjectPool '" + m_Name + "': null object");
    // The gone are forgotten once the pool has doubled since the last sweep: each show
    // of a burst costs the same, however many are out at once.
    if (m_Objects.size() >= 2 * m_SweptSize + 16) ForgetGone();
    // Registered twice: the same object, or a live one of the same target.
    const void* target = obj->Target();
    // A gone object with the same target does not count as a duplicate. The loop below also looks
    // under the null key, for the same object registered before it had a target.
    bool twice = target && Find(target);
    for (const void* key : {target, static_cast<const void*>(nullptr)}) {
        auto [first, last] = m_Targets.equal_range(key);
        for (auto it = first; it != last && !twice; ++it)
            twice = it->second == obj.get();
    }
    if (twice)
        throw std::logic_error("ObjectPool '" + m_Name + "': object '" + obj->Name() +
                               "' is already registered");
    ObjectBase& o = *obj;
    m_Targets.emplace(target, &o);
    o.m_Key = target;
    Touch(o);
    o.m_InUse = inUse;
    o.m_AddSeq = ++m_AddSeq;
    o.m_Index = m_Objects.size();
    m_Untracked += !o.GoneOnlyWithEngineObjects();
    m_Objects.push_back({std::move(obj)});
    // OnSpawn and ReleaseSurplus come last, when the object is fully registered. With capacity 0
    // an unlocked object added as free is released at once.
    if (inUse) {
        // Its name's free list made now: its first return in play then takes no memory.
        m_FreeByName.try_emplace(o.Name());
        o.OnSpawn();
    } else {
        LinkFree(o);
        ReleaseSurplus();
    }
}

bool ObjectPoolBase::CanTake() const {
    return FreeCount() > 0;
}

int ObjectPoolBase::FreeCountNamed(const std::string& name) const {
    auto it = m_FreeByName.find(name);
    int n = 0;
    if (it != m_FreeByName.end())
        for (const ObjectBase* o = it->second.first; o; o = o->m_NextFree)
            if (!o->IsGone()) ++n;
    return n;
}

// Returns the earliest freed live object that matches; an empty match accepts any. The next link
// is read first because dropping a gone object destroys it, links included.
ObjectBase* ObjectPoolBase::FirstFree(FreeList& list, const std::function<bool(const ObjectBase&)>& match) {
    for (ObjectBase* o = list.first; o;) {
        ObjectBase* next = o->m_NextFree;
        if (!match || match(*o)) {
            if (!o->IsGone()) return o;
            ReleaseAt(o->m_Index, false, false);
        }
        o = next;
    }
    return nullptr;
}

// Unlinking comes before the in-use mark and OnSpawn after both, so the callback sees the object
// already taken. Null passes through, which lets callers hand on a failed search.
ObjectBase* ObjectPoolBase::Claim(ObjectBase* obj) {
    if (!obj) return nullptr;
    UnlinkFree(*obj);
    obj->m_InUse = true;
    Touch(*obj);
    obj->OnSpawn();
    return obj;
}

ObjectBase* ObjectPoolBase::TakeAny(const std::function<bool(const ObjectBase&)>& match) {
    // Free longest first, so every pooled object comes round in turn: the first of each
    // name's list that matches, the one freed earliest of them. Only a free object that
    // would be taken is asked whether its target lives; the gone ones met are forgotten.
    if (m_Free == 0) return nullptr;
    // Dropping gone objects from a later list cannot invalidate this pointer: removal only
    // shuffles the owning pointers in the array, not the objects.
    ObjectBase* best = nullptr;
    for (auto& [name, list] : m_FreeByName)
        if (ObjectBase* o = FirstFree(list, match); o && (!best || o->m_LastUseSeq < best->m_LastUseSeq))
            best = o;
    return Claim(best);
}

ObjectBase* ObjectPoolBase::TakeNamed(const std::string& name,
                                      const std::function<bool(const ObjectBase&)>& match) {
    if (m_Free == 0) return nullptr;
    // A plain find, so asking for an unknown name creates no list.
    auto it = m_FreeByName.find(name);
    return it == m_FreeByName.end() ? nullptr : Claim(FirstFree(it->second, match));
}

bool ObjectPoolBase::IsInUse(const void* target) const {
    const ObjectBase* o = Find(target);
    return o && o->m_InUse;
}

void ObjectPoolBase::Return(const void* target) {
    ObjectBase* o = Find(target);
    if (!o) throw std::logic_error("ObjectPool '" + m_Name + "': returned target is not from this pool");
    if (!o->m_InUse)
        throw std::logic_error("ObjectPool '" + m_Name + "': object '" + o->Name() + "' is not in use");
    o->m_InUse = false;
    // The new sequence number must be set before linking, or the list would lose its freed order.
    // OnUnspawn then runs before ReleaseSurplus, which may destroy this very object.
    Touch(*o);
    LinkFree(*o);
    o->OnUnspawn();
    ReleaseSurplus();
}

// Works on objects in use and locked ones too; false means no live object has this target.
bool ObjectPoolBase::Discard(const void* target, bool isShutdown) {
    ObjectBase* o = Find(target);
    if (!o) return false;
    ReleaseAt(o->m_Index, isShutdown);
    return true;
}

void ObjectPoolBase::DropTarget(const ObjectBase* obj) {
    // Uses the recorded key rather than Target(), which may have changed since. Several objects
    // can share a key, so the entry is matched by pointer.
    auto [first, last] = m_Targets.equal_range(obj->m_Key);
    for (auto it = first; it != last; ++it)
        if (it->second == obj) {
            m_Targets.erase(it);
            return;
        }
}

// Removes in constant array work: dropping index 1 of 4 moves the object at 3 into 1 and updates
// its index. Release runs last, on an object the pool no longer holds, and is skipped for gone
// ones.
void ObjectPoolBase::ReleaseAt(size_t index, bool isShutdown, bool release) {
    // The last object takes the place (the order they came in is kept by their numbers).
    ObjectBase& o = *m_Objects[index].obj;
    DropTarget(&o);
    if (!o.m_InUse) UnlinkFree(o);
    m_Untracked -= !o.GoneOnlyWithEngineObjects();
    auto obj = std::move(m_Objects[index].obj);
    if (index + 1 != m_Objects.size()) {
        m_Objects[index] = std::move(m_Objects.back());
        m_Objects[index].obj->m_Index = index;
    }
    m_Objects.pop_back();
    if (release) obj->Release(isShutdown);
}

// Picks the lowest priority, then the longest unused: among priority 0 with sequence 9, priority 0
// with sequence 4 and priority 5 with sequence 1, the second goes. Null means that only locked or
// gone objects are free.
ObjectBase* ObjectPoolBase::NextToGo() const {
    ObjectBase* victim = nullptr;
    for (auto& [name, list] : m_FreeByName)
        for (ObjectBase* o = list.first; o; o = o->m_NextFree) {
            if (o->Locked() || o->IsGone()) continue;
            if (!victim || o->Priority() < victim->Priority() ||
                (o->Priority() == victim->Priority() && o->m_LastUseSeq < victim->m_LastUseSeq))
                victim = o;
        }
    return victim;
}

void ObjectPoolBase::ReleaseSurplus() {
    // The free count kept counts the gone too, so within it there is nothing to release.
    if (m_Free <= m_Capacity) return;
    // Capacity limits free objects only. With capacity 2 and three linked, one of them gone, the
    // live count is 2 and nothing is released.
    while (FreeCount() > m_Capacity) {
        ObjectBase* victim = NextToGo();
        if (!victim) return; // only locked ones left
        ReleaseAt(victim->m_Index, false);
    }
}

void ObjectPoolBase::ReleaseFree() {
    ForgetGone();
    // The search starts afresh each time, as the previous victim is destroyed and its Release may
    // have changed the pool.
    for (ObjectBase* victim = NextToGo(); victim; victim = NextToGo())
        ReleaseAt(victim->m_Index, false);
}

void ObjectPoolBase::Update(double now) {
    // An infinite expire time turns expiry off.
    if (!(m_ExpireTime < std::numeric_limits<float>::infinity())) return;
    ForgetGone();
    // Every expired one out of the pool in one pass (a large pool may have thousands
    // expire together), then released unused longest first.
    std::vector<std::unique_ptr<ObjectBase>> expired;
    std::erase_if(m_Objects, [&](Slot& s) {
        // With an expire time of 60, an object last used at 100 stays at 159 and goes at 160.
        if (s.obj->m_InUse || s.obj->Locked() || now - s.obj->LastUseTime() < m_ExpireTime) return false;
        DropTarget(s.obj.get());
        UnlinkFree(*s.obj);
        m_Untracked -= !s.obj->GoneOnlyWithEngineObjects();
        expired.push_back(std::move(s.obj));
        return true;
    });
    if (expired.empty()) return;
    // Indices are stale after the erase and must be right before any Release runs, since that may
    // call back into the pool.
    Reindex();
    std::sort(expired.begin(), expired.end(),
              [](const auto& a, const auto& b) { return a->m_LastUseSeq < b->m_LastUseSeq; });
    for (auto& obj : expired)
        obj->Release(false);
}

void ObjectPoolBase::Shutdown() {
    ForgetGone();
    // The pool is emptied before any Release, so callbacks find nothing in it and a second
    // Shutdown, such as the destructor's, has nothing left to release.
    auto all = std::move(m_Objects);
    m_Objects.clear();
    m_Targets.clear();
    m_FreeByName.clear();
    m_Free = 0;
    m_Untracked = 0;
    // In use first, in the order they came, then the free ones unused longest first.
    std::sort(all.begin(), all.end(), [](const Slot& a, const Slot& b) {
        if (a.obj->m_InUse != b.obj->m_InUse) return a.obj->m_InUse;
        return a.obj->m_InUse ? a.obj->m_AddSeq < b.obj->m_AddSeq : a.obj->m_LastUseSeq < b.obj->m_LastUseSeq;
    });
    for (auto& s : all)
        s.obj->Release(true);
}

ObjectPoolBase* ObjectPool::Find(const std::type_info& type, const std::string& name) const {
    for (auto& p : m_Pools)
        if (p->ObjectType() == std::type_index(type) && p->Name() == name) return p.get();
    return nullptr;
}

bool ObjectPool::Destroy(const std::type_info& type, const std::string& name) {
    for (auto it = m_Pools.begin(); it != m_Pools.end(); ++it) {
        if ((*it)->ObjectType() != std::type_index(type) || (*it)->Name() != name) continue;
        // Taken out of the set first, so a look-up made during its shutdown no longer finds it.
        auto pool = std::move(*it);
        m_Pools.erase(it);
        pool->Shutdown();
        return true;
    }
    return false;
}

void ObjectPool::ReleaseAllFree() {
    for (auto& p : m_Pools)
        p->ReleaseFree();
}

// Ignores the frame times and passes the same clock that Touch stamps objects with, so ages
// compare correctly.
void ObjectPool::Update(float, float) {
    for (auto& p : m_Pools)
        p->Update(engine::Time::realSinceStart);
}

void ObjectPool::Shutdown() {
    auto all = std::move(m_Pools);
    m_Pools.clear();
    for (auto& p : all)
        p->Shutdown();
}

} // namespace framework
