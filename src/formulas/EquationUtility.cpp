/*
 * Computes the game's balance numbers: fighter stats and strength, load and offline income rates,
 * and prices in food, honey and diamonds. The methods keep no progress of their own; they read the
 * current state through GameStateView and rows through the table managers, so a result can change
 * between two calls with the same arguments. Most economy values start from the load of one trip,
 * CalculateLoadCapacity for plants and CalculateLoadMeatCapacity for meat, which then feeds
 * offline rates, rewards, upgrade prices and diamond conversion. A change to a load formula
 * therefore moves income and costs together. A missing table row is mostly logged and answered
 * with a fallback value, so callers get a number and not a failure.
 */
#include "formulas/EquationUtility.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/CommonUtility.h"
#include "core/Constant.h"
#include "core/GameStateView.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/WorldTableMgrs.h"

namespace Moru {
namespace {

// The error text in UseDiamondByHoneyCount spells this id out, so change both together.
constexpr int kHoneyItem = 401;

// The single-precision power of the game's maths library: the double power, rounded.
float Powf(float x, float y) {
    return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}

IdleNum Num(int n) {
    return IdleNum(n, 0, 0, 0);
}

// lv/3 + 1 + (lv div 10), the level curve of soldiers and insects.
float LevelCurve(int lv) {
    // The last term divides as integers and so rises in steps: level 25 gives 8.33 + 1 + 2 =
    // 11.33.
    return float(lv) / 3.0f + 1.0f + float(lv / 10);
}

// base + 1 x A x B x lv x L(lv) x 1.1^bt(lv), the grown part first.
template <class B> IdleNum SoldierGrowth(float a, B b, int lv) {
    // Only the grown part is built here; the callers add the base. B is a template parameter
    // because some callers pass the int 1 and others a float, and each picks its own
    // multiplication of IdleNum. At level 0 the product is zero and just the base remains.
    IdleNum n = IdleNum::One() * a;
    n = n * b;
    n = n * lv;
    n = n * LevelCurve(lv);
    n = n * Powf(1.1f, float(EquationUtility::GetBreakThroughSoldierByLevel(lv)));
    return n;
}

template <class B> IdleNum SoldierStat(int base, float a, B b, int lv) {
    const GameStateView& state = GameStateView::Current();
    IdleNum grown = SoldierGrowth(a, b, lv) * IdleNum::One();
    IdleNum stat = Num(base) + grown;
    // The percent and the buff are added before multiplying, so they do not compound: a CEAddition
    // of 20 and a buff of 0.1 give 1.3. The bonus scales the base as well as the grown part.
    float bonus = float(state.CEAddition()) / 100.0f + 1.0f + state.BuffAddition(BuffType::ShortSoldierCE);
    return stat * bonus;
}

// Same growth as SoldierStat but without the bonus, so the result depends on the arguments and
// constants alone and not on the running game.
template <class B> IdleNum EditorStat(int base, float a, B b, int lv) {
    return Num(base) + SoldierGrowth(a, b, lv);
}

// The order here is attack, health, defence, while the public GetCE takes attack, defence, health.
// All three have the same type, so a swapped call still compiles and gives a wrong strength.
IdleNum KindCE(const IdleNum& atk, const IdleNum& hp, const IdleNum& def) {
    return atk * 5 + hp + def * 3;
}

IdleNum MonsterStat(const std::string& baseText, int k, float parm, int lv, int bossNum, int usePos) {
    IdleNum n = Num(k);
    n = n * lv;
    n = n * parm;
    n = n * LevelCurve(lv);
    // Integer division again: levels 200 to 399 give one step of 1.1, level 400 gives 1.21.
    n = n * Powf(1.1f, float(lv / 200));
    // Position 1 shares its growth among the bosses but keeps a fixed 0.2 on top: one boss gets
    // 1.2, two get 0.7 each, four get 0.45 each. bossNum must not be 0 here.
    if (usePos == 1) n = n * (1.0f / float(bossNum) + 0.2f);
    n = n * 2.4883206f;
    // The table's base is added last, so neither the level factors nor the boss share touch it.
    return n + IdleNum(baseText);
}

IdleNum HeroStat(const IdleNum& base, int statFactor, int lv, int starNum, int developNum,
                 QualityType quality, float factor, float starAddEditor, bool isAttack) {
    // The start values are the fallback for a quality without a case of its own: base unscaled,
    // growth factor 1 and no extra level slope. Myth logs an error and then also goes on with
    // them.
    float m = 1.0f;
    int k = 1;
    float g = 0.0f;
    switch (quality) {
    case QualityType::Rare:
        g = float(lv) / 5.0f;
        break;
    case QualityType::Epic:
        m = 1.5f;
        k = 3;
        g = float(lv) * 0.25f;
        break;
    case QualityType::Legend:
        m = 2.0f;
        k = 8;
        g = float(lv) / 3.0f;
        break;
    case QualityType::Myth:
        engine::Log::Error("没有神话级");
        break;
    default:
        break;
    }
    // A negative starAddEditor means "use the star table". Zero counts as a real value and wipes
    // out the grown part, leaving only the base.
    float starAdd = starAddEditor >= 0.0f ? starAddEditor : DTStarUpgradeMgr::Instance().StarAdd(starNum);
    IdleNum n = IdleNum::One() * k;
    n = n * statFactor;
    n = n * factor;
    n = n * lv;
    // The quality's slope g joins the stepped level term: an Epic hero at level 20 has g = 5, so
    // the factor is 5 + 1 + 2 = 8.
    n = n * (g + 1.0f + float(lv / 10));
    n = n * Powf(1.1f, float(developNum));
    n = n * starAdd;
    // The quality multiplier m reaches the base of attack only; health and defence get their
    // quality difference from k and g.
    return (isAttack ? base * m : base) + n;
}

float WorldAddition(RebornAdditionType type) {
    return DTRebornAdditionMgr::Instance().GetAddition(GameStateView::Current().CurWorldId(), type);
}

// Counterpart of WorldAddition for the paying side: it reads the consume factor of the current
// world, which the egg and hero prices multiply in.
float WorldCost(RebornAdditionType type) {
    return DTRebornAdditionMgr::Instance().GetConsumeAddition(GameStateView::Current().CurWorldId(), type);
}

float FoodPowerFactor() {
    // Every 200 points of the hall's power double the food: 200 gives 2, 400 gives 4, and 0 leaves
    // it unchanged.
    return Powf(2.0f, GameStateView::Current().HallFoodPowerUp() / 200.0f);
}

int DiamondsFor(const IdleNum& amount, const IdleNum& load) {
    // Without a load there is nothing to divide by, so the minimum price applies.
    if (load == IdleNum::zero()) return 5;
    // Three diamonds per load, kept between 5 and 600 and cut to a whole number: ten loads cost
    // 30. The limits are tested before the cast, so a huge ratio never reaches the int.
    float d = (amount / load) * 3.0f;
    if (d < 5.0f) return 5;
    if (d > 600.0f) return 600;
    return int(d);
}

const Rows::DREggPrice* EggRow(int& antNum, int currentCount) {
    // 0 asks for the next ant after currentCount. The result goes back through the reference
    // because the soldier prices test antNum == 1 afterwards. Counts above 300 use row 300.
    if (antNum == 0) antNum = currentCount + 1;
    const Rows::DREggPrice* row = DTEggPriceMgr::Instance().GetDataById(std::min(antNum, 300));
    if (!row) engine::Log::Error("EggPrice has no row " + std::to_string(std::min(antNum, 300)));
    return row;
}

} // namespace

// ---- combat and heroes ------------------------------------------------------------------

IdleNum EquationUtility::GetDamage_Monster(const IdleNum& ATK, const IdleNum& DEF) {
    // r is the share that defence takes away, so equal attack and defence halve the hit: 100
    // against 100 deals 50. A result of exactly zero is raised to one so that a hit still counts.
    float r = DEF / (ATK + DEF);
    IdleNum damage = ATK * (1.0f - r);
    return damage == IdleNum::zero() ? IdleNum::One() : damage;
}

IdleNum EquationUtility::GetDamage_Soldier(const IdleNum& ATK, const IdleNum& DEF) {
    return GetDamage_Monster(ATK, DEF);
}

IdleNum EquationUtility::GetCE(const IdleNum& atk, const IdleNum& def, const IdleNum& hp) {
    return hp + atk * 5 + def * 3;
}

IdleNum EquationUtility::GetATK_Remote(int lv) {
    // Both soldier kinds share the base and the first factor of each stat; the second factor sets
    // them apart, with remote ants ahead in attack and short ones in health and defence. At level
    // 3 this attack grows by 3.5 x 1.5 x 3 x 2 = 31.5, before the breakthrough factor and the
    // bonus.
    return SoldierStat(50, 3.5f, 1.5f, lv);
}
IdleNum EquationUtility::GetHP_Remote(int lv) {
    return SoldierStat(250, 17.5f, 1, lv);
}
IdleNum EquationUtility::GetDEF_Remote(int lv) {
    return SoldierStat(50, 2.1f, 0.8f, lv);
}
IdleNum EquationUtility::GetATK_Short(int lv) {
    return SoldierStat(50, 3.5f, 0.9f, lv);
}
IdleNum EquationUtility::GetHP_Short(int lv) {
    return SoldierStat(250, 17.5f, 1.3f, lv);
}
IdleNum EquationUtility::GetDEF_Short(int lv) {
    return SoldierStat(50, 2.1f, 1.1f, lv);
}

IdleNum EquationUtility::GetEditorATK_Remote(int lv) {
    return EditorStat(50, 3.5f, 1.5f, lv);
}
IdleNum EquationUtility::GetEditorHP_Remote(int lv) {
    return EditorStat(250, 17.5f, 1, lv);
}
IdleNum EquationUtility::GetEditorDEF_Remote(int lv) {
    // The editor set starts defence from 100, the live set from 50, so the two differ even when no
    // bonus is active.
    return EditorStat(100, 2.1f, 0.8f, lv);
}
IdleNum EquationUtility::GetEditorATK_Short(int lv) {
    return EditorStat(50, 3.5f, 0.9f, lv);
}
IdleNum EquationUtility::GetEditorHP_Short(int lv) {
    return EditorStat(250, 17.5f, 1.3f, lv);
}
IdleNum EquationUtility::GetEditorDEF_Short(int lv) {
    return EditorStat(100, 2.1f, 1.1f, lv);
}

// Strength of one remote and one short soldier together at the current room level. GetCETotal is
// the one that weighs each kind by its number.
IdleNum EquationUtility::GetSoldier_CE() {
    int lv = GameStateView::Current().RoomLevel(RoomType::SoldierAnt);
    return KindCE(GetATK_Remote(lv), GetHP_Remote(lv), GetDEF_Remote(lv)) +
           KindCE(GetATK_Short(lv), GetHP_Short(lv), GetDEF_Short(lv));
}

IdleNum EquationUtility::GetSoldier_CE(int count, AntType, const std::string& atk, const std::string& def,
                                       const std::string& hp) {
    // The texts hold the stats of a single soldier. They are used as given, with no bonus of the
    // current state added, and the ant type plays no part.
    return KindCE(IdleNum(atk), IdleNum(hp), IdleNum(def)) * count;
}

IdleNum EquationUtility::GetCETotal() {
    const GameStateView& state = GameStateView::Current();
    int lv = state.RoomLevel(RoomType::SoldierAnt);
    IdleNum remote = KindCE(GetATK_Remote(lv), GetHP_Remote(lv), GetDEF_Remote(lv));
    IdleNum shortCE = KindCE(GetATK_Short(lv), GetHP_Short(lv), GetDEF_Short(lv));
    return remote * state.RemoteSoldierNum() + shortCE * state.ShortSoldierNum();
}

// Raises the lineup's strength by the average score per soldier in percent: a total of 1000 with
// 10 soldiers and a score of 500 gives 1000 + 1000 x 0.5 = 1500.
IdleNum EquationUtility::GetAntEF(float totalScore) {
    const GameStateView& state = GameStateView::Current();
    IdleNum total = state.LineupCETotal();
    int soldiers = state.RemoteSoldierNum() + state.ShortSoldierNum();
    // With no soldiers the ratio is no finite number and its product is zero.
    return total + total * (totalScore / float(soldiers * 100));
}

// Counts the breakthrough levels already reached, the level itself included, whatever the order of
// the list.
int EquationUtility::GetBreakThroughSoldierByLevel(int lv) {
    return int(std::count_if(Constant::Ant::breakThroughSoldierAntLv.begin(),
                             Constant::Ant::breakThroughSoldierAntLv.end(), [lv](int v) { return v <= lv; }));
}

// True only on a breakthrough level itself, not on the levels after it;
// GetBreakThroughSoldierByLevel gives the running count.
bool EquationUtility::IsHaveSoldierSuper(int lv) {
    return std::find(Constant::Ant::breakThroughSoldierAntLv.begin(),
                     Constant::Ant::breakThroughSoldierAntLv.end(),
                     lv) != Constant::Ant::breakThroughSoldierAntLv.end();
}

IdleNum EquationUtility::GetHpAddition(const IdleNum& hpNum, FightType fightType) {
    if (fightType == FightType::Level) return hpNum * Constant::Config::HpRateLevel;
    if (fightType == FightType::LandBoss) return hpNum * Constant::Config::HpRateLandBoss;
    return hpNum;
}

IdleNum EquationUtility::GetATK_Monster(int lv, const Rows::DRInsectNest& dRInsect, int bossNum, int usePos) {
    // Position 2 reads the _Adv column in place of the normal one; the special treatment of
    // position 1 happens inside MonsterStat. Health and defence follow the same pattern with their
    // own weights, 35 and 3.
    return MonsterStat(dRInsect.ATK(), 5, usePos == 2 ? dRInsect.Parm1_Adv() : dRInsect.Parm1(), lv, bossNum,
                       usePos);
}

IdleNum EquationUtility::GetHP_Monster(int lv, const Rows::DRInsectNest& dRInsect, int bossNum, int usePos) {
    return MonsterStat(dRInsect.HP(), 35, usePos == 2 ? dRInsect.Parm2_Adv() : dRInsect.Parm2(), lv, bossNum,
                       usePos);
}

IdleNum EquationUtility::GetDEF_Monster(int lv, const Rows::DRInsectNest& dRInsect, int bossNum, int usePos) {
    return MonsterStat(dRInsect.DEF(), 3, usePos == 2 ? dRInsect.Parm3_Adv() : dRInsect.Parm3(), lv, bossNum,
                       usePos);
}

IdleNum EquationUtility::GetATK_SpecialAnt(const IdleNum& baseATK, int lv, int starNum, int developNum,
                                           QualityType qualityType, float factor, float starAddEditor) {
    // The three hero stats differ in their weight (5, 25 and 3) and in this last flag, which lets
    // the quality scale the base of attack.
    return HeroStat(baseATK, 5, lv, starNum, developNum, qualityType, factor, starAddEditor, true);
}

IdleNum EquationUtility::GetHP_SpecialAnt(const IdleNum& baseHP, int lv, int starNum, int developNum,
                                          QualityType qualityType, float factor, float starAddEditor) {
    return HeroStat(baseHP, 25, lv, starNum, developNum, qualityType, factor, starAddEditor, false);
}

IdleNum EquationUtility::GetDEF_SpecialAnt(const IdleNum& baseDEF, int lv, int starNum, int developNum,
                                           QualityType qualityType, float factor, float starAddEditor) {
    return HeroStat(baseDEF, 3, lv, starNum, developNum, qualityType, factor, starAddEditor, false);
}

int EquationUtility::GetBreakThroughSpecialAntByLv(int lv) {
    return int(std::count_if(Constant::Ant::specialAntStarMaxLv.begin(),
                             Constant::Ant::specialAntStarMaxLv.end(), [lv](int v) { return v <= lv; }));
}

StarUpMatType EquationUtility::GetStarUpMatType(QualityType qualityType, int starNum) {
    if (qualityType != QualityType::Legend) return StarUpMatType::Same;
    // Legend heroes cycle every five stars: 5 gives Low1Quantity, 7 gives SameCardType, and 6, 8
    // and 9 give SameQuantityCardType.
    int r = starNum % 5;
    if (r == 0) return StarUpMatType::Low1Quantity;
    if (r == 2) return StarUpMatType::SameCardType;
    return StarUpMatType::SameQuantityCardType;
}

int EquationUtility::SynthetiseNum(int star) {
    switch (star) {
    case 1:
        return 30;
    case 3:
        return 40;
    case 5:
        return 50;
    default:
        // Only stars 1, 3 and 5 have an amount. Anything else is logged and answered with the
        // highest one.
        engine::Log::Error("star:" + std::to_string(star));
        return 50;
    }
}

int64_t EquationUtility::GetNestCD(int, int lv) {
    // Five per level, so level 7 gives 35; the first argument has no influence.
    return int64_t(float(lv) * 0.5f * 10.0f);
}

int EquationUtility::GetNestMonsterNum(int rebornNum) {
    if (rebornNum < 1) return 1;
    if (rebornNum == 1) return 2;
    if (rebornNum <= 4) return 3;
    if (rebornNum <= 9) return 4;
    return 5;
}

int EquationUtility::GetMaxNestNum(int hightNestId, int reBornNum) {
    // One rebirth is enough for all three nests. Before that the count follows the highest nest
    // id, held between 1 and 3.
    if (reBornNum > 0) return 3;
    if (hightNestId <= 1) return 1;
    if (hightNestId == 2) return 2;
    return 3;
}

int EquationUtility::GetLvByReBorn(int reborn, int lvOffset) {
    return reborn * 200 + lvOffset;
}

// ---- colony economy and offline gains ----------------------------------------------------

const std::vector<int> EquationUtility::workAntBreakLvs = {50, 100, 500, 2000, 10000};
// Paired by index with workAntBreakLvs: up to level 50 a step comes every 10 levels, then up to
// 100 every 25, and so on. Both lists must keep the same length, as GetWorkBTLv reads them with
// one index.
const std::vector<int> EquationUtility::workAntPowerUpRatios = {10, 25, 50, 100, 400};

float EquationUtility::GetCapacityByLevel(int lv, bool isRoom) {
    // The table is keyed by room level, so an ant level is first turned into one: 150 becomes 7,
    // levels below 40 become 1 and those from 10000 on become 500. With isRoom set, lv is used as
    // the key unchanged.
    if (!isRoom) lv = std::clamp(lv / 20, 1, 500);
    const Rows::DRRoomWorkAnt* row = DTRoomWorkAntMgr::Instance().GetDataById(lv);
    if (!row) {
        engine::Log::Error("RoomWorkAnt has no level " + std::to_string(lv));
        // A zero capacity removes the grown part of a load, so callers then fall back to the base
        // value.
        return 0.0f;
    }
    return ParseFloat(row->AwardNum01());
}

float EquationUtility::GetCalculateCapacityByLevel(int lv) {
    return GetCapacityByLevel(lv, false);
}

// Each band starts from the value at the end of the band before, which keeps the curve joined: 6
// at level 50, 8 at 100, 16 at 500, 31 at 2000. Changing a lower band shifts all higher ones.
// Levels above 9999 give 0.
float EquationUtility::GetCapacityRate(int lv) {
    if (lv <= 50) return float(lv / 10 + 1);
    if (lv <= 100) return float((lv - 50) / 25 + 6);
    if (lv <= 500) return GetCapacityRate(100) + float((lv - 100) / 50);
    if (lv <= 2000) return GetCapacityRate(500) + float((lv - 500) / 100);
    if (lv <= 9999) return GetCapacityRate(2000) + float((lv - 2000) / 400);
    return 0.0f;
}

// Shifted by one level against GetCapacityRate, so a step counts only once it has been passed:
// level 10 gives 0 and level 11 gives 1. From level 101 on the bands start from GetCapacityRate's
// values, so the two methods must be changed together.
float EquationUtility::GetBreakThroughWorkAntByLevel(int lv) {
    if (lv <= 50) return float((lv - 1) / 10);
    if (lv <= 100) return float((lv - 51) / 25 + 6);
    if (lv <= 500) return GetCapacityRate(100) + float((lv - 101) / 50);
    if (lv <= 2000) return GetCapacityRate(500) + float((lv - 501) / 100);
    if (lv <= 9999) return GetCapacityRate(2000) + float((lv - 2001) / 400);
    return 0.0f;
}

std::vector<int> EquationUtility::GetWorkBTLv() {
    std::vector<int> levels;
    // lv runs on across the bands, so each band continues from the last level of the one before:
    // 10 to 50, then 75 and 100, then 150 and onward up to 10000.
    int lv = 0;
    for (size_t i = 0; i < workAntBreakLvs.size(); ++i)
        while (lv + workAntPowerUpRatios[i] <= workAntBreakLvs[i])
            levels.push_back(lv += workAntPowerUpRatios[i]);
    return levels;
}

bool EquationUtility::IsHaveRoomWorkSuper(int lv) {
    // k is the level just left, so the answer is true on the level after a step, such as 11, 151,
    // 601 or 2401. Level 1 also gives true, because k is 0.
    int k = lv - 1;
    if (k <= 100) return k % 10 == 0;
    if (k <= 499) return (lv - 101) % 50 == 0;
    if (k <= 2000) return (lv - 501) % 100 == 0;
    if (k <= 10000) return (lv - 2001) % 400 == 0;
    return false;
}

int EquationUtility::GetBreachThroughPlantByLevel(int lv) {
    // A threshold counts only when lv is above it, and the first one passed counts as 0: three
    // thresholds below lv give 2, none gives -1.
    return -1 + int(std::count_if(Constant::Game::plantBreakThroughLv.begin(),
                                  Constant::Game::plantBreakThroughLv.end(), [lv](int v) { return v < lv; }));
}

IdleNum EquationUtility::CalculateLoadCapacity(int id, int lv, int breachCount, bool useSaveLv,
                                               bool userBuff) {
    const GameStateView& state = GameStateView::Current();
    const Rows::DRPlantCollection* row = DTPlantCollectMgr::Instance().GetDataById(id);
    if (!row) {
        engine::Log::Error("PlantCollection has no plant " + std::to_string(id));
        return IdleNum::zero();
    }
    // useSaveLv swaps in the worker room's level for the capacity only; the growth below still
    // uses the plant's own lv.
    float c = GetCapacityByLevel(useSaveLv ? state.RoomLevel(RoomType::WorkAnt) : lv, false);
    IdleNum base = IdleNum(row->BaseValue()) + state.HallPlantPowerUp();
    // Growth starts at lv - 1, so a level 1 plant carries just its base plus the hall's power.
    IdleNum grow = IdleNum(row->GrowthFactor() * float(lv - 1), 0);
    grow = grow * c;
    grow = grow * Powf(1.4f, float(breachCount));
    grow = grow * float(lv * 30 / 5 + 1);
    IdleNum sum = base + grow;
    float f = 1.0f;
    // The buffs multiply each other, so 0.5 and 0.2 together give 1.8 and not 1.7. Prices pass
    // false here to keep temporary buffs out of the cost.
    if (userBuff) {
        f = FoodPowerFactor();
        f = f * (1.0f + state.BuffAddition(BuffType::Plant));
        f = f * (1.0f + state.GuardBuffAddition(GuardPosType::plant, id));
        f = f * (1.0f + state.BuffAddition(BuffType::WorkAntCarryCapacity));
        f = f * (1.0f + state.BuffAddition(BuffType::AdsDoubleReward));
    }
    // The world's factor applies even when buffs are left out.
    return sum * (f * WorldAddition(RebornAdditionType::Plant));
}

IdleNum EquationUtility::CalculateLoadMeatCapacity(int id, int lv, bool isFirstKill, bool useSaveLv,
                                                   GuardPosType guardPosType) {
    const GameStateView& state = GameStateView::Current();
    const Rows::DRInsectNest* nest = DTInsectNestMgr::Instance().GetDataById(id);
    if (!nest) {
        engine::Log::Error("InsectNest has no nest " + std::to_string(id));
        return IdleNum::zero();
    }
    float c = GetCapacityByLevel(useSaveLv ? state.RoomLevel(RoomType::WorkAnt) : lv, false);
    IdleNum base = IdleNum(nest->BaseFood()) + state.HallMeatPowerUp();
    // Unlike the plant formula this uses lv and not lv - 1, so level 1 already has growth. The
    // 1.117 factor rises once per 200 levels.
    IdleNum grow =
        IdleNum::One() * (Powf(1.117f, float(lv / 200)) * (c * (nest->GrowthFactor() * float(lv))));
    grow = grow * (float(lv) / 5.0f + 1.0f);
    IdleNum sum = base + grow;
    // There is no switch for the buffs here: every caller, prices included, gets the load with the
    // running ones applied.
    float f = FoodPowerFactor();
    f = f * (isFirstKill ? Constant::Config::FirstKillBonus : 1.0f);
    f = f * (1.0f + state.BuffAddition(BuffType::Meat));
    f = f * (1.0f + state.GuardBuffAddition(guardPosType));
    f = f * (1.0f + state.BuffAddition(BuffType::WorkAntCarryCapacity));
    f = f * (1.0f + state.BuffAddition(BuffType::AdsDoubleReward));
    f = f * WorldAddition(RebornAdditionType::Meat);
    return sum * f;
}

IdleNum EquationUtility::GetAverageCarryFoodNum() {
    // The top panel asks every second: one list, kept (the formulas run on the main thread).
    static std::vector<GameStateView::PlantRecord> plants;
    GameStateView::Current().Plants(plants);
    IdleNum best;
    // The result is the best single load among the plants, not a mean, so weak plants do not lower
    // it.
    for (const auto& plant : plants) {
        IdleNum load = CalculateLoadCapacity(plant.id, plant.lv, plant.breachCount, true, true);
        if (load > best) best = load;
    }
    return best;
}

IdleNum EquationUtility::GetAverageMeatCarry() {
    // Keep two kill records: a later one replaces the first kept one of a lower level.
    std::vector<GameStateView::KillRecord> kept;
    for (const auto& kill : GameStateView::Current().Kills()) {
        if (kept.size() < 2) {
            kept.push_back(kill);
            continue;
        }
        // The first lower record gives way, not the lowest one, so the order matters: with 20 and
        // 10 kept, a kill of level 30 replaces the 20 and leaves 10 and 30.
        auto lower = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.lv < kill.lv; });
        if (lower == kept.end()) continue;
        kept.erase(lower);
        kept.push_back(kill);
    }
    if (kept.empty()) return IdleNum::zero();
    IdleNum sum;
    for (const auto& k : kept)
        sum = sum + CalculateLoadMeatCapacity(k.id, k.lv, false, true, GuardPosType::none);
    // Always divided by two, so a single kept record yields half its load.
    return sum / 2;
}

