// The battle skill panel and its line-up skill buttons on the real content, opened with a
// fixture fight of colony soldiers: the countdown, the press timing, the wall-clock waits
// and bars, the targets, thunder, resurrection hooks and leaving the fight scene.
#include <memory>
#include <string>

#include "combat/CombatTestSupport.h"
#include "colony/rooms/RoomSoldierSystem.h"
#include "colony/ui/ColonyUiTest.h"
#include "combat/buffs/FightBuff.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "combat/ui/UISkillPanel.h"
#include "engine/Camera.h"
#include "engine/Rng.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "save/records/SaveFightData.h"
#include "shell/entities/EntityOther.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/scenes/FightScenes.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/HeroRows.h"

namespace uitest {
namespace {

using Moru::FightBuffType;
using Moru::LineupType;
using Moru::UIFormId;
using Moru::UISkill;
using Moru::UISkillPanel;

// A fight that counts its defeats and may be skippable.
class CountingFight : public combattest::TestFight {
public:
    int defeats = 0;
    bool skippable = false;
    void Defeat() override { ++defeats; }
    bool IsSkippable() override { return skippable; }
};

class SkillPanelTest : public ColonyUiTest {
protected:
    void SetUp() override {
        ColonyUiTest::SetUp();
        Prepare(false);
        StartColony();
        Moru::GameMgr::Existing()->curIFight = &fight;
    }
    void TearDown() override {
        if (auto* mgr = Moru::GameMgr::Existing()) mgr->curIFight = nullptr;
        engine::Rng::SetSource(nullptr);
        ColonyUiTest::TearDown();
    }
    // A colony soldier shown on the ground and put on a side of the fight.
    Moru::SoldierBaseEntity* Soldier(bool ranged, Moru::CampType camp) {
        auto& data = Moru::SavePlayerMgr::Instance().GetSholdierData();
        Moru::SoldierBaseEntity* shown = nullptr;
        auto keep = [&shown](Moru::SoldierBaseEntity* s) { shown = s; };
        const int serialId = Moru::EntityExtension::GenerateSerialId();
        const float x = float(units++) - 3.f;
        if (ranged)
            Moru::SoldierSystem::Existing()->CreateRemoteAnt(keep, serialId,
                                                             data.CreateRemoteAntData(x, 0, 0), 99);
        else
            Moru::SoldierSystem::Existing()->CreateShortAnt(keep, serialId, data.CreateShortAntData(x, 0, 0),
                                                            99);
        RunUntil([&] { return shown != nullptr; }, 60);
        EXPECT_NE(shown, nullptr);
        if (shown) {
            fight.Join(shown, camp);
            shown->m_InsectBaseData->SetMaxHP(Moru::IdleNum("1_3"));
            shown->m_InsectBaseData->SetHP(Moru::IdleNum("1_3"));
        }
        return shown;
    }
    void Open() {
        Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UISkillPanel, static_cast<Moru::IFight*>(&fight));
        Frames(2);
        panel = dynamic_cast<UISkillPanel*>(Form(UIFormId::UISkillPanel));
        ASSERT_NE(panel, nullptr);
    }
    // The first button of grid 1, shown and set up with a TrainBuff row.
    UISkill* Button(int row) {
        panel->grid01->gameObject()->SetActive(true);
        UISkill* skill = panel->skillList01.at(0).Get();
        skill->SetInfo(row);
        Frames(70); // the grids' slide-in is over
        return skill;
    }
    // A press on the button held for `frames` frames and released `moved` pixels away.
    void Press(UISkill* skill, int frames, float moved = 0.f) {
        driver->Hold(UiDriver::ScreenPoint(skill->gameObject()), frames, {moved, 0.f});
        Frames(frames + 1);
    }
    static bool Has(Moru::SoldierBaseEntity* s, FightBuffType kind) { return s->m_FightBuff->HaveBuff(kind); }
    int Shown(int entityId) const {
        int n = 0;
        auto* group = framework::Svc<framework::EntityService>()->GetEntityGroup("Effect");
        for (auto* e : group ? group->Entities() : std::vector<framework::Entity*>{})
            if (auto* logic = dynamic_cast<Moru::EntityOther*>(e->Logic());
                logic && logic->m_EntityData && logic->m_EntityData->EntityId() == entityId)
                ++n;
        return n;
    }

