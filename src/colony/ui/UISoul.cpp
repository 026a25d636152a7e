/*
 * Runs one soul slot: SetInfo and SetLock choose which child shows, OnUpdate counts down, and
 * Claim pays out. A record that is not yet a soul shows the ant; when its time is up, OnUpdate has
 * the save manager transform it and passes the same record through SetInfo again, which picks the
 * face from isSoul. OnCreate has to come first, because the other methods work on the references
 * it caches. The record is shared with the room's infoLst, and being in that list decides whether
 * a claim still pays.
 */
#include "colony/ui/UISoul.h"

#include <algorithm>

#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "platform/Ease.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveFightMgrs.h"
#include "save/records/SaveRoomData.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "save/records/RecordServices.h"
#include "shell/forms/GameUIMgr.h"

namespace Moru {

namespace {
engine::GameObject* SoulChild(engine::GameObject* root, const WidgetPath& w) {
    return root->FindChild(w.path);
}
// Points into the live save and is null while no world data exists, so callers fetch it at each
// use and test it.
SaveRoomAntSoulData* SoulRoom() {
    auto& world = SaveWorldMgr::Instance().SaveData();
    return world ? &world->roomAntSoulData : nullptr;
}
} // namespace

void UISoul::OnCreate() {
    engine::GameObject* root = gameObject();
    auto ref = [&](const WidgetPath& path) {
        engine::GameObject* o = SoulChild(root, path);
        return o ? engine::Ref<engine::GameObject>(o) : engine::Ref<engine::GameObject>();
    };
    m_Ant = ref(kAnt);
    m_Soul = ref(kSoul);
    m_Lock = ref(kLock);
    m_Star = ref(kStar);
    m_Bar = ref(kBar);
    if (auto* o = SoulChild(root, kProImg)) m_ProImg = engine::Ref<engine::Image>(o->Get<engine::Image>());
    if (auto* o = SoulChild(root, kTimeTxt)) m_TimeTxt = engine::Ref<engine::Text>(o->Get<engine::Text>());
    if (auto* o = SoulChild(root, kNumTxt)) m_NumTxt = engine::Ref<engine::Text>(o->Get<engine::Text>());
    if (m_Lock) m_LockBtn = engine::Ref<engine::Button>(m_Lock->Get<engine::Button>());
    if (m_Soul)
        if (auto* b = m_Soul->Get<engine::Button>()) b->OnClick().Add([this] { Claim(); });
    // The handler reads info when clicked, so this one registration serves whatever record the
    // slot shows later.
    if (auto* icon = SoulChild(root, kIcon))
        if (auto* b = icon->Get<engine::Button>())
            b->OnClick().Add([this] {
                if (uiAntSoul) uiAntSoul->OpenTips(this, info);
            });
}

bool UISoul::IsSoul() const {
    return info && info->isSoul;
}

bool UISoul::IsClaimable() const {
    SaveRoomAntSoulData* room = SoulRoom();
    // Compares pointers, not contents: only the very record held in the room's list counts, and a
    // copy with equal values would not.
    return IsSoul() && room &&
           std::find(room->infoLst.begin(), room->infoLst.end(), info) != room->infoLst.end();
}

void UISoul::SetInfo(ISoulSlotOwner* form, std::shared_ptr<SaveAntSoulInfo> record) {
    // Stops the old record's countdown first; only ShowAnt turns it on again.
    isCD = false;
    info = std::move(record);
    uiAntSoul = form;
    for (auto* face : {m_Ant.Get(), m_Soul.Get(), m_Lock.Get()})
        if (face) face->SetActive(false);
    // A null record ends here with all three faces hidden, which is the empty slot.
    if (!info) return;
    if (!info->isSoul) {
        ShowAnt();
        if (m_Ant) m_Ant->SetActive(true);
        return;
    }
    if (m_Soul) {
        // Ends a scale tween still running on this face, such as the shrink of PlayClaim, so that
        // two tweens do not drive one scale.
        platform::Tweens::KillTarget(m_Soul->transform());
        m_Soul->transform()->SetLocalScale(glm::vec3(0.f));
        platform::Tweens::Scale(m_Soul->transform(), 1.f, GrowTime).Ease(platform::Ease::OutBack);
        m_Soul->SetActive(true);
    }
    if (m_NumTxt) m_NumTxt->SetText(Format("x{0}", info->soulNum));
}

void UISoul::ShowAnt() {
    const int stars = info->soldierData ? info->soldierData->starNum : 0;
    if (m_Star)
        for (size_t i = 0; i < m_Star->ChildCount(); ++i)
            m_Star->Child(i)->SetActive(int(i) < stars);
    // An ant of two or more stars gets no countdown: isCD stays false from SetInfo, so OnUpdate
    // never transforms it.
    if (stars > 1) {
        if (m_Bar) m_Bar->SetActive(false);
        return;
    }
    finishTime = info->finishTime;
    // Both times are on the clock of GetCurDayTotalSecondsDouble: a finish of 1000 at 940 leaves
    // 60 seconds.
    remainTime = finishTime - GameDataUtils::GetCurDayTotalSecondsDouble();
    SaveRoomAntSoulData* room = SoulRoom();
    needTime = room ? room->waitTime : 0.f;
    isCD = remainTime > 0;
    if (m_Bar) m_Bar->SetActive(isCD);
    if (isCD) ShowTime();
}

void UISoul::ShowTime() {
    // The bar empties as time runs: 30 seconds left of 120 fill 0.25. The test also keeps a
    // missing room's zero needTime out of the division.
    if (m_ProImg && needTime > 0.f) m_ProImg->SetFill(float(remainTime) / needTime);
    if (m_TimeTxt) {
        std::string text;
        // Adding 0.9 before the cut to whole seconds rounds nearly every started second up: 4.3
        // shows as 5, while 4.05 shows as 4.
        GameDataUtils::GetDownTimeStr(int64_t(remainTime + 0.9), text);
        m_TimeTxt->SetText(text);
    }
}

void UISoul::OnUpdate() {
    if (!isCD || !info) return;
    // Taken afresh from the clock rather than reduced per frame, so skipped frames add no drift.
    remainTime = finishTime - GameDataUtils::GetCurDayTotalSecondsDouble();
    ShowTime();
    if (remainTime > 0) return;
    isCD = false;
    SaveAntSoulMgr::Instance().AntSoulTransformation(*info);
    SetInfo(uiAntSoul, info);
}

void UISoul::Claim() {
    if (!IsClaimable()) return;
    // Holds the record through the payout, since PlayClaim clears info at once when there is no
    // soul face to shrink.
    auto claimed = info;
    PlayClaim();
    // Leaving the list makes IsClaimable false, so a second tap during the shrink pays nothing.
    if (SaveRoomAntSoulData* room = SoulRoom()) std::erase(room->infoLst, claimed);
    SaveBagMgr::Instance().AddItem(soulId, claimed->soulNum, true);
    FireEvent<AntSoulEventArgs>(this, true);
    Port<IGameRecord>::Get().NormalRecord(Format("Sanctum_AntSoul_Collect_{0}", claimed->soulNum));
}

void UISoul::PlayClaim() {
    if (!m_Soul) {
        SetInfo(uiAntSoul, nullptr);
        return;
    }
    // The tween may outlast the slot, so the callback tests this reference before it empties the
    // slot.
    engine::Ref<UISoul> self(this);
    platform::Tweens::Scale(m_Soul->transform(), 0.f, GrowTime)
        .Ease(platform::Ease::InBack)
        .OnComplete([self] {
            if (self) self->SetInfo(self->uiAntSoul, nullptr);
        });
}

void UISoul::SetLock(ISoulSlotOwner* form) {
    uiAntSoul = form;
    info.reset();
    isCD = false;
    if (m_Ant) m_Ant->SetActive(false);
    if (m_Soul) m_Soul->SetActive(false);
    if (m_Lock) m_Lock->SetActive(true);
    if (m_LockBtn) {
        // A slot can be locked more than once; dropping the earlier listener keeps one tap from
        // opening the buy tip several times. Zero means none was added yet.
        if (m_LockListener) m_LockBtn->OnClick().Remove(m_LockListener);
        m_LockListener = m_LockBtn->OnClick().Add([this] {
            if (uiAntSoul) uiAntSoul->OpenBuyTips();
        });
    }
}

void UIVariationCenter::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* close = Widget(kClose))
        close->OnClick().Add([this] {
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
}

} // namespace Moru
