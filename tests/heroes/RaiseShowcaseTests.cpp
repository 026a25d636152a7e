/*
 * Tests the hero showcase form: who gets a slot and in what order, how many levels one feed buys,
 * and which camera is the main one while the form is open. Heroes are put into the save before the
 * form opens, and clicks on its slots and toggles then drive it. Meat is set to exact sums of
 * level prices, so a plan can be limited by the money, by the level cap or by the chosen multiple.
 * Models arrive some frames after the form, so tests that look at them let frames pass first.
 */
#include <string>
#include <vector>

#include "HeroUiTest.h"
#include "core/Constant.h"
#include "framework/EntityService.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "events/FightEvents.h"
#include "events/HeroGrowthEvents.h"
#include "formulas/EquationUtility.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/lineup/SpecialAntHighEntity.h"
#include "heroes/lineup/UISpecialAntRaise.h"
#include "save/records/SaveBagMgr.h"

namespace herotest {
namespace {

using Moru::UIRaise;
using Moru::UISpecialAntRaise;
using uitest::UiDriver;

class Showcase : public HeroUiTest {
protected:
    void SetUp() override {
        HeroUiTest::SetUp();
        Prepare(false);
        // UISpecialAntDevelop opens as a probe, which lets a test read the data the form was
        // opened with.
        StartWithProbes({"UISpecialAntDevelop"});
        // Taken before any showcase opens, because the showcase puts its own camera in the place
        // of the main one.
        colonyCamera = engine::Cameras::Main();
    }
    std::shared_ptr<Moru::SaveSpecialAntInfo> Hero(int id, bool lineUp, bool guard, int lv = 1) {
        // The hero has one star, so its level cap is the first entry of specialAntStarMaxLv.
        auto h = Owned(id, 1, lv);
        h->isFightLst = lineUp;
        h->isGuard = guard;
        return h;
    }
    static void Meat(const Moru::IdleNum& amount) {
        auto& bag = Moru::SaveBagMgr::Instance();
        // The bag is emptied before the amount is added, so it ends up holding exactly that amount
        // whatever it held before.
        bag.UseMeat(bag.GetMeat(), false);
        bag.AddItem(411, amount, false);
    }
    static Moru::IdleNum Price(int from, int levels) {
        Moru::IdleNum sum;
        // Adds the prices of the levels from, from + 1 and so on. Price(L, 7) covers L to L + 6,
        // which takes a hero from L to L + 7.
        for (int k = 0; k < levels; ++k)
            sum = sum + Moru::EquationUtility::UpSpecialAntPrice(from + k);
        return sum;
    }
    UISpecialAntRaise* OpenShowcase() {
        auto* form = Open<UISpecialAntRaise>(Moru::UIFormId::UISpecialAntRaise);
        Frames(10); // the models arrive
        return form;
    }
    static engine::GameObject* Slot(UISpecialAntRaise* form, size_t i) {
        return form->raiseLst[i]->gameObject();
    }
    engine::Camera* colonyCamera = nullptr;
};

TEST_F(Showcase, SlotsFollowTheThreeGroupsAndTheShowcaseCameraTakesOverUntilClosed) {
    Hero(10101, true, false);  // Rare, line-up only
    Hero(30301, true, true);   // Legend, line-up and guard
    Hero(30201, false, true);  // Epic, guard only
    Hero(10201, true, false);  // Epic, line-up only
    Hero(10102, false, false); // neither: not shown
    auto* form = OpenShowcase();
    ASSERT_NE(form, nullptr);
    std::vector<int> order;
    for (const auto& h : form->antList)
        order.push_back(h->Id);
    // Heroes in the line-up only come first, the Epic before the Rare, then the one with both
    // roles, then the guard only. The hero with neither role has no slot.
    EXPECT_EQ(order, (std::vector<int>{10201, 10101, 30301, 30201}));
    // Four heroes give five slots, and the last one shows its empty state.
    ASSERT_EQ(form->raiseLst.size(), 5u);
    EXPECT_TRUE(Slot(form, 4)->FindChild("NullInfo")->IsActiveSelf());
    EXPECT_FALSE(Slot(form, 4)->FindChild("Info")->IsActiveSelf());
    auto icon = [&](size_t i, const char* which) {
        return Slot(form, i)->FindChild(std::string("Info/progress/") + which);
    };
    EXPECT_EQ(UiDriver::SpriteOf(icon(2, "Icon01")), "SpecialAnt/icon_zhuangtai_shangzhen");
    EXPECT_TRUE(icon(2, "Icon02")->IsActiveSelf());
    EXPECT_EQ(UiDriver::SpriteOf(icon(2, "Icon02")), "SpecialAnt/icon_zhuangtai_zhushou");
    // A hero with a single role shows it in the first icon, so the guard sprite moves there from
    // the second.
    EXPECT_EQ(UiDriver::SpriteOf(icon(3, "Icon01")), "SpecialAnt/icon_zhuangtai_zhushou");
    EXPECT_FALSE(icon(3, "Icon02")->IsActiveSelf());
    EXPECT_FALSE(icon(0, "Icon02")->IsActiveSelf());

    // Four models in the showcase under its own camera; fewer heroes than slots: no target.
    EXPECT_EQ(form->entDic.size(), 4u);
    for (auto& [slot, model] : form->entDic)
        EXPECT_TRUE(model) << "a model is still loading";
    ASSERT_NE(form->camera.Get(), nullptr);
    EXPECT_EQ(engine::Cameras::Main(), form->camera.Get());
    EXPECT_FALSE(colonyCamera->enabled());
    auto* follow = form->camera->gameObject()->Get<Moru::CameraRaise>();
    ASSERT_NE(follow, nullptr);
    EXPECT_FALSE(follow->isFollow);

    // Listening starts just before the close, so the one event expected below comes from closing
    // and not from opening.
    Heard<Moru::CEChangeEventArgs> ce(*events());
    driver->Click(form, "BG/Close");
    Frames(30);
    EXPECT_EQ(ce.Events().size(), 1u);
    EXPECT_TRUE(colonyCamera->enabled());
    EXPECT_EQ(engine::Cameras::Main(), colonyCamera);
    EXPECT_FALSE(form->raiseTF->IsActiveSelf());
    EXPECT_TRUE(form->entDic.empty());
}

TEST_F(Showcase, MultiplesPlanWhatTheMeatCoversBelowTheCap) {
    const int cap = Moru::Constant::Ant::specialAntStarMaxLv[0];
    // Leaves twelve levels below the cap. The plan is the smallest of three limits: x50 allows 50,
    // the cap 12 and the meat 7, so upNum is 7. Falling short of the twelve also keeps the badge
    // off.
    const int L = cap - 12;
    auto hero = Hero(10101, true, false, L);
    Meat(Price(L, 7));
    HeroData().raiseIndex = 3; // x50
    auto* form = OpenShowcase();
    ASSERT_NE(form, nullptr);
    UIRaise* slot = form->raiseLst[0].Get();
    EXPECT_EQ(slot->upNum, 7);
    EXPECT_FALSE(Slot(form, 0)->FindChild("Info/RedPoint")->IsActiveSelf());
    EXPECT_TRUE(UiDriver::Interactable(Slot(form, 0)->FindChild("Info/Button01")));

    // x5 with no meat: one level shown at its price, and the button takes no tap.
    Meat(Moru::IdleNum());
    driver->Click(form, "BG/TgPanel/TogglePanel/Toggle02");
    EXPECT_EQ(HeroData().raiseIndex, 1);
    EXPECT_EQ(slot->upNum, 1);
    EXPECT_EQ(UiDriver::TextOf(Slot(form, 0)->FindChild("Info/Button01/NumTxt")),
              Moru::EquationUtility::UpSpecialAntPrice(L).ToString());
    EXPECT_FALSE(UiDriver::Interactable(Slot(form, 0)->FindChild("Info/Button01")));
    driver->Click(Slot(form, 0)->FindChild("Info/Button01"));
    EXPECT_EQ(hero->lv, L);

    // Meat for all: x50 plans the twelve levels left and lights the badge.
    Meat(Price(L, 40));
    driver->Click(form, "BG/TgPanel/TogglePanel/Toggle04");
    EXPECT_EQ(slot->upNum, 12);
    EXPECT_TRUE(Slot(form, 0)->FindChild("Info/RedPoint")->IsActiveSelf());
}

TEST_F(Showcase, FeedingAGuardToTheCapCountsFiresAndOffersTheBreakthrough) {
    const int cap = Moru::Constant::Ant::specialAntStarMaxLv[0];
    auto hero = Hero(30201, false, true, cap - 5);
    // Pays for exactly five levels, so the feed reaches the cap and leaves no meat at all.
    Meat(Price(cap - 5, 5));
    HeroData().raiseIndex = 2; // x10: five levels left
    HeroData().feedCount = 0;
    auto* form = OpenShowcase();
    ASSERT_NE(form, nullptr);
    // Taken before the click, because feeding changes this same hero record in place.
    const Moru::IdleNum ceBefore = Moru::EquationUtility::GetCE(hero->ATK, hero->DEF, hero->HP);
    Heard<Moru::SpecialAntFeedEventArgs> fed(*events());
    driver->Click(Slot(form, 0)->FindChild("Info/Button01"));
    EXPECT_EQ(hero->lv, cap);
    // The counter rises by the levels gained, while the whole feed fires a single event that
    // carries the count of 5.
    EXPECT_EQ(HeroData().feedCount, 5);
    ASSERT_EQ(fed.Events().size(), 1u);
    EXPECT_EQ(fed.Events()[0].count, 5);
    EXPECT_EQ(fed.Events()[0].lv, cap);
    EXPECT_GT(Moru::EquationUtility::GetCE(hero->ATK, hero->DEF, hero->HP), ceBefore);
    EXPECT_TRUE(Moru::SaveBagMgr::Instance().GetMeat() == Moru::IdleNum());
    Frames(5);
    EXPECT_EQ(Opened(), std::vector<std::string>{"UICEChange"});
    // At the cap: the breakthrough button with the price of breakthrough 1.
    EXPECT_FALSE(Slot(form, 0)->FindChild("Info/Button01")->IsActiveSelf());
    EXPECT_TRUE(Slot(form, 0)->FindChild("Info/Button02")->IsActiveSelf());
    EXPECT_EQ(UiDriver::TextOf(Slot(form, 0)->FindChild("Info/Button02/NumTxt")),
              std::to_string(Moru::Constant::Ant::breakThroughSpecialAntHoney[0]));
    EXPECT_EQ(UiDriver::TextOf(Slot(form, 0)->FindChild("Info/Button02/MsgTxt")),
              Moru::FormTips::Text("28209") + " 1");
    // Without honeydew the breakthrough is refused with a tip; with it, the breakthrough
    // form opens with the slot.
    auto& bag = Moru::SaveBagMgr::Instance();
    // Spends all the honeydew, so the first click on the breakthrough button must be refused. Item
    // 401 then adds exactly the price.
    Moru::SavePlayerMgr::Instance().UseHoneydew(Moru::SavePlayerMgr::Instance().HoneydewNum());
    driver->Click(Slot(form, 0)->FindChild("Info/Button02"));
    EXPECT_TRUE(TipShows("25147"));
    EXPECT_EQ(Opened().size(), 1u);
    bag.AddItem(401, Moru::Constant::Ant::breakThroughSpecialAntHoney[0], false);
    driver->Click(Slot(form, 0)->FindChild("Info/Button02"));
    Frames(5);
    ASSERT_EQ(Opened(), (std::vector<std::string>{"UICEChange", "UISpecialAntDevelop"}));
    // any_cast to a value throws unless the stored type is exactly UIRaise*, so this checks the
    // type as well as the slot.
    EXPECT_EQ(std::any_cast<UIRaise*>(ProbeForm::Openings()[1].data), form->raiseLst[0].Get());
}

TEST_F(Showcase, AModelArrivingAfterTheCloseIsHidden) {
    Hero(10101, true, false);
    auto* form = Open<UISpecialAntRaise>(Moru::UIFormId::UISpecialAntRaise);
    ASSERT_NE(form, nullptr);
    // Opened without OpenShowcase, which would wait for the models. The form closes while they are
    // still loading, and the frames after it let them arrive.
    form->Close(true);
    Frames(10);
    auto* entities = framework::Svc<framework::EntityService>();
    int shown = 0;
    for (auto* model : engine::Query::FindAllComponents<Moru::SpecialAntHighEntity>())
        if (model->gameObject()->IsActiveInTree() && model->isShowUI) ++shown;
    EXPECT_EQ(shown, 0);
    (void)entities;
}

TEST_F(Showcase, MoreHeroesThanPositionsKeepTheirSlotsWithoutModelsAndABadMultipleReadsAsTheNearest) {
    // Nine heroes for eight positions: the ninth keeps its slot and its info but gets no model,
    // and an error is logged.
    const int ids[] = {10101, 10102, 10103, 10104, 10201, 10202, 10203, 10301, 10302};
    for (int id : ids)
        Hero(id, true, false);
    HeroData().raiseIndex = 7; // past the four multiples: x50
    // Capture has to start before the form opens, since the error is logged while the models are
    // being placed.
    engine::LogCapture log;
    auto* form = OpenShowcase();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->MaxUpNum(), 50);
    ASSERT_EQ(form->raiseLst.size(), 9u);
    EXPECT_EQ(form->posLst.size(), 8u);
    EXPECT_EQ(form->entDic.size(), 8u);
    EXPECT_TRUE(Slot(form, 8)->FindChild("Info")->IsActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no showcase position"));
}

} // namespace
} // namespace herotest