IdleNum EquationUtility::CalculateRewardUsePlantResourceProp() {
    return GetAverageCarryFoodNum();
}
IdleNum EquationUtility::CalculateRewardUseMeatResourceProp() {
    return GetAverageMeatCarry();
}

IdleNum EquationUtility::GetPlantStoreCapacity(int lv) {
    // Level 0 and below hold the starting 1000; each level then adds a fifth, so level 2 holds
    // 1440.
    if (lv <= 0) return Num(1000);
    return Num(1000) * IdleNum::Pow(1.2f, lv);
}

IdleNum EquationUtility::GetMeatStoreCapacity(int lv) {
    return GetPlantStoreCapacity(lv);
}

IdleNum EquationUtility::GetMineNumAddtion(RoomType roomType, const IdleNum& curNum) {
    const GameStateView& state = GameStateView::Current();
    float f = FoodPowerFactor();
    f = f * (1.0f + state.GuardBuffAddition(CommonUtility::GetGuardPosTypeByRoomtype(roomType)));
    f = f * WorldAddition(CommonUtility::GetRebornAdditionTypeByRoomtype(roomType));
    return curNum * f;
}

float EquationUtility::GetMaxOffLineTime() {
    // The world's value is added as extra time here, while the load and mine formulas multiply by
    // it.
    return Constant::Config::maxOffLineTime + WorldAddition(RebornAdditionType::OfflineTime);
}

