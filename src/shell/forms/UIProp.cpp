/*
 * Fills an item card's widgets from an item row. OnCreate looks the parts up by path and must run
 * before the setters have an effect; a part the layout lacks stays null and is skipped, so reduced
 * cards work with the same code.
 */
#include "shell/forms/UIProp.h"

#include "core/Format.h"
#include "engine/GameObject.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/WidgetPart.h"

namespace Moru {

void UIProp::OnCreate() {
    engine::GameObject* root = gameObject();
    m_Icon = WidgetPart(root, kIcon);
    m_Name = WidgetPart(root, kName);
    m_Msg = WidgetPart(root, kMsg);
    m_Num = WidgetPart(root, kNum);
    m_Use = WidgetPart(root, kUse);
    m_RedPoint = WidgetPart(root, kRedPoint);
}

void UIProp::SetPropInfo(const Rows::DRItem& row, const std::string& num) {
    ItemId = row.Id();
    NumTextStr(num);
    if (m_Icon) m_Icon->SetSpriteName(row.Icon());
    // The description is a format pattern: its localized text is fetched first, then the row's
    // award is put into it.
    if (m_Msg) m_Msg->SetText(Format(FormTips::Text(row.Msg()), row.Award()));
    if (m_Name) m_Name->SetText(FormTips::Text(row.Name()));
}

void UIProp::ButtonEvent(std::function<void()> action) {
    if (!m_Use) return;
    // Old listeners go first, so a card that is filled again runs only its latest action, not the
    // earlier ones as well.
    m_Use->OnClick().Clear();
    m_Use->gameObject()->SetActive(bool(action));
    if (action) m_Use->OnClick().Add(std::move(action));
}

void UIProp::NumTextStr(const std::string& value) {
    if (m_Num) m_Num->SetText("x" + value);
}

void UIProp::IsRedPoint(bool on) {
    if (m_RedPoint) m_RedPoint->SetActive(on);
}

} // namespace Moru
