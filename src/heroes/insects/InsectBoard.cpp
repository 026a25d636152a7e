/*
 * Decides every move on the evolution board: laying out the save, dropping, merging, swapping and
 * bagging pieces. Pieces and bags live in two parallel grids, and a cell is free only when both
 * are blank there. Each piece shares its info record with the save list, so Enter moves the piece
 * on the board and in the save at once. Build must run first, since it fills both grids; after
 * that Drop, DropBag, Sweep and TapBag are the entry points for the player's gestures. Drop asks
 * SyntheticJudgment for the merge group and hands it to Synthesis, or falls back on Exchange or
 * IntoBag.
 */
#include "heroes/insects/InsectBoard.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Rng.h"
#include "save/records/SaveDomesticMgr.h"
#include "save/records/SaveInsectDebrisMgr.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

namespace {
constexpr int MaxPartLevel = 3;
constexpr int MaxInsectLevel = 4;
// Far enough in the past that the first tap on a bag fails the double-tap test in TapBag and is
// remembered as a first tap.
constexpr double NeverTapped = -1e9;

bool IsBagKind(InsectType kind) {
    const int k = static_cast<int>(kind);
    return k >= 1 && k <= InsectBoard::BagCount;
}

int MaxLevel(bool isDebris) {
    return isDebris ? MaxPartLevel : MaxInsectLevel;
}

std::string What(const SaveDebrisInfo& info) {
    return std::string(info.isDebris ? "part" : "insect") + " id " + std::to_string(info.id) + " level " +
           std::to_string(info.lv);
}

std::string DescribeDebris(const SaveDebrisInfo& info) {
    return What(info) + " at (" + std::to_string(info.len) + ", " + std::to_string(info.row) + ")";
}
} // namespace

InsectBoard::KindLookup InsectBoard::TableLookup() {
    return [](int id) -> std::optional<PieceKind> {
        const Rows::DRInsectDebris* row = DTInsectDebrisMgr::Instance().GetDataById(id);
        if (!row) return std::nullopt;
        return PieceKind{row->InsectType(), row->PartsType()};
    };
}

InsectBoard::InsectBoard(SaveInsectDebrisMgr& debris_, KindLookup lookup_)
    : debris(debris_), lookup(std::move(lookup_)) {
    firstClicked.fill(NeverTapped);
}

void InsectBoard::Build() {
    for (auto& line : pieces)
        line.fill(nullptr);
    for (auto& line : bags)
        line.fill(0);
    // Runs before the pieces are laid out, because homeless pieces are added to the bags further
    // down and should meet lists that are already repaired.
    RepairBags();

    auto& saved = debris.evolutionData->gridDebris;
    std::vector<std::shared_ptr<SaveDebrisInfo>> kept;
    std::vector<PieceRef> homeless; // valid pieces without a cell of their own
    for (const auto& info : saved) {
        if (!info) continue;
        const auto kind = lookup(info->id);
        if (!kind || !IsBagKind(kind->insectType)) {
            engine::Log::Error("Evolution board: dropped a saved " + DescribeDebris(*info) +
                               " of no known insect kind");
            continue;
        }
        const int maxLv = MaxLevel(info->isDebris);
        if (info->lv < 1 || info->lv > maxLv) {
            engine::Log::Error("Evolution board: dropped a saved " + DescribeDebris(*info) +
                               " outside levels 1 to " + std::to_string(maxLv));
            continue;
        }
        // The table row decides the kind; whatever kind the save held is overwritten.
        info->insectType = kind->insectType;
        auto piece = std::make_shared<Piece>(Piece{info, kind->insectType, kind->partsType});
        // The first saved piece keeps a contested cell; later ones with the same cell, or one off
        // the board, become homeless.
        if (!Inside(info->len, info->row) || pieces[info->len][info->row]) {
            homeless.push_back(piece);
            continue;
        }
        pieces[info->len][info->row] = piece;
        kept.push_back(info);
    }
    saved = kept;

    // Every bag needs a cell: pieces beyond that room go back into their bags, the last
    // saved first, so a damaged save loses nothing.
    const int room = Lines * Columns - BagCount;
    // Room is 9 * 6 - 6 = 48 pieces. With 50 kept, the last two lose their cells here, which
    // leaves at least six empty cells for the draw below.
    while (int(saved.size()) > room) {
        auto info = saved.back();
        homeless.push_back(PieceAt({info->len, info->row}));
        pieces[info->len][info->row] = nullptr;
        saved.pop_back();
    }
    for (const auto& piece : homeless) {
        engine::Log::Warn("Evolution board: no cell for the saved " + DescribeDebris(*piece->info) +
                          "; back into its bag");
        IntoBag(piece, piece->insectType);
    }

    // Distinct cells for the six bags, drawn without replacement.
    std::vector<Cell> empty = EmptyCells();
    for (int kind = 1; kind <= BagCount; ++kind) {
        const int index = engine::Rng::Int(0, int(empty.size()));
        const Cell c = empty[size_t(index)];
        // Fills the gap with the last cell and shrinks the list, so no later bag can draw the same
        // cell.
        empty[size_t(index)] = empty.back();
        empty.pop_back();
        bags[c.len][c.row] = kind;
    }
}

