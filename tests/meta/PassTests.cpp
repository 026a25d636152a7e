// The two passes: the combat-power form and the collection view, on the real content,
// played through the driver; purchases go to the store stand-in.
#include "ShopTestSupport.h"

#include "core/Constant.h"
#include "engine/SceneDocument.h"
#include "tables/managers/TableManagers.h"
#include "engine/ui/Graphic.h"
#include "meta/passes/PassPanel.h"
#include "meta/passes/UIIllustratedRewardView.h"
#include "meta/passes/UINumerical.h"
#include "meta/redpoints/RedPointSystem.h"
#include "events/MetaEvents.h"
#include "save/records/SaveNumericalMgrs.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/SystemMgr.h"

namespace shoptest {
namespace {

using Moru::IdleNum;
using Moru::PassSource;
using Moru::PassStep;
using Moru::TaskState;
using Outcome = platform::StoreService::Outcome;

std::vector<PassStep> Ladder(std::initializer_list<int> thresholds) {
    std::vector<PassStep> steps;
    for (int t : thresholds)
        steps.push_back({int(steps.size()) + 1, IdleNum(float(t), 0), "", "", "", ""});
    return steps;
}

// The segment of the first step not reached is the progress past the step before, over
// its own threshold; reaching a threshold exactly reaches the step.
TEST(PassRules, ReachedStepsAndThePartialSegment) {
    const auto steps = Ladder({2000, 10000, 50000});
    struct Case {
        int progress;
        size_t reached;
        float fill;
    };
    for (const Case c :
         {Case{0, 0, 0.f}, Case{1000, 0, 0.5f}, Case{2000, 1, 0.f}, Case{6000, 1, 0.4f}, Case{10000, 2, 0.f},
          Case{30000, 2, 0.4f}, Case{50000, 3, -1.f}, Case{90000, 3, -1.f}}) {
        SCOPED_TRACE(c.progress);
        const IdleNum p(float(c.progress), 0);
        EXPECT_EQ(PassSource::Reached(steps, p), c.reached);
        EXPECT_NEAR(PassSource::PartialFill(steps, p), c.fill, 1e-4f);
    }
}

TEST(PassRules, AGridGrowsByARowOfCellsPerRowPastItsMinimum) {
    // 6 rows of one fit; 8 rows of one grow by two cells; 9 cells in rows of 4 grow by one.
    EXPECT_FLOAT_EQ(Moru::PassPanel::ExtendedHeight(1000.f, 200.f, 10.f, 6, 6, 1, -50.f), 950.f);
    EXPECT_FLOAT_EQ(Moru::PassPanel::ExtendedHeight(1000.f, 200.f, 10.f, 8, 6, 1, -50.f), 1370.f);
    EXPECT_FLOAT_EQ(Moru::PassPanel::ExtendedHeight(400.f, 180.f, 20.f, 9, 2, 4, 0.f), 600.f);
    EXPECT_FLOAT_EQ(Moru::PassPanel::ExtendedHeight(400.f, 180.f, 20.f, 3, 2, 4, 0.f), 400.f);
}

class PassTest : public ShopTest {
protected:
    // A bag item's count; hero eggs are kept as the hatchery's egg stock.
    static int Stock(int item) {
        const auto& eggs = Player().hatchInfo.nums;
        const int kind = item - Moru::Constant::ItemId::eggNormalSpecial;
        return kind >= 0 && kind < int(eggs.size()) ? eggs[size_t(kind)] : Held(item);
    }
    static Moru::SaveNumericalData& Numerical() { return *Moru::SaveNumericalMgr::Instance().numericalData; }
    static Moru::SaveAntCollectNumericalData& Collection() {
        return *Moru::SaveAntCollectNumericalMgr::Instance().antCollectNumericalData;
    }
    // The line-up's combat power made exactly n: one hero of health n in the line-up.
    static void SetCE(const IdleNum& n) {
        for (auto& hero : Player().specialAntData.antInfoList)
            hero->isFightLst = false;
        auto hero = Moru::SaveSpecialAntMgr::Instance().CreateNewSpecialAnt(10101, 1, false);
        hero->ATK = IdleNum();
        hero->DEF = IdleNum();
        hero->HP = n;
        hero->isFightLst = true;
    }
    static std::vector<const Moru::Rows::DRNumerical*> Rows() {
        return Moru::DTNumericalMgr::Instance().GetDataAll();
    }
    static IdleNum Threshold(size_t i) { return IdleNum(Rows()[i]->ConditionNum()); }
    Moru::UINumerical* OpenPass() {
        auto* form = dynamic_cast<Moru::UINumerical*>(Open(UIFormId::UINumerical));
        EXPECT_NE(form, nullptr) << "the pass form has a template";
        return form;
    }
    static engine::GameObject* Row(Moru::PassPanel* panel, size_t i) {
        EXPECT_GT(panel->requireList.size(), i);
        return panel->requireList[i]->gameObject();
    }
    static float Fill(Moru::PassPanel* panel, size_t i) {
        return UiDriver::FillOf(UiDriver::Find(Row(panel, i), "ProgressBg/Progress"));
    }
    static bool Shows(Moru::PassPanel* panel, size_t i, const std::string& part) {
        return UiDriver::Shown(UiDriver::Find(Row(panel, i), part));
    }
};

TEST_F(PassTest, ThePowerPassFillsItsLadderToTheLineUpsPower) {
    Start();
    const IdleNum second = Threshold(1), third = Threshold(2);
    SetCE(second + third * 0.4f);
    Moru::SaveNumericalMgr::Instance().RefreshRewardState();
    auto* form = OpenPass();
    ASSERT_NE(form, nullptr);
    auto* panel = form->Panel();
    ASSERT_EQ(panel->requireList.size(), Rows().size());
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/CE_Text")),
              Moru::FormTips::Text("2008") + " " + panel->CE.ToString());
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BuyTips/BG/Button/PriceTxt")), "$39.99");
    // The fills play from empty, a segment per 0.3 s: the opening ran a third of a second.
    EXPECT_FLOAT_EQ(Fill(panel, 0), 1.f);
    EXPECT_LT(Fill(panel, 1), 0.5f);
    EXPECT_FLOAT_EQ(Fill(panel, 2), 0.f);
    GameSeconds(0.3f);
    EXPECT_FLOAT_EQ(Fill(panel, 1), 1.f);
    GameSeconds(1.f);
    EXPECT_FLOAT_EQ(Fill(panel, 1), 1.f);
    EXPECT_NEAR(Fill(panel, 2), (panel->CE - second) / third, 1e-3f);
    EXPECT_FLOAT_EQ(Fill(panel, 3), 0.f);
    // The power equal to the second threshold reaches it; the third is not reached.
    for (size_t i = 0; i < Rows().size(); ++i) {
        SCOPED_TRACE(i);
        const bool reached = i < 2;
        EXPECT_EQ(Shows(panel, i, "Common/Button"), reached);
        EXPECT_EQ(Shows(panel, i, "Common/StateImg"), !reached);
        EXPECT_FALSE(Shows(panel, i, "Super/Button")) << "the premium track is locked";
        EXPECT_EQ(UiDriver::SpriteOf(UiDriver::Find(Row(panel, i), "Super/StateImg")),
                  "Numerical/icon_suotou");
    }
    EXPECT_EQ(UiDriver::SpriteOf(UiDriver::Find(Row(panel, 0), "Common")),
              "Numerical/kuang_daojudi_2_kelingqu");
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(Row(panel, 0), "CE_Text")), Threshold(0).ToString());
}

