/*
 * Gathers the game's compile-time values in nested structs, so callers read them by scope and need
 * no Constant object. Apart from the three layer lookups, the members are static constexpr, so a
 * changed value takes effect only once the code that includes it is rebuilt. Several tables are
 * read by position, which makes the order of their entries part of their meaning. The layer
 * lookups are only declared here, so this header does not need the engine's.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "core/GameEnums.h"

namespace Moru {

// The game's fixed numbers, names and curves. Big-number amounts are IdleNum stored
// forms ("250_0").
struct Constant {
    // The honey, level cap and soldier level tables each have 30 entries, index 0 to 29. The sizes
    // are written out, so a dropped entry still compiles and leaves a zero at the end. In the name
    // tables the position is the key: AniNames[3] is "Attack" and BuffClassName[11] is
    // "TimeMoreTimesAttackBuff", so removing an earlier entry would shift the later ones.
    struct Ant {
        static constexpr float workAntMoveSpeed = 2.0f;
        static constexpr float workAntDigSpeed = 3.0f;
        static constexpr float workAntCollectSpeed = 3.0f;
        static constexpr int baseOfflineAntWorkTime = 10800;
        // Not interchangeable with Config::MaxStar: the first two entries agree, but the last two
        // are 10 and 16 here and 40 and 40 there.
        static constexpr std::array<int, 4> qualityMaxStar{3, 5, 10, 16};
        // Honeydew cost of each hero breakthrough step; the last step jumps.
        static constexpr std::array<int, 30> breakThroughSpecialAntHoney{
            10,     150,    500,    1200,   2500,   4000,   6400,    10000,   15000,   20000,
            28000,  38000,  55000,  73000,  95000,  122000, 140000,  190000,  240000,  290000,
            360000, 440000, 530000, 640000, 760000, 910000, 1080000, 1270000, 1500000, 9600000};
        // Hero level caps per breakthrough step; 100000 is a cap never reached.
        static constexpr std::array<int, 30> specialAntStarMaxLv{
            30,   100,  200,  300,  500,  700,  900,  1200, 1500, 1800, 2100, 2400, 2900, 3300, 3700,
            4100, 4500, 4900, 5300, 5700, 6100, 6500, 6900, 7300, 7700, 8100, 8500, 8900, 9300, 100000};
        // Levels rise through the table to 9700 at index 28; the closing 100000 ends it the same
        // way as in specialAntStarMaxLv.
        static constexpr std::array<int, 30> breakThroughSoldierAntLv{
            10,   20,   40,   70,   100,  150,  250,  350,  500,  700,  1000, 1400, 1800, 2300, 2800,
            3200, 3700, 4200, 4700, 5200, 5700, 6200, 6700, 7200, 7700, 8200, 8700, 9200, 9700, 100000};
        // Animation clip names by animation number.
        static constexpr std::array<std::string_view, 10> AniNames{
            "Idle", "Run", "Walk", "Attack", "Jump", "Hit", "HitAttack", "Guard", "Die", "InjuredWalk"};
        // Fight buff class by buff type; an empty entry names no class.
        static constexpr std::array<std::string_view, 14> BuffClassName{"",
                                                                        "TimeHPBuff",
                                                                        "TimeCriticalHitBuff",
                                                                        "TimeShieldBuff",
                                                                        "TimeDodgeBuff",
                                                                        "TimeATKBuff",
                                                                        "TimeDefBuff",
                                                                        "TimeVertigoBuff",
                                                                        "TimeSilenceBuff",
                                                                        "TimeImmunityBuff",
                                                                        "",
                                                                        "TimeMoreTimesAttackBuff",
                                                                        "TimeWebBinding",
                                                                        "TimeImmunityHPBuff"};
    };

    // The time values mix int, int64_t, float and double, so check the conversions when combining
    // two of them.
    struct Config {
        // The first row reaches 100 in its second column and then falls to 0, while the other rows
        // reach 100 only in the third. Code that scans a row cannot assume that its values keep
        // rising.
        static constexpr std::array<std::array<int, 3>, 3> eggCardPbl{
            {{90, 100, 0}, {80, 95, 100}, {70, 90, 100}}};
        static constexpr std::array<int, 3> FreeEggTime{21600, 43200, 86400};
        static constexpr int mineBaseProduction = 10;
        static constexpr float HpRateLandBoss = 1.5f;
        static constexpr float HpRateLevel = 1.5f;
        static constexpr float FirstKillBonus = 2.5f;
        static constexpr float maxOffLineTime = 14400.f;
        static constexpr int AdsDoubleTime = 600;
        // Initial star of a hatched hero, by quality minus 1.
        static constexpr std::array<int, 4> InitStar{1, 2, 3, 8};
        // Uses four entries like InitStar, and each initial star lies within the maximum at the
        // same index, for example 8 against 40 at index 3. Keep that true when changing either
        // table.
        static constexpr std::array<int, 4> MaxStar{3, 5, 40, 40};
        static constexpr int64_t digActiveInterval = 86400;
        // Twice digActiveInterval (2 * 86400), so code must not rely on the duration fitting
        // inside one interval.
        static constexpr int64_t digActiveDuration = 172800;
        static constexpr float bossActiveInterval = 0.f;
        static constexpr float bossActiveDuration = 86400.f;
        static constexpr double freeEggAdRefreshTime = 60;
        static constexpr int freeEggAdCount = 5;
    };

    // Starting amounts, map node numbers, costs and fight values. The food amounts are text while
    // defaultDiamond is a plain int, so the two kinds cannot be added directly.
    struct Game {
        static constexpr std::string_view collectionPath =
            "Assets/GameMain/SpriteCollection/SpriteCollection.asset";
        static constexpr std::string_view defaultPlantFood = "250_0";
        static constexpr std::string_view defaultMeatFood = "0_0";
        static constexpr int defaultDiamond = 0;
        static constexpr RoomType firstDigRoomType = RoomType::PlantStore;
        // The hall and the plant store share node 3, so a node number alone does not tell the two
        // apart, and a switch with both constants as cases would not compile.
        static constexpr int hallNodeID = 3;
        static constexpr int plantStoreNodeID = 3;
        static constexpr int queenRoomNodeID = 2;
        static constexpr int queenSeatNodeID = 13;
        static constexpr int hatchNodeID = 4;
        static constexpr int landNodeID = 99;
        // Both path names contain the numbers of queenSeatNodeID (13) and queenRoomNodeID (2) as
        // plain text. Changing either constant does not change these strings.
        static constexpr std::string_view queenDownPathName = "path#13_2";
        static constexpr std::string_view queenBackPathName = "path#13_2-1";
        // The three debris values add up to 100 (70 + 25 + 5); a change to one needs a matching
        // change in another to keep that total.
        static constexpr int debrisPblLv1 = 70;
        static constexpr int debrisPblLv2 = 25;
        static constexpr int debrisPblLv3 = 5;
        static constexpr float InvadeAttackSpeed = 1.7f;
        static constexpr int upCostDiamond = 10;
        static constexpr int oneCarryDiamond = 3;
        static constexpr int strengthenCostDiamond = 5;
        static constexpr int rageSkill = 40;
        static constexpr int rageNomalAttack = 15;
        static constexpr int rageHit = 10;
        static constexpr float rageAutoIncreaseGap = 0.5f;
        static constexpr int rageAuto = 1;
        static constexpr int rageDefault = 40;
        static constexpr int rageMaxBySkillCount = 10;
        static constexpr int ticketNum = 5;
        // Has 25 entries, index 0 to 24, not the 30 of the ant tables, so an index valid there can
        // be out of range here. It also ends in 100000.
        static constexpr std::array<int, 25> plantBreakThroughLv{
            10,   30,   100,  300,  500,  700,  900,  1200, 1500, 1800, 2100, 2500,  2900,
            3300, 3800, 4300, 4800, 5400, 6000, 6600, 7200, 7800, 8400, 9000, 100000};
        static constexpr int soldierBaseCureTime = 360;
        static constexpr std::string_view NextSceneId = "NextSceneId";
    };

    // Item ids of the item table. The crystals follow declaration order: the physical
    // crystal is 2004 and the electric one 2005, unlike their room numbers.
    struct ItemId {
        static constexpr int diamond = 412;
        static constexpr int plant = 410;
        static constexpr int meat = 411;
        static constexpr int eggNormalSpecial = 420;
        static constexpr int eggOrangeSpecial = 421;
        static constexpr int eggGoldSpecial = 422;
        static constexpr int Mine1_Fire = 2001;
        static constexpr int Mine2_Ice = 2002;
        static constexpr int Mine3_Poison = 2003;
        static constexpr int Mine5_Physical = 2004;
        static constexpr int Mine4_Electric = 2005;
        static constexpr int scorePoint = 430;

        // A range test that works because the crystal ids are contiguous from 2001 to 2005: 2004
        // passes, 412 does not. The upper bound is Mine4_Electric since it has the highest id,
        // despite Mine5 in the other name. A crystal added outside this range needs new bounds.
        static constexpr bool IsCrystal(int itemId) {
            return itemId >= Mine1_Fire && itemId <= Mine4_Electric;
        }
    };

    // Physics layers by name; the numbers are the engine's, looked up on each use.
    struct Layer {
        // These strings are the lookup keys, so a layer renamed in the engine must be renamed here
        // too, including the space in "Targetable Object".
        static constexpr std::string_view DefaultLayerName = "Default";
        static constexpr std::string_view UILayerName = "UI";
        static constexpr std::string_view TargetableObjectLayerName = "Targetable Object";
        static int DefaultLayerId();
        static int UILayerId();
        static int TargetableObjectLayerId();
    };
};

} // namespace Moru
