// The merge star-up panel inside the older roster, on the real content.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GrowthFormTestSupport.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "heroes/growth/HeroGrowth.h"
#include "heroes/growth/UIBreakStar.h"
#include "heroes/growth/UISpecialAnt_new.h"
#include "heroes/growth/UIStarLight.h"
#include "heroes/growth/UIStarUp_new.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/AssetUtility.h"
#include "shell/forms/GridLayouts.h"
#include "tables/managers/HeroTableMgrs.h"

namespace herotest {
namespace {

using Moru::QualityType;
using Moru::SaveSpecialAntInfo;
using Moru::UISpecial;
using Moru::UISpecialAnt_new;
using Moru::UIStarUp_new;

// Fixture that opens the roster form, opens its merge panel on one hero and merges by clicking
// cards. Tests then read the outcome from the save, from the panel, and from the results the
// roster hook recorded.
class MergeStarUp : public GrowthFormTest {
protected:
    void SetUp() override {
        GrowthFormTest::SetUp();
        Prepare(false);
        StartGrowth();
        // Heroes and light are cleared after the start-up calls, so the counts and sums in the
        // tests begin from zero whatever those calls left in the save.
        HeroData().antInfoList.clear();
        Light() = 0;
    }
    // Returns a reference into the save data, so the same call reads the light and sets it.
    static int& Light() { return Moru::SavePlayerMgr::Instance().SaveData()->starCollectData.StarNum; }
    static int FirstOf(QualityType q) {
        // at(0) throws when the content has no hero of this quality, which ends the test instead
        // of reading past the list.
        return Moru::DTSpecialAntMgr::Instance().GetData(int(q)).at(0)->Id();
    }
    // Copies of one hero at the given stars and levels, in save-list order.
    static std::vector<std::shared_ptr<SaveSpecialAntInfo>> Copies(int id,
                                                                   std::vector<std::pair<int, int>> starLv) {
        std::vector<std::shared_ptr<SaveSpecialAntInfo>> out;
        // The first copy comes from Owned and the others are value copies of it, so they share all
        // its fields, the serialId included, until a test changes them. starLv must hold at least
        // one pair. Stats are recomputed because stars and level are overwritten after the copy.
        auto first = Owned(id, starLv[0].first, starLv[0].second);
        out.push_back(first);
        for (size_t i = 1; i < starLv.size(); ++i) {
            auto copy = std::make_shared<SaveSpecialAntInfo>(*first);
            copy->starNum = starLv[i].first;
            copy->lv = starLv[i].second;
            Moru::SaveSpecialAntMgr::Instance().RecomputeStats(*copy);
            HeroData().antInfoList.push_back(copy);
            out.push_back(copy);
        }
        return out;
    }
    // The roster open, its merge panel opened on the hero.
    // realResult leaves the roster's own result panel in place of the recording hook.
    UIStarUp_new* OpenPanel(const std::shared_ptr<SaveSpecialAntInfo>& hero, bool twoTaps = false,
                            bool realResult = false) {
        auto* ui = framework::Svc<framework::UIService>();
        ui->OpenUIForm(Moru::AssetUtility::GetUIFormAsset(UISpecialAnt_new::kAsset), "Middle");
        // The form is not ready as soon as it is requested, so this waits for its logic object.
        // The condition also stores the roster as a side effect, which the lines below rely on.
        RunUntil(
            [&] {
                auto* f = ui->GetUIForm(Moru::AssetUtility::GetUIFormAsset(UISpecialAnt_new::kAsset));
                return f && (roster = dynamic_cast<UISpecialAnt_new*>(f->Logic())) != nullptr;
            },
            200);
        Frames(2);
        if (!roster) return nullptr;
        // The hook stands in for the result panel. It records the hero and keeps the callback
        // uncalled, so a test decides when the result closes and can look at the state before and
        // after.
        if (!realResult)
            roster->onBreakStar = [this](const auto& info, bool, std::function<void()> cb) {
                results.push_back(info);
                closeResult = std::move(cb);
            };
        auto* panel = roster->starUp->Get<UIStarUp_new>();
        if (!panel) return nullptr;
        // Set before OnStarUp, so the panel opens with the tap mode already chosen.
        panel->isDoubleSelect = twoTaps;
        panel->OnStarUp(roster->AntLists, hero);
        Frames(2);
        return panel;
    }
    // Finds the card by the identity of its save record, since copies can have equal ids, stars
    // and levels. It then waits for the merge lock to clear and gives the cards 20 more frames.
    // Returning straight after the click matters: a merge shortens uiAntList, so the loop must not
    // go on over it.
    void Tap(UIStarUp_new* panel, const std::shared_ptr<SaveSpecialAntInfo>& copy) {
        for (auto& card : panel->uiAntList)
            if (card->SaveInfo() == copy) {
                driver->Click(card->button->gameObject());
                RunUntil([&] { return !panel->isSynthesisAnt_Lock; }, 200);
                Frames(20);
                return;
            }
        ADD_FAILURE() << "no card for the copy";
    }
    static int CountOf(int id) {
        int n = 0;
        for (const auto& h : HeroData().antInfoList)
            n += h->Id == id ? 1 : 0;
        return n;
    }
    UISpecialAnt_new* roster = nullptr;
    std::vector<std::shared_ptr<SaveSpecialAntInfo>> results;
    std::function<void()> closeResult;
};

TEST_F(MergeStarUp, EitherTapMergesTwoRareCopiesIntoTheFirstSorted) {
    const int rare = FirstOf(QualityType::Rare);
    for (int tapped : {0, 1}) {
        // Both taps run against the same starting state, so the save and the light are reset for
        // each.
        HeroData().antInfoList.clear();
        Light() = 0;
        // Save order puts the lower level first; the sorted list puts the higher level first.
        auto copies = Copies(rare, {{1, 1}, {1, 4}});
        UIStarUp_new* panel = OpenPanel(copies[0]);
        ASSERT_NE(panel, nullptr);
        // Confirms the sorted order differs from the save order. Otherwise the checks below could
        // not tell the first sorted copy from the first saved one.
        ASSERT_EQ(panel->starAntList.front(), copies[1]);
        Tap(panel, copies[size_t(tapped)]);
        EXPECT_EQ(CountOf(rare), 1) << "tap " << tapped;
        // The kept record is the same object for either tap, so the tap chooses the pair and the
        // sort order chooses the survivor.
        EXPECT_EQ(HeroData().antInfoList.front(), copies[1]) << "tap " << tapped;
        EXPECT_EQ(copies[1]->starNum, 2);
        // Both were at the top star among the copies: the light comes as the result closes.
        ASSERT_EQ(results.size(), 1u);
        closeResult();
        EXPECT_EQ(Light(), 1);
        auto* ui = framework::Svc<framework::UIService>();
        // The roster is closed so the next pass opens it again on the new copies. The recorded
        // results are cleared too, because each pass expects exactly one.
        ui->CloseUIForm(ui->GetUIForm(Moru::AssetUtility::GetUIFormAsset(UISpecialAnt_new::kAsset)));
        Frames(5);
        results.clear();
    }
}

TEST_F(MergeStarUp, TheThirdOfThreePairsWithTheFirst) {
    const int rare = FirstOf(QualityType::Rare);
    // All three have one star, so any two could merge. Tapping the third must skip the second,
    // although it is the nearer match, and leave it at one star.
    auto copies = Copies(rare, {{1, 3}, {1, 2}, {1, 1}});
    UIStarUp_new* panel = OpenPanel(copies[0]);
    ASSERT_NE(panel, nullptr);
    Tap(panel, copies[2]);
    EXPECT_EQ(copies[0]->starNum, 2);
    EXPECT_EQ(copies[1]->starNum, 1);
    EXPECT_EQ(CountOf(rare), 2);
    // Compared by pointer, since the id alone cannot say which of the copies was consumed.
    EXPECT_EQ(std::count(HeroData().antInfoList.begin(), HeroData().antInfoList.end(), copies[2]), 0);
}

TEST_F(MergeStarUp, TopStarOpensTheResultAndAddsLightOnlyWhenItCloses) {
    const int legend = FirstOf(QualityType::Legend);
    // Both copies sit at the highest star among the copies, so merging them reaches a new top star
    // of 2. That is the case which opens a result.
    auto copies = Copies(legend, {{1, 1}, {1, 1}});
    UIStarUp_new* panel = OpenPanel(copies[0]);
    ASSERT_NE(panel, nullptr);
    Tap(panel, copies[0]);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->starNum, 2);
    EXPECT_EQ(Light(), 0);
    // An empty std::function throws when called, so this stops the test before the call below.
    ASSERT_TRUE(closeResult);
    closeResult();
    EXPECT_EQ(Light(), 3);
}

TEST_F(MergeStarUp, BelowTheTopStarPlaysTheSoundAndAddsLightAtOnce) {
    const int legend = FirstOf(QualityType::Legend);
    // Merging the two one-star copies gives a second two-star hero. That only equals the existing
    // top star, so no result opens and the light needs no closing callback.
    auto copies = Copies(legend, {{2, 1}, {1, 1}, {1, 1}});
    UIStarUp_new* panel = OpenPanel(copies[0]);
    ASSERT_NE(panel, nullptr);
    // Clicked directly instead of through Tap, which waits for the lock to clear, by which time
    // the sound could be over.
    driver->Click([&] {
        for (auto& card : panel->uiAntList)
            if (card->SaveInfo() == copies[2]) return card->button->gameObject();
        // The cast gives both returns of the lambda the same type. A bare nullptr would break the
        // return type deduction.
        return static_cast<engine::GameObject*>(nullptr);
    }());
    RunUntil([&] { return Playing(10114) > 0; }, 60);
    EXPECT_GT(Playing(10114), 0);
    RunUntil([&] { return !panel->isSynthesisAnt_Lock; }, 200);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(Light(), 3);
    EXPECT_EQ(CountOf(legend), 2);
}

TEST_F(MergeStarUp, LightReachingARowThresholdMakesItsSlotsClaimableWithoutErrors) {
    auto& collect = Moru::SavePlayerMgr::Instance().SaveData()->starCollectData;
    // The states are emptied so that the entries checked at the end can only come from this merge.
    collect.Star_States.clear();
    const auto rows = Moru::DTStarCollectMgr::Instance().AllDataRows();
    ASSERT_GE(rows.size(), 2u);
    const auto* first = rows[0];
    const auto* second = rows[1];
    // A legend merge below the top star adds 3 light at once: land exactly on the first threshold.
    Light() = first->StartNum() - 3;
    const int legend = FirstOf(QualityType::Legend);
    auto copies = Copies(legend, {{2, 1}, {1, 1}, {1, 1}});
    UIStarUp_new* panel = OpenPanel(copies[0]);
    ASSERT_NE(panel, nullptr);
    // Capture starts before the tap, so errors logged while the merge adds the light and updates
    // the reward states are caught.
    engine::LogCapture log;
    Tap(panel, copies[2]);
    // The light lands exactly on the threshold, which shows that being equal is enough: the first
    // row turns Complete while the second stays at Start.
    ASSERT_EQ(Light(), first->StartNum());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    // Keyed by slot position, as the star light row reads and claims them; bag-item entries included.
    for (const auto& [row, want] :
         {std::pair{first, Moru::TaskState::Complete}, std::pair{second, Moru::TaskState::Start}}) {
        const size_t slots = Moru::UIStarLightItem::RewardCount(*row);
        ASSERT_GE(slots, 2u);
        for (size_t j = 0; j < slots; ++j)
            EXPECT_EQ(collect.GetStarStates(row->Id(), int(j)), want) << "row " << row->Id() << " slot " << j;
        // Every slot was checked one by one above, so a map of the same size leaves no room for an
        // entry under a different key.
        EXPECT_EQ(collect.Star_States.at(row->Id()).size(), slots) << "no state under any other key";
    }
}

// Both copies guard with buffs of their own; the consumed one's go, the kept one's stay.
TEST_F(MergeStarUp, AConsumedGuardTakesItsBuffsAndTheKeptCopyKeepsItsOwn) {
    const int rare = FirstOf(QualityType::Rare);
    auto copies = Copies(rare, {{1, 5}, {1, 1}});
    // The copy still carries the serialId of the first. Garrison buffs are recorded by serialId,
    // so without a new one both guards would share one entry and the test could not tell whose
    // buffs went.
    copies[1]->serialId = HeroData().AntSerialIdId++; // a hero of its own, not a clone
    auto& buffs = Moru::SaveBuffMgr::Instance();
    auto& heroes = Moru::SaveSpecialAntMgr::Instance();
    std::vector<int> granted;
    for (auto& copy : copies) {
        copy->isGuard = true;
        // AddBuff returns the id of the new buff. The ids are kept in the order of the copies, so
        // granted[0] belongs to the survivor and granted[1] to the consumed copy.
        granted.push_back(buffs.AddBuff(Moru::BuffType::WorkAntCarryCapacity, "8"));
        heroes.RecordGarrisonBuffs(copy->serialId, {granted.back()});
    }
    ASSERT_NE(copies[0]->serialId, copies[1]->serialId);
    UIStarUp_new* panel = OpenPanel(copies[0]);
    ASSERT_NE(panel, nullptr);
    Tap(panel, copies[1]);
    EXPECT_EQ(CountOf(rare), 1);
    // Two things must go with the consumed guard: its entry in the garrison dictionary, checked
    // here, and the buff itself, checked through the list of buffs by type below.
    EXPECT_EQ(HeroData().garBuffIdDic.TryGet(copies[1]->serialId), nullptr);
    ASSERT_NE(HeroData().garBuffIdDic.TryGet(copies[0]->serialId), nullptr);
    EXPECT_EQ(*HeroData().garBuffIdDic.TryGet(copies[0]->serialId), std::vector<int>{granted[0]});
    const auto left = buffs.GetAllBuffByType(Moru::BuffType::WorkAntCarryCapacity);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->Id, granted[0]);
}

