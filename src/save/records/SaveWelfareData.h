/*
 * Holds the save records of the blind box, boss battle, side-panel tips, gift packs, trial period
 * and sign-in. They are mostly plain fields that FieldList hands to a visitor by name, with the
 * base class's fields last where there is a base. The managers work on several of these objects
 * through shared pointers, so a change made there is a change to the save tree itself. The boss
 * total is held both as a number and as text, which OnEncoded and OnDecoded bring into step.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "save/archive/SaveRecordSupport.h"
#include "save/records/SaveTaskData.h"

namespace Moru {

// The numbers are written out, so a state can be added without shifting the others. BigReward
// marks the exit hole, even when the draw had no prize left to give.
#define MORU_BOX_STATE_(X) X(None, 0) X(Unlock, 1) X(BigReward, 2)
MORU_DEFINE_ENUM(BoxState, MORU_BOX_STATE_)

// One box of a blind-box layer (a plain record, outside the broadcasts).
struct BlindBoxInfo {
    BoxState boxState = BoxState::None;
    int ItemId = 0;
    int ItemType = 0;
    // Text, because a prize paid in colony output is kept as a formatted big number; for other
    // table prizes it is the table's own text.
    std::optional<std::string> ItemNum;
    template <class V> void FieldList(V& v) {
        v("boxState", boxState);
        v("ItemId", ItemId);
        v("ItemType", ItemType);
        v("ItemNum", ItemNum);
    }
};

// One prize of a blind-box layer's pool.
struct BlindRewardInfo {
    int BoxId = 0;
    int BoxType = 0;
    // A relative weight, not a percentage: the draw adds up the rows not yet won, so a weight of 5
    // among a remaining 20 comes up one time in four.
    float BoxRatio = 0.f;
    int ItemId = 0;
    int ItemType = 0;
    std::optional<std::string> ItemNum;
    // Set when the prize is drawn, which takes its weight out of later draws until the layer is
    // dealt again.
    bool isHave = false;
    template <class V> void FieldList(V& v) {
        v("BoxId", BoxId);
        v("BoxType", BoxType);
        v("BoxRatio", BoxRatio);
        v("ItemId", ItemId);
        v("ItemType", ItemType);
        v("ItemNum", ItemNum);
        v("isHave", isHave);
    }
};

class SaveBlindBoxData : public SaveBaseArchiveData {
public:
    bool isOPenUI = false;
    bool isActivityStart = true;
    // In whole seconds of the save clock; 0 means that no window has been opened yet. The event
    // counts as over from this second on.
    int64_t activityCutofTime = 0;
    int64_t activityNextStartTime = 0;
    // DigReward copies this into the cell where the exit hole is found, so it has to be filled in
    // before that dig.
    std::shared_ptr<BlindBoxInfo> bigReward = std::make_shared<BlindBoxInfo>();
    // There are as many cells as prizes, but positions do not match: a cell gets whichever prize
    // is drawn when it is dug.
    std::vector<std::shared_ptr<BlindBoxInfo>> blindBoxInfos;
    std::vector<std::shared_ptr<BlindRewardInfo>> rewardInfos;
    int curDigLayer = 0;
    // Counts the digs of this layer, and so decides when the first prize row's weight is doubled.
    int openBoxNum = 0;
    // Set by DigReward with the exit hole, also when that hole came up only because no prize could
    // be drawn.
    bool isHavaBigReward = false;
    bool isSelectBigReward = false;
    int hammerNum = 0;
    int64_t dailyUpdateTime = 0;
    std::vector<std::shared_ptr<UserTaskInfo>> Tasklst;

    // The event window by the whole-second clock: the first ask opens a window of two
    // days; once it has passed, the event is over and the next one starts a day later.
    bool IsOPenDigBtn();

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("isOPenUI", isOPenUI);
        v("isActivityStart", isActivityStart);
        v("activityCutofTime", activityCutofTime);
        v("activityNextStartTime", activityNextStartTime);
        v("bigReward", bigReward);
        v("blindBoxInfos", blindBoxInfos);
        v("rewardInfos", rewardInfos);
        v("curDigLayer", curDigLayer);
        v("openBoxNum", openBoxNum);
        v("isHavaBigReward", isHavaBigReward);
        v("isSelectBigReward", isSelectBigReward);
        v("hammerNum", hammerNum);
        v("dailyUpdateTime", dailyUpdateTime);
        v("Tasklst", Tasklst);
        SaveBaseArchiveData::FieldList(v);
    }
};

// The damage of one boss battle, in the stored big-number form.
struct BossBattleInfo {
    std::optional<std::string> battleDamage;
    template <class V> void FieldList(V& v) { v("battleDamage", battleDamage); }
};

class SaveBossBattleData : public SaveBaseArchiveData {
public:
    // While this is set, BossBattleDataInit opens a window at once instead of reading the stored
    // bounds.
    bool isFirst = true;
    bool isOpen = false;
    int64_t BossBattleStartTime = 0;
    int64_t BossBattleEndTime = 0;
    int64_t BossBattleRefreshTime = 0;
    int freeChallengeNum = 0;
    int buyChallengeNum = 0;
    int buyNum = 0;
    IdleNum totalDamage;
    // Only as fresh as the last OnEncoded: ResetQuota clears totalDamage and leaves this text
    // alone.
    std::optional<std::string> totalDamage_S;
    std::vector<std::shared_ptr<BossBattleInfo>> bossBattleInfos;
    int userRank = 0;

    void OnEncoded(const void*, framework::GameEventArgs&) override {
        BigNumToText(totalDamage, totalDamage_S);
    }
    void OnDecoded(const void*, framework::GameEventArgs&) override {
        totalDamage = BigNumFromText(totalDamage_S);
    }
    template <class V> void FieldList(V& v) {
        v("isFirst", isFirst);
        v("isOpen", isOpen);
        v("BossBattleStartTime", BossBattleStartTime);
        v("BossBattleEndTime", BossBattleEndTime);
        v("BossBattleRefreshTime", BossBattleRefreshTime);
        v("freeChallengeNum", freeChallengeNum);
        v("buyChallengeNum", buyChallengeNum);
        v("buyNum", buyNum);
        v("totalDamage", totalDamage, NonSerialized);
        v("totalDamage_S", totalDamage_S);
        v("bossBattleInfos", bossBattleInfos);
        v("userRank", userRank);
        SaveBaseArchiveData::FieldList(v);
    }
};

// What the side panel remembers of one tip.
class SaveGameTipsInfo : public SaveBaseArchiveData {
public:
    bool isFinsih = false;
    int areadyNum = 0;
    int canNum = 0;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("isFinsih", isFinsih);
        v("areadyNum", areadyNum);
        v("canNum", canNum);
        SaveBaseArchiveData::FieldList(v);
    }
};

class SaveGameTipsData : public SaveBaseArchiveData {
public:
    int areadyNum = 0;
    int canNum = 0;
    bool isCD = false;
    std::vector<int> IdList;
    OrderedDict<int, std::shared_ptr<SaveGameTipsInfo>> areadyDic;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("areadyNum", areadyNum);
        v("canNum", canNum);
        v("isCD", isCD);
        v("IdList", IdList);
        v("areadyDic", areadyDic);
        SaveBaseArchiveData::FieldList(v);
    }
};

// The one-time gift packs bought.
class SaveNetGift : public SaveBaseArchiveData {
public:
    std::vector<int> giftIDLst;

    // Asks GetStates first, so marking the same pack again changes nothing and the list keeps one
    // entry per pack.
    void SetStates(int giftID) {
        if (!GetStates(giftID)) giftIDLst.push_back(giftID);
    }
    bool GetStates(int giftID) const {
        for (int id : giftIDLst)
            if (id == giftID) return true;
        return false;
    }

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("giftIDLst", giftIDLst);
        SaveBaseArchiveData::FieldList(v);
    }
};

// The trial-period record.
class SaveNoviceTrialData : public SaveBaseArchiveData {
public:
    bool isStar = false;
    int gameDay = 0;
    int64_t lastLoginTime = 0;
    int integral = 0;
    int receiveNum = 0;
    int64_t startTime = 0;
    OrderedDict<int, std::vector<std::shared_ptr<UserTaskInfo>>> taskDic;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("isStar", isStar);
        v("gameDay", gameDay);
        v("lastLoginTime", lastLoginTime);
        v("integral", integral);
        v("receiveNum", receiveNum);
        v("startTime", startTime);
        v("taskDic", taskDic);
        SaveBaseArchiveData::FieldList(v);
    }
};

// One day of the 28-day sign-in.
class SaveSignInInfo : public SaveBaseArchiveData {
public:
    // The day number is not stored: it is the position in signInData plus 1, so the order of that
    // list must be kept.
    bool isGet = false;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("isGet", isGet);
        SaveBaseArchiveData::FieldList(v);
    }
};

} // namespace Moru
