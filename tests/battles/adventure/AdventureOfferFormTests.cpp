// The offer form (411) and its card views: at most three offers, the mark of an offer
// never seen, a pick by tap or after 20 s, applied 0.3 s later; the card faces.
#include <gtest/gtest.h>

#include <algorithm>

#include "battles/adventure/AdventureTestSupport.h"
#include "battles/adventure/UIOccupyCardSelect.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "battles/occupy/OccupyCommon.h"
#include "shell/forms/UIExtension.h"

namespace adventuretest {
namespace {

using Moru::LevelCardAwardType;
using Moru::LevelCardReward;
using Moru::UIOccupyCard;
using Moru::UIOccupyCardSelect;

// Offer ids for the two buff card rows filled in SetUp: the first has a list entry for each of
// three levels, the second a single entry.
constexpr int BuffCard = 950, ShortList = 951;

class OfferForm : public AdventureTest {
protected:
    // The base SetUp asks for this name while it fills form row 411, so these tests open the real
    // form where the other suites get the probe.
    std::string OfferFormAsset() const override { return "UIOccupyCardSelect"; }
    // The base part has to run first: it points adventure at the save data, which is null before
    // that, and the lines below write through it.
    void SetUp() override {
        AdventureTest::SetUp();
        folders.UseContent(harness::FixtureWithGameContent(
            "combat", {"Assets/GameMain/Prefabs/UI/UIOccupyCardSelect.prefab"}));
        // Per-level lists of three parts, and one of a single part.
        Cards(
            {combattest::Row(BuffCard,
                             {"1|2|3",      "5|7|9", "1|2|3", "4|5|6", "",         "",
                              "fx",         "None",  "None",  "0|0",   "None",     "",
                              "",           "",      "",      "Card",  "m",        "Card/CardUpATKA",
                              "CardUpATKA", "None",  "Rare",  "card",  "skillBuff"}),
             combattest::Row(ShortList, {"1",          "5",    "1",    "4",    "",         "",
                                         "fx",         "None", "None", "0|0",  "None",     "",
                                         "",           "",     "",     "Card", "m",        "Card/CardUpATKA",
                                         "CardUpATKA", "None", "Rare", "card", "skillBuff"})});
        // The fx text prints its three arguments in brackets, so a test can tell an empty argument
        // from a missing one. The row's lists at level 1 give 5, 1 and 4, which read "[5][1][4]".
        for (auto [key, text] :
             std::initializer_list<std::pair<const char*, const char*>>{{"fx", "[{0}][{1}][{2}]"},
                                                                        {"Card", "Sharp jaws"},
                                                                        {"10010", "Biters"},
                                                                        {"90000", "{0} {1}"},
                                                                        {"90002", "biter"},
                                                                        {"90003", "CE {0}"}})
            dictionary->AddText(key, text);
        // A run at level 1 with one hero on the field, so a pick without new units still
        // has a side.
        Roster(RareShort, 100);
        // A level of 0 would make the opening run start afresh and reset its records. In the
        // arrangement the key is the slot number and the value the hero's table id.
        adventure->level = 1;
        adventure->arrangeInfoDic[1] = RareShort;
    }
    // Hands the offers to the form as its open data and gives it three frames to come up. The
    // result is null if it did not, so callers assert on it before use.
    UIOccupyCardSelect* Open(const std::vector<LevelCardReward>& offers) {
        Moru::OccupyCommon::OpenForm(Moru::UIFormId::UIOccupyCardSelect, offers);
        Frames(3);
        return Shown();
    }
    // Null both when no such form is open and when the open one has another logic class, because
    // the cast then fails.
    UIOccupyCardSelect* Shown() const {
        return dynamic_cast<UIOccupyCardSelect*>(
            Moru::UIExtension::GetUIForm(*ui, Moru::UIFormId::UIOccupyCardSelect));
    }
    // Invokes the click listeners directly, with no pointer input and no frame in between, so two
    // taps can land in the same frame.
    static void Tap(UIOccupyCard* view) { view->gameObject()->Get<engine::Button>()->OnClick().Invoke(); }
    static std::string TextOf(UIOccupyCard* view, const char* path) {
        return view->gameObject()->FindChild(path)->Get<engine::Text>()->text();
    }
    static bool IsShown(UIOccupyCard* view, const char* path) {
        return view->gameObject()->FindChild(path)->IsActiveSelf();
    }
    // Counts taps by their analytics events. Searching backwards from position 0 matches the
    // prefix at the start of a name only.
    size_t Chosen() const {
        return size_t(
            std::count_if(analytics->names.begin(), analytics->names.end(),
                          [](const std::string& n) { return n.rfind("Map_Explore_choose_", 0) == 0; }));
    }
    static LevelCardReward Soldiers() { return Offer(LevelCardAwardType::soldiers, 0); }
    // Offer fills in stats and level 3. A buff card carries no stats, and level 1 picks the first
    // entry of each of the row's lists.
    static LevelCardReward Buff(int id = BuffCard) {
        LevelCardReward offer = Offer(LevelCardAwardType::skillBuff, id);
        offer.atk = offer.def = offer.hp = std::nullopt;
        offer.lv = 1;
        return offer;
    }
};

TEST_F(OfferForm, AtMostThreeCardsAndTheMarkOnlyTheFirstTime) {
    StartRun();
    std::vector<LevelCardReward> five;
    for (int id : {1, 2, 3, 4, 5})
        five.push_back(Offer(LevelCardAwardType::bossInsect, id));
    auto* form = Open(five);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->uiLst.size(), 3u);
    ASSERT_EQ(form->cardLst.size(), 3u);
    // Views and offers share one order, so the view at an index belongs to the offer at that
    // index; the tests below rely on it to tap a given card.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(form->uiLst[i]->card.Id, form->cardLst[i].Id);
        EXPECT_TRUE(form->uiLst[i]->newObj->IsActiveSelf());
    }
    EXPECT_EQ(adventure->allCardLst.size(), 3u) << "the three shown are seen";

