#pragma once
#include <string>
#include <vector>

#include "combat/fighters/MonsterBaseEntity.h"

namespace Moru {

// One brawler's numbers: its clip events, the placement and reach of its strike, its
// sweep, its leap and its landing blow (BrawlerSpecies.cpp holds the table).
struct BrawlerRow;

// The brawlers: the species that fight with the mantis's three moves, a close strike, a
// sweep as the skill HitAttack and a leap with a landing blow as the skill JumpAttack,
// each move played with the numbers of the species' row. A species with a move of its
// own overrides that move.
class BrawlerEntity : public engine::ComponentT<BrawlerEntity, MonsterBaseEntity> {
public:
    explicit BrawlerEntity(const BrawlerRow& row) : m_Row(&row) {}

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnDead() override;
    void JumpAttack(InsectBaseEntity* target) override;
    // The slash effect.
    void AttackEvent(const std::string& text) override;
    // The close blow on the target; the swing is over either way.
    void AttackDamageEvent(const std::string& text) override;
    // The sweep.
    void HitAttackEvent(const std::string& text) override;
    // The landing blow around the brawler (or 1 ahead of it).
    void GroupAttack();

protected:
    // The row's sweep: its wave moved 2 ahead, or the brawler's own body charge.
    void SweepMove();

    const BrawlerRow* m_Row;
};

// The mantis: the leap comes down on its target.
class MantisEntity : public engine::ComponentT<MantisEntity, BrawlerEntity> {
public:
    MantisEntity();
};

// The wasp: it hovers at the top of its leap and strikes its target once more after it.
class WaspEntity : public engine::ComponentT<WaspEntity, BrawlerEntity> {
public:
    WaspEntity();
};

// The beetle: a wider wave and a lower, quicker leap.
class BeatleEntity : public engine::ComponentT<BeatleEntity, BrawlerEntity> {
public:
    BeatleEntity();
};

// The locust: a ballistic hop that comes down at its target's height.
class LocustEntity : public engine::ComponentT<LocustEntity, BrawlerEntity> {
public:
    LocustEntity();
};

// The spider: its leap is a web ball that binds the ants it lands on.
class SpiderMEntity : public engine::ComponentT<SpiderMEntity, BrawlerEntity> {
public:
    SpiderMEntity();

    // Shown web balls (serial ids), hidden when the fight ends.
    std::vector<int> effectList;

    void FightFinish(SceneType sceneType) override;
    void JumpAttack(InsectBaseEntity* target) override;
    void JumpEvent(const std::string& text) override;
    void GroupAttack(engine::Transform* ball);
    void HideEffect();
};

// The waterbug: a strike or a bite, a body charge and a leap onto its target.
class WaterbugEntity : public engine::ComponentT<WaterbugEntity, BrawlerEntity> {
public:
    WaterbugEntity();

    void Attack(InsectBaseEntity* target) override;
    // The bite's clip handler, on "PickUp".
    virtual void PickUp(const std::string& text);
    // Starts the bite.
    void PickUp(InsectBaseEntity* target);
};

// The stick insect: a body charge with a blow as its normal attack, and a ring blast as
// its only skill.
class StickEntity : public engine::ComponentT<StickEntity, BrawlerEntity> {
public:
    StickEntity();

    void JumpAttack(InsectBaseEntity* target) override;
    // The body charge.
    void AttackEvent(const std::string& text) override;
    // The ring blast.
    void HitAttackEvent(const std::string& text) override;
};

} // namespace Moru
