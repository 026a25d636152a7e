/*
 * Keeps the player's domestic insect kinds and the combat power derived from their star and level.
 * Its record lives inside the player save, so a change here changes the save data directly. A
 * merge goes through InsectRisingStar, which adds the kind or raises its star, while InsectLevelUp
 * raises only the level; both then recompute CE.
 */
#include "save/records/SaveDomesticMgr.h"

#include <cmath>

#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "events/HeroFightEvents.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"

namespace Moru {

SaveDomesticMgr::SaveDomesticMgr() {
    const auto& root = SavePlayerMgr::Instance().SaveData();
    // Shares ownership of the whole save root but points at its member, so the record cannot
    // outlive its owner.
    domesticData = std::shared_ptr<SaveDomesticData>(root, &root->saveDomesticData);
}

IdleNum SaveDomesticMgr::CalculationCE(int star, int lv) {
    const float tenPower = std::pow(10.f, float(star));
    // Integer division makes the doubling step every ten levels: level 9 gives 2, level 10 gives
    // 4. Star 2 at level 10 is 200 x 100 + 100 x 10 x 4 = 24000.
    const int twoPower = int(std::pow(2.0, double(lv / 10 + 1)));
    return IdleNum(200, 0, 0, 0) * tenPower + IdleNum(100, 0, 0, 0) * lv * twoPower;
}

std::shared_ptr<SaveDomCultureInfo> SaveDomesticMgr::Find(InsectType insectType) const {
    for (const auto& insect : domesticData->insectList)
        if (insect && insect->insectType == insectType) return insect;
    return nullptr;
}

void SaveDomesticMgr::InsectRisingStar(IDomesticView* uiDomestic, InsectType insectType, int star) {
    auto insect = Find(insectType);
    if (!insect) {
        insect = std::make_shared<SaveDomCultureInfo>();
        insect->level = 1;
        insect->star = 1;
        insect->CE = CalculationCE(1, 1);
        insect->insectType = insectType;
        domesticData->insectList.push_back(insect);
        if (uiDomestic) uiDomestic->RefreshInsectInfo();
        FireEvent<SyntheticInsectEventArgs>(this, 1, insectType);
        return;
    }
    // A star only ever rises: a new level-1 insect or a lower merge leaves it as it is.
    // Only this kind's own star counts: another kind at that star is no reason to skip.
    if (star <= insect->star) return;
    insect->star = star;
    // CE is stored, not computed on read, so it must follow each change of star or level.
    insect->CE = CalculationCE(star, insect->level);
    if (uiDomestic) uiDomestic->RefreshInsectInfo();
    FireEvent<SyntheticInsectEventArgs>(this, star, insectType);
}

void SaveDomesticMgr::InsectLevelUp(InsectType insectType) {
    auto insect = Find(insectType);
    if (!insect) return;
    insect->level += 1;
    insect->CE = CalculationCE(insect->star, insect->level);
}

} // namespace Moru
