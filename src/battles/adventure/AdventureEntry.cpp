/*
 * Applies the one-try-a-day rule of the adventure and drives the two widgets that lead into it.
 * Both fetch the save record when enabled and start a routine for their time text. A click passes
 * the checks with their tips, stamps the day through Start and then enters the scene. The activity
 * rolls the record over when enabled, the stand-alone button only when clicked.
 */
#include "battles/adventure/AdventureEntry.h"

#include "battles/occupy/OccupyCommon.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "core/Port.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveAdventureMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/WidgetPart.h"
#include "shell/scenes/FightScenes.h"

namespace Moru {

namespace {

constexpr float kEntryTipRaise = 0.2f;
constexpr float kTipTime = 2.5f;
constexpr float kLockTipTime = 3.f;
constexpr int kLockedFeatureNumber = 4;
// Reaching this level means the run is complete: level 20 can still be played, 21 cannot.
constexpr int kCompleteLevel = 21;

bool AdventureUnlocked() {
    return SaveSystemMgr::Instance().IsUnlockState(SystemType::Adventure);
}

// Points into the save root, which keeps ownership, and is null while there is no save; the
// widgets fetch it again each time they are enabled.
SaveAdventureData* AdventureRecord() {
    const auto& root = SavePlayerMgr::Instance().SaveData();
    return root ? &root->adventureData : nullptr;
}

} // namespace

namespace AdventureDay {

bool IsNewDay(const SaveAdventureData& data) {
    return !data.lastChallengeTime || data.lastChallengeTime->empty() ||
           GameDataUtils::IsNewDayByTime(*data.lastChallengeTime);
}

// Must come before Start, which writes today's date and so hides the turn of the day. Example: a
// run left at level 8 yesterday is marked as carried over; if it is lost today, the next call
// finds the same day, the mark and a loss, and clears it. A run that both began and ended today
// matches neither branch and keeps its used-up try.
void RollOver(SaveAdventureData& data) {
    const bool ended = data.failCountToday > 0 || data.level > kCompleteLevel - 1;
    if (IsNewDay(data)) {
        if (ended)
            SaveAdventureMgr::Instance().ClearData();
        else if (data.level > 0)
            data.continueYesterday = true;
    } else if (data.continueYesterday && ended) {
        SaveAdventureMgr::Instance().ClearData();
    }
}

bool GoplayAndTip(const SaveAdventureData& data) {
    if (!AdventureUnlocked()) {
        FormTips::TextAtTouch(Format(FormTips::Text("20300"), kLockedFeatureNumber), kEntryTipRaise,
                              kLockTipTime);
        return false;
    }
    if (SavePlayerMgr::Root().specialAntData.antInfoList.empty()) {
        FormTips::AtTouch("25128", kEntryTipRaise, kTipTime);
        return false;
    }
    // Loss and completion count only on the day of the last start, so an old result does not
    // refuse a new day's try.
    const bool newDay = IsNewDay(data);
    if (!newDay && data.failCountToday >= 1) {
        FormTips::AtTouch("20296", kEntryTipRaise, kTipTime);
        return false;
    }
    if (!newDay && data.level >= kCompleteLevel) {
        FormTips::AtTouch("20298", kEntryTipRaise, kTipTime);
        return false;
    }
    return true;
}

// The date is not looked at: yesterday's loss still answers false until RollOver has cleared the
// record.
bool CanPlay(const SaveAdventureData& data) {
    return data.failCountToday < 1 && data.level < kCompleteLevel;
}

// The level stays untouched, so an unfinished run resumes where it stood.
void Start(SaveAdventureData& data, const void* sender, const char* analyticsEvent) {
    data.failCountToday = 0;
    data.lastChallengeTime = GameDataUtils::getCurDayString();
    Port<IGameRecord>::Get().NormalRecord(analyticsEvent);
    (void)sender;
}

std::string ToMidnight() {
    using engine::WallClock;
    const int64_t ticks = WallClock::LocalTicks();
    // Parts of a second are cut off. At 22:58:30 there are 3690 seconds left, shown as "01:01:30";
    // exactly at midnight the remainder is 0 and the text reads "24:00:00".
    const int64_t left =
        (WallClock::TicksPerDay - ticks % WallClock::TicksPerDay) / WallClock::TicksPerSecond;
    return Format("{0:D2}:{1:D2}:{2:D2}", int(left / 3600), int(left / 60 % 60), int(left % 60));
}

} // namespace AdventureDay

// ---------------------------------------------------------------- the war form's entry

bool AdventureActivity::GoplayAndTip() {
    return saveData && AdventureDay::GoplayAndTip(*saveData);
}

void AdventureActivity::ClickGo() {
    // A missing record also answers false, so saveData can be dereferenced below.
    if (!GoplayAndTip()) return;
    AdventureDay::Start(*saveData, this, "Activity_AdventureGoClick");
    OccupyCommon::CloseForm(UIFormId::UIWar);
    // The scene loads first, then the enter event, as for every battle.
    FightScenes::Enter(framework::EventMode::Now, this, SceneType::AdventureFight);
}

void AdventureActivity::ClickGoDis() {
    // Called only for the tip that a refusal shows; the answer is dropped and no run starts from
    // here.
    GoplayAndTip();
}

void AdventureActivity::ClickLockBtn() {
    GoplayAndTip();
}

void AdventureActivity::OnEnabled() {
    saveData = AdventureRecord();
    const bool locked = !AdventureUnlocked();
    // The order matters: unlocking shows the go button and the time block, and SetPlayState then
    // corrects both for today's try.
    SetLockState(locked);
    if (locked || !saveData) return;
    AdventureDay::RollOver(*saveData);
    const bool canPlay = AdventureDay::CanPlay(*saveData);
    SetPlayState(canPlay, Format("({0}/1)", canPlay ? 1 : 0));
    engine::StartRoutine(this, TimeDown());
}

engine::Routine AdventureActivity::TimeDown() {
    // With a try still open there is nothing to count down to, so the routine ends before touching
    // the text.
    if (!saveData || AdventureDay::IsNewDay(*saveData) || AdventureDay::CanPlay(*saveData)) co_return;
    while (true) {
        co_await engine::Seconds(1.f);
        FormWidgets::SetText(timeTxt.Get(), AdventureDay::ToMidnight());
    }
}

// ---------------------------------------------------------------- the stand-alone button

void AdventureBtn::OnCreate() {
    timeTxt = WidgetPart(gameObject(), kTimeTxt, this);
    if (auto* enter = WidgetPart(gameObject(), kEnter, this)) enter->OnClick().Add([this] { OnClick(); });
}

void AdventureBtn::OnClick() {
    if (!saveAdventureData) return;
    // The day turns here too: a run that ended yesterday frees today's try, and one still
    // going is carried over rather than reset.
    AdventureDay::RollOver(*saveAdventureData);
    if (!AdventureDay::GoplayAndTip(*saveAdventureData)) return;
    AdventureDay::Start(*saveAdventureData, this, "Map_ExploreClick");
    // The scene loads first, then the enter event, as for every battle.
    FightScenes::Enter(framework::EventMode::Now, this, SceneType::AdventureFight);
}

void AdventureBtn::OnEnabled() {
    saveAdventureData = AdventureRecord();
    if (AdventureUnlocked()) FormWidgets::SetShown(timeTxt.Get(), true);
    engine::StartRoutine(this, TimeDown());
}

engine::Routine AdventureBtn::TimeDown() {
    // The clock runs only after a loss on the current day; otherwise the text is a fixed label, or
    // hidden while the adventure is locked.
    if (!saveAdventureData || AdventureDay::IsNewDay(*saveAdventureData) ||
        saveAdventureData->failCountToday < 1) {
        if (AdventureUnlocked())
            FormWidgets::SetText(timeTxt.Get(), FormTips::Text("99204"));
        else
            FormWidgets::SetShown(timeTxt.Get(), false);
        co_return;
    }
    while (true) {
        co_await engine::Seconds(1.f);
        FormWidgets::SetText(timeTxt.Get(), AdventureDay::ToMidnight());
    }
}

} // namespace Moru
