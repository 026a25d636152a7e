// The merge star-up panel inside the older roster, on the real content.
#include <memory>
#include <string>
#include <vector>

#include "GrowthFormTestSupport.h"
#include "framework/UIService.h"
#include "heroes/growth/UIBreakStar.h"
#include "heroes/growth/UISpecialAnt_new.h"
#include "heroes/growth/UIStarUp_new.h"
#include "save/archive/SavePlayerMgr.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "tables/managers/HeroTableMgrs.h"

namespace herotest {
namespace {

using Moru::QualityType;
using Moru::SaveSpecialAntInfo;
using Moru::UISpecialAnt_new;
using Moru::UIStarUp_new;

class MergeStarUp : public GrowthFormTest {
protected:
    void SetUp() override {
        GrowthFormTest::SetUp();
        Prepare(false);
        StartGrowth();
        HeroData().antInfoList.clear();
        Light() = 0;
    }
    static int& Light() { return Moru::SavePlayerMgr::Instance().SaveData()->starCollectData.StarNum; }
    static int FirstOf(QualityType q) { return Moru::DTSpecialAntMgr::Instance().GetData(int(q)).at(0)->Id(); }
    // Copies of one hero at the given stars and levels, in save-list order.
    static std::vector<std::shared_ptr<SaveSpecialAntInfo>> Copies(int id, std::vector<std::pair<int, int>> starLv) {
        std::vector<std::shared_ptr<SaveSpecialAntInfo>> out;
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
        auto* ui = Moru::GameEntry::UI();
        ui->OpenUIForm(Moru::AssetUtility::GetUIFormAsset(UISpecialAnt_new::kAsset), "Middle");
        RunUntil([&] {
            auto* f = ui->GetUIForm(Moru::AssetUtility::GetUIFormAsset(UISpecialAnt_new::kAsset));
            return f && (roster = dynamic_cast<UISpecialAnt_new*>(f->Logic())) != nullptr;
        }, 200);
        Frames(2);
        if (!roster) return nullptr;
        if (!realResult)
            roster->onBreakStar = [this](const auto& info, bool, std::function<void()> cb) {
            results.push_back(info);
            closeResult = std::move(cb);
        };
        auto* panel = roster->starUp->Get<UIStarUp_new>();
        if (!panel) return nullptr;
        panel->isDoubleSelect = twoTaps;
        panel->OnStarUp(roster->AntLists, hero);
        Frames(2);
        return panel;
    }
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
        for (const auto& h : HeroData().antInfoList) n += h->Id == id ? 1 : 0;
        return n;
    }
    UISpecialAnt_new* roster = nullptr;
    std::vector<std::shared_ptr<SaveSpecialAntInfo>> results;
    std::function<void()> closeResult;
};

TEST_F(MergeStarUp, EitherTapMergesTwoRareCopiesIntoTheFirstSorted) {
    const int rare = FirstOf(QualityType::Rare);
    for (int tapped : {0, 1}) {
        HeroData().antInfoList.clear();
        Light() = 0;
        // Save order puts the lower level first; the sorted list puts the higher level first.
        auto copies = Copies(rare, {{1, 1}, {1, 4}});
        UIStarUp_new* panel = OpenPanel(copies[0]);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->starAntList.front(), copies[1]);
        Tap(panel, copies[size_t(tapped)]);
        EXPECT_EQ(CountOf(rare), 1) << "tap " << tapped;
        EXPECT_EQ(HeroData().antInfoList.front(), copies[1]) << "tap " << tapped;
        EXPECT_EQ(copies[1]->starNum, 2);
        // Both were at the top star among the copies: the light comes as the result closes.
        ASSERT_EQ(results.size(), 1u);
        closeResult();
        EXPECT_EQ(Light(), 1);
        auto* ui = Moru::GameEntry::UI();
        ui->CloseUIForm(ui->GetUIForm(Moru::AssetUtility::GetUIFormAsset(UISpecialAnt_new::kAsset)));
        Frames(5);
        results.clear();
    }
}

TEST_F(MergeStarUp, TheThirdOfThreePairsWithTheFirst) {
    const int rare = FirstOf(QualityType::Rare);
    auto copies = Copies(rare, {{1, 3}, {1, 2}, {1, 1}});
    UIStarUp_new* panel = OpenPanel(copies[0]);
    ASSERT_NE(panel, nullptr);
    Tap(panel, copies[2]);
    EXPECT_EQ(copies[0]->starNum, 2);
    EXPECT_EQ(copies[1]->starNum, 1);
    EXPECT_EQ(CountOf(rare), 2);
    EXPECT_EQ(std::count(HeroData().antInfoList.begin(), HeroData().antInfoList.end(), copies[2]), 0);
}

