#pragma once
#include <memory>

#include "combat/fighters/InsectBaseData.h"
#include "save/records/SaveFightData.h"

namespace Moru {

// The stats record of a soldier ant, with its save record.
class SoldierBaseData : public InsectBaseData {
public:
    SoldierBaseData(int serialId, int entityId, FightType fightType,
                    std::shared_ptr<SaveSoldierAntDataBase> record)
        : InsectBaseData(serialId, entityId, fightType), saveData(std::move(record)) {}
    std::shared_ptr<SaveSoldierAntDataBase> saveData;
    virtual void UpdateData() {}

protected:
    // The record's position, the serial id kept in the record, the stats of the kind.
    void TakeRecord();
};

class ShortAntData : public SoldierBaseData {
public:
    ShortAntData(int serialId, int entityId, FightType fightType,
                 std::shared_ptr<SaveSoldierAntDataBase> record, bool update = true);
    // The melee stats of the soldier room's level; HP full.
    void UpdateData() override;
};

class RemoteAntData : public SoldierBaseData {
public:
    RemoteAntData(int serialId, int entityId, FightType fightType,
                  std::shared_ptr<SaveSoldierAntDataBase> record);
    void UpdateData() override;
};

// One soldier entry of a level asset: the unit and its kind.
struct SoldierData : InsectData {
    AntType antType = AntType::Short;

    template <class V> void FieldList(V& v) {
        InsectData::FieldList(v);
        v("antType", antType);
    }
};

} // namespace Moru
