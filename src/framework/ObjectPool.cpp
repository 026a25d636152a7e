#include "framework/ObjectPool.h"

#include "engine/Ref.h"
#include "engine/Time.h"

namespace framework {

ObjectPoolBase::ObjectPoolBase(std::string name, std::type_index type, int capacity)
    : m_Name(std::move(name)), m_Type(type), m_Capacity(std::max(0, capacity)) {}

ObjectPoolBase::~ObjectPoolBase() {
    Shutdown();
}

int ObjectPoolBase::Count() const {
    if (!MayHaveGone()) return int(m_Objects.size());
    return int(
        std::count_if(m_Objects.begin(), m_Objects.end(), [](const Slot& s) { return !s.obj->IsGone(); }));
}

int ObjectPoolBase::FreeCount() const {
    if (!MayHaveGone()) return m_Free;
    return int(std::count_if(m_Objects.begin(), m_Objects.end(),
                             [](const Slot& s) { return !s.inUse && !s.obj->IsGone(); }));
}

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

template <class Pred> void ObjectPoolBase::Forget(Pred gone) {
    std::erase_if(m_Objects, [&](const Slot& s) {
        if (!gone(s)) return false;
        DropTarget(s.obj->Target());
        m_Free -= !s.inUse;
        m_Untracked -= !s.obj->GoneOnlyWithEngineObjects();
        return true;
    });
}

void ObjectPoolBase::ForgetGone() {
    if (MayHaveGone()) {
        m_SweptAtDeaths = engine::Object::Deaths();
        Forget([](const Slot& s) { return s.obj->IsGone(); });
    }
    m_SweptSize = m_Objects.size();
}

void ObjectPoolBase::Add(std::unique_ptr<ObjectBase> obj, bool inUse) {
    if (!obj) throw std::logic_error("ObjectPool '" + m_Name + "': null object");
    // The gone are forgotten once the pool has doubled since the last sweep: each show
    // of a burst costs the same, however many are out at once.
    if (m_Objects.size() >= 2 * m_SweptSize + 16) ForgetGone();
    // Registered twice: the same object, or a live one of the same target (the targets are
    // counted, so only a target seen before is looked for).
    const void* target = obj->Target();
    if (!target || m_Targets.count(target))
        for (auto& s : m_Objects)
            if (s.obj.get() == obj.get() || (target && s.obj->Target() == target && !s.obj->IsGone()))
                throw std::logic_error("ObjectPool '" + m_Name + "': object '" + obj->Name() +
                                       "' is already registered");
    if (target) m_Targets.insert(target);
    Touch(*obj);
    if (inUse) obj->OnSpawn();
    m_Free += !inUse;
    m_Untracked += !obj->GoneOnlyWithEngineObjects();
    m_Objects.push_back({std::move(obj), inUse});
    if (!inUse) ReleaseSurplus();
}

bool ObjectPoolBase::CanTake() const {
    return FreeCount() > 0;
}

ObjectBase* ObjectPoolBase::TakeAny(const std::function<bool(const ObjectBase&)>& match) {
    // Free longest first, so every pooled object comes round in turn. Only a free object
    // that would be taken is asked whether its target lives (a large pool's walk stays
    // cheap); the free ones found gone are forgotten.
    if (m_Free == 0) return nullptr;
    Slot* best = nullptr;
    bool goneSeen = false;
    for (auto& s : m_Objects) {
        if (s.inUse || (best && s.obj->m_LastUseSeq >= best->obj->m_LastUseSeq)) continue;
        if (match && !match(*s.obj)) continue;
        if (s.obj->IsGone()) {
            goneSeen = true;
            continue;
        }
        best = &s;
    }
    ObjectBase* taken = nullptr;
    if (best) {
        best->inUse = true;
        --m_Free;
        taken = best->obj.get();
    }
    if (goneSeen) Forget([](const Slot& s) { return !s.inUse && s.obj->IsGone(); });
    if (!taken) return nullptr;
    Touch(*taken);
    taken->OnSpawn();
    return taken;
}

bool ObjectPoolBase::IsInUse(const void* target) const {
    for (auto& s : m_Objects)
        if (s.obj->Target() == target && !s.obj->IsGone()) return s.inUse;
    return false;
}

void ObjectPoolBase::Return(const void* target) {
    for (auto& s : m_Objects) {
        if (s.obj->Target() != target || s.obj->IsGone()) continue;
        if (!s.inUse)
            throw std::logic_error("ObjectPool '" + m_Name + "': object '" + s.obj->Name() +
                                   "' is not in use");
        s.inUse = false;
        ++m_Free;
        Touch(*s.obj);
        s.obj->OnUnspawn();
        ReleaseSurplus();
        return;
    }
    throw std::logic_error("ObjectPool '" + m_Name + "': returned target is not from this pool");
}

bool ObjectPoolBase::Discard(const void* target, bool isShutdown) {
    for (size_t i = 0; i < m_Objects.size(); ++i) {
        if (m_Objects[i].obj->Target() != target || m_Objects[i].obj->IsGone()) continue;
        ReleaseAt(i, isShutdown);
        return true;
    }
    return false;
}

void ObjectPoolBase::DropTarget(const void* target) {
    if (!target) return;
    if (auto it = m_Targets.find(target); it != m_Targets.end()) m_Targets.erase(it);
}

void ObjectPoolBase::ReleaseAt(size_t index, bool isShutdown) {
    DropTarget(m_Objects[index].obj->Target());
    m_Free -= !m_Objects[index].inUse;
    m_Untracked -= !m_Objects[index].obj->GoneOnlyWithEngineObjects();
    auto obj = std::move(m_Objects[index].obj);
    m_Objects.erase(m_Objects.begin() + long(index));
    obj->Release(isShutdown);
}

size_t ObjectPoolBase::NextToGo() const {
    size_t victim = m_Objects.size();
    for (size_t i = 0; i < m_Objects.size(); ++i) {
        auto& s = m_Objects[i];
        if (s.inUse || s.obj->Locked() || s.obj->IsGone()) continue;
        if (victim == m_Objects.size()) {
            victim = i;
            continue;
        }
        auto& v = *m_Objects[victim].obj;
        if (s.obj->Priority() < v.Priority() ||
            (s.obj->Priority() == v.Priority() && s.obj->m_LastUseSeq < v.m_LastUseSeq))
            victim = i;
    }
    return victim;
}

void ObjectPoolBase::ReleaseSurplus() {
    // The free count kept counts the gone too, so within it there is nothing to release.
    if (m_Free <= m_Capacity) return;
    while (FreeCount() > m_Capacity) {
        const size_t victim = NextToGo();
        if (victim == m_Objects.size()) return; // only locked ones left
        ReleaseAt(victim, false);
    }
}

void ObjectPoolBase::ReleaseFree() {
    ForgetGone();
    for (size_t victim = NextToGo(); victim != m_Objects.size(); victim = NextToGo())
        ReleaseAt(victim, false);
}

void ObjectPoolBase::Update(double now) {
    if (!(m_ExpireTime < std::numeric_limits<float>::infinity())) return;
    ForgetGone();
    // Every expired one out of the pool in one pass (a large pool may have thousands
    // expire together), then released unused longest first.
    std::vector<std::unique_ptr<ObjectBase>> expired;
    std::erase_if(m_Objects, [&](Slot& s) {
        if (s.inUse || s.obj->Locked() || now - s.obj->LastUseTime() < m_ExpireTime) return false;
        DropTarget(s.obj->Target());
        --m_Free;
        m_Untracked -= !s.obj->GoneOnlyWithEngineObjects();
        expired.push_back(std::move(s.obj));
        return true;
    });
    std::sort(expired.begin(), expired.end(),
              [](const auto& a, const auto& b) { return a->m_LastUseSeq < b->m_LastUseSeq; });
    for (auto& obj : expired)
        obj->Release(false);
}

void ObjectPoolBase::Shutdown() {
    ForgetGone();
    auto all = std::move(m_Objects);
    m_Objects.clear();
    m_Targets.clear();
    m_Free = 0;
    m_Untracked = 0;
    // In use first, in the order they came, then the free ones unused longest first.
    std::stable_sort(all.begin(), all.end(), [](const Slot& a, const Slot& b) {
        if (a.inUse != b.inUse) return a.inUse;
        return !a.inUse && a.obj->m_LastUseSeq < b.obj->m_LastUseSeq;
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
