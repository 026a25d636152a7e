/*
 * Checks the form that raises a hero's star by paying cards, from opening it for a hero to the
 * changed save. A step is paid either with the hero's own cards or with cards picked from heroes
 * of enough stars. In the second case cards move between two grids, the offered stacks and the
 * placed ones, and the button pays only when enough are placed. The tests read the grids, the
 * button's have/need text and the tips, then compare the star and card counts on the same hero
 * objects they passed in.
 */
#include <string>
#include <vector>

#include "HeroUiTest.h"
#include "core/CommonUtility.h"
#include "core/Format.h"
#include "events/HeroGrowthEvents.h"
#include "formulas/EquationUtility.h"
#include "heroes/growth/UISpecialAntStarUp.h"
#include "shell/forms/UICEChangeData.h"

namespace herotest {
namespace {

using uitest::UiDriver;

using HeroPtr = std::shared_ptr<Moru::SaveSpecialAntInfo>;
using Moru::UISpecialAntStarUp;

// Star rows of the content: row n costs 1 + n div 4 cards; rows 10, 15, ... take cards
// of heroes with 3 stars, the others the hero's own. Rows 8 and 9 are edited to ask for
// heroes of 7 and 10 stars.
class StarUpForm : public HeroUiTest {
protected:
    void SetUp() override {
        HeroUiTest::SetUp();
        Prepare(false);
        // The required star of rows 6 and 7 becomes 7 and 10, for the star tier test below. Their
        // price stays 1 + 6 div 4 = 1 + 7 div 4 = 2 cards.
        EditRow("StarUpGrade", 6, {{6, "7"}});
        EditRow("StarUpGrade", 7, {{6, "10"}});
        StartWithProbes();
    }
    // Closes a form left open by an earlier call and lets a few frames pass, so that each hero
    // gets a newly opened form. The star tier test depends on this, as it opens the form twice.
    UISpecialAntStarUp* OpenFor(const HeroPtr& hero) {
        if (auto* open = dynamic_cast<UISpecialAntStarUp*>(Form(Moru::UIFormId::UISpecialAntStarUp))) {
            open->Close(true);
            Frames(3);
        }
        return Open<UISpecialAntStarUp>(Moru::UIFormId::UISpecialAntStarUp, hero);
    }
    static HeroPtr Hero(int id, int star, int cards) {
        auto h = Owned(id, star, 10);
        h->cardCount = cards;
        // Brings the hero's stats in line with the given star and level, since the power
        // comparison is computed from them.
        Moru::SaveSpecialAntMgr::Instance().RecomputeStats(*h);
        return h;
    }
    std::string Text(UISpecialAntStarUp* form, const char* path) {
        return UiDriver::TextOf(form->gameObject()->FindChild(path));
    }
    void StarButton(UISpecialAntStarUp* form) {
        driver->Click(form, "UpButton");
        Frames(2);
    }
    static Moru::UpStarHead* Head(std::map<int, engine::Ref<Moru::UpStarHead>>& heads, int id) {
        // Looks up with find, because indexing the map would insert an empty head for a missing id
        // and spoil later checks.
        auto it = heads.find(id);
        return it == heads.end() ? nullptr : it->second.Get();
    }
    // The count of a hero's head, -1 when there is none.
    static int Num(std::map<int, engine::Ref<Moru::UpStarHead>>& heads, int id) {
        Moru::UpStarHead* head = Head(heads, id);
        // A head that exists with no cards left gives 0, so the tests can tell a used-up stack
        // from a head that was removed.
        return head ? head->num : -1;
    }
    void TapHead(Moru::UpStarHead* head) {
        // A failed assertion leaves only this helper, and the calling test goes on with its next
        // line.
        ASSERT_NE(head, nullptr);
        driver->Click(head->gameObject()->FindChild("Button"));
    }
};

std::string Green(int v) {
    return Moru::Format("<color=#00FF00>{0}</color>", v);
}

TEST_F(StarUpForm, AHeroAtItsCapShowsTheCapAndRefusesTheButton) {
    auto hero = Hero(10101, 3, 5); // Rare: three stars at most
    auto* form = OpenFor(hero);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Text(form, "UpButton/NumTxt"), Moru::FormTips::Text("76050"));
    EXPECT_EQ(Text(form, "UpAdditinoText"), "0%");
    // With no further star to reach, the preview column must repeat the current stats.
    for (const char* stat : {"LvTxt", "ATKTxt", "HPTxt", "DEFTxt"})
        EXPECT_EQ(Text(form, (std::string("Info/Grid02/") + stat).c_str()),
                  Text(form, (std::string("Info/Grid01/") + stat).c_str()))
            << stat;
    EXPECT_FALSE(form->gameObject()->FindChild("ConditionScroll")->IsActiveSelf());
    EXPECT_FALSE(form->conditionMsg->gameObject()->IsActiveSelf());
    StarButton(form);
    EXPECT_TRUE(TipShows("25152"));
    EXPECT_EQ(hero->starNum, 3);
}

TEST_F(StarUpForm, OwnCardsPayTheStepAndTheButtonRestsASecond) {
    auto hero = Hero(10301, 8, 7); // Legend; row 8 costs 3 own cards
    auto* form = OpenFor(hero);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Text(form, "UpButton/NumTxt"), "7/3");
    EXPECT_EQ(form->conditionMsg->text(), Moru::Format(Moru::FormTips::Text("76043"), Green(3)));
    ASSERT_NE(Head(form->uiStarUpConditionGrid->gridDic, 10301), nullptr);
    EXPECT_EQ(Num(form->uiStarUpConditionGrid->gridDic, 10301), 3);
    EXPECT_FALSE(form->gameObject()->FindChild("ConditionScroll/HeadInit")->IsActiveSelf());

