#pragma once
#include <memory>

#include "combat/InsectBaseEntity.h"
#include "save/records/SaveSpecialAntData.h"

namespace Moru {

// The entity base of the hero ants: a fighter whose save record is the hero's record.
// Derived logics derive from engine::ComponentT<Derived, SpecialAntBaseEntity>.
class SpecialAntBaseEntity : public InsectBaseEntity {
public:
    // The hero's record, or none while the entity shows no hero.
    std::shared_ptr<SaveSpecialAntInfo> Info() const {
        return std::dynamic_pointer_cast<SaveSpecialAntInfo>(m_SaveData);
    }
};

// The base of the melee heroes; the target searches count it and its kinds as melee.
class SpecialAntShortEntity : public SpecialAntBaseEntity {};

// The base of the ranged heroes.
class SpecialAntRemoteEntity : public SpecialAntBaseEntity {};

// The base of the garrison (support) heroes.
class SpecialAntGarrisonEntity : public SpecialAntBaseEntity {};

} // namespace Moru
