// A fight at home run by the game's own trees alone: search, approach, strike, wait,
// until one side falls.
#include "combat/FightTaskSupport.h"

#include <glm/geometric.hpp>

#include "combat/tasks/FightSeekTasks.h"

using namespace combattest;

namespace {

// A fixture species: a boss that lands its blow half a second into its attack.
class StrikerMonster : public engine::ComponentT<StrikerMonster, Moru::MonsterBaseEntity> {
public:
    // The boss flag is set before the base OnShow, so whatever runs there already sees a boss.
    void OnShow(const framework::UserData& userData) override {
        m_IsBoss = true;
        MonsterBaseEntity::OnShow(userData);
    }
    void Attack(Moru::InsectBaseEntity* target) override {
        MonsterBaseEntity::Attack(target);
        // The target may be gone when the timer fires, so the callback holds a Ref and tests what
        // Get returns instead of keeping the raw pointer.
        engine::Ref<Moru::InsectBaseEntity> victim(target);
        TimerOpenOnce(0.5f, [this, victim] {
            // Cleared before the victim is tested, so a target that died or vanished in the
            // meantime does not leave the striker stuck in its attack.
            isAttacking = false;
            Moru::InsectBaseEntity* t = victim.Get();
            if (t && t->IsHealth())
                t->ApplyDamage(transform(), GetDamage(GetATK(), t->GetDEF()), 0.f, false, false,
                               Moru::FlyHpType::BigInsertAttackHp);
        });
    }
};

// Adds the striker's entity row and logic to the soldier fixture, plus a fight with a list for
// each side. A test joins both fighters first, then drives one fighter's tree with the opposing
// list.
class TreeFightTest : public SoldierFightTest {
protected:
    static constexpr int StrikerRow = 511;
    void SetUp() override {
        SoldierFightTest::SetUp();
        // The name must match the logic name in the row added by ExtraEntityRows, since that is
        // what ties the row to this class.
        Moru::EntityExtension::RegisterLogic<StrikerMonster>("StrikerMonster");
    }
    std::vector<std::string> ExtraEntityRows() const override {
        auto rows = SoldierFightTest::ExtraEntityRows();
        rows.push_back(Row(StrikerRow, {"Bug", "Monster", "Monster", "StrikerMonster", "230", "1"}));
        return rows;
    }
    StrikerMonster* ShowStriker(const glm::vec3& pos) {
        auto data = std::make_shared<Moru::MonsterData>(Moru::EntityExtension::GenerateSerialId(), StrikerRow,
                                                        1, Moru::FightType::None);
        data->SetMaxHP(Moru::IdleNum(1000.f, 0));
        data->SetHP(Moru::IdleNum(1000.f, 0));
        data->SetATK(Moru::IdleNum(40.f, 0));
        data->SetPosition(pos);
        Moru::EntityExtension::ShowEntityCallBack(
            *entities, [](framework::Entity*) {}, data);
        // Showing is given two frames before the lookup by serial id. If the entity is still not
        // there the result is null, which callers must assert.
        Frames(2);
        auto* e = entities->GetEntity(data->SerialId());
        return e ? e->LogicAs<StrikerMonster>() : nullptr;
    }
    TestFight fight;
};

TEST_F(TreeFightTest, AMeleeSoldierSearchesApproachesAndStrikesUntilTheMonsterIsDead) {
    Moru::AntShortSoldierEntity* soldier = Melee({0, 0, 0});
    Moru::MonsterBaseEntity* monster = ShowMonster({6, 0, 0}, 60.f);
    ASSERT_TRUE(soldier && monster);
    soldier->insectBaseData()->SetATK(Moru::IdleNum(25.f, 0));
    monster->insectBaseData()->SetATK(Moru::IdleNum(0.f, 0));
    // Set before the tree is driven, because the approach distance is worked out from both radii.
    soldier->bodyRadius = monster->bodyRadius = 0.32f;
    fight.Join(soldier, Moru::CampType::Player);
    fight.Join(monster, Moru::CampType::Enemy);
    auto* tree = Drive(soldier, "Ant_Short_SholdierBehavior", fight.enemys);
    Frames(1);
    // The search took the monster and counted it; the approach aims 2.3 x both radii short.
    EXPECT_EQ(monster->insectBaseData()->m_IsATKNum, 1);
    auto seeks = tree->FindTasks<Moru::SeekShortSoldier>();
    ASSERT_EQ(seeks.size(), 1u);
    const float shortBy = 2.3f * (soldier->bodyRadius + monster->bodyRadius);
    EXPECT_FLOAT_EQ(shortBy, 1.472f) << "radii 0.32 and 0.32";
    // The destination is read, not the soldier's position, as it has hardly moved after one frame.
    // With the monster at x 6 and a straight approach, the aim lies near x 4.528.
    const glm::vec3 aim = soldier->gameObject()->Get<engine::NavAgent>()->destination();
    EXPECT_NEAR(glm::distance(aim, monster->transform()->position()), shortBy, 1e-3f);

    int frames = 0;
    // The cap of 1800 frames turns a stalled fight into a failed check below instead of an endless
    // loop.
    while (monster->IsHealth() && frames < 60 * 30) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(monster->IsHealth()) << "the monster falls to the soldier's blows";
    EXPECT_LE(glm::distance(soldier->transform()->position(), monster->transform()->position()),
              Moru::SoldierBaseEntity::MeleeReach);
}

TEST_F(TreeFightTest, TheMonstersTreeFightsBackUntilASoldierFalls) {
    Moru::AntShortSoldierEntity* soldier = Melee({0, 0, 0});
    StrikerMonster* monster = ShowStriker({5, 0, 0});
    ASSERT_TRUE(soldier && monster);
    soldier->insectBaseData()->SetATK(Moru::IdleNum(0.f, 0));
    fight.Join(soldier, Moru::CampType::Player);
    fight.Join(monster, Moru::CampType::Enemy);
    // The roles are swapped here: the monster's tree gets the ants as its opponents, and the
    // soldier's attack of 0 keeps it from winning first.
    Drive(monster, "Insect_Fight_Behavior", fight.ants);
    int frames = 0;
    while (soldier->IsHealth() && frames < 60 * 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(soldier->IsHealth());
    // At least 1, not exactly 1, because the count is read after the whole fight, when the search
    // may have run more than once.
    EXPECT_GE(soldier->insectBaseData()->m_IsATKNum, 1) << "picked by the monster's search";
}

// The ranged soldier's tree with no fight centre or area: with the monster 4 away it
// stays where it stands, 8 away it takes a spot 3 to 5 from it, and its first attack
// comes only once it faces the monster within half a degree.
TEST_F(TreeFightTest, ARangedSoldierKeepsItsBandAndAttacksOnlyWhenFacing) {
    struct Case {
        float away;
        bool stays;
    };
    for (const Case c : {Case{4.f, true}, Case{8.f, false}}) {
        SCOPED_TRACE(c.away);
        Moru::AntRemoteSoldierEntity* archer = Ranged({0, 0, 0});
        ASSERT_NE(archer, nullptr);
        // Read back from the transform, so the monster's distance is measured from where the
        // archer really stands.
        const glm::vec3 from = archer->transform()->position();
        // Behind the archer, so that it has to turn.
        Moru::MonsterBaseEntity* monster = ShowMonster(from + glm::vec3(0, 0, -c.away), 1e6f);
        ASSERT_NE(monster, nullptr);
        monster->insectBaseData()->SetATK(Moru::IdleNum(0.f, 0));
        // A stopped tree keeps the monster from walking, so the distance under test stays at 4 or
        // 8.
        monster->m_BehaviourTree->Stop();
        archer->transform()->SetRotation(engine::Quat::LookRotation({0, 0, 1}));
        // A fight local to the pass, so the second case does not find the first case's fighters in
        // its lists.
        TestFight own;
        own.Join(archer, Moru::CampType::Player);
        own.Join(monster, Moru::CampType::Enemy);
        Drive(archer, "Ant_Remote_SholdierBehavior", own.enemys);
        Frames(1);
        const glm::vec3 aim = archer->gameObject()->Get<engine::NavAgent>()->destination();
        const float fromMonster = glm::distance(aim, monster->transform()->position());
        if (c.stays) {
            EXPECT_NEAR(glm::distance(aim, from), 0.f, 1e-3f) << "inside the band: it stays";
        } else {
            // From 8 away the chosen spot must be at least 3 units nearer to the monster to fall
            // inside the band.
            EXPECT_GE(fromMonster, 3.f - 1e-3f);
            EXPECT_LE(fromMonster, 5.f + 1e-3f);
        }
        bool attacked = false;
        for (int frame = 0; frame < 600 && !attacked; ++frame) {
            Frames(1);
            // Attacking is sampled after each frame, so the angle is checked at the end of the
            // first frame that shows an attack.
            if (!archer->isAttacking) continue;
            attacked = true;
            glm::vec3 look = monster->transform()->position() - archer->transform()->position();
            // Height is dropped so that only the turn about the vertical axis counts.
            look.y = 0.f;
            EXPECT_LT(engine::Quat::Angle(archer->transform()->rotation(), engine::Quat::LookRotation(look)),
                      0.5f + 0.05f);
        }
        EXPECT_TRUE(attacked);
        // The tree stops before its owner is hidden, and two more frames let the hiding finish
        // before the next case shows a new pair.
        archer->m_BehaviourTree->Stop();
        for (Moru::InsectBaseEntity* f :
             {static_cast<Moru::InsectBaseEntity*>(archer), static_cast<Moru::InsectBaseEntity*>(monster)})
            Moru::EntityExtension::HideEntity(*entities, f);
        Frames(2);
    }
}

// A soldier switched to the defence group walks to its kind's anchor, joins the defence
// list there and patrols about the patrol point the defenders share.
TEST_F(TreeFightTest, ADefenderWalksToItsAnchorJoinsTheDefenceAndPatrols) {
    soldiers->BuildScene([](int) {});
    soldiers->Init(); // the defence anchors become the trees' globals
    Frames(2);
    // About 7.07 from the anchor at (-2, 0, -2), so the soldier has to walk before it can pass the
    // distance check.
    Moru::AntShortSoldierEntity* soldier = Melee({-3, 0, -9});
    ASSERT_NE(soldier, nullptr);
    soldier->SetInsectGroupType(Moru::InsectGroupType::DefAnt);
    Drive(soldier, "Ant_DEF_Short_SholdierBehavior", std::make_shared<platform::TransformList>());
    const glm::vec3 anchor{-2, 0, -2};
    bool joined = false;
    // Overwritten in the frame of joining, before the patrol can lead the soldier away. If it
    // never joins, the assertion ends the test before this value is read.
    float nearestOnJoin = 1e9f;
    for (int frame = 0; frame < 60 * 20 && !joined; ++frame) {
        Frames(1);
        joined = Contains(soldiers->DefLst(), soldier);
        if (joined) nearestOnJoin = glm::distance(soldier->transform()->position(), anchor);
    }
    ASSERT_TRUE(joined) << "the defender never joined the defence";
    EXPECT_LE(nearestOnJoin, 1.f + 0.3f) << "it joins at its anchor";
    // Then it walks to the shared patrol point (with its own small offset).
    const glm::vec3 patrol = soldiers->defPatrolPos;
    Frames(2);
    const glm::vec3 aim = soldier->gameObject()->Get<engine::NavAgent>()->destination();
    // The offset allowed grows with the list and goes towards positive x and z: with one defender
    // the aim may lie up to 0.15 beyond the patrol point on each axis.
    const float spread = 0.15f * float(soldiers->DefLst()->size());
    EXPECT_GE(aim.x, patrol.x - 1e-4f);
    EXPECT_LE(aim.x, patrol.x + spread + 1e-4f);
    EXPECT_GE(aim.z, patrol.z - 1e-4f);
    EXPECT_LE(aim.z, patrol.z + spread + 1e-4f);
}

} // namespace
