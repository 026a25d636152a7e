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

} // namespace

void DigMineActivity::OnCreate() {
    ActivityBase::OnCreate();
    saveData = SaveBlindBoxMgr::Instance().saveData;
}

void DigMineActivity::OnEnabled() {
    const bool unlocked = WelfareUnlocked(SystemType::DigMine);
    SetLockState(!unlocked);
    if (!unlocked) return;
    if (GameDataUtils::IsNewDay("DigMine")) {
        WelfareSystem* welfare = WelfareSystem::Instance();
        if (welfare) {
            welfare->ClearBlindBoxData();
            welfare->InitBlindBoxData();
        }
    }
    saveData = SaveBlindBoxMgr::Instance().saveData;
    SetPlayState(true, "(1/1)");
}

void DigMineActivity::ClickGo() {
    if (!WelfareUnlocked(SystemType::DigMine)) return LockedTip(LockedTipNum);
    FormTips::Open(UIFormId::UIBlindBox);
    Port<IGameRecord>::Get().NormalRecord("Activity_DigGoClick");
}

void DigMineActivity::ClickGoDis() {
    if (!WelfareUnlocked(SystemType::DigMine)) LockedTip(LockedTipNum);
}

void DigMineActivity::ClickLockBtn() {
    ClickGoDis();
}

void DigWaveActivity::OnEnabled() {
    SetLockState(true);
}

void DigWaveActivity::ClickGo() {
    if (!WelfareUnlocked(SystemType::DigWaveActivity)) return LockedTip(LockedTipNum);
    FormTips::Open(UIFormId::UIBlindBox);
    Port<IGameRecord>::Get().NormalRecord("Main_Dig");
}

void DigWaveActivity::ClickGoDis() {
    if (!WelfareUnlocked(SystemType::DigWaveActivity)) LockedTip(LockedTipNum);
}

void DigWaveActivity::ClickLockBtn() {
    ClickGoDis();
}

} // namespace Moru