TEST_F(MergeStarUp, TwoTapModeKeepsTheLastTappedAndNeverPairsACardWithItself) {
    const int rare = FirstOf(QualityType::Rare);
    auto copies = Copies(rare, {{1, 3}, {1, 1}});
    // In this mode a merge joins the selected copy and the tapped one. The panel opens with
    // copies[0] selected, so a first tap on another card already completes a pair.
    UIStarUp_new* panel = OpenPanel(copies[0], true);
    ASSERT_NE(panel, nullptr);
    // The copy opened is selected already: tapping it again pairs it with nothing.
    Tap(panel, copies[0]);
    Tap(panel, copies[0]);
    EXPECT_EQ(CountOf(rare), 2) << "the same card twice merges nothing";
    Tap(panel, copies[1]);
    EXPECT_EQ(CountOf(rare), 1);
    // The survivor has level 1 while the consumed copy has level 3, so here the tap order decides,
    // not the sort order that decides in one-tap mode.
    EXPECT_EQ(HeroData().antInfoList.front(), copies[1]) << "the copy tapped last is kept";
    EXPECT_EQ(copies[1]->starNum, 2);
}

// Counts the children whose own active flag is set. Hidden parents make no difference, so a row
// can be counted even when the panel around it is inactive.
int StarsShown(engine::GameObject* row) {
    int n = 0;
    for (size_t i = 0; i < row->transform()->ChildCount(); ++i)
        n += row->transform()->Child(i)->gameObject()->IsActiveSelf() ? 1 : 0;
    return n;
}

