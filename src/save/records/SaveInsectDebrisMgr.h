#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "save/records/SaveEvolutionData.h"
#include "tables/TableEnums.h"

namespace Moru {

// The insect debris of the evolution form: one bag per insect kind, the grid and five
// part slots per kind. Only the first six insect kinds have debris; for any other kind
// the operations do nothing or answer none.
class SaveInsectDebrisMgr : public Singleton<SaveInsectDebrisMgr> {
public:
    using DebrisList = std::vector<std::shared_ptr<SaveDebrisInfo>>;
    std::shared_ptr<SaveEvolutionData> evolutionData;

    DebrisList* GetDebrisListInfo(bool isGridDebris, InsectType insectType);
    std::string GetDebrisLvIcon(InsectType insectType, PartsType partsType, int lv) const;
    // Draws one piece out of the kind's bag at random; none when the bag is empty.
    std::shared_ptr<SaveDebrisInfo> GetDebrisForBag(InsectType insectType);
    int GetNumForBag(InsectType insectType);
    void DebrisEnterBag(InsectType insectType, int lv, bool isDebris, int id, int num);
    void RemoveGridDebris(const std::shared_ptr<SaveDebrisInfo>& info);
    // The stored flags themselves: the caller sets a part by writing into them.
    std::array<bool, 5>* GetInsectSlotInfo(InsectType insectType);
    void SyntheticInsect(InsectType insectType);

private:
    friend class Singleton<SaveInsectDebrisMgr>;
    SaveInsectDebrisMgr();
    DebrisList* BagList(InsectType insectType);
};

} // namespace Moru
