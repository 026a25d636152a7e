// Nest monsters: the attack choice, their intake with its flash, death and removal,
// their tree, the info data, and the nests that show, cool and refill them.
#include "combat/CombatTestSupport.h"

#include <glm/gtc/quaternion.hpp>

#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/MonsterSystem.h"
#include "combat/effects/HPFlyEffect.h"
#include "formulas/EquationUtility.h"
#include "tables/TableEnums.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "events/ColonyEvents.h"
#include "events/FightEvents.h"
#include "events/HeroFightEvents.h"
#include "save/records/SaveMeatCollectMgr.h"
#include "save/records/SaveMonsterMgr.h"
#include "platform/TreeNodes.h"
#include "engine/Camera.h"
#include "framework/UIService.h"
#include "shell/GameEntry.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/input/InputComponent.h"
#include "tables/rows/ShellRows.h"
#include "engine/Time.h"
#include "tables/rows/InsectRows.h"
#include "tables/rows/ProductionRows.h"
#include "tables/rows/RoomLevelRows.h"

using namespace Moru;
using combattest::CombatTest;
using combattest::Row;
using combattest::TestFight;
using combattest::TestFighter;

namespace {

// The entity row that the nest rows, the extra entity rows and the monster data all refer to. They
// must agree, or a nest would ask for a monster that has no row.
constexpr int BugRow = 510;

// An InsectNest row: its group size, kind and level.
std::string Nest(int id, int count, const std::string& kind, int lvOffset) {
    // The cells are read by position, so their order must stay as it is. The tests vary the level,
    // the group size and the kind; the rest is the same for all nests.
    return Row(id, {"None",
                    "1",
                    std::to_string(lvOffset),
                    std::to_string(count),
                    "600",
                    "60",
                    "20",
                    "0",
                    "4",
                    "1.08",
                    "1.1",
                    "1.12",
                    "1.08",
                    "1.15",
                    "1.18",
                    "1.12",
                    "50",
                    kind,
                    "False",
                    "a",
                    "b",
                    "c",
                    std::to_string(BugRow),
                    "1",
                    "m",
                    "n"});
}

class Monsters : public CombatTest {
protected:
    std::vector<std::string> ExtraEntityRows() const override {
        return {Row(BugRow, {"Bug", "Monster", "Monster", "MonsterBaseEntity", "230", "1"}),
                Row(CrownEntity::EntityId, {"Spark", "Effect", "Effect", "CrownEntity", "300", "1"})};
    }
    void SetUp() override {
        CombatTest::SetUp();
        // The group size equals the row id, so the number of monsters shown at a nest also tells
        // which row it was filled from.
        Fill<Rows::DRInsectNest>({Nest(1, 1, "Locust", 1), Nest(2, 2, "Spider", 3), Nest(3, 3, "Wasp", 5)});
        // The meat formulas read the world's factors and the work-ant room.
        FillFromGame<Rows::DRRebornAddition>("RebornAddition");
        FillFromGame<Rows::DRRoomWorkAnt>("RoomWorkAnt");
        events->SetRecording(true);
    }
    // Shows one monster outside the nests and returns its logic, or null if it did not appear.
    // Callers have to check the result before they use it.
    MonsterBaseEntity* ShowMonster(const glm::vec3& pos, float hp = 100.f) {
        auto data =
            std::make_shared<MonsterData>(EntityExtension::GenerateSerialId(), BugRow, 1, FightType::None);
        // The maximum is set first, so the cap is in place when the HP follows.
        data->SetMaxHP(IdleNum(hp, 0));
        data->SetHP(IdleNum(hp, 0));
        data->SetATK(IdleNum(10.f, 0));
        data->SetPosition(pos);
        EntityExtension::ShowEntityCallBack(
            *entities, [](framework::Entity*) {}, data);
        // Showing takes frames to finish, so the entity is looked up by its serial id after two of
        // them and the callback is left empty.
        Frames(2);
        auto* e = entities->GetEntity(data->SerialId());
        return e ? e->LogicAs<MonsterBaseEntity>() : nullptr;
    }
    bool Trigger(MonsterBaseEntity* m, const char* name) {
        return m->m_Anim->GetTrigger(engine::Animator::ParamId(name));
    }
    // Adds up the comparisons as 0 or 1, over all records since SetUp.
    int Fired(int id) const {
        int n = 0;
        for (const auto& r : events->Records())
            n += r.id == id;
        return n;
    }
    TestFight fight;
};

// At 40 of 80 rage the first attack is a plain one. With full rage the attack is a skill, and a
// draw below 0.60 picks the hit attack: 0.59 does, 0.60 itself does not.
TEST_F(Monsters, AFreshMonsterHasFortyOfEightyRageAndChoosesItsSkillByADrawOfSixty) {
    MonsterBaseEntity* m = ShowMonster({0, 0, 0});
    TestFighter* target = ShowFighter({1, 0, 0});
    ASSERT_TRUE(m && target);
    EXPECT_EQ(m->Rage(), 40.f);
    EXPECT_EQ(m->MaxPage(), 80.f);
    m->Attack(target);
    EXPECT_TRUE(Trigger(m, "IsTgAttack")) << "not yet at its limit: a plain attack";
    EXPECT_EQ(m->preAttackType, AttackType::Attack);
    struct Case {
        double draw;
        bool hitAttack;
    } cases[] = {{0.59, true}, {0.60, false}};
    for (auto c : cases) {
        // Brings back what the previous round used up: the rage spent on the skill, the previous
        // attack that now blocks the next skill, and the trigger that may still be set.
        m->m_Rage = 80.f;
        m->preAttackType = AttackType::Attack;
        m->ResetTrigger("IsTgHitAttack");
        auto draws = std::make_shared<engine::ScriptedRandom>();
        draws->Push(c.draw);
        // The scripted source must be in place before Attack, which takes the draw.
        engine::Rng::SetSource(draws);
        m->Attack(target);
        // The skill spends the whole rage and is remembered as Jump, whichever way the draw went.
        EXPECT_EQ(m->Rage(), 0.f);
        EXPECT_EQ(m->preAttackType, AttackType::Jump);
        EXPECT_EQ(Trigger(m, "IsTgHitAttack"), c.hitAttack) << c.draw;
        EXPECT_FALSE(m->CanSkillAttack()) << "a skill never follows a skill";
    }
}

// The 10 damage doubles to 20, which leaves 80 of 100 HP. The flash is the emission keyword on the
// monster's material, switched on by the blow itself and off again a few frames later.
TEST_F(Monsters, ACriticalHitDoublesFlashesAndShowsItsNumberHigher) {
    MonsterBaseEntity* m = ShowMonster({0, 0, 0});
    TestFighter* attacker = ShowFighter({2, 0, 0});
    ASSERT_TRUE(m && attacker);
    ASSERT_EQ(m->m_Material.size(), 1u);
    m->ApplyDamage(attacker->transform(), IdleNum(10.f, 0), 0.f, true, false, FlyHpType::soldierAttackHp);
    EXPECT_EQ(m->m_InsectBaseData->HP(), IdleNum(80.f, 0));
    EXPECT_TRUE(m->m_Material[0]->HasKeyword("_EMISSION"));
    // The number is an entity of its own and needs a frame to be shown.
    Frames(1);
    auto shown = Shown("Effect", 60001);
    ASSERT_EQ(shown.size(), 1u);
    auto* number = shown[0]->LogicAs<HPFlyEffectCustomGravity>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->m_EffectData->OffsetPos(), glm::vec3(0.f, 0.85f, 0.f));
    // The blow was passed in as a soldier's attack, but the critical flag changes the kind of
    // number that is shown.
    EXPECT_EQ(number->m_EffectData->flyHpType, FlyHpType::CritHp);
    Frames(7);
    EXPECT_FALSE(m->m_Material[0]->HasKeyword("_EMISSION"));
    // The fighter base does fire this event for a blow, so listeners cannot count on it for
    // monsters.
    EXPECT_EQ(Fired(HPChangeEventArgs::EventId()), 0) << "the monster intake fires no HP event";
}