IdleNum EquationUtility::GetOfflineFoodNum() {
    int ants = GameStateView::Current().RoomAntAssignNum(RoomType::PlantCollect);
    if (ants < 1) return IdleNum::zero();
    // Ants count in pairs, rounded up: 5 ants make 3 loads, so a load of 100 gives 100 x 3 x 0.08
    // / 24 = 1.
    return GetAverageCarryFoodNum() * int(std::ceil(float(ants) * 0.5f)) * 0.08f / 24;
}

IdleNum EquationUtility::GetOfflineMeatNum() {
    const GameStateView& state = GameStateView::Current();
    if (state.BossFightSuccessCount() < 1) return IdleNum::zero();
    // Each nest post without a hero cuts the rate by a quarter, so three empty posts leave 25
    // percent. A load of 600 with 3 ants and one empty post gives 600 x 3 / 30 x 0.75 = 45.
    int empty = 0;
    for (GuardPosType post : {GuardPosType::nest0, GuardPosType::nest1, GuardPosType::nest2})
        if (!state.HasGuardHero(post)) ++empty;
    IdleNum rate =
        GetAverageMeatCarry() * std::max(state.MeatCollectAntNum(), 1) / 30 * (1.0f - 0.25f * float(empty));
    // Once a boss has been beaten, a zero rate, such as one without kill records, is lifted to 10.
    return rate == IdleNum::zero() ? Num(10) : rate;
}