    // Computed from the hero's live stats at every call, so the same lambda gives the power before
    // and after the step.
    const auto ce = [&] { return Moru::EquationUtility::GetCE(hero->ATK, hero->DEF, hero->HP); };
    const Moru::IdleNum before = ce();
    int seenStar = 0, seenCards = 0;
    auto handler =
        events()->Subscribe<Moru::SpecialAntStarUpEventArgs>([&](Moru::SpecialAntStarUpEventArgs& up) {
            EXPECT_EQ(up.heroId, 10301);
            seenStar = hero->starNum;
            seenCards = hero->cardCount;
        });
    // Drops earlier openings, so the list below holds only what the button press opened.
    ProbeForm::Openings().clear();
    StarButton(form);
    Frames(2);
    events()->Unsubscribe<Moru::SpecialAntStarUpEventArgs>(handler);
    EXPECT_EQ(hero->starNum, 9);
    EXPECT_EQ(hero->cardCount, 4);
    EXPECT_EQ(seenStar, 9);
    EXPECT_EQ(seenCards, 4);
    EXPECT_GT(ce(), before);
    ASSERT_EQ(Opened(), std::vector<std::string>{"UICEChange"});
    const auto& change = std::any_cast<const Moru::UICEChangeData&>(ProbeForm::Openings()[0].data);
    EXPECT_EQ(change.CE01, before);
    // CE02 carries the gain and not the new total.
    EXPECT_EQ(change.CE02, ce() - before);
    // Rebuilt for the next step (row 9: 3 own cards), but resting for a second.
    EXPECT_EQ(Text(form, "UpButton/NumTxt"), "4/3");
    // The 4 cards would cover the price of 3, so only the one-second rest can be holding this
    // press back.
    StarButton(form);
    EXPECT_EQ(hero->starNum, 9);
    GameSeconds(1.1f);
    StarButton(form);
    EXPECT_EQ(hero->starNum, 10);
    // Two steps at 3 cards each leave 1 of the original 7.
    EXPECT_EQ(hero->cardCount, 1);
}

// A step paid with own cards shows the hero's head even at 0 cards, so the HeadInit placeholder
// stays hidden. Steps paid with other heroes' cards show the placeholder while nothing is placed.
TEST_F(StarUpForm, NoCardsShowAnEmptyHeadAndTheButtonSaysSo) {
    auto hero = Hero(10301, 8, 0);
    auto* form = OpenFor(hero);
    ASSERT_NE(form, nullptr);
    auto* head = Head(form->uiStarUpConditionGrid->gridDic, 10301);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->num, 0);
    EXPECT_EQ(UiDriver::TextOf(head->gameObject()->FindChild("NumText")), "0");
    EXPECT_FALSE(form->gameObject()->FindChild("ConditionScroll/HeadInit")->IsActiveSelf());
    StarButton(form);
    EXPECT_TRUE(TipShows("25149"));
    EXPECT_EQ(hero->starNum, 8);
}

