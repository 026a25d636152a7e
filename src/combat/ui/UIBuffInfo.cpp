/*
 * Runs one countdown row of a boost: SetBuffInfo fills in the icon, strength and end time, and
 * OnUpdate redraws the time left. That time is worked out from the stored end at every update, so
 * ChangeTime just moves the end. Once less than a second is left, the row asks its owner to remove
 * it.
 */
#include "combat/ui/UIBuffInfo.h"

#include <memory>

#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/TipForms.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

UIBuffInfo::TipKeys UIBuffInfo::KeysOf(BuffType type) {
    switch (type) {
    case BuffType::WorkAntMoveAccelerate:
        return {"20278", "20284"};
    case BuffType::WorkAntCarryCapacity:
        return {"20279", "20285"};
    case BuffType::TMPCarryEggAnt:
        return {"20280", "20286"};
    case BuffType::Plant:
        return {"20281", "20287"};
    case BuffType::RemoteSoldierCE:
        return {"20282", "20288"};
    case BuffType::ShortSoldierCE:
        return {"20283", "20289"};
    default:
        return {"", ""};
    }
}

void UIBuffInfo::SetBuffInfo(IBuffRowOwner* panel, int buffId, BuffType type, float strength, float seconds) {
    (void)buffId;
    m_Owner = panel;
    // The owner is held twice: m_Owner to call it, and this Ref for OnUpdate to test first. An
    // owner that is no component leaves the Ref empty, and the row then stops updating.
    uiParent = dynamic_cast<engine::Component*>(panel);
    // The first item that activates this boost gives the icon; without a match the previous sprite
    // stays.
    for (const auto* item : DTItemMgr::Instance().GetDataAll())
        if (item->ActiveBuff() == type) {
            if (icon) icon->SetSpriteName(item->Icon());
            break;
        }
    buffType = type;
    if (numTxt) numTxt->SetText("x" + Format("{0}", strength));
    // Fractions are dropped: 90.7 seconds counts as 90.
    int64_t whole = int64_t(seconds);
    finishTime = GameDataUtils::GetCurDayTotalSeconds() + whole;
    if (timeTxt) timeTxt->SetText(GameDataUtils::GetDownTimeStr(whole, ""));
    if (auto* button = gameObject()->Get<engine::Button>()) {
        // Filling the same row again would otherwise add a second listener, and one click would
        // open the tips twice.
        button->OnClick().Clear();
        button->OnClick().Add([this] { OnClick(); });
    }
}

void UIBuffInfo::OnUpdate() {
    if (!uiParent || !m_Owner) return;
    timeNow = GameDataUtils::GetCurDayTotalSeconds();
    remainTime = finishTime - timeNow;
    if (timeTxt) timeTxt->SetText(GameDataUtils::GetDownTimeStr(remainTime, ""));
    // Kept last because the owner may destroy this row during the call, as UISideTip does.
    if (remainTime < 1) m_Owner->RemoveUIbuff(this);
}

void UIBuffInfo::ChangeTime(float seconds) {
    finishTime = GameDataUtils::GetCurDayTotalSeconds() + int64_t(seconds);
}

void UIBuffInfo::Destroy() {
    engine::Destroy(gameObject());
}

void UIBuffInfo::OnClick() {
    auto data = std::make_shared<UITipsData>();
    data->btnCount = 0;
    // An absolute end on the clock OnUpdate uses, not the seconds left.
    data->finishTime = finishTime;
    TipKeys keys = KeysOf(buffType);
    data->Name = keys.name;
    data->Msg = keys.msg;
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->OpenUI(UIFormId::UITips, data);
}

void UIBuffInfo::RemapReferences(const engine::CloneMap& map) {
    if (auto* i = icon.Get()) icon = map.Find(i);
    if (auto* t = numTxt.Get()) numTxt = map.Find(t);
    if (auto* t = timeTxt.Get()) timeTxt = map.Find(t);
}

} // namespace Moru
