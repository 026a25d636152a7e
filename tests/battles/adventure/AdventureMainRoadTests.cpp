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
#include "battles/cards/OccupyCardSystem.h"
#include "battles/cards/StatCards.h"
#include "battles/forest/UIForestResult.h"
#include "battles/occupy/OccupyCommon.h"
#include "engine/ui/UiMath.h"
#include "meta/rewards/UIReward.h"
#include "shell/GameEntry.h"
#include "shell/forms/IconFlyCompoment.h"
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
    // The colony with the two heroes the saved run names (strong ones, or weak ones for a
    // run to lose), the adventure open, and the run record read from its fixture save text.
    void StartFromSavedRun(const std::string& fixture, bool strong = true) {
        ProbeForm::Register();
        for (const char* asset : {"UIBuyNetGift", "UINumerical", "UISpecialAntNew", "UISpecialAntHatch"})
            ProbeForm::Use(*content, asset);
        StartColony();
        for (int id : {10101, 10201}) {
            auto hero = Owned(id, 3, 30);
            hero->HP = strong ? Moru::IdleNum(1.f, 9) : Moru::IdleNum(10.f, 0);
            hero->ATK = strong ? Moru::IdleNum(1.f, 8) : Moru::IdleNum(1.f, 0);
            hero->DEF = strong ? Moru::IdleNum(1.f, 6) : Moru::IdleNum(1.f, 0);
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
    // The main screen's war button opens the war form.
    bool OpenWarForm() {
        framework::UIFormLogic* main = Form(UIFormId::UIMain);
        if (!main) return false;
        driver->Click(main, "BottomPanel/RightGrid/War/Button");
        if (!RunUntil([&] { return Form(UIFormId::UIWar) != nullptr; }, 300)) return false;
        Frames(5);
        return true;
    }
    // The war form's adventure go button, then the run's HUD over the adventure scene.
    Moru::UIAdventureFight* GoIntoTheRun() {
        driver->Click(Form(UIFormId::UIWar), "Activity/AdventureActivity/GoButton");
        Moru::UIAdventureFight* hud = nullptr;
        if (!RunUntil([&] { return (hud = FormOf<Moru::UIAdventureFight>(UIFormId::UIAdventureFight)); },
                      1500))
            return nullptr;
        EXPECT_TRUE(SceneAsked("Level04-Adventure"));
        EXPECT_NE(Run(), nullptr);
        Frames(3);
        return hud;
    }
    static Moru::SaveBagMgr& Bag() { return Moru::SaveBagMgr::Instance(); }
    static glm::vec2 ScreenOf(const engine::GameObject* widget) {
        return engine::UiMath::WorldToScreen(engine::UiMath::CameraFor(widget),
                                             widget->transform()->position());
    }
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
    ASSERT_EQ(Adventure().cardInsectInfoLst.size(), 2u);

    // The main screen's war button, then the adventure entry of the war form.
    ASSERT_TRUE(OpenWarForm());
    auto* war = Form(UIFormId::UIWar);
    EXPECT_TRUE(Adventure().continueYesterday);
    EXPECT_EQ(TextAt(war, "Activity/AdventureActivity/GoButton/BarText"), "(1/1)");

    // The run at level 19 of 20, its HUD over the adventure scene.
    Moru::UIAdventureFight* hud = GoIntoTheRun();
    ASSERT_NE(hud, nullptr) << "the go button loads no adventure";
    EXPECT_EQ(Adventure().lastChallengeTime.value_or(""), "2026/06/01");
    EXPECT_EQ(Adventure().level, 19);
    const std::string level = TextAt(hud, "LevelData/LvTxt");
    EXPECT_NE(level.find("19"), std::string::npos) << level;
    EXPECT_NE(level.find("20"), std::string::npos) << level;
    // The two won soldiers come back beside the heroes, and the stat card with them.
    ASSERT_TRUE(RunUntil([] { return Run()->cardInsectDic.size() == 2; }, 300)) << "the won units stay away";
    auto* cards = Moru::OccupyCardSystem::Existing();
    ASSERT_NE(cards, nullptr);
    EXPECT_NE(cards->GetCard<Moru::CardUpATKA>(), nullptr);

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

    // The driver closes it (it takes taps after its opening) and its two icons fly to the
    // HUD's record button; 1.5 s later the offers, legend ones after level 19.
    auto* reward = FormOf<Moru::UIReward>(UIFormId::UIReward);
    EXPECT_EQ(reward->rewardData->FlyTaget.Get(), hud->GetFlyTarget());
    ASSERT_NE(hud->GetFlyTarget(), nullptr);
    EXPECT_EQ(hud->GetFlyTarget()->gameObject()->name(), "RewardButton");
    Moru::IconFlyCompoment* fly = Moru::GameEntry::IconFly();
    ASSERT_NE(fly, nullptr);
    const size_t flightsBefore = fly->Flights().size();
    Frames(40);
    driver->Click(reward, "BG");
    ASSERT_TRUE(RunUntil([] { return !OccupyCommon::IsOpen(UIFormId::UIReward); }, 120));
    const float closedAt = engine::Time::time;
    ASSERT_EQ(fly->Flights().size(), flightsBefore + 1);
    EXPECT_EQ(fly->Flights().back().iconCount, 2u);
    const glm::vec2 recordButton = ScreenOf(hud->GetFlyTarget()->gameObject());
    EXPECT_NEAR(fly->Flights().back().endPos.x, recordButton.x, 0.5f);
    EXPECT_NEAR(fly->Flights().back().endPos.y, recordButton.y, 0.5f);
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

    // The colony's main screen is back, and its war button works.
    Frames(150);
    ASSERT_NE(Form(UIFormId::UIMain), nullptr);
    EXPECT_TRUE(UiDriver::Shown(Form(UIFormId::UIMain)->gameObject())) << "the main screen stays hidden";
    ASSERT_TRUE(OpenWarForm());

    // The run carried over from yesterday and finished today frees today's try: the
    // entry resets it.
    EXPECT_EQ(Adventure().level, 0);
    EXPECT_FALSE(Adventure().continueYesterday);
    EXPECT_TRUE(Adventure().rewardItemDic.empty());
    EXPECT_TRUE(Adventure().cardLst.empty());
    EXPECT_EQ(TextAt(Form(UIFormId::UIWar), "Activity/AdventureActivity/GoButton/BarText"), "(1/1)");
    EXPECT_TRUE(ShownAt(Form(UIFormId::UIWar), "Activity/AdventureActivity/GoButton"));

    // A fresh process reads it all back.
    Restart();
    EXPECT_EQ(Bag().GetItem(412, false)->Num, diamondsAfter);
    EXPECT_FALSE(Adventure().canRewards);
    EXPECT_EQ(Adventure().level, 0);
    EXPECT_FALSE(Adventure().continueYesterday);
    EXPECT_TRUE(Adventure().rewardItemDic.empty());
    EXPECT_EQ(Adventure().lastChallengeTime.value_or(""), "2026/06/01");
}

// A run at level 3 with the items of levels 1 and 2 and a line-up too weak for it.
TEST_F(AdventureMainRoad, AWeakRunLosesAndItsDefeatFormsHomeButtonPaysTheItemsWonSoFar) {
    StartFromSavedRun("adventure_level3_weak.json", false);
    ASSERT_EQ(Adventure().level, 3);
    const auto dic = Adventure().rewardItemDic;
    ASSERT_EQ(RewardIds(), (std::vector<int>{100, 410, 412}));
    auto count = [](int id) { return Bag().GetItem(id, false) ? Bag().GetItem(id, false)->Num : 0; };
    const int diamondsBefore = count(412), speedUpsBefore = count(100);

    ASSERT_TRUE(OpenWarForm());
    EXPECT_FALSE(Adventure().continueYesterday) << "begun today";
    EXPECT_EQ(TextAt(Form(UIFormId::UIWar), "Activity/AdventureActivity/GoButton/BarText"), "(1/1)");
    Moru::UIAdventureFight* hud = GoIntoTheRun();
    ASSERT_NE(hud, nullptr) << "the go button loads no adventure";
    EXPECT_EQ(Adventure().level, 3);

    // The battle starts at once; the last hero falls and 2 s later the defeat form opens.
    namespace OccupyCommon = Moru::OccupyCommon;
    ASSERT_TRUE(RunUntil([] { return Run()->fightState() == Moru::FightState::gotoFight; }, 600));
    ASSERT_TRUE(RunUntil([] { return Run()->AntLst->empty(); }, 60 * 60)) << "the weak line-up stood";
    const float fellAt = engine::Time::time;
    ASSERT_TRUE(RunUntil([] { return OccupyCommon::IsOpen(UIFormId::UIForestDefeat); }, 300));
    EXPECT_NEAR(engine::Time::time - fellAt, 2.f, 0.1f);
    EXPECT_EQ(Run()->fightState(), Moru::FightState::fail);
    EXPECT_TRUE(Adventure().canRewards);
    EXPECT_EQ(Adventure().failCountToday, 1);
    EXPECT_EQ(Adventure().level, 3);
    EXPECT_TRUE(Adventure().playerSpecialInfoLst.empty());
    EXPECT_FALSE(OccupyCommon::IsOpen(UIFormId::UIReward)) << "nothing paid before the leave";

    // Its home button leaves; once the scene is gone the items are paid into the bag.
    Frames(20);
    driver->Click(Form(UIFormId::UIForestDefeat), std::string(Moru::UIForestDefeat::kHome.path));
    ASSERT_TRUE(RunUntil([this] { return !SceneAsked("Level04-Adventure"); }, 600)) << "the scene stays";
    ASSERT_TRUE(RunUntil([] { return OccupyCommon::IsOpen(UIFormId::UIReward); }, 300)) << "no pay-out";
    EXPECT_EQ(ItemIds(*FormOf<Moru::UIReward>(UIFormId::UIReward)->rewardData),
              (std::vector<int>{100, 410, 412}));
    EXPECT_FALSE(Adventure().canRewards);
    EXPECT_EQ(count(412), diamondsBefore + std::stoi(*dic.at(412)));
    EXPECT_EQ(count(100), speedUpsBefore + std::stoi(*dic.at(100)));
    Moru::GameUIMgr::Instance()->CloseUI(Form(UIFormId::UIReward));

    // Back home with the main screen; today's try is used up.
    Frames(150);
    EXPECT_TRUE(UiDriver::Shown(Form(UIFormId::UIMain)->gameObject())) << "the main screen stays hidden";
    ASSERT_TRUE(OpenWarForm());
    EXPECT_EQ(TextAt(Form(UIFormId::UIWar), "Activity/AdventureActivity/GoButton/BarText"), "(0/1)");
    Restart();
    EXPECT_EQ(count(412), diamondsBefore + std::stoi(*dic.at(412)));
    EXPECT_FALSE(Adventure().canRewards);
    EXPECT_EQ(Adventure().failCountToday, 1);
}

} // namespace
} // namespace herotest
