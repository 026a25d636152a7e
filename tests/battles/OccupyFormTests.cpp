// The forms around the occupy war on the real content: the war form with its level-war
// panel and treasure, the enemy tips, the occupy map, and the victory and defeat forms.
// Forms other issues build (line-up 408, reward 427, gift 430, collection 405, hatch 418,
// pass 301) stand here as probes that record how they were opened.
#include <any>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "heroes/HeroUiTest.h"

#include "battles/fight/OccFightSystemNew.h"
#include "battles/occupy/OccupyCommon.h"
#include "battles/occupy/UIOccupy.h"
#include "battles/occupy/UIOccupyResult.h"
#include "battles/occupy/UIOccupyTips.h"
#include "battles/occupy/UIWar.h"
#include "core/GameDataUtils.h"
#include "engine/Rng.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "events/FightEvents.h"
#include "events/HeroFightEvents.h"
#include "formulas/EquationUtility.h"
#include "framework/SceneService.h"
#include "shell/AssetUtility.h"
#include "heroes/lineup/UIArrangeOpenData.h"
#include "platform/Tween.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveOccupyMgr.h"
#include "shell/SystemMgr.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/InsectRows.h"

namespace herotest {
namespace {

using Moru::UIFormId;
using uitest::UiDriver;

struct RedPoints : Moru::IRedPoints {
    int checkWar = 0;
    std::vector<std::string> bound;
    void CheckWar() override { ++checkWar; }
    void Init(const std::string& key, const std::string& sub, engine::GameObject*, engine::Button*,
              engine::Text*) override {
        bound.push_back(key + "/" + sub);
    }
};

nlohmann::json Soldier(int antType, const std::string& atk) {
    return {{"Id", 0}, {"name", "s"}, {"atk", atk}, {"def", "1_0"}, {"hp", "10_0"}, {"lv", 7}, {"count", 1},
            {"antType", antType}};
}
nlohmann::json Enemy(int id, int lv, int star = 1) {
    return {{"Id", id}, {"name", "e"}, {"atk", "20_0"}, {"def", "2_0"}, {"hp", "100_0"}, {"lv", lv}, {"starNum", star}};
}

class OccupyForms : public HeroUiTest {
protected:
    void SetUp() override {
        HeroUiTest::SetUp();
        Prepare(false);
        red = std::make_shared<RedPoints>();
    }
    void TearDown() override {
        Moru::RecordService<Moru::IRedPoints>::Install(nullptr);
        HeroUiTest::TearDown();
    }
    // Boots into the colony with the forms of other issues as probes.
    void Start() {
        ProbeForm::Openings().clear();
        framework::RegisterUIFormLogic<ProbeForm>("Test.ProbeForm");
        for (const char* asset : {"UISpecialAntArrangeNew", "UISpecialAntArrange", "UIReward", "UIBuyNetGift",
                                  "UINumerical", "UISpecialAntNew", "UISpecialAntHatch"})
            content->WriteJson(std::string("Assets/GameMain/Prefabs/UI/") + asset + ".prefab",
                               {{"name", asset},
                                {"components", {{{"type", "RectTransform"}}, {{"type", "Test.ProbeForm"}}}}});
        StartColony();
        Moru::RecordService<Moru::IRedPoints>::Install(red);
    }
    void WriteLevel(int node, const nlohmann::json& fields) {
        nlohmann::json doc = {{"levelId", node % 100}, {"nodeId", node}, {"levelName", std::to_string(node)},
                              {"specialAntDataLst", nlohmann::json::array()},
                              {"bossInsectDataLst", nlohmann::json::array()},
                              {"soldierDataLst", nlohmann::json::array()},
                              {"levelCardRewardLst", nlohmann::json::array()},
                              {"passRewardsLst", nlohmann::json::array()}};
        doc.update(fields);
        content->WriteJson("Assets/GameMain/LevelData/" + std::to_string(node) + ".asset", doc);
    }
    void WriteStage(int n, const std::vector<int>& levelNodes, bool treasure = false, int sceneType = 11) {
        nlohmann::json nodes = nlohmann::json::array();
        for (int id : levelNodes) nodes.push_back({{"nodeId", id}, {"levelNodeType", 0}, {"name", ""}});
        content->WriteJson("Assets/GameMain/LevelData/Stage" + std::to_string(n) + ".asset",
                           {{"stageId", n}, {"stageName", ""}, {"nodeDataLst", nodes}, {"isFoldout", false},
                            {"sceneType", sceneType}, {"isTreasure", treasure},
                            {"passRewardsLst", nlohmann::json::array()}});
    }
    static Moru::SaveOccupyData& Occupy() { return *Moru::SaveOccupyMgr::Instance()->SaveData(); }
    template <class T> T* OpenForm(UIFormId id, framework::UserData data = {}) {
        return Open<T>(id, std::move(data));
    }
    std::vector<ProbeForm::Opening> OpeningsOf(const std::string& asset) const {
        std::vector<ProbeForm::Opening> out;
        for (const auto& o : ProbeForm::Openings())
            if (o.asset == asset) out.push_back(o);
        return out;
    }
    std::shared_ptr<Moru::UIArrangeOpenData> LastRequest() const {
        auto list = OpeningsOf("UISpecialAntArrangeNew");
        if (list.empty()) list = OpeningsOf("UISpecialAntArrange");
        if (list.empty()) return nullptr;
        const auto* r = std::any_cast<std::shared_ptr<Moru::UIArrangeOpenData>>(&list.back().data);
        return r ? *r : nullptr;
    }
    void LineUp(int count) {
        const int ids[] = {10101, 10201, 10301};
        for (int i = 0; i < 3; ++i) Owned(ids[i])->isFightLst = i < count;
    }
    static std::string TextAt(framework::UIFormLogic* form, const std::string& path) {
        return UiDriver::TextOf(UiDriver::Find(form, path));
    }
    static bool ShownAt(framework::UIFormLogic* form, const std::string& path) {
        return UiDriver::Shown(UiDriver::Find(form, path));
    }
    static void Tap(framework::UIFormLogic* form, const std::string& path) {
        auto* o = UiDriver::Find(form, path);
        auto* b = o ? o->Get<engine::Button>() : nullptr;
        ASSERT_NE(b, nullptr) << path;
        if (b->interactable()) b->OnClick().Invoke();
    }
    bool Loading(const std::string& scene) const {
        auto* scenes = framework::Svc<framework::SceneService>();
        return scenes && (scenes->IsLoading(Moru::AssetUtility::GetSceneAsset(scene)));
    }