// Reads the sprite of the first child whether or not it is shown. The row must have at least one
// child.
std::string FirstSprite(engine::GameObject* row) {
    return uitest::UiDriver::SpriteOf(row->transform()->Child(0)->gameObject());
}

TEST_F(MergeStarUp, ResultPanelTurnsTheStarRowAndPopsEachNewStarWithASound) {
    struct Case {
        int star, preShown;
        const char *preSprite, *nowSprite;
        int pops;
    };
    // Each band holds five stars, and a new band starts again at one. At star 6 the old row shows
    // the full five of star 5, and the new row pops one star of the next sprite. At star 10 the
    // old row shows 9 - 5 = 4 and the new row pops all five.
    const Case cases[] = {{6, 5, "SpecialAnt/icon_xingxing", "SpecialAnt/icon_zuanshi", 1},
                          {10, 4, "SpecialAnt/icon_zuanshi", "SpecialAnt/icon_zuanshi", 5}};
    const int legend = FirstOf(QualityType::Legend);
    for (const Case& c : cases) {
        HeroData().antInfoList.clear();
        auto hero = Copies(legend, {{c.star, 7}})[0];
        Moru::SaveSpecialAntMgr::Instance().RecomputeStats(*hero);
        ASSERT_NE(OpenPanel(hero), nullptr);
        auto* result = roster->breakStar->Get<Moru::UIBreakStar>();
        ASSERT_NE(result, nullptr);
        int closed = 0;
        // The result is opened directly, without a merge, so the hero already has its new star and
        // the old row has to be worked out from it.
        result->OnBreakStar(hero, true, [&] { ++closed; });
        engine::GameObject* root = result->gameObject();
        auto* pre = root->FindChild("BG/StarUpAni/PreStarGridAni");
        auto* now = root->FindChild("BG/StarUpAni/StarGridAni");
        EXPECT_EQ(TextAt(roster, "BreakStar/BG/Info/ATKBox/ATKTxt"), hero->ATK.ToString()) << c.star;
        EXPECT_EQ(TextAt(roster, "BreakStar/BG/Info/DEFBox/DEFTxt"), hero->DEF.ToString()) << c.star;
        EXPECT_EQ(TextAt(roster, "BreakStar/BG/Info/HPBox/HPTxt"), hero->HP.ToString()) << c.star;
        EXPECT_EQ(StarsShown(pre), c.preShown) << c.star;
        EXPECT_EQ(FirstSprite(pre), c.preSprite) << c.star;
        EXPECT_EQ(FirstSprite(now), c.nowSprite) << c.star;
        // The new row starts empty although its sprite is already set. Its stars appear during the
        // frames that follow.
        EXPECT_EQ(StarsShown(now), 0) << c.star;
        Frames(1);
        EXPECT_GT(Playing(10115), 0) << c.star;
        // Every new star appears on its own, and each one starts a sound.
        int shown = 0, soundStarts = 0, playing = Playing(10117);
        for (int f = 0; f < 400 && root->IsActiveSelf(); ++f) {
            Frames(1);
            const int p = Playing(10117);
            // Sums only the rises in the number of playing sounds, so overlapping sounds each
            // count once and a sound that ends takes nothing away.
            soundStarts += p > playing ? p - playing : 0;
            playing = p;
            // The panel hides itself during the frame just run once it is done, so its row is not
            // read after that.
            if (!root->IsActiveSelf()) break;
            const int n = StarsShown(now);
            if (n > shown) {
                // More than one new star within a single frame fails here, which is why the loop
                // steps one frame at a time.
                EXPECT_EQ(n, shown + 1) << c.star;
                shown = n;
            }
        }
        EXPECT_EQ(shown, c.pops) << c.star;
        EXPECT_EQ(soundStarts, c.pops) << c.star;
        EXPECT_FALSE(root->IsActiveSelf()) << c.star;
        // The panel closes itself when the animation ends, and the callback must run exactly once.
        EXPECT_EQ(closed, 1) << c.star;
        auto* ui = framework::Svc<framework::UIService>();
        ui->CloseUIForm(ui->GetUIForm(Moru::AssetUtility::GetUIFormAsset(UISpecialAnt_new::kAsset)));
        Frames(5);
    }
}

