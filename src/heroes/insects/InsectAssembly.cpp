/*
 * Keeps the saved five-slot flags of each insect kind and turns a full set into a whole insect on
 * the board. Flags doubles as the range check, giving null for a kind outside 1 to 6, and the slot
 * methods build on that answer. PlaceDebris fills the slots that OnClickSynthesis later tests
 * through ButtonShown.
 */
#include "heroes/insects/InsectAssembly.h"

#include <algorithm>

#include "save/records/SaveInsectDebrisMgr.h"

namespace Moru {

InsectAssembly::InsectAssembly(InsectBoard& board, SaveInsectDebrisMgr& debris)
    : board(board), debris(debris) {}

std::array<bool, InsectAssembly::Slots>* InsectAssembly::Flags(InsectType kind) const {
    const int k = static_cast<int>(kind);
    if (k < 1 || k > Kinds) return nullptr;
    return debris.GetInsectSlotInfo(kind);
}

bool InsectAssembly::SlotFilled(InsectType kind, PartsType part) const {
    const int p = static_cast<int>(part);
    const auto* flags = Flags(kind);
    return flags && p >= 0 && p < Slots && (*flags)[size_t(p)];
}

bool InsectAssembly::ButtonShown(InsectType kind) const {
    const auto* flags = Flags(kind);
    return flags && std::all_of(flags->begin(), flags->end(), [](bool f) { return f; });
}

void InsectAssembly::Offer(const InsectBoard::PieceRef& piece) {
    if (!piece || !piece->info->isDebris || piece->info->lv != AssemblyLevel || !Flags(piece->insectType))
        return;
    offeredId[size_t(static_cast<int>(piece->insectType) - 1)] = piece->info->id;
}

bool InsectAssembly::PlaceDebris(const InsectBoard::PieceRef& piece) {
    if (!piece || !piece->info->isDebris || piece->info->lv != AssemblyLevel) return false;
    auto* flags = Flags(piece->insectType);
    const int p = static_cast<int>(piece->partsType);
    if (!flags || p < 0 || p >= Slots) return false;
    // Comes before the filled check, so a part refused by a taken slot still decides the row of
    // the next insect.
    Offer(piece);
    if ((*flags)[size_t(p)]) return false;
    (*flags)[size_t(p)] = true;
    board.RemovePiece(piece);
    return true;
}

int InsectAssembly::AssembledId(InsectType kind) const {
    const int k = static_cast<int>(kind);
    if (k < 1 || k > Kinds) return 0;
    const int offered = offeredId[size_t(k - 1)];
    // Kind 2 with nothing offered gives 5 * 2 - 4 = 6, the first of its rows 6 to 10.
    return offered ? offered : 5 * k - 4;
}

InsectBoard::PieceRef InsectAssembly::OnClickSynthesis(InsectType kind, const Generate& generate) {
    if (!ButtonShown(kind) || !board.HaveEmptyGrid()) return nullptr;
    const int id = AssembledId(kind);
    auto piece = generate ? generate(id) : board.GridGenerateInsect(id);
    // A failed generation leaves here, before SyntheticInsect, so the filled slots are kept.
    if (!piece) return nullptr;
    debris.SyntheticInsect(kind);
    return piece;
}

} // namespace Moru
