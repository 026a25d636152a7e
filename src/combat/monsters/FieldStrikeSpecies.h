#pragma once
#include <string>

#include "combat/fighters/MonsterBaseEntity.h"

namespace Moru {

// Species whose normal strike reaches every ant of the fight and whose one skill is
// their own JumpAttack.
#define MORU_FIELD_STRIKE_SPECIES(Name, Extra)                                                               \
    class Name : public engine::ComponentT<Name, MonsterBaseEntity> {                                        \
    public:                                                                                                  \
        void OnInit(const framework::UserData& userData) override;                                           \
        void OnShow(const framework::UserData& userData) override;                                           \
        void Attack(InsectBaseEntity* target) override;                                                      \
        void JumpAttack(InsectBaseEntity* target) override;                                                  \
        void AttackEvent(const std::string& text) override;                                                  \
        Extra                                                                                                \
    };

// A hop in place with a strike around the landing point.
MORU_FIELD_STRIKE_SPECIES(NemopteridaeEntity, void GroupAttack();)
// A stomp that strikes every ant of the fight after 1 s.
MORU_FIELD_STRIKE_SPECIES(AtractomorphaEntity, void GroupAttack();)
// An instant strike on every living ant at 1.5 times the damage.
MORU_FIELD_STRIKE_SPECIES(EarwigsEntity, )
// Two volleys that fall where the ants stand.
MORU_FIELD_STRIKE_SPECIES(AlcimocorisEntity, void Shoot();)

#undef MORU_FIELD_STRIKE_SPECIES

} // namespace Moru