TEST_F(MergeStarUp, TopStarMergeRunsTheRosterResultPanelThenCountsTheLight) {
    const int legend = FirstOf(QualityType::Legend);
    auto copies = Copies(legend, {{1, 1}, {1, 1}});
    UIStarUp_new* panel = OpenPanel(copies[0], false, true);
    ASSERT_NE(panel, nullptr);
    Tap(panel, copies[0]);
    // With the real panel in place nothing is recorded in results. The light stays at 0 while the
    // panel is up and becomes 3 once it has hidden itself, so its close runs the callback that
    // adds the light.
    EXPECT_TRUE(roster->breakStar->IsActiveSelf());
    EXPECT_EQ(Light(), 0);
    RunUntil([&] { return !roster->breakStar->IsActiveSelf(); }, 400);
    EXPECT_FALSE(roster->breakStar->IsActiveSelf());
    EXPECT_EQ(Light(), 3);
}

engine::GameObject* PanelPart(UIStarUp_new* panel, const std::string& path) {
    return uitest::UiDriver::Find(panel->gameObject(), path);
}

TEST_F(MergeStarUp, StarRowsShowTheBandNowAndAfterTheMerge) {
    // The next row shows s + 1, or s again at the cap, where the gains and the power go blank.
    struct Case {
        QualityType quality;
        int star, shown;
        const char* sprite;
        int nextShown;
        const char* nextSprite;
        bool atCap;
    };
    // The content has no Myth hero: the twelve-star case stands beyond a Legend's cap.
    const Case cases[] = {
        {QualityType::Legend, 7, 2, "SpecialAnt/icon_zuanshi", 3, "SpecialAnt/icon_zuanshi", false},
        {QualityType::Legend, 12, 2, "SpecialAnt/icon_chaojizuanshi", 2, "SpecialAnt/icon_chaojizuanshi",
         true},
        {QualityType::Legend, 5, 5, "SpecialAnt/icon_xingxing", 1, "SpecialAnt/icon_zuanshi", false},
        {QualityType::Rare, 3, 3, "SpecialAnt/icon_xingxing", 3, "SpecialAnt/icon_xingxing", true},
    };
    // The shown count is the star within its band of five: 7 shows 2, 12 shows 2 and 5 shows a
    // full 5. The next row follows the same rule for s + 1, so 5 leads to one star of the next
    // sprite.
    for (const Case& c : cases) {
        HeroData().antInfoList.clear();
        auto hero = Copies(FirstOf(c.quality), {{c.star, 4}})[0];
        UIStarUp_new* panel = OpenPanel(hero);
        ASSERT_NE(panel, nullptr);
        auto* row = PanelPart(panel, "BG/TopInfo/StarBG/StarGrid");
        auto* next = PanelPart(panel, "BG/TopInfo/StarBG/NextStarGrid");
        EXPECT_EQ(StarsShown(row), c.shown) << c.star;
        EXPECT_EQ(FirstSprite(row), c.sprite) << c.star;
        EXPECT_EQ(StarsShown(next), c.nextShown) << c.star;
        EXPECT_EQ(FirstSprite(next), c.nextSprite) << c.star;
        // The power text must be blank exactly when the star is at its cap. Comparing the two
        // flags also fails when the text is missing below the cap.
        EXPECT_EQ(uitest::UiDriver::TextOf(PanelPart(panel, "BG/TopInfo/StarBG/powerTxt")).empty(), c.atCap)
            << c.star;
        EXPECT_EQ(uitest::UiDriver::TextOf(PanelPart(panel, "BG/TopInfo/Info/AtkInfo/NextATKTxt")).empty(),
                  c.atCap)
            << c.star;
        auto* ui = framework::Svc<framework::UIService>();
        ui->CloseUIForm(ui->GetUIForm(Moru::AssetUtility::GetUIFormAsset(UISpecialAnt_new::kAsset)));
        Frames(5);
    }
}

