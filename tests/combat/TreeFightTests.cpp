// A fight at home run by the game's own trees alone: search, approach, strike, wait,
// until one side falls.
#include "FightTaskSupport.h"

#include <fstream>
#include <sstream>

#include <glm/geometric.hpp>

#include "combat/FightSeekTasks.h"

using namespace combattest;

namespace {

// A fixture species: a boss that lands its blow half a second into its attack.
class StrikerMonster : public engine::ComponentT<StrikerMonster, Moru::MonsterBaseEntity> {
public:
    void OnShow(const framework::UserData& userData) override {
        m_IsBoss = true;
        MonsterBaseEntity::OnShow(userData);
    }
    void Attack(Moru::InsectBaseEntity* target) override {
        MonsterBaseEntity::Attack(target);
        engine::Ref<Moru::InsectBaseEntity> victim(target);
        TimerOpenOnce(0.5f, [this, victim] {
            isAttacking = false;
            Moru::InsectBaseEntity* t = victim.Get();
            if (t && t->IsHealth())
                t->ApplyDamage(transform(), GetDamage(GetATK(), t->GetDEF()), 0.f, false, false,
                               Moru::FlyHpType::BigInsertAttackHp);
        });
    }
};

class TreeFightTest : public SoldierFightTest {
protected:
    static constexpr int StrikerRow = 511;
    void SetUp() override {
        SoldierFightTest::SetUp();
        Moru::EntityExtension::RegisterLogic<StrikerMonster>("StrikerMonster");
    }
    std::vector<std::string> ExtraEntityRows() const override {
        auto rows = SoldierFightTest::ExtraEntityRows();
        rows.push_back(Row(StrikerRow, {"Bug", "Monster", "Monster", "StrikerMonster", "230", "1"}));
        return rows;
    }
    StrikerMonster* ShowStriker(const glm::vec3& pos) {
        auto data = std::make_shared<Moru::MonsterData>(Moru::EntityExtension::GenerateSerialId(), StrikerRow, 1,
                                                       Moru::FightType::None);
        data->SetMaxHP(Moru::IdleNum(1000.f, 0));
        data->SetHP(Moru::IdleNum(1000.f, 0));
        data->SetATK(Moru::IdleNum(40.f, 0));
        data->SetPosition(pos);
        Moru::EntityExtension::ShowEntityCallBack(*entities, [](framework::Entity*) {}, data);
        Frames(2);
        auto* e = entities->GetEntity(data->SerialId());
        return e ? e->LogicAs<StrikerMonster>() : nullptr;
    }
    // A tree of the game's content, as the resources would load it.
    static std::shared_ptr<const platform::BehaviorTreeAsset> GameTree(const std::string& name) {
        std::ifstream in(std::string(ANT_CONTENT_DIR) + "/Builtin/BehaviorTree/" + name + ".json");
        std::stringstream text;
        text << in.rdbuf();
        return platform::BehaviorTreeAsset::Parse(name, nlohmann::json::parse(text.str()));
    }
    static platform::BehaviorTree* Drive(Moru::InsectBaseEntity* f, const std::string& name,
                                         const platform::TransformListPtr& enemies) {
        platform::BehaviorTree* tree = f->m_BehaviourTree.Get();
        // The fixture's own stand-in of that name goes first: a tree keeps an asset of the
        // same name.
        tree->SetTreeAsset(nullptr);
        tree->SetTreeAsset(GameTree(name));
        tree->SetVariable("AllEnemy", enemies);
        tree->SetEnabled(true);
        if (!tree->IsRunning()) tree->Start();
        return tree;
    }
    TestFight fight;
};

TEST_F(TreeFightTest, AMeleeSoldierSearchesApproachesAndStrikesUntilTheMonsterIsDead) {
    Moru::AntShortSoldierEntity* soldier = Melee({0, 0, 0});
    Moru::MonsterBaseEntity* monster = ShowMonster({6, 0, 0}, 60.f);
    ASSERT_TRUE(soldier && monster);
    soldier->insectBaseData()->SetATK(Moru::IdleNum(25.f, 0));
    monster->insectBaseData()->SetATK(Moru::IdleNum(0.f, 0));
    fight.Join(soldier, Moru::CampType::Player);
    fight.Join(monster, Moru::CampType::Enemy);
    auto* tree = Drive(soldier, "Ant_Short_SholdierBehavior", fight.enemys);
    Frames(1);
    // The search took the monster and counted it; the approach aims 2.3 x both radii short.
    EXPECT_EQ(monster->insectBaseData()->m_IsATKNum, 1);
    auto seeks = tree->FindTasks<Moru::SeekShortSoldier>();
    ASSERT_EQ(seeks.size(), 1u);
    const float shortBy = 2.3f * (soldier->bodyRadius + monster->bodyRadius);
    const glm::vec3 aim = soldier->gameObject()->Get<engine::NavAgent>()->destination();
    EXPECT_NEAR(glm::distance(aim, monster->transform()->position()), shortBy, 1e-3f);

    int frames = 0;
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
    Drive(monster, "Insect_Fight_Behavior", fight.ants);
    int frames = 0;
    while (soldier->IsHealth() && frames < 60 * 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(soldier->IsHealth());
    EXPECT_GE(soldier->insectBaseData()->m_IsATKNum, 1) << "picked by the monster's search";
}

} // namespace
