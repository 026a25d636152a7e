// Soldier ants: their intake with the line-up hooks, strikes and arrows, the routing of a
// fall, resurrection, and the soldier system's rebuild, patrol, lists and hand-over.
#include "combat/CombatTestSupport.h"

#include "battles/HuntingFightSystem.h"
#include "shell/scenes/PointMgr.h"
#include "colony/rooms/RoomMedicalSystem.h"
#include "colony/rooms/RoomSoldierSystem.h"
#include "combat/effects/Projectiles.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "events/FightEvents.h"
#include "framework/Fsm.h"
#include "formulas/EquationUtility.h"
#include "events/SaveEvents.h"
#include "shell/GameMgr.h"
#include "combat/effects/HPFlyEffect.h"
#include <set>
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWorldData.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/rows/ColonyRows.h"

using namespace Moru;
using combattest::CombatTest;
using combattest::Row;
using combattest::TestFight;
using combattest::TestFighter;

namespace {

// Runs soldier ants through the real soldier and medical systems on a small hand-built map. A test
// makes a record in the save data, has SoldierSystem show an entity for it, and steps frames until
// the entity exists. It then hits the soldier, makes it attack or fires an event, and checks the
// entity, the record, the save lists and the effects on show. The record and the entity stay
// linked throughout, so a change made by a system can be read from either side. Random outcomes
// are fixed by scripted draws.
constexpr int MedicalDig = 7;
const glm::vec3 RemoteGround{3.f, 0.f, -9.f};
const glm::vec3 ShortGround{-3.f, 0.f, -9.f};

// The raw pointers here do not own what they point to: the components belong to the "System"
// object and data to the save manager. Several tests run a table of cases inside one fixture, so
// whatever a case leaves in the save data is still there for the next one unless the test clears
// it.
class Soldiers : public CombatTest {
protected:
    std::vector<std::string> ExtraEntityRows() const override {
        return {Row(1020, {"Soldier", "Soldier", "Soldier", "AntShortSoldierEntity", "210", "1"}),
                Row(1021, {"Soldier", "Soldier", "Soldier", "AntRemoteSoldierEntity", "210", "1"})};
    }
    void SetUp() override {
        CombatTest::SetUp();
        fw->Add<framework::Fsm>();
        Fill<Rows::DRDigSequence>({Row(MedicalDig, {"Medical", "0", "", "0", "", "0", "", "", "0", "0"})});
        // The anchors the soldiers use; the ground areas have no size, so a ground point is
        // the area's centre.
        auto* map = engine::GameObject::Create("Map");
        auto* point = engine::GameObject::Create("Point", map);
        Anchor(point, "RemoteSoldierPoint", RemoteGround, glm::vec3(0.f, 1.f, 0.f));
        Anchor(point, "ShortSoldierPoint", ShortGround, glm::vec3(0.f, 1.f, 0.f));
        Anchor(point, "MedicalCarePoint", {8, 0, 4});
        auto* def = Anchor(point, "SoldierDefPoint", {0, 0, 0});
        auto* patrol = Anchor(def, "PatrolPoint", {0, 0, 0});
        Anchor(patrol, "0", {-4, 0, -3});
        Anchor(patrol, "1", {4, 0, -3});
        Anchor(def, "ShortSoldierDefPoint", {-2, 0, -2});
        Anchor(def, "RemoteSoldierDefPoint", {2, 0, -2});
        // The anchors are created before PointMgr, and the systems are built last, so the points
        // already exist by the time anything can look them up.
        engine::GameObject::Create("PointMgr")->AddComponent<PointMgr>();
        engine::GameObject::Create("UI")->AddComponent<GameUIMgr>();
        auto* system = engine::GameObject::Create("System");
        room = system->AddComponent<RoomSoldierSystem>();
        medical = system->AddComponent<RoomMedicalSystem>();
        soldiers = system->AddComponent<SoldierSystem>();
        room->BuildScene([](int) {});
        medical->BuildScene([](int) {});
        Frames(1);
        data = &SavePlayerMgr::Instance().GetSholdierData();
        world = SavePlayerMgr::Instance().GetCurWorldData();
        events->SetRecording(true);
    }
    engine::GameObject* Anchor(engine::GameObject* parent, const char* name, const glm::vec3& pos,
                               const glm::vec3& scale = glm::vec3(1.f)) {
        auto* go = engine::GameObject::Create(name, parent);
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalScale(scale);
        return go;
    }
    // Opens the medical room: the first rooms are open and a medical position is dug.
    void DigMedical(int beds = 1) {
        // The dig position is appended, so a second call without a clear leaves it in the list
        // twice. A test that needs the room shut again has to set the lock and empty the list
        // itself.
        world->roomHall.firstRoomLock = false;
        world->digData.areadyDigPosLst.push_back(MedicalDig);
        world->roomMedicalData.count = beds;
    }
    // The record's type picks the create call at compile time, and the cast yields null if the
    // entity made is of another class. The callback writes to a local by reference, so it has to
    // run within the two frames stepped here. With the default node 99 the soldier is among the
    // followers straight away; the arrival test passes 4 to prevent that.
    template <class TSoldier, class TRecord> TSoldier* Show(std::shared_ptr<TRecord> record, int node = 99) {
        TSoldier* shown = nullptr;
        int serialId = EntityExtension::GenerateSerialId();
        auto keep = [&shown](SoldierBaseEntity* s) { shown = dynamic_cast<TSoldier*>(s); };
        if constexpr (std::is_same_v<TRecord, SaveRemoteAntData>)
            soldiers->CreateRemoteAnt(keep, serialId, record, node);
        else
            soldiers->CreateShortAnt(keep, serialId, record, node);
        Frames(2);
        return shown;
    }
    AntShortSoldierEntity* Melee(const glm::vec3& pos = ShortGround) {
        return Show<AntShortSoldierEntity>(data->CreateShortAntData(pos.x, pos.y, pos.z));
    }
    AntRemoteSoldierEntity* Ranged(const glm::vec3& pos = RemoteGround) {
        return Show<AntRemoteSoldierEntity>(data->CreateRemoteAntData(pos.x, pos.y, pos.z));
    }
    // Draws are handed out in the order given. The scripted source stays installed after this
    // call, so a test puts the normal one back with SetSource(nullptr) before unrelated code draws
    // from it.
    void Script(std::initializer_list<double> draws) {
        auto source = std::make_shared<engine::ScriptedRandom>();
        for (double d : draws)
            source->Push(d);
        engine::Rng::SetSource(source);
    }
    RoomSoldierSystem* room = nullptr;
    RoomMedicalSystem* medical = nullptr;
    SoldierSystem* soldiers = nullptr;
    SaveSoldierAntData* data = nullptr;
    std::shared_ptr<SaveWorldData> world;
    TestFight fight;
};

TEST_F(Soldiers, ASoldierTakesItsKindsStatsFromTheSoldierRoom) {
    AntShortSoldierEntity* melee = Melee();
    AntRemoteSoldierEntity* ranged = Ranged();
    ASSERT_TRUE(melee && ranged);
    EXPECT_EQ(melee->m_InsectBaseData->m_ATK, room->m_ATK_Short);
    EXPECT_EQ(melee->m_InsectBaseData->MaxHP(), room->m_HP_Short);
    EXPECT_FALSE(melee->m_InsectBaseData->m_IsRemote);
    EXPECT_EQ(ranged->m_InsectBaseData->m_DEF, room->m_DEF_Remote);
    EXPECT_TRUE(ranged->m_InsectBaseData->m_IsRemote);
    EXPECT_EQ(melee->Record()->entityId, melee->Id());
    EXPECT_EQ(melee->GetCampType(), CampType::Player);
}

// The limit lies between 49 and 50.5 units from the ground point. With the remote ground at x = 3,
// a record at x = 53.5 is moved exactly onto the ground, while one at x = 52 keeps its saved
// position to the last digit.
TEST_F(Soldiers, ASavedSoldierFarFromItsGroundIsPutBackOnIt) {
    struct Case {
        float away;
        bool moved;
    } cases[] = {{50.5f, true}, {49.f, false}};
    for (auto c : cases) {
        // Both lists are emptied so that BuildScene finds just the record of this case and no
        // soldier left over from the one before.
        data->remoteAntLst.clear();
        data->shortAntLst.clear();
        auto record = data->CreateRemoteAntData(RemoteGround.x + c.away, 0.f, RemoteGround.z);
        glm::vec3 saved = record->pos;
        soldiers->BuildScene([](int) {});
        Frames(3);
        EXPECT_EQ(record->pos == RemoteGround, c.moved) << c.away;
        EXPECT_EQ(record->pos == saved, !c.moved) << c.away;
    }
}

TEST_F(Soldiers, ADodgeTakesNothingAndShowsOnlyTheMark) {
    Fill<Rows::DRSpecialAntSkill>(
        {Row(1003, {"1", "0", "0", "0#10", "",  "",  "", "TimeDodge", "None", "1", "None", "",
                    "",  "",  "",  "s",    "s", "i", "", "None",      "None", "",  "0"})});
    AntShortSoldierEntity* s = Melee();
    TestFighter* enemy = ShowFighter({-3, 0, -7});
    ASSERT_TRUE(s && enemy);
    s->m_FightBuff->AddBuffTrain(FightBuffType::TimeDodge, 100.f);
    IdleNum hp = s->m_InsectBaseData->HP();
    float rage = s->Rage();
    s->ApplyDamage(enemy->transform(), IdleNum(50.f, 0), 0.f, false, false, FlyHpType::BigInsertAttackHp);
    Frames(1);
    EXPECT_EQ(s->m_InsectBaseData->HP(), hp);
    EXPECT_EQ(s->Rage(), rage);
    // A dodge shows one effect 69001 and no damage number, which is effect 60001. Health and rage
    // are compared with their values from just before the hit, so a dodge must not feed rage
    // either.
    EXPECT_EQ(Shown("Effect", 69001).size(), 1u);
    EXPECT_TRUE(Shown("Effect", 60001).empty());
}

TEST_F(Soldiers, LastStandCutsAHitToThreeTenthsAndAShieldOfFortyTakesItsShare) {
    Fill<Rows::DRSpecialAntSkill>(
        {Row(1002, {"1", "0", "0", "0#10", "",  "",  "", "TimeShield", "None", "1", "None", "",
                    "",  "",  "",  "s",    "s", "i", "", "None",       "None", "",  "0"}),
         Row(40, {"1", "0", "40", "0#10", "",  "",  "", "TimeShield", "None", "1", "None", "",
                  "",  "",  "",   "s",    "s", "i", "", "None",       "None", "",  "0"})});
    AntShortSoldierEntity* s = Melee();
    TestFighter* enemy = ShowFighter({-3, 0, -7});
    ASSERT_TRUE(s && enemy);
    s->m_InsectBaseData->SetMaxHP(IdleNum(5000.f, 0));
    s->m_InsectBaseData->SetHP(IdleNum(5000.f, 0));
    int lastStands = 0;
    // This handler only counts its calls, so the cut in damage has to come from the intake and not
    // from the hook.
    s->skillDicAction[LineupType::JediSurvive] = [&] { ++lastStands; };
    s->m_FightBuff->AddBuff(40, 1);
    s->ApplyDamage(enemy->transform(), IdleNum(1000.f, 0), 0.f, true, false, FlyHpType::BigInsertAttackHp);
    // 1000 is cut to three tenths, 300, and the shield of 40 percent leaves 180 of that, so 4820
    // health remains. Taking the shield first gives the same 180 (1000 to 600 to 180), so this
    // check does not fix the order of the two.
    EXPECT_NEAR(s->m_InsectBaseData->HP().Value(), 5000.f - 180.f, 0.01f);
    EXPECT_EQ(lastStands, 1);
    Frames(1);
    auto numbers = Shown("Effect", 60001);
    ASSERT_EQ(numbers.size(), 1u);
    auto* number = numbers[0]->LogicAs<HPFlyEffectCustomGravity>();
    EXPECT_EQ(number->m_EffectData->flyHpType, FlyHpType::BigInsertAttackHp)
        << "a shielded crit keeps its kind";
    EXPECT_EQ(number->m_EffectData->OffsetPos(), glm::vec3(0.f, 0.6f, 0.f));
}

// Each hit is sized to leave a chosen amount out of 1000: 850 leaves 150, exactly 15 percent, and
// fires the hook; 840 leaves 160 and does not. The limit itself therefore counts as low enough.
TEST_F(Soldiers, TheCounterattackHookFiresAtFifteenPercentLeftNotSixteen) {
    struct Case {
        float hpLeft;
        int calls;
    } cases[] = {{150.f, 1}, {160.f, 0}};
    for (auto c : cases) {
        AntShortSoldierEntity* s = Melee();
        TestFighter* enemy = ShowFighter({-3, 0, -7});
        ASSERT_TRUE(s && enemy);
        s->m_InsectBaseData->SetMaxHP(IdleNum(1000.f, 0));
        s->m_InsectBaseData->SetHP(IdleNum(1000.f, 0));
        int calls = 0;
        s->skillDicAction[LineupType::Counterattack] = [&] { ++calls; };
        s->ApplyDamage(enemy->transform(), IdleNum(1000.f - c.hpLeft, 0), 0.f, false, false,
                       FlyHpType::BigInsertAttackHp);
        EXPECT_EQ(calls, c.calls) << c.hpLeft;
    }
}

TEST_F(Soldiers, TheMeleeStrikeReachesTwoUnitsAndNoFurther) {
    struct Case {
        float distance;
        bool hit;
    } cases[] = {{2.f, true}, {2.01f, false}};
    for (auto c : cases) {
        AntShortSoldierEntity* s = Melee({0, 0, 0});
        TestFighter* target =
            ShowFighter({c.distance, 0, 0}, IdleNum(1000.f, 0), IdleNum(1.f, 0), IdleNum(25.f, 0));
        ASSERT_TRUE(s && target);
        // The soldier has lived through some frames since it was shown, so it is put back on the
        // origin to make the distance to the target exact. The cases differ by a hundredth of a
        // unit.
        s->transform()->SetPosition(glm::vec3(0.f));
        s->Attack(target);
        EXPECT_TRUE(s->isAttacking);
        // The strike is called by hand instead of waiting for the clip, and its result is read
        // before more frames run, so the clip's own mark cannot affect it. The 31 frames that
        // follow are about 0.517 s, just over the half second after which the attack flag clears.
        s->AttackDamageEvent("AttackDamageEvent");
        bool hit = target->m_InsectBaseData->HP() < IdleNum(1000.f, 0);
        EXPECT_EQ(hit, c.hit) << c.distance;
        Frames(31);
        EXPECT_FALSE(s->isAttacking) << "cleared half a second after the strike";
    }
}

TEST_F(Soldiers, TheStrikeLandsAtItsMarkInTheAttackClip) {
    AntShortSoldierEntity* s = Melee({0, 0, 0});
    TestFighter* target = ShowFighter({1, 0, 0}, IdleNum(1000.f, 0), IdleNum(1.f, 0), IdleNum(25.f, 0));
    ASSERT_TRUE(s && target);
    s->transform()->SetPosition(glm::vec3(0.f));
    s->Attack(target);
    Frames(27); // 0.45 s
    EXPECT_EQ(target->m_InsectBaseData->HP(), IdleNum(1000.f, 0));
    Frames(2); // 0.483 s
    // The strike has to fall between frame 27 and frame 29. The expected damage comes from the
    // game's own formula, so this test checks the timing and that one hit lands, not the formula's
    // numbers.
    IdleNum expected = EquationUtility::GetDamage_Soldier(s->GetATK(), target->GetDEF());
    EXPECT_EQ(target->m_InsectBaseData->HP(), IdleNum(1000.f, 0) - expected);
}

TEST_F(Soldiers, ExtraShotsComeOneAfterAnotherNoneAtOnce) {
    Fill<Rows::DRSpecialAntSkill>(
        {Row(28, {"1",    "0", "3",    "0#30", "",     "", "", "TimeMoreTimesAttack",
                  "None", "1", "None", "",     "",     "", "", "s",
                  "s",    "i", "",     "None", "None", "", "0"})});
    AntRemoteSoldierEntity* s = Ranged({0, 0, -6});
    TestFighter* target = ShowFighter({0, 0, 0});
    ASSERT_TRUE(s && target);
    s->m_FightBuff->AddBuff(28, 1);
    fight.Join(s, CampType::Player);
    fight.Join(target, CampType::Enemy);
    s->Attack(target); // the strike mark comes 0.47 s into the clip
    // An arrow stays on show for many frames, so ids are gathered in a set: each arrow counts
    // once, and those that have already landed are still counted. The size noted per frame shows
    // when the first one appeared.
    std::set<int> arrows;
    std::vector<size_t> seenByFrame;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        for (auto* e : Shown("Effect", 60002))
            arrows.insert(e->Id());
        seenByFrame.push_back(arrows.size());
    }
    EXPECT_EQ(seenByFrame[30], 0u) << "none at once at the strike (0.5 s)";
    EXPECT_EQ(arrows.size(), 3u);
    Frames(60);
    IdleNum one = EquationUtility::GetDamage_Soldier(s->GetATK(), target->GetDEF());
    EXPECT_EQ(target->m_InsectBaseData->HP(), IdleNum(100.f, 0) - one - one - one)
        << "each arrow hits on landing";
}