// Compares two monsters: one is in mid-attack and dies from 20 damage on 20 HP, the other stands
// idle and keeps 15. The hit trigger goes to the second alone.
TEST_F(Monsters, AKillingBlowWhileAttackingSetsNoHitAndTheBattleRemovesTheDeadThreeSecondsLater) {
    MonsterBaseEntity* m = ShowMonster({0, 0, 0}, 20.f);
    MonsterBaseEntity* idle = ShowMonster({0, 0, 3}, 20.f);
    TestFighter* attacker = ShowFighter({2, 0, 0});
    ASSERT_TRUE(m && idle && attacker);
    // The removal goes through the battle, so the monster has to belong to one before it dies.
    fight.Join(m, CampType::Enemy);
    m->isAttacking = true;
    m->ApplyDamage(attacker->transform(), IdleNum(20.f, 0), 0.f, false, false, FlyHpType::soldierAttackHp);
    idle->ApplyDamage(attacker->transform(), IdleNum(5.f, 0), 0.f, false, false, FlyHpType::soldierAttackHp);
    EXPECT_FALSE(Trigger(m, "IsTgHit"));
    EXPECT_TRUE(Trigger(idle, "IsTgHit"));
    EXPECT_EQ(m->m_InsectBaseData->m_healthState, HealthState::Die);
    // 175 frames are about 2.9 s, just before the removal, and the ten after them lead to about
    // 3.1 s. The body stays in the battle until then.
    Frames(175);
    EXPECT_TRUE(fight.removed.empty());
    Frames(10);
    ASSERT_EQ(fight.removed.size(), 1u);
    EXPECT_EQ(fight.removed[0], m->transform());
}

