#include "colony/ui/UIHuntInsect.h"

#include "core/Format.h"
#include "engine/GameObject.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "save/records/SaveMonsterMgr.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/rows/InsectRows.h"

namespace Moru {

void UIHuntInsect::OnCreate() {
    m_NameTxt = WidgetPart(gameObject(), kNameTxt);
    m_LvTxt = WidgetPart(gameObject(), kLvTxt);
    m_MsgTxt = WidgetPart(gameObject(), kMsgTxt);
}

void UIHuntInsect::SetInfo(IUIFood* owner, std::shared_ptr<SaveNestData> data) {
    iFood = owner;
    m_Data = std::move(data);
    isPause = false;
    if (!m_Data) return;
    SaveMonsterMgr& monsters = SaveMonsterMgr::Instance();
    nestPosId = monsters.saveData ? monsters.GetNestPosId(m_Data->id, monsters.saveData->reBornNum) : 0;
    if (const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetDataById(m_Data->id)) {
        if (m_NameTxt) m_NameTxt->SetText(FormTips::Text(row->Name()));
        if (m_MsgTxt) m_MsgTxt->SetText(FormTips::Text(row->Msg()));
    }
    index_ = monsters.saveData ? monsters.GetMonsterStateById(m_Data->id) : 0;
    isFirst = index_ == 1;
    isDefeat = index_ == -1;
    isLock = index_ == 0;
    if (m_LvTxt) m_LvTxt->SetText(Format("Lv{0}", m_Data->lv));
    if (isFirst && iFood) iFood->Slide(this);
}

} // namespace Moru