TEST_F(MergeStarUp, TopStarOpensTheResultAndAddsLightOnlyWhenItCloses) {
    const int legend = FirstOf(QualityType::Legend);
    auto copies = Copies(legend, {{1, 1}, {1, 1}});
    UIStarUp_new* panel = OpenPanel(copies[0]);
    ASSERT_NE(panel, nullptr);
    Tap(panel, copies[0]);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->starNum, 2);
    EXPECT_EQ(Light(), 0);
    ASSERT_TRUE(closeResult);
    closeResult();
    EXPECT_EQ(Light(), 3);
}

TEST_F(MergeStarUp, BelowTheTopStarPlaysTheSoundAndAddsLightAtOnce) {
    const int legend = FirstOf(QualityType::Legend);
    auto copies = Copies(legend, {{2, 1}, {1, 1}, {1, 1}});
    UIStarUp_new* panel = OpenPanel(copies[0]);
    ASSERT_NE(panel, nullptr);
    driver->Click([&] {
        for (auto& card : panel->uiAntList)
            if (card->SaveInfo() == copies[2]) return card->button->gameObject();
        return static_cast<engine::GameObject*>(nullptr);
    }());
    RunUntil([&] { return Playing(10114) > 0; }, 60);
    EXPECT_GT(Playing(10114), 0);
    RunUntil([&] { return !panel->isSynthesisAnt_Lock; }, 200);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(Light(), 3);
    EXPECT_EQ(CountOf(legend), 2);
}

TEST_F(MergeStarUp, AConsumedGuardTakesItsBuffs) {
    const int rare = FirstOf(QualityType::Rare);
    auto copies = Copies(rare, {{1, 5}, {1, 1}});
    copies[1]->isGuard = true;
    Moru::SaveSpecialAntMgr::Instance().RecordGarrisonBuffs(rare, {});
    UIStarUp_new* panel = OpenPanel(copies[0]);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(HeroData().garBuffIdDic.TryGet(rare), nullptr);
    Tap(panel, copies[1]);
    EXPECT_EQ(CountOf(rare), 1);
    EXPECT_EQ(HeroData().garBuffIdDic.TryGet(rare), nullptr);
}

TEST_F(MergeStarUp, TwoTapModeKeepsTheLastTappedAndNeverPairsACardWithItself) {
    const int rare = FirstOf(QualityType::Rare);
    auto copies = Copies(rare, {{1, 3}, {1, 1}});
    UIStarUp_new* panel = OpenPanel(copies[0], true);
    ASSERT_NE(panel, nullptr);
    // The copy opened is selected already: tapping it again pairs it with nothing.
    Tap(panel, copies[0]);
    Tap(panel, copies[0]);
    EXPECT_EQ(CountOf(rare), 2) << "the same card twice merges nothing";
    Tap(panel, copies[1]);
    EXPECT_EQ(CountOf(rare), 1);
    EXPECT_EQ(HeroData().antInfoList.front(), copies[1]) << "the copy tapped last is kept";
    EXPECT_EQ(copies[1]->starNum, 2);
}

int StarsShown(engine::GameObject* row) {
    int n = 0;
    for (size_t i = 0; i < row->transform()->ChildCount(); ++i)
        n += row->transform()->Child(i)->gameObject()->IsActiveSelf() ? 1 : 0;
    return n;
}

std::string FirstSprite(engine::GameObject* row) {
    return uitest::UiDriver::SpriteOf(row->transform()->Child(0)->gameObject());
}

TEST_F(MergeStarUp, ResultPanelTurnsTheStarRowAndPopsEachNewStarWithASound) {
    struct Case {
        int star, preShown;
        const char *preSprite, *nowSprite;
        int pops;
    };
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
        EXPECT_EQ(StarsShown(now), 0) << c.star;
        Frames(1);
        EXPECT_GT(Playing(10115), 0) << c.star;
        // Every new star appears on its own, and each one starts a sound.
        int shown = 0, soundStarts = 0, playing = Playing(10117);
        for (int f = 0; f < 400 && root->IsActiveSelf(); ++f) {
            Frames(1);
            const int p = Playing(10117);
            soundStarts += p > playing ? p - playing : 0;
            playing = p;
            if (!root->IsActiveSelf()) break;
            const int n = StarsShown(now);
            if (n > shown) {
                EXPECT_EQ(n, shown + 1) << c.star;
                shown = n;
            }
        }
        EXPECT_EQ(shown, c.pops) << c.star;
        EXPECT_EQ(soundStarts, c.pops) << c.star;
        EXPECT_FALSE(root->IsActiveSelf()) << c.star;
        EXPECT_EQ(closed, 1) << c.star;
        auto* ui = Moru::GameEntry::UI();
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
    EXPECT_TRUE(roster->breakStar->IsActiveSelf());
    EXPECT_EQ(Light(), 0);
    RunUntil([&] { return !roster->breakStar->IsActiveSelf(); }, 400);
    EXPECT_FALSE(roster->breakStar->IsActiveSelf());
    EXPECT_EQ(Light(), 3);
}

} // namespace
} // namespace herotest