// RefreshBehavior picks the tree from what the monster is at that moment. A plain base gets none,
// one marked as a boss wanders while it has no battle, and once it has an owner it takes the fight
// tree. A name passed in is used directly, which is how the invader gets its tree here.
TEST_F(Monsters, OnlyASpeciesMonsterPicksATreeAndOnlyAnInvaderHearsTheWithdrawal) {
    MonsterBaseEntity* nest = ShowMonster({0, 0, 0});
    MonsterBaseEntity* invader = ShowMonster({3, 0, 0});
    ASSERT_TRUE(nest && invader);
    EXPECT_FALSE(nest->m_BehaviourTree->HasTree()) << "the base is no species: no tree";
    nest->m_IsBoss = true;
    nest->RefreshBehavior();
    EXPECT_EQ(nest->m_BehaviourTree->TreeAssetName(), MonsterBaseEntity::WanderTree);
    // The owner alone does not change the tree; RefreshBehavior has to be called again after it.
    nest->SetOwnerCtr(&fight);
    nest->RefreshBehavior();
    EXPECT_EQ(nest->m_BehaviourTree->TreeAssetName(), MonsterBaseEntity::FightTree);
    invader->RefreshBehavior(std::string(MonsterBaseEntity::WanderTree));
    for (auto* m : {nest, invader})
        m->EnableBehavior();
    // The trees need a frame to start before the event is fired, since a receiver that is not
    // running yet would miss it.
    Frames(1);
    events->FireNow(this, InvadeWithdrawEventArgs::Create());
    // Looks through the event receivers of the monster's tree and is satisfied with the first one
    // that has got its event.
    auto listened = [](MonsterBaseEntity* m) {
        for (auto* e : m->m_BehaviourTree->FindTasks<platform::EventReceived>())
            if (e->HasReceived()) return true;
        return false;
    };
    EXPECT_TRUE(listened(invader));
    EXPECT_FALSE(listened(nest));
}

