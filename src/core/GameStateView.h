/*
 * Separates code that asks about the player's state from whatever holds it. Callers take the
 * active object from Current() and put their questions to const virtual getters, so nothing can be
 * changed through this interface. Numbers, records and lists come back as copies and do not follow
 * later changes of the state. The plain-field implementation reads its public fields at each call,
 * so a value assigned directly shows up in the next answer.
 */
#pragma once
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "core/GameEnums.h"
#include "core/IdleNum.h"

namespace Moru {

// What the formulas, the reward texts and the table managers read of the player's saved
// state. The save layer installs its view at start-up; until then (and in tests) a fixed
// state answers.
class GameStateView {
public:
    // A copy of one plant's numbers; changing it does not touch the state it was read from.
    struct PlantRecord {
        int id = 0;
        int lv = 0;
        int breachCount = 0;
    };
    struct KillRecord {
        int id = 0;
        int lv = 0;
    };
    // The defaults describe a locked mine with no ants and a carry amount of zero.
    struct MineRecord {
        int antAssignNum = 0;
        RoomState roomState = RoomState::IsLock;
        IdleNum oneCarryNum;
    };

    // Lets a view be destroyed through a base pointer. Install only stores the pointer and never
    // deletes it, so ownership stays with the installer.
    virtual ~GameStateView() = default;

    // The installed view, or the fixed state of a new colony.
    static const GameStateView& Current();
    // Null restores the fixed state. The view must outlive its installation.
    static void Install(const GameStateView* view);

    // Current world and its rooms.
    virtual int CurWorldId() const = 0;
    virtual int RoomLevel(RoomType roomType) const = 0;
    virtual int RoomAntAssignNum(RoomType roomType) const = 0;
    virtual int MeatCollectAntNum() const = 0;
    // An empty result means there is no record for the room, which differs from a record whose
    // roomState is IsLock. Check it before reading the fields.
    virtual std::optional<MineRecord> Mine(RoomType roomType) const = 0;
    virtual int CEAddition() const = 0;
    // The hall's bonuses.
    virtual IdleNum HallPlantPowerUp() const = 0;
    virtual IdleNum HallMeatPowerUp() const = 0;
    virtual float HallFoodPowerUp() const = 0;
    virtual int HallHondewNum() const = 0;
    virtual int HallOfflineWorkTimeAdd() const = 0;
    // Buffs, as fractions.
    virtual float BuffAddition(BuffType buffType) const = 0;
    // The two overloads are separate questions: this one takes the post alone, the next a post and
    // one plant. A subclass that declares only one of them hides the other from calls made through
    // the subclass type.
    virtual float GuardBuffAddition(GuardPosType guardPosType) const = 0;
    virtual float GuardBuffAddition(GuardPosType guardPosType, int plantId) const = 0;
    virtual bool HasGuardHero(GuardPosType guardPosType) const = 0;
    // Soldiers, ants and eggs.
    virtual int RemoteSoldierNum() const = 0;
    virtual int ShortSoldierNum() const = 0;
    virtual IdleNum LineupCETotal() const = 0;
    virtual int TotalWorkAntAndEgg() const = 0;
    virtual int TotalRemoteAndEgg() const = 0;
    virtual int TotalShortAndEgg() const = 0;
    // Plants, kills and nests.
    // Written over `out`, so a caller asking every second keeps one list.
    virtual void Plants(std::vector<PlantRecord>& out) const = 0;
    // Builds a new vector on each call, unlike Plants, so keep the result when going through it
    // more than once.
    virtual std::vector<KillRecord> Kills() const = 0;
    virtual int BossFightSuccessCount() const = 0;
    virtual int CurHighestNestIndex() const = 0;
    // Limits and capacities shown beside reward amounts.
    virtual int QueenWorkAntLimit() const = 0;
    virtual int QueenRemoteLimit() const = 0;
    virtual int QueenShortLimit() const = 0;
    virtual int TrainRemoteSoldierLimit() const = 0;
    virtual int TrainShortSoldierLimit() const = 0;
    virtual int HatcheryNestCount() const = 0;
    virtual IdleNum PlantStoreCapacity() const = 0;
    virtual IdleNum MeatStoreCapacity() const = 0;
    virtual int SpecialHatchMaxFreeCount() const = 0;
    virtual int SpecialHatchFirstWaitTime() const = 0;
};

// A state held in plain fields: a new colony by default; tests set what they need.
class FixedGameState : public GameStateView {
public:
    int curWorldId = 1;
    std::vector<std::pair<RoomType, int>> roomLevels; // rooms not listed are at level 1
    // A room that is not listed has no ants.
    std::vector<std::pair<RoomType, int>> roomAnts;
    int meatCollectAntNum = 0;
    // A room that is not listed gives an empty optional, not a default record.
    std::vector<std::pair<RoomType, MineRecord>> mines;
    int ceAddition = 0;
    // IdleNum starts at zero, so the big-number fields here need no initialiser.
    IdleNum plantPowerUp;
    IdleNum meatPowerUp;
    float foodPowerUp = 0.f;
    int hondewNum = 1;
    int offlineWorkTimeAdd = 0;
    // Entries of the same type are summed, so a type may be listed more than once.
    std::vector<std::pair<BuffType, float>> buffs;
    // Only the first entry for a post counts; repeats are not summed as they are in buffs.
    std::vector<std::pair<GuardPosType, float>> guardBuffs;
    // Post, plant id and addition. The first entry that matches both post and plant answers; any
    // other pair gets zero.
    std::vector<std::tuple<GuardPosType, int, float>> plantGuardBuffs;
    // Only presence matters, so order and repeats make no difference.
    std::vector<GuardPosType> guardedPosts;
    int remoteSoldierNum = 0;
    int shortSoldierNum = 0;
    IdleNum lineupCETotal;
    int totalWorkAntAndEgg = 0;
    int totalRemoteAndEgg = 0;
    int totalShortAndEgg = 0;
    std::vector<PlantRecord> plants;
    std::vector<KillRecord> kills;
    int bossFightSuccessCount = 0;
    int curHighestNestIndex = 0;
    // A new colony's limits are not all zero: this one and remoteSoldierLimit start above it.
    int workAntLimit = 4;
    int remoteLimit = 0;
    int shortLimit = 0;
    int remoteSoldierLimit = 1;
    int shortSoldierLimit = 0;
    int hatcheryNestCount = 0;
    // Both capacities are zero until set, so a test that depends on storage room must fill them
    // in.
    IdleNum plantStoreCapacity;
    IdleNum meatStoreCapacity;
    int maxFreeCount = 0;
    int firstWaitTime = 21600;