TEST_F(PassTest, AClaimPaysOnceAndStaysClaimedOnReopening) {
    Start();
    SetCE(Threshold(0));
    Moru::SaveNumericalMgr::Instance().RefreshRewardState();
    auto* form = OpenPass();
    ASSERT_NE(form, nullptr);
    GameSeconds(1.5f);
    const auto* row = Rows()[0];
    const int item = std::stoi(row->AwardId()), before = Held(item);
    driver->Click(Row(form->Panel(), 0)->FindChild("Common/Button"));
    Frames(5);
    EXPECT_EQ(Held(item) - before, std::stoi(row->AwardNum()));
    EXPECT_EQ(Moru::SaveNumericalMgr::Instance().CommonState(row->Id()), TaskState::Finish);
    EXPECT_NE(Form(UIFormId::UIReward), nullptr);
    CloseForm(UIFormId::UIReward);
    CloseForm(UIFormId::UINumerical);
    form = OpenPass();
    GameSeconds(1.5f);
    auto* panel = form->Panel();
    EXPECT_FALSE(Shows(panel, 0, "Common/Button"));
    EXPECT_TRUE(Shows(panel, 0, "Common/Finish"));
    EXPECT_EQ(UiDriver::SpriteOf(UiDriver::Find(Row(panel, 0), "Common/StateImg")),
              "Numerical/gou_renwuwancheng");
    driver->Click(Row(panel, 0)->FindChild("Common"));
    Frames(5);
    EXPECT_EQ(Held(item) - before, std::stoi(row->AwardNum())) << "a claimed step pays nothing more";
}