TEST_F(StarUpForm, TheStarTierOfTheMessageCountsInFives) {
    struct Case {
        int star;
        int matType;
        int shown;
    };
    // The tier runs from 1 to 5 and then starts again: 7 gives (7 - 1) mod 5 + 1 = 2, and 10 gives
    // 5, where a plain remainder would give 0.
    for (const Case& c : {Case{6, 7, 2}, Case{7, 10, 5}}) {
        auto hero = Hero(c.star == 6 ? 10302 : 10303, c.star, 0);
        auto* form = OpenFor(hero);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->conditionMsg->text(),
                  Moru::Format(Moru::FormTips::Text("76044"), Green(2), Green(c.shown),
                               Moru::CommonUtility::GetStarLanguage(c.matType)))
            << c.matType;
        EXPECT_EQ(Text(form, "UpButton/NumTxt"), "0/2");
        EXPECT_TRUE(form->gameObject()->FindChild("ConditionScroll/HeadInit")->IsActiveSelf());
    }
}

TEST_F(StarUpForm, OtherHeroesCardsMoveOneAtATimeWithinTheirStacks) {
    auto hero = Hero(10301, 10, 1); // row 10: 3 cards of heroes with 3 stars or more
    auto one = Hero(10302, 3, 1);
    auto two = Hero(10303, 5, 2);
    auto low = Hero(10101, 2, 5); // too few stars: not offered
    auto* form = OpenFor(hero);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Text(form, "UpButton/NumTxt"), "0/3");
    // Too few cards: the first press opens the selection, the next one says so.
    StarButton(form);
    ASSERT_TRUE(form->selectCardTr->IsActiveSelf());
    StarButton(form);
    EXPECT_TRUE(TipShows("25149"));
    auto& offered = form->uiStarUpSelectCard->gridDic;
    std::vector<int> ids;
    for (auto& [id, head] : offered)
        ids.push_back(id);
    // The map is ordered by id, so the list needs no sorting. The hero being raised is offered as
    // well, since its 10 stars meet the limit of 3.
    EXPECT_EQ(ids, (std::vector<int>{10301, 10302, 10303}));
    EXPECT_EQ(UiDriver::TextOf(Head(offered, 10303)->gameObject()->FindChild("NumText")), "2/2");

    auto& placed = form->uiStarUpConditionGrid->gridDic;
    TapHead(Head(offered, 10302));
    // The stack holds a single card, so the second tap must change nothing.
    TapHead(Head(offered, 10302));
    EXPECT_EQ(Num(placed, 10302), 1);
    EXPECT_EQ(Num(offered, 10302), 0);
    // Closed and opened again: the card already placed is not offered twice.
    driver->Click(form, "SelectCard/CloseBtn");
    StarButton(form);
    ASSERT_TRUE(form->selectCardTr->IsActiveSelf());
    EXPECT_EQ(Num(form->uiStarUpSelectCard->gridDic, 10302), 0);
    TapHead(Head(form->uiStarUpSelectCard->gridDic, 10302));
    EXPECT_EQ(Num(placed, 10302), 1);

    TapHead(Head(form->uiStarUpSelectCard->gridDic, 10303));
    TapHead(Head(form->uiStarUpSelectCard->gridDic, 10303));
    // One card of 10302 and two of 10303 already make 3.
    TapHead(Head(form->uiStarUpSelectCard->gridDic, 10301)); // the need is met: nothing
    EXPECT_EQ(form->uiStarUpConditionGrid->GetCountMaterial(), 3);
    EXPECT_EQ(Num(form->uiStarUpSelectCard->gridDic, 10301), 1);
    EXPECT_EQ(Text(form, "UpButton/NumTxt"), "3/3");

    // A condition head gives one back; one that reaches 0 goes.
    TapHead(Head(placed, 10302));
    EXPECT_EQ(Head(placed, 10302), nullptr);
    EXPECT_EQ(Num(form->uiStarUpSelectCard->gridDic, 10302), 1);
    EXPECT_EQ(Text(form, "UpButton/NumTxt"), "2/3");
    // The hero's own card makes the third.
    TapHead(Head(form->uiStarUpSelectCard->gridDic, 10301));
    StarButton(form);
    EXPECT_EQ(hero->starNum, 11);
    EXPECT_EQ(hero->cardCount, 0);
    // Paid were two cards of 10303 and the hero's own one. The card of 10302 was given back before
    // the press, so its stack is untouched.
    EXPECT_EQ(two->cardCount, 0);
    EXPECT_EQ(one->cardCount, 1);
    EXPECT_EQ(low->cardCount, 5);
    EXPECT_FALSE(form->selectCardTr->IsActiveSelf());
}

} // namespace
} // namespace herotest
