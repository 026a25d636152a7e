#pragma once
#include <string>

#include "combat/fighters/MonsterBaseEntity.h"

namespace Moru {

// The leaping species: a normal strike on every ant of the fight and a leap whose damage
// comes from the "SkillAttack" clip. Their values sit in one table in the source.
#define MORU_LEAPING_SPECIES(Name)                                                                           \
    class Name : public engine::ComponentT<Name, MonsterBaseEntity> {                                        \
    public:                                                                                                  \
        void OnInit(const framework::UserData& userData) override;                                           \
        void OnShow(const framework::UserData& userData) override;                                           \
        void Attack(InsectBaseEntity* target) override;                                                      \
        void JumpAttack(InsectBaseEntity* target) override;                                                  \
        void AttackEvent(const std::string& text) override;                                                  \
        void JumpEvent(const std::string& text) override;                                                    \
    };

MORU_LEAPING_SPECIES(NotodontidaeEntity)
MORU_LEAPING_SPECIES(PyropsEntity)
MORU_LEAPING_SPECIES(ReduviidaeEntity)
MORU_LEAPING_SPECIES(ActiasEntity)
MORU_LEAPING_SPECIES(AnisocelisEntity)
MORU_LEAPING_SPECIES(CarabusEntity)
MORU_LEAPING_SPECIES(EupatorusEntity)
MORU_LEAPING_SPECIES(ThornbugEntity)

#undef MORU_LEAPING_SPECIES

} // namespace Moru
