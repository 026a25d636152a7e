/*
 * Drives the fight line-up panel with real clicks and checks that slots, cards, the saved counter,
 * events and opened forms agree. A tap on a card or a press of the fill button reaches the panel,
 * which asks the battle mode for a slot; ThreeSlots plays that mode, notes the request at once and
 * fills the slot some frames later. The panel holds pointers to the fixture's slots and fight, so
 * a test can change the mode directly and watch the panel follow. OpenPanel has to run before
 * Card, Tap on a card or Press, since they work on the panel it creates.
 */
#include <map>
#include <string>
#include <vector>

#include "HeroUiTest.h"
#include "combat/CombatTestSupport.h"
#include "events/FightEvents.h"
#include "events/HeroGrowthEvents.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/lineup/IArrange.h"
#include "heroes/lineup/UISpecialAntFightArrange.h"
#include "platform/Task.h"
#include "save/records/RecordServices.h"
#include "shell/GameEntry.h"

namespace herotest {
namespace {

using uitest::UiDriver;

using HeroPtr = std::shared_ptr<Moru::SaveSpecialAntInfo>;
using Moru::UISpecialAntFightArrange;

// A battle mode with three slots; a placement stands two frames after it was asked for,
// or once released while held.
class ThreeSlots : public Moru::IArrange {
public:
    // While true, a placement stays pending after its two frames, until a test sets this back to
    // false.
    bool hold = false;
    std::map<int, HeroPtr> slots;
    std::vector<int> asked; // slot ids, in order
    int started = 0;
    void StartFightByButton() override { ++started; }
    platform::Task<bool> Arrange(HeroPtr hero, int slotId, bool) override {
        // Noted before the task starts to wait, so a test sees the request while the slot is still
        // empty.
        asked.push_back(slotId);
        return Stand(std::move(hero), slotId);
    }
    // Matches by pointer, unlike IsArrange, which compares hero ids. Taking the iterator that
    // erase returns keeps the loop valid after a removal.
    void UnArrange(HeroPtr hero) override {
        for (auto it = slots.begin(); it != slots.end();)
            it = it->second == hero ? slots.erase(it) : std::next(it);
    }
    bool IsArrange(const Moru::SaveSpecialAntInfo& hero) override {
        for (auto& [s, h] : slots)
            if (h->Id == hero.Id) return true;
        return false;
    }
    bool IsArrange(int slotId) override { return slots.count(slotId) > 0; }
    int GetMaxArrangeCount() override { return 3; }
    // The hero ids on slots 1 to 3, with 0 for an empty one: heroes on 1 and 3 alone give {10101,
    // 0, 10103}.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (int s = 1; s <= 3; ++s)
            ids.push_back(slots.count(s) ? slots.at(s)->Id : 0);
        return ids;
    }

private:
    // The hero and slot id are taken by value, so they live in the coroutine across its waits. The
    // slot is written only at the end, so IsArrange answers false for a pending hero.
    platform::Task<bool> Stand(HeroPtr hero, int slotId) {
        co_await platform::Tasks::NextFrame();
        co_await platform::Tasks::NextFrame();
        co_await platform::Tasks::Until([this] { return !hold; });
        slots[slotId] = std::move(hero);
        co_return true;
    }
};

class FightArrange : public HeroUiTest {
protected:
    void SetUp() override {
        HeroUiTest::SetUp();
        Prepare(false);
        StartWithProbes({"UIPause", "UISpecialAntArrangeTips"});
    }
    // The panel is cloned once per test. A later call reopens the same one on the same slots, so
    // earlier placements are still there.
    UISpecialAntFightArrange* OpenPanel() {
        if (!panel) {
            auto doc = nlohmann::json::parse(
                content->Read("Assets/GameMain/Prefabs/UI/UISpecialAntFightArrange.prefab"));
            // On the upper main form, so no main-screen widget covers the panel.
            auto tmpl = engine::SceneDocument::BuildTemplate(doc);
            engine::GameObject* host =
                engine::Clone(*tmpl, Moru::GameUIMgr::Instance()->uiMain->gameObject(), false);
            panel = host->Get<UISpecialAntFightArrange>();
        }
        panel->Open(&slots, &fight);
        Frames(2);
        return panel;
    }
    // Finds a card by hero id, not by position, because the list is sorted. A miss fails the test
    // and gives null, so only ask for heroes that are in the list.
    Moru::UISpecial* Card(int id) {
        for (auto& c : panel->uiAntList01)
            if (c->SaveInfo()->Id == id) return c.Get();
        ADD_FAILURE() << "no card of hero " << id;
        return nullptr;
    }
    // The default of 12 frames outlasts the two-frame placement. Removals need fewer, as they take
    // effect at once.
    void Tap(Moru::UISpecial* card, int frames = 12) {
        ASSERT_NE(card, nullptr);
        driver->Click(card->gameObject()->FindChild("Button"));
        Frames(frames);
    }
    void Press(const char* path) {
        driver->Click(panel->gameObject()->FindChild(path));
        Frames(8);
    }
    ThreeSlots slots;
    combattest::TestFight fight;
    UISpecialAntFightArrange* panel = nullptr;
};

TEST_F(FightArrange, TapsPlaceOnTheFreeSlotsOnceTheModeAnswersAndAFourthIsRefused) {
    for (int id : {10101, 10102, 10103, 10104})
        Owned(id);
    // Set to 2 while no slot is filled, so a counter that followed the three placements could not
    // still read 2 at the end.
    HeroData().fightCount = 2;
    OpenPanel();
    Heard<Moru::SpecialAntArrangeEventArgs> arranged(*events());
    // The placement is pending until the mode answers: the card waits, further
    // placing taps are ignored meanwhile.
    slots.hold = true;
    Tap(Card(10101));
    EXPECT_EQ(slots.asked, std::vector<int>{1});
    EXPECT_FALSE(Card(10101)->isSelect);
    EXPECT_TRUE(panel->isPause);
    Tap(Card(10102));
    EXPECT_EQ(slots.asked, std::vector<int>{1});
    slots.hold = false;
    // The two frames of the placement already passed during the taps, so only the wait on hold is
    // left.
    Frames(2);
    EXPECT_TRUE(Card(10101)->isSelect);
    EXPECT_FALSE(panel->isPause);
    Tap(Card(10102));
    Tap(Card(10103));
    EXPECT_EQ(slots.Ids(), (std::vector<int>{10101, 10102, 10103}));
    ASSERT_EQ(arranged.Events().size(), 3u);
    EXPECT_EQ(arranged.Events()[0].count, 2); // the saved counter, unchanged by taps
    EXPECT_EQ(HeroData().fightCount, 2);
    EXPECT_TRUE(HeroData().antInfoList[0]->isFightLst == false);

    Tap(Card(10104), 3);
    EXPECT_GE(Playing(Moru::UISpecialAntFightArrange::PlaceSoundId, "UISound"), 1);
    EXPECT_TRUE(TipShows("25131"));
    // Further frames make sure that no late request for a fourth hero follows the refusal.
    Frames(10);
    EXPECT_EQ(slots.asked.size(), 3u);
    EXPECT_FALSE(Card(10104)->isSelect);

    // Taken out at once: the counter falls and the event carries 0.
    Tap(Card(10102), 2);
    EXPECT_EQ(slots.Ids(), (std::vector<int>{10101, 0, 10103}));
    EXPECT_EQ(HeroData().fightCount, 1);
    ASSERT_EQ(arranged.Events().size(), 4u);
    EXPECT_EQ(arranged.Events().back().count, 0);

    // Taps never raise the counter, so taking out more can reach 0: it stays there.
    HeroData().fightCount = 0;
    Tap(Card(10103), 2);
    EXPECT_EQ(slots.Ids(), (std::vector<int>{10101, 0, 0}));
    EXPECT_EQ(HeroData().fightCount, 0);
}

TEST_F(FightArrange, TheFillPutsTheBestUnplacedHeroesOnTheFreeSlotsInOrder) {
    Owned(10101, 1, 1);
    Owned(10301, 1, 1); // Legend: best
    Owned(10201, 1, 1); // Epic
    Owned(10102, 1, 1);
    OpenPanel();
    // The saved list is in rank order by now: Legend, Epic, then the two equal heroes by id, which
    // puts 10102 at index 3.
    slots.slots[1] = HeroData().antInfoList[3]; // 10102 and 10101 stand on 1 and 3
    slots.slots[3] = Moru::SaveSpecialAntMgr::Instance().GetSpecialAntById(10101);
    // The slots were filled without the panel, so it has to read them again before the fill.
    panel->RefreshList();
    HeroData().fightCount = 2;
    Press("Bottom/FirstButton");
    Frames(10);
    EXPECT_EQ(slots.Ids(), (std::vector<int>{10102, 10301, 10101}));
    EXPECT_EQ(slots.asked, std::vector<int>{2});
    // Unlike a tap, the fill raises the saved counter: one hero placed, 2 becomes 3.
    EXPECT_EQ(HeroData().fightCount, 3);
    EXPECT_TRUE(Card(10301)->isSelect);
    EXPECT_FALSE(panel->isArrangeSingle);
}

TEST_F(FightArrange, TheFillStopsWhenNoHeroIsLeft) {
    Owned(10101);
    Owned(10102);
    OpenPanel();
    Press("Bottom/FirstButton");
    Frames(12);
    // Two heroes for three slots: slot 3 is never asked for.
    EXPECT_EQ(slots.asked, (std::vector<int>{1, 2}));
    EXPECT_EQ(slots.Ids(), (std::vector<int>{10101, 10102, 0}));
    EXPECT_FALSE(panel->isArrangeSingle);
}

TEST_F(FightArrange, EqualHeroesRankByIdAndTheSaveKeepsThatOrder) {
    // The higher id is added first, so the expected order cannot come from the order of adding.
    Owned(10104, 2, 5);
    Owned(10102, 2, 5);
    Owned(10101, 1, 1);
    OpenPanel();
    std::vector<int> cards, saved;
    for (auto& c : panel->uiAntList01)
        cards.push_back(c->SaveInfo()->Id);
    for (auto& h : HeroData().antInfoList)
        saved.push_back(h->Id);
    EXPECT_EQ(cards, (std::vector<int>{10102, 10104, 10101}));
    EXPECT_EQ(saved, cards);
    Press("Bottom/FirstButton");
    Frames(12);
    EXPECT_EQ(slots.Ids(), (std::vector<int>{10102, 10104, 10101}));
    // A refresh with all three heroes placed must leave the saved order as it was.
    panel->OnRefresh();
    saved.clear();
    for (auto& h : HeroData().antInfoList)
        saved.push_back(h->Id);
    EXPECT_EQ(saved, cards);
}

TEST_F(FightArrange, StartNeedsAPlacedHeroAndBackOpensThePauseFormOnce) {
    Owned(10101);
    OpenPanel();
    Heard<Moru::FightPauseContinueEventArgs> state(*events());
    Press("Bottom/StartButton");
    EXPECT_TRUE(TipShows("20299"));
    EXPECT_EQ(slots.started, 0);
    EXPECT_TRUE(panel->gameObject()->IsActiveSelf());

    Tap(panel->uiAntList01[0].Get());
    Press("Bottom/StartButton");
    EXPECT_EQ(slots.started, 1);
    EXPECT_FALSE(panel->gameObject()->IsActiveSelf());
    // One event for two presses: the refused start sent none.
    ASSERT_EQ(state.Events().size(), 1u);
    EXPECT_EQ(state.Events()[0].state, 2);

    OpenPanel();
    ProbeForm::Openings().clear();
    engine::GameObject* back = panel->gameObject()->FindChild("Bottom/Close");
    driver->Click(back);
    // Clicked again with no extra frames between, and still only one pause form may open.
    driver->Click(back);
    Frames(5);
    ASSERT_EQ(Opened(), std::vector<std::string>{"UIPause"});
    // The cast needs the exact stored type, so the panel must pass the fight as an IFight pointer,
    // not as the derived class.
    EXPECT_EQ(std::any_cast<Moru::IFight*>(ProbeForm::Openings()[0].data), &fight);
}

TEST_F(FightArrange, DuringAGuideTheFilterWaitsTenFrames) {
    Owned(10101);
    Owned(20101);
    auto guide = harness::GuideFlag::Install();
    // Raised before the panel opens, so that opening already happens under the guide.
    guide->isGuide = true;
    OpenPanel();
    EXPECT_FALSE(panel->antToggles[1]->interactable());
    Frames(10);
    EXPECT_TRUE(panel->antToggles[1]->interactable());
    guide->isGuide = false;
    Press("ToggleMask/AntType/Toggle02");
    EXPECT_TRUE(Card(20101)->gameObject()->IsActiveSelf());
    EXPECT_FALSE(Card(10101)->gameObject()->IsActiveSelf());
}

TEST_F(FightArrange, TheUnusedRemovalAsksTheTipsFormAndEachTipsCallAddsAPlace) {
    Owned(10101);
    Owned(10102);
    OpenPanel();
    Moru::UISpecial* grid = panel->uiAntList01[0].Get();
    Moru::UISpecial* other = panel->uiAntList01[1].Get();
    ProbeForm::Openings().clear();
    // The tips data names the cards in the opposite order: the second argument arrives as uiAnt,
    // the first as uiAntClone.
    panel->CancelSelect(other, grid, grid->SaveInfo());
    Frames(10);
    ASSERT_EQ(Opened(), std::vector<std::string>{"UISpecialAntArrangeTips"});
    // A reference into the recorded opening, valid only until the openings are cleared.
    const auto& tips = std::any_cast<const Moru::UIArrangeTipsData&>(ProbeForm::Openings()[0].data);
    EXPECT_EQ(tips.uiAnt.Get(), grid);
    EXPECT_EQ(tips.uiAntClone.Get(), other);

    const int slot = HeroData().slot;
    // Two calls before a single press add up: a slot count of 4 would end at 6.
    panel->OpenTips();
    panel->OpenTips();
    ASSERT_TRUE(panel->tipsTF->IsActiveSelf());
    Press("Tips/Button");
    EXPECT_FALSE(panel->tipsTF->IsActiveSelf());
    EXPECT_EQ(HeroData().slot, slot + 2);
}

} // namespace
} // namespace herotest
