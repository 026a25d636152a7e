/*
 * Sets how the two dig entries look and what a tap on them does. Taps ask SaveSystemMgr for the
 * unlock state at that moment, so the outcome does not depend on the look set in OnEnabled. An
 * unlocked go tap opens the blind box form and records it, while a locked one only shows a tip.
 */
#include "meta/welfare/WelfareActivities.h"

#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "meta/welfare/WelfareSystem.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveSystemMgr.h"
#include "save/records/SaveWelfareMgrs.h"
#include "shell/forms/FormTips.h"

namespace Moru {

namespace {

bool WelfareUnlocked(SystemType type) {
    return SaveSystemMgr::Instance().IsUnlockState(type);
}

// "Opens in world n", a fifth of the screen above the finger, for 3 seconds.
void LockedTip(int num) {
    FormTips::TextAtTouch(Format(FormTips::Text("20300"), num), 0.2f, 3.f);
}

// Once the feature is open this does nothing, so a tap on the disabled button is then silent.
void TipWhileLocked(SystemType type, int num) {
    if (!WelfareUnlocked(type)) LockedTip(num);
}

// The blind box once the feature is open, else when it opens.
void GoOrTip(SystemType type, int num, const char* record) {
    if (!WelfareUnlocked(type)) return LockedTip(num);
    FormTips::Open(UIFormId::UIBlindBox);
    Port<IGameRecord>::Get().NormalRecord(record);
}

} // namespace

void DigMineActivity::OnCreate() {
    ActivityBase::OnCreate();
    saveData = SaveBlindBoxMgr::Instance().saveData;
}

void DigMineActivity::OnEnabled() {
    const bool unlocked = WelfareUnlocked(SystemType::DigMine);
    SetLockState(!unlocked);
    if (!unlocked) return;
    // Asked only after the lock check, so a locked entry does not use up the day's reset.
    if (GameDataUtils::IsNewDay("DigMine")) {
        WelfareSystem* welfare = WelfareSystem::Instance();
        if (welfare) {
            welfare->ClearBlindBoxData();
            welfare->InitBlindBoxData();
        }
    }
    // Fetched again after the reset, in case the manager now holds another record.
    saveData = SaveBlindBoxMgr::Instance().saveData;
    SetPlayState(true, "(1/1)");
}

void DigMineActivity::ClickGo() {
    GoOrTip(SystemType::DigMine, LockedTipNum, "Activity_DigGoClick");
}

void DigMineActivity::ClickGoDis() {
    TipWhileLocked(SystemType::DigMine, LockedTipNum);
}

void DigMineActivity::ClickLockBtn() {
    ClickGoDis();
}

void DigWaveActivity::OnEnabled() {
    SetLockState(true);
}

void DigWaveActivity::ClickGo() {
    GoOrTip(SystemType::DigWaveActivity, LockedTipNum, "Main_Dig");
}

void DigWaveActivity::ClickGoDis() {
    TipWhileLocked(SystemType::DigWaveActivity, LockedTipNum);
}

void DigWaveActivity::ClickLockBtn() {
    ClickGoDis();
}

} // namespace Moru
