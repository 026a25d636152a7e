// The adventure's main road on the real content, from a saved run carried over from
// yesterday: the main screen's war button, the war form's adventure entry, the run at
// level 19.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>
#include <iterator>

#include "battles/OccupyFormTestSupport.h"

#include "battles/adventure/AdventureFightSystem.h"
#include "battles/adventure/UIAdventureForms.h"
#include "battles/adventure/UIAdventureReward.h"
#include "battles/adventure/UIOccupyCardSelect.h"
#include "battles/occupy/OccupyCommon.h"
#include "meta/rewards/UIReward.h"
#include "save/records/SaveBagMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "save/archive/NetJsonHelper.h"
#include "save/records/SaveSystemMgr.h"

namespace herotest {
namespace {

class AdventureMainRoad : public OccupyForms {
protected:
    static Moru::SaveAdventureData& Adventure() { return Moru::SavePlayerMgr::Root().adventureData; }
    static Moru::AdventureFightSystem* Run() { return Moru::AdventureFightSystem::instance(); }
    // The colony with the two heroes the saved run names, the adventure open, and the
    // run record read from its fixture save text.
    void StartFromSavedRun(const std::string& fixture) {
        ProbeForm::Register();
        for (const char* asset : {"UIBuyNetGift", "UINumerical", "UISpecialAntNew", "UISpecialAntHatch"})
            ProbeForm::Use(*content, asset);
        StartColony();
        for (int id : {10101, 10201}) {
            auto hero = Owned(id, 3, 30);
            hero->HP = Moru::IdleNum(1.f, 9);
            hero->ATK = Moru::IdleNum(1.f, 8);
            hero->DEF = Moru::IdleNum(1.f, 6);
        }
        Moru::SaveSystemMgr::Instance().UnlockSystem(Moru::SystemType::Adventure);
        Moru::SaveSystemMgr::Instance().UnlockSystem(Moru::SystemType::War);
        const std::string text = ReadText(std::string(ANT_FIXTURE_DIR) + "/save/" + fixture);
        ASSERT_FALSE(text.empty()) << fixture;
        Moru::NetJsonHelper::ReadInto(text, Adventure());
        // The saved line-up names its heroes by serial id: give it this roster's.
        for (auto& unit : Adventure().playerSpecialInfoLst)
            for (const auto& hero : Moru::SavePlayerMgr::Root().specialAntData.antInfoList)
                if (unit && hero && hero->Id == unit->id) unit->InstanceId = hero->InstanceId;
        Restart();
    }
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    template <class T> T* FormOf(UIFormId id) { return dynamic_cast<T*>(Form(id)); }
    static Moru::SaveBagMgr& Bag() { return Moru::SaveBagMgr::Instance(); }
    static std::vector<int> ItemIds(const Moru::UIRewardData& data) {
        std::vector<int> ids;
        for (const auto& [id, amount] : data.itemDic)
            ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static std::vector<int> RewardIds() {
        std::vector<int> ids;
        for (const auto& [id, amount] : Adventure().rewardItemDic)
            ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(AdventureMainRoad, ARunCarriedOverFromYesterdayGoesOnAtLevel19FromTheWarForm) {
    StartFromSavedRun("adventure_level19.json");
    ASSERT_EQ(Adventure().level, 19);
    ASSERT_EQ(Adventure().cardLst.size(), 1u);

    // The main screen's war button, then the adventure entry of the war form.
    auto* main = Form(UIFormId::UIMain);
    ASSERT_NE(main, nullptr);
    driver->Click(main, "BottomPanel/RightGrid/War/Button");
    ASSERT_TRUE(RunUntil([&] { return Form(UIFormId::UIWar) != nullptr; }, 300)) << "311 did not open";
    Frames(5);
    auto* war = Form(UIFormId::UIWar);
    EXPECT_TRUE(Adventure().continueYesterday);
    EXPECT_EQ(TextAt(war, "Activity/AdventureActivity/GoButton/BarText"), "(1/1)");
    driver->Click(war, "Activity/AdventureActivity/GoButton");
    EXPECT_EQ(Adventure().lastChallengeTime.value_or(""), "2026/06/01");

    // The run at level 19 of 20, its HUD over the adventure scene.
    Moru::UIAdventureFight* hud = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (hud = FormOf<Moru::UIAdventureFight>(UIFormId::UIAdventureFight)); }, 1500))
        << "the go button loads no adventure";
    EXPECT_TRUE(SceneAsked("Level04-Adventure"));
    ASSERT_NE(Run(), nullptr);
    EXPECT_EQ(Adventure().level, 19);
    Frames(3);
    const std::string level = TextAt(hud, "LevelData/LvTxt");
    EXPECT_NE(level.find("19"), std::string::npos) << level;
    EXPECT_NE(level.find("20"), std::string::npos) << level;

