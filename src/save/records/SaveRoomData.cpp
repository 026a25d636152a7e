/*
 * Moves the big numbers of the room records to and from their text twins, the optional strings
 * whose names end in _S. OnEncoded writes the twins from the live numbers, and OnDecoded rebuilds
 * the numbers from the twins, so after a load the text wins over the object form. A number added
 * to one of these records needs a line in both methods.
 */
#include "save/records/SaveRoomData.h"

namespace Moru {

void SaveRoomHallData::OnEncoded(const void*, framework::GameEventArgs&) {
    // A hall whose food pile was never set up has no entries yet; those twins stay empty.
    for (int k = 0; k < FoodTypeCount; ++k) {
        const IdleNum* amount = allCollectsNumDic.TryGet(static_cast<HallFoodType>(k));
        if (amount)
            BigNumToText(*amount, allCollectsNum_S[size_t(k)]);
        else
            allCollectsNum_S[size_t(k)].reset();
    }
    BigNumToText(plantPowerUp, plantPowerUp_S);
    BigNumToText(meatPowerUp, meatPowerUp_S);
}

void SaveRoomHallData::OnDecoded(const void*, framework::GameEventArgs&) {
    for (int k = 0; k < FoodTypeCount; ++k) {
        auto key = static_cast<HallFoodType>(k);
        const auto& text = allCollectsNum_S[size_t(k)];
        // An entry is made when there is text for it or the dictionary already has the key. A food
        // type with neither stays out, so a pile that was not set up is still unset after a load.
        if (text || allCollectsNumDic.contains(key))
            allCollectsNumDic.insert_or_assign(key, BigNumFromText(text));
    }
    plantPowerUp = BigNumFromText(plantPowerUp_S);
    meatPowerUp = BigNumFromText(meatPowerUp_S);
}

SaveRoomPlantStoreData::SaveRoomPlantStoreData()
    : SaveRoomBaseData(RoomType::PlantStore), storeCapacity(BigNumFromText(std::string("1.5_1"))) {}

void SaveRoomPlantStoreData::OnEncoded(const void*, framework::GameEventArgs&) {
    BigNumToText(collectNum, collectNum_S);
    BigNumToText(storeCapacity, storeCapacity_S);
}

void SaveRoomPlantStoreData::OnDecoded(const void*, framework::GameEventArgs&) {
    collectNum = BigNumFromText(collectNum_S);
    storeCapacity = BigNumFromText(storeCapacity_S);
}

void SaveRoomMeatStoreData::OnEncoded(const void*, framework::GameEventArgs&) {
    BigNumToText(collectNum, collectNum_S);
    BigNumToText(storeCapacity, storeCapacity_S);
}

void SaveRoomMeatStoreData::OnDecoded(const void*, framework::GameEventArgs&) {
    collectNum = BigNumFromText(collectNum_S);
    storeCapacity = BigNumFromText(storeCapacity_S);
}

void SaveRoomMineData::OnEncoded(const void*, framework::GameEventArgs&) {
    BigNumToText(oneCarryNum, oneCarryNum_S);
}

void SaveRoomMineData::OnDecoded(const void*, framework::GameEventArgs&) {
    oneCarryNum = BigNumFromText(oneCarryNum_S);
    // Zero counts as no yield recorded, so the base production of 10 takes its place; a yield of
    // 25 is kept.
    if (oneCarryNum == IdleNum()) oneCarryNum = IdleNum(MineBaseProduction, 0, 0, 0);
}

} // namespace Moru