// A draw below 0.75 wounds the soldier and 0.75 or more kills it, provided the medical room is dug
// with one bed. Without the room even a draw of 0 means death. With two beds and a draw of 0.9 the
// record ends up in neither the injured nor the dead list. In each case it leaves the list of
// living soldiers.
TEST_F(Soldiers, AFallenSoldierIsWoundedOrDiesByTheDrawAndTheMedicalRoom) {
    struct Case {
        bool dug;
        int beds;
        double draw;
        bool injured;
        bool inDeadList;
    } cases[] = {{true, 1, 0.0, true, false},  {true, 1, 0.745, true, false}, {true, 1, 0.75, false, true},
                 {true, 1, 0.99, false, true}, {false, 1, 0.0, false, true},  {true, 2, 0.9, false, false}};
    for (auto c : cases) {
        if (c.dug) DigMedical(c.beds);
        world->roomMedicalData.count = c.beds;
        AntShortSoldierEntity* s = Melee();
        TestFighter* enemy = ShowFighter({-3, 0, -7});
        ASSERT_TRUE(s && enemy);
        auto record = s->Record();
        // The dead list keeps the soldiers of earlier cases, so the test looks for growth and not
        // for a fixed size.
        size_t deadBefore = data->deathShortLst.size();
        s->ApplyDamage(enemy->transform(), s->m_InsectBaseData->MaxHP(), 0.f, false, false,
                       FlyHpType::BigInsertAttackHp);
        EXPECT_EQ(s->m_InsectBaseData->m_healthState, HealthState::Die);
        Frames(170); // the number over the soldier has fallen; its draws are done
        // The script is installed just for the frames in which the fall is decided. Put in
        // earlier, its single value could be used up by the draws of the flying number.
        Script({c.draw});
        Frames(15);
        engine::Rng::SetSource(nullptr);
        bool injured = std::find(data->shortInjuredAntLst.begin(), data->shortInjuredAntLst.end(), record) !=
                       data->shortInjuredAntLst.end();
        EXPECT_EQ(injured, c.injured) << "draw " << c.draw << " dug " << c.dug;
        EXPECT_EQ(data->deathShortLst.size() > deadBefore, c.inDeadList)
            << "draw " << c.draw << " beds " << c.beds;
        EXPECT_EQ(data->HaveSoldierData(record), false);
        // Undoes DigMedical. Without this the case with no room would still find the one dug by
        // the cases before it.
        world->roomHall.firstRoomLock = true;
        world->digData.areadyDigPosLst.clear();
    }
}

