#pragma once
#include "combat/fighters/InsectBaseEntity.h"
#include "engine/Ref.h"

namespace Moru {

// A unit held across frames by a timer, routine or tween: gone once it is destroyed or
// its pooled entity shows another unit.
class HeldUnit {
public:
    HeldUnit() = default;
    HeldUnit(InsectBaseEntity* unit) : m_Unit(unit), m_Id(unit ? unit->Id() : 0) {}
    InsectBaseEntity* Get() const {
        InsectBaseEntity* unit = m_Unit.Get();
        if (!unit || !unit->Available() || unit->Id() != m_Id) return nullptr;
        return unit;
    }
    explicit operator bool() const { return Get() != nullptr; }

private:
    engine::Ref<InsectBaseEntity> m_Unit;
    int m_Id = 0;
};

} // namespace Moru
