// The star light rewards inside the older roster, on the real content's milestones.
#include <memory>
#include <string>
#include <vector>

#include "GrowthFormTestSupport.h"
#include "core/CommonUtility.h"
#include "engine/Material.h"
#include "engine/ui/RectTransform.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "heroes/growth/UISpecialAnt_new.h"
#include "heroes/growth/UIStarLight.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/RecordServices.h"
#include "shell/AssetUtility.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/TableManagers.h"

namespace herotest {
namespace {

using Moru::TaskState;
using Moru::UISpecialAnt_new;
using Moru::UIStarLight;
using Moru::UIStarLightItem;

// Collects the recorded event names in call order, so a test can tell which claims were reported
// and which presses reported nothing.
class Analytics : public Moru::IGameRecord {
public:
    std::vector<std::string> names;
    void NormalRecord(const std::string& name) override { names.push_back(name); }
};

// Drives the star light panel through the real roster form and reads the result from the row
// widgets, the save and the recorded reward openings. Each test sets StarNum, calls OpenPanel()
// and then looks at the rows.
class StarLight : public GrowthFormTest {
protected:
    void SetUp() override {
        GrowthFormTest::SetUp();
        Prepare(false);
        // UIReward opens as a probe that keeps its opening data, which Rewards() reads back.
        StartWithProbes({"UIReward"});
        HeroData().antInfoList.clear();
        Save().StarNum = 0;
        // Slot states persist in the save, so a leftover Finish would make a slot look claimed
        // before the test begins.
        Save().Star_States.clear();
        analytics = std::make_shared<Analytics>();
        Moru::Port<Moru::IGameRecord>::Install(analytics);
    }
    void TearDown() override { GrowthFormTest::TearDown(); }
    static Moru::SaveStarCollectData& Save() {
        return Moru::SavePlayerMgr::Instance().SaveData()->starCollectData;
    }
    static std::vector<const Moru::Rows::DRStarCollection*> Rows() {
        return Moru::DTStarCollectMgr::Instance().AllDataRows();
    }
    // The roster open with its star light panel shown, as the merge panel's button does.
    UIStarLight* OpenPanel() {
        auto* ui = framework::Svc<framework::UIService>();
        const std::string asset = Moru::AssetUtility::GetUIFormAsset(UISpecialAnt_new::kAsset);
        // The roster is opened once per test. Later calls skip this and only run ShowStarLight()
        // again, which is how a test changes StarNum and sees the rows redrawn.
        if (!roster) {
            ui->OpenUIForm(asset, "Middle");
            RunUntil(
                [&] {
                    // The form may not be there in the first frames, so this polls. The pointer is
                    // assigned inside the condition, and the wait ends only once the form's logic
                    // has the expected type.
                    auto* f = ui->GetUIForm(asset);
                    return f && (roster = dynamic_cast<UISpecialAnt_new*>(f->Logic())) != nullptr;
                },
                200);
            Frames(2);
        }
        if (!roster) return nullptr;
        auto* panel = roster->starLight->Get<UIStarLight>();
        // This has to come before ShowStarLight(), so that rows made from the template already
        // carry a material for Grey() to read.
        if (auto* tmpl = roster->starLight->FindChild(UIStarLight::kRequireItem.path)) GreyableImages(tmpl);
        roster->ShowStarLight();
        Frames(2);
        return panel;
    }
    // The template's images get a material, so greying shows on them.
    static void GreyableImages(engine::GameObject* row) {
        engine::Shaders::Register("Test/UI");
        // An image that already has a material keeps it, so calling this on every OpenPanel()
        // changes nothing after the first time.
        for (auto* image : row->FindAllInChildren<engine::Image>(true))
            if (!image->material)
                image->material = std::make_shared<engine::Material>(engine::Shaders::ByName("Test/UI"));
    }
    // Slots are addressed by their zero-based child position under the row's Grid, the same index
    // j that RewardAt() and the saved slot states use.
    static engine::GameObject* Slot(UIStarLightItem* row, int j) {
        return row->Grid->transform()->Child(size_t(j))->gameObject();
    }
    static bool Shown(UIStarLightItem* row, int j, const char* part) {
        return uitest::UiDriver::Shown(Slot(row, j)->FindChild(part));
    }
    // Reads the _IsGray flag on the reward icon's material. An icon without a material counts as
    // not grey, so a true result depends on GreyableImages() having run.
    static bool Grey(UIStarLightItem* row, int j) {
        auto* icon = Slot(row, j)->FindChild(Moru::UIStarLightSlot::kReward.path)->Get<engine::Image>();
        return icon->material && icon->material->GetInt("_IsGray") == 1;
    }
    // Invokes the button's click event directly instead of clicking on screen, so it also fires
    // while the Complete part is hidden. The tests need that to press claimed and locked slots.
    static void Press(UIStarLightItem* row, int j) {
        Slot(row, j)
            ->FindChild(Moru::UIStarLightSlot::kComplete.path)
            ->Get<engine::Button>()
            ->OnClick()
            .Invoke();
    }
    // Returns the data of each UIReward opening in the order they happened. The list grows over
    // the whole test, so expected sizes are running totals. Every such opening must carry a
    // shared_ptr to UIRewardData, since the cast result is dereferenced at once.
    static std::vector<std::shared_ptr<Moru::UIRewardData>> Rewards() {
        std::vector<std::shared_ptr<Moru::UIRewardData>> out;
        for (const auto& o : ProbeForm::Openings())
            if (o.asset == "UIReward")
                out.push_back(*std::any_cast<std::shared_ptr<Moru::UIRewardData>>(&o.data));
        return out;
    }
    // The player closes the reward form before the next claim.
    void CloseReward() {
        if (auto* reward = Form(Moru::UIFormId::UIReward)) Moru::GameUIMgr::Instance()->CloseUI(reward);
        Frames(3);
    }

