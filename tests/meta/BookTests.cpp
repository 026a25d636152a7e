// The hero collection book (429) and its hero info view on the real content: the quality
// groups and cards with their states, the collection bar, the card grid's rows, the info
// view's stats, stars, skill lines and one-time reward, and the preview's tap and turn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "colony/ui/ColonyUiTest.h"
#include "colony/ui/MainForms.h"
#include "core/Format.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "formulas/EquationUtility.h"
#include "meta/passes/UICollectSpiritInfoView.h"
#include "meta/passes/PassPanel.h"
#include "meta/passes/UIIllustrated.h"
#include "meta/passes/UIIllustratedRewardView.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveIllustratedMgr.h"
#include "shell/GameEntry.h"
#include "shell/SystemMgr.h"
#include "shell/camera/UICameraControl.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/managers/HeroTableMgrs.h"

namespace booktest {
namespace {

using harness::ProbeForm;
using harness::UiDriver;
using Moru::TaskState;
using Moru::UIFormId;

constexpr int MythHero = 10101; // made the content's one Myth hero, so its card comes first
// A plain char pointer, so each use wraps it in std::string first: two char pointers cannot be
// joined with +.
constexpr const char* Info = "BG/AntInfoView/InfoView/";

// Sets up the colony and opens the book for the tests below. They write hero states into the save
// first and then open the book, because its cards and bar are checked as of an opening.
class Book : public uitest::ColonyUiTest {
protected:
    // The real content with the stand-in main forms; the reward form is a probe that keeps
    // what it was opened with.
    void Start() {
        Prepare(true);
        // The content is edited between Prepare and StartColony, so that the book is built from
        // the changed row.
        EditRow("SpecialAnt", MythHero, {{4, "Myth"}});
        ProbeForm::Register();
        ProbeForm::Use(*content, "UIReward");
        StartColony();
    }
    // Returns the saved map itself, so tests can write to it. A hero without an entry is locked,
    // Start means collected with the reward still to claim, and Finish means the reward was taken.
    static auto& States() {
        return Moru::SavePlayerMgr::Instance().SaveData()->saveIllustratedData.AntCollect_States;
    }
    // A book that is still open is closed first, so each call gives a fresh opening. Use the
    // pointer returned by the latest call. It is null if the form did not open.
    Moru::UIIllustrated* OpenBook() {
        if (auto* open = Form(UIFormId::UIIllustrated)) Moru::GameUIMgr::Instance()->CloseUI(open);
        Frames(3);
        Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UIIllustrated);
        Frames(20); // loaded, faded in, the bar's fill run
        return dynamic_cast<Moru::UIIllustrated*>(Form(UIFormId::UIIllustrated));
    }
    static engine::GameObject* Part(Moru::UIIllustrated* book, const std::string& path) {
        return UiDriver::Find(book, path);
    }
    // A missing card is recorded as a failure, but the test goes on and gets null.
    static Moru::UICollectSpiritItem* Card(Moru::UIIllustrated* book, int heroId) {
        for (auto& group : book->collectViewList)
            for (auto& card : group->items)
                if (card && card->Id == heroId) return card.Get();
        ADD_FAILURE() << "no card of hero " << heroId;
        return nullptr;
    }
    // Lists the shown groups in list order, so comparing the result checks both which groups there
    // are and how they are sorted.
    static std::vector<std::string> GroupNames(Moru::UIIllustrated* book) {
        std::vector<std::string> out;
        for (auto& group : book->collectViewList)
            if (group && group->gameObject()->IsActiveSelf()) out.push_back(group->gameObject()->name());
        return out;
    }
    // Inactive children are left out, because a grid can hold more children than it shows: the 80
    // stars below show as few as one.
    static int ShownChildren(engine::GameObject* grid) {
        int shown = 0;
        for (size_t i = 0; i < grid->ChildCount(); ++i)
            if (grid->Child(i)->IsActiveSelf()) ++shown;
        return shown;
    }
    static std::string Text(Moru::UIIllustrated* book, const std::string& path) {
        return UiDriver::TextOf(Part(book, path));
    }
};

TEST_F(Book, GroupsRunMythToRareAndCardsShowTheirHeroesStates) {
    Start();
    // These two entries and the missing one for 10104 give the three states checked below: to
    // claim, claimed and locked.
    States().insert_or_assign(10102, TaskState::Start);
    States().insert_or_assign(10103, TaskState::Finish);
    Moru::UIIllustrated* book = OpenBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(GroupNames(book), (std::vector<std::string>{"Myth", "Legend", "Epic", "Rare"}));
    // The edit in Start made one hero Myth, so this group exists and holds exactly that card.
    EXPECT_EQ(book->collectViewList[0]->items.size(), 1u);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(book->collectViewList[1]->gameObject(), "Title")),
              Moru::FormTips::Text("76006"));
    // Every hero of the table has one card, named by its id.
    size_t cards = 0;
    for (auto& group : book->collectViewList)
        cards += group->items.size();
    // Compared with the table's own size, so the check holds when heroes are added to the content.
    EXPECT_EQ(cards, Moru::DTSpecialAntMgr::Instance().GetAllData().size());
    // The scrolled content is as tall as its groups.
    float groups = 0.f;
    for (auto& group : book->collectViewList)
        groups += group->Height();
    // The content is exactly the sum of the groups, with no gap between them. If it were shorter,
    // the last cards could not be scrolled to.
    EXPECT_FLOAT_EQ(book->CollectViec_Content->Get<engine::RectTransform>()->rect().height, groups);
    EXPECT_EQ(Card(book, 10102)->gameObject()->name(), "10102");

    struct Case {
        int hero;
        bool locked, badge;
    };
    // The badge marks a reward waiting to be claimed, so neither a claimed hero nor a locked one
    // has it.
    for (const Case& c : {Case{10102, false, true}, Case{10103, false, false}, Case{10104, true, false}}) {
        SCOPED_TRACE(c.hero);
        Moru::UICollectSpiritItem* card = Card(book, c.hero);
        EXPECT_EQ(UiDriver::Shown(card->lockMash.Get()), c.locked);
        EXPECT_EQ(UiDriver::Shown(card->newTips.Get()), c.badge);
    }
    Moru::UICollectSpiritItem* rare = Card(book, 10102);
    EXPECT_EQ(rare->ant_BG->spriteName(), "Illustrated/di_tujian_lanse_1");
    EXPECT_EQ(
        UiDriver::TextOf(rare->NameTxt->gameObject()),
        Moru::Format("<color=#4ea0f8>{0}</color>",
                     Moru::FormTips::Text(Moru::DTSpecialAntMgr::Instance().GetDataById(10102)->Name())));

    // A hero that enters the book shows its badge at the next opening.
    Moru::SaveIllustratedMgr::Instance().GetSpecialAnt(10104);
    book = OpenBook();
    EXPECT_FALSE(UiDriver::Shown(Card(book, 10104)->lockMash.Get()));
    EXPECT_TRUE(UiDriver::Shown(Card(book, 10104)->newTips.Get()));
}