void InsectBoard::RepairBags() {
    // Whatever comes out of a bag is shown as a piece, so a stack that could not be shown
    // goes now, with a word in the log; a stack filed under another kind moves to its own.
    std::vector<std::shared_ptr<SaveDebrisInfo>> strays;
    for (int k = 1; k <= BagCount; ++k) {
        const auto kind = static_cast<InsectType>(k);
        auto* list = debris.GetDebrisListInfo(false, kind);
        if (!list) continue;
        SaveInsectDebrisMgr::DebrisList kept;
        for (const auto& stack : *list) {
            if (!stack) continue;
            const std::string where = " in bag " + std::to_string(k);
            const auto rowKind = lookup(stack->id);
            if (!rowKind || !IsBagKind(rowKind->insectType)) {
                engine::Log::Error("Evolution board: dropped a saved " + What(*stack) + where +
                                   " of no known insect kind");
                continue;
            }
            if (stack->lv < 1 || stack->lv > MaxLevel(stack->isDebris)) {
                engine::Log::Error("Evolution board: dropped a saved " + What(*stack) + where +
                                   " outside levels 1 to " + std::to_string(MaxLevel(stack->isDebris)));
                continue;
            }
            if (stack->count < 1) {
                engine::Log::Warn("Evolution board: dropped an empty stack of " + What(*stack) + where);
                continue;
            }
            if (rowKind->insectType != kind) {
                engine::Log::Warn("Evolution board: a stack of " + What(*stack) + where + " belongs to bag " +
                                  std::to_string(static_cast<int>(rowKind->insectType)) + "; moved there");
                // The corrected kind is what the loop at the end files the stack under.
                stack->insectType = rowKind->insectType;
                strays.push_back(stack);
                continue;
            }
            kept.push_back(stack);
        }
        *list = std::move(kept);
    }
    // Waits until all bags have been walked and rewritten, so no list gains a stack while it is
    // being read or just before it is replaced.
    for (const auto& s : strays)
        debris.DebrisEnterBag(s->insectType, s->lv, s->isDebris, s->id, s->count);
}

InsectBoard::PieceRef InsectBoard::PieceAt(Cell c) const {
    return Inside(c.len, c.row) ? pieces[c.len][c.row] : nullptr;
}

std::optional<InsectType> InsectBoard::BagAt(Cell c) const {
    if (!Inside(c.len, c.row) || bags[c.len][c.row] == 0) return std::nullopt;
    return static_cast<InsectType>(bags[c.len][c.row]);
}

std::optional<InsectBoard::Cell> InsectBoard::BagCell(InsectType kind) const {
    for (int l = 0; l < Lines; ++l)
        for (int r = 0; r < Columns; ++r)
            if (bags[l][r] == static_cast<int>(kind)) return Cell{l, r};
    return std::nullopt;
}

std::vector<InsectBoard::Cell> InsectBoard::EmptyCells() const {
    std::vector<Cell> cells;
    for (int l = 0; l < Lines; ++l)
        for (int r = 0; r < Columns; ++r)
            if (!pieces[l][r] && bags[l][r] == 0) cells.push_back({l, r});
    return cells;
}

bool InsectBoard::HaveEmptyGrid() const {
    return !EmptyCells().empty();
}

std::vector<InsectBoard::PieceRef> InsectBoard::Pieces() const {
    std::vector<PieceRef> all;
    for (const auto& line : pieces)
        for (const auto& p : line)
            if (p) all.push_back(p);
    return all;
}

