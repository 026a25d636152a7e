#pragma once
#include <string>

#include "combat/fighters/MonsterBaseEntity.h"

namespace Moru {

struct LeapInfo;

// The leaping species: a normal strike on every ant of the fight and a leap whose damage
// comes from the "SkillAttack" clip, played with the values of the species' row (one
// table in the source).
class LeapingEntity : public engine::ComponentT<LeapingEntity, MonsterBaseEntity> {
public:
    explicit LeapingEntity(const LeapInfo& info) : m_Info(&info) {}

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void Attack(InsectBaseEntity* target) override;
    void JumpAttack(InsectBaseEntity* target) override;
    void AttackEvent(const std::string& text) override;
    void JumpEvent(const std::string& text) override;

private:
    const LeapInfo* m_Info;
};

class NotodontidaeEntity : public engine::ComponentT<NotodontidaeEntity, LeapingEntity> {
public:
    NotodontidaeEntity();
};
class PyropsEntity : public engine::ComponentT<PyropsEntity, LeapingEntity> {
public:
    PyropsEntity();
};
class ReduviidaeEntity : public engine::ComponentT<ReduviidaeEntity, LeapingEntity> {
public:
    ReduviidaeEntity();
};
class ActiasEntity : public engine::ComponentT<ActiasEntity, LeapingEntity> {
public:
    ActiasEntity();
};
class AnisocelisEntity : public engine::ComponentT<AnisocelisEntity, LeapingEntity> {
public:
    AnisocelisEntity();
};
class CarabusEntity : public engine::ComponentT<CarabusEntity, LeapingEntity> {
public:
    CarabusEntity();
};
class EupatorusEntity : public engine::ComponentT<EupatorusEntity, LeapingEntity> {
public:
    EupatorusEntity();
};
class ThornbugEntity : public engine::ComponentT<ThornbugEntity, LeapingEntity> {
public:
    ThornbugEntity();
};

} // namespace Moru
