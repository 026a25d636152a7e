#pragma once
#include <vector>

#include "core/IdleNum.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "heroes/battle/SpecialAntBaseEntity.h"
#include "heroes/battle/HeroSkills.h"
#include "platform/TreeValues.h"

// The melee heroes of the epic tier.
namespace Moru {

// A flying slash and a leap that rallies its side, in turn.
class SpecialAnt20201Entity : public engine::ComponentT<SpecialAnt20201Entity, SpecialAntShortEntity> {
public:
    static constexpr float SlashReach = 1.35f;
    static constexpr float SlashWidth = 0.5f;
    static constexpr float LandingRadius = 3.f;
    int index = 0;
    // The opponents of the cast under way.
    platform::TransformListPtr lst;

    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01();
    void SKill02();

private:
    void Land(const HeroSkills::SkillPtr& skill);
};

// A strike on its target with the typed buffs of skill 24, the target marked meanwhile.
class SpecialAnt20202Entity : public engine::ComponentT<SpecialAnt20202Entity, SpecialAntShortEntity> {
public:
    static constexpr int MarkSkill = 24;
    int index = 0;

    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01();
};

// An early normal blow; a dashing phantom copy and a forward cone strike, in turn.
class SpecialAnt20203Entity : public engine::ComponentT<SpecialAnt20203Entity, SpecialAntShortEntity> {
public:
    static constexpr float OwnAttackEventTime = 0.12f;
    static constexpr float CopySpeed = 3.2f;
    static constexpr float DashTime = 1.8f;
    static constexpr float ConeRadius = 5.f;
    static constexpr float ConeHalfAngle = 45.f;
    int index = 0;

    void OnInit(const framework::UserData& userData) override;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01();
    void Skill02();
    // The copy of the hero's object, seen only: its logic, agent, tree and bar are off.
    engine::GameObject* MakeCopy();
    // Within the cone ahead of the hero.
    bool InCone(const engine::Transform* unit) const;
};

// A shockwave around it or a strike on every opponent, drawn among its skills.
class SpecialAnt20204Entity : public engine::ComponentT<SpecialAnt20204Entity, SpecialAntShortEntity> {
public:
    static constexpr int HeroId = 20204;
    int skillIndex = 0;
    std::vector<HeroSkills::SkillPtr> availableSkillList;

    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01(const HeroSkills::SkillPtr& skill);
    void Skill02(const HeroSkills::SkillPtr& skill);
};

} // namespace Moru
