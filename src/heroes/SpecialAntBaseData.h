#pragma once
#include <memory>

#include "combat/fighters/InsectBaseData.h"
#include "formulas/EquationUtility.h"
#include "save/records/SaveSpecialAntData.h"

namespace Moru {

// The entity data of a hero in battle: its record's health through the fight kind's
// health rate, its attack and defence as recorded.
class SpecialAntBaseData : public InsectBaseData {
public:
    SpecialAntBaseData(int serialId, int entityId, FightType fightType,
                       std::shared_ptr<SaveSpecialAntInfo> info)
        : InsectBaseData(serialId, entityId, fightType), saveData(std::move(info)) {
        if (saveData) UpdateData();
    }
    // The live record of the save state, shared, not owned.
    std::shared_ptr<SaveSpecialAntInfo> saveData;

    void UpdateData() {
        if (!saveData) return;
        Id = saveData->Id;
        lv = saveData->lv;
        const IdleNum hp = EquationUtility::GetHpAddition(saveData->HP, fightType);
        SetMaxHP(hp);
        SetHP(hp);
        SetATK(saveData->ATK);
        SetDEF(saveData->DEF);
    }
};

} // namespace Moru
