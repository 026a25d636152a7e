#pragma once
#include <memory>

#include "core/IdleNum.h"
#include "core/Singleton.h"
#include "save/archive/SavePlayerData.h"

namespace Moru {

class IDomesticView;

// Domestic insects: a kind made domestic by a merge, its star, its level and its
// combat power.
class SaveDomesticMgr : public Singleton<SaveDomesticMgr> {
public:
    const std::shared_ptr<SaveDomesticData>& DomesticData() const { return domesticData; }

    // 200 x 10^star + 100 x lv x 2^(lv / 10 + 1).
    static IdleNum CalculationCE(int star, int lv);
    // A merge yielded a whole insect: the kind becomes domestic at level 1, star 1, or
    // takes the merged star when it is higher. A kind already at that star or above is
    // left alone (no event).
    void InsectRisingStar(IDomesticView* uiDomestic, InsectType insectType, int star);
    // One level more for a domestic kind; nothing for another.
    void InsectLevelUp(InsectType insectType);

private:
    friend class Singleton<SaveDomesticMgr>;
    SaveDomesticMgr();
    std::shared_ptr<SaveDomCultureInfo> Find(InsectType insectType) const;

    std::shared_ptr<SaveDomesticData> domesticData;
};

} // namespace Moru