// The scripted draw of 0.1 lies under the 0.7 passed to OnResurrection, so the soldier gets up
// again, with 0.3 of its 1000 health. The hook runs inside ApplyDamage, which is why the soldier
// is already invincible and healthy on the next line. About three seconds later that state must be
// over, whether or not FightFinish came in between, and the skill must be spent.
TEST_F(Soldiers, AResurrectionAlwaysEndsItsFakeDeathAlsoWhenTheFightEndedMeanwhile) {
    for (bool fightEnds : {false, true}) {
        AntShortSoldierEntity* s = Melee();
        TestFighter* enemy = ShowFighter({-3, 0, -7});
        ASSERT_TRUE(s && enemy);
        fight.Join(s, CampType::Player);
        s->m_InsectBaseData->SetMaxHP(IdleNum(1000.f, 0));
        s->m_InsectBaseData->SetHP(IdleNum(1000.f, 0));
        s->skillDicAction[LineupType::Resurrection] = [s] { s->OnResurrection(0.7f, 0.3f); };
        Script({0.1});
        s->ApplyDamage(enemy->transform(), IdleNum(1000.f, 0), 0.f, false, false,
                       FlyHpType::BigInsertAttackHp);
        engine::Rng::SetSource(nullptr);
        EXPECT_TRUE(s->isInvincible);
        EXPECT_EQ(s->m_InsectBaseData->m_healthState, HealthState::Health);
        if (fightEnds) s->FightFinish(SceneType::None);
        Frames(185);
        EXPECT_FALSE(s->isInvincible) << (fightEnds ? "fight ended" : "fight on");
        EXPECT_NEAR(s->m_InsectBaseData->HP().Value(), 300.f, 0.01f);
        EXPECT_TRUE(s->m_Agent->enabled());
        EXPECT_FALSE(s->HasSkill(LineupType::Resurrection)) << "used once";
    }
}

