// The adventure run on the game's own content, through the whole start-up and the frame
// loop: from the colony into the run, the line-up panel, a won level, a pick, the next
// level, the leave through the pause form, a fresh process that goes on at that level,
// and a lost level with its leave.
#include <gtest/gtest.h>

#include <filesystem>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "battles/OccupyRunTestSupport.h"
#include "battles/adventure/AdventureFightSystem.h"
#include "battles/adventure/UIOccupyCardSelect.h"
#include "battles/cards/OccupyCardSystem.h"
#include "battles/fight/UIOccupyFight.h"
#include "battles/occupy/OccupyCommon.h"
#include "support/UiDriver.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "engine/SceneDocument.h"
#include "engine/ui/Controls.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/UIForm.h"
#include "framework/UIService.h"
#include "heroes/battle/SpecialAntBaseEntity.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/lineup/UISpecialAntFightArrange.h"
#include "save/records/FightRewardTypes.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/scenes/FightScenes.h"

namespace battletest {
namespace {

using Moru::AdventureFightSystem;
using Moru::FightState;

// Stands in for the run's HUD (form 501), which the level rewards bring.
class AdventureHudStandIn : public engine::ComponentT<AdventureHudStandIn, framework::UIFormLogic> {};

class AdventureEndToEnd : public OccupyGameTest {
protected:
    static constexpr int Ranged = 10101, Melee = 20101, Third = 10102, Won = 20102;
    static AdventureFightSystem* Run() { return AdventureFightSystem::instance(); }
    static Moru::SaveAdventureData& Adventure() { return Moru::SavePlayerMgr::Root().adventureData; }

    void BeforeBoot() override {
        framework::RegisterUIFormLogic<AdventureHudStandIn>("Test.AdventureHud");
        content->WriteJson(
            "Assets/GameMain/Prefabs/UI/UIAdventureFight.prefab",
            {{"name", "UIAdventureFight"},
             {"components", nlohmann::json::array(
                                {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}},
                                 {{"type", "Test.AdventureHud"}}})}});
    }
    // Three heroes, two of them in the run's saved slots; no run under way.
    void StartFromAdventureSave() {
        PrepareContent();
        BeforeBoot();
        Boot();
        ASSERT_TRUE(RunToStart());
        auto& roster = Moru::SavePlayerMgr::Root().specialAntData.antInfoList;
        int serial = 300;
        for (int id : {Ranged, Melee, Third}) {
            auto info = std::make_shared<Moru::SaveSpecialAntInfo>();
            info->Id = id;
            info->serialId = ++serial;
            info->InstanceId = serial;
            info->lv = 5;
            info->qualityType = Moru::QualityType::Rare;
            info->antType = id == Melee ? Moru::SpecialAntType::ShortTank : Moru::SpecialAntType::RemoteTank;
            info->HP = Moru::IdleNum(20000.f, 0);
            info->ATK = Moru::IdleNum(2000.f, 0);
            info->DEF = Moru::IdleNum(100.f, 0);
            roster.push_back(info);
        }
        Adventure().level = 0;
        Adventure().arrangeInfoDic = {{1, Ranged}, {2, Melee}};
        Restart();
    }
    bool RunOpened() {
        return RunUntil(
            [] {
                auto* cards = Moru::OccupyCardSystem::Existing();
                return Run() && cards && cards->IsInit();
            },
            900);
    }
    std::vector<Moru::InsectBaseEntity*> Side(const platform::TransformListPtr& list) const {
        std::vector<Moru::InsectBaseEntity*> out;
        for (const auto& t : *list)
            if (auto* u = Moru::InsectBaseEntity::Of(t.Get())) out.push_back(u);
        return out;
    }
    // Each unit takes more than it has: it falls as in a battle.
    static void Fell(const platform::TransformListPtr& list) {
        const platform::TransformList units = *list;
        for (const auto& t : units)
            if (auto* u = Moru::InsectBaseEntity::Of(t.Get()))
                u->ApplyDamage(nullptr, u->m_InsectBaseData->MaxHP() * 2.f, 0.f, false, false,
                               Moru::FlyHpType::soldierAttackHp);
    }
    // The panel's widgets have no point on this harness's screen (the stand-in HUD is no
    // real battle form), so its buttons are pressed through their own click.
    void Press(engine::GameObject* widget) {
        auto* button = widget ? widget->Get<engine::Button>() : nullptr;
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(harness::UiDriver::Interactable(widget));
        button->OnClick().Invoke();
        Frames(3);
    }
    Moru::UISpecialAntFightArrange* OpenPanel() {
        auto doc = nlohmann::json::parse(
            content->Read("Assets/GameMain/Prefabs/UI/UISpecialAntFightArrange.prefab"));
        auto tmpl = engine::SceneDocument::BuildTemplate(doc);
        // Among the battle forms: the colony's main forms are hidden while the run is on.
        framework::UIGroup* battle = framework::Svc<framework::UIService>()->GetUIGroup("Battle");
        engine::GameObject* host = engine::Clone(*tmpl, battle ? battle->Root() : nullptr, false);
        auto* panel = host->Get<Moru::UISpecialAntFightArrange>();
        panel->Open(Run(), Run());
        Frames(3);
        return panel;
    }
};