TEST_F(MergeStarUp, TopInfoShowsTheTopCopysStatsGainsAndPower) {
    const int epic = FirstOf(QualityType::Epic);
    // Equal stars leave the level to decide the top copy, so the texts must come from the level 6
    // one.
    auto copies = Copies(epic, {{2, 6}, {2, 1}});
    // Stats at another star, worked out from the hero row and the star table.
    auto at = [&](int star) {
        // The level 6 passed to the formulas has to match the level of copies[0]. Only the star
        // varies, so the difference between two calls is the gain from one star.
        const auto* row = Moru::DTSpecialAntMgr::Instance().GetDataById(epic);
        auto stat = [&](const auto& base, float factor, auto fn) {
            return fn(Moru::IdleNum(base), 6, star, 0, row->QualityType(), factor, -1.f);
        };
        return std::vector<Moru::IdleNum>{
            stat(row->ATK(), row->ATKFactor(), Moru::EquationUtility::GetATK_SpecialAnt),
            stat(row->DEF(), row->DEFFactor(), Moru::EquationUtility::GetDEF_SpecialAnt),
            stat(row->HP(), row->HPFactor(), Moru::EquationUtility::GetHP_SpecialAnt)};
    };
    UIStarUp_new* panel = OpenPanel(copies[0], true);
    ASSERT_NE(panel, nullptr);
    const auto now = at(2), next = at(3);
    const char* boxes[] = {"AtkInfo/ATK", "DefInfo/DEF", "HpInfo/HP"};
    for (int i = 0; i < 3; ++i) {
        // One box entry yields two paths. "AtkInfo/ATK" splits into the folder "AtkInfo/" and the
        // stat "ATK", giving AtkInfo/ATKTxt for the present value and AtkInfo/NextATKTxt for the
        // gain.
        const std::string box = std::string("BG/TopInfo/Info/") + boxes[i];
        const std::string stat = box.substr(box.rfind('/') + 1);
        const std::string dir = box.substr(0, box.rfind('/') + 1);
        EXPECT_EQ(uitest::UiDriver::TextOf(PanelPart(panel, box + "Txt")), now[size_t(i)].ToString()) << stat;
        EXPECT_EQ(uitest::UiDriver::TextOf(PanelPart(panel, dir + "Next" + stat + "Txt")),
                  "+" + (next[size_t(i)] - now[size_t(i)]).ToString())
            << stat;
    }
    const auto& stars = Moru::DTStarUpgradeMgr::Instance();
    // The power is the next star's factor as a percent of the present one, rounded down: a ratio
    // of 1.257 would read 125%.
    EXPECT_EQ(uitest::UiDriver::TextOf(PanelPart(panel, "BG/TopInfo/StarBG/powerTxt")),
              std::to_string(int(std::floor(stars.StarAdd(3) / stars.StarAdd(2) * 100.f))) + "%");
    // The opened hero's card, and its class on the quality badge.
    EXPECT_EQ(panel->current->SaveInfo(), copies[0]);
    EXPECT_EQ(uitest::UiDriver::SpriteOf(PanelPart(panel, "BG/TopInfo/Quality")),
              Moru::HeroGrowth::ClassBadge(copies[0]->antType));
}