TEST_F(PassTest, BuyingUnlocksThePremiumStepsReachedAndAFailedPurchaseChangesNothing) {
    // Two rows with the same premium item of 5 and 10; a big-number premium in two more.
    EditCells("Numerical", 1, {{"SuperAwardId", "420"}, {"SuperAwardNum", "5"}});
    EditCells("Numerical", 2, {{"SuperAwardId", "420"}, {"SuperAwardNum", "10"}});
    EditCells("Numerical", 3, {{"SuperAwardId", "401"}, {"SuperAwardNum", "1_1"}});
    EditCells("Numerical", 4, {{"SuperAwardId", "401"}, {"SuperAwardNum", "500_0"}});
    Start();
    SetCE(Threshold(1));
    Moru::SaveNumericalMgr::Instance().RefreshRewardState();
    auto* form = OpenPass();
    ASSERT_NE(form, nullptr);
    driver->Click(form, "BG/Button");
    Frames(3);
    ASSERT_TRUE(UiDriver::Shown(UiDriver::Find(form, "BuyTips")));
    auto* grid = UiDriver::Find(form, "BuyTips/BG/Mask/Grid");
    std::vector<std::string> amounts;
    for (size_t i = 0; i < grid->ChildCount(); ++i)
        if (grid->Child(i)->IsActiveSelf())
            amounts.push_back(UiDriver::TextOf(grid->Child(i)->FindChild("NumText")));
    ASSERT_GE(amounts.size(), 2u);
    EXPECT_EQ(amounts[0], "x15");
    EXPECT_EQ(amounts[1], "x" + (IdleNum("1_1") + IdleNum("500_0")).ToString());

    // The store refuses: nothing is unlocked.
    platform::StoreService::Instance().outcome = Outcome::Failure;
    driver->Click(form, "BuyTips/BG/Button");
    AwaitStore();
    EXPECT_FALSE(Numerical().isUnlockSR);
    EXPECT_EQ(Moru::SaveNumericalMgr::Instance().SuperState(1), TaskState::Start);
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "BG/Button")));

    platform::StoreService::Instance().outcome = Outcome::Success;
    driver->Click(form, "BuyTips/BG/Button");
    AwaitStore();
    EXPECT_TRUE(Numerical().isUnlockSR);
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BuyTips")));
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BG/Button")));
    EXPECT_NE(Form(UIFormId::UITips), nullptr);
    auto* panel = form->Panel();
    EXPECT_TRUE(Shows(panel, 0, "Super/Button"));
    EXPECT_TRUE(Shows(panel, 1, "Super/Button"));
    EXPECT_FALSE(Shows(panel, 2, "Super/Button"));
    EXPECT_EQ(Moru::SaveNumericalMgr::Instance().SuperState(Rows()[2]->Id()), TaskState::Start);
    // The free steps keep their own states.
    EXPECT_EQ(Moru::SaveNumericalMgr::Instance().CommonState(Rows()[0]->Id()), TaskState::Complete);
}

