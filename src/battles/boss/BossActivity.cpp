/*
 * Drives the boss battle's entry, switching its go button, lock image and countdown by the unlock
 * state and the chances left in the save. OnEnabled settles the unlock state and brings the boss
 * data up to date, and OnUpdate then keeps the widgets in step with it. The click handlers open
 * the battle form or show a tip that tells why it is closed.
 */
#include "battles/boss/BossActivity.h"

#include "battles/occupy/OccupyCommon.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/ui/Controls.h"
#include "save/archive/SaveClock.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "save/records/SaveWelfareData.h"
#include "save/records/SaveWelfareMgrs.h"
#include "shell/forms/FormTips.h"

namespace Moru {

namespace {

std::string BossCountdown(int64_t until) {
    std::string text;
    GameDataUtils::GetDownTimeStr(until - SaveClock::Seconds(), text);
    return text;
}

} // namespace

void BossActivity::OnCreate() {
    ActivityBase::OnCreate();
    m_LockImage = OccupyCommon::Find<engine::GameObject>(gameObject(), kLockImage.path);
    m_TimeImage = OccupyCommon::Find<engine::GameObject>(gameObject(), kTimeImage.path);
    FormWidgets::SetShown(m_TimeImage.Get(), false);
    const auto& root = SavePlayerMgr::Instance().SaveData();
    // Shares ownership of the whole save while pointing at the boss part, so the save object stays
    // alive as long as this pointer does.
    saveBossBattleData = std::shared_ptr<SaveBossBattleData>(root, &root->saveBossBattleData);
}

void BossActivity::OnEnabled() {
    // True means the system is unlocked, so read every test of isLock in that sense.
    isLock = SaveSystemMgr::Instance().IsUnlockState(SystemType::BossActivity);
    if (isLock) {
        // Runs before the counts are read, so the text below shows the values after it.
        if (SaveBossBattleMgr* mgr = SaveBossBattleMgr::Instance()) mgr->BossBattleDataInit();
        // The disabled twin lies over the go button: it shows only while locked.
        FormWidgets::SetShown(GoButtonDisBtn.Get(), false);
        const auto& data = *saveBossBattleData;
        // One free and no bought challenge gives " (1/2)".
        FormWidgets::SetText(barTxt.Get(),
                             " (" + std::to_string(data.freeChallengeNum + data.buyNum) + "/2)");
    } else {
        FormWidgets::SetShown(goBtn.Get(), false);
        FormWidgets::SetShown(m_LockImage.Get(), true);
        FormWidgets::SetShown(m_TimeImage.Get(), false);
    }
}

void BossActivity::OnUpdate() {
    if (!isLock) return;
    const auto& data = *saveBossBattleData;
    if (!data.isOpen) FormWidgets::SetText(timeTxt.Get(), BossCountdown(SaveBossBattleMgr::WindowStart()));
    if (data.freeChallengeNum < 1) {
        FormWidgets::SetShown(m_TimeImage.Get(), true);
        FormWidgets::SetShown(m_LockImage.Get(), false);
        FormWidgets::SetText(timeTxt.Get(), BossCountdown(SaveBossBattleMgr::WindowEnd()));
    } else {
        FormWidgets::SetShown(goBtn.Get(), true);
        FormWidgets::SetShown(m_LockImage.Get(), false);
        FormWidgets::SetShown(m_TimeImage.Get(), false);
    }
    // Has to come last, because the branch above hides the lock image. With 0 free and 0 bought
    // the lock returns; with 0 free and 1 bought the go button keeps its state.
    if (data.freeChallengeNum < 1 && data.buyNum < 1) {
        FormWidgets::SetShown(goBtn.Get(), false);
        FormWidgets::SetShown(m_LockImage.Get(), true);
    }
}

void BossActivity::ClickGo() {
    if (saveBossBattleData->isFirst) saveBossBattleData->isFirst = false;
    OccupyCommon::OpenForm(UIFormId::UIBossBattle);
    OccupyCommon::CloseForm(UIFormId::UIWar);
}

void BossActivity::ClickGoDis() {
    // The return ends the handler, so a player without the unlock gets this tip alone. The second
    // tip needs the system unlocked and the battle not open.
    if (!isLock) return FormTips::TextAtTouch(Format(FormTips::Text("20300"), 5), 500.f / 1920.f, 2.5f);
    if (!saveBossBattleData->isOpen) FormTips::AtTouchPixels("25154", 500.f, 2.5f);
}

} // namespace Moru
