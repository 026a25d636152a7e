/*
 * Drives the evolution board through simulated presses, drags and taps, and checks the outcome in
 * the board model, the widgets and the save. A typical test fills the save with pieces or bag
 * contents, opens the form so that it builds its widgets from that save, acts on it and then
 * compares the three. That order matters, because the opened form shows what was saved before it
 * was created. Cells are addressed as {len, row}, where len is the line counted from the top and
 * row is the column. Bags land in random empty cells, so tests look up a bag's cell or search for
 * a free one instead of fixing it in advance.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "EvolutionTestSupport.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/Graphic.h"
#include "heroes/insects/UIDomestic.h"
#include "heroes/insects/UIEvolution.h"
#include "platform/Tween.h"
#include "save/records/SaveDomesticMgr.h"
#include "save/records/SaveInsectDebrisMgr.h"

namespace herotest {
namespace {

using Moru::InsectBoard;
using Moru::InsectType;
using Moru::UIDragBag;
using Moru::UIDragImg;
using Moru::UIEvolution;
using uitest::UiDriver;
using Cell = InsectBoard::Cell;

// Adds nothing to the base fixture, which supplies the helpers for laying pieces, opening the form
// and dragging. It only gives the tests below their own suite name.
class EvolutionForm : public EvolutionFormTest {};

TEST_F(EvolutionForm, TheBoardIsMeasuredFromItsLaidOutCellsAndShowsTheSave) {
    // A laid piece is a cell, an id, a level and a flag. Without the last two it is a level-1
    // part, and false in the last place makes it a whole insect.
    Lay({{{2, 3}, LocustHead, 2}, {{5, 0}, SpiderLeg, 3, false}});
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    // A frame after creation the layout has placed the cells: 120-unit cells 10 apart.
    EXPECT_EQ(form->h, 130);
    EXPECT_EQ(form->w, 130);
    EXPECT_FLOAT_EQ(form->MaxY(), PointOf(form, {0, 0}).y);
    EXPECT_FLOAT_EQ(form->MinX(), PointOf(form, {0, 0}).x);
    EXPECT_FLOAT_EQ(form->MinY(), PointOf(form, {8, 5}).y);
    EXPECT_FLOAT_EQ(form->MaxX(), PointOf(form, {8, 5}).x);
    // A 120-unit cell reaches 60 units from its centre, so an offset of 50 on both axes lies near
    // a corner but still inside the cell and clear of the 10-unit gap.
    for (int l = 0; l < InsectBoard::Lines; ++l)
        for (int r = 0; r < InsectBoard::Columns; ++r) {
            // Every cell's centre, and points up to 50 units off it either way, map back onto it.
            for (glm::vec2 off : {glm::vec2(0.f), glm::vec2(50.f, -50.f), glm::vec2(-50.f, 50.f)})
                EXPECT_EQ(form->CellAt(PointOf(form, {l, r}) + off), (Cell{l, r}));
        }

    UIDragImg* part = PieceIn(form, {2, 3});
    ASSERT_TRUE(part);
    EXPECT_EQ(UiDriver::TextOf(part->gameObject()->FindChild("lvTxt")), "2");
    EXPECT_EQ(UiDriver::SpriteOf(part->icon->gameObject()),
              Debris().GetDebrisLvIcon(InsectType::Locust, Moru::PartsType::Head, 2));
    // A whole insect hides the part icon and shows its level as lit stars instead. Level 3 lights
    // the first three of the four.
    UIDragImg* insect = PieceIn(form, {5, 0});
    ASSERT_TRUE(insect);
    EXPECT_FALSE(UiDriver::Shown(insect->icon->gameObject()));
    std::vector<bool> lit;
    for (auto* star : insect->stars)
        lit.push_back(UiDriver::Shown(star->gameObject()));
    EXPECT_EQ(lit, (std::vector<bool>{true, true, true, false}));

    // Six bags in six distinct empty cells; the templates and the panel hidden.
    std::set<std::pair<int, int>> bagCells;
    for (const auto& bag : form->dragBagList) {
        ASSERT_TRUE(bag);
        EXPECT_TRUE(form->GridOf({bag->len, bag->row})->IsStorageBag());
        EXPECT_FALSE(form->GridOf({bag->len, bag->row})->IsDebrisOfItem());
        bagCells.insert({bag->len, bag->row});
    }
    // The set drops duplicates, so two bags sharing one cell would leave fewer than six entries.
    EXPECT_EQ(bagCells.size(), 6u);
    EXPECT_FALSE(bagCells.count({2, 3}) || bagCells.count({5, 0}));
    EXPECT_FALSE(UiDriver::Shown(form->uiDragImg->gameObject()));
    EXPECT_FALSE(UiDriver::Shown(form->uiDragBag->gameObject()));
    EXPECT_FALSE(UiDriver::Shown(form->evPanel.Get()));
}

// The dropped piece need not touch both of the others. At {4, 3}, for example, it touches only {4,
// 2}, and {4, 1} joins through that one. The merged piece stands in the drop cell, not in a cell
// of the pair.
TEST_F(EvolutionForm, DraggingTheThirdPartBesideTwoMergesThemInThatCell) {
    Lay({{{4, 1}, LocustLeg}, {{4, 2}, LocustLeg}, {{0, 5}, LocustLeg}, {{7, 4}, LocustHead}});
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    // Any empty neighbour of the pair will do; the bags took random cells.
    const Cell target =
        FirstFree(form, {Cell{4, 3}, Cell{4, 0}, Cell{3, 1}, Cell{3, 2}, Cell{5, 1}, Cell{5, 2}});
    // A len of -1 stands for no free candidate, and the drag needs a real cell to aim at.
    ASSERT_NE(target.len, -1);
    Drag(form, {0, 5}, target);

    UIDragImg* merged = PieceIn(form, target);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->lv, 2);
    EXPECT_EQ(merged->id, LocustLeg);
    for (Cell c : {Cell{4, 1}, Cell{4, 2}, Cell{0, 5}}) {
        EXPECT_FALSE(form->GridOf(c)->HaveItem()) << c.len << "," << c.row;
        // The old widgets must have left the cell in the scene tree too. Checking only the board's
        // record would miss a picture left behind in a freed cell.
        EXPECT_EQ(form->GridOf(c)->gameObject()->ChildCount(), 0u);
    }
    // Four pieces were laid, three went into the merge and one came out, so 4 - 3 + 1 = 2 remain.
    // The merged piece is the last entry in the save.
    ASSERT_EQ(Saved().size(), 2u);
    EXPECT_EQ(Saved().back()->lv, 2);
    EXPECT_EQ((Cell{Saved().back()->len, Saved().back()->row}), target);
    EXPECT_TRUE(PieceIn(form, {7, 4})); // the other piece is untouched
    ExpectWidgetsMatchBoard(form);
}

TEST_F(EvolutionForm, ABagOfThreeLevel2PiecesPerPartTappedEmptyMergesIntoFiveLevel3Parts) {
    // Five ids with three pieces each put 15 level-2 parts in the bag. All fit on the board at
    // once, since 54 cells less six bags leave 48.
    for (int id = SpiderLeg; id < SpiderLeg + 5; ++id)
        Debris().DebrisEnterBag(InsectType::Spider, 2, true, id, 3);
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    EmptyBag(form, InsectType::Spider);
    EXPECT_EQ(Debris().GetNumForBag(InsectType::Spider), 0);
    EXPECT_EQ(UiDriver::TextOf(form->BagWidget(InsectType::Spider)->numText->gameObject()), "0");
    ASSERT_EQ(Saved().size(), 15u);
    ExpectWidgetsMatchBoard(form);
    // Three equal parts give one part a level higher, so the 15 level-2 parts end as five at level
    // 3, one for each id from 6 to 10.
    MergeTriples(form, InsectType::Spider);
    std::set<int> ids;
    for (const auto& p : form->Board().Pieces()) {
        EXPECT_EQ(p->info->lv, 3);
        ids.insert(p->info->id);
    }
    EXPECT_EQ(ids, (std::set<int>{6, 7, 8, 9, 10}));
    EXPECT_EQ(Saved().size(), 5u);
    ExpectWidgetsMatchBoard(form);
}

// Covers two separate effects of a drop on one board: a group larger than three, and a drop on an
// occupied cell that completes a group. The Spider pieces and the head lie away from the Locust
// block, so the first merge leaves them in place for the second.
TEST_F(EvolutionForm, MergesReplaceMembersLeaveTheRestAndMoveTheDisplacedPiece) {
    // Six connected legs and a seventh dragged beside them: two level-2 legs, one leg left.
    Lay({{{2, 0}, LocustLeg},
         {{2, 1}, LocustLeg},
         {{2, 2}, LocustLeg},
         {{3, 0}, LocustLeg},
         {{3, 1}, LocustLeg},
         {{3, 2}, LocustLeg},
         {{7, 5}, LocustLeg},
         // A head between two Spider legs, and a third Spider leg dropped on the head.
         {{5, 2}, LocustHead},
         {{5, 1}, SpiderLeg},
         {{5, 3}, SpiderLeg},
         {{0, 5}, SpiderLeg}});
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    // These are the eight cells bordering the two-by-three block. Six bags cannot cover all eight,
    // so at least two are free wherever the bags land.
    const Cell target = FirstFree(form, {Cell{2, 3}, Cell{3, 3}, Cell{1, 0}, Cell{1, 1}, Cell{1, 2},
                                         Cell{4, 0}, Cell{4, 1}, Cell{4, 2}});
    ASSERT_NE(target.len, -1);
    Drag(form, {7, 5}, target);
    int level1 = 0, level2 = 0;
    for (const auto& p : form->Board().Pieces())
        if (p->info->id == LocustLeg) (p->info->lv == 1 ? level1 : level2) += 1;
    EXPECT_EQ(level2, 2);
    EXPECT_EQ(level1, 1);
    // One of the two level-2 legs must stand in the drop cell. The cell of the other is left open
    // here.
    ASSERT_TRUE(PieceIn(form, target));
    EXPECT_EQ(PieceIn(form, target)->lv, 2);
    ExpectWidgetsMatchBoard(form);

    // The widget pointer is kept so that the later check proves the same head widget was moved,
    // not removed and built anew.
    auto* head = PieceIn(form, {5, 2});
    ASSERT_TRUE(head);
    // The dragged leg takes the head's cell, which puts legs at {5, 1}, {5, 2} and {5, 3} in a
    // row. They merge in the middle, and the two outer cells become free for the displaced head.
    Drag(form, {0, 5}, {5, 2});
    UIDragImg* merged = PieceIn(form, {5, 2});
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->id, SpiderLeg);
    EXPECT_EQ(merged->lv, 2);
    // The head moved into the first freed cell.
    EXPECT_EQ(PieceIn(form, {5, 1}), head);
    EXPECT_FALSE(form->GridOf({5, 3})->HaveItem());
    EXPECT_FALSE(form->GridOf({0, 5})->HaveItem());
    ExpectWidgetsMatchBoard(form);
    EXPECT_EQ(Saved().size(), form->Board().Pieces().size());
}

TEST_F(EvolutionForm, AWholeInsectMergedOnTheBoardRaisesAndRedrawsTheDomesticInsect) {
    Moru::SaveDomesticMgr::Instance().InsectRisingStar(nullptr, InsectType::Spider, 1);
    // The third insect has a different id from the pair. Whole insects match by kind and level
    // alone, so the three still merge, which three parts with these ids would not do.
    Lay({{{1, 1}, SpiderLeg, 1, false}, {{1, 2}, SpiderLeg, 1, false}, {{7, 0}, SpiderLeg + 2, 1, false}});
    // The domestic form opens the board from its star panel, with itself.
    auto* domestic = Open<Moru::UIDomestic>(Moru::UIFormId::UIDomestic);
    ASSERT_TRUE(domestic);
    driver->Click(domestic, Moru::UIDomestic::kToggle02.path);
    driver->Click(domestic, Moru::UIDomestic::kStarButton.path);
    UIEvolution* form = nullptr;
    // The predicate also assigns the form, so the pointer is ready as soon as the wait succeeds.
    // If the wait runs out it is still null, and the assertion after it stops the test.
    RunUntil(
        [&] { return (form = dynamic_cast<UIEvolution*>(Form(Moru::UIFormId::UIEvolution))) != nullptr; },
        200);
    ASSERT_TRUE(form);
    Frames(2);
    EXPECT_EQ(form->domestic, static_cast<Moru::IDomesticView*>(domestic));
    // The image is fetched once and its colour is read again after the merge, so the redraw has to
    // recolour this same image.
    auto* star2 = domestic->gameObject()->FindChild(Moru::UIDomestic::kStar2.path)->Get<engine::Image>();
    EXPECT_EQ(star2->color, glm::vec4(0.5f, 0.5f, 0.5f, 1.f));

    const Cell target =
        FirstFree(form, {Cell{1, 3}, Cell{1, 0}, Cell{0, 1}, Cell{0, 2}, Cell{2, 1}, Cell{2, 2}});
    ASSERT_NE(target.len, -1);
    Drag(form, {7, 0}, target);
    UIDragImg* insect = PieceIn(form, target);
    ASSERT_TRUE(insect);
    EXPECT_FALSE(insect->isDebris);
    EXPECT_EQ(insect->lv, 2);
    EXPECT_EQ(insect->id, SpiderLeg); // the first member's row
    // The merge reaches beyond the board: three level-1 insects make one of level 2, and the star
    // count in the domestic record becomes 2 as well.
    EXPECT_EQ(Moru::SaveDomesticMgr::Instance().DomesticData()->insectList[0]->star, 2);
    EXPECT_EQ(star2->color, glm::vec4(0.f)); // redrawn
    std::vector<bool> lit;
    for (auto* star : insect->stars)
        lit.push_back(UiDriver::Shown(star->gameObject()));
    EXPECT_EQ(lit, (std::vector<bool>{true, true, false, false}));
}

// Both drops leave the number of pieces unchanged. What differs is where they end: a drop outside
// the cells returns the piece, while a drop on an unequal piece gives the dragged one the cell and
// pushes the other aside.
TEST_F(EvolutionForm, DropsThatDoNotMergeMoveFlyBackOrExchange) {
    // A level-3 part, a pair of heads and a lone leg.
    Lay({{{1, 1}, LocustLeg, 3}, {{3, 3}, LocustHead}, {{6, 2}, SpiderLeg}});
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    // A level-3 part released above the board, far from its slot, flies back.
    const glm::vec2 from = PointOf(form, {1, 1});
    Path({from, from + glm::vec2(0.f, 500.f)});
    EXPECT_TRUE(PieceIn(form, {1, 1}));
    EXPECT_EQ(Saved().size(), 3u);
    // Dropped on another piece that does not merge: the leg takes the cell and the head
    // moves to the nearest empty cell around it.
    auto* head = PieceIn(form, {3, 3});
    ASSERT_TRUE(head);
    // The model piece is kept next to its widget, so that the board's idea of the new cell and the
    // widget standing there can be checked separately.
    const auto headPiece = head->piece;
    // The search has to run before the drag, because the drag itself changes which cells are
    // empty.
    const auto nearest = form->Board().RingSearch({3, 3});
    ASSERT_TRUE(nearest);
    Drag(form, {6, 2}, {3, 3});
    UIDragImg* leg = PieceIn(form, {3, 3});
    ASSERT_TRUE(leg);
    EXPECT_EQ(leg->id, SpiderLeg);
    EXPECT_FALSE(form->GridOf({6, 2})->HaveItem());
    EXPECT_EQ(headPiece->At(), *nearest);
    EXPECT_EQ(PieceIn(form, *nearest), head);
}

TEST_F(EvolutionForm, PiecesDropIntoTheirOwnBagOnlyAndBagsDroppedOnBagsExchange) {
    Lay({{{0, 0}, SpiderLeg, 2}, {{0, 1}, LocustLeg}});
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    UIDragBag* spiders = form->BagWidget(InsectType::Spider);
    ASSERT_TRUE(spiders);
    // The bag's cell is read from the widget, since its place differs from run to run.
    const Cell spiderBag{spiders->len, spiders->row};

    // A Locust part dropped on the Spider bag flies back to its cell.
    Drag(form, {0, 1}, spiderBag);
    EXPECT_TRUE(PieceIn(form, {0, 1}));
    EXPECT_EQ(Debris().GetNumForBag(InsectType::Spider), 0);
    // A Spider part goes in: one stack of one, and off the board and the save.
    Drag(form, {0, 0}, spiderBag);
    EXPECT_FALSE(form->GridOf({0, 0})->HaveItem());
    // The bag keeps stacks by id and level with a count, so the single level-2 leg appears as one
    // stack of count 1 and the label shows the total, 1.
    const auto* stacks = Debris().GetDebrisListInfo(false, InsectType::Spider);
    ASSERT_EQ(stacks->size(), 1u);
    EXPECT_EQ((*stacks)[0]->id, SpiderLeg);
    EXPECT_EQ((*stacks)[0]->lv, 2);
    EXPECT_EQ((*stacks)[0]->count, 1);
    EXPECT_EQ(UiDriver::TextOf(spiders->numText->gameObject()), "1");
    ASSERT_EQ(Saved().size(), 1u);
    EXPECT_EQ(Saved()[0]->id, LocustLeg);

    // A bag dropped on another (kinds with no pieces out, so nothing is swept on the way)
    // takes its cell; the other moves to the nearest empty cell around it.
    UIDragBag* dropped = form->BagWidget(InsectType::Scorpion);
    UIDragBag* other = form->BagWidget(InsectType::Beatle);
    ASSERT_TRUE(dropped && other);
    // Both cells are copied before the drag, because the drag rewrites len and row on the two
    // widgets and the old values are needed for the checks.
    const Cell from{dropped->len, dropped->row}, onto{other->len, other->row};
    const auto nearest = form->Board().RingSearch(onto);
    ASSERT_TRUE(nearest);
    Drag(form, from, onto);
    EXPECT_EQ((Cell{dropped->len, dropped->row}), onto);
    EXPECT_EQ((Cell{other->len, other->row}), *nearest);
    EXPECT_EQ(form->GridOf(onto)->itemBag.Get(), dropped);
    EXPECT_EQ(form->GridOf(*nearest)->itemBag.Get(), other);
    // The cell's itemBag and the scene parent are separate records of where a bag stands. Both
    // must name the new cell, or the bag would be drawn in one place and looked up in another.
    EXPECT_EQ(other->gameObject()->transform()->parent(), form->GridOf(*nearest)->gameObject()->transform());
    EXPECT_FALSE(form->GridOf(from)->HaveItem());
}

// With 48 pieces and six bags all 54 cells are taken, so a displaced piece has no empty cell to go
// to. It takes the cell that the dragged piece left, which makes the drop a plain swap.
TEST_F(EvolutionForm, OnAFullBoardADropOnAnotherPieceSwapsAndABagGivesNothing) {
    // Lines 0 to 7 full of pieces (the bags take line 8): Locust heads, a Spider leg in
    // the top left corner and a Scorpion leg in the bottom right one.
    constexpr int ScorpionLeg = 11;
    std::vector<Laid> laid;
    for (int l = 0; l < 8; ++l)
        for (int r = 0; r < InsectBoard::Columns; ++r)
            laid.push_back({{l, r}, LocustHead, 2});
    // The two corner pieces have no equal on the board, so neither can merge with its new
    // neighbours after the swap. The heads around them are all equal, but they are not moved.
    laid.front().id = SpiderLeg;
    laid.back().id = ScorpionLeg;
    Lay(laid);
    Debris().DebrisEnterBag(InsectType::Spider, 1, true, SpiderLeg, 2);
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    ASSERT_FALSE(form->HaveEmptyGrid());
    UIDragImg* spider = PieceIn(form, {0, 0});
    UIDragImg* scorpion = PieceIn(form, {7, 5});
    ASSERT_TRUE(spider && scorpion);

    Drag(form, {0, 0}, {7, 5});
    EXPECT_EQ(PieceIn(form, {7, 5}), spider);
    EXPECT_EQ(PieceIn(form, {0, 0}), scorpion);
    ExpectWidgetsMatchBoard(form);

    UIDragBag* bag = form->BagWidget(InsectType::Spider);
    ASSERT_TRUE(bag);
    // Two quick taps would normally take a piece out. With no free cell the bag keeps its count of
    // 2 and the save stays at 48 pieces.
    driver->Click(bag->gameObject());
    driver->Click(bag->gameObject());
    EXPECT_EQ(Debris().GetNumForBag(InsectType::Spider), 2);
    EXPECT_EQ(Saved().size(), 48u);
}

TEST_F(EvolutionForm, ABagTappedTwiceQuicklyGivesOnePieceAndASlowSecondTapNone) {
    Debris().DebrisEnterBag(InsectType::Spider, 2, true, SpiderLeg, 3);
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    UIDragBag* bag = form->BagWidget(InsectType::Spider);
    ASSERT_TRUE(bag);
    EXPECT_EQ(UiDriver::TextOf(bag->numText->gameObject()), "3");

    // Two taps a few frames apart: one piece, which flies from the bag into a free cell.
    driver->Click(bag->gameObject());
    driver->Click(bag->gameObject());
    // The piece is in the save at once, before its flight ends. The wait that follows lets the
    // flight finish, after which the widget stands in its cell at unit scale.
    ASSERT_EQ(Saved().size(), 1u);
    EXPECT_EQ(UiDriver::TextOf(bag->numText->gameObject()), "2");
    Seconds(0.6f);
    const Cell at{Saved()[0]->len, Saved()[0]->row};
    UIDragImg* img = PieceIn(form, at);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->lv, 2);
    EXPECT_EQ(img->gameObject()->transform()->localScale(), glm::vec3(1.f));

    // A tap 0.3 s or more after the remembered one only becomes the remembered tap.
    driver->Click(bag->gameObject());
    // This tap starts a new pair, so its time becomes the remembered one. The next tap is held
    // back on the same clock until at least 0.3 s have passed.
    const double first = bag->firstClicked;
    RunUntil([&] { return engine::Time::realSinceStart >= first + 0.3; }, 100);
    driver->Click(bag->gameObject());
    EXPECT_EQ(Saved().size(), 1u);
    EXPECT_EQ(UiDriver::TextOf(bag->numText->gameObject()), "2");
    // The late tap replaces the remembered time instead of being dropped, so a further quick tap
    // would pair with it.
    EXPECT_GE(bag->firstClicked, first + 0.3);
}

// Shows that sweeping goes by kind and happens along the way, not only at the release. The Locust
// line crossed first must stay whole, and a cell passed twice must count once.
TEST_F(EvolutionForm, ADraggedBagSweepsThePiecesOfItsKindItPasses) {
    // Lines 0 to 7 full, so the six bags take line 8: line 7 holds Spider parts, line 6
    // Locust parts, the rest Locust heads of level 2.
    std::vector<Laid> laid;
    for (int l = 0; l < 8; ++l)
        for (int r = 0; r < InsectBoard::Columns; ++r)
            laid.push_back({{l, r},
                            l == 7   ? SpiderLeg + r % 5
                            : l == 6 ? LocustLeg
                                     : LocustHead,
                            l < 6 ? 2 : 1});
    Lay(laid);
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    UIDragBag* bag = form->BagWidget(InsectType::Spider);
    ASSERT_TRUE(bag);
    ASSERT_EQ(bag->len, 8);
    const int c = bag->row;
    // Going to the farther end makes the sweep at least four cells long. From column 2 it runs to
    // 5 and from column 3 to 0, four cells each; from either corner it covers all six.
    const int end = c >= 3 ? 0 : 5; // the far end of line 7
    // Up over its Spider part onto a Locust, back down, then along line 7 to its end.
    Path({PointOf(form, {8, c}), PointOf(form, {6, c}), PointOf(form, {7, c}), PointOf(form, {7, end})}, 10);

    const int swept = std::abs(end - c) + 1;
    EXPECT_EQ(UiDriver::TextOf(bag->numText->gameObject()), std::to_string(swept));
    EXPECT_EQ(Debris().GetNumForBag(InsectType::Spider), swept);
    for (int r = 0; r < InsectBoard::Columns; ++r) {
        // The product is zero or negative exactly when r lies between c and end, both included.
        // With c = 4 and end = 0, column 2 gives -2 * 2 = -4 and was passed, while column 5 gives
        // 1 * 5 = 5 and was not.
        const bool passed = (r - c) * (r - end) <= 0;
        EXPECT_EQ(form->Board().PieceAt({7, r}) != nullptr, !passed) << "column " << r;
        EXPECT_TRUE(PieceIn(form, {6, r})) << "a Locust part stays, column " << r;
    }
    // The bag was released on a cell it had emptied: it stands there now.
    EXPECT_EQ((Cell{bag->len, bag->row}), (Cell{7, end}));
    EXPECT_EQ(form->GridOf({7, end})->itemBag.Get(), bag);
    EXPECT_FALSE(form->GridOf({8, c})->HaveItem());
    EXPECT_EQ(Saved().size(), 48u - size_t(swept));
}

// The panel is opened first so that the tap has something to close. The second tap then has to
// clear both highlights of the first piece, as only one piece may be selected.
TEST_F(EvolutionForm, ATapSelectsOnePieceAndHidesThePanel) {
    Lay({{{2, 2}, LocustLeg}, {{5, 4}, SpiderLeg}});
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    driver->Click(form->gameObject(), UIEvolution::kEvButton.path);
    EXPECT_TRUE(form->isOpenEv);
    EXPECT_TRUE(UiDriver::Shown(form->evPanel.Get()));
    UIDragImg* a = PieceIn(form, {2, 2});
    UIDragImg* b = PieceIn(form, {5, 4});
    ASSERT_TRUE(a && b);
    driver->Click(a->gameObject());
    EXPECT_FALSE(form->isOpenEv);
    EXPECT_FALSE(UiDriver::Shown(form->evPanel.Get()));
    EXPECT_TRUE(UiDriver::Shown(a->selectImg->gameObject()));
    driver->Click(b->gameObject());
    EXPECT_EQ(form->clickDragImg.Get(), b);
    EXPECT_FALSE(UiDriver::Shown(a->selectImg->gameObject()));
    EXPECT_FALSE(UiDriver::Shown(a->sameImg->gameObject()));
    EXPECT_TRUE(UiDriver::Shown(b->selectImg->gameObject()));
    EXPECT_TRUE(UiDriver::Shown(b->sameImg->gameObject()));
}

// A held object follows the pointer only up to the centres of the edge cells. The upper limit is
// the one that varies: the top line for most objects, the top of the screen for a level-3 part.
TEST_F(EvolutionForm, AHeldPieceOrBagStaysOnTheBoardAndOnlyALevel3PartRisesToTheScreenTop) {
    Lay({{{2, 2}, LocustLeg}, {{6, 2}, SpiderLeg, 2, false}, {{4, 2}, LocustHead, 3}});
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    UIDragBag* bag = form->BagWidget(InsectType::Scorpion); // no Scorpion pieces to sweep on the way
    ASSERT_TRUE(bag && PieceIn(form, {2, 2}) && PieceIn(form, {6, 2}) && PieceIn(form, {4, 2}));
    struct Case {
        const char* what;
        Cell from;
        engine::GameObject* held;
        float highest;
    };
    // The level-3 part last: its drag opens the assembly panel.
    const Case cases[] = {
        {"a part", {2, 2}, PieceIn(form, {2, 2})->gameObject(), form->MaxY()},
        {"a whole insect", {6, 2}, PieceIn(form, {6, 2})->gameObject(), form->MaxY()},
        {"a bag", {bag->len, bag->row}, bag->gameObject(), form->MaxY()},
        {"a level-3 part", {4, 2}, PieceIn(form, {4, 2})->gameObject(), float(engine::Screen::Height())},
    };
    for (const auto& c : cases)
        for (glm::vec2 dir : {glm::vec2(-1.f), glm::vec2(1.f)}) {
            // Far past the lower left or the upper right corner, then back home.
            const glm::vec2 start = PointOf(form, c.from);
            // The position is read while the piece is still held, since the release puts it back
            // into its cell. Going home before the release keeps the drop from being treated as a
            // move, so the second direction starts from the same board.
            PressAt(start);
            MoveTo(start + dir * 4000.f);
            const glm::vec2 at = UiDriver::ScreenPoint(c.held);
            EXPECT_NEAR(at.x, dir.x < 0.f ? form->MinX() : form->MaxX(), 0.5f) << c.what;
            EXPECT_NEAR(at.y, dir.y < 0.f ? form->MinY() : c.highest, 0.5f) << c.what;
            MoveTo(start);
            ReleaseAt();
            EXPECT_EQ(c.held->transform()->parent(), form->GridOf(c.from)->gameObject()->transform())
                << c.what;
        }
    EXPECT_EQ(Saved().size(), 3u);
}

TEST_F(EvolutionForm, AHeldPieceLightsTheEqualPiecesUntilItIsReleased) {
    // No two equal pieces touch, so a piece dropped back into its cell merges with nothing.
    const std::vector<Laid> laid = {{{0, 0}, LocustLeg},
                                    {{0, 2}, LocustLeg},
                                    {{0, 4}, LocustLeg, 2},
                                    {{2, 0}, LocustHead},
                                    {{2, 2}, SpiderLeg},
                                    {{2, 4}, LocustLeg, 1, false},
                                    {{4, 0}, LocustHead, 1, false},
                                    {{6, 0}, LocustLeg, 3, false},
                                    {{6, 2}, LocustHead, 3, false},
                                    {{6, 4}, LocustLeg, 4, false},
                                    {{8, 0}, LocustHead, 4, false},
                                    {{4, 2}, LocustLeg, 3},
                                    {{4, 4}, LocustLeg, 3}};
    Lay(laid);
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    // Three cases expect no light, for two reasons. The level-2 leg at {0, 4} has no equal. The
    // level-4 insect at {6, 4} and the level-3 part at {4, 2} do have equals, at {8, 0} and {4,
    // 4}, which must stay dark because of their level.
    const struct {
        const char* what;
        Cell held;
        std::vector<Cell> lit;
    } cases[] = {
        {"a part: same kind, level and part type", {0, 0}, {{0, 2}}},
        {"a part with no equal", {0, 4}, {}},
        {"a whole insect: same kind and level, any row", {2, 4}, {{4, 0}}},
        {"a whole insect at level 3", {6, 0}, {{6, 2}}},
        {"a whole insect above level 3", {6, 4}, {}},
        {"a level-3 part", {4, 2}, {}},
    };
    auto sameShown = [&](Cell c) { return UiDriver::Shown(PieceIn(form, c)->sameImg->gameObject()); };
    for (const auto& c : cases) {
        UIDragImg* held = PieceIn(form, c.held);
        ASSERT_TRUE(held) << c.what;
        const glm::vec2 start = PointOf(form, c.held);
        PressAt(start);
        MoveTo(start + glm::vec2(20.f, 0.f)); // a drag that stays over its own cell
        EXPECT_TRUE(UiDriver::Shown(held->selectImg->gameObject())) << c.what;
        for (const auto& l : laid) {
            // The held piece is skipped here, as the table lists only the others that light up.
            // Its own selection highlight is checked above.
            if (l.at == c.held) continue;
            const bool lit = std::find(c.lit.begin(), c.lit.end(), l.at) != c.lit.end();
            EXPECT_EQ(sameShown(l.at), lit) << c.what << ": cell " << l.at.len << "," << l.at.row;
        }
        ReleaseAt();
        EXPECT_EQ(PieceIn(form, c.held), held) << c.what;
        EXPECT_FALSE(UiDriver::Shown(held->selectImg->gameObject())) << c.what;
        for (const auto& l : laid)
            EXPECT_FALSE(sameShown(l.at)) << c.what << ": cell " << l.at.len << "," << l.at.row;
    }
    EXPECT_EQ(Saved().size(), laid.size());
}

// One held piece visits several places without being released, so each stop also checks that the
// place just left has gone quiet. At the end the piece is dropped at home and nothing has merged.
TEST_F(EvolutionForm, TheGroupOrOwnBagUnderAHeldPiecePulsesUntilThePieceLeavesIt) {
    Lay({{{4, 1}, LocustLeg}, {{4, 2}, LocustLeg}, {{0, 5}, LocustLeg}, {{1, 0}, LocustHead, 3}});
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    UIDragImg* held = PieceIn(form, {0, 5});
    UIDragImg* a = PieceIn(form, {4, 1});
    UIDragImg* b = PieceIn(form, {4, 2});
    UIDragImg* tertiary = PieceIn(form, {1, 0});
    UIDragBag* own = form->BagWidget(InsectType::Locust);
    UIDragBag* spiders = form->BagWidget(InsectType::Spider);
    ASSERT_TRUE(held && a && b && tertiary && own && spiders);
    const Cell beside =
        FirstFree(form, {Cell{4, 3}, Cell{4, 0}, Cell{3, 1}, Cell{3, 2}, Cell{5, 1}, Cell{5, 2}});
    ASSERT_NE(beside.len, -1);
    // Pulsing: its selection highlight on and an endless punch running; at rest: neither, at unit scale.
    auto pulsing = [](auto* w) {
        // The parameter is generic because the same check serves pieces and bags, which both carry
        // a selectImg.
        return UiDriver::Shown(w->selectImg->gameObject()) &&
               platform::Tweens::CountTarget(w->gameObject()->transform()) > 0;
    };
    auto atRest = [](auto* w) {
        return !UiDriver::Shown(w->selectImg->gameObject()) &&
               platform::Tweens::CountTarget(w->gameObject()->transform()) == 0 &&
               w->gameObject()->transform()->localScale() == glm::vec3(1.f);
    };

    PressAt(PointOf(form, {0, 5}));
    MoveTo(PointOf(form, beside));
    Seconds(0.3f);
    EXPECT_TRUE(pulsing(a) && pulsing(b) && pulsing(held)) << "the group that would merge";
    MoveTo(PointOf(form, {own->len, own->row}));
    Seconds(0.3f);
    EXPECT_TRUE(atRest(a) && atRest(b));
    EXPECT_TRUE(pulsing(own)) << "the bag of the piece's kind";
    MoveTo(PointOf(form, {spiders->len, spiders->row}));
    Seconds(0.3f);
    EXPECT_TRUE(atRest(own));
    EXPECT_TRUE(atRest(spiders)) << "another kind's bag";
    MoveTo(PointOf(form, {0, 5}));
    ReleaseAt();
    EXPECT_EQ(PieceIn(form, {0, 5}), held);
    EXPECT_TRUE(atRest(held) && atRest(a) && atRest(b) && atRest(own));

    // A level-3 part flicked from over its bag above the board in one move: the bag stops too.
    PressAt(PointOf(form, {1, 0}));
    MoveTo(PointOf(form, {own->len, own->row}));
    Seconds(0.3f);
    EXPECT_TRUE(pulsing(own));
    // The single step jumps from the bag to 300 units above the top line without touching another
    // cell. The bag must therefore stop when the piece leaves it, not only when another cell is
    // entered.
    MoveTo(glm::vec2(PointOf(form, {1, 0}).x, form->MaxY() + 300.f), 1);
    ReleaseAt();
    EXPECT_EQ(PieceIn(form, {1, 0}), tertiary);
    EXPECT_TRUE(atRest(own));
}

// A held bag lights every piece of its kind, whatever its level and whether part or whole insect.
// This is wider than the match for a held piece, which also needs the same level.
TEST_F(EvolutionForm, AHeldBagLightsItsKindAndGreysTheOtherPartsUntilReleased) {
    const std::vector<Laid> laid = {{{0, 0}, LocustLeg},
                                    {{2, 3}, LocustHead, 2},
                                    {{3, 0}, LocustLeg, 2, false},
                                    {{5, 5}, SpiderLeg},
                                    {{7, 1}, SpiderLeg + 1, 3}};
    Lay(laid);
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    UIDragBag* bag = form->BagWidget(InsectType::Locust);
    ASSERT_TRUE(bag);
    const Cell home{bag->len, bag->row};
    PressAt(PointOf(form, home));
    MoveTo(PointOf(form, home) + glm::vec2(20.f, 0.f)); // still over its own cell: nothing swept
    EXPECT_TRUE(UiDriver::Shown(bag->selectImg->gameObject()));
    for (const auto& l : laid) {
        UIDragImg* img = PieceIn(form, l.at);
        ASSERT_TRUE(img);
        const bool ofKind = img->insectType == InsectType::Locust;
        EXPECT_EQ(UiDriver::Shown(img->sameImg->gameObject()), ofKind) << l.at.len << "," << l.at.row;
        // Only parts are checked for colour, since a whole insect does not show its icon.
        if (l.isDebris) {
            EXPECT_EQ(img->icon->color, ofKind ? glm::vec4(1.f) : UIEvolution::Grey);
        }
    }
    ReleaseAt();
    EXPECT_FALSE(UiDriver::Shown(bag->selectImg->gameObject()));
    EXPECT_EQ((Cell{bag->len, bag->row}), home);
    for (const auto& l : laid) {
        UIDragImg* img = PieceIn(form, l.at);
        ASSERT_TRUE(img);
        EXPECT_FALSE(UiDriver::Shown(img->sameImg->gameObject()));
        if (l.isDebris) {
            EXPECT_EQ(img->icon->color, glm::vec4(1.f));
        }
    }
    // The bag never left its own cell, so the Locust pieces were lit but not collected.
    EXPECT_EQ(Debris().GetNumForBag(InsectType::Locust), 0);
}

} // namespace
} // namespace herotest