// The pass's thresholds are 2, 5, 10, 20 and 30; each opening sees the thresholds around
// its own count, also after a threshold was passed since the last one.
TEST_F(Book, TheBarFillsBetweenTheThresholdReachedAndTheNextAndIsFullPastTheLast) {
    Start();
    struct Case {
        int collected;
        float fill;
        int next;
    };
    // The fill is the share of the way from the threshold reached to the next: 12 gives (12 - 10)
    // / (20 - 10) = 0.2, and 25 gives 5 / 10 = 0.5. At 30 no higher threshold is left, so the bar
    // is full and the next stays 30. The counts must rise from case to case, because entries are
    // added and not removed.
    for (const Case& c :
         {Case{0, 0.f, 2}, Case{12, 0.2f, 20}, Case{25, 0.5f, 30}, Case{30, 1.f, 30}, Case{31, 1.f, 30}}) {
        SCOPED_TRACE(c.collected);
        // The keys are simply 1, 2, 3 and so on. They need not be heroes of the table, since the
        // bar goes by the number of entries.
        while (int(States().size()) < c.collected)
            States().insert_or_assign(int(States().size()) + 1, TaskState::Start);
        Moru::UIIllustrated* book = OpenBook();
        ASSERT_NE(book, nullptr);
        EXPECT_NEAR(UiDriver::FillOf(Part(book, "BG/CollectProgress/CollectBar")), c.fill, 1e-4f);
        EXPECT_EQ(Text(book, "BG/CollectProgress/CollectTxt"),
                  Moru::Format(Moru::FormTips::Text("76026"), c.collected) + "/" + std::to_string(c.next));
        EXPECT_EQ(book->nextCollectNum, c.next);
    }
    // The count itself is not capped: 31 collected is shown over the last threshold as 31/30.
    EXPECT_EQ(Text(OpenBook(), "BG/CollectProgress/CollectTxt"),
              Moru::Format(Moru::FormTips::Text("76026"), 31) + "/30");
    EXPECT_FLOAT_EQ(Moru::UIIllustrated::CollectFill(12, 10, 20), 0.2f);
}

