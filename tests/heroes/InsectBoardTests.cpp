/*
 * Exercises the insect merging board, the assembly of whole insects from parts, and the snapping
 * of the evolution pages. Board tests write pieces straight into the save, let the board build
 * itself from them, act through drops, taps and sweeps, and then compare the board with the save,
 * since both must describe the same pieces. Cells are (len, row): nine lines of six, where the six
 * bags take one cell each and leave 48 for pieces. The assembly tests add slots and the domestic
 * insect list on top of the same fixture, while the page test is plain arithmetic and needs no
 * save.
 */
#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Rng.h"
#include "heroes/insects/EvolutionPages.h"
#include "heroes/insects/InsectAssembly.h"
#include "heroes/insects/InsectBoard.h"
#include "save/HeroRecordFixture.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveDomesticMgr.h"
#include "save/records/SaveInsectDebrisMgr.h"

namespace {
using namespace Moru;
using Cell = InsectBoard::Cell;

// Rows as the content numbers them: five parts per kind, Leg first.
std::optional<InsectBoard::PieceKind> Rows(int id) {
    // Ids outside 1 to 30 have no row, which is how a test gets a piece the board cannot show.
    // Inside the range, id 7 gives kind (7 - 1) / 5 + 1 = 2 and part (7 - 1) % 5 = 1, the head of
    // the second kind.
    if (id < 1 || id > 30) return std::nullopt;
    return InsectBoard::PieceKind{static_cast<InsectType>((id - 1) / 5 + 1),
                                  static_cast<PartsType>((id - 1) % 5)};
}
constexpr int LocustLeg = 1, LocustHead = 2, SpiderLeg = 6;

// A piece as plain values, so that boards can be written as literals and compared without regard
// to object identity.
struct Laid {
    Cell at;
    int id, lv;
    bool isDebris = true;
    bool operator<(const Laid& o) const {
        return std::tie(at.len, at.row, id, lv, isDebris) <
               std::tie(o.at.len, o.at.row, o.id, o.lv, o.isDebris);
    }
    // Equality is derived from the ordering, so a field added to the two ties counts for sorting
    // and comparing alike.
    bool operator==(const Laid& o) const { return !(*this < o) && !(o < *this); }
};

class InsectBoardTest : public savetest::HeroRecordGame {
protected:
    SaveInsectDebrisMgr& Debris() { return SaveInsectDebrisMgr::Instance(); }
    // A reference to the save's own list: clearing it or adding to it changes the save at once,
    // but the board takes it up at its next Build.
    std::vector<std::shared_ptr<SaveDebrisInfo>>& Grid() { return Debris().evolutionData->gridDebris; }

    // Does no checking, so it can also store two pieces on one cell, cells off the board and
    // impossible levels, as the damaged-save test needs.
    void Lay(const std::vector<Laid>& laid) {
        for (const auto& l : laid) {
            auto info = std::make_shared<SaveDebrisInfo>(l.id, l.lv, l.isDebris);
            info->len = l.at.len;
            info->row = l.at.row;
            Grid().push_back(info);
        }
    }
    // Builds the board and parks the bags on the bottom line, out of the cases' way.
    InsectBoard& Build() {
        // Build chooses the bag cells itself, so each bag is then moved to a known place. The
        // bottom line must hold no pieces, because a bag dropped on a piece goes back.
        board.Build();
        for (int kind = 1; kind <= InsectBoard::BagCount; ++kind)
            board.DropBag(static_cast<InsectType>(kind), {8, kind - 1});
        // Checked in a second pass, since moving one bag can push another aside; the positions
        // count once all six have been moved.
        for (int kind = 1; kind <= InsectBoard::BagCount; ++kind)
            EXPECT_EQ(board.BagCell(static_cast<InsectType>(kind)), (Cell{8, kind - 1}));
        return board;
    }
    // The board as laid pieces; also checks the save holds exactly these pieces.
    std::vector<Laid> OnBoard() {
        // Both lists are sorted because the board and the save need not keep their pieces in the
        // same order.
        std::vector<Laid> all, saved;
        for (const auto& p : board.Pieces())
            all.push_back({p->At(), p->info->id, p->info->lv, p->info->isDebris});
        for (const auto& info : Grid())
            saved.push_back({{info->len, info->row}, info->id, info->lv, info->isDebris});
        std::sort(all.begin(), all.end());
        std::sort(saved.begin(), saved.end());
        EXPECT_EQ(all, saved) << "the save and the board differ";
        return all;
    }

