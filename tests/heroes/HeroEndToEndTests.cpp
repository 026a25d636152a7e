// Hatching on the real content: the bottom bar opens the draw, the nests fill, a ten
// draw stores and reveals, a fresh run reads the heroes back, and the showcase feeds.
#include <string>
#include <vector>

#include "HeroUiTest.h"
#include "colony/ui/MainForms.h"
#include "engine/Camera.h"
#include "events/HeroGrowthEvents.h"
#include "formulas/EquationUtility.h"
#include "heroes/hatch/UISpecialAntHatch.h"
#include "heroes/lineup/SpecialAntHighEntity.h"
#include "heroes/lineup/UISpecialAntRaise.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveIllustratedMgr.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "shell/SystemMgr.h"

namespace herotest {
namespace {

using uitest::UiDriver;

class HeroEndToEnd : public HeroUiTest {};

TEST_F(HeroEndToEnd, TenDrawStoredRevealedReadBackThenFedInTheShowcase) {
    Prepare(false);
    StartWithProbes();
    auto& hatch = *Moru::SaveSpecialAntHatchInfoMgr::Instance().SaveData();
    // Opening the screen with ten eggs is expected to take them all out of nums[0] at once, before
    // any button is pressed.
    Moru::UISpecialAntHatch* form = OpenHatchWithEggs(10);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(hatch.nums[0], 0);
    Frames(30);

    std::vector<std::shared_ptr<Moru::SaveSpecialAntInfo>> drawn;
    {
        // The block ends the listening right after the click. The list is copied out first, so the
        // records stay usable once the listener is gone.
        Heard<Moru::SpecialAntHatchEventArgs> hatched(*events());
        driver->Click(form, "BG/Button02");
        ASSERT_EQ(hatched.Events().size(), 1u);
        drawn = hatched.Events()[0].infoLst;
    }
    ASSERT_EQ(drawn.size(), 10u);
    EXPECT_EQ(drawn[0]->Id, 10101);
    EXPECT_EQ(drawn[1]->Id, 30101);
    int reveals = 0;
    // The loop tests the panel at once, so without this wait a panel that opens late would give
    // zero reveals. The bound of 12 lies above the ten heroes: a panel that never closes ends the
    // loop and then fails the count.
    Seconds(1.2f);
    while (UiDriver::Shown(UiDriver::Find(form, "AntBG")) && reveals < 12) {
        ++reveals;
        Seconds(0.6f);
        driver->Click(form, "AntBG");
        Frames(2);
    }
    int epicOrBetter = 0;
    // Relies on the quality enum rising in rank. Two epic heroes and one better one, for example,
    // call for three reveals.
    for (const auto& h : drawn)
        epicOrBetter += int(h->qualityType) >= int(Moru::QualityType::Epic) ? 1 : 0;
    EXPECT_EQ(reveals, epicOrBetter);
    EXPECT_FALSE(form->isExtract);
    const auto& book = Moru::SavePlayerMgr::Instance().SaveData()->saveIllustratedData.AntCollect_States;
    for (const auto& h : drawn)
        EXPECT_TRUE(book.count(h->Id)) << h->Id;

    // What the roster holds now, then a fresh run from the saved file.
    std::map<int, std::pair<int, int>> roster; // id -> star, duplicates
    // Keyed by id, so the comparison after the relaunch does not depend on the order of the list.
    for (const auto& h : HeroData().antInfoList)
        roster[h->Id] = {h->starNum, h->cardCount};
    driver->Click(form, "BG/Close");
    Frames(10);
    ASSERT_TRUE(Moru::ArchiveMgr::Instance()->Save());
    // The form, the hatch data and the drawn records belong to the run that ends here. Later steps
    // fetch their objects again.
    Relaunch();
    StartColony();
    std::map<int, std::pair<int, int>> read;
    for (const auto& h : HeroData().antInfoList)
        read[h->Id] = {h->starNum, h->cardCount};
    EXPECT_EQ(read, roster);

    // Two of them into the line-up, fed ten levels at once in the showcase.
    auto hero = HeroData().antInfoList.front();
    hero->isFightLst = true;
    HeroData().antInfoList.back()->isFightLst = true;
    HeroData().raiseIndex = 2; // x10
    const int L = hero->lv;
    Moru::IdleNum price;
    // Ten single steps, priced from level L to L + 9; from level 1 that is the prices of 1 to 10,
    // ending at level 11.
    for (int k = 0; k < 10; ++k)
        price = price + Moru::EquationUtility::UpSpecialAntPrice(L + k);
    auto& bag = Moru::SaveBagMgr::Instance();
    // Emptying the meat and then adding the price plus one makes the final balance exact: one left
    // means that precisely the ten prices were taken.
    bag.UseMeat(bag.GetMeat(), false);
    bag.AddItem(411, price + Moru::IdleNum(1.f, 0), false);
    // Taken before the showcase opens, because its own camera becomes the main one until it
    // closes.
    engine::Camera* colonyCamera = engine::Cameras::Main();
    auto* raise = Open<Moru::UISpecialAntRaise>(Moru::UIFormId::UISpecialAntRaise);
    ASSERT_NE(raise, nullptr);
    Frames(10);
    EXPECT_EQ(engine::Cameras::Main(), raise->camera.Get());
    int models = 0;
    for (auto& [slot, model] : raise->entDic)
        models += model && model->isShowUI ? 1 : 0;
    EXPECT_EQ(models, 2);
    engine::GameObject* slot = nullptr;
    // The slot is found by its record, so the test assumes nothing about how the line-up is
    // ordered.
    for (auto& s : raise->raiseLst)
        if (s->Info() == hero) slot = s->gameObject();
    ASSERT_NE(slot, nullptr);
    driver->Click(slot->FindChild("Info/Button01"));
    EXPECT_EQ(hero->lv, L + 10);
    EXPECT_EQ(bag.GetMeat(), Moru::IdleNum(1.f, 0));
    driver->Click(raise, "BG/Close");
    Frames(30);
    EXPECT_EQ(engine::Cameras::Main(), colonyCamera);
}

} // namespace
} // namespace herotest