    // Caches the open form between OpenPanel() calls without owning it. It starts as null in each
    // test because the test framework builds a new fixture object every time.
    UISpecialAnt_new* roster = nullptr;
    std::shared_ptr<Analytics> analytics;
};

// The content's milestones the cases below lean on.
TEST_F(StarLight, ContentHasRisingMilestonesOfADiamondAwardAndABagItem) {
    // The later tests take these facts for granted: slot 0 pays diamonds, slot 1 pays a bag item,
    // and the thresholds rise strictly from row to row.
    const auto rows = Rows();
    ASSERT_GE(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(UIStarLightItem::RewardCount(*rows[i]), 2u) << rows[i]->Id();
        if (i) {
            EXPECT_GT(rows[i]->StartNum(), rows[i - 1]->StartNum());
        }
        auto first = UIStarLightItem::RewardAt(*rows[i], 0), second = UIStarLightItem::RewardAt(*rows[i], 1);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->awardType, Moru::AwardType::Diamond);
        EXPECT_EQ(second->awardType, Moru::AwardType::BagItem);
        EXPECT_FALSE(second->iconName.empty());
    }
}

TEST_F(StarLight, RowsLockGreyAndFillByTheTotal) {
    const auto rows = Rows();
    const int s1 = rows[0]->StartNum(), s2 = rows[1]->StartNum();
    struct Case {
        int total;
        size_t row;
        bool locked;
        float fill;
        bool label;
    };
    // A bar fills from the previous milestone to its own, so at s2 row 3 is still at 0. The label
    // shows on one row only: at s1 it sits on row 1, at s2 it has moved to row 2, and at 0 it is
    // hidden. The totals never fall from case to case, because the slot states are not cleared in
    // between.
    const Case cases[] = {
        {0, 0, true, 0.f, false},  {0, 2, true, 0.f, false},  {3, 0, true, 3.f / float(s1), true},
        {s1, 0, false, 1.f, true}, {s2, 1, false, 1.f, true}, {s2, 0, false, 1.f, false},
        {s2, 2, true, 0.f, false},
    };
    for (const auto& c : cases) {
        Save().StarNum = c.total;
        UIStarLight* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->itemList.size(), rows.size());
        // The list holds one widget per table row in table order, while the widget's own index
        // counts from 1.
        UIStarLightItem* row = panel->itemList[c.row].Get();
        const std::string at = "total " + std::to_string(c.total) + ", row " + std::to_string(c.row + 1);
        EXPECT_EQ(row->index, int(c.row) + 1);
        EXPECT_EQ(row->Islock, c.locked) << at;
        EXPECT_EQ(uitest::UiDriver::Shown(row->lockMask.Get()), c.locked) << at;
        EXPECT_FLOAT_EQ(row->progressImg->fill(), c.fill) << at;
        EXPECT_EQ(uitest::UiDriver::Shown(row->StarTextBG.Get()), c.label) << at;
        if (c.label) {
            EXPECT_EQ(row->StarText->text(), std::to_string(c.total)) << at;
        }
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(Grey(row, j), c.locked) << at;
            EXPECT_EQ(Shown(row, j, "Complete"), !c.locked) << at << " slot " << j;
            EXPECT_FALSE(Shown(row, j, "Finish")) << at;
            // The test writes no slot state itself. After the panel is shown, a reached row reads
            // Complete, meaning claimable, and a locked one still reads Start.
            EXPECT_EQ(Save().GetStarStates(rows[c.row]->Id(), j),
                      c.locked ? TaskState::Start : TaskState::Complete)
                << at;
        }
        EXPECT_EQ(row->IsRedPoint(), !c.locked) << at;
        // The third slot widget has no reward in these rows.
        EXPECT_FALSE(uitest::UiDriver::Shown(Slot(row, 2))) << at;
    }
    // At total 0 every row is locked and grey.
    Save().StarNum = 0;
    // Rows 1 and 2 were open a moment ago, yet they lock again here: the lock follows the total
    // and not the saved slot states.
    for (const auto& row : OpenPanel()->itemList) {
        EXPECT_TRUE(row->Islock) << row->index;
        EXPECT_TRUE(Grey(row.Get(), 0) && Grey(row.Get(), 1)) << row->index;
    }
    // On a part-filled bar the label rides at the fill's height.
    Save().StarNum = 3;
    UIStarLightItem* first = OpenPanel()->itemList[0].Get();
    const float barHeight = first->progressImg->gameObject()->Get<engine::RectTransform>()->Size().y;
    // The half is subtracted because the position is measured from the bar's middle: an empty bar
    // would give minus half the height, a half-full one 0, a full one plus half the height.
    EXPECT_FLOAT_EQ(first->StarTextBG->Get<engine::RectTransform>()->anchorPos().y,
                    (3.f / float(s1) - 0.5f) * barHeight);
    EXPECT_EQ(first->StarNum_Text->text(), Moru::DictionaryText("76022") + std::to_string(s1));
}