// The collection pass, from its own template placed on the main screen as the book holds it.
class CollectionPassTest : public PassTest {
protected:
    // The real main forms: the view is placed over the whole screen, as in the book.
    void StartWithMainForms() {
        Prepare(false);
        StartColony();
    }
    Moru::UIIllustratedRewardView* PlaceView() {
        auto doc =
            nlohmann::json::parse(content->Read("Assets/GameMain/Prefabs/UI/UIIllustratedRewardView.prefab"));
        auto tmpl = engine::SceneDocument::BuildTemplate(doc);
        auto* main = Moru::GameUIMgr::Instance()->uiMain.Get();
        auto* view = engine::Clone(*tmpl, main->gameObject(), false)->Get<Moru::UIIllustratedRewardView>();
        EXPECT_NE(view, nullptr);
        return view;
    }
    static void Collect(std::initializer_list<int> heroes) {
        for (int id : heroes)
            Player().saveIllustratedData.AntCollect_States.insert_or_assign(id, TaskState::Start);
    }
    static const Moru::Rows::DRAntCollect* Step(size_t i) {
        return Moru::DTAntCollectMgr::Instance().GetDataAll()[i];
    }
};

TEST_F(CollectionPassTest, ACountEqualToTheThresholdIsClaimableAndAnAwardRowPaysThroughTheAwards) {
    StartWithMainForms();
    const int need = Step(0)->ConditionNum();
    for (int i = 0; i < need; ++i)
        Collect({10101 + i});
    auto* view = PlaceView();
    ASSERT_NE(view, nullptr);
    view->ShowView();
    GameSeconds(1.f);
    auto* panel = view->Panel();
    ASSERT_EQ(panel->requireList.size(), Moru::DTAntCollectMgr::Instance().GetDataAll().size());
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(view->gameObject(), "CE_Text")),
              Moru::Format(Moru::FormTips::Text("76026"), std::to_string(need)));
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(view->gameObject(), "BuyTips/BG/Button/PriceTxt")), "$5.99");
    EXPECT_TRUE(Shows(panel, 0, "Common/Button"));
    EXPECT_FALSE(Shows(panel, 1, "Common/Button"));
    // Step 1's free reward is an award row: its own task icon, and the popup's entry is
    // the first award row of its kind.
    const auto* award = Moru::TableManagers::RowOf<Moru::Rows::DRAward>(std::stoi(Step(0)->AwardId()));
    ASSERT_NE(award, nullptr) << "step 1 pays an award row";
    EXPECT_EQ(UiDriver::SpriteOf(UiDriver::Find(Row(panel, 0), "Common/Reward")), award->IconTask());
    const auto& fly = panel->requireList[0]->commonIconData;
    int first = 0;
    for (const auto* row :
         framework::Svc<framework::DataTableService>()->GetDataTable<Moru::Rows::DRAward>()->AllRows())
        if (row->AwardType() == award->AwardType()) {
            first = row->Id();
            break;
        }
    EXPECT_EQ(fly.itemId, first);
    const int diamonds = Held(412);
    driver->Click(Row(panel, 0)->FindChild("Common/Button"));
    Frames(5);
    EXPECT_EQ(Held(412) - diamonds, std::stoi(Step(0)->AwardNum()));
    EXPECT_EQ(Moru::SaveAntCollectNumericalMgr::Instance().CommonState(Step(0)->Id()), TaskState::Finish);
    EXPECT_NE(Form(UIFormId::UIReward), nullptr);
    CloseForm(UIFormId::UIReward);

    // New heroes up to the next threshold: the next showing has the new step claimable.
    for (int i = need; i < Step(1)->ConditionNum(); ++i)
        Collect({10201 + i});
    view->ShowView();
    GameSeconds(2.f);
    EXPECT_TRUE(Shows(panel, 1, "Common/Button"));
    EXPECT_FLOAT_EQ(Fill(panel, 1), 1.f);
    // The premium track bought from the view: the reached premium steps open at once.
    driver->Click(view->gameObject(), "Button");
    driver->Click(view->gameObject(), "BuyTips/BG/Button");
    AwaitStore();
    EXPECT_TRUE(Collection().isUnlockSR);
    EXPECT_TRUE(Shows(panel, 0, "Super/Button"));
    EXPECT_TRUE(Shows(panel, 1, "Super/Button"));
    EXPECT_FALSE(Shows(panel, 2, "Super/Button"));
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(view->gameObject(), "Button")));
}