    int CurWorldId() const override { return curWorldId; }
    int RoomLevel(RoomType roomType) const override;
    int RoomAntAssignNum(RoomType roomType) const override;
    int MeatCollectAntNum() const override { return meatCollectAntNum; }
    std::optional<MineRecord> Mine(RoomType roomType) const override;
    int CEAddition() const override { return ceAddition; }
    IdleNum HallPlantPowerUp() const override { return plantPowerUp; }
    IdleNum HallMeatPowerUp() const override { return meatPowerUp; }
    float HallFoodPowerUp() const override { return foodPowerUp; }
    int HallHondewNum() const override { return hondewNum; }
    int HallOfflineWorkTimeAdd() const override { return offlineWorkTimeAdd; }
    float BuffAddition(BuffType buffType) const override;
    float GuardBuffAddition(GuardPosType guardPosType) const override;
    float GuardBuffAddition(GuardPosType guardPosType, int plantId) const override;
    bool HasGuardHero(GuardPosType guardPosType) const override;
    int RemoteSoldierNum() const override { return remoteSoldierNum; }
    int ShortSoldierNum() const override { return shortSoldierNum; }
    IdleNum LineupCETotal() const override { return lineupCETotal; }
    int TotalWorkAntAndEgg() const override { return totalWorkAntAndEgg; }
    int TotalRemoteAndEgg() const override { return totalRemoteAndEgg; }
    int TotalShortAndEgg() const override { return totalShortAndEgg; }
    // Assignment replaces whatever the caller's list held, and the vector can reuse the room it
    // already has.
    void Plants(std::vector<PlantRecord>& out) const override { out = plants; }
    std::vector<KillRecord> Kills() const override { return kills; }
    int BossFightSuccessCount() const override { return bossFightSuccessCount; }
    int CurHighestNestIndex() const override { return curHighestNestIndex; }
    int QueenWorkAntLimit() const override { return workAntLimit; }
    int QueenRemoteLimit() const override { return remoteLimit; }
    int QueenShortLimit() const override { return shortLimit; }
    int TrainRemoteSoldierLimit() const override { return remoteSoldierLimit; }
    int TrainShortSoldierLimit() const override { return shortSoldierLimit; }
    int HatcheryNestCount() const override { return hatcheryNestCount; }
    IdleNum PlantStoreCapacity() const override { return plantStoreCapacity; }
    IdleNum MeatStoreCapacity() const override { return meatStoreCapacity; }
    int SpecialHatchMaxFreeCount() const override { return maxFreeCount; }
    int SpecialHatchFirstWaitTime() const override { return firstWaitTime; }

    // The setters spare a test the search for an existing entry: setting a room to 3 and then to 5
    // leaves one entry, 5. Appending to roomLevels directly would leave the earlier entry in
    // front, and that one would still answer.
    void SetRoomLevel(RoomType roomType, int level);
    void SetRoomAnts(RoomType roomType, int ants);
    // Replaces, does not accumulate: 0.5 followed by 0.25 gives 0.25. To have several additions
    // summed, append them to buffs directly.
    void SetBuff(BuffType buffType, float addition);
};

} // namespace Moru