    // Level 19 is fought at once (the enemy legend's death summons join its side and are
    // fought too) and won: one box for 1.8 s, then the reward form with row 19's items.
    namespace OccupyCommon = Moru::OccupyCommon;
    ASSERT_TRUE(RunUntil([] { return OccupyCommon::IsOpen(UIFormId::UIAdventureReward); }, 60 * 60))
        << "level 19 was not won";
    const float boxAt = engine::Time::time;
    EXPECT_EQ(FormOf<Moru::UIAdventureReward>(UIFormId::UIAdventureReward)->boxType, 1);
    ASSERT_TRUE(RunUntil([] { return OccupyCommon::IsOpen(UIFormId::UIReward); }, 300));
    EXPECT_NEAR(engine::Time::time - boxAt, Moru::UIAdventureReward::ShowTime, 0.1f);
    EXPECT_EQ(ItemIds(*FormOf<Moru::UIReward>(UIFormId::UIReward)->rewardData), (std::vector<int>{410, 412}));
    EXPECT_EQ(RewardIds(), (std::vector<int>{410, 412}));

    // The driver closes it (it takes taps after its opening); 1.5 s later the offers,
    // legend ones after level 19.
    Frames(40);
    driver->Click(Form(UIFormId::UIReward), "BG");
    ASSERT_TRUE(RunUntil([] { return !OccupyCommon::IsOpen(UIFormId::UIReward); }, 120));
    const float closedAt = engine::Time::time;
    Moru::UIOccupyCardSelect* offers = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] { return (offers = FormOf<Moru::UIOccupyCardSelect>(UIFormId::UIOccupyCardSelect)) != nullptr; },
        300));
    // Asked for 1.5 s after; its template's load takes a few frames more.
    EXPECT_GE(engine::Time::time - closedAt, 1.5f - 0.02f);
    EXPECT_LT(engine::Time::time - closedAt, 2.f);
    ASSERT_FALSE(offers->cardLst.empty());
    for (const auto& card : offers->cardLst)
        EXPECT_EQ(card.qualityType, Moru::QualityType::Legend);
    ASSERT_FALSE(offers->uiLst.empty());
    offers->uiLst[0]->gameObject()->Get<engine::Button>()->OnClick().Invoke();

    // Level 20 at its point, fought and won: three boxes, row 20's items, then the end.
    ASSERT_TRUE(RunUntil([] { return Adventure().level == 20 && !Run()->EnemyLst->empty(); }, 300));
    ASSERT_TRUE(RunUntil([] { return Run()->fightState() == Moru::FightState::gotoFight; }, 600));
    for (auto& tr : *Run()->EnemyLst) {
        if (!tr.Get()) continue;
        EXPECT_LT(glm::distance(tr.Get()->position(), Run()->Point(20)), 4.f) << "level 20 at point 20";
    }
    ASSERT_TRUE(RunUntil([] { return OccupyCommon::IsOpen(UIFormId::UIAdventureReward); }, 60 * 60))
        << "level 20 was not won";
    EXPECT_EQ(FormOf<Moru::UIAdventureReward>(UIFormId::UIAdventureReward)->boxType, 3);
    ASSERT_TRUE(RunUntil([] { return OccupyCommon::IsOpen(UIFormId::UIReward); }, 300));
    EXPECT_EQ(ItemIds(*FormOf<Moru::UIReward>(UIFormId::UIReward)->rewardData),
              (std::vector<int>{100, 410, 412, 421}));
    const std::vector<int> merged = RewardIds();
    EXPECT_EQ(merged, (std::vector<int>{100, 410, 412, 421}));
    const auto dic = Adventure().rewardItemDic;
    const int diamondsBefore = Bag().GetItem(412, false) ? Bag().GetItem(412, false)->Num : 0;
    Frames(40);
    driver->Click(Form(UIFormId::UIReward), "BG");
    ASSERT_TRUE(RunUntil([] { return TipShows("20297"); }, 300)) << "no end tip";
    const float tipAt = engine::Time::time;
    ASSERT_TRUE(RunUntil([this] { return !SceneAsked("Level04-Adventure"); }, 600));
    EXPECT_NEAR(engine::Time::time - tipAt, 3.f, 0.2f);

    // Back home the bag holds every merged item and 427 lists them.
    ASSERT_TRUE(RunUntil([] { return OccupyCommon::IsOpen(UIFormId::UIReward); }, 300)) << "no pay-out";
    EXPECT_EQ(ItemIds(*FormOf<Moru::UIReward>(UIFormId::UIReward)->rewardData), merged);
    EXPECT_FALSE(Adventure().canRewards);
    ASSERT_TRUE(dic.contains(412) && dic.at(412));
    EXPECT_EQ(Bag().GetItem(412, false)->Num, diamondsBefore + std::stoi(*dic.at(412)));
    const int diamondsAfter = Bag().GetItem(412, false)->Num;
    Moru::GameUIMgr::Instance()->CloseUI(Form(UIFormId::UIReward));

    // A fresh process reads it all back.
    Restart();
    EXPECT_EQ(Bag().GetItem(412, false)->Num, diamondsAfter);
    EXPECT_FALSE(Adventure().canRewards);
    EXPECT_EQ(Adventure().level, 21) << "the run stays finished until the entry resets it";
}

} // namespace
} // namespace herotest
