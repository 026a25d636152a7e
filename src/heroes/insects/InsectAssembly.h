#pragma once
#include <array>
#include <functional>

#include "heroes/insects/InsectBoard.h"

namespace Moru {

// The assembly panel without its widgets: five part slots per insect kind, saved as flags.
// Level-3 parts fill their slot; five filled slots assemble a whole insect on the board.
class InsectAssembly {
public:
    static constexpr int Kinds = 6;
    static constexpr int Slots = 5;
    static constexpr int AssemblyLevel = 3;

    InsectAssembly(InsectBoard& board, SaveInsectDebrisMgr& debris);

    bool SlotFilled(InsectType kind, PartsType part) const;
    // The assembly button shows only while all five slots of the kind are filled.
    bool ButtonShown(InsectType kind) const;
    // A level-3 part held up to its kind's page: the row the next assembled insect takes,
    // also when the part does not fit.
    void Offer(const InsectBoard::PieceRef& piece);
    // A level-3 part released on its slot (the widget checks the reach): false when the
    // slot is already filled or the piece cannot go there; on true the part leaves the board.
    bool PlaceDebris(const InsectBoard::PieceRef& piece);
    // Puts the assembled insect of a row on the board; none when it found no cell.
    using Generate = std::function<InsectBoard::PieceRef(int id)>;
    // The assembly button: the new whole insect, or none when the board is full or a
    // slot is still empty (nothing changes then). The slots clear only once the insect
    // stands on the board; generate defaults to the board's own.
    InsectBoard::PieceRef OnClickSynthesis(InsectType kind, const Generate& generate = nullptr);
    // The row the assembled insect takes: the last part offered since the panel was made,
    // else the kind's first row (rows of kind t are 5t - 4 .. 5t).
    int AssembledId(InsectType kind) const;

private:
    std::array<bool, Slots>* Flags(InsectType kind) const;

    InsectBoard& board;
    SaveInsectDebrisMgr& debris;
    std::array<int, Kinds> offeredId{}; // 0 while no part was offered
};

} // namespace Moru
