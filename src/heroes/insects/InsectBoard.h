#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "save/records/SaveEvolutionData.h"
#include "tables/TableEnums.h"

namespace Moru {

class IDomesticView;
class SaveInsectDebrisMgr;

// The evolution board without its widgets: 9 lines x 6 columns of cells, each empty or
// holding one piece (a part or a whole insect) or one of the six bags. Every change goes
// straight into the save records; the widget layer only animates what this decides.
class InsectBoard {
public:
    static constexpr int Lines = 9;
    static constexpr int Columns = 6;
    static constexpr int BagCount = 6;
    // A second tap on a bag closer than this to the remembered one takes a piece out.
    static constexpr double DoubleTapSeconds = 0.3;

    struct Cell {
        int len = 0; // line, 0 at the top
        int row = 0; // column, 0 at the left
        bool operator==(const Cell&) const = default;
    };
    struct PieceKind {
        InsectType insectType;
        PartsType partsType;
    };
    // The kind and part of an insect debris row; none for an unknown row.
    using KindLookup = std::function<std::optional<PieceKind>(int id)>;

    struct Piece {
        std::shared_ptr<SaveDebrisInfo> info;
        InsectType insectType;
        PartsType partsType;
        Cell At() const { return {info->len, info->row}; }
    };
    using PieceRef = std::shared_ptr<Piece>;

    enum class DropOutcome { Merged, Placed, IntoBag, FlewBack, Exchanged, Swapped };
    struct DropResult {
        DropOutcome outcome = DropOutcome::FlewBack;
        std::optional<Cell> displacedTo; // where the piece that lay in the target went
        std::vector<PieceRef> created;   // the merged pieces, the first one in the target
    };

    // Reads the kind of a row from the insect debris table.
    static KindLookup TableLookup();

    InsectBoard(SaveInsectDebrisMgr& debris, KindLookup lookup = TableLookup());

    // Lays out the saved pieces, repairing what a damaged save holds on the board and in
    // the bags, and gives each of the six bags a distinct random empty cell.
    void Build();
    // The domestic insect form to redraw when a merge raises a star.
    void SetDomesticView(IDomesticView* view) { domestic = view; }

    static bool Inside(int len, int row) { return len >= 0 && len < Lines && row >= 0 && row < Columns; }
    PieceRef PieceAt(Cell c) const;
    // The kind of the bag in the cell, or none.
    std::optional<InsectType> BagAt(Cell c) const;
    std::optional<Cell> BagCell(InsectType kind) const;
    bool HaveEmptyGrid() const;
    std::vector<Cell> EmptyCells() const;
    std::vector<PieceRef> Pieces() const;

    // The merge group of piece d dropped on cell t: d last, empty when nothing can join.
    std::vector<PieceRef> SyntheticJudgment(const PieceRef& d, Cell t) const;
    static bool CanMerge(const std::vector<PieceRef>& group) { return group.size() >= 3; }
    // The nearest empty cell around t, ring by ring, clockwise from the cell above.
    std::optional<Cell> RingSearch(Cell t) const;

    // A piece released over the board on cell t.
    DropResult Drop(const PieceRef& d, Cell t);
    // A bag released on cell t: Exchanged with another bag, FlewBack onto a piece, else Placed.
    DropOutcome DropBag(InsectType kind, Cell t);
    // A dragged bag passing over a cell: a piece of its kind there goes into the bag.
    PieceRef Sweep(InsectType kind, Cell c);
    // A tap on a bag at real time now: the piece taken out onto the board, or none.
    PieceRef TapBag(InsectType kind, double now);
    // The remembered first tap on the kind's bag.
    double FirstClicked(InsectType kind) const;
    // Puts a new piece on the board in cell c (which must be empty) and saves it.
    PieceRef ShowPiece(int id, int lv, bool isDebris, Cell c);
    // Takes a piece off the board and out of the save (the assembly panel took it).
    void RemovePiece(const PieceRef& piece);
    // An assembled insect: a new level-1 whole insect of row id in a random empty cell,
    // and its kind's domestic insect made (or its star kept). None on a full board.
    PieceRef GridGenerateInsect(int id);

private:
    void RepairBags();
    std::optional<Cell> RandomEmptyCell() const;
    bool Matches(const PieceRef& d, const PieceRef& p) const;
    void Collect(const PieceRef& d, int len, int row, std::vector<PieceRef>& group) const;
    void Enter(const PieceRef& piece, Cell c);
    void Empty(Cell c);
    void Destroy(const PieceRef& piece);
    void IntoBag(const PieceRef& piece, InsectType kind);
    std::vector<PieceRef> Synthesis(Cell t, const std::vector<PieceRef>& group);
    std::optional<Cell> Exchange(Cell from, Cell t);

    SaveInsectDebrisMgr& debris;
    KindLookup lookup;
    IDomesticView* domestic = nullptr;
    std::array<std::array<PieceRef, Columns>, Lines> pieces{};
    std::array<std::array<int, Columns>, Lines> bags{}; // bag kind, 0 for none
    std::array<double, BagCount> firstClicked{};
};

} // namespace Moru