IdleNum EquationUtility::GetDirectRewardNum(int goodsId, int count) {
    // Pays the offline rate 60 times per count, so a count of 5 gives 300 times the rate. Any id
    // that is neither meat nor plant is taken as a mine item.
    if (goodsId == Constant::ItemId::meat) return GetOfflineMeatNum() * count * 60;
    if (goodsId == Constant::ItemId::plant) return GetOfflineFoodNum() * count * 60;
    return GetOfflineMineNum(CommonUtility::GetRoomtypeByMineItemId(goodsId)) * count * 60;
}

IdleNum EquationUtility::GetOfflineMineNum(RoomType roomType) {
    auto mine = GameStateView::Current().Mine(roomType);
    // This comparison relies on the order of RoomState: every state before DigFinish must have a
    // smaller value. A mine that passes the test earns at least 1, however small its carry.
    if (!mine || mine->antAssignNum == 0 || int(mine->roomState) < int(RoomState::DigFinish))
        return IdleNum::zero();
    IdleNum rate = GetMineNumAddtion(roomType, mine->oneCarryNum) * mine->antAssignNum / 20;
    return rate < Num(1) ? Num(1) : rate;
}

int EquationUtility::GetOccupyHoneyOffline(int stateId) {
    // The fraction is dropped after adding 50: id 0 gives 50, id 100 gives 1.2212 x 1000 + 50 =
    // 1271.
    return int(Powf(1.002f, float(stateId)) * float(stateId * 10) + 50.0f);
}

