/*
 * Runs the blind box, the sign-in calendar and the boss window on records inside the player's save
 * tree, and writes records to the cloud sink. The blind box deals cells and prizes from a table,
 * draws by weight on each dig, and deals again for a new layer or a daily clear. The sign-in pays
 * untaken days into the bag and frees them all for a new cycle. The boss window keeps its bounds
 * in Prefs but its open flag and quota in the record, so BossBattleDataInit has to run for the
 * flag to follow the clock.
 */
#include "save/records/SaveWelfareMgrs.h"

#include <cmath>
#include <string>

#include "core/Constant.h"
#include "core/NumberParse.h"
#include "engine/Rng.h"
#include "events/FireEvent.h"
#include "events/MetaEvents.h"
#include "formulas/EquationUtility.h"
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
#include "tables/managers/TableManagers.h"
#include "tables/rows/RewardRows.h"

namespace Moru {
namespace {
// The result points at one member but shares ownership of the whole root, so the tree lives as
// long as a manager holds its part. It stays with the root it was taken from, even if the archive
// later holds another.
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
        // Read as an end bound, 0 lies in the past, so a damaged value makes the window count as
        // finished and a new one is planned.
        return 0;
    }
    // Reached only when no text is stored; a key that was never written gives 0.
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

namespace {
using Rows::DRBlindBoxReward;

// The prize table in row order; row i of the table is the prize of id i.
std::vector<const DRBlindBoxReward*> PrizeRows() {
    auto* service = framework::Svc<framework::DataTableService>();
    const auto* table = service ? service->GetDataTable<DRBlindBoxReward>() : nullptr;
    // A missing service or table gives an empty list, which leaves InitBlindBoxData with no cells.
    return table ? table->AllRows() : std::vector<const DRBlindBoxReward*>{};
}

void TakeRow(BlindRewardInfo& info, const DRBlindBoxReward& row) {
    info.BoxId = row.Id();
    info.BoxType = row.RewardType();
    info.BoxRatio = row.RewardRatio();
    info.ItemId = row.ItemId();
    info.ItemType = row.ItemType();
    info.ItemNum = row.ItemNum();
    info.isHave = false;
}

// Every prize row as the table has it, every cell closed, no big reward.
void Redeal(SaveBlindBoxData& d) {
    for (auto& info : d.rewardInfos) {
        // Filling an empty entry also lets the weight reset below use entry 0 without a null
        // check.
        if (!info) info = std::make_shared<BlindRewardInfo>();
        if (const auto* row = TableManagers::RowOf<DRBlindBoxReward>(info->BoxId))
            TakeRow(*info, *row);
        else
            info->isHave = false;
    }
    // Undoes this layer's doubling of the big reward.
    if (!d.rewardInfos.empty())
        if (const auto* first = TableManagers::RowOf<DRBlindBoxReward>(1))
            d.rewardInfos[0]->BoxRatio = first->RewardRatio();
    // Each cell gets a new object instead of being cleared in place, so a prize pointer returned
    // by DigReward keeps its contents.
    for (auto& cell : d.blindBoxInfos)
        cell = SaveBlindBoxMgr::Blank();
    d.bigReward = SaveBlindBoxMgr::Blank();
    d.isSelectBigReward = false;
    d.isHavaBigReward = false;
    d.openBoxNum = 0;
}

// A uniform draw in [0, total): at the very top it still falls inside the last weight.
double DrawBelow(double total) {
    // Needs a total above 0, which DigReward checks first. If rounding or a source value of 1
    // lands on total itself, the largest double below it is used, so the search for a weight
    // cannot run past the end.
    const double r = engine::Rng::Source().Next01() * total;
    return r < total ? r : std::nextafter(total, 0.0);
}
} // namespace

std::shared_ptr<BlindBoxInfo> SaveBlindBoxMgr::Blank() {
    auto info = std::make_shared<BlindBoxInfo>();
    info->boxState = BoxState::None;
    info->ItemId = -1;
    info->ItemType = -1;
    return info;
}

int SaveBlindBoxMgr::Points() {
    auto item = SaveBagMgr::Instance().GetItem(Constant::ItemId::scorePoint, false);
    return item ? item->Num : 0;
}

void SaveBlindBoxMgr::InitBlindBoxData() {
    SaveBlindBoxData& d = *saveData;
    // Each condition is a sign of a run in progress, which must not be dealt over. Past this line
    // the cell list is empty, so the loop below leaves exactly one cell per prize.
    if (Points() >= 1 || d.isSelectBigReward || !d.blindBoxInfos.empty()) return;
    d.rewardInfos.clear();
    for (const DRBlindBoxReward* row : PrizeRows()) {
        auto info = std::make_shared<BlindRewardInfo>();
        TakeRow(*info, *row);
        d.rewardInfos.push_back(std::move(info));
        d.blindBoxInfos.push_back(Blank());
    }
    d.bigReward = Blank();
    d.isSelectBigReward = false;
    d.isHavaBigReward = false;
    d.curDigLayer = 1;
    d.openBoxNum = 0;
}

// The event is fired after the re-deal, so listeners find the new layer already in place.
void SaveBlindBoxMgr::NextBlindBoxData() {
    Redeal(*saveData);
    FireEvent<BlindBoxEventArgs>(this, BlindBoxEventArgs::Redraw);
}

void SaveBlindBoxMgr::ClearBlindBoxData() {
    SaveBlindBoxData& d = *saveData;
    d.dailyUpdateTime = 0;
    Redeal(d);
    SaveBagMgr::Instance().RemoveItem(Constant::ItemId::scorePoint, 99999999, true);
    // Redeal leaves the layer number alone, because NextBlindBoxData uses it too, so going back to
    // layer 1 is done here.
    d.curDigLayer = 1;
    d.openBoxNum = 0;
    FireEvent<BlindBoxEventArgs>(this, BlindBoxEventArgs::Redraw);
}

std::string SaveBlindBoxMgr::OutputAmount(int itemId, int count, bool atLeastOne) {
    int resource = 0;
    const auto* item = DTItemMgr::Instance().GetDataById(itemId);
    // The item's Award column holds the resource number as text. Without a usable one the result
    // is still valid amount text, "1" or "0", so the caller need not handle a failure.
    if (!item || !TryParseInt(item->Award(), resource)) {
        engine::Log::Error("Blind box: time-of-output item " + std::to_string(itemId) +
                           " names no resource in its Award");
        return atLeastOne ? "1" : "0";
    }
    IdleNum amount = EquationUtility::GetDirectRewardNum(resource, count);
    // Lifts only an amount of exactly zero, for instance when the colony produces none of the
    // resource yet.
    if (atLeastOne && amount == IdleNum::zero()) amount = IdleNum::One();
    return amount.ToStringFormat();
}

// Draws one prize, marks its row as won and stores the result in the cell. The index should name a
// closed cell, since an open one would be overwritten and counted again. The points for the dig
// are not taken here, and the returned object is the cell itself, so changing it changes the save.
std::shared_ptr<BlindBoxInfo> SaveBlindBoxMgr::DigReward(size_t index) {
    SaveBlindBoxData& d = *saveData;
    if (index >= d.blindBoxInfos.size()) {
        engine::Log::Error("Blind box: no cell " + std::to_string(index + 1));
        return nullptr;
    }
    const auto* first = TableManagers::RowOf<DRBlindBoxReward>(1);
    // Applies from the 14th dig, when 13 cells are open and no exit hole has been found. The
    // comparison with the table makes it happen once: a table weight of 5 becomes 10, and 10 > 5
    // blocks the next doubling.
    if (d.openBoxNum >= DoubleAfter && !d.isHavaBigReward && !d.rewardInfos.empty() && d.rewardInfos[0] &&
        first && !(d.rewardInfos[0]->BoxRatio > first->RewardRatio()))
        d.rewardInfos[0]->BoxRatio *= 2.f;

    // Added in the same order as in the search below, so both sums round alike and the last one
    // equals total.
    double total = 0.0;
    for (const auto& info : d.rewardInfos)
        if (info && !info->isHave) total += double(info->BoxRatio);
    BlindRewardInfo* taken = nullptr;
    if (total > 0.0) {
        const double r = DrawBelow(total);
        double sum = 0.0;
        for (const auto& info : d.rewardInfos) {
            if (!info || info->isHave) continue;
            sum += double(info->BoxRatio);
            // With weights 5, 3 and 2 and the second row won, total is 7. A draw of 5.5 passes the
            // first row (5), skips the second and stops at the third (7). A row of a type outside
            // 1 to 3 still adds its weight but cannot be taken, so the draw moves on to the next
            // row that can.
            if (sum > r && info->BoxType >= 1 && info->BoxType <= 3) {
                taken = info.get();
                break;
            }
        }
    }

    auto prize = Blank();
    // Nothing taken means no weight was left or no usable row was reached; the cell then ends the
    // layer as an exit hole with item -1.
    bool exitHole = taken == nullptr;
    if (taken && taken->BoxType == 2) {
        exitHole = true;
        prize->ItemId = d.bigReward ? d.bigReward->ItemId : -1;
        prize->ItemType = d.bigReward ? d.bigReward->ItemType : -1;
        if (d.bigReward) prize->ItemNum = d.bigReward->ItemNum;
    } else if (taken) {
        prize->ItemId = taken->ItemId;
        prize->ItemType = taken->ItemType;
        prize->ItemNum = taken->ItemNum;
        // For these items ItemNum is a number of minutes, not an amount. The cell gets the
        // resource's id and the computed output instead, while the prize row keeps the table's
        // values. If the item has no table row, the id becomes -1 and the amount "1".
        if (taken->ItemType == 1 && IsOutputItem(taken->ItemId)) {
            int count = 0;
            if (!TryParseInt(taken->ItemNum.value_or(""), count))
                engine::Log::Error("Blind box: prize " + std::to_string(taken->BoxId) +
                                   " has no whole minute count");
            const auto* item = DTItemMgr::Instance().GetDataById(taken->ItemId);
            int resource = -1;
            if (item) TryParseInt(item->Award(), resource);
            prize->ItemId = resource;
            prize->ItemNum = OutputAmount(taken->ItemId, count, true);
        }
    }
    // The exit row is marked as well, so it cannot be drawn a second time in this layer.
    if (taken) taken->isHave = true;
    prize->boxState = exitHole ? BoxState::BigReward : BoxState::Unlock;
    if (exitHole) d.isHavaBigReward = true;
    d.blindBoxInfos[index] = prize;
    d.openBoxNum += 1;
    return prize;
}

bool SaveBlindBoxData::IsOPenDigBtn() {
    constexpr int64_t digActiveDuration = Constant::Config::digActiveDuration;
    constexpr int64_t digActiveInterval = Constant::Config::digActiveInterval;
    const int64_t now = SaveClock::Seconds();
    // A cutoff of 0 stands for an event never asked about, so the window starts at the first
    // question and not at a fixed time.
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

// Fills only an empty list, so days already taken survive later calls.
void SaveSignInMgr::InitSignInData() {
    if (!saveData->signInData.empty()) return;
    for (int day = 0; day < CycleDays; ++day)
        saveData->signInData.push_back(std::make_shared<SaveSignInInfo>());
}

void SaveSignInMgr::CheckSignInCycle() {
    // Day 28 itself is kept; the reset comes when the counter reaches 29.
    if (saveData->signInNum <= CycleDays) return;
    saveData->signInNum = 0;
    // Without this a second cycle would find every day taken and pay nothing.
    for (auto& day : saveData->signInData)
        if (day) day->isGet = false;
}

std::vector<int> SaveSignInMgr::GetSignInReward(int dayNum) {
    InitSignInData();
    std::vector<int> taken;
    // Limits the loop to days that exist: with 28 entries a dayNum of 30 pays up to day 28, and 0
    // or less pays nothing.
    const int last = std::min(dayNum, static_cast<int>(saveData->signInData.size()));
    for (int day = 1; day <= last; ++day) {
        auto& info = saveData->signInData[size_t(day - 1)];
        if (!info) info = std::make_shared<SaveSignInInfo>();
        if (info->isGet) continue;
        // Set before the award is looked up, so a day without an award row is also used up and
        // returned as taken, with only the log entry to show for it.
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
    // Has to come before the init call, which works on this record.
    saveBossBattleData = OfRoot(&SavePlayerData::saveBossBattleData);
    BossBattleDataInit();
}

int64_t SaveBossBattleMgr::WindowStart() {
    return ReadBound(StartKey);
}
int64_t SaveBossBattleMgr::WindowEnd() {
    return ReadBound(EndKey);
}

void SaveBossBattleMgr::ResetQuota(SaveBossBattleData& d) {
    d.freeChallengeNum = 2;
    d.buyNum = 1;
    d.buyChallengeNum = 0;
    d.bossBattleInfos.clear();
    d.totalDamage = IdleNum();
}

void SaveBossBattleMgr::BossBattleDataInit() {
    // Covers a call made before OnCreate has set the record.
    if (!saveBossBattleData) saveBossBattleData = OfRoot(&SavePlayerData::saveBossBattleData);
    // While the feature is locked nothing is touched, neither the bounds nor the quota, so the
    // first window does not run out before the player can use it.
    if (!SaveSystemMgr::Instance().IsUnlockState(SystemType::BossActivity)) return;
    SaveBossBattleData& d = *saveBossBattleData;
    const int64_t now = SaveClock::Seconds();
    if (d.isFirst) {
        ResetQuota(d);
        d.isOpen = true;
        WriteBound(EndKey, now + bossActiveDuration);
        // A start of 0 is always in the past, so later calls go straight to the comparison with
        // the end.
        WriteBound(StartKey, 0);
        return;
    }
    // The start second belongs to the window and the end second does not.
    if (now < WindowStart()) {
        d.isOpen = false;
    } else if (now < WindowEnd()) {
        d.isOpen = true;
    } else {
        d.isOpen = false;
        // Counted from the moment the expired window is noticed, not from its old end. With an
        // interval of 50 and a duration of 100, noticing it at 1000 gives a window from 1050 up
        // to, but not including, 1150.
        const int64_t start = now + bossActiveInterval;
        WriteBound(StartKey, start);
        WriteBound(EndKey, start + bossActiveDuration);
        // Done at closing time, so the quota is ready when the next window opens, but the damage
        // and battle list of the finished one are gone from here on.
        ResetQuota(d);
    }
}

bool SaveBossBattleMgr::ActiveBossCheck() const {
    const SaveBossBattleData& d = *saveBossBattleData;
    // Uses the flag as the last BossBattleDataInit left it and does not read the clock, so that
    // call should come first. One free challenge or one purchase still allowed is enough.
    return d.isOpen && (d.freeChallengeNum >= 1 || d.buyNum >= 1);
}

void SaveBossBattleMgr::SendSaveToServer() {
    WriteCloud("SaveBossBattleData", *saveBossBattleData);
}

} // namespace Moru