TEST_F(Book, ItsRewardsButtonShowsTheCollectionPassWithARowPerStep) {
    Start();
    Moru::UIIllustrated* book = OpenBook();
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(UiDriver::Shown(book->rewardView.Get()));
    driver->Click(book, "BG/CollectProgress/CollectBtn");
    Frames(5);
    ASSERT_TRUE(UiDriver::Shown(book->rewardView.Get()));
    auto* view = book->rewardView->Get<Moru::UIIllustratedRewardView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Panel(), nullptr);
    // One row for each step of the pass behind the panel. The check after it rules out that both
    // are merely empty.
    EXPECT_EQ(view->Panel()->requireList.size(), view->Panel()->Source().Steps().size());
    EXPECT_FALSE(view->Panel()->requireList.empty());
}

// The template's grid holds five cards of 180 with spacing 12 in 960 less margins of 6:
// a row is the cell's 240 and the spacing's 16 tall, with a top margin of 10, and the grid
// starts 70 below the group's top.
TEST_F(Book, AGroupIsAsTallAsTheRowsItsCardsTake) {
    Start();
    Moru::UIIllustrated* book = OpenBook();
    ASSERT_NE(book, nullptr);
    // The last group is the Rare one. It is refilled with heroes of whatever quality, since its
    // height depends on their number alone.
    Moru::UICollectViewItem* group = book->collectViewList.back().Get();
    const auto all = Moru::DTSpecialAntMgr::Instance().GetAllData();
    // Five cards fit exactly: 5 * 180 + 4 * 12 = 948, which is 960 less the two margins of 6. A
    // sixth card starts a new row, so 6 cards are 2 * 256 + 10 + 70 = 592 tall. The first element
    // is spelled as a pair to give the list its type.
    for (auto [cards, rows] : {std::pair{5, 1}, {6, 2}, {10, 2}, {11, 3}}) {
        SCOPED_TRACE(cards);
        group->SetItemInfo(Moru::QualityType::Rare, {all.begin(), all.begin() + cards});
        EXPECT_EQ(group->rowNum, 5);
        EXPECT_FLOAT_EQ(group->Height(), 256.f * float(rows) + 10.f + 70.f);
        EXPECT_FLOAT_EQ(group->gameObject()->Get<engine::RectTransform>()->rect().height, group->Height());
    }
    // A card size of 0 would mean dividing by zero, and below a card of 200 does not fit in the 80
    // left between the margins. Both give one card per row, so the row count can still be worked
    // out from it.
    EXPECT_EQ(Moru::UICollectViewItem::CardsPerRow(100.f, 0.f, 0.f, 0.f, 0.f), 1);
    EXPECT_EQ(Moru::UICollectViewItem::CardsPerRow(100.f, 10.f, 10.f, 200.f, 10.f), 1);
}

