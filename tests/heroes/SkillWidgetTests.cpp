// Hero skills: the widget raises and unlocks skills as the hero's level passes their
// thresholds, with one level-up pop-up per level; the tip and the level lines.
#include <string>
#include <vector>

#include "GrowthFormTestSupport.h"
#include "core/CommonUtility.h"
#include "heroes/growth/UISpecialSkill.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "tables/managers/HeroTableMgrs.h"

namespace herotest {
namespace {

using Moru::UISkillTip;
using Moru::UISkillUp;
using Moru::UISpecialSkill;
using uitest::UiDriver;

// Hero 10101 has the skills 1 and 2 (columns: 3 Lv, 4 Value, 6 BuffDuration01).
class SkillWidget : public GrowthFormTest {
protected:
    void SetUp() override {
        GrowthFormTest::SetUp();
        Prepare(false);
        EditRow("SpecialAntSkill", 1, {{3, "1|20|60"}, {4, "150|165|180"}, {6, "0#3|4|5"}});
        EditRow("SpecialAntSkill", 2, {{3, "30|50"}, {4, "7"}});
        StartGrowth();
    }
    UISpecialSkill* Widget(std::shared_ptr<Moru::SaveSpecialAntInfo> hero, int skillId) {
        engine::GameObject* o =
            Place(TreeOf("Skill", {"Moru.UISpecialSkill"}, UISpecialSkill::WidgetPaths()));
        Frames(1);
        auto* w = o->Get<UISpecialSkill>();
        w->SetInfo(std::move(hero), skillId);
        return w;
    }
    static std::vector<UISkillUp*> PopUps() {
        std::vector<UISkillUp*> out;
        for (auto* p : engine::Query::FindAllComponents<UISkillUp>())
            if (p->gameObject()->IsActiveInTree()) out.push_back(p);
        return out;
    }
    static int SkillLevel(const Moru::SaveSpecialAntInfo& hero, int id) {
        for (const auto& s : hero.skillList)
            if (s->Id == id) return s->lv;
        return 0;
    }
};

TEST_F(SkillWidget, OneFeedingPastTwoThresholdsRaisesTwoLevelsWithAPopUpEachAndALockedSkillUnlocksQuietly) {
    auto hero = Owned(10101, 1, 15);
    ASSERT_EQ(SkillLevel(*hero, 1), 1);
    ASSERT_EQ(SkillLevel(*hero, 2), 0);
    UISpecialSkill* owned = Widget(hero, 1);
    UISpecialSkill* locked = Widget(hero, 2);
    EXPECT_EQ(UiDriver::TextOf(owned->gameObject()->FindChild("Image/LvTxt")), "Lv.1");
    EXPECT_FALSE(owned->lockTF->IsActiveSelf());
    EXPECT_TRUE(locked->lockTF->IsActiveSelf());
    EXPECT_EQ(UiDriver::TextOf(locked->gameObject()->FindChild("Lock/LvTxt")), "30级解锁");

    hero->lv = 65;
    owned->RefreshSkill();
    locked->RefreshSkill();
    Frames(5);
    EXPECT_EQ(SkillLevel(*hero, 1), 3);
    EXPECT_EQ(SkillLevel(*hero, 2), 1); // unlocked at level 1 ...
    auto popUps = PopUps();
    ASSERT_EQ(popUps.size(), 2u); // ... without a pop-up of its own
    std::vector<std::string> before;
    for (auto* p : popUps)
        before.push_back(TextAt(p, "BG/imgSkill1/txtLv"));
    std::sort(before.begin(), before.end());
    EXPECT_EQ(before, (std::vector<std::string>{"Lv.1", "Lv.2"}));
    EXPECT_EQ(TextAt(popUps[0], "BG/txtTitle"), Moru::DictionaryText("94012"));
    Seconds(1.5f); // the lock's punch has ended
    EXPECT_EQ(UiDriver::TextOf(locked->gameObject()->FindChild("Image/LvTxt")), "Lv.1");
    EXPECT_FALSE(locked->lockTF->IsActiveSelf());
    EXPECT_EQ(UiDriver::TextOf(owned->gameObject()->FindChild("Image/LvTxt")), "Lv.3");

    // A later feeding that passes nothing raises nothing.
    hero->lv = 66;
    owned->RefreshSkill();
    EXPECT_EQ(SkillLevel(*hero, 1), 3);
}

TEST_F(SkillWidget, ASkillRaisedElsewhereIsNotRaisedAgainByTheWidget) {
    // The showcase's feeding raises skills through the roster's rule.
    auto hero = Owned(10101, 1, 25);
    Moru::SaveSpecialAntMgr::Instance().RefrestSkill(*hero);
    ASSERT_EQ(SkillLevel(*hero, 1), 2);
    UISpecialSkill* w = Widget(hero, 1);
    hero->lv = 26;
    w->RefreshSkill();
    Frames(3);
    EXPECT_EQ(SkillLevel(*hero, 1), 2);
    EXPECT_TRUE(PopUps().empty());
}

TEST_F(SkillWidget, ShowingUnlocksReachedSkillsAndAClickOpensTheTipWithLevelAndId) {
    auto hero = Owned(10101, 1, 40);
    UISpecialSkill* w = Widget(hero, 2);
    w->RefreshSkill2();
    EXPECT_EQ(SkillLevel(*hero, 2), 1);

    // A skill the hero lacks opens the tip at level 0: every line grey with its level.
    auto fresh = Owned(10102, 1, 1);
    UISpecialSkill* lockedWidget = Widget(fresh, 1);
    lockedWidget->IsRedPoint(true);
    driver->Click(lockedWidget->gameObject()->FindChild("Button"));
    auto* tip = dynamic_cast<UISkillTip*>(Form(Moru::UIFormId::UISkillTip));
    ASSERT_TRUE(
        RunUntil([&] { return (tip = dynamic_cast<UISkillTip*>(Form(Moru::UIFormId::UISkillTip))); }, 100));
    Frames(2);
    ASSERT_EQ(tip->lines.size(), 3u);
    const std::string name =
        Moru::DictionaryText(Moru::DTSpecialAntSkillMgr::Instance().GetDataById(1)->Name());
    EXPECT_EQ(TextAt(tip, "NameTxt"), name);
    EXPECT_EQ(tip->lines[1]->text(), "Lv2: <color=#737373>165% effect for 4 s </color><color=#da4747>(" +
                                         Moru::DictionaryText("20294") + "20)</color>");

    // Level 2 reached: two gold lines and the name ends with the highest.
    tip->Show("2|1");
    ASSERT_EQ(tip->lines.size(), 3u);
    EXPECT_EQ(tip->lines[0]->text(), "<color=#FFD700>Lv1: 150% effect for 3 s</color>");
    EXPECT_EQ(tip->lines[1]->text(), "<color=#FFD700>Lv2: 165% effect for 4 s</color>");
    EXPECT_EQ(tip->lines[2]->text().rfind("Lv3: <color=#737373>", 0), 0u);
    EXPECT_EQ(TextAt(tip, "NameTxt"), name + "(Lv2)");
    driver->Click(tip, "CloseBtn");
    Frames(30);
    EXPECT_EQ(Form(Moru::UIFormId::UISkillTip), nullptr);

    // The click on an owned skill clears its new mark and the badge.
    lockedWidget->gameObject()->SetActive(false); // it lies over this one
    w->IsRedPoint(true);
    ASSERT_TRUE(hero->skillList.back()->isNew);
    driver->Click(w->gameObject()->FindChild("Button"));
    EXPECT_FALSE(hero->skillList.back()->isNew);
    EXPECT_FALSE(w->IsRedPoint());
}

TEST_F(SkillWidget, LevelLinesTakeAnEmptyPieceForALevelTheirListsLack) {
    // Dictionary text of both effect keys: "{0}% effect for {2} s".
    auto* row1 = Moru::DTSpecialAntSkillMgr::Instance().GetDataById(1); // 3 values, durations 3|4|5
    auto* row2 = Moru::DTSpecialAntSkillMgr::Instance().GetDataById(2); // a single value "7"
    ASSERT_TRUE(row1 && row2);
    struct Case {
        const Moru::Rows::DRSpecialAntSkill* row;
        int level;
        std::string line;
    } cases[] = {
        {row1, 0, "150% effect for 3 s"}, {row1, 2, "180% effect for 5 s"},
        {row1, 3, "% effect for  s"},  // beyond every list: empty pieces, no crash
        {row2, 0, "% effect for 3 s"}, // one value holds no per-level value
        {row2, 1, "% effect for 3 s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Moru::SkillLevelLine(*c.row, c.level), c.line) << c.level;
}

} // namespace
} // namespace herotest
