#pragma once
#include <string>

#include "combat/fighters/MonsterBaseEntity.h"
#include "core/IdleNum.h"
#include "engine/Ref.h"

namespace Moru {

// The personal boss: it never dies of hits. When its HP runs out it pauses, grows and a
// second later comes back one level higher with full HP and multiplied stats. Every hit
// it takes is reported so the fight adds up the damage; it drives the HUD's boss bar.
// The two other skills of its kind are not started by anything and are not built.
class BossLadybugEntity : public engine::ComponentT<BossLadybugEntity, MonsterBaseEntity> {
public:
    static constexpr int Skill3Row = 1203;
    static constexpr int ArmourRow = 1204;
    static constexpr float Skill3Time = 1.8f;
    static constexpr float RangeSqr = 100.f;
    static constexpr float LevelUpDelay = 1.f;

    IdleNum baseHP{"25_2"};
    float ATK_factor = 6.1f;
    float DEF_factor = 2.1f;
    float HP_factor = 2.1f;
    int skillIndex = 0;
    bool isPause = false;
    int damageIndex = 0;
    engine::Ref<engine::Transform> oriPos;
    float value = 0.f;
    float value01 = 0.f;

    int DamageIndex() const { return damageIndex; }
    // Max HP of a level whose index (levels cleared) is n: base x 2.1^n in single precision.
    static IdleNum LevelHP(const IdleNum& base, float factor, int n);

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void Attack(InsectBaseEntity* target) override;
    void NormalAttack(InsectBaseEntity* target) override;
    void ApplyDamage(engine::Transform* attacker, const IdleNum& damage, float hitHeight, bool isCrit,
                     bool isSkillAttack, FlyHpType flyHpType) override;
    void HpChange(const IdleNum& hp, int increaseType, bool showEffect) override;

    // The skill-3 strike (the clip mark 1.8 s into "Skill03").
    void Skill3Strike();

private:
    void Skill3Start();
    void LevelLogic(const IdleNum& amount);
    void MoveToOri();
    engine::Ref<InsectBaseEntity> m_Target;
};

} // namespace Moru