    // The first offer was recorded as seen when the form opened and loses its mark. The soldiers
    // offer has not been shown yet, so it still carries one.
    form->cardLst = {form->cardLst[0], Soldiers()};
    form->Refresh();
    ASSERT_EQ(form->uiLst.size(), 2u) << "two offers show two";
    EXPECT_FALSE(form->uiLst[0]->newObj->IsActiveSelf()) << "seen before";
    EXPECT_TRUE(form->uiLst[1]->newObj->IsActiveSelf());
}

TEST_F(OfferForm, ATapPicksOnceAndThePickRaisesTheLevelByOneAThirdOfASecondLater) {
    StartRun();
    const int level = adventure->level;
    auto* form = Open({Soldiers(), Buff()});
    ASSERT_NE(form, nullptr);
    // Both taps come before any time passes, so the second arrives while the first pick is still
    // waiting to be applied.
    Tap(form->uiLst[0].Get());
    Tap(form->uiLst[1].Get());
    EXPECT_EQ(Chosen(), 2u) << "each tap is counted";
    Seconds(0.25f);
    EXPECT_EQ(adventure->level, level) << "the pick waits";
    // 0.25 s and 0.1 s make 0.35 s, just past the 0.3 s delay.
    Seconds(0.1f);
    EXPECT_EQ(adventure->level, level + 1);
    ASSERT_EQ(adventure->cardLst.size(), 1u) << "the second tap did nothing";
    EXPECT_EQ(adventure->cardLst[0]->cardAwardType, LevelCardAwardType::soldiers);
    Seconds(0.5f);
    EXPECT_EQ(Shown(), nullptr) << "closed";
}

TEST_F(OfferForm, NoTapForTwentySecondsPicksOneAtRandomWithoutTheChooseEvent) {
    StartRun();
    const int level = adventure->level;
    // Two offers of the same kind keep the outcome the same whichever one the random pick takes.
    auto* form = Open({Soldiers(), Soldiers()});
    ASSERT_NE(form, nullptr);
    Seconds(19.f);
    EXPECT_FALSE(form->isSelect);
    // 19 s and 2 s make 21 s, past the limit of 20. The flag is set by the automatic pick too,
    // while the choose event stays with taps.
    Seconds(2.f);
    EXPECT_TRUE(form->isSelect);
    EXPECT_EQ(Chosen(), 0u);
    Seconds(0.5f);
    EXPECT_EQ(adventure->level, level + 1);
    EXPECT_EQ(adventure->cardLst.size(), 1u);
}

