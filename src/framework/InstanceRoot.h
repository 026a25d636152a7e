#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "framework/ObjectPool.h"

namespace framework {

// Where a service keeps its pooled instances (forms, entities): a root object that
// survives scene loads, tagged for the game's lookups, with an inactive staging child
// where new instances are cloned, so their OnInit runs before any of their components is
// enabled. Makes whichever of the two is missing; returns the root.
engine::GameObject* EnsureInstanceRoot(engine::Ref<engine::GameObject>& root,
                                       engine::Ref<engine::GameObject>& staging, const std::string& rootName,
                                       const std::string& tag, const std::string& stagingName);

// A form or entity instance in its asset's or group's pool, known by its record
// component (UIForm, Entity) on the instance's root object. Dropped by the pool, its
// logic hears OnRecycle and its object is destroyed (at shutdown the services destroy
// the group objects themselves). An object destroyed from outside is simply forgotten.
template <class TRecord> class PooledInstance : public ObjectBase {
public:
    PooledInstance(TRecord* record, const std::string& assetName) : m_Record(record) {
        Initialize(assetName, record);
    }
    TRecord* Record() const { return m_Record.Get(); }
    bool IsGone() const override { return !m_Record; }
    bool GoneOnlyWithEngineObjects() const override { return true; }
    void Release(bool isShutdown) override {
        TRecord* record = m_Record.Get();
        if (!record) return;
        record->Logic()->OnRecycle();
        if (!isShutdown) engine::Destroy(record->gameObject());
    }

private:
    engine::Ref<TRecord> m_Record;
};

} // namespace framework
