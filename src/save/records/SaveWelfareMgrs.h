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

// The blind-box event record of the current player tree.
class SaveBlindBoxMgr : public Singleton<SaveBlindBoxMgr> {
public:
    std::shared_ptr<SaveBlindBoxData> saveData;
    void SendSaveToServer();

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

    // The window's bounds, in whole seconds of the save clock.
    static int64_t WindowStart();
    static int64_t WindowEnd();

private:
    void ResetQuota();
};

} // namespace Moru