TEST_F(OfferForm, ABuffCardHeldAlreadyIsKeptAsThatSameRecordAgain) {
    StartRun();
    auto held = Buff().CopyToSaveCardInfo();
    adventure->cardLst.push_back(held);
    auto* form = Open({Buff()});
    ASSERT_NE(form, nullptr);
    Tap(form->uiLst[0].Get());
    Seconds(0.4f);
    ASSERT_EQ(adventure->cardLst.size(), 2u);
    // This compares the pointers, not the contents: the list grows by a second reference to the
    // held record, so a later change to it shows in both entries.
    EXPECT_EQ(adventure->cardLst[1], held);
}

TEST_F(OfferForm, TheFacesOfSoldiersAndBuffCardsAndAViewWithoutAForm) {
    StartRun();
    auto* form = Open({Soldiers(), Buff(), Buff(ShortList)});
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->uiLst.size(), 3u);
    UIOccupyCard* soldiers = form->uiLst[0].Get();
    EXPECT_EQ(TextOf(soldiers, "Content/NameTxt"), "Biters");
    EXPECT_EQ(TextOf(soldiers, "Content/Msg/MsgTxt"), "1 biter");
    EXPECT_TRUE(IsShown(soldiers, "Content/Frame/FrameBuff"));
    EXPECT_TRUE(IsShown(soldiers, "Content/Msg/CE"));
    EXPECT_TRUE(IsShown(form->uiLst[1].Get(), "Content/Bg/Lan")) << "Rare";
    EXPECT_EQ(TextOf(form->uiLst[1].Get(), "Content/NameTxt"), "Sharp jaws Lv1");
    EXPECT_EQ(TextOf(form->uiLst[1].Get(), "Content/Msg/MsgTxt"), "[5][1][4]");
    // Even at level 1, where a list of one part does have an entry, the card shows nothing for it.
    EXPECT_EQ(TextOf(form->uiLst[2].Get(), "Content/Msg/MsgTxt"), "[][][]") << "single parts read empty";

    // Held in the war at level 3, the card shows level 4, past its lists: empty parts.
    auto warHeld = Buff().CopyToSaveCardInfo();
    // The shown level is the held one plus one, 3 + 1 = 4, and not the offer's own level 1. Lists
    // of three parts have no fourth entry.
    warHeld->lv = 3;
    Moru::SavePlayerMgr::Root().occupyData.cardLst.push_back(warHeld);
    form->uiLst[1]->SetInfo(form, Buff(), false);
    EXPECT_EQ(TextOf(form->uiLst[1].Get(), "Content/NameTxt"), "Sharp jaws Lv4");
    EXPECT_EQ(TextOf(form->uiLst[1].Get(), "Content/Msg/MsgTxt"), "[][][]");

    // A view with no form behind it (the record's) only reports the tap.
    form->uiLst[2]->SetInfo(nullptr, Buff(), false);
    Tap(form->uiLst[2].Get());
    // The views were not tapped earlier in this test, so the one event comes from the view without
    // a form, and the form's own pick stays open.
    EXPECT_EQ(Chosen(), 1u);
    EXPECT_FALSE(form->isSelect);
}

TEST_F(OfferForm, NoOffersShowNoCardAndTheCountdownGoesOnToTheNextLevel) {
    StartRun();
    const int level = adventure->level;
    auto* form = Open({});
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->uiLst.empty());
    // 21 s covers the 20 s countdown and the 0.3 s delay after it. The level rises although there
    // is no card to keep.
    Seconds(21.f);
    EXPECT_EQ(adventure->level, level + 1);
    EXPECT_TRUE(adventure->cardLst.empty());
    Seconds(0.5f);
    EXPECT_EQ(Shown(), nullptr);
}

} // namespace
} // namespace adventuretest