// The map has two patrol anchors, so a second change from the same pair of arrivals could lead
// straight back to the first point. The inequality after the wait would then fail.
TEST_F(Soldiers, TwoDefendersArrivingInOneFrameMakeOnePatrolChange) {
    soldiers->BuildScene([](int) {});
    Frames(2);
    glm::vec3 first = soldiers->defPatrolPos;
    soldiers->SetArriveDefPoint();
    soldiers->SetArriveDefPoint();
    EXPECT_TRUE(soldiers->isPatrol);
    Frames(370); // more than the longest delay
    EXPECT_NE(soldiers->defPatrolPos, first);
    EXPECT_FALSE(soldiers->isWait);
    EXPECT_FALSE(soldiers->isPatrol);
    // A path of one distinct point keeps it and never hangs.
    soldiers->allDefPathPos = {first, first};
    soldiers->defPatrolPos = first;
    soldiers->SetArriveDefPoint();
    Frames(370);
    EXPECT_EQ(soldiers->defPatrolPos, first);
}

TEST_F(Soldiers, ReachingTheGroundPublishesOneAssignmentAndJoinsTheFollowersThatFrame) {
    AntShortSoldierEntity* s = Show<AntShortSoldierEntity>(data->CreateShortAntData(-3.f, 0.f, -5.f), 4);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(soldiers->FollowLst()->empty()) << "shown at another node: joins on arrival";
    // Drops the events recorded while the soldier was being shown, so that the count below covers
    // the arrival alone.
    events->ClearRecords();
    s->BornMoveLand(ShortGround);
    // The soldier was shown four units from its ground. Setting the end point and warping the
    // agent to the same spot replaces the walk, so one frame is enough to notice the arrival.
    s->endPoint = ShortGround;
    s->m_Agent->Warp(ShortGround);
    Frames(1);
    int assigned = 0;
    for (const auto& r : events->Records())
        assigned += r.id == SoldierAutoAssignEventArgs::EventId();
    EXPECT_EQ(assigned, 1);
    ASSERT_EQ(soldiers->FollowLst()->size(), 1u);
    EXPECT_EQ((*soldiers->FollowLst())[0].Get(), s->transform());
}