    std::shared_ptr<RedPoints> red;
};

// ---------------------------------------------------------------- war panel

class WarPanel : public OccupyForms {
protected:
    Moru::UIWar* OpenWar(int maxLevel, int smallLevel) {
        Start();
        Occupy().maxLevel = maxLevel;
        Occupy().stageId = maxLevel + 1;
        Occupy().smallLevel = smallLevel;
        auto* war = OpenForm<Moru::UIWar>(UIFormId::UIWar);
        Frames(5);
        return war;
    }
    void ExpectBar(Moru::UIWar* war, int stage, int pulsing) {
        for (int k = 1; k <= 5; ++k) {
            const std::string bar = "LevelWar/BarImg/Level0" + std::to_string(k);
            EXPECT_EQ(TextAt(war, bar + "/LevelText"), std::to_string(stage) + "-" + std::to_string(k));
            EXPECT_EQ(ShownAt(war, bar + "/Current"), k == pulsing) << k;
            EXPECT_EQ(ShownAt(war, bar + "/Will"), k > pulsing) << k;
        }
        auto* current = UiDriver::Find(war, "LevelWar/BarImg/Level0" + std::to_string(pulsing) + "/Current");
        EXPECT_GT(platform::Tweens::CountTarget(current->Get<engine::Image>()), 0) << "the next level pulses";
    }
    static std::string HeroIcon(int id) {
        const auto* row = Moru::OccupyCommon::RowOf<Moru::Rows::DRSpecialAnt>(id);
        return row ? row->IconName04() : "?";
    }
};

TEST_F(WarPanel, ANewSaveShowsTheFirstLevelNextAndTheStagesBossIcon) {
    auto* war = OpenWar(0, 0);
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(TextAt(war, "LevelWar/StartButton/Text"), "1-1");
    ExpectBar(war, 1, 1);
    // The fifth level of stage 1 holds the enemy hero 10201.
    EXPECT_EQ(UiDriver::SpriteOf(UiDriver::Find(war, "LevelWar/BarImg/Level05/BossBg/Boss")), HeroIcon(10201));
    EXPECT_EQ(red->bound, std::vector<std::string>{"war/numerical"});
}

TEST_F(WarPanel, ThreeLevelsOfStageFourPassedShowTheFourthNext) {
    auto* war = OpenWar(3, 3);
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(TextAt(war, "LevelWar/StartButton/Text"), "4-4");
    ExpectBar(war, 4, 4);
}

TEST_F(WarPanel, AStageOfThreeLevelsTakesItsThirdAndLoadsOnceUntilAStageIsPassed) {
    WriteStage(1, {101, 102, 103});
    WriteLevel(103, {{"bossInsectDataLst", {Enemy(2, 9)}}});
    auto* war = OpenWar(0, 0);
    ASSERT_NE(war, nullptr);
    const auto* nest = Moru::OccupyCommon::RowOf<Moru::Rows::DRInsectNest>(2);
    ASSERT_NE(nest, nullptr);
    EXPECT_EQ(UiDriver::SpriteOf(UiDriver::Find(war, "LevelWar/BarImg/Level05/BossBg/Boss")), nest->IconName01());
    EXPECT_EQ(TextAt(war, "LevelWar/BarImg/Level05/LevelText"), "1-5");
    Tap(war, "LevelWar/StartButton");
    Frames(3);
    auto request = LastRequest();
    ASSERT_NE(request, nullptr);
    ASSERT_EQ(request->enemyDataLst.size(), 1u);
    EXPECT_EQ(request->enemyDataLst[0]->EntityId(), nest->EntityID());

    // Another enable within the stage loads nothing; a passed stage loads the next.
    auto* panel = war->levelWar.Get();
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    Frames(5);
    EXPECT_EQ(panel->stageLoads, 1);
    Occupy().maxLevel = 1;
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    Frames(5);
    EXPECT_EQ(panel->stageLoads, 2);
    EXPECT_EQ(TextAt(war, "LevelWar/BarImg/Level01/LevelText"), "2-1");
}

TEST_F(WarPanel, TheRequestListsSoldiersInTwoSharedRecordsAndTheCallbackChecksHeroes) {
    WriteLevel(105, {{"specialAntDataLst", {Enemy(10201, 9)}},
                     {"soldierDataLst", {Soldier(1, "5_0"), Soldier(1, "7_0"), Soldier(2, "3_0")}}});
    auto* war = OpenWar(0, 0);
    ASSERT_NE(war, nullptr);
    Tap(war, "LevelWar/StartButton");
    Frames(3);
    auto request = LastRequest();
    ASSERT_NE(request, nullptr);
    ASSERT_EQ(request->enemyDataLst.size(), 4u);
    const auto& e = request->enemyDataLst;
    EXPECT_EQ(e[1]->EntityId(), 1021);
    EXPECT_EQ(e[2], e[1]) << "one shared ranged record, once per soldier";
    EXPECT_EQ(e[3]->EntityId(), 1020);
    auto ce = [](const char* atk) {
        return Moru::EquationUtility::GetCE(Moru::IdleNum(std::string(atk)), Moru::IdleNum(std::string("1_0")),
                                            Moru::IdleNum(std::string("10_0")));
    };
    EXPECT_EQ(e[1]->m_CE, ce("5_0") + ce("7_0"));
    EXPECT_EQ(e[3]->m_CE, ce("3_0"));
    EXPECT_EQ(request->enemyCE, e[0]->m_CE) << "soldiers stay out of the enemy total";

    // No heroes, then none in the line-up, then the battle.
    request->callBack(1);
    Frames(2);
    EXPECT_TRUE(TipShows("25128"));
    LineUp(0);
    request->callBack(1);
    Frames(2);
    EXPECT_TRUE(TipShows("25129"));
    EXPECT_NE(Form(UIFormId::UIWar), nullptr);
    const int stamina = Occupy().stamina;
    Owned(10302)->isFightLst = true;
    {
        Heard<Moru::EnterFightEventArgs> entered(*events());
        request->callBack(1);
        EXPECT_EQ(Form(UIFormId::UIWar), nullptr) << "closed at once";
        EXPECT_TRUE(Loading("Level03-Occupy")) << "the battle scene loads in that frame";
        ASSERT_EQ(entered.Events().size(), 1u);
        EXPECT_EQ(entered.Events()[0].sceneType, Moru::SceneType::Occupy);
    }
    EXPECT_EQ(Occupy().stamina, stamina) << "no stamina from the war panel";
}

TEST_F(WarPanel, StartWithNothingLoadedDoesNothing) {
    std::filesystem::remove(content->Root() + "/Assets/GameMain/LevelData/Stage1.asset");
    auto* war = OpenWar(0, 0);
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(TextAt(war, "LevelWar/StartButton/Text"), "1-1");
    Tap(war, "LevelWar/StartButton");
    Frames(3);
    EXPECT_EQ(LastRequest(), nullptr);
    EXPECT_TRUE(log->Contains("has no level to fight"));
}

TEST_F(WarPanel, TheTreasurePaysOnceEveryTwoHours) {
    auto* war = OpenWar(0, 0);
    ASSERT_NE(war, nullptr);
    auto* chest = UiDriver::Find(war, "Treasure/Icon");
    EXPECT_GT(platform::Tweens::CountTarget(chest->transform()), 0) << "a ready chest wobbles";
    EXPECT_FALSE(ShownAt(war, "Treasure/timeTxt"));
    const double now = Moru::GameDataUtils::GetCurDayTotalSecondsDouble();
    auto& bag = Moru::SaveBagMgr::Instance();
    std::map<int, int> before;
    for (int id : {100, 101, 102, 105, 106, 107, 1, 2}) before[id] = bag.GetItem(id, false) ? bag.GetItem(id, false)->Num : 0;
    {
        Heard<Moru::OccupyOfflineEventArgs> claimed(*events());
        Tap(war, "Treasure/Icon");
        Frames(3);
        EXPECT_EQ(claimed.Events().size(), 1u);
    }
    EXPECT_NEAR(Occupy().tsFinishTime, now + 7200, 1.0);
    EXPECT_EQ(Occupy().offlineCount, 1);
    auto reward = OpeningsOf("UIReward");
    ASSERT_EQ(reward.size(), 1u);
    const auto& items = (*std::any_cast<std::shared_ptr<Moru::UIRewardData>>(&reward[0].data))->itemDic;
    EXPECT_EQ(items.size(), 3u);
    for (const auto& [id, count] : items) EXPECT_EQ(bag.GetItem(id, false)->Num - before[id], std::stoi(count)) << id;
    EXPECT_TRUE(ShownAt(war, "Treasure/timeTxt"));
    EXPECT_EQ(platform::Tweens::CountTarget(chest->transform()), 0);

    Tap(war, "Treasure/Icon");
    Frames(3);
    EXPECT_EQ(Occupy().offlineCount, 1) << "a second tap within two hours does nothing";
    EXPECT_EQ(OpeningsOf("UIReward").size(), 1u);

    engine::WallClock::Advance(7201);
    Frames(3);
    EXPECT_FALSE(ShownAt(war, "Treasure/timeTxt"));
    EXPECT_GT(platform::Tweens::CountTarget(chest->transform()), 0) << "ready again";
    EXPECT_GE(red->checkWar, 2);
}

TEST_F(WarPanel, NumericalButtonOpensThePassForm) {
    auto* war = OpenWar(0, 0);
    ASSERT_NE(war, nullptr);
    Tap(war, "NumericalBtn");
    Frames(3);
    EXPECT_EQ(OpeningsOf("UINumerical").size(), 1u);
}

} // namespace
} // namespace herotest
