/*
 * Fills a player save tree with sample values and, in a second function, compares a part of them
 * with what a load gives back. The two functions share nothing but their literals, so a number
 * changed in FillTree must be changed in CheckFilledTree as well. The order of use is fill, save,
 * load, check. Start from a tree whose player-level lists are empty: FillTree appends to them,
 * while the checks read fixed indexes such as antInfoList[4].
 */
#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "save/archive/SavePlayerData.h"
#include "save/records/SaveBuffData.h"
#include "save/records/SaveWorldData.h"

namespace savetest {

// Puts a value other than the default into members all over the tree, including the
// records a restart used to lose.
inline void FillTree(Moru::SavePlayerData& p) {
    using namespace Moru;
    p.curWorldId = 2;
    p.AntColonyLv = 2;
    p.gameLength = 3601.25f;
    p.newId = 40;
    p.CE = IdleNum(12.5f, 2);
    p.limitedOfferTime = {86400.0, 0.1};
    // insert_or_assign replaces an entry the tree may already hold under this key; insert would
    // keep the old value and the fill would have no effect.
    p.monthlyCardIsGet.insert_or_assign(424, true);
    p.systemUnlockStateDic.insert_or_assign(SystemType::Ant, true);
    // Stored as false on purpose: a key that is present with false is not the same state as a
    // missing key.
    p.systemUnlockStateDic.insert_or_assign(SystemType::Shop, false);
    p.UserId = "u-1";
    // Written through Set and read back through Get, unlike the plain assignment of UserId above.
    p.Password.Set("secret pass");
    // The quotes inside the name have to be escaped by a text format, or the string would end
    // early.
    p.saveUserBaseData.userName = "Queen \"Ant\"";

    auto item = std::make_shared<SaveItemInfo>();
    item->Id = 410;
    item->bigNum = IdleNum(1.25f, 3);
    p.saveBagData.AllItemDic.insert_or_assign(410, item);

    // Both worlds get the same contents apart from their Id and the egg Id (31 and 32). The check
    // looks at world 2, so a load that kept just the first world would fail there.
    for (int w = 1; w <= 2; ++w) {
        auto world = std::make_shared<SaveWorldData>();
        world->Id = w;
        world->enterWorldTimes = 3;
        world->roomHall.SetLevelNum(12);
        world->roomHall.allCollectsNumDic.insert_or_assign(HallFoodType::plant, IdleNum(3.5f, 1));
        world->roomHall.allCollectsNumDic.insert_or_assign(HallFoodType::meat, IdleNum(7, 0, 0, 0));
        world->roomHall.plantPowerUp = IdleNum(2.5f, 1);
        world->roomMedicalData.woundedRate = 80.f;
        world->roomMedicalData.SetLevelNum(7);
        world->roomSoldierData.SetLevelNum(9);
        world->roomTrainCampData.useCount = 4;
        world->saveRoomPlantStoreData.storeCapacity = IdleNum(2.5f, 1);
        world->roomAntSoulData.slotCount = 203;
        auto soul = std::make_shared<SaveAntSoulInfo>();
        // The soldier record must exist before CE and pos are written through the pointer.
        soul->soldierData = std::make_shared<SaveSoldierAntDataBase>();
        soul->soldierData->CE = IdleNum(99, 0, 0, 0);
        soul->soldierData->pos = glm::vec3(1.5f, 0.f, -2.f);
        world->roomAntSoulData.infoLst.push_back(soul);
        world->saveHoneydewData.collectCount = 11;
        world->saveHoneydewData.SetAntAssignNum(2);
        auto drop = std::make_shared<SaveHoneydewInfo>();
        drop->percent = 0.75f;
        drop->pos = glm::vec3(3.f, 1.f, 2.f);
        world->saveHoneydewData.landInfoList.push_back(drop);
        auto mine = std::make_shared<SaveRoomMineData>();
        mine->Id = 1003;
        mine->oneCarryNum = IdleNum(40, 0, 0, 0);
        mine->SetAntAssignNum(3);
        world->saveMineRoomDatas.insert_or_assign(RoomType::Mine3_Poison, mine);
        auto egg = std::make_shared<SaveEggInfo>();
        egg->Id = 30 + w;
        egg->antType = AntType::Short;
        egg->eggState = EggState::Hatching;
        world->allEggLst.push_back(egg);
        auto corpse = std::make_shared<SaveMonsterDeadData>();
        corpse->pos = glm::vec3(1, 2, 3);
        // Four parts of 0.5 make a unit quaternion (4 x 0.25 = 1), so normalising it on the way
        // would not change it.
        corpse->rotation = glm::quat(0.5f, 0.5f, 0.5f, 0.5f);
        world->saveMeatCollectionData.saveMonsterDeadLst.push_back(corpse);
        world->taskDataDic.insert_or_assign(TaskType::MainTask, std::make_shared<SaveTaskData>());
        world->guardDataDic.insert_or_assign(GuardPosType::nest0, 12);
        world->digData.areadyDigPosLst = {1, 2, 5};
        p.saveWorldDatas.insert_or_assign(w, world);
    }

    // Ids run from 100 to 104 and levels from 50 to 54. The check reads index 4, so all five
    // heroes have to come back.
    for (int h = 0; h < 5; ++h) {
        auto hero = std::make_shared<SaveSpecialAntInfo>();
        hero->Id = 100 + h;
        hero->lv = 50 + h;
        hero->ATK = IdleNum(1.5f, 2);
        hero->HP = IdleNum(250, 0, 0, 0);
        auto skill = std::make_shared<SaveSkillInfo>();
        skill->Id = 7;
        hero->skillList.push_back(skill);
        p.specialAntData.antInfoList.push_back(hero);
    }
    auto frag = std::make_shared<SaveAntFragmentInfo>();
    // The same number as the Id of the first hero above.
    frag->id = 100;
    frag->num = 25;
    p.specialAntData.fragmentData.fragmentList.push_back(frag);
    auto shortAnt = std::make_shared<SaveShortAntData>();
    shortAnt->CE = IdleNum(5, 1, 0, 0);
    p.fightData.saveSoldierAntData.shortAntLst.push_back(shortAnt);
    auto buff = std::make_shared<SaveBuffData>();
    buff->buffType = BuffType::AdsDoubleReward;
    buff->CD = 600;
    p.saveBuffDatasLst.push_back(buff);
    p.hatchInfo.nestList[EggSpecialType::gold].push_back(std::make_shared<SaveSpecialNestInfo>());

    // The records a restart used to lose.
    auto map = std::make_shared<SaveForestAntMapInfo>();
    map->mapId = 2;
    map->ticket = 6;
    p.forestMapData.forestInfoList.push_back(map);
    p.saveEvolutionData.debrisSlotInfo.spiderArr[2] = true;
    auto insect = std::make_shared<SaveDomCultureInfo>();
    insect->level = 3;
    insect->CE = IdleNum(2200, 0, 0, 0);
    p.saveDomesticData.insectList.push_back(insect);
    p.saveIllustratedData.AntCollect_States.insert_or_assign(100, TaskState::Finish);
    p.saveAntCollectNumericalData.commonStates.insert_or_assign(1, TaskState::Finish);
    p.starCollectData.StarNum = 14;
    p.trialData.gameDay = 6;
    auto chest = std::make_shared<SaveTreasureData>();
    chest->type = TreasureType::high;
    chest->itemIdDic.insert_or_assign(412, 30);
    p.invadeTSList.push_back(chest);
}

// What FillTree put in, as read back after a load.
inline void CheckFilledTree(Moru::SavePlayerData& p) {
    using namespace Moru;
    EXPECT_EQ(p.curWorldId, 2);
    EXPECT_EQ(p.CE, IdleNum(12.5f, 2));
    EXPECT_EQ(p.Password.Get(), "secret pass");
    // at() throws on a missing key, which fails the test; operator[] would insert a default entry
    // and hide that the item was lost.
    EXPECT_EQ(p.saveBagData.AllItemDic.at(410)->bigNum, IdleNum(1.25f, 3));
    auto& w = *p.saveWorldDatas.at(2);
    EXPECT_EQ(w.roomHall.levelNum(), 12);
    EXPECT_EQ(w.roomHall.allCollectsNumDic.at(HallFoodType::plant), IdleNum(3.5f, 1));
    EXPECT_EQ(w.roomHall.plantPowerUp, IdleNum(2.5f, 1));
    // Exact comparison of floats works here because 80, like the 1.5 and -2 of the positions
    // below, has an exact binary form.
    EXPECT_EQ(w.roomMedicalData.woundedRate, 80.f);
    EXPECT_EQ(w.roomSoldierData.levelNum(), 9);
    EXPECT_EQ(w.roomTrainCampData.useCount, 4);
    EXPECT_EQ(w.saveRoomPlantStoreData.storeCapacity, IdleNum(2.5f, 1));
    EXPECT_EQ(w.roomAntSoulData.slotCount, 203);
    // ASSERT rather than EXPECT, since the next lines read index 0. It returns from this function
    // only; the calling test goes on unless it checks for a fatal failure itself.
    ASSERT_EQ(w.roomAntSoulData.infoLst.size(), 1u);
    EXPECT_EQ(w.roomAntSoulData.infoLst[0]->soldierData->CE, IdleNum(99, 0, 0, 0));
    EXPECT_EQ(w.roomAntSoulData.infoLst[0]->soldierData->pos, glm::vec3(1.5f, 0.f, -2.f));
    EXPECT_EQ(w.saveHoneydewData.antAssignNum(), 2);
    ASSERT_EQ(w.saveHoneydewData.landInfoList.size(), 1u);
    EXPECT_EQ(w.saveHoneydewData.landInfoList[0]->pos, glm::vec3(3.f, 1.f, 2.f));
    EXPECT_EQ(w.saveMineRoomDatas.at(RoomType::Mine3_Poison)->oneCarryNum, IdleNum(40, 0, 0, 0));
    EXPECT_EQ(w.saveMeatCollectionData.saveMonsterDeadLst[0]->rotation, glm::quat(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(p.specialAntData.antInfoList[4]->ATK, IdleNum(1.5f, 2));
    EXPECT_EQ(p.specialAntData.fragmentData.fragmentList[0]->num, 25);
    EXPECT_EQ(p.forestMapData.forestInfoList[0]->ticket, 6);
    // Index 2 is the one slot FillTree set, so the flag has to return to the same position and not
    // merely somewhere in the array.
    EXPECT_TRUE(p.saveEvolutionData.debrisSlotInfo.spiderArr[2]);
    EXPECT_EQ(p.saveDomesticData.insectList[0]->CE, IdleNum(2200, 0, 0, 0));
    EXPECT_EQ(p.saveIllustratedData.AntCollect_States.at(100), TaskState::Finish);
    EXPECT_EQ(p.saveAntCollectNumericalData.commonStates.at(1), TaskState::Finish);
    EXPECT_EQ(p.starCollectData.StarNum, 14);
    EXPECT_EQ(p.trialData.gameDay, 6);
    EXPECT_EQ(p.invadeTSList[0]->itemIdDic.at(412), 30);
}

} // namespace savetest