// Row ids are not compared: pieces of different rows merge as long as kind, level and part or
// insect agree. Whole insects ignore partsType.
bool InsectBoard::Matches(const PieceRef& d, const PieceRef& p) const {
    if (p->insectType != d->insectType || p->info->lv != d->info->lv ||
        p->info->isDebris != d->info->isDebris)
        return false;
    return !d->info->isDebris || p->partsType == d->partsType;
}

// Flood fill over the four direct neighbours. The group doubles as the visited list, which ends
// the recursion. Since the dragged piece is already in it, the search also stops at the cell that
// piece came from and does not spread through it.
void InsectBoard::Collect(const PieceRef& d, int len, int row, std::vector<PieceRef>& group) const {
    if (!Inside(len, row)) return;
    const PieceRef& p = pieces[len][row];
    if (!p || std::find(group.begin(), group.end(), p) != group.end() || !Matches(d, p)) return;
    group.push_back(p);
    Collect(d, len - 1, row, group);
    Collect(d, len + 1, row, group);
    Collect(d, len, row - 1, group);
    Collect(d, len, row + 1, group);
}

std::vector<InsectBoard::PieceRef> InsectBoard::SyntheticJudgment(const PieceRef& d, Cell t) const {
    if (BagAt(t)) return {};
    const int lv = d->info->lv;
    // Parts merge up to level 3 and whole insects up to level 4, so a level-3 part and a level-4
    // insect have no group.
    if (lv > MaxPartLevel || (d->info->isDebris && lv == MaxPartLevel)) return {};
    std::vector<PieceRef> group{d};
    // The target is no starting point: its own piece joins only through a neighbour.
    Collect(d, t.len - 1, t.row, group);
    Collect(d, t.len + 1, t.row, group);
    Collect(d, t.len, t.row - 1, group);
    Collect(d, t.len, t.row + 1, group);
    // The dragged piece stood first only to count as visited. Moving it to the end makes a
    // neighbour the front of the group, whose id Synthesis uses, and puts the dragged piece among
    // those used up.
    group.erase(group.begin());
    group.push_back(d);
    return group;
}

std::optional<InsectBoard::Cell> InsectBoard::RingSearch(Cell t) const {
    auto free = [&](int l, int r) { return Inside(l, r) && !pieces[l][r] && bags[l][r] == 0; };
    // Starts at 1, so t itself is not tried. The farthest cell on the board is 8 rings away, well
    // within the limit of 14; ring cells off the board are rejected by free.
    for (int d = 1; d < Lines + Columns; ++d) {
        const int top = t.len - d, bottom = t.len + d, left = t.row - d, right = t.row + d;
        std::vector<Cell> ring;
        // Each ring is walked from straight above t to the right corner, down, left, up and back.
        // Ring 1 gives up, up-right, right, down-right, down, down-left, left, up-left.
        for (int r = t.row; r <= right; ++r)
            ring.push_back({top, r});
        for (int l = top + 1; l <= bottom; ++l)
            ring.push_back({l, right});
        for (int r = right - 1; r >= left; --r)
            ring.push_back({bottom, r});
        for (int l = bottom - 1; l >= top; --l)
            ring.push_back({l, left});
        for (int r = left + 1; r < t.row; ++r)
            ring.push_back({top, r});
        for (const Cell& c : ring)
            if (free(c.len, c.row)) return c;
    }
    return std::nullopt;
}

// Writes the grid and the shared save record together but does not clear the cell the piece came
// from; the caller has to do that, before or after.
void InsectBoard::Enter(const PieceRef& piece, Cell c) {
    pieces[c.len][c.row] = piece;
    piece->info->len = c.len;
    piece->info->row = c.row;
}

void InsectBoard::Empty(Cell c) {
    pieces[c.len][c.row] = nullptr;
    bags[c.len][c.row] = 0;
}

void InsectBoard::Destroy(const PieceRef& piece) {
    const Cell c = piece->At();
    // The identity test matters for a homeless piece, whose recorded cell may belong to another
    // piece that must stay.
    if (Inside(c.len, c.row) && pieces[c.len][c.row] == piece) pieces[c.len][c.row] = nullptr;
    debris.RemoveGridDebris(piece->info);
}

void InsectBoard::IntoBag(const PieceRef& piece, InsectType kind) {
    debris.DebrisEnterBag(kind, piece->info->lv, piece->info->isDebris, piece->info->id, 1);
    Destroy(piece);
}