// The label shows the meat of one block times the number of blocks. The tip gives 1 * 4 = 4, and
// an upgrade of the hall leaves that alone.
TEST_F(Monsters, TheMeatLabelFollowsWorkAntRoomUpgradesOnly) {
    MonsterBaseEntity* m = ShowMonster({0, 0, 0});
    ASSERT_NE(m, nullptr);
    auto* ui = dynamic_cast<MonsterUI*>(m->m_UI.Get());
    ASSERT_NE(ui, nullptr);
    auto tip = std::make_shared<UIMonsterTipData>();
    tip->id = 1;
    tip->lv = 1;
    tip->blockNum = 4;
    tip->foodNum = IdleNum(1.f, 0);
    ui->Init(m, tip);
    EXPECT_EQ(ui->m_InfoTxt->text, IdleNum(4.f, 0).ToString());
    events->FireNow(this, RoomUpgradeEventArgs::Create(RoomType::Hall, 1));
    EXPECT_EQ(ui->m_InfoTxt->text, IdleNum(4.f, 0).ToString());
    events->FireNow(this, RoomUpgradeEventArgs::Create(RoomType::WorkAnt, 1));
    // The upgrade of the work-ant room recalculates the meat per block from the formula, so the
    // label no longer rests on the 1 stored in the tip.
    IdleNum bite = EquationUtility::CalculateLoadMeatCapacity(1, 1, false, true, GuardPosType::none);
    EXPECT_EQ(ui->m_InfoTxt->text, (bite * 4).ToString());
}

// ---- the nests ----

class Nests : public Monsters {
protected:
    // The nest rows from the base set-up have to be there before the system is created, because it
    // fills the nests from them.
    void SetUp() override {
        Monsters::SetUp();
        system = engine::GameObject::Create("System")->AddComponent<MonsterSystem>();
        mgr = &SaveMonsterMgr::Instance();
    }
    // Throws when the save has no nest at this position, so a test has to build or unlock the nest
    // first.
    std::shared_ptr<SaveNestData> NestAt(int pos) { return mgr->saveData->nestMonsterDic.at(pos); }
    // A position that is missing and one whose list is null both count as nothing shown, because a
    // dead nest may leave either behind.
    size_t ShownAt(int pos) {
        auto it = system->NestDic().find(pos);
        return it == system->NestDic().end() || !it->second ? 0 : it->second->size();
    }
    MonsterSystem* system = nullptr;
    SaveMonsterMgr* mgr = nullptr;
};

TEST_F(Nests, TheGroupInfoShowsItsCombatPowerByGroupSize) {
    struct Case {
        int row;
        float factor;
    } cases[] = {{1, 1.2f}, {2, 2.2f}, {3, 3.f}};
    for (auto c : cases) {
        // The nest is asked for by an index that starts at 0, so row 1 is index 0.
        auto nest = mgr->GetTempNest(c.row - 1);
        ASSERT_TRUE(nest);
        auto data = std::make_shared<MonsterData>(EntityExtension::GenerateSerialId(), BugRow,
                                                  FightType::LandHunting, nest);
        EntityExtension::ShowEntityCallBack(
            *entities, [](framework::Entity*) {}, data);
        Frames(2);
        auto* m = entities->GetEntity(data->SerialId())->LogicAs<MonsterBaseEntity>();
        auto tip = m->GetUITipInfo();
        ASSERT_TRUE(tip) << c.row;
        EXPECT_NEAR(tip->fightNum.Value() / data->CE().Value(), c.factor, 1e-3f) << "row " << c.row;
        EXPECT_EQ(tip->blockNum, 4);
    }
}

