#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Constant.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "save/archive/SavePlayerData.h"
#include "save/records/SaveWelfareData.h"

namespace Moru {

// The blind-box event record of the current player tree, and the rules of a run: one
// cell per prize row, a big reward chosen per layer, cells dug for score points until
// the exit hole is found.
class SaveBlindBoxMgr : public Singleton<SaveBlindBoxMgr> {
public:
    // Score points a dig costs.
    static constexpr int DigCost = 2;
    // The open cells of a layer from which the big reward's weight is doubled, once.
    static constexpr int DoubleAfter = 13;

    std::shared_ptr<SaveBlindBoxData> saveData;
    void SendSaveToServer();

    // A fresh run from the prize table, unless the player holds points, has chosen a big
    // reward or already has cells.
    void InitBlindBoxData();
    // The next layer: the prize rows from the table again, every cell closed, no big
    // reward; layer and points stay.
    void NextBlindBoxData();
    // The daily clear: the re-deal, no points, layer 1.
    void ClearBlindBoxData();
    // Draws the prize of the cell at index (from 0) by the weights of the rows not yet
    // won, records it as the cell's entry and returns it. With no weight left the cell
    // becomes the exit hole without a prize.
    std::shared_ptr<BlindBoxInfo> DigReward(size_t index);
    // What count minutes of the colony's output of the resource that a time-of-output
    // item pays, as the big number's stored text; at least 1 when atLeastOne.
    static std::string OutputAmount(int itemId, int count, bool atLeastOne);
    static bool IsOutputItem(int itemId) { return itemId >= 2010 && itemId <= 2016; }
    // A closed cell, no prize: item and type -1.
    static std::shared_ptr<BlindBoxInfo> Blank();
    // Score points held.
    static int Points();

private:
    friend class Singleton<SaveBlindBoxMgr>;
    SaveBlindBoxMgr();
};

// The side panel's tips record.
class SaveGameTipsMgr : public Singleton<SaveGameTipsMgr> {
public:
    std::shared_ptr<SaveGameTipsData> saveData;
    void SendSaveToServer();

private:
    friend class Singleton<SaveGameTipsMgr>;
    SaveGameTipsMgr();
};

// The one-time gift packs bought.
class SaveNetGiftMgr : public Singleton<SaveNetGiftMgr> {
public:
    std::shared_ptr<SaveNetGift> saveData;
    void SendSaveToServer();

private:
    friend class Singleton<SaveNetGiftMgr>;
    SaveNetGiftMgr();
};

// The 28-day sign-in: the taken flag of each day and the day counter of the player
// record. A new cycle starts with every day untaken again.
class SaveSignInMgr : public Singleton<SaveSignInMgr> {
public:
    static constexpr int CycleDays = 28;
    std::shared_ptr<SavePlayerData> saveData;

    // The 28 untaken days, the first time the calendar is shown.
    void InitSignInData();
    // One more day on which the game was started.
    void AddSignInDay() { saveData->signInNum += 1; }
    // Past day 28 the counter starts again from 0 and every day can be taken again.
    void CheckSignInCycle();
    // Takes every untaken day from 1 to dayNum, each day's award going into the bag;
    // the days taken, in order.
    std::vector<int> GetSignInReward(int dayNum);

private:
    friend class Singleton<SaveSignInMgr>;
    SaveSignInMgr();
};

// The personal boss event: its daily window and challenge quota. A scene singleton:
// made on first use on an object of its own in the active scene.
class SaveBossBattleMgr : public SingletonOfMono<SaveBossBattleMgr> {
public:
    static constexpr const char* EndKey = "BossActiveEnd";
    static constexpr const char* StartKey = "BossActiveStart";
    // The configured lengths, taken as whole seconds.
    static constexpr int64_t bossActiveDuration = int64_t(Constant::Config::bossActiveDuration);
    static constexpr int64_t bossActiveInterval = int64_t(Constant::Config::bossActiveInterval);

    std::shared_ptr<SaveBossBattleData> saveBossBattleData;

    void OnCreate() override;
    // Opens, keeps or closes the window by the clock; a finished window moves on and
    // the quota is reset.
    void BossBattleDataInit();
    bool ActiveBossCheck() const;
    void SendSaveToServer();
    // The quota of a new window: 2 free challenges, 1 to buy, none bought, no damage.
    static void ResetQuota(SaveBossBattleData& d);

    // The window's bounds, in whole seconds of the save clock.
    static int64_t WindowStart();
    static int64_t WindowEnd();
};

} // namespace Moru