TEST_F(AdventureEndToEnd, ARunFromTheColonyWinsALevelGoesOnAfterARestartAndLosesWithItsLeave) {
    StartFromAdventureSave();
    harness::UiDriver driver(runtime);
    std::vector<int> pauses;
    framework::Svc<framework::EventPool>()->Subscribe<Moru::FightPauseContinueEventArgs>(
        [&](Moru::FightPauseContinueEventArgs& e) { pauses.push_back(e.state); });

    // From the colony, as the entry will.
    Enter(Moru::SceneType::AdventureFight);
    ASSERT_TRUE(RunOpened()) << "the run never opened";
    EXPECT_TRUE(SceneLoaded("Level04-Adventure"));
    EXPECT_EQ(Adventure().level, 1);
    EXPECT_GE(Adventure().startLevel, 1);
    EXPECT_GE(int(Adventure().startQuality), int(Moru::QualityType::Rare));
    EXPECT_EQ(Run()->AntLst->size(), 2u) << "the saved slots";
    EXPECT_EQ(Run()->EnemyLst->size(), 3u);
    EXPECT_EQ(Run()->fightState(), FightState::getingReady);

    // The line-up panel on the run, as the HUD will open it: the third hero, then start.
    auto* panel = OpenPanel();
    Moru::UISpecial* third = nullptr;
    for (auto& card : panel->uiAntList01)
        if (card->SaveInfo()->Id == Third) third = card.Get();
    ASSERT_NE(third, nullptr);
    Press(third->gameObject()->FindChild("Button"));
    ASSERT_TRUE(RunUntil([] { return Run()->AntLst->size() == 3; }, 120));
    EXPECT_EQ(Adventure().arrangeInfoDic.size(), 3u);
    Press(panel->gameObject()->FindChild("Bottom/StartButton"));
    Frames(3);
    ASSERT_EQ(Run()->fightState(), FightState::gotoFight);

    // Level 1 on the trees, at point 1.
    for (auto* enemy : Side(Run()->EnemyLst))
        EXPECT_LT(glm::distance(enemy->transform()->position(), Run()->Point(1)), 4.f);
    ASSERT_TRUE(RunUntil([] { return Run()->EnemyLst->empty(); }, 60 * 60)) << "level 1's enemies stood";
    const float fell = engine::Time::time;
    ASSERT_TRUE(RunUntil([] { return Run()->fightState() == FightState::success; }, 120));
    EXPECT_NEAR(engine::Time::time - fell, 0.5f, 0.05f);
    Frames(2);
    EXPECT_EQ(pauses, (std::vector<int>{2, 0})) << "started from the panel, stopped by the win";

    // The pay-out: the box, then the reward form until it is tapped away, then the offers.
    namespace OccupyCommon = Moru::OccupyCommon;
    ASSERT_TRUE(RunUntil([] { return OccupyCommon::IsOpen(Moru::UIFormId::UIAdventureReward); }, 60));
    ASSERT_TRUE(RunUntil([] { return OccupyCommon::IsOpen(Moru::UIFormId::UIReward); }, 200));
    GameSeconds(0.6f);
    auto* ui = framework::Svc<framework::UIService>();
    driver.Click(Moru::UIExtension::GetUIForm(*ui, Moru::UIFormId::UIReward), std::string("BG"));
    ASSERT_TRUE(RunUntil([this] { return Asked("UIOccupyCardSelect"); }, 300));

    // The first card of the offer form made the test's hero, then tapped.
    Moru::LevelCardReward pick;
    pick.awardType = Moru::LevelCardAwardType::specialAnt;
    pick.Id = Won;
    pick.lv = 5;
    pick.atk = "500_0";
    pick.def = "50_0";
    pick.hp = "8000_0";
    auto* offers = dynamic_cast<Moru::UIOccupyCardSelect*>(
        Moru::UIExtension::GetUIForm(*ui, Moru::UIFormId::UIOccupyCardSelect));
    ASSERT_NE(offers, nullptr);
    ASSERT_FALSE(offers->uiLst.empty());
    offers->uiLst[0]->SetInfo(offers, pick, false);
    offers->uiLst[0]->gameObject()->Get<engine::Button>()->OnClick().Invoke();
    ASSERT_TRUE(
        RunUntil([] { return Run()->EnemyLst->size() == 3 && Run()->cardInsectDic.size() == 1; }, 300));
    const float shown = engine::Time::time;
    for (auto* enemy : Side(Run()->EnemyLst))
        EXPECT_LT(glm::distance(enemy->transform()->position(), Run()->Point(2)), 4.f)
            << "level 2 at point 2";
    ASSERT_TRUE(RunUntil([] { return Run()->fightState() == FightState::gotoFight; }, 300));
    EXPECT_NEAR(engine::Time::time - shown, 2.f, 0.1f) << "2 s after the group is shown, in the hold";
    // The shares written at the level's start.
    for (auto* unit : Side(Run()->AntLst))
        if (auto* hero = dynamic_cast<Moru::SpecialAntBaseEntity*>(unit))
            for (const auto& r : Adventure().playerSpecialInfoLst)
                if (r->InstanceId == hero->Info()->InstanceId) {
                    EXPECT_FLOAT_EQ(r->ratio, unit->m_InsectBaseData->HPRatio());
                }
    std::map<int, float> shares;
    for (const auto& r : Adventure().playerSpecialInfoLst)
        shares[r->InstanceId] = r->ratio;

    // The pause form's quit saves and leaves.
    const int savesBefore = saves;
    Moru::OccupyCommon::OpenForm(Moru::UIFormId::UIPause, static_cast<Moru::IFight*>(Run()));
    ASSERT_TRUE(RunUntil([] { return Moru::OccupyCommon::IsOpen(Moru::UIFormId::UIPause); }, 120));
    auto* pause =
        Moru::UIExtension::GetUIForm(*framework::Svc<framework::UIService>(), Moru::UIFormId::UIPause);
    ASSERT_NE(pause, nullptr);
    driver.Click(pause, std::string(Moru::UIPause::kQuit.path));
    ASSERT_TRUE(RunUntil([] { return !SceneLoaded("Level04-Adventure"); }, 300));
    EXPECT_GT(saves, savesBefore);
    EXPECT_EQ(Adventure().level, 2);
    Frames(2);
    framework::UIGroup* mains = framework::Svc<framework::UIService>()->GetUIGroup("Default");
    ASSERT_NE(mains, nullptr);
    ASSERT_FALSE(mains->Forms().empty());
    for (framework::UIForm* form : mains->Forms())
        EXPECT_TRUE(harness::UiDriver::Shown(form->gameObject())) << "the colony's main forms come back";

    // A fresh process goes on at level 2 with the living units and their shares, also
    // when the battle form cannot be opened.
    std::filesystem::remove(content->Root() + "/Assets/GameMain/Prefabs/UI/UIAdventureFight.prefab");
    Restart();
    Enter(Moru::SceneType::AdventureFight);
    ASSERT_TRUE(RunOpened());
    ASSERT_TRUE(RunUntil([] { return Run()->AntLst->size() == 4; }, 300));
    EXPECT_EQ(Adventure().level, 2);
    EXPECT_EQ(Run()->fightState(), FightState::gotoFight) << "past level 1 the battle starts by itself";
    EXPECT_EQ(Run()->uiAdventureFight.Get(), nullptr);
    EXPECT_TRUE(log->Contains("the battle form did not open"));
    auto* born = engine::Query::FindByName("BornSlotPos2");
    ASSERT_NE(born, nullptr);
    for (auto* unit : Side(Run()->AntLst)) {
        bool atPlace = false;
        for (size_t i = 0; i < born->transform()->ChildCount(); ++i)
            atPlace |=
                glm::distance(unit->transform()->position(), born->transform()->Child(i)->position()) < 0.5f;
        EXPECT_TRUE(atPlace) << "at one of solt1..";
        if (auto* hero = dynamic_cast<Moru::SpecialAntBaseEntity*>(unit);
            hero && shares.count(hero->Info()->InstanceId)) {
            EXPECT_FLOAT_EQ(unit->m_InsectBaseData->HPRatio(), shares[hero->Info()->InstanceId]);
        }
    }

    // A lost level asks for the defeat form; its leave unloads the scene and lights the
    // colony again.
    Fell(Run()->AntLst);
    ASSERT_TRUE(RunUntil([] { return Run()->fightState() == FightState::fail; }, 300));
    Frames(3);
    EXPECT_TRUE(Asked("UIForestDefeat"));
    EXPECT_TRUE(Adventure().playerSpecialInfoLst.empty());
    EXPECT_EQ(Adventure().failCountToday, 1);
    // As the defeat form will.
    Moru::FightScenes::Leave(framework::EventMode::Now, nullptr, Moru::CampType::Enemy);
    ASSERT_TRUE(RunUntil([] { return !SceneLoaded("Level04-Adventure"); }, 300));
    GameSeconds(0.15f);
    engine::GameObject* lighting = nullptr;
    if (auto* world = engine::Scenes::Find("Level01_World1"))
        for (auto* root : world->Roots())
            if (root->name() == "Lighting") lighting = root;
    ASSERT_NE(lighting, nullptr);
    EXPECT_TRUE(lighting->IsActiveSelf());
}

} // namespace
} // namespace battletest
