#include "save/records/SaveWelfareMgrs.h"

#include <string>

#include "core/Constant.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Ref.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/CloudRecordSink.h"
#include "save/archive/SaveClock.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {
namespace {
template <class R> std::shared_ptr<R> OfRoot(R SavePlayerData::*member) {
    const auto& root = ArchiveMgr::Instance()->SaveDataOrNew();
    return std::shared_ptr<R>(root, &((*root).*member));
}

template <class R> void WriteCloud(const char* name, const R& record) {
    CloudRecordSink::Write(name, name, NetJsonHelper::ToJson(record, JsonSettingsCustom::Settings));
}

// A window bound is kept as whole seconds in text: a float of the clock's seconds since
// the year 1 is exact only to thousands of seconds. A bound kept as a float by an
// older version is read as such.
int64_t ReadBound(const char* key) {
    const std::string text = engine::Prefs::GetString(key, "");
    int64_t seconds = 0;
    if (!text.empty()) {
        if (TryParseInt64(text, seconds)) return seconds;
        engine::Log::Error(std::string("Boss window bound ") + key + " is not a whole number: \"" + text +
                           "\"");
        return 0;
    }
    return static_cast<int64_t>(double(engine::Prefs::GetFloat(key, 0.f)));
}

void WriteBound(const char* key, int64_t seconds) {
    engine::Prefs::SetString(key, std::to_string(seconds));
}
} // namespace

// ---- blind box, tips, gift packs

SaveBlindBoxMgr::SaveBlindBoxMgr() : saveData(OfRoot(&SavePlayerData::saveBlindBoxData)) {}
void SaveBlindBoxMgr::SendSaveToServer() {
    WriteCloud("SaveBlindBoxData", *saveData);
}

SaveGameTipsMgr::SaveGameTipsMgr() : saveData(OfRoot(&SavePlayerData::gameTipsData)) {}
void SaveGameTipsMgr::SendSaveToServer() {
    WriteCloud("SaveGameTipsData", *saveData);
}

SaveNetGiftMgr::SaveNetGiftMgr() : saveData(OfRoot(&SavePlayerData::netGiftData)) {}
void SaveNetGiftMgr::SendSaveToServer() {
    WriteCloud("SaveNetGift", *saveData);
}

bool SaveBlindBoxData::IsOPenDigBtn() {
    constexpr int64_t digActiveDuration = Constant::Config::digActiveDuration;
    constexpr int64_t digActiveInterval = Constant::Config::digActiveInterval;
    const int64_t now = SaveClock::Seconds();
    if (activityCutofTime == 0) {
        isActivityStart = true;
        activityCutofTime = now + digActiveDuration;
        activityNextStartTime = now + digActiveDuration + digActiveInterval;
    } else if (now >= activityCutofTime) {
        isActivityStart = false;
        activityNextStartTime = now + digActiveDuration + digActiveInterval;
    }
    return isActivityStart;
}

// ---- sign-in

SaveSignInMgr::SaveSignInMgr() : saveData(ArchiveMgr::Instance()->SaveDataOrNew()) {}

void SaveSignInMgr::InitSignInData() {
    if (!saveData->signInData.empty()) return;
    for (int day = 0; day < CycleDays; ++day)
        saveData->signInData.push_back(std::make_shared<SaveSignInInfo>());
}

void SaveSignInMgr::CheckSignInCycle() {
    if (saveData->signInNum <= CycleDays) return;
    saveData->signInNum = 0;
    // Without this a second cycle would find every day taken and pay nothing.
    for (auto& day : saveData->signInData)
        if (day) day->isGet = false;
}

std::vector<int> SaveSignInMgr::GetSignInReward(int dayNum) {
    InitSignInData();
    std::vector<int> taken;
    const int last = std::min(dayNum, static_cast<int>(saveData->signInData.size()));
    for (int day = 1; day <= last; ++day) {
        auto& info = saveData->signInData[size_t(day - 1)];
        if (!info) info = std::make_shared<SaveSignInInfo>();
        if (info->isGet) continue;
        info->isGet = true;
        taken.push_back(day);
        if (const Rows::DRSignInAward* award = DTSignInAwardMgr::Instance().GetDataById(day))
            SaveBagMgr::Instance().AddItem(award->AwardItemID(), award->AwardNum(), true);
        else
            engine::Log::Error("Sign-in award table has no day " + std::to_string(day));
    }
    return taken;
}

// ---- boss event

void SaveBossBattleMgr::OnCreate() {
    saveBossBattleData = OfRoot(&SavePlayerData::saveBossBattleData);
    BossBattleDataInit();
}

int64_t SaveBossBattleMgr::WindowStart() {
    return ReadBound(StartKey);
}
int64_t SaveBossBattleMgr::WindowEnd() {
    return ReadBound(EndKey);
}

void SaveBossBattleMgr::ResetQuota() {
    SaveBossBattleData& d = *saveBossBattleData;
    d.freeChallengeNum = 2;
    d.buyNum = 1;
    d.buyChallengeNum = 0;
    d.bossBattleInfos.clear();
    d.totalDamage = IdleNum();
}

void SaveBossBattleMgr::BossBattleDataInit() {
    if (!saveBossBattleData) saveBossBattleData = OfRoot(&SavePlayerData::saveBossBattleData);
    if (!SaveSystemMgr::Instance().IsUnlockState(SystemType::BossActivity)) return;
    SaveBossBattleData& d = *saveBossBattleData;
    const int64_t now = SaveClock::Seconds();
    if (d.isFirst) {
        ResetQuota();
        d.isOpen = true;
        WriteBound(EndKey, now + bossActiveDuration);
        WriteBound(StartKey, 0);
        return;
    }
    if (now < WindowStart()) {
        d.isOpen = false;
    } else if (now < WindowEnd()) {
        d.isOpen = true;
    } else {
        d.isOpen = false;
        const int64_t start = now + bossActiveInterval;
        WriteBound(StartKey, start);
        WriteBound(EndKey, start + bossActiveDuration);
        ResetQuota();
    }
}

bool SaveBossBattleMgr::ActiveBossCheck() const {
    const SaveBossBattleData& d = *saveBossBattleData;
    return d.isOpen && (d.freeChallengeNum >= 1 || d.buyNum >= 1);
}

void SaveBossBattleMgr::SendSaveToServer() {
    WriteCloud("SaveBossBattleData", *saveBossBattleData);
}

} // namespace Moru