// Gives null for an unknown row, a cell off the board or a cell that holds a piece or bag. The new
// info object is shared between piece and save list, so later moves reach the save without another
// call.
InsectBoard::PieceRef InsectBoard::ShowPiece(int id, int lv, bool isDebris, Cell c) {
    const auto kind = lookup(id);
    if (!kind || !Inside(c.len, c.row) || pieces[c.len][c.row] || bags[c.len][c.row]) return nullptr;
    auto info = std::make_shared<SaveDebrisInfo>(id, lv, isDebris);
    info->insectType = kind->insectType;
    auto piece = std::make_shared<Piece>(Piece{info, kind->insectType, kind->partsType});
    Enter(piece, c);
    debris.evolutionData->gridDebris.push_back(info);
    return piece;
}

void InsectBoard::RemovePiece(const PieceRef& piece) {
    Destroy(piece);
}

InsectBoard::PieceRef InsectBoard::GridGenerateInsect(int id) {
    const auto c = RandomEmptyCell();
    if (!c) return nullptr;
    auto piece = ShowPiece(id, 1, false, *c);
    if (piece) SaveDomesticMgr::Instance().InsectRisingStar(domestic, piece->insectType, 1);
    return piece;
}

// Turns each full three of the group into one piece a level higher and leaves the remainder alone.
// Seven members give k = 2 and r = 1: two new pieces, six members used up, one untouched. Needs at
// least three members and a target without a bag.
std::vector<InsectBoard::PieceRef> InsectBoard::Synthesis(Cell t, const std::vector<PieceRef>& group) {
    const int n = int(group.size());
    const int k = n / 3, r = n % 3;
    const auto& first = group.front()->info;
    const int id = first->id, lv = first->lv + 1;
    const bool isDebris = first->isDebris;

    const PieceRef former = PieceAt(t);
    const bool formerIsMember = former && std::find(group.begin(), group.end(), former) != group.end();
    // A member in the target is used up first and left out of rest, so the counts below still come
    // to 3 * k.
    if (formerIsMember) Destroy(former);
    std::vector<PieceRef> rest;
    for (const auto& m : group)
        if (m != former) rest.push_back(m);

    std::vector<PieceRef> created;
    // The first new piece goes to the target, the others replace members in their cells.
    auto make = [&](Cell c) {
        // ShowPiece refuses an occupied cell, so the cell is blanked first.
        pieces[c.len][c.row] = nullptr;
        created.push_back(ShowPiece(id, lv, isDebris, c));
    };
    if (!formerIsMember && former) pieces[t.len][t.row] = nullptr;
    make(t);
    size_t i = 0;
    // Members from the front of rest give their cells to the new pieces after the first. The cell
    // is read before Destroy and filled right after it.
    for (int j = 0; j < k - 1; ++j, ++i) {
        const Cell c = rest[i]->At();
        Destroy(rest[i]);
        make(c);
    }
    i += size_t(r); // these stay where they are
    bool formerPlaced = formerIsMember || !former;
    // Uses up the remaining members. The dragged piece is last, so when it is still in rest it
    // goes here and is not one of the r survivors.
    for (; i < rest.size(); ++i) {
        const Cell c = rest[i]->At();
        Destroy(rest[i]);
        // An outsider that lay in the target moves into the first cell freed here. At least three
        // members are left to remove in that case, so it finds a place.
        if (!formerPlaced) {
            Enter(former, c);
            formerPlaced = true;
        }
    }
    // Only whole insects have a domestic counterpart to raise; the new level is passed as its
    // star.
    if (!isDebris) SaveDomesticMgr::Instance().InsectRisingStar(domestic, created.front()->insectType, lv);
    return created;
}

std::optional<InsectBoard::Cell> InsectBoard::Exchange(Cell from, Cell t) {
    // Searched while both cells are still occupied, so the cell being left does not count as free.
    // It serves only as the fallback on a full board, which makes the move a true swap.
    const auto empty = RingSearch(t);
    const Cell to = empty ? *empty : from;
    const PieceRef movedPiece = pieces[t.len][t.row];
    const int movedBag = bags[t.len][t.row];
    const PieceRef piece = pieces[from.len][from.row];
    const int bag = bags[from.len][from.row];
    // Both cells are blanked only after all four contents were copied out. The same code therefore
    // moves pieces and bags, as whichever grid held nothing writes nothing back.
    Empty(from);
    Empty(t);
    if (piece) Enter(piece, t);
    bags[t.len][t.row] = bag;
    if (movedPiece) Enter(movedPiece, to);
    bags[to.len][to.row] = movedBag;
    return empty ? std::optional<Cell>(to) : std::nullopt;
}

