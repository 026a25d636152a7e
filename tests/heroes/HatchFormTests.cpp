/*
 * Drives the hatch form through real clicks and frames, and compares what it shows with the saved
 * nests, stock, counters and roster. Tests set up the save first, then open the form, since
 * opening and the idle frames after it already change the nests. A draw takes eggs, stores the
 * heroes and fires its events within the click; the shake and the reveals follow over time, and
 * isExtract stays true until the last reveal is tapped away. Probe forms stand in for the shop and
 * purchase forms and record what they were opened with.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "HeroUiTest.h"
#include "engine/Log.h"
#include "events/HeroFightEvents.h"
#include "events/HeroGrowthEvents.h"
#include "events/FireEvent.h"
#include "events/MetaEvents.h"
#include "events/RecordEvents.h"
#include "save/records/RecordServices.h"
#include "colony/ui/MainForms.h"
#include "heroes/hatch/UISpecialAntHatch.h"
#include "save/HeroRecordFixture.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"

namespace herotest {
namespace {

using Moru::UIFormId;
using uitest::UiDriver;

// Ten scripted pulls: Epic and Legend heroes at slots 1, 3, 5 and 9, one Epic twice.
const std::vector<int> kPulls{10101, 10201, 10102, 10201, 20101, 10301, 20102, 30101, 30102, 30201};

class HatchForm : public HeroUiTest {
protected:
    // Scripted replaces the hatch table with one row per entry of kPulls, numbered from 1, so the
    // first ten draws are fixed. The table has to be written after Prepare and before the start,
    // when the game takes in its content. Unscripted tests keep the table that Prepare provides.
    void Start(bool scripted = true) {
        Prepare(false);
        if (scripted) {
            std::string table = "#\tId\tComment\tAntId\n#\tint\tstring\tint\n";
            for (size_t i = 0; i < kPulls.size(); ++i)
                table += "\t" + std::to_string(i + 1) + "\tpull\t" + std::to_string(kPulls[i]) + "\n";
            content->Write("Assets/GameMain/DataTables/SpecialAntHatch.txt", table);
        }
        StartWithProbes();
    }
    static Moru::SaveSpecialAntHatchInfo& Hatch() {
        return *Moru::SaveSpecialAntHatchInfoMgr::Instance().SaveData();
    }
    // A reference into the live save: tests fill it before the form opens and read the form's
    // changes back through it.
    static std::vector<std::shared_ptr<Moru::SaveSpecialNestInfo>>& Normal() {
        return Hatch().nestList[Moru::EggSpecialType::normal];
    }
    // Replaces all normal nests. Indices are taken as given, out of range or repeated ones too,
    // which lets a test plant bad entries; those in free are marked as free eggs.
    static void Nests(std::vector<int> indices, std::set<int> free = {}) {
        Normal().clear();
        for (int i : indices) {
            auto e = std::make_shared<Moru::SaveSpecialNestInfo>();
            e->index = i;
            e->isFree = free.count(i) > 0;
            Normal().push_back(e);
        }
    }
    // A set folds repeated slots together, so its size matches the list's size only when no slot
    // is used twice.
    static std::set<int> Indices() {
        std::set<int> out;
        for (const auto& e : Normal())
            out.insert(e->index);
        return out;
    }
    Moru::UISpecialAntHatch* OpenHatch() {
        return Open<Moru::UISpecialAntHatch>(UIFormId::UISpecialAntHatch);
    }
    engine::GameObject* W(Moru::UISpecialAntHatch* f, const std::string& path) {
        return UiDriver::Find(f, path);
    }
};

TEST_F(HatchForm, StockEggsFillTheEmptyNestsAndBadEntriesAreDropped) {
    Start(false);
    Nests({0, 1, 2, 3, 4, 12, 0}); // one past the ten slots, one a second time on slot 0
    // Dropping 12 and the second 0 leaves five eggs in nests. Five of these seven fill the other
    // slots, so two stay in stock.
    Hatch().nums[0] = 7;
    engine::LogCapture log;
    auto* form = OpenHatch();
    ASSERT_NE(form, nullptr);
    // Filling goes on over the form's idle frames, so give it time to finish.
    Frames(60);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "slot 12"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "slot 0"));
    EXPECT_EQ(Normal().size(), 10u);
    EXPECT_EQ(Indices().size(), 10u);
    // Ten different slots with 9 as the highest are exactly slots 0 to 9.
    EXPECT_EQ(*Indices().rbegin(), 9);
    EXPECT_EQ(Hatch().nums[0], 2);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(UiDriver::Shown(W(form, "BG/Grid/Nest" + std::to_string(i) + "/Icon"))) << i;
    // This label counts the stock alone, without the ten eggs lying in nests.
    EXPECT_EQ(UiDriver::TextOf(W(form, "BG/Info/NumTxt")), "2");
    // Badges: 12 eggs of the kind: 12 on the single draw, 1 on the ten draw.
    EXPECT_EQ(UiDriver::TextOf(W(form, "BG/Button01/RedPoint/NumTxt")), "12");
    EXPECT_EQ(UiDriver::TextOf(W(form, "BG/Button02/RedPoint/NumTxt")), "1");
}

TEST_F(HatchForm, ASingleDrawHatchesAFreeEggFirstStoresRevealsAndAnnounces) {
    Start();
    // Slot 6 holds the free egg, so taking it rather than slot 0 shows that free eggs go first.
    Nests({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {6});
    // Cleared so that the draw itself has to start the waiting time.
    Hatch().isCD[0] = false;
    auto* form = OpenHatch();
    ASSERT_NE(form, nullptr);
    Heard<Moru::SpecialAntHatchEventArgs> hatched(*events());
    Heard<Moru::SpecialAntHatchEggChangeEvent> eggs(*events());
    Heard<Moru::CreateNewSpecialAntEventArgs> created(*events());
    const double before = Moru::GameDataUtils::GetCurDayTotalSecondsDouble();
    driver->Click(form, "BG/Button01");
    EXPECT_FALSE(Indices().count(6));
    EXPECT_EQ(Normal().size(), 9u);
    EXPECT_TRUE(Hatch().isCD[0]);
    // The wait runs from the moment of the click; two seconds of slack cover the time between
    // reading the clock and the draw.
    EXPECT_NEAR(Hatch().finishTime[0], before + World().roomSpecialHatchData.waitTime[0], 2.0);
    ASSERT_EQ(hatched.Events().size(), 1u);
    EXPECT_FALSE(hatched.Events()[0].isTenDraw);
    ASSERT_EQ(hatched.Events()[0].infoLst.size(), 1u);
    EXPECT_EQ(hatched.Events()[0].infoLst[0]->Id, 10101);
    EXPECT_EQ(eggs.Events().size(), 1u);
    // A hatched hero is announced by the hatch event, not by the event for a newly created one as
    // well.
    EXPECT_TRUE(created.Events().empty());
    auto hero = Moru::SaveSpecialAntMgr::Instance().GetSpecialAntById(10101);
    ASSERT_NE(hero, nullptr);
    // The first copy is the hero itself; duplicates are what count as cards.
    EXPECT_EQ(hero->cardCount, 0);
    EXPECT_EQ(Hatch().hatchDic[Moru::QualityType::Rare], 1);
    EXPECT_TRUE(UiDriver::Shown(W(form, "Panel01")));

    // The egg shakes for a second, then the reveal; taps are ignored while the model grows.
    Seconds(1.1f);
    EXPECT_FALSE(UiDriver::Shown(W(form, "Panel01")));
    ASSERT_TRUE(UiDriver::Shown(W(form, "AntBG")));
    // This tap comes too early and must change nothing, so the form still counts as busy.
    driver->Click(form, "AntBG/CloseBtn02");
    EXPECT_TRUE(UiDriver::Shown(W(form, "AntBG")));
    EXPECT_TRUE(form->isExtract);
    Seconds(1.5f);
    EXPECT_TRUE(UiDriver::Shown(W(form, "AntBG/NewObj")));
    driver->Click(form, "AntBG");
    EXPECT_FALSE(UiDriver::Shown(W(form, "AntBG")));
    EXPECT_FALSE(form->isExtract);
    // Idle again: the emptied nest refills from the stock.
    Hatch().nums[0] = 1;
    // Nine eggs are left in the nests, and the single one in stock brings them back to ten.
    Frames(3);
    EXPECT_EQ(Normal().size(), 10u);
}

TEST_F(HatchForm, DrawsWithoutEnoughEggsAreRefused) {
    Start(false);
    Nests({});
    auto* form = OpenHatch();
    ASSERT_NE(form, nullptr);
    Heard<Moru::SpecialAntHatchEventArgs> hatched(*events());
    driver->Click(form, "BG/Button01");
    EXPECT_TRUE(TipShows("25136"));
    // Nine eggs, one short of a ten draw.
    Nests({0, 1, 2, 3, 4, 5, 6, 7, 8});
    driver->Click(form, "BG/Button02");
    Frames(10);
    ASSERT_EQ(Opened(), std::vector<std::string>{"UIBuyNetGift"});
    // The probe keeps the data the form was opened with. any_cast throws if the type is not int,
    // which fails the test just as a wrong value would.
    EXPECT_EQ(std::any_cast<int>(ProbeForm::Openings()[0].data), 2);
    // With gift 2 on the list the offer is not made again, and the same click gives a tip instead.
    Moru::SavePlayerMgr::Instance().SaveData()->netGiftData.giftIDLst.push_back(2);
    driver->Click(form, "BG/Button02");
    EXPECT_TRUE(TipShows("25137"));
    // A refused draw must leave the eggs where they were.
    EXPECT_EQ(Normal().size(), 9u);
    EXPECT_TRUE(hatched.Events().empty());
    EXPECT_FALSE(form->isExtract);
}

TEST_F(HatchForm, ATenDrawStoresTenHeroesAndRevealsTheEpicAndBetterInSlotOrder) {
    Start();
    // Owning 10101 at five stars beforehand makes the first pull a duplicate.
    auto owned = Moru::SaveSpecialAntMgr::Instance().CreateNewSpecialAnt(10101, 5, false);
    Nests({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    auto* form = OpenHatch();
    ASSERT_NE(form, nullptr);
    Heard<Moru::SpecialAntHatchEventArgs> hatched(*events());
    Heard<Moru::CreateNewSpecialAntEventArgs> created(*events());
    // Notes the roster size at the moment the egg event fires. A single entry of 9 shows both that
    // the event came once and that the heroes were stored before it; reading the roster after the
    // click could not show that order.
    std::vector<size_t> storedWhenEggsChanged;
    framework::EventHandler h =
        events()->Subscribe<Moru::SpecialAntHatchEggChangeEvent>([&](Moru::SpecialAntHatchEggChangeEvent&) {
            storedWhenEggsChanged.push_back(HeroData().antInfoList.size());
        });
    driver->Click(form, "BG/Button02");
    // The handler holds a reference to a local vector, so it must not outlive this test.
    events()->Unsubscribe<Moru::SpecialAntHatchEggChangeEvent>(h);
    ASSERT_EQ(hatched.Events().size(), 1u);
    EXPECT_TRUE(hatched.Events()[0].isTenDraw);
    std::vector<int> ids;
    for (const auto& hero : hatched.Events()[0].infoLst)
        ids.push_back(hero->Id);
    EXPECT_EQ(ids, kPulls);
    // Nine different heroes, 10101 among them already owned: all nine in the roster.
    EXPECT_EQ(storedWhenEggsChanged, std::vector<size_t>{9});
    EXPECT_TRUE(created.Events().empty());
    EXPECT_EQ(owned->cardCount, 1);
    // The duplicate adds a card and leaves the stars alone.
    EXPECT_EQ(owned->starNum, 5);
    EXPECT_EQ(Moru::SaveSpecialAntMgr::Instance().GetSpecialAntById(10201)->cardCount, 1);
    EXPECT_EQ(Hatch().tenDrawCount, 1);
    // Counted per pull, not per hero: 10201 counts twice among the Epics, and 6 + 3 + 1 makes ten.
    EXPECT_EQ(Hatch().hatchDic[Moru::QualityType::Rare], 6);
    EXPECT_EQ(Hatch().hatchDic[Moru::QualityType::Epic], 3);
    EXPECT_EQ(Hatch().hatchDic[Moru::QualityType::Legend], 1);
    EXPECT_TRUE(Normal().empty());

    // The shake sequence, then the four Epic and better heroes one by one, each new.
    Seconds(1.2f);
    std::vector<std::string> names;
    // In slot order these are 10201, 10201, 10301 and 30201; the six Rare pulls get no reveal.
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(UiDriver::Shown(W(form, "AntBG"))) << k;
        names.push_back(UiDriver::TextOf(W(form, "AntBG/NameTxt")));
        // Long enough for the model to finish growing; before that the tap below would be ignored
        // and the next round would see the same hero.
        Seconds(1.6f);
        EXPECT_TRUE(UiDriver::Shown(W(form, "AntBG/NewObj"))) << k;
        driver->Click(form, "AntBG");
        Frames(2);
    }
    EXPECT_FALSE(UiDriver::Shown(W(form, "AntBG")));
    EXPECT_FALSE(form->isExtract);
    EXPECT_EQ(names[0], names[1]); // 10201 twice
    EXPECT_NE(names[1], names[2]);
    EXPECT_NE(names[2], names[3]);
}

TEST_F(HatchForm, TheStarRowShowsDiamondsFromSixAndClosingSaves) {
    Start(false);
    auto* form = OpenHatch();
    ASSERT_NE(form, nullptr);
    struct Case {
        int stars, shown;
        std::string sprite;
    } cases[] = {{3, 3, "SpecialAnt/icon_xingxing"},
                 {7, 2, "SpecialAnt/icon_zuanshi"},
                 {12, 2, "SpecialAnt/icon_chaojizuanshi"}};
    // Up to five, stars show one for one. Seven shows 7 - 5 = 2 diamonds, and twelve shows 12 - 10
    // = 2 of the higher diamond.
    for (const auto& c : cases) {
        form->SetStarNum(c.stars);
        int shown = 0;
        for (int i = 1; i <= 5; ++i) {
            auto* star = W(form, "AntBG/Info/Star/StarGrid/Star" + std::to_string(i));
            if (star->IsActiveSelf()) {
                ++shown;
                EXPECT_EQ(UiDriver::SpriteOf(star), c.sprite);
            }
        }
        EXPECT_EQ(shown, c.shown) << c.stars;
    }
    auto* main = dynamic_cast<Moru::UIMain*>(Form(UIFormId::UIMain));
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(main, "TopPanel")));
    // Zeroed first, so a positive value afterwards shows that closing the form set it again.
    Moru::ArchiveMgr::Instance()->remainTime = 0.f;
    driver->Click(form, "BG/Close");
    Frames(30);
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(main, "TopPanel")));
    EXPECT_GT(Moru::ArchiveMgr::Instance()->remainTime, 0.f);
}

TEST_F(HatchForm, TabsBuyingAndTheShopAskTheirFormsAndTheBadgesAreBound) {
    Start(false);
    auto calls = std::make_shared<RedPoints>();
    auto& red = *calls;
    Moru::Port<Moru::IRedPoints>::Install(calls);
    // The recording badge service is already installed at this point, because the form binds its
    // badges while it opens.
    Nests({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    auto* form = OpenHatch();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(red.bound, (std::vector<std::string>{"hatchMainBtn/hatchBtn01", "hatchMainBtn/hatchBtn02",
                                                   "hatchMainBtn/hatchBtn03"}));
    for (const auto& [node, badge] : red.badges)
        EXPECT_NE(badge, nullptr) << node;
    // The normal kind shows its Epic guarantee only past occupy level 12.
    EXPECT_FALSE(UiDriver::Shown(W(form, "BG/Image/TextAnt")));
    // Opening may already have run checks, so compare against the count before the click.
    const int checks = red.hatchChecks;
    driver->Click(form, "BG/TopPanel/Scroll View/Viewport/Content/BtnGolden");
    EXPECT_EQ(Moru::SaveSpecialAntHatchInfoMgr::Instance().currentEggType, Moru::EggSpecialType::gold);
    EXPECT_EQ(red.hatchChecks, checks + 1);
    EXPECT_TRUE(UiDriver::Shown(W(form, "BG/Image/TextAnt")));
    EXPECT_EQ(UiDriver::TextOf(W(form, "BG/Image/TextAnt")), "<color=#FF8C00>Legendary Hero</color>");
    EXPECT_EQ(UiDriver::SpriteOf(W(form, "BG/Info/Image")), "Award/Item/icon_yiluan_5");
    driver->Click(form, "BG/Info/Button");
    Frames(5);
    ASSERT_EQ(Opened(), (std::vector<std::string>{"UIBuyTips"}));
    EXPECT_EQ(std::any_cast<int>(ProbeForm::Openings()[0].data), 422);
    // A purchase while open redraws the stock and announces the eggs.
    Heard<Moru::SpecialAntHatchEggChangeEvent> eggs(*events());
    // Index 2 is the stock of gold eggs, the kind selected above. The event only reports the
    // purchase, so the stock is set by hand.
    Hatch().nums[2] = 4;
    Moru::FireEvent<Moru::BuyItemEventArgs>(this, 422, 4, 100, 7);
    Frames(3);
    EXPECT_EQ(eggs.Events().size(), 1u);
    // ... and, the form being idle, the new eggs go on into the gold nests.
    EXPECT_EQ(Hatch().nestList[Moru::EggSpecialType::gold].size(), 4u);
    // All four went into nests, which leaves 4 - 4 = 0 in stock.
    EXPECT_EQ(UiDriver::TextOf(W(form, "BG/Info/NumTxt")), "0");
    // A draw re-checks the star-up badge.
    driver->Click(form, "BG/TopPanel/Scroll View/Viewport/Content/BtnWhite");
    driver->Click(form, "BG/Button01");
    EXPECT_EQ(red.starUpChecks, std::vector<int>{1});
    // The shop is a form of the same group: it takes the hatch form's place.
    Seconds(3.f);
    // Closes the reveal, so the form is idle again before the shop is asked for.
    driver->Click(form, "AntBG");
    driver->Click(form, "BG/Info/Diamond/Button");
    Frames(10);
    ASSERT_EQ(Opened(), (std::vector<std::string>{"UIBuyTips", "UIStore"}));
    EXPECT_EQ(std::any_cast<std::string>(ProbeForm::Openings()[1].data), "4");
}

// Row 1 names hero 99999, which has no hero row, so the draw gives null. The form has to find that
// out before it takes an egg: nests, roster, counters and events all stay as they were, and no
// animation starts that would leave the form busy.
TEST_F(HatchForm, ADrawThatYieldsNoHeroCostsNothing) {
    Prepare(false);
    content->Write("Assets/GameMain/DataTables/SpecialAntHatch.txt",
                   "#\tId\tComment\tAntId\n#\tint\tstring\tint\n\t1\tbroken pull\t99999\n");
    StartWithProbes();
    Nests({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    auto* form = OpenHatch();
    ASSERT_NE(form, nullptr);
    Heard<Moru::SpecialAntHatchEventArgs> hatched(*events());
    Heard<Moru::SpecialAntHatchEggChangeEvent> eggs(*events());
    engine::LogCapture log;
    driver->Click(form, "BG/Button01");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, ">>>>>>>once hatch ant is null"));
    EXPECT_EQ(Normal().size(), 10u);
    EXPECT_TRUE(HeroData().antInfoList.empty());
    EXPECT_TRUE(Hatch().hatchDic.empty());
    EXPECT_TRUE(hatched.Events().empty());
    EXPECT_TRUE(eggs.Events().empty());
    EXPECT_FALSE(form->isExtract);
    EXPECT_FALSE(UiDriver::Shown(W(form, "Panel01")));
}

} // namespace
} // namespace herotest
