#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "core/IdleNum.h"

namespace Moru {
namespace Rows {
class DRInsectNest;
}

// The game's formulas: damage, stats, combat power, loads, capacities, offline rates and
// prices. Amounts are big numbers; plain factors are 32-bit ints and single-precision
// floats, multiplied in the order written, since the last digits depend on it.
class EquationUtility {
public:
    // ---- combat and heroes ----
    static IdleNum GetDamage_Monster(const IdleNum& ATK, const IdleNum& DEF);
    static IdleNum GetDamage_Soldier(const IdleNum& ATK, const IdleNum& DEF);
    static IdleNum GetCE(const IdleNum& atk, const IdleNum& def, const IdleNum& hp);

    // One soldier at a soldier-room level, with the hall's and the buffs' bonus.
    static IdleNum GetATK_Remote(int lv);
    static IdleNum GetHP_Remote(int lv);
    static IdleNum GetDEF_Remote(int lv);
    static IdleNum GetATK_Short(int lv);
    static IdleNum GetHP_Short(int lv);
    static IdleNum GetDEF_Short(int lv);
    // The same without bonuses.
    static IdleNum GetEditorATK_Remote(int lv);
    static IdleNum GetEditorHP_Remote(int lv);
    static IdleNum GetEditorDEF_Remote(int lv);
    static IdleNum GetEditorATK_Short(int lv);
    static IdleNum GetEditorHP_Short(int lv);
    static IdleNum GetEditorDEF_Short(int lv);

    static IdleNum GetSoldier_CE();
    static IdleNum GetSoldier_CE(int count, AntType antType, const std::string& atk, const std::string& def,
                                 const std::string& hp);
    static IdleNum GetCETotal();
    static IdleNum GetAntEF(float totalScore);
    static int GetBreakThroughSoldierByLevel(int lv);
    static bool IsHaveSoldierSuper(int lv);
    static IdleNum GetHpAddition(const IdleNum& hpNum, FightType fightType);

    // An insect of a nest row: usePos 1 the home nests (bossNum monsters), 2 the adventure.
    static IdleNum GetATK_Monster(int lv, const Rows::DRInsectNest& dRInsect, int bossNum, int usePos);
    static IdleNum GetHP_Monster(int lv, const Rows::DRInsectNest& dRInsect, int bossNum, int usePos);
    static IdleNum GetDEF_Monster(int lv, const Rows::DRInsectNest& dRInsect, int bossNum, int usePos);

    // A hero stat; a negative starAddEditor takes the star factor from the star table.
    static IdleNum GetATK_SpecialAnt(const IdleNum& baseATK, int lv, int starNum, int developNum,
                                     QualityType qualityType, float factor, float starAddEditor);
    static IdleNum GetHP_SpecialAnt(const IdleNum& baseHP, int lv, int starNum, int developNum,
                                    QualityType qualityType, float factor, float starAddEditor);
    static IdleNum GetDEF_SpecialAnt(const IdleNum& baseDEF, int lv, int starNum, int developNum,
                                     QualityType qualityType, float factor, float starAddEditor);
    static int GetBreakThroughSpecialAntByLv(int lv);
    // Which cards a star-up of a hero of this quality and star count spends.
    static StarUpMatType GetStarUpMatType(QualityType qualityType, int starNum);
    static int SynthetiseNum(int star);
    static int64_t GetNestCD(int nestId, int lv);
    static int GetNestMonsterNum(int rebornNum);
    static int GetMaxNestNum(int hightNestId, int reBornNum);
    static int GetLvByReBorn(int reborn, int lvOffset);

    // ---- colony economy and offline gains ----
    static const std::vector<int> workAntBreakLvs;
    static const std::vector<int> workAntPowerUpRatios;

    static float GetCapacityByLevel(int lv, bool isRoom);
    static float GetCalculateCapacityByLevel(int lv);
    static float GetCapacityRate(int lv);
    static float GetBreakThroughWorkAntByLevel(int lv);
    static std::vector<int> GetWorkBTLv();
    static bool IsHaveRoomWorkSuper(int lv);
    static int GetBreachThroughPlantByLevel(int lv);
    static IdleNum CalculateLoadCapacity(int id, int lv, int breachCount, bool useSaveLv, bool userBuff);
    static IdleNum CalculateLoadMeatCapacity(int id, int lv, bool isFirstKill, bool useSaveLv,
                                             GuardPosType guardPosType);
    static IdleNum GetAverageCarryFoodNum();
    static IdleNum GetAverageMeatCarry();
    static IdleNum CalculateRewardUsePlantResourceProp();
    static IdleNum CalculateRewardUseMeatResourceProp();
    static IdleNum GetPlantStoreCapacity(int lv);
    static IdleNum GetMeatStoreCapacity(int lv);
    // A mine room's amount with the hall's, the guard's and the world's factors; any
    // other room type raises the world lookup's argument error.
    static IdleNum GetMineNumAddtion(RoomType roomType, const IdleNum& curNum);
    static float GetMaxOffLineTime();
    static IdleNum GetOfflineFoodNum();
    static IdleNum GetOfflineMeatNum();
    static IdleNum GetOfflineMineNum(RoomType roomType);
    // What a direct-reward item of count pays in goodsId: count minutes of what the colony
    // makes of those goods while away (meat, plant, or the mine room of a crystal).
    static IdleNum GetDirectRewardNum(int goodsId, int count);
    static int GetOccupyHoneyOffline(int stateId);

    // ---- prices ----
    static IdleNum GetPriceUpgradeCollect(int id, int lv);
    static std::string GetPriceUpgradePlantRoom(int lv);
    static std::string GetPriceUpgradeMeatRoom(int lv);
    static IdleNum GetPriceUpgradeWorkAntRoom(int lv);
    static IdleNum GetPriceUpgradeSoldierAntRoom(int lv);
    static IdleNum GetPriceWorkLayEggs(int antNum);
    static IdleNum GetPriceRemoteLayEggs(int antNum);
    static IdleNum GetPriceShortLayEggs(int antNum);
    static IdleNum GetMedicalSpeedUpPrice();
    static IdleNum GetPriceStrength(int strengthNum, int starNum);
    static IdleNum UpSpecialAntPrice(int lv);
    static int GetOccupyBoxHoney(float mapId, int stageId, bool isEndTs);
    static int UpGradeRoomHoney(int upLv);
    static int UseDiamondByPlantCount(const IdleNum& plantNum);
    static int UseDiamondByMeatCount(const IdleNum& meatNum);
    static int UseDiamondByHoneyCount(int honeyNum);
};

} // namespace Moru
