#include <set>
#include <string>
#include <vector>

#include "EvolutionTestSupport.h"
#include "engine/Input.h"
#include "engine/ui/Graphic.h"
#include "heroes/insects/UIEvolution.h"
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

class EvolutionForm : public EvolutionFormTest {};

TEST_F(EvolutionForm, TheBoardIsMeasuredFromItsLaidOutCellsAndShowsTheSave) {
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
    for (int l = 0; l < InsectBoard::Lines; ++l)
        for (int r = 0; r < InsectBoard::Columns; ++r) {
            // Every cell's centre, and a point a little off it, maps back onto the cell.
            EXPECT_EQ(form->CellAt(PointOf(form, {l, r})), (Cell{l, r}));
            EXPECT_EQ(form->CellAt(PointOf(form, {l, r}) + glm::vec2(50.f, -50.f)), (Cell{l, r}));
        }

    UIDragImg* part = PieceIn(form, {2, 3});
    ASSERT_TRUE(part);
    EXPECT_EQ(UiDriver::TextOf(part->gameObject()->FindChild("lvTxt")), "2");
    EXPECT_EQ(UiDriver::SpriteOf(part->icon->gameObject()),
              Debris().GetDebrisLvIcon(InsectType::Locust, Moru::PartsType::Head, 2));
    UIDragImg* insect = PieceIn(form, {5, 0});
    ASSERT_TRUE(insect);
    EXPECT_FALSE(UiDriver::Shown(insect->icon->gameObject()));
    std::vector<bool> lit;
    for (auto* star : insect->stars) lit.push_back(UiDriver::Shown(star->gameObject()));
    EXPECT_EQ(lit, (std::vector<bool>{true, true, true, false}));

    // Six bags in six distinct empty cells; the templates and the panel hidden.
    std::set<std::pair<int, int>> bagCells;
    for (const auto& bag : form->dragBagList) {
        ASSERT_TRUE(bag);
        EXPECT_TRUE(form->GridOf({bag->len, bag->row})->IsStorageBag());
        EXPECT_FALSE(form->GridOf({bag->len, bag->row})->IsDebrisOfItem());
        bagCells.insert({bag->len, bag->row});
    }
    EXPECT_EQ(bagCells.size(), 6u);
    EXPECT_FALSE(bagCells.count({2, 3}) || bagCells.count({5, 0}));
    EXPECT_FALSE(UiDriver::Shown(form->uiDragImg->gameObject()));
    EXPECT_FALSE(UiDriver::Shown(form->uiDragBag->gameObject()));
    EXPECT_FALSE(UiDriver::Shown(form->evPanel.Get()));
}

TEST_F(EvolutionForm, DraggingTheThirdPartBesideTwoMergesThemInThatCell) {
    Lay({{{4, 1}, LocustLeg}, {{4, 2}, LocustLeg}, {{0, 5}, LocustLeg}, {{7, 4}, LocustHead}});
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    // Any empty neighbour of the pair will do; the bags took random cells.
    Cell target{-1, -1};
    for (Cell c : {Cell{4, 3}, Cell{4, 0}, Cell{3, 1}, Cell{3, 2}, Cell{5, 1}, Cell{5, 2}})
        if (!form->GridOf(c)->HaveItem()) {
            target = c;
            break;
        }
    ASSERT_NE(target.len, -1);
    Drag(form, {0, 5}, target);

    UIDragImg* merged = PieceIn(form, target);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->lv, 2);
    EXPECT_EQ(merged->id, LocustLeg);
    for (Cell c : {Cell{4, 1}, Cell{4, 2}, Cell{0, 5}}) {
        EXPECT_FALSE(form->GridOf(c)->HaveItem()) << c.len << "," << c.row;
        EXPECT_EQ(form->GridOf(c)->gameObject()->ChildCount(), 0u);
    }
    ASSERT_EQ(Saved().size(), 2u);
    EXPECT_EQ(Saved().back()->lv, 2);
    EXPECT_EQ((Cell{Saved().back()->len, Saved().back()->row}), target);
    EXPECT_TRUE(PieceIn(form, {7, 4})); // the other piece is untouched
}

TEST_F(EvolutionForm, DropsThatDoNotMergeMoveFlyBackOrExchange) {
    // A level-3 part, a pair of heads and a lone leg.
    Lay({{{1, 1}, LocustLeg, 3}, {{3, 3}, LocustHead}, {{6, 2}, SpiderLeg}});
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    // Without a panel to take it, a level-3 part dragged above the board flies back.
    const glm::vec2 from = PointOf(form, {1, 1});
    Path({from, from + glm::vec2(0.f, 500.f)});
    EXPECT_TRUE(PieceIn(form, {1, 1}));
    EXPECT_EQ(Saved().size(), 3u);
    // Dropped on another piece that does not merge: the leg takes the cell and the head
    // moves to the nearest empty cell around it.
    auto* head = PieceIn(form, {3, 3});
    ASSERT_TRUE(head);
    const auto headPiece = head->piece;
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
    const double first = bag->firstClicked;
    RunUntil([&] { return engine::Time::realSinceStart >= first + 0.3; }, 100);
    driver->Click(bag->gameObject());
    EXPECT_EQ(Saved().size(), 1u);
    EXPECT_EQ(UiDriver::TextOf(bag->numText->gameObject()), "2");
    EXPECT_GE(bag->firstClicked, first + 0.3);
}

TEST_F(EvolutionForm, ADraggedBagSweepsThePiecesOfItsKindItPasses) {
    // Lines 0 to 7 full, so the six bags take line 8: line 7 holds Spider parts, line 6
    // Locust parts, the rest Locust heads of level 2.
    std::vector<Laid> laid;
    for (int l = 0; l < 8; ++l)
        for (int r = 0; r < InsectBoard::Columns; ++r)
            laid.push_back({{l, r}, l == 7 ? SpiderLeg + r % 5 : l == 6 ? LocustLeg : LocustHead, l < 6 ? 2 : 1});
    Lay(laid);
    UIEvolution* form = OpenForm();
    ASSERT_TRUE(form);
    UIDragBag* bag = form->BagWidget(InsectType::Spider);
    ASSERT_TRUE(bag);
    ASSERT_EQ(bag->len, 8);
    const int c = bag->row;
    const int end = c >= 3 ? 0 : 5; // the far end of line 7
    // Up over its Spider part onto a Locust, back down, then along line 7 to its end.
    Path({PointOf(form, {8, c}), PointOf(form, {6, c}), PointOf(form, {7, c}), PointOf(form, {7, end})}, 10);

    const int swept = std::abs(end - c) + 1;
    EXPECT_EQ(UiDriver::TextOf(bag->numText->gameObject()), std::to_string(swept));
    EXPECT_EQ(Debris().GetNumForBag(InsectType::Spider), swept);
    for (int r = 0; r < InsectBoard::Columns; ++r) {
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

} // namespace
} // namespace herotest