    CountingFight fight;
    UISkillPanel* panel = nullptr;
    int units = 0;
};

// The countdown runs on game time from 180 s: "02:59" first, "00:00" in its last second,
// and one defeat when it runs out; the skip button follows the fight.
TEST_F(SkillPanelTest, TheCountdownLosesTheFightOnce) {
    Open();
    auto text = [&] { return UiDriver::TextOf(panel->timeTxt->gameObject()); };
    EXPECT_EQ(text(), "02:59");
    EXPECT_TRUE(UiDriver::Shown(panel->button->gameObject()));
    EXPECT_FALSE(UiDriver::Interactable(panel->button->gameObject()));
    EXPECT_FALSE(UiDriver::Shown(panel->grid01->gameObject()));
    EXPECT_FALSE(UiDriver::Shown(panel->grid02->gameObject()));
    runtime->RunFrames(717, 0.25f); // 179.5 s in all
    EXPECT_EQ(text(), "00:00");
    EXPECT_EQ(fight.defeats, 0);
    runtime->RunFrames(4, 0.25f);
    EXPECT_EQ(fight.defeats, 1);
    runtime->RunFrames(40, 0.25f);
    EXPECT_EQ(fight.defeats, 1);
}

TEST_F(SkillPanelTest, AFinishedFightStopsTheCountdownAndLeavingClosesThePanel) {
    fight.skippable = true;
    Open();
    EXPECT_TRUE(UiDriver::Interactable(panel->button->gameObject()));
    GameSeconds(2.f);
    Moru::FireEventNow<Moru::FightFinishEventArgs>(this, framework::UserData{}, Moru::FightType::Forest);
    const std::string stopped = UiDriver::TextOf(panel->timeTxt->gameObject());
    GameSeconds(3.f);
    EXPECT_EQ(UiDriver::TextOf(panel->timeTxt->gameObject()), stopped);
    Moru::FightScenes::Leave(framework::EventMode::Now, this, framework::UserData{});
    EXPECT_FALSE(UiDriver::Shown(panel->button->gameObject()));
    GameSeconds(2.f);
    EXPECT_EQ(Form(UIFormId::UISkillPanel), nullptr);
}

// A tap runs the skill on its targets; a long press, a moved press or a press on a
// running, cooling or passive button does not. The bar counts the cool-down on the wall
// clock, showing one more than the whole seconds left.
TEST_F(SkillPanelTest, PressTimingAndTheWallClockWaits) {
    auto* melee = Soldier(false, Moru::CampType::Player);
    auto* ranged = Soldier(true, Moru::CampType::Player);
    Open();
    UISkill* skill = Button(1); // ConjuredHealth on the melee soldiers: 8 s running, 30 s cool-down
    ASSERT_FALSE(skill->isStartTime);
    Press(skill, 18); // 0.3 s
    EXPECT_FALSE(skill->isDuration);
    Press(skill, 2, 60.f);
    EXPECT_FALSE(skill->isDuration);
    // Held over a second: the tips show until the release.
    driver->Hold(UiDriver::ScreenPoint(skill->gameObject()), 69);
    Frames(66);
    EXPECT_TRUE(UiDriver::Shown(skill->skillTips.Get()));
    Frames(5);
    EXPECT_FALSE(UiDriver::Shown(skill->skillTips.Get()));
    EXPECT_FALSE(skill->isDuration);

    Press(skill, 1);
    EXPECT_TRUE(skill->isDuration);
    EXPECT_TRUE(UiDriver::Shown(skill->durationObj.Get()));
    EXPECT_TRUE(Has(melee, FightBuffType::TimeHP));
    EXPECT_FALSE(Has(ranged, FightBuffType::TimeHP));
    ASSERT_EQ(skill->targetList.size(), 1u);
    const double finish = skill->finishTime;
    Press(skill, 1);
    EXPECT_EQ(skill->finishTime, finish);
    // Running ends after 8 s of wall clock; then 30 s of cool-down.
    Seconds(8.1f);
    EXPECT_FALSE(skill->isDuration);
    EXPECT_TRUE(skill->isCD);
    Seconds(30.f - 10.4f - 0.1f);
    EXPECT_EQ(UiDriver::TextOf(skill->barText->gameObject()), "11");
    Press(skill, 1);
    EXPECT_TRUE(skill->isCD);
    EXPECT_FALSE(skill->isDuration);
    Seconds(10.5f);
    EXPECT_FALSE(skill->isCD);
    EXPECT_FALSE(UiDriver::Shown(skill->bar->gameObject()));
    Press(skill, 1);
    EXPECT_TRUE(skill->isDuration);
}

// A start wait keeps the button back; a passive row runs at set-up and never answers a
// press; hero targets stay empty.
TEST_F(SkillPanelTest, StartWaitsPassiveRowsAndTargets) {
    auto* melee = Soldier(false, Moru::CampType::Player);
    auto* ranged = Soldier(true, Moru::CampType::Player);
    auto* enemy = Soldier(false, Moru::CampType::Enemy);
    Open();
    UISkill* skill = Button(2); // Blessing, 5 s start wait
    EXPECT_TRUE(skill->isStartTime);
    Press(skill, 1);
    EXPECT_FALSE(skill->isDuration);
    Seconds(5.1f);
    EXPECT_FALSE(skill->isStartTime);
    Press(skill, 1);
    EXPECT_TRUE(skill->isDuration);
    EXPECT_TRUE(Has(melee, FightBuffType::TimeATK));

    skill->SetInfo(3); // JediSurvive, passive: its shield goes on at once
    EXPECT_TRUE(Has(melee, FightBuffType::TimeShield));
    EXPECT_FALSE(Has(ranged, FightBuffType::TimeShield));
    EXPECT_TRUE(UiDriver::Shown(skill->tipsTxt.Get()));
    Press(skill, 1);
    EXPECT_FALSE(skill->isDuration);

    struct Case {
        Moru::BuffTarget target;
        std::vector<Moru::SoldierBaseEntity*> units;
    };
    const Case cases[] = {{Moru::BuffTarget::ShortAnt, {melee}},
                          {Moru::BuffTarget::RemoteAnt, {ranged}},
                          {Moru::BuffTarget::AllSoldierAnt, {melee, ranged}},
                          {Moru::BuffTarget::Enemy, {enemy}},
                          {Moru::BuffTarget::AllSpecialAnt, {}}};
    for (const Case& c : cases) {
        skill->GetBuffTarget(c.target);
        std::vector<Moru::SoldierBaseEntity*> got;
        for (auto& t : skill->targetList)
            got.push_back(dynamic_cast<Moru::SoldierBaseEntity*>(Moru::InsectBaseEntity::Of(t.Get())));
        EXPECT_EQ(got, c.units) << int(c.target);
    }
}

// Thunder strikes every enemy at 0.3, 0.6 and 0.9 s for the ranged attack times two; an
// immune enemy takes nothing but still gets the effect and the shake. Leaving the fight
// scene between strikes stops the rest.
TEST_F(SkillPanelTest, ThunderStrikesThreeTimesAndStopsOnLeaving) {
    auto* plain = Soldier(false, Moru::CampType::Enemy);
    auto* immune = Soldier(false, Moru::CampType::Enemy);
    Open();
    UISkill* skill = Button(8); // SkyThunder, 10 s start wait
    Seconds(10.1f);
    int immunity = 0; // a skill row whose first buff is an immunity
    for (const auto* row : Moru::TableManagers::TakeTable<Moru::Rows::DRSpecialAntSkill>()->AllRows())
        if (row->BuffType01() == FightBuffType::TimeImmunity) {
            immunity = row->Id();
            break;
        }
    immune->m_FightBuff->AddBuff(immunity, 1);
    ASSERT_TRUE(immune->m_FightBuff->IsImmunity());
    const Moru::IdleNum full = plain->m_InsectBaseData->HP();
    const Moru::IdleNum strike = Moru::RoomSoldierSystem::Existing()->m_ATK_Remote * 2.f;
    ASSERT_GT(strike, Moru::IdleNum::zero());
    engine::Camera* cam = engine::Cameras::Main();
    const glm::vec3 camAt = cam->transform()->localPosition();
    const int effects = Shown(UISkill::ThunderEffect);
    Press(skill, 1);
    GameSeconds(0.25f);
    EXPECT_EQ(plain->m_InsectBaseData->HP(), full);
    GameSeconds(0.1f);
    EXPECT_EQ(plain->m_InsectBaseData->HP(), full - strike);
    EXPECT_EQ(immune->m_InsectBaseData->HP(), full);
    EXPECT_NE(cam->transform()->localPosition(), camAt);
    GameSeconds(0.6f);
    EXPECT_EQ(plain->m_InsectBaseData->HP(), full - strike * 3.f);
    EXPECT_EQ(immune->m_InsectBaseData->HP(), full);
    EXPECT_EQ(Shown(UISkill::ThunderEffect) - effects, 6);

    // Again, leaving the fight scene after the first strike.
    Seconds(60.f);
    ASSERT_FALSE(skill->isCD || skill->isDuration);
    Press(skill, 1);
    GameSeconds(0.35f);
    const Moru::IdleNum afterOne = plain->m_InsectBaseData->HP();
    EXPECT_EQ(afterOne, full - strike * 4.f);
    Moru::FightScenes::Leave(framework::EventMode::Now, this, framework::UserData{});
    GameSeconds(1.f);
    EXPECT_EQ(plain->m_InsectBaseData->HP(), afterOne);
    EXPECT_TRUE(skill->isEnd);
}

// The resurrection hook goes on the melee targets only, survives the button's running
// and cool-down, and rises with 0.7 for a melee and 0.5 for a ranged soldier; leaving the
// fight scene clears the hooks and the effects kept on the soldiers.
TEST_F(SkillPanelTest, ResurrectionHooksAndLeavingTheFightScene) {
    auto* melee = Soldier(false, Moru::CampType::Player);
    auto* ranged = Soldier(true, Moru::CampType::Player);
    Open();
    UISkill* skill = Button(5); // Resurrection on the melee soldiers, 20 s start wait
    Seconds(20.1f);
    Press(skill, 1);
    EXPECT_TRUE(melee->HasSkill(LineupType::Resurrection));
    EXPECT_FALSE(ranged->HasSkill(LineupType::Resurrection));
    Seconds(120.f);
    EXPECT_FALSE(skill->isCD || skill->isDuration);
    EXPECT_TRUE(melee->HasSkill(LineupType::Resurrection));

    // The chance, drawn when the hook runs: below 70 of 100 a melee soldier rises, below
    // 50 a ranged one.
    skill->GetBuffTarget(Moru::BuffTarget::RemoteAnt);
    skill->GetSkill(LineupType::Resurrection, 0);
    ASSERT_TRUE(ranged->HasSkill(LineupType::Resurrection));
    struct Case {
        Moru::SoldierBaseEntity* soldier;
        int draw;
        bool rises;
    };
    for (const Case c : {Case{melee, 69, true}, Case{ranged, 50, false}}) {
        auto source = std::make_shared<engine::ScriptedRandom>();
        source->Push((c.draw + 0.5) / 100.0);
        engine::Rng::SetSource(source);
        c.soldier->InvokeSkill(LineupType::Resurrection);
        engine::Rng::SetSource(nullptr);
        EXPECT_FALSE(c.soldier->HasSkill(LineupType::Resurrection));
        EXPECT_EQ(c.soldier->isInvincible, c.rises) << c.draw;
        EXPECT_EQ(c.soldier->IsHealth(), c.rises) << c.draw;
    }
    GameSeconds(3.5f);
    EXPECT_TRUE(melee->IsHealth());
    EXPECT_EQ(melee->m_InsectBaseData->HP(), melee->m_InsectBaseData->MaxHP() * 0.3f);

    // A fresh hook and a kept effect, then the fight scene is left.
    skill->GetBuffTarget(Moru::BuffTarget::ShortAnt);
    skill->GetSkill(LineupType::Resurrection, 0);
    skill->ShowEffect(LineupType::Resurrection, melee->gameObject(), 45104, glm::vec3(0.f), glm::vec3(1.f),
                      glm::vec3(0.f), -1.f);
    Frames(3);
    ASSERT_EQ(melee->skillDicEffect.count(LineupType::Resurrection), 1u);
    const int effect = melee->skillDicEffect[LineupType::Resurrection];
    ASSERT_TRUE(framework::Svc<framework::EntityService>()->HasEntity(effect));
    Moru::FightScenes::Leave(framework::EventMode::Now, this, framework::UserData{});
    Frames(2);
    EXPECT_TRUE(melee->skillDicAction.empty());
    EXPECT_TRUE(melee->skillDicEffect.empty());
    EXPECT_FALSE(framework::Svc<framework::EntityService>()->HasEntity(effect));
}

} // namespace
} // namespace uitest