TEST_F(Book, TheInfoViewShowsTheHeroAtItsCapsAndPaysItsRewardOnce) {
    Start();
    // Start is the state with a reward waiting, without which the view would show no reward
    // button.
    States().insert_or_assign(MythHero, TaskState::Start);
    Moru::UIIllustrated* book = OpenBook();
    ASSERT_NE(book, nullptr);
    driver->Click(Card(book, MythHero)->gameObject());
    Moru::UICollectSpiritInfoView* view = book->AntInfoView.Get();
    ASSERT_TRUE(UiDriver::Shown(view->gameObject()));

    const auto* hero = Moru::DTSpecialAntMgr::Instance().GetDataById(MythHero);
    const std::string name = Moru::FormTips::Text(hero->Name());
    EXPECT_EQ(Text(book, std::string(Info) + "AntInfo/NameTxt"),
              Moru::Format("<color=#E67F06>{0}</color>", name));
    EXPECT_EQ(Text(book, std::string(Info) + "AntInfo/Quality/QualityTxt"),
              Moru::Format("<color=#FF0300>{0}</color>", Moru::FormTips::Text("76007")));
    EXPECT_EQ(Text(book, std::string(Info) + "AntInfo/LvTxt"), "Lv.100000");
    // The expected attack comes from the game's own formula at level 100000 and 16 stars. The view
    // shows these caps, although the save only says that the hero is in the book.
    const Moru::IdleNum atk = Moru::EquationUtility::GetATK_SpecialAnt(
        Moru::IdleNum(hero->ATK()), 100000, 16, 30, Moru::QualityType::Myth, hero->ATKFactor(), -1.f);
    EXPECT_EQ(Text(book, std::string(Info) + "AntInfo/Info/AtkInfo/ATKTxt"), atk.ToStringTwoPoint());
    // Only the label in front of the power is compared, not the number after it.
    EXPECT_TRUE(
        Text(book, std::string(Info) + "AntInfo/CPBox/CPTxt").starts_with(Moru::FormTips::Text("2008")));
    // Sixteen stars: one super diamond.
    engine::GameObject* stars = Part(book, std::string(Info) + "AntInfo/StarGrid");
    EXPECT_TRUE(UiDriver::Shown(stars->Child(0)));
    EXPECT_FALSE(UiDriver::Shown(stars->Child(1)));
    EXPECT_EQ(UiDriver::SpriteOf(stars->Child(0)), "SpecialAnt/icon_chaojizuanshi");
    EXPECT_EQ(Text(book, std::string(Info) + "rewardBtn/rewardNumTxt"), "x5");

    // The amount is copied before the click, so the rise can be compared however many diamonds the
    // colony starts with.
    const int diamonds = Moru::SaveBagMgr::Instance().GetItem(412, false)->Num;
    driver->Click(book, std::string(Info) + "rewardBtn");
    EXPECT_EQ(Moru::SaveIllustratedMgr::Instance().GetAntCollectStates(MythHero), TaskState::Finish);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetItem(412, false)->Num, diamonds + 5);
    const ProbeForm::Opening* reward = ProbeForm::Last("UIReward");
    ASSERT_NE(reward, nullptr);
    // any_cast throws unless the form was opened with exactly this shared pointer type, so this
    // line also checks the type handed over.
    auto data = std::any_cast<std::shared_ptr<Moru::UIRewardData>>(reward->data);
    ASSERT_EQ(data->awardDic.size(), 1u);
    // The popup lists the reward under key 33 with its amount as text, while the bag holds the
    // same five under item 412.
    EXPECT_EQ(data->awardDic.begin()->first, 33);
    EXPECT_EQ(data->awardDic.begin()->second, "5");
    EXPECT_FALSE(UiDriver::Shown(Part(book, std::string(Info) + "rewardBtn")));
    // The claim reaches the card in the list at once, without reopening the book. That is why the
    // view is handed the card as well as the hero.
    EXPECT_FALSE(UiDriver::Shown(Card(book, MythHero)->newTips.Get()));

    // Claimed: no button again, and a hero never owned shows none either.
    view->SetSpriteInfo(*hero, Card(book, MythHero));
    EXPECT_FALSE(UiDriver::Shown(Part(book, std::string(Info) + "rewardBtn")));
    view->SetSpriteInfo(*Moru::DTSpecialAntMgr::Instance().GetDataById(10104), Card(book, 10104));
    EXPECT_FALSE(UiDriver::Shown(Part(book, std::string(Info) + "rewardBtn")));
    // Showing the view twice more has paid nothing: the stock is still just five above the start.
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetItem(412, false)->Num, diamonds + 5);
}