// ---- prices ---------------------------------------------------------------------------------

IdleNum EquationUtility::GetPriceUpgradeCollect(int id, int lv) {
    // Buffs are left out, so an active buff does not make the upgrade dearer, but the hall's power
    // and the world's factor still count.
    IdleNum load = CalculateLoadCapacity(id, lv, GetBreachThroughPlantByLevel(lv), false, false);
    if (lv <= 690) return load * Powf(1.01f, float(lv));
    // 958.83765 is 1.01 to the power 690, so the slower curve starts where the first one ends.
    // Recompute it when the 690 or the 1.01 changes.
    return load * (Powf(1.0055f, float(lv - 690)) * 958.83765f);
}

std::string EquationUtility::GetPriceUpgradePlantRoom(int lv) {
    // Every level multiplies the price by the rate of its band, and the finished bands stay in as
    // fixed powers, so there is no jump at 10 or 50. The first level costs 140.
    IdleNum product;
    if (lv <= 10)
        product = IdleNum::Pow(1.4f, lv);
    else if (lv <= 50)
        product = IdleNum::Pow(1.4f, 10) * IdleNum::Pow(1.22f, lv - 10);
    else
        product = IdleNum::Pow(1.4f, 10) * IdleNum::Pow(1.22f, 40) * IdleNum::Pow(1.18f, lv - 50);
    // The result is display text; work with the amount before this call if it has to be compared
    // or paid.
    return (Num(100) * product).ToStringFormat();
}