// The next milestone is the first one strictly above the total. Standing exactly on the first
// threshold therefore already shows the second, and beyond the last one the header keeps the last,
// as in last + 20 over last.
TEST_F(StarLight, HeaderReadsTheTotalAgainstTheNextMilestoneOrTheLast) {
    const auto rows = Rows();
    const int last = rows.back()->StartNum();
    struct Case {
        int total;
        int shown;
    } cases[] = {{0, rows[0]->StartNum()},
                 {rows[0]->StartNum(), rows[1]->StartNum()},
                 {last, last},
                 {last + 20, last}};
    for (const auto& c : cases) {
        Save().StarNum = c.total;
        UIStarLight* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->itemText->text(),
                  Moru::DictionaryText("76022") + std::to_string(c.total) + "/" + std::to_string(c.shown));
    }
    // Past the last milestone every bar is full and every row open.
    for (const auto& row : OpenPanel()->itemList) {
        // StarNum is still last + 20 from the final case of the loop above.
        EXPECT_FALSE(row->Islock);
        EXPECT_FLOAT_EQ(row->progressImg->fill(), 1.f);
    }
}

TEST_F(StarLight, AClaimPaysOnceThroughTheAwardOrIntoTheBagAndTheBadgeGoesWithTheLastSlot) {
    const auto rows = Rows();
    Save().StarNum = rows[0]->StartNum();
    UIStarLight* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    UIStarLightItem* row = panel->itemList[0].Get();
    auto diamond = UIStarLightItem::RewardAt(*rows[0], 0), egg = UIStarLightItem::RewardAt(*rows[0], 1);
    ASSERT_TRUE(diamond && egg);
    auto& bag = Moru::SaveBagMgr::Instance();
    const int diamonds = bag.GetDiamond();
    ASSERT_TRUE(row->IsRedPoint());

    // One of two: paid, claimed, the badge stays for the other.
    Press(row, 0);
    Frames(3);
    // Award amounts are stored as text, hence the conversion before adding.
    EXPECT_EQ(bag.GetDiamond(), diamonds + std::stoi(diamond->amount));
    EXPECT_EQ(Save().GetStarStates(rows[0]->Id(), 0), TaskState::Finish);
    EXPECT_FALSE(Shown(row, 0, "Complete"));
    EXPECT_TRUE(Shown(row, 0, "Finish"));
    EXPECT_TRUE(row->IsRedPoint());
    auto rewards = Rewards();
    ASSERT_EQ(rewards.size(), 1u);
    // An award goes into awardDic under its award id and a bag item into itemDic under its item
    // id, so for each claim here one map has the entry and the other stays empty.
    EXPECT_EQ(rewards[0]->awardDic.size(), 1u);
    EXPECT_EQ(rewards[0]->awardDic.at(diamond->awardId), diamond->amount);
    EXPECT_TRUE(rewards[0]->itemDic.empty());
    // The number at the end is the zero-based slot, not the row: both claims in this test are on
    // the first row and end in 0 and 1.
    EXPECT_EQ(analytics->names, std::vector<std::string>{"Pass_Star_Claim_0"});
    CloseReward();

    // A second press on a claimed slot, and a press on a locked row: nothing.
    Press(row, 0);
    // The second row is not reached at this total, so its slot must stay at Start and pay nothing
    // even though the click event fires.
    Press(panel->itemList[1].Get(), 0);
    Frames(3);
    EXPECT_EQ(bag.GetDiamond(), diamonds + std::stoi(diamond->amount));
    EXPECT_EQ(Rewards().size(), 1u);
    EXPECT_EQ(Save().GetStarStates(rows[1]->Id(), 0), TaskState::Start);

    // The last claimable slot: a bag item (a hero egg goes to the egg stock), the badge goes.
    auto& eggs = Moru::SaveSpecialAntHatchInfoMgr::Instance().SaveData()->nums[0];
    const int before = eggs;
    Press(row, 1);
    Frames(3);
    EXPECT_EQ(eggs, before + std::stoi(egg->amount));
    EXPECT_FALSE(row->IsRedPoint());
    rewards = Rewards();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[1]->itemDic.at(egg->itemId), egg->amount);
    EXPECT_TRUE(rewards[1]->awardDic.empty());
    EXPECT_EQ(analytics->names.back(), "Pass_Star_Claim_1");
}