TEST_F(Book, StarsShowTheirTierOfFiveAndPastEightyAllButTen) {
    Start();
    Moru::UIIllustrated* book = OpenBook();
    ASSERT_NE(book, nullptr);
    // A grid of its own with 80 images, so that the large counts below have enough children to
    // show.
    engine::GameObject* grid = engine::GameObject::Create("Stars", book->gameObject());
    for (int i = 0; i < 80; ++i)
        engine::GameObject::Create("Star", grid)->AddComponent<engine::Image>();
    struct Case {
        int stars, shown;
        const char* sprite;
    };
    // Every five stars move to the next sprite and the count starts again: 6 shows 1 diamond, 10
    // shows 5, and 80 shows (80 - 1) % 5 + 1 = 5. Past 80 the rule changes to all but ten, so 81
    // shows 71.
    for (const Case& c :
         {Case{1, 1, "SpecialAnt/icon_xingxing"}, Case{3, 3, "SpecialAnt/icon_xingxing"},
          Case{5, 5, "SpecialAnt/icon_xingxing"}, Case{6, 1, "SpecialAnt/icon_zuanshi"},
          Case{10, 5, "SpecialAnt/icon_zuanshi"}, Case{16, 1, "SpecialAnt/icon_chaojizuanshi"},
          Case{80, 5, "SpecialAnt/icon_chaojizuanshi"}, Case{81, 71, "SpecialAnt/icon_chaojizuanshi"}}) {
        SCOPED_TRACE(c.stars);
        book->AntInfoView->SetGridStarImage(grid, c.stars);
        EXPECT_EQ(ShownChildren(grid), c.shown);
        EXPECT_EQ(UiDriver::SpriteOf(grid->Child(0)), c.sprite);
    }
}

// Skill 1 of the Myth hero, given three levels, a one-entry effect text ("{0}% effect for
// {2} s"), and per-level lists of which the first duration list is one entry short.
TEST_F(Book, ASkillShowsALineForEachLevelAndAShortListLeavesItsEntriesEmpty) {
    // Prepared step by step instead of through Start, because the skill row has to be edited
    // before the colony starts as well.
    Prepare(true);
    EditRow("SpecialAnt", MythHero, {{4, "Myth"}});
    // The lists are read by level: level 2 takes 20, 5 and 8. Level 3 takes 30 and 6 but finds no
    // third entry in the last list.
    EditRow("SpecialAntSkill", 1, {{3, "1|2|3"}, {4, "10|20|30"}, {5, "0#4|5|6"}, {6, "0#7|8"}});
    StartColony();
    // Capturing begins before the panel is opened, so that an error logged while its lines are
    // built is caught.
    engine::LogCapture log;
    Moru::UIIllustrated* book = OpenBook();
    ASSERT_NE(book, nullptr);
    driver->Click(Card(book, MythHero)->gameObject());
    driver->Click(book, std::string(Info) + "SkillGrid/Skill/Button");
    engine::GameObject* panel = Part(book, std::string(Info) + "SkillPanel");
    ASSERT_TRUE(UiDriver::Shown(panel));
    const std::string pattern = Moru::FormTips::Text("1150001");
    const auto* skill = Moru::DTSpecialAntSkillMgr::Instance().GetDataById(1);
    EXPECT_EQ(Text(book, std::string(Info) + "SkillPanel/Skill/NameTxt"),
              Moru::FormTips::Text(skill->Name()) + "(Lv3)");
    engine::GameObject* grid = Part(book, std::string(Info) + "SkillPanel/Skill/Mask/MsgGrid");
    std::vector<std::string> lines;
    for (size_t i = 0; i < grid->ChildCount(); ++i)
        if (grid->Child(i)->IsActiveSelf()) lines.push_back(UiDriver::TextOf(grid->Child(i)));
    // All three numbers are handed to the pattern, which decides what it prints: it uses {0} and
    // {2}, so level 1 shows 10 and 7. The missing duration becomes empty text, and the line itself
    // is still shown.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  Moru::Format("<color=#FFD700>Lv1:{0}</color>", Moru::Format(pattern, "10", "4", "7")),
                  Moru::Format("<color=#FFD700>Lv2:{0}</color>", Moru::Format(pattern, "20", "5", "8")),
                  Moru::Format("<color=#FFD700>Lv3:{0}</color>", Moru::Format(pattern, "30", "6", ""))}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "BuffDuration01 has 2 entries for 3 levels"));
    // The panel's backdrop closes it; another tap rebuilds the lines instead of adding to them.
    driver->Click(panel);
    EXPECT_FALSE(UiDriver::Shown(panel));
    driver->Click(book, std::string(Info) + "SkillGrid/Skill/Button");
    // Three lines and not six, so the lines of the first opening were not left showing.
    EXPECT_EQ(ShownChildren(grid), 3);
}