InsectBoard::DropResult InsectBoard::Drop(const PieceRef& d, Cell t) {
    DropResult result;
    const Cell from = d->At();
    if (!Inside(t.len, t.row)) return result;
    // Judged before anything moves. A bag in the target yields an empty group, so a drop on a bag
    // cannot merge.
    const auto group = SyntheticJudgment(d, t);
    const PieceRef other = PieceAt(t);
    const auto bag = BagAt(t);
    if (bag || (other && other != d)) {
        if (CanMerge(group)) {
            result.outcome = DropOutcome::Merged;
            const bool otherIsMember = std::find(group.begin(), group.end(), other) != group.end();
            result.created = Synthesis(t, group);
            if (other && !otherIsMember) result.displacedTo = other->At();
        } else if (bag) {
            // A bag of another kind changes nothing, and the outcome stays FlewBack.
            if (*bag == d->insectType) {
                IntoBag(d, *bag);
                result.outcome = DropOutcome::IntoBag;
            }
        } else {
            result.displacedTo = Exchange(from, t);
            result.outcome = result.displacedTo ? DropOutcome::Exchanged : DropOutcome::Swapped;
            if (!result.displacedTo) result.displacedTo = from;
        }
        return result;
    }
    // Reached for a free target or the piece's own cell. Clearing before Enter keeps the piece on
    // the board when both cells are the same, and a piece put back in place can still merge.
    pieces[from.len][from.row] = nullptr;
    Enter(d, t);
    result.outcome = DropOutcome::Placed;
    if (CanMerge(group)) {
        result.outcome = DropOutcome::Merged;
        result.created = Synthesis(t, group);
    }
    return result;
}

InsectBoard::DropOutcome InsectBoard::DropBag(InsectType kind, Cell t) {
    const auto from = BagCell(kind);
    if (!from || !Inside(t.len, t.row)) return DropOutcome::FlewBack;
    if (BagAt(t) && t != *from) return Exchange(*from, t) ? DropOutcome::Exchanged : DropOutcome::Swapped;
    if (PieceAt(t)) return DropOutcome::FlewBack;
    // Clearing comes before writing so that a bag released on its own cell survives.
    bags[from->len][from->row] = 0;
    bags[t.len][t.row] = static_cast<int>(kind);
    return DropOutcome::Placed;
}

InsectBoard::PieceRef InsectBoard::Sweep(InsectType kind, Cell c) {
    PieceRef p = PieceAt(c);
    if (!p || p->insectType != kind) return nullptr;
    // The local reference keeps the piece alive for the caller after it has left the board and the
    // save.
    IntoBag(p, kind);
    return p;
}

InsectBoard::PieceRef InsectBoard::TapBag(InsectType kind, double now) {
    if (!IsBagKind(kind)) return nullptr;
    double& first = firstClicked[size_t(static_cast<int>(kind) - 1)];
    // The second tap does not renew the remembered time. Taps at 10.0, 10.2 and 10.25 ask for two
    // pieces, while one at 10.4 is 0.4 after the first and starts over.
    if (now - first >= DoubleTapSeconds) {
        first = now;
        return nullptr;
    }
    // Tested before the bag is asked, so a full board leaves the bag alone and the cell drawn
    // below exists.
    if (!HaveEmptyGrid()) return nullptr;
    const auto stack = debris.GetDebrisForBag(kind);
    if (!stack) return nullptr;
    return ShowPiece(stack->id, stack->lv, stack->isDebris, *RandomEmptyCell());
}

double InsectBoard::FirstClicked(InsectType kind) const {
    return IsBagKind(kind) ? firstClicked[size_t(static_cast<int>(kind) - 1)] : NeverTapped;
}

std::optional<InsectBoard::Cell> InsectBoard::RandomEmptyCell() const {
    const auto empty = EmptyCells();
    if (empty.empty()) return std::nullopt;
    return empty[size_t(engine::Rng::Int(0, int(empty.size())))];
}

} // namespace Moru
