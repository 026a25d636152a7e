#pragma once
#include <map>
#include <vector>

#include <glm/vec3.hpp>

#include "battles/cards/OccupyCard.h"
#include "core/IdleNum.h"
#include "heroes/battle/HeldUnit.h"

namespace Moru {

// Heals the healthy units every 2 seconds while the run's state is fighting, which no
// level reaches: as the run stands it never heals.
class CardNaturalFeedback : public OccupyCard {
public:
    bool isPause = false;
    float interval = 2.f;
    float remainTime = 0.f;

    void Update(float deltaTime) override;
    void UseCard() override;
};

// Gives the healthy units a shield of its percent of their maximum health every 15
// seconds, the first 15 seconds after it is made. Only the hit hook spends a shield.
class CardMaxHPShield : public OccupyCard {
public:
    static constexpr int ShieldEffectId = 47009;

    float CD = 15.f;
    float percent = 0.f;
    float remainTime = 0.f;
    // By the unit's serial id: its shield in percent of its maximum health.
    struct Shield {
        HeldUnit unit;
        float percent = 0.f;
    };
    std::map<int, Shield> shieldDic;
    // By the unit's serial id: the serial id of its shield effect.
    std::map<int, int> effectDic;

    void Init() override;
    void Update(float deltaTime) override;
    void Clear() override;
    void UseCard() override;
    void CreateShield();
    void ShowEffect(InsectBaseEntity& unit);
    // The damage left after the unit's shield has taken its part.
    IdleNum UesShield(InsectBaseEntity* ent, const IdleNum& damage);

private:
    void DropShield(int unitId);
};

// Strikes the enemies round their centre, on its first counted frame and then every
// `interval` seconds while the run's state is not fighting.
class CardSkyfire : public OccupyCard {
public:
    static constexpr int EffectId = 45112;
    static constexpr float Range = 3.f;
    static constexpr float Delay = 0.3f;

    float interval = 0.f;
    float remainTime = 0.f;

    void Init() override;
    void Update(float deltaTime) override;
    void UseCard() override;
    void SetInterval() { interval = FloatOf(HeroSkills::Cell::Value); }
};

// Sends a tornado from a random point round the enemies' centre through it; it hits each
// enemy once per flight and may give its buffs. Its Value is both the interval in seconds
// and the buff chance in percent; the countdown waits while the tornado flies.
class CardTornado : public OccupyCard {
public:
    static constexpr int EffectId = 45111;
    static constexpr int SoundId = 10005;
    static constexpr float Range = 2.5f;
    static constexpr float Share = 0.15f;
    static constexpr float Flight = 1.f;

    bool isPause = false;
    float interval = 0.f;
    float remainTime = 0.f;

    void Init() override;
    void Update(float deltaTime) override;
    void UseCard() override;
    void SetInterval() { interval = FloatOf(HeroSkills::Cell::Value); }
};

// The mean position of the enemies of the run; false when there are none.
bool EnemyCentre(glm::vec3& centre);

} // namespace Moru