TEST_F(Book, APreviewTapPlaysTheAttackAndAPressOnlyTurnsTheModel) {
    Start();
    States().insert_or_assign(MythHero, TaskState::Start);
    Moru::UIIllustrated* book = OpenBook();
    ASSERT_NE(book, nullptr);
    driver->Click(Card(book, MythHero)->gameObject());
    Frames(5); // the model arrives
    engine::Transform* model = Moru::UICameraControl::Instance()->GetUIModel(MythHero);
    ASSERT_NE(model, nullptr);
    auto* anim = model->gameObject()->Get<Moru::EntityMoru>()->m_Anim.Get();
    ASSERT_NE(anim, nullptr);
    // The name is kept as a copy to compare with later. The test needs no knowledge of what the
    // state is called.
    const std::string idle = anim->CurrentStateName();
    engine::GameObject* image = Part(book, std::string(Info) + "AntBox/RawImage");
    const glm::vec2 at = UiDriver::ScreenPoint(image);

    // The game runs at 30 frames a second. A still press of half a second, then one of
    // more, dragged 100 pixels right: the model turns, and it does not attack.
    driver->Hold(at, 15);
    driver->Frames(20);
    EXPECT_EQ(anim->CurrentStateName(), idle);
    // Taken after the still press, so the angle measured below comes from the drag alone.
    const glm::quat before = model->localRotation();
    driver->Press(at);
    // The drag and the wait after it keep the finger down for about 30 frames, a full second, so
    // the release does not count as a tap either.
    driver->MoveTo(at + glm::vec2(100.f, 0.f), 10);
    driver->Frames(20);
    driver->Release(3);
    EXPECT_GT(engine::Quat::Angle(before, model->localRotation()), 1.f);
    EXPECT_EQ(anim->CurrentStateName(), idle);

    // A third of a second is a tap.
    driver->Hold(at, 10);
    // A short wait, so that the state is read while the attack can still be playing and has not
    // gone back to idle.
    driver->Frames(12);
    EXPECT_NE(anim->CurrentStateName(), idle);
}

TEST_F(Book, TheRightPanelsAlbumButtonOpensTheBook) {
    Prepare(false);
    StartColony();
    Moru::SystemMgr::Instance()->UnlockSystem(Moru::SystemType::War, false);
    Moru::SystemMgr::Instance()->UnlockSystem(Moru::SystemType::ExpandMenu, false);
    auto* low = Moru::GameUIMgr::Instance()->uiMainLow.Get();
    Frames(5);
    driver->Click(low, "RightPanel/Menu/Expand/Button");
    driver->Click(low, "RightPanel/Menu/BtnGrid/Illustrated");
    // Waits for the form itself rather than a fixed time, because it is opened by the button and
    // not by OpenBook. The 20 frames after it match the wait in OpenBook.
    ASSERT_TRUE(RunUntil([&] { return Form(UIFormId::UIIllustrated) != nullptr; }, 60));
    Frames(20);
    auto* book = dynamic_cast<Moru::UIIllustrated*>(Form(UIFormId::UIIllustrated));
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(GroupNames(book).empty());
    driver->Click(book, "BG/Close");
    Frames(20);
    EXPECT_EQ(Form(UIFormId::UIIllustrated), nullptr);
}

} // namespace
} // namespace booktest