// Follows nest 0 from death to refill. While its corpse waits, the ticks change nothing. Once the
// corpse is being carried, one tick turns the dead nest into a cooling one with 10 to go and no
// row. Nine ticks bring that to 1, and the tenth refills it.
TEST_F(Nests, ADeadNestWaitsForItsCorpsesThenCoolsTenTicksAndIsRefilledOnce) {
    system->BuildScene([](int) {});
    Frames(3);
    ASSERT_EQ(ShownAt(0), 1u);
    auto nest = NestAt(0);
    // Building the scene has already created monsters, so the count is kept and compared as a
    // difference at the end.
    int createdBefore = Fired(CreateMonsterEventArgs::EventId());
    auto corpse = SaveMeatCollectMgr::Instance().CreateNewData();
    // The corpse is tied to the nest by its position. Without this the nest would have nothing to
    // wait for and would cool on the first tick.
    corpse->nestPosId = 0;
    nest->isDie = true;
    // Drops the shown group by hand, as a death would, so that the corpse made above is the one
    // that counts.
    system->NestDic().erase(0);
    for (int t = 0; t < 3; ++t)
        system->NestTick();
    EXPECT_TRUE(nest->isDie) << "the corpse still waits for carriers";
    corpse->deadState = MonsterDeadState::UnionCarrying;
    system->NestTick();
    EXPECT_FALSE(nest->isDie);
    EXPECT_TRUE(nest->isCD);
    EXPECT_EQ(nest->CD, 10.f);
    // The id 0 means that the nest holds no row, which frees its old row for the refill.
    EXPECT_EQ(nest->id, 0);
    for (int t = 0; t < 9; ++t)
        system->NestTick();
    EXPECT_TRUE(nest->isCD);
    EXPECT_EQ(nest->CD, 1.f);
    system->NestTick();
    EXPECT_FALSE(nest->isCD);
    EXPECT_EQ(nest->id, 1);
    // The tick sets the row at once, but the monsters take some frames to appear.
    Frames(3);
    EXPECT_EQ(ShownAt(0), 1u);
    EXPECT_EQ(Fired(CreateMonsterEventArgs::EventId()) - createdBefore, 1);
}

// A nest whose time is up but finds no row must stay cooling. If it left that state without a row,
// no later tick would try to fill it again.
TEST_F(Nests, ACooledNestWithNoFreeRowKeepsCoolingAndShowsNothing) {
    system->BuildScene([](int) {});
    Frames(3);
    // Every candidate row (the indices 2, 1 and 0 below the top) is held by another nest.
    mgr->saveData->curHighestNestIndex = 2;
    NestAt(1)->id = 3;
    NestAt(2)->id = 2;
    // Nests 1 and 2 hold rows 3 and 2. A fourth nest is added to hold row 1, the last one that
    // would be free.
    auto holder = std::make_shared<SaveNestData>();
    holder->posId = 3;
    holder->id = 1;
    mgr->saveData->nestMonsterDic.insert_or_assign(3, holder);
    auto nest = NestAt(0);
    nest->id = 0;
    nest->isCD = true;
    // One tick ends the cooling, so the remaining two repeat the search and must fail in the same
    // way.
    nest->CD = 1.f;
    system->NestDic().erase(0);
    int created = Fired(CreateMonsterEventArgs::EventId());
    for (int t = 0; t < 3; ++t)
        system->NestTick();
    Frames(3);
    EXPECT_TRUE(nest->isCD);
    EXPECT_EQ(nest->id, 0);
    EXPECT_EQ(ShownAt(0), 0u);
    EXPECT_EQ(Fired(CreateMonsterEventArgs::EventId()), created);
    // The row frees up: the next tick refills.
    mgr->saveData->nestMonsterDic.erase(3);
    // Row 1 is free again after the erase, and the nest, still cooling, takes it on this tick
    // without a new countdown.
    system->NestTick();
    EXPECT_FALSE(nest->isCD);
    EXPECT_EQ(nest->id, 1);
}

