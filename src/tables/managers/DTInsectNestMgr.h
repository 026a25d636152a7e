#pragma once
#include <vector>

#include "tables/managers/TableManagers.h"
#include "tables/rows/InsectRows.h"

namespace Moru {

// The nests in the order the colony clears them; progress is an index into that order.
class DTInsectNestMgr : public DTBase<DTInsectNestMgr, Rows::DRInsectNest> {
public:
    std::vector<const Rows::DRInsectNest*> GetDRInsectsNestByWorldId(int worldId) const;
    int GetMaxNestIdByWorld(int worldId) const;
    // Every nest has been cleared.
    bool CanReborn(int index) const;
    int GetInsectNum(int nestId, int lv) const;
    int GetInsectNestChangeLV(int nestId, int lv) const;
    // A nest of the world with an id up to max(1, highest - 1), at random.
    const Rows::DRInsectNest* GetInvadeRandomNestID(int worldId, int highestNestIndex) const;
    const Rows::DRInsectNest* GetInsectByIndex(int index) const;
    int GetIndexById(int nestId) const;
    const Rows::DRInsectNest* GetRandomInsect() const;
    const Rows::DRInsectNest* GetRandomInsectOne() const;
    // A nest a little below the player's progress for an adventure level, or null.
    const Rows::DRInsectNest* GetAdventureInsect(int level) const;
    int GetAdventureLevel(int level) const;
};

} // namespace Moru