std::string EquationUtility::GetPriceUpgradeMeatRoom(int lv) {
    return GetPriceUpgradePlantRoom(lv);
}

namespace {
float RoomPriceCurve(int lv) {
    if (lv <= 32) return Powf(1.1f, float(lv));
    // 21.11379 is 1.1 to the power 32, which joins the two parts at level 32.
    return Powf(1.00045f, float(lv - 32)) * 21.11379f;
}
} // namespace

IdleNum EquationUtility::GetPriceUpgradeWorkAntRoom(int lv) {
    // Plant 1 serves as the yardstick whatever plants are unlocked, again without buffs.
    return CalculateLoadCapacity(1, lv, GetBreachThroughPlantByLevel(lv), false, false) * RoomPriceCurve(lv);
}

IdleNum EquationUtility::GetPriceUpgradeSoldierAntRoom(int lv) {
    return GetPriceUpgradeWorkAntRoom(lv) + Num(3000);
}

IdleNum EquationUtility::GetPriceWorkLayEggs(int antNum) {
    const Rows::DREggPrice* row = EggRow(antNum, GameStateView::Current().TotalWorkAntAndEgg());
    // A missing row gives a price of zero, not a refusal; the error has been logged by EggRow.
    if (!row) return IdleNum::zero();
    return IdleNum(row->WorkAnt()) * WorldCost(RebornAdditionType::Plant);
}