// The tap has to pass through the input, the main camera and the monster's position before the
// form is asked for. The request for the form's prefab is enough as proof, so the form itself need
// not open.
TEST_F(Nests, ATapOnAMonsterCloserThanTheLimitAsksForTheInfoForm) {
    auto* ui = &fw->Add<framework::UIService>();
    ui->AddGroup("Popup");
    GameEntry::InitBuiltinComponents();
    // Clears the global entry on each way out of the test, including a failed ASSERT, so that the
    // next test does not find these components.
    struct Entry {
        ~Entry() { GameEntry::ClearAll(); }
    } entry;
    FillFromGame<Rows::DRUIForm>("UIForm");
    engine::GameObject::Create("UI")->AddComponent<GameUIMgr>();
    auto* input = engine::GameObject::Create("GameEntry")->AddComponent<InputComponent>();
    GameEntry::SetInput(input);
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    // The tap is turned into a direction by the main camera, so the camera has to be marked as
    // such.
    cameraObject->AddComponent<engine::Camera>()->isMain = true;
    system->BuildScene([](int) {});
    Frames(3);
    ASSERT_EQ(ShownAt(0), 1u);
    const glm::vec3 monster = system->NestDic().at(0)->front()->position();
    const std::string form = "Assets/GameMain/Prefabs/UI/UIMonsterInfo.prefab";
    // The requests add up over the test, so each case compares the count before and after its tap.
    auto asked = [&] {
        int n = 0;
        for (const auto& r : resources->Requests())
            n += r.assetName == form;
        return n;
    };
    // The camera looks along +z at the monster's middle from 27 (729) or 28 (784) units.
    struct Case {
        float distance;
        bool opens;
    } cases[] = {{28.f, false}, {27.f, true}};
    for (auto c : cases) {
        cameraObject->transform()->SetPosition(monster - glm::vec3(0.f, 0.f, c.distance));
        const int before = asked();
        // The press is scripted for the next frame and the release for the one after, so the three
        // frames below cover the whole tap.
        const int64_t next = engine::Time::frame + 1;
        engine::Input::Script().Press(next, {540, 960}).Release(next + 1, {540, 960});
        Frames(3);
        EXPECT_EQ(asked() - before, c.opens ? 1 : 0) << "at " << c.distance;
    }
}

#if ANT_DEVELOPER_TOOLS
// The developer tool exists in developer builds only.
TEST_F(Nests, TheTestMonsterToolRebuildsTheThreeNestsFromARowDownwards) {
    // Starts from a scene with one group shown, so that the tool has something to clear away.
    system->BuildScene([](int) {});
    Frames(3);
    ASSERT_EQ(ShownAt(0), 1u);
    const int old = InsectBaseEntity::Of(system->NestDic().at(0)->front().Get())->Id();
    system->SetTestMonster(3);
    Frames(3);
    EXPECT_FALSE(entities->HasEntity(old)) << "the monsters shown before are hidden";
    // The row passed in goes to position 0, and each following position gets the row below: 3, 2,
    // 1.
    const int rows[] = {3, 2, 1};
    for (int pos = 0; pos < 3; ++pos) {
        EXPECT_EQ(NestAt(pos)->id, rows[pos]) << pos;
        // In these tables the group size equals the row id, so the shown counts must be 3, 2 and
        // 1.
        EXPECT_EQ(ShownAt(pos), size_t(rows[pos])) << "the group of row " << rows[pos];
    }
}
#endif

// At the start nest 0 holds the first-kill row, so the crown belongs over its monster. It follows
// the monster's UI node, half a unit along that node's up direction.
TEST_F(Nests, TheCrownSitsOverAMonsterOfTheFirstKillNestTurnsAndHidesWithoutOne) {
    system->BuildScene([](int) {});
    Frames(4);
    ASSERT_TRUE(mgr->IsFirstKillBoss(0));
    CrownEntity* crown = system->crownEnt.Get();
    ASSERT_NE(crown, nullptr);
    EXPECT_TRUE(crown->gameObject()->IsActiveSelf());
    engine::Transform* ui = system->NestDic().at(0)->front()->FindChild("UI");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(crown->targetTF.Get(), ui);
    EXPECT_LT(glm::distance(crown->transform()->position(), ui->position() + 0.5f * ui->up()), 1e-4f);
    // The turn is measured as the angle between the rotations before and after, about 50 degrees
    // in a second. It does not depend on the axis or on the starting pose.
    const glm::quat before = crown->transform()->rotation();
    Frames(60); // one second
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(before) * crown->transform()->rotation())), 50.f, 1.f);
    // The first-kill row moves to one that no nest on the map holds.
    mgr->saveData->curHighestNestIndex = 2;
    ASSERT_FALSE(mgr->IsFirstKillBoss(0));
    // The save was changed by hand, so the crown has to be told to look again.
    system->DisplayCrown();
    // The crown's object is switched off and not removed, so the pointer taken above can still be
    // read here.
    EXPECT_FALSE(crown->gameObject()->IsActiveSelf());
}

