// Hero growth on the real content, from the colony scene: a hatch draw gives a new hero,
// the hero button's collection page shows it, its card opens the upgrade panel, a x10
// feeding raises it, the star-up form raises the hero with duplicates, the line-up form
// places the new one, and a fresh run reads the heroes back from the saved file.
#include <string>
#include <vector>

#include "GrowthFormTestSupport.h"
#include "colony/rooms/RoomSoldierSystem.h"
#include "colony/ui/MainForms.h"
#include "events/HeroGrowthEvents.h"
#include "heroes/growth/UISpecialAntNew.h"
#include "heroes/growth/UISpecialAntStarUp.h"
#include "heroes/lineup/UISpecialAntArrangeNew.h"
#include "heroes/hatch/UISpecialAntHatch.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "shell/SystemMgr.h"

namespace herotest {
namespace {

using uitest::UiDriver;

class GrowthEndToEnd : public GrowthFormTest {};

TEST_F(GrowthEndToEnd, DrawnHeroIsCollectedFedRaisedPlacedAndReadBack) {
    Prepare(false);
    StartGrowth();
    Moru::SystemMgr::Instance()->UnlockSystem(Moru::SystemType::SpecialAnt, false);
    // The fixture save: eggs, and an owned Epic hero holding duplicate cards.
    auto epic = Owned(20201, 3, 5);
    epic->cardCount = 3;
    auto* main = dynamic_cast<Moru::UIMain*>(Form(Moru::UIFormId::UIMain));
    ASSERT_NE(main, nullptr);

    // A single draw in the hatch form: the scripted first draw is the Rare 10101.
    Moru::UISpecialAntHatch* form = OpenHatchWithEggs(10);
    ASSERT_NE(form, nullptr);
    Frames(30);
    driver->Click(form, "BG/Button01");
    auto hero = Moru::SaveSpecialAntMgr::Instance().GetSpecialAntById(10101);
    ASSERT_NE(hero, nullptr);
    Seconds(1.2f);
    for (int taps = 0; form->isExtract && taps < 6; ++taps) { // the reveal waits for taps
        if (UiDriver::Shown(form->gameObject()->FindChild("AntBG"))) driver->Click(form, "AntBG");
        Seconds(0.6f);
    }
    ASSERT_FALSE(form->isExtract);
    driver->Click(form, "BG/Close");
    Frames(30);

    // The hero button opens the collection page; its owned row shows both heroes.
    driver->Click(main, "BottomPanel/RightGrid/SpecialAnt/Button");
    Moru::UISpecialAntNew* page = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            return (page = dynamic_cast<Moru::UISpecialAntNew*>(Form(Moru::UIFormId::UISpecialAnt))) !=
                   nullptr;
        },
        200));
    Frames(5);
    Moru::UICollectViewItemNew* owned = page->collectViewList[0].Get();
    std::vector<int> ids;
    for (auto& c : owned->gridLst)
        ids.push_back(c->SaveInfo()->Id);
    EXPECT_EQ(ids, (std::vector<int>{20201, 10101}));
    Moru::UISpecial* card = owned->gridLst[1].Get();

    // Its card opens the upgrade panel; x10 and meat for exactly ten levels.
    const int L = hero->lv;
    const Moru::IdleNum price = Price(L, L + 10);
    SetMeat(price);
    driver->Click(card->button->gameObject());
    Moru::UISpecialAntUp* panel = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            return (panel = dynamic_cast<Moru::UISpecialAntUp*>(Form(Moru::UIFormId::UISpecialAntUp))) !=
                   nullptr;
        },
        200));
    Frames(5);
    EXPECT_EQ(panel->saveDataInfo, hero);
    EXPECT_FALSE(hero->IsNew);
    driver->Click(panel, "BG/Multiples/Toggle02");
    EXPECT_EQ(HeroData().raiseIndex, 1);
    EXPECT_EQ(TextAt(panel, "BG/FeedBtn/AddLv"), "Lv+10");
    {
        Heard<Moru::SpecialAntFeedEventArgs> fed(*events());
        driver->Click(panel, "BG/FeedBtn");
        ASSERT_EQ(fed.Events().size(), 1u);
        EXPECT_EQ(fed.Events()[0].count, 10);
    }
    EXPECT_EQ(hero->lv, L + 10);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetMeat(), Moru::IdleNum());
    Frames(2);
    EXPECT_EQ(UiDriver::TextOf(card->lvTxt->gameObject()), Moru::Format("Lv.{0}", L + 10));

    // The arrow steps to the Epic hero with duplicates; its star button's form raises it.
    driver->Click(panel, "BG/LeftBtn");
    Frames(3);
    ASSERT_EQ(panel->saveDataInfo, epic);
    driver->Click(panel, "StarBtn");
    Moru::UISpecialAntStarUp* starUp = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            return (starUp = dynamic_cast<Moru::UISpecialAntStarUp*>(
                        Form(Moru::UIFormId::UISpecialAntStarUp))) != nullptr;
        },
        200));
    Frames(5);
    EXPECT_EQ(starUp->saveDataInfo, epic);
    driver->Click(starUp, "UpButton");
    Frames(3);
    EXPECT_EQ(epic->starNum, 4);
    EXPECT_EQ(epic->cardCount, 2); // star row 3 takes one card
    Moru::UISpecial* epicCard = owned->gridLst[0].Get();
    ASSERT_EQ(epicCard->SaveInfo(), epic);
    int stars = 0;
    for (size_t i = 0; i < epicCard->starGrid->transform()->ChildCount(); ++i)
        stars += epicCard->starGrid->transform()->Child(i)->gameObject()->IsActiveSelf() ? 1 : 0;
    EXPECT_EQ(stars, 4);
    EXPECT_EQ(TextAt(panel, "LvTxt"), "5/30");
    driver->Click(starUp, "Close");
    Frames(30);
    driver->Click(panel, "BG/Close");
    Frames(30);

    // The line-up form places the new hero; the soldier room's total counts it.
    auto* lineUp = Open<Moru::UISpecialAntArrangeNew>(Moru::UIFormId::UISpecialAntArrange);
    ASSERT_NE(lineUp, nullptr);
    Moru::UISpecial* pick = nullptr;
    for (auto& c : lineUp->gridHeroList)
        if (c->SaveInfo() == hero) pick = c.Get();
    ASSERT_NE(pick, nullptr);
    driver->Click(pick->gameObject()->FindChild("Button"));
    Frames(10);
    EXPECT_TRUE(hero->isFightLst);
    EXPECT_FALSE(epic->isFightLst);
    Moru::RoomSoldierSystem* soldiers = Moru::RoomSoldierSystem::Instance();
    ASSERT_NE(soldiers, nullptr);
    EXPECT_EQ(soldiers->GetCETotal(), Moru::EquationUtility::GetCE(hero->ATK, hero->DEF, hero->HP));
    driver->Click(lineUp, "Close");
    Frames(30);

    // A fresh run from the saved file reads level, star, cards and the line-up flag back.
    struct Kept {
        int lv, star, cards;
        bool fight;
        bool operator==(const Kept&) const = default;
    };
    auto kept = [](const Moru::SaveSpecialAntInfo& h) {
        return Kept{h.lv, h.starNum, h.cardCount, h.isFightLst};
    };
    const Kept heroKept = kept(*hero), epicKept = kept(*epic);
    ASSERT_TRUE(Moru::ArchiveMgr::Instance()->Save());
    Relaunch();
    StartColony();
    auto back = Moru::SaveSpecialAntMgr::Instance().GetSpecialAntById(10101);
    auto backEpic = Moru::SaveSpecialAntMgr::Instance().GetSpecialAntById(20201);
    ASSERT_TRUE(back && backEpic);
    EXPECT_TRUE(kept(*back) == heroKept);
    EXPECT_TRUE(kept(*backEpic) == epicKept);
    EXPECT_EQ(back->lv, L + 10);
    EXPECT_TRUE(back->isFightLst);
    EXPECT_EQ(backEpic->starNum, 4);
    EXPECT_EQ(backEpic->cardCount, 2);
}

} // namespace
} // namespace herotest