IdleNum EquationUtility::GetPriceRemoteLayEggs(int antNum) {
    const Rows::DREggPrice* row = EggRow(antNum, GameStateView::Current().TotalRemoteAndEgg());
    // The first soldier of each kind is free. This also holds when antNum came in as 0 and the
    // count was 0, because EggRow has turned it into 1 by now.
    if (!row || antNum == 1) return IdleNum::zero();
    return IdleNum(row->RemoteAnt());
}

IdleNum EquationUtility::GetPriceShortLayEggs(int antNum) {
    const Rows::DREggPrice* row = EggRow(antNum, GameStateView::Current().TotalShortAndEgg());
    if (!row || antNum == 1) return IdleNum::zero();
    return IdleNum(row->ShortAnt());
}

IdleNum EquationUtility::GetMedicalSpeedUpPrice() {
    return GetAverageCarryFoodNum() * 5;
}

IdleNum EquationUtility::GetPriceStrength(int strengthNum, int starNum) {
    const int s = strengthNum;
    IdleNum m;
    if (s <= 10)
        m = IdleNum::Pow(1.5f, s);
    else if (s <= 50)
        m = IdleNum::Pow(1.5f, 10) * IdleNum::Pow(1.3f, s - 10);
    else if (s <= 100)
        m = IdleNum::Pow(1.5f, 10) * IdleNum::Pow(1.3f, 40) * IdleNum::Pow(1.2f, s - 50);
    else
        m = IdleNum::Pow(1.5f, 10) * IdleNum::Pow(1.3f, 40) * IdleNum::Pow(1.2f, 50) *
            IdleNum::Pow(1.18f, s - 100);
    // On top of the bands each full ten strengths adds a factor of 1.1, so strength 9 has none and
    // strength 10 has one.
    IdleNum price = Num(200) * (m * IdleNum::Pow(1.1f, s / 10));
    // Each star adds a tenth: 5 stars multiply the price by 1.5.
    return price * (float(starNum) / 10.0f + 1.0f);
}