// Finish is final: neither a closed panel, nor a higher total, nor a new attempt to set Complete
// may make a paid slot claimable again.
TEST_F(StarLight, AClaimedSlotStaysClaimedAfterReopeningAndMoreLight) {
    const auto rows = Rows();
    Save().StarNum = rows[0]->StartNum();
    UIStarLight* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    Press(panel->itemList[0].Get(), 0);
    panel->ClosePanel();
    EXPECT_FALSE(roster->starLight->IsActiveSelf());

    // More light, with every slot raised again as a merge does.
    Save().StarNum = rows[1]->StartNum();
    // This also writes Complete over the slot that is already Finish. The checks below hold only
    // if SetStarStates() leaves a finished slot alone while the slot beside it becomes or stays
    // Complete.
    for (const auto* r : rows)
        for (int j = 0; j < 2; ++j)
            Save().SetStarStates(r->Id(), j, TaskState::Complete);
    panel = OpenPanel();
    UIStarLightItem* row = panel->itemList[0].Get();
    EXPECT_EQ(Save().GetStarStates(rows[0]->Id(), 0), TaskState::Finish);
    EXPECT_TRUE(Shown(row, 0, "Finish"));
    EXPECT_FALSE(Shown(row, 0, "Complete"));
    EXPECT_TRUE(Shown(row, 1, "Complete"));
    const int diamonds = Moru::SaveBagMgr::Instance().GetDiamond();
    Press(row, 0);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetDiamond(), diamonds);
    // The one reward is from the first press, before the panel was closed.
    EXPECT_EQ(Rewards().size(), 1u);
}

TEST_F(StarLight, TheListGlidesToTheRowBeforeTheFirstWithAnUnclaimedSlot) {
    const auto rows = Rows();
    const float n = float(rows.size());
    // Marks both slots of the first upTo rows as claimed. Clearing first makes the cases
    // independent, as the last case claims every row.
    auto claim = [&](size_t upTo) {
        Save().Star_States.clear();
        for (size_t i = 0; i < upTo && i < rows.size(); ++i)
            for (int j = 0; j < 2; ++j)
                Save().SetStarStates(rows[i]->Id(), j, TaskState::Finish);
    };
    // The target is the index of the first unclaimed row, less one, divided by the row count, and
    // not below 0. With 3 rows claimed the first unclaimed index is 3, giving 2 / n. With
    // everything claimed there is no such row and the list stays at 0.
    struct Case {
        size_t claimedRows;
        float target;
    } cases[] = {{0, 0.f}, {1, 0.f}, {2, 1.f / n}, {3, 2.f / n}, {rows.size(), 0.f}};
    for (const auto& c : cases) {
        claim(c.claimedRows);
        EXPECT_FLOAT_EQ(UIStarLight::ScrollTarget(rows, Save()), c.target)
            << c.claimedRows << " rows claimed";
    }

    // The third row first unclaimed: the list starts at 0 and reaches 1 / n after 0.2 + 0.5 s.
    claim(2);
    Save().StarNum = rows.back()->StartNum();
    UIStarLight* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    auto* list = panel->Grid->Get<engine::RectTransform>();
    // The list is exactly n template heights tall, with no spacing added between rows.
    EXPECT_FLOAT_EQ(list->Size().y, panel->requireItem->Get<engine::RectTransform>()->Size().y * n);
    // OpenPanel() has run only a couple of frames, so the glide is still in its starting delay.
    EXPECT_NEAR(panel->ScrollView->normalizedPos().y, 0.f, 1e-4f);
    Seconds(0.8f);
    EXPECT_NEAR(panel->ScrollView->normalizedPos().y, 1.f / n, 1e-3f);
}

} // namespace
} // namespace herotest