// The player's road: the top bar's power box opens the pass, the premium track is bought
// on the store stand-in, a premium step claimed into the bag; a fresh process keeps it all.
TEST_F(CollectionPassTest, ThePowerPassPremiumIsBoughtAndClaimedAndKeptByAFreshProcess) {
    StartWithMainForms();
    SetCE(Threshold(0));
    Moru::RedPointSystem::Existing()->CheckNumerical(true);
    auto* main = Moru::GameUIMgr::Instance()->uiMain.Get();
    driver->Click(main, "TopPanel/CE");
    Frames(10);
    auto* form = dynamic_cast<Moru::UINumerical*>(Form(UIFormId::UINumerical));
    ASSERT_NE(form, nullptr) << "the power box opens the pass";
    GameSeconds(1.f);
    EventCount<Moru::RechargeEventArgs> recharges;
    driver->Click(form, "BG/Button");
    driver->Click(form, "BuyTips/BG/Button");
    AwaitStore();
    EXPECT_EQ(recharges.count, 1);
    ASSERT_TRUE(Numerical().isUnlockSR);
    CloseForm(UIFormId::UITips);
    GameSeconds(1.5f);
    const int id = Rows()[0]->Id(), item = std::stoi(Rows()[0]->SuperAwardId()), before = Stock(item);
    const int paid = std::stoi(Rows()[0]->SuperAwardNum());
    ASSERT_TRUE(Shows(form->Panel(), 0, "Super/Button"));
    driver->Click(Row(form->Panel(), 0)->FindChild("Super/Button"));
    Frames(5);
    EXPECT_EQ(Stock(item) - before, paid);
    CloseForm(UIFormId::UIReward);
    CloseForm(UIFormId::UINumerical);

    Restart();
    EXPECT_TRUE(Numerical().isUnlockSR);
    EXPECT_EQ(Stock(item) - before, paid);
    EXPECT_EQ(Moru::SaveNumericalMgr::Instance().SuperState(id), TaskState::Finish);
    EXPECT_EQ(Moru::SaveNumericalMgr::Instance().CommonState(id), TaskState::Complete);
    driver->Click(Moru::GameUIMgr::Instance()->uiMain.Get(), "TopPanel/CE");
    Frames(10);
    form = dynamic_cast<Moru::UINumerical*>(Form(UIFormId::UINumerical));
    ASSERT_NE(form, nullptr);
    GameSeconds(1.5f);
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BG/Button"))) << "nothing left to buy";
    EXPECT_TRUE(Shows(form->Panel(), 0, "Super/Finish"));
    EXPECT_TRUE(Shows(form->Panel(), 0, "Common/Button"));
}

// Paid while the game stopped before the answer: the next start unlocks the premium track
// through the grant the pass registered for its product, once.
TEST_F(CollectionPassTest, APassPaidButNotGrantedBeforeAStopIsUnlockedOnceAtTheNextStart) {
    StartWithMainForms();
    Collect({10101, 10102});
    auto* view = PlaceView();
    ASSERT_NE(view, nullptr);
    view->ShowView();
    auto& store = platform::StoreService::Instance();
    store.outcome = Outcome::Pending;
    driver->Click(view->gameObject(), "Button");
    driver->Click(view->gameObject(), "BuyTips/BG/Button");
    Frames(10);
    EXPECT_FALSE(Collection().isUnlockSR);
    store.outcome = Outcome::Success;
    Restart();
    Frames(10);
    EXPECT_TRUE(Collection().isUnlockSR);
    EXPECT_EQ(Moru::SaveAntCollectNumericalMgr::Instance().SuperState(Step(0)->Id()), TaskState::Complete);
    Restart();
    Frames(10);
    EXPECT_TRUE(store.Unconfirmed().empty());
}

} // namespace
} // namespace shoptest