// A new nest starts out cooling and is filled by the same tick as a dead one, but after five
// ticks. With the top index at 1 the highest row is 2, and as nest 0 holds row 1, the new nest
// gets 2.
TEST_F(Nests, AFreshlyUnlockedNestIsFilledOnItsFifthTickWithTheTopRowNoNestHolds) {
    system->BuildScene([](int) {});
    Frames(3);
    mgr->saveData->curHighestNestIndex = 1;
    mgr->UnlockNewNest(1);
    for (int t = 0; t < 4; ++t)
        system->NestTick();
    EXPECT_TRUE(NestAt(1)->isCD);
    EXPECT_EQ(ShownAt(1), 0u);
    system->NestTick();
    EXPECT_FALSE(NestAt(1)->isCD);
    EXPECT_EQ(NestAt(1)->id, 2);
    Frames(3);
    // Two monsters stand here because row 2 has a group of two.
    EXPECT_EQ(ShownAt(1), 2u);
}

// If the old group were not hidden first, its monsters would stay on the map with no nest listing
// them. A new id with a count still at 1 shows that the group was replaced and not added to.
TEST_F(Nests, ShowingANestThatStillHasMonstersHidesThemFirst) {
    system->BuildScene([](int) {});
    Frames(3);
    ASSERT_EQ(ShownAt(0), 1u);
    const int old = InsectBaseEntity::Of(system->NestDic().at(0)->front().Get())->Id();
    system->CreatNestMonster(NestAt(0));
    Frames(3);
    EXPECT_FALSE(entities->HasEntity(old));
    ASSERT_EQ(ShownAt(0), 1u);
    EXPECT_NE(InsectBaseEntity::Of(system->NestDic().at(0)->front().Get())->Id(), old);
}

// A death marks the nest as dead, drops its shown group, notes the kind in the save and leaves a
// corpse tied to the nest's position.
TEST_F(Nests, KillsMakeOneRecordPerKindAndTheKillEvent) {
    system->BuildScene([](int) {});
    Frames(3);
    ASSERT_EQ(ShownAt(0), 1u);
    // Works on a copy, because the call clears the nest's own list and would otherwise empty the
    // list it is given.
    platform::TransformList dead(*system->NestDic().at(0));
    system->CreatDeathEntity(dead, 0, false, false);
    Frames(2);
    EXPECT_TRUE(NestAt(0)->isDie);
    EXPECT_EQ(ShownAt(0), 0u);
    ASSERT_EQ(mgr->saveData->killInfoList.size(), 1u);
    EXPECT_EQ(mgr->saveData->killInfoList[0]->insectType, InsectType::Locust);
    EXPECT_EQ(Fired(KillInsectEventAgrs::EventId()), 1);
    ASSERT_EQ(SaveMeatCollectMgr::Instance().SaveData()->saveMonsterDeadLst.size(), 1u);
    auto corpse = SaveMeatCollectMgr::Instance().SaveData()->saveMonsterDeadLst[0];
    EXPECT_EQ(corpse->waitCD, 1000);
    // This position is what the nest's tick looks for when it decides whether a dead nest still
    // has to wait.
    EXPECT_EQ(corpse->nestPosId, 0);
    // The capture has to exist before the call, so that it catches the error logged there.
    engine::LogCapture log;
    // An empty list of the dead is answered with a single error in the log.
    system->CreatDeathEntity({}, 0, false, false);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_EQ(log.Entries().back().message, "error.......");
}

} // namespace
