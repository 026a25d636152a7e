#pragma once
#include <memory>

#include "combat/InsectBaseData.h"
#include "formulas/EquationUtility.h"
#include "save/records/SaveSpecialAntData.h"

namespace Moru {

// The entity data of a hero in battle: its record's health through the fight kind's
// health rate, its attack and defence as recorded.
class SpecialAntBaseData : public InsectBaseData {
public:
    SpecialAntBaseData(int serialId, int entityId, FightType fightType, std::shared_ptr<SaveSpecialAntInfo> info)
        : InsectBaseData(serialId, entityId, fightType), saveSpecialAntInfo(std::move(info)) {
        if (!saveSpecialAntInfo) return;
        Id = saveSpecialAntInfo->Id;
        lv = saveSpecialAntInfo->lv;
        const IdleNum hp = EquationUtility::GetHpAddition(saveSpecialAntInfo->HP, fightType);
        SetMaxHP(hp);
        SetHP(hp);
        SetATK(saveSpecialAntInfo->ATK);
        SetDEF(saveSpecialAntInfo->DEF);
    }
    std::shared_ptr<SaveSpecialAntInfo> saveSpecialAntInfo;
};

} // namespace Moru