TEST_F(MergeStarUp, ScrollTargetRoundsHalvesToTheEvenHundredth) {
    struct Case {
        // All four rows fit (height - 128 - y) / height, rounded to hundredths. 200 - 128 - 47 =
        // 25 gives 0.125, which rounds down to the even 0.12, and 800 - 128 - 372 = 300 gives
        // 0.375, which rounds up to the even 0.38. Rounding halves upwards would turn the first
        // into 0.13.
        float y, height, target;
    } cases[] = {{47.f, 200.f, 0.12f}, {372.f, 800.f, 0.38f}, {-128.f, 450.f, 1.f}, {-50.f, 450.f, 0.83f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(UIStarUp_new::ScrollTarget(c.y, c.height), c.target) << c.y;
}

TEST_F(MergeStarUp, AMergeInALongListScrollsTheKeptCardIntoView) {
    const int rare = FirstOf(QualityType::Rare);
    std::vector<std::pair<int, int>> starLv(13, {1, 1});
    starLv[0] = {1, 9};
    auto copies = Copies(rare, starLv);
    UIStarUp_new* panel = OpenPanel(copies[0]);
    ASSERT_NE(panel, nullptr);
    auto* cells = panel->grid->Get<Moru::GridLoyoutGroupTween>();
    ASSERT_NE(cells, nullptr);
    ASSERT_TRUE(cells->isExpend) << "13 cards are more than three rows of four";
    // The selection is the best copy, which sorts first; a tap on the last pairs it with the first.
    UISpecial* kept = panel->uiAntList.front().Get();
    // Worked out before the merge, because removing a card changes the grid that both the position
    // and the height come from.
    const float target = UIStarUp_new::ScrollTarget(kept->transform()->localPosition().y,
                                                    panel->grid->Get<engine::RectTransform>()->Size().y);
    // Moves the view away from the target first, so the merge itself has to scroll it there.
    panel->ScrollView->SetNormalizedPos({0.f, 0.f});
    Frames(1);
    // Clicked directly because Tap would wait out the animation, and the scroll position is
    // checked while the lock still holds.
    driver->Click(panel->uiAntList.back()->button->gameObject());
    Seconds(0.3f);
    ASSERT_TRUE(panel->isSynthesisAnt_Lock) << "still animating";
    EXPECT_NEAR(panel->ScrollView->normalizedPos().y, target, 1e-3f);
    RunUntil([&] { return !panel->isSynthesisAnt_Lock; }, 200);
    EXPECT_EQ(copies[0]->starNum, 2);
    EXPECT_EQ(CountOf(rare), 12);
    // The cards close up over the consumed one's cell, each in a cell of its own.
    Seconds(0.5f);
    ASSERT_EQ(panel->uiAntList.size(), 12u);
    for (size_t i = 0; i < panel->uiAntList.size(); ++i) {
        const glm::vec3 at = panel->uiAntList[i]->transform()->localPosition();
        // The expected cell comes from the card's sibling index, not its place in uiAntList, since
        // the grid lays out its children in sibling order.
        const glm::vec3 cell = cells->calculateTarget(int(panel->uiAntList[i]->transform()->SiblingIndex()));
        EXPECT_FLOAT_EQ(at.x, cell.x) << "card " << i;
        EXPECT_FLOAT_EQ(at.y, cell.y) << "card " << i;
    }
    EXPECT_FALSE(cells->isExpend) << "twelve cards fit the view";
}

int FlyingStars(UIStarUp_new* panel) {
    int n = 0;
    for (size_t i = 0; i < panel->transform()->ChildCount(); ++i) {
        engine::GameObject* o = panel->transform()->Child(i)->gameObject();
        // rfind with position 0 tests whether the name begins with MoveStar. The moveStar object
        // the panel itself holds is left out, and so are inactive ones.
        n += o != panel->moveStar.Get() && o->name().rfind("MoveStar", 0) == 0 && o->IsActiveSelf() ? 1 : 0;
    }
    return n;
}

TEST_F(MergeStarUp, StarsFlyToTheBarWhichTakesTheLightWhenTheFirstLands) {
    const int epic = FirstOf(QualityType::Epic);
    auto copies = Copies(epic, {{2, 1}, {1, 1}, {1, 1}});
    UIStarUp_new* panel = OpenPanel(copies[0]);
    ASSERT_NE(panel, nullptr);
    const std::string before = uitest::UiDriver::TextOf(PanelPart(panel, "StarLightProgress/StarLightTxt"));
    driver->Click(panel->uiAntList[2]->button->gameObject());
    // Waits on the saved light, which changes before the bar does. At that moment the stars are
    // still in flight and the bar must show its old text.
    RunUntil([&] { return Light() == 2; }, 100);
    EXPECT_EQ(FlyingStars(panel), 2) << "an Epic merge adds two";
    EXPECT_EQ(uitest::UiDriver::TextOf(PanelPart(panel, "StarLightProgress/StarLightTxt")), before);
    Seconds(2.f);
    EXPECT_EQ(FlyingStars(panel), 0);
    EXPECT_NE(uitest::UiDriver::TextOf(PanelPart(panel, "StarLightProgress/StarLightTxt")).find("2/"),
              std::string::npos);
}

TEST_F(MergeStarUp, IdleTimersPointAtAPairAndPreviewTheNextStar) {
    const int epic = FirstOf(QualityType::Epic);
    // The two-star copy has no partner, so the first copy that can pair is copies[1], which the
    // arrow must later point at.
    auto copies = Copies(epic, {{2, 1}, {1, 1}, {1, 1}});
    UIStarUp_new* panel = OpenPanel(copies[0]);
    ASSERT_NE(panel, nullptr);
    auto* arrow = panel->ArrowImage.Get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->IsActiveSelf());
    // The preview runs first, at 3 s; the row after the merge is collapsed, then comes back.
    Seconds(3.1f);
    EXPECT_TRUE(panel->isDotweenAni_Lock);
    auto* next = PanelPart(panel, "BG/TopInfo/StarBG/NextStarGrid");
    // The preview is sampled at 3.1 + 1.2 = 4.3 s, with the row still incomplete, and again at 6.8
    // s, when all three stars must be back at full scale and the lock released.
    Seconds(1.2f);
    EXPECT_LT(StarsShown(next), 3) << "the next row's stars appear one by one";
    Seconds(2.5f);
    EXPECT_FALSE(panel->isDotweenAni_Lock);
    EXPECT_EQ(StarsShown(next), 3);
    EXPECT_FLOAT_EQ(next->transform()->Child(0)->localScale().x, 1.f);
    // Ten idle seconds: the first copy that pairs with the next is selected and pointed at.
    Seconds(4.5f);
    EXPECT_EQ(panel->selectInfo, copies[1]);
    EXPECT_TRUE(arrow->IsActiveSelf());
    EXPECT_EQ(arrow->transform()->parent(), panel->uiAntList[1]->transform());
    EXPECT_TRUE(arrow->Get<engine::Animation>()->IsPlaying(UIStarUp_new::ArrowClip));
    // A tap hides it again.
    driver->Click(panel->uiAntList[0]->button->gameObject());
    // No frame runs after the click, so the arrow has to be hidden by the click handler itself.
    EXPECT_FALSE(arrow->IsActiveSelf());
}

TEST_F(MergeStarUp, SwitchingWalksTheHeroesWithoutWrappingAround) {
    const auto& rares = Moru::DTSpecialAntMgr::Instance().GetData(int(QualityType::Rare));
    ASSERT_GE(rares.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        Owned(rares[i]->Id(), 1, 1);
    UISpecialAnt_new* r = nullptr;
    UIStarUp_new* panel = OpenPanel(HeroData().antInfoList.front());
    ASSERT_NE(panel, nullptr);
    r = roster;
    ASSERT_EQ(r->AntLists.size(), 3u);
    auto shownId = [&] { return panel->selectInfo->Id; };
    // Group order is read from the roster, which does its own sorting, instead of being assumed
    // from the order of the save.
    auto idOf = [&](size_t g) { return r->AntLists[g].front()->Id; };
    // Opens the panel again on the first group, so the walk starts at the left end wherever the
    // first saved hero was sorted.
    panel->OnStarUp(r->AntLists, r->AntLists[0].front());
    struct Step {
        const char* button;
        // The first step presses left at the left end and stays on group 0. The walk then reaches
        // group 2, presses right once more to stay there, and returns to press left at group 0
        // again.
        size_t group;
    } steps[] = {{"BG/LeftButton", 0}, {"BG/RightButton", 1}, {"BG/RightButton", 2}, {"BG/RightButton", 2},
                 {"BG/LeftButton", 1}, {"BG/LeftButton", 0},  {"BG/LeftButton", 0}};
    for (const Step& s : steps) {
        driver->Click(PanelPart(panel, s.button));
        EXPECT_EQ(shownId(), idOf(s.group)) << s.button << " to group " << s.group;
    }
    // During the preview a switch does nothing.
    Seconds(3.1f);
    ASSERT_TRUE(panel->isDotweenAni_Lock);
    driver->Click(PanelPart(panel, "BG/RightButton"));
    EXPECT_EQ(shownId(), idOf(0));
}

} // namespace
} // namespace herotest