IdleNum EquationUtility::UpSpecialAntPrice(int lv) {
    IdleNum load = CalculateLoadMeatCapacity(1, lv, false, false, GuardPosType::none);
    // The constants are the values the curve has reached at levels 100, 200 and 1236, so the bands
    // meet. Changing a rate or a border means recomputing the constants after it.
    float g;
    if (lv <= 100)
        g = Powf(1.043f, float(lv));
    else if (lv <= 200)
        g = Powf(1.011f, float(lv - 100)) * 67.36435f;
    else if (lv <= 1236)
        g = Powf(1.0014f, float(lv - 200)) * 201.16263f;
    else
        g = Powf(1.0005f, float(lv - 1236)) * 857.04724f;
    // Subtracting 0.99 makes the first levels cheap: level 1 costs 1.043 - 0.99 = 0.053 of a load,
    // before the world's factor.
    return load * ((g - 0.99f) * WorldCost(RebornAdditionType::Meat));
}

int EquationUtility::GetOccupyBoxHoney(float, int stageId, bool) {
    // Same curve as GetOccupyHoneyOffline, cut to a whole number before tripling: stage 100 gives
    // 3 x 1271 = 3813. The other two arguments are ignored.
    return 3 * int(Powf(1.002f, float(stageId)) * float(stageId * 10) + 50.0f);
}

int EquationUtility::UpGradeRoomHoney(int upLv) {
    // Levels count in tens with a minimum of 1, so the cost is the same for levels 1 to 19: 2 x 60
    // = 120.
    int x = upLv / 10;
    if (x == 0) x = 1;
    return 2 * int(Powf(1.002f, float(x)) * float(x * 10) + 50.0f);
}

int EquationUtility::UseDiamondByPlantCount(const IdleNum& plantNum) {
    return DiamondsFor(plantNum, GetAverageCarryFoodNum());
}

int EquationUtility::UseDiamondByMeatCount(const IdleNum& meatNum) {
    return DiamondsFor(meatNum, GetAverageMeatCarry());
}

int EquationUtility::UseDiamondByHoneyCount(int honeyNum) {
    const Rows::DRItem* honey = DTItemMgr::Instance().GetDataById(kHoneyItem);
    if (!honey) return 5;
    int price = 0;
    // The price column is text. A missing item or unreadable price falls back to the minimum of 5.
    if (!TryParseInt(honey->Price(), price)) {
        engine::Log::Error("Item 401 has a Price that is no integer: " + honey->Price());
        return 5;
    }
    int n = honeyNum * price;
    if (n < 5) return 5;
    // Honey has its own upper limit of 1200, twice the one for plants and meat.
    return std::min(n, 1200);
}

} // namespace Moru