    // Constructed with the fixture, before any test body has laid pieces, so a test must call
    // Build before it looks at the board.
    InsectBoard board{SaveInsectDebrisMgr::Instance(), Rows};
};

TEST_F(InsectBoardTest, DropsMergeExchangeAndStayAsTheRulesSay) {
    struct Case {
        std::string name;
        std::vector<Laid> before;
        Cell from, to;
        InsectBoard::DropOutcome outcome;
        std::vector<Laid> after;
    };
    using O = InsectBoard::DropOutcome;
    // Fills the whole first line with equal legs, so that one more leg below it connects to all
    // six.
    const auto row0 = [](int lv, bool isDebris) {
        std::vector<Laid> v;
        for (int r = 0; r < 6; ++r)
            v.push_back({{0, r}, LocustLeg, lv, isDebris});
        return v;
    };
    // Seven equal pieces hold two full groups of three. The drop at (1, 0) therefore gives two
    // level-2 pieces, one of them on the drop cell, and one level-1 leg is left over.
    std::vector<Laid> seven = row0(1, true);
    seven.push_back({{3, 0}, LocustLeg, 1});
    // Merging needs three connected pieces with the same id, level and part-or-whole flag,
    // counting the dropped one. Below three, a drop on an empty cell places the piece and a drop
    // on another piece pushes that one aside. When a merge lands on a foreign piece, that piece
    // goes to a cell the merge has freed: the head at (0, 1) ends at (1, 1), where a leg was.
    const std::vector<Case> cases = {
        {"three level-1 parts, the third dropped beside the others",
         {{{0, 0}, LocustLeg, 1}, {{0, 1}, LocustLeg, 1}, {{3, 3}, LocustLeg, 1}},
         {3, 3},
         {0, 2},
         O::Merged,
         {{{0, 2}, LocustLeg, 2}}},
        {"seven connected make two new pieces and leave one",
         seven,
         {3, 0},
         {1, 0},
         O::Merged,
         {{{0, 0}, LocustLeg, 2}, {{0, 1}, LocustLeg, 1}, {{1, 0}, LocustLeg, 2}}},
        {"a drop on another piece between two equal parts lands there, the other piece moves to a freed cell",
         {{{0, 0}, LocustLeg, 1}, {{1, 1}, LocustLeg, 1}, {{0, 1}, LocustHead, 1}, {{4, 4}, LocustLeg, 1}},
         {4, 4},
         {0, 1},
         O::Merged,
         {{{0, 1}, LocustLeg, 2}, {{1, 1}, LocustHead, 1}}},
        {"a level-3 part never merges",
         {{{0, 0}, LocustLeg, 3}, {{0, 1}, LocustLeg, 3}, {{4, 4}, LocustLeg, 3}},
         {4, 4},
         {0, 2},
         O::Placed,
         {{{0, 0}, LocustLeg, 3}, {{0, 1}, LocustLeg, 3}, {{0, 2}, LocustLeg, 3}}},
        {"whole insects merge from 3 to 4",
         {{{0, 0}, LocustLeg, 3, false}, {{0, 1}, LocustLeg, 3, false}, {{4, 4}, LocustLeg, 3, false}},
         {4, 4},
         {0, 2},
         O::Merged,
         {{{0, 2}, LocustLeg, 4, false}}},
        {"and no further",
         {{{0, 0}, LocustLeg, 4, false}, {{0, 1}, LocustLeg, 4, false}, {{4, 4}, LocustLeg, 4, false}},
         {4, 4},
         {0, 2},
         O::Placed,
         {{{0, 0}, LocustLeg, 4, false}, {{0, 1}, LocustLeg, 4, false}, {{0, 2}, LocustLeg, 4, false}}},
        {"parts of another part type do not join",
         {{{0, 0}, LocustHead, 1}, {{0, 1}, LocustHead, 1}, {{4, 4}, LocustLeg, 1}},
         {4, 4},
         {0, 2},
         O::Placed,
         {{{0, 0}, LocustHead, 1}, {{0, 1}, LocustHead, 1}, {{0, 2}, LocustLeg, 1}}},
        {"two equal pieces do not merge: the drop exchanges",
         {{{2, 2}, LocustLeg, 1}, {{2, 3}, LocustHead, 1}, {{4, 4}, LocustLeg, 1}},
         {4, 4},
         {2, 2},
         O::Exchanged,
         {{{1, 2}, LocustLeg, 1}, {{2, 2}, LocustLeg, 1}, {{2, 3}, LocustHead, 1}}},
        {"the displaced piece takes the empty cell directly above",
         {{{4, 2}, LocustHead, 1}, {{7, 0}, LocustLeg, 1}},
         {7, 0},
         {4, 2},
         O::Exchanged,
         {{{3, 2}, LocustHead, 1}, {{4, 2}, LocustLeg, 1}}},
        {"a drop back on its own cell stays",
         {{{4, 2}, LocustLeg, 1}},
         {4, 2},
         {4, 2},
         O::Placed,
         {{{4, 2}, LocustLeg, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one save, so the pieces of the case before must go before the next are
        // laid; Build then remakes the board from the new list.
        Grid().clear();
        Lay(c.before);
        Build();
        const auto result = board.Drop(board.PieceAt(c.from), c.to);
        EXPECT_EQ(result.outcome, c.outcome);
        // The expected pieces are sorted like the result of OnBoard, so the cases can list them in
        // whatever order reads best.
        auto want = c.after;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(OnBoard(), want);
    }
}

TEST_F(InsectBoardTest, TheRingAroundATargetRunsClockwiseFromAbove) {
    Lay({{{4, 2}, LocustHead, 1}});
    Build();
    // The eight direct neighbours come first, starting above the target, then the next ring out,
    // again starting above and moving right. Of that outer ring the first four cells are checked.
    const std::vector<Cell> ring = {{3, 2}, {3, 3}, {4, 3}, {5, 3}, {5, 2}, {5, 1},
                                    {4, 1}, {3, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 4}};
    for (const Cell& want : ring) {
        const auto got = board.RingSearch({4, 2});
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, want) << "expected (" << want.len << ", " << want.row << ")";
        // Filling the cell just found forces the next search on to the following one, which is
        // what reveals the order.
        ASSERT_TRUE(board.ShowPiece(LocustHead, 1, true, *got));
    }
}

TEST_F(InsectBoardTest, AFullBoardSwaps) {
    Build();
    for (const Cell& c : board.EmptyCells())
        board.ShowPiece(LocustHead, 1, true, c);
    // One head gives way to a leg, so the board stays full and the dragged piece has no equals to
    // merge with. With no free cell for the displaced head, the two pieces must trade places.
    board.RemovePiece(board.PieceAt({7, 0}));
    auto d = board.ShowPiece(LocustLeg, 1, true, {7, 0});
    ASSERT_FALSE(board.HaveEmptyGrid());
    const auto result = board.Drop(d, {4, 2});
    EXPECT_EQ(result.outcome, InsectBoard::DropOutcome::Swapped);
    EXPECT_EQ(board.PieceAt({4, 2}), d);
    EXPECT_EQ(board.PieceAt({7, 0})->info->id, LocustHead);
    EXPECT_EQ(OnBoard().size(), 48u);
}

TEST_F(InsectBoardTest, MergedWholeInsectsRaiseTheDomesticStarOnly) {
    // Puts the spider into the domestic list at star 1, so a later rise can be told from a first
    // entry.
    SaveDomesticMgr::Instance().InsectRisingStar(nullptr, InsectType::Spider, 1);
    // Two sets of three, alike except for the part-or-whole flag, each with its third piece parked
    // away from the other two until it is dropped.
    Lay({{{0, 0}, SpiderLeg, 1, false},
         {{0, 1}, SpiderLeg, 1, false},
         {{5, 5}, SpiderLeg, 1, false},
         {{2, 0}, SpiderLeg, 1},
         {{2, 1}, SpiderLeg, 1},
         {{5, 4}, SpiderLeg, 1}});
    Build();
    const auto& insects = SaveDomesticMgr::Instance().DomesticData()->insectList;
    board.Drop(board.PieceAt({5, 4}), {2, 2}); // parts: no star
    EXPECT_EQ(insects.front()->star, 1);
    // The whole insects merge to level 2 and the star follows to 2. The size check shows that the
    // existing entry was raised and no second one was added.
    board.Drop(board.PieceAt({5, 5}), {0, 2});
    ASSERT_EQ(insects.size(), 1u);
    EXPECT_EQ(insects.front()->star, 2);
}

TEST_F(InsectBoardTest, ABagGivesOnePieceForTwoTapsWithinTheWindow) {
    Build();
    // Three level-2 heads go into the bag; the checks below account for them as two on the board
    // and one left inside.
    Debris().DebrisEnterBag(InsectType::Locust, 2, true, LocustHead, 3);
    struct Tap {
        double at;
        bool gives;
    };
    // 0 and 0.2 give; 0.5 is 0.5 after the remembered 0 and only remembers; 0.8 is 0.3
    // after it and remembers again; 1.0 gives.
    for (const Tap t : {Tap{0.0, false}, Tap{0.2, true}, Tap{0.5, false}, Tap{0.8, false}, Tap{1.0, true}}) {
        // A tap gives a piece when it comes soon enough after the remembered one: a gap of 0.2 is
        // enough, 0.3 is too long. A tap that gives does not become the remembered one, so a third
        // quick tap is still measured from the first.
        const auto piece = board.TapBag(InsectType::Locust, t.at);
        EXPECT_EQ(bool(piece), t.gives) << "tap at " << t.at;
        if (piece) {
            EXPECT_EQ(std::make_tuple(piece->info->id, piece->info->lv), std::make_tuple(LocustHead, 2));
        }
    }
    EXPECT_EQ(Debris().GetNumForBag(InsectType::Locust), 1);
    EXPECT_EQ(OnBoard().size(), 2u);
    // An empty bag gives nothing.
    EXPECT_FALSE(board.TapBag(InsectType::Spider, 2.0));
    // Only 0.1 after the tap before, so the timing would allow a piece and the empty bag alone
    // explains the refusal.
    EXPECT_FALSE(board.TapBag(InsectType::Spider, 2.1));
}

TEST_F(InsectBoardTest, BagsTakePiecesOfTheirKindAndMoveAbout) {
    Lay({{{0, 0}, LocustLeg, 1},
         {{0, 1}, SpiderLeg, 1},
         {{1, 0}, LocustLeg, 2, false},
         {{3, 3}, LocustHead, 1}});
    // Build parks the Locust bag at (8, 0) and the Spider bag at (8, 1); the drops below rely on
    // those cells.
    Build();
    // Sweeping over the pieces of its kind only.
    EXPECT_TRUE(board.Sweep(InsectType::Locust, {0, 0}));
    // The spider leg must stay where it is: the drops further down use it both as a foreign piece
    // for the Locust bag and as an obstacle for the bag itself.
    EXPECT_FALSE(board.Sweep(InsectType::Locust, {0, 1}));
    EXPECT_TRUE(board.Sweep(InsectType::Locust, {1, 0}));
    // Level and part-or-whole make no difference to a sweep: a level-1 part and a level-2 insect
    // are both in the bag now.
    EXPECT_EQ(Debris().GetNumForBag(InsectType::Locust), 2);
    // A piece dropped on a bag: into it when of the bag's kind, back otherwise.
    EXPECT_EQ(board.Drop(board.PieceAt({0, 1}), {8, 0}).outcome, InsectBoard::DropOutcome::FlewBack);
    EXPECT_EQ(board.Drop(board.PieceAt({3, 3}), {8, 0}).outcome, InsectBoard::DropOutcome::IntoBag);
    EXPECT_EQ(Debris().GetNumForBag(InsectType::Locust), 3);
    EXPECT_EQ(OnBoard(), (std::vector<Laid>{{{0, 1}, SpiderLeg, 1}}));
    // A bag dropped on a piece goes back, on another bag exchanges, on an empty cell moves.
    EXPECT_EQ(board.DropBag(InsectType::Locust, {0, 1}), InsectBoard::DropOutcome::FlewBack);
    // The Spider bag gives way to the empty cell directly above, (7, 1), the same first choice as
    // for a displaced piece.
    EXPECT_EQ(board.DropBag(InsectType::Locust, {8, 1}), InsectBoard::DropOutcome::Exchanged);
    EXPECT_EQ(board.BagCell(InsectType::Locust), (Cell{8, 1}));
    EXPECT_EQ(board.BagCell(InsectType::Spider), (Cell{7, 1}));
    EXPECT_EQ(board.DropBag(InsectType::Locust, {4, 4}), InsectBoard::DropOutcome::Placed);
    EXPECT_EQ(board.BagCell(InsectType::Locust), (Cell{4, 4}));
    EXPECT_FALSE(board.BagAt({8, 1}));
}

// With exactly six cells left every bag gets one of them: the cells are drawn without
// replacement, so no draw can land on a cell already taken.
TEST_F(InsectBoardTest, SixBagsTakeTheLastSixCells) {
    std::vector<Laid> laid;
    // Cells are numbered len * 6 + row. Leaving out each number with remainder 4 by 9 frees 4, 13,
    // 22, 31, 40 and 49, six cells spread over the board.
    for (int i = 0; i < 54; ++i)
        if (i % 9 != 4) laid.push_back({{i / 6, i % 6}, LocustHead, 1});
    ASSERT_EQ(laid.size(), 48u);
    Lay(laid);
    for (uint64_t seed : {1u, 2u, 3u, 42u}) {
        engine::Rng::Seed(seed);
        // The board's own Build, not the fixture's, because the bags must stay where the draw put
        // them. Rebuilding for several seeds tries different draws on the same pieces.
        board.Build();
        std::set<std::pair<int, int>> cells;
        for (int kind = 1; kind <= 6; ++kind) {
            const auto c = board.BagCell(static_cast<InsectType>(kind));
            ASSERT_TRUE(c);
            // Turns the cell back into its number to show that the bag took one of the free cells;
            // the set then shows that no two bags share one.
            EXPECT_EQ((c->len * 6 + c->row) % 9, 4);
            cells.insert({c->len, c->row});
        }
        EXPECT_EQ(cells.size(), 6u);
        EXPECT_FALSE(board.HaveEmptyGrid());
    }
}

TEST_F(InsectBoardTest, ADamagedSaveIsRepairedWithoutLosingPieces) {
    std::vector<Laid> laid;
    // Ends at (8, 1), which leaves (8, 5) free. The three spiders laid there with impossible
    // levels are thus refused for their level and not for their cell.
    for (int i = 0; i < 50; ++i) // two beyond the room the bags leave
        laid.push_back({{i / 6, i % 6}, LocustLeg, 1});
    laid.push_back({{0, 0}, SpiderLeg, 2});        // a second piece on one cell
    laid.push_back({{9, 0}, SpiderLeg, 1, false}); // outside the board
    laid.push_back({{8, 5}, SpiderLeg, 4});        // a part above level 3
    laid.push_back({{8, 5}, SpiderLeg, 5, false}); // an insect above level 4
    laid.push_back({{8, 5}, SpiderLeg, 0});        // a level below 1
    Lay(laid);
    board.Build();
    // The board keeps 48 legs and the other two go to the Locust bag. The second piece on (0, 0)
    // and the insect off the board go to the Spider bag, while the three with bad levels vanish.
    EXPECT_EQ(OnBoard().size(), 48u);
    for (int kind = 1; kind <= 6; ++kind)
        EXPECT_TRUE(board.BagCell(static_cast<InsectType>(kind))) << "kind " << kind;
    EXPECT_EQ(Debris().GetNumForBag(InsectType::Locust), 2);
    EXPECT_EQ(Debris().GetNumForBag(InsectType::Spider), 2);
    const auto& spiders = Debris().evolutionData->debrisBag.spiderList;
    // Asserted, not merely expected, because the next lines index into the list.
    ASSERT_EQ(spiders.size(), 2u);
    EXPECT_TRUE(spiders[0]->isDebris && spiders[0]->lv == 2);
    EXPECT_TRUE(!spiders[1]->isDebris && spiders[1]->lv == 1);
}

// Whatever a bag holds comes out as a piece, so stacks that could not be shown are
// dropped when the board is built, and a stack in the wrong bag moves to its own.
TEST_F(InsectBoardTest, BagStacksThatCannotBeShownAreDroppedAndStraysFiled) {
    auto& bags = Debris().evolutionData->debrisBag;
    auto stack = [](int id, int lv, bool isDebris, int count) {
        auto s = std::make_shared<SaveDebrisInfo>(id, lv, isDebris);
        s->count = count;
        return s;
    };
    // Just two of these stacks can survive: the two heads stay, and the three spider legs belong
    // in the other bag. The rest fail on level, on an id without a row, on a count of zero or on
    // being null.
    bags.locustList = {stack(LocustHead, 2, true, 2), stack(LocustLeg, 4, true, 1),
                       stack(LocustLeg, 0, true, 1),  stack(LocustLeg, 5, false, 1),
                       stack(99, 1, true, 1),         stack(LocustLeg, 1, true, 0),
                       stack(SpiderLeg, 1, true, 3),  nullptr};
    bags.spiderList = {stack(SpiderLeg, 1, true, 1), stack(SpiderLeg, 4, false, 1)};
    Build();
    EXPECT_EQ(Debris().GetNumForBag(InsectType::Locust), 2);
    // Still two stacks, so the three stray legs joined the one leg already there: 1 + 3 parts and
    // 1 whole insect make 5.
    ASSERT_EQ(bags.spiderList.size(), 2u);
    EXPECT_EQ(Debris().GetNumForBag(InsectType::Spider), 5);
    // Emptied, the bags give only what they may hold.
    const auto empty = [&](InsectType bag) {
        std::vector<std::tuple<int, int, bool>> out;
        // Each round is a pair of taps 0.1 apart, with a full second between rounds so that the
        // first tap of a pair cannot give. The limit on t ends the loop if a bag never empties.
        for (double t = 0; Debris().GetNumForBag(bag) > 0 && t < 20; t += 1.0) {
            board.TapBag(bag, t);
            if (const auto p = board.TapBag(bag, t + 0.1))
                out.emplace_back(p->info->id, p->info->lv, p->info->isDebris);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    using T = std::tuple<int, int, bool>;
    EXPECT_EQ(empty(InsectType::Locust), (std::vector<T>(2, T{LocustHead, 2, true})));
    // Already in sorted order, as the level-4 insect has the same id and a higher level than the
    // four legs.
    auto spiders = std::vector<T>(4, T{SpiderLeg, 1, true});
    spiders.push_back(T{SpiderLeg, 4, false});
    EXPECT_EQ(empty(InsectType::Spider), spiders);
}

} // namespace

namespace {

// Builds on the board fixture. The assembly is a member of the derived class, so the board it
// refers to is constructed before it and destroyed after it.
class InsectAssemblyTest : public InsectBoardTest {
protected:
    // One flag per part, referenced in the save itself, so a test can fill the slots as if they
    // had been loaded.
    std::array<bool, 5>& Slots(InsectType kind) { return *Debris().GetInsectSlotInfo(kind); }
    // Null means the kind is not in the domestic list, which a refused assembly is checked
    // against.
    std::shared_ptr<SaveDomCultureInfo> Domestic(InsectType kind) {
        for (const auto& insect : SaveDomesticMgr::Instance().DomesticData()->insectList)
            if (insect->insectType == kind) return insect;
        return nullptr;
    }
    InsectAssembly assembly{board, SaveInsectDebrisMgr::Instance()};
};

TEST_F(InsectAssemblyTest, FiveLevelThreePartsAssembleAWholeInsect) {
    Build();
    const auto& insects = SaveDomesticMgr::Instance().DomesticData()->insectList;
    const int spiderHead = SpiderLeg + 1;
    auto head = board.ShowPiece(spiderHead, 3, true, {0, 0});
    // An accepted part fills its slot and leaves the board, so (0, 0) can be used again right
    // after.
    ASSERT_TRUE(assembly.PlaceDebris(head));
    EXPECT_TRUE(assembly.SlotFilled(InsectType::Spider, PartsType::Head));
    EXPECT_FALSE(assembly.SlotFilled(InsectType::Locust, PartsType::Head));
    EXPECT_EQ(board.PieceAt({0, 0}), nullptr);

    // A second head, a level-2 part and a whole insect all stay on the board.
    auto again = board.ShowPiece(spiderHead, 3, true, {0, 0});
    // Each of the three breaks one rule: the head's slot is already filled, the level is below 3,
    // or the piece is not a part. A refusal must leave the piece in place.
    auto young = board.ShowPiece(SpiderLeg, 2, true, {0, 1});
    auto whole = board.ShowPiece(SpiderLeg, 3, false, {0, 2});
    EXPECT_FALSE(assembly.PlaceDebris(again));
    EXPECT_FALSE(assembly.PlaceDebris(young));
    EXPECT_FALSE(assembly.PlaceDebris(whole));
    EXPECT_EQ(OnBoard().size(), 3u);

    // With the head already in, these three bring the count to four, and the button must stay
    // hidden until the fifth. The cell (1, 0) serves for each part because the one before has left
    // it.
    for (int id : {SpiderLeg, SpiderLeg + 2, SpiderLeg + 3}) {
        ASSERT_TRUE(assembly.PlaceDebris(board.ShowPiece(id, 3, true, {1, 0})));
        EXPECT_FALSE(assembly.ButtonShown(InsectType::Spider));
    }
    const int lastOffered = SpiderLeg + 4;
    ASSERT_TRUE(assembly.PlaceDebris(board.ShowPiece(lastOffered, 3, true, {1, 0})));
    EXPECT_TRUE(assembly.ButtonShown(InsectType::Spider));
    EXPECT_TRUE(insects.empty());

    const auto made = assembly.OnClickSynthesis(InsectType::Spider);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->insectType, InsectType::Spider);
    // The new insect takes the id of the part offered last, here 10, which is why that part is
    // kept in a variable.
    EXPECT_EQ(made->info->id, lastOffered);
    EXPECT_EQ(made->info->lv, 1);
    EXPECT_FALSE(made->info->isDebris);
    EXPECT_EQ(board.PieceAt(made->At()), made);
    EXPECT_EQ(Slots(InsectType::Spider), (std::array<bool, 5>{}));
    EXPECT_FALSE(assembly.ButtonShown(InsectType::Spider));
    // The three refused pieces plus the new insect.
    EXPECT_EQ(OnBoard().size(), 4u);
    ASSERT_EQ(insects.size(), 1u);
    EXPECT_EQ(insects.front()->insectType, InsectType::Spider);
    EXPECT_EQ(insects.front()->level, 1);
    EXPECT_EQ(insects.front()->star, 1);
    // Empty slots cannot assemble again.
    EXPECT_EQ(assembly.OnClickSynthesis(InsectType::Spider), nullptr);
}

TEST_F(InsectAssemblyTest, SavedSlotsAssembleFromTheKindsRowAndKeepAHigherStar) {
    auto& domestic = SaveDomesticMgr::Instance();
    domestic.InsectRisingStar(nullptr, InsectType::Spider, 1);
    domestic.InsectRisingStar(nullptr, InsectType::Spider, 3);
    // Set before Build and without PlaceDebris, so the assembly has no last offered part to take
    // an id from.
    Slots(InsectType::Spider).fill(true); // filled before a restart: no part offered since
    Build();
    const auto made = assembly.OnClickSynthesis(InsectType::Spider);
    ASSERT_NE(made, nullptr);
    // Falls back to the first row of the kind: 5 * 2 - 4 = 6, the spider leg.
    EXPECT_EQ(made->info->id, 5 * 2 - 4);
    ASSERT_NE(Domestic(InsectType::Spider), nullptr);
    // A new insect starts at star 1, which must not lower the 3 already reached.
    EXPECT_EQ(Domestic(InsectType::Spider)->star, 3);
}

TEST_F(InsectAssemblyTest, AFullBoardDoesNotAssemble) {
    Slots(InsectType::Wasp).fill(true);
    Build();
    for (const Cell& c : board.EmptyCells())
        board.ShowPiece(LocustHead, 1, true, c);
    // With no cell for the new insect nothing is used up: the slots stay filled, the button stays
    // visible, and no domestic entry appears.
    EXPECT_EQ(assembly.OnClickSynthesis(InsectType::Wasp), nullptr);
    EXPECT_TRUE(assembly.ButtonShown(InsectType::Wasp));
    EXPECT_EQ(OnBoard().size(), 48u);
    EXPECT_EQ(Domestic(InsectType::Wasp), nullptr);
}

} // namespace

namespace {

TEST(EvolutionPagesTest, SwipesSnapToAPage) {
    Moru::EvolutionPages pages(1080, 6);
    // Six pages of 1080 put page 0 at 3 * 1080 = 3240, and each further page lies 1080 lower, so
    // page 5 is at 3240 - 5400 = -2160. A drag may go 100 past either end.
    EXPECT_EQ(pages.PosX(0), 3240.f);
    EXPECT_EQ(pages.PosX(5), -2160.f);
    EXPECT_EQ(pages.ClampDrag(-5000.f), -2260.f);
    EXPECT_EQ(pages.ClampDrag(5000.f), 3340.f);
    pages.GridMoveToPos(2);
    struct Case {
        float d;
        int page;
    } cases[] = {{40, 2}, {-40, 2}, {60, 3}, {-60, 1}, {540, 3}, {541, 3}, {1700, 4}, {-1700, 0}, {2200, 4}};
    // SetCenter works out a page without moving there, so each swipe is measured from page 2. A
    // swipe of 40 is too short to leave the page, 60 already turns one, and longer swipes go by
    // the nearest count: 1700 / 1080 is about 1.6, so two pages.
    for (const auto& c : cases)
        EXPECT_EQ(pages.SetCenter(c.d), c.page) << "swipe " << c.d;
    // Past the last or first page the row snaps back to it.
    EXPECT_EQ(pages.GridMoveToPos(pages.SetCenter(9000)), pages.PosX(5));
    EXPECT_EQ(pages.Index(), 5);
    // An index below the range is brought back to the first page, both in the returned position
    // and in the stored index.
    EXPECT_EQ(pages.GridMoveToPos(-1), pages.PosX(0));
    EXPECT_EQ(pages.Index(), 0);
}

} // namespace