TEST_F(Soldiers, TheFollowersGoToABattleUnlessAHuntRuns) {
    Melee();
    Ranged();
    ASSERT_EQ(soldiers->FollowLst()->size(), 2u);
    auto* hunt = engine::GameObject::Create("Hunt")->AddComponent<HuntingFightSystem>();
    hunt->isHunting = true;
    platform::TransformList taken;
    // While a hunt runs, the call hands over nobody and leaves the followers in their list. The
    // second call shows this by still finding both. Once they are handed over, the list is empty,
    // so a soldier cannot be taken twice.
    soldiers->GetAttackSoldiers(taken);
    EXPECT_TRUE(taken.empty());
    hunt->isHunting = false;
    soldiers->GetAttackSoldiers(taken);
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_TRUE(soldiers->FollowLst()->empty());
}

TEST_F(Soldiers, APositionSavedDuringAFightIsAGroundPoint) {
    AntShortSoldierEntity* s = Melee({10, 0, 10});
    ASSERT_NE(s, nullptr);
    s->transform()->SetPosition(glm::vec3(10.f, 0.f, 10.f));
    auto* mgr = engine::GameObject::Create("GameMgr")->AddComponent<GameMgr>();
    // The soldier stands at (10, 0, 10) for both saves. During the fight the record gets the
    // ground point instead, and once the flag is off the same event writes the real position.
    // FireNow runs the handlers at once, so the record can be read on the next line.
    mgr->isFighting = true;
    events->FireNow(this, SaveEventArgs::Create());
    EXPECT_EQ(s->Record()->pos, RemoteGround);
    mgr->isFighting = false;
    events->FireNow(this, SaveEventArgs::Create());
    EXPECT_EQ(s->Record()->pos, glm::vec3(10.f, 0.f, 10.f));
}

} // namespace
