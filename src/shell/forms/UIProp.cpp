#include "shell/forms/UIProp.h"

#include "core/Format.h"
#include "engine/GameObject.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "shell/forms/FormTips.h"

namespace Moru {

namespace {
template <class T> engine::Ref<T> PropChild(engine::GameObject* root, const char* path) {
    engine::GameObject* o = root->FindChild(path);
    T* c = o ? o->Get<T>() : nullptr;
    return c ? engine::Ref<T>(c) : engine::Ref<T>();
}
} // namespace

void UIProp::OnCreate() {
    engine::GameObject* root = gameObject();
    m_Icon = PropChild<engine::Image>(root, kIcon);
    m_Name = PropChild<engine::Text>(root, kName);
    m_Msg = PropChild<engine::Text>(root, kMsg);
    m_Num = PropChild<engine::Text>(root, kNum);
    m_Use = PropChild<engine::Button>(root, kUse);
    if (engine::GameObject* o = root->FindChild(kRedPoint)) m_RedPoint = engine::Ref<engine::GameObject>(o);
}

void UIProp::SetPropInfo(const Rows::DRItem& row, const std::string& num) {
    ItemId = row.Id();
    NumTextStr(num);
    if (m_Icon) m_Icon->SetSpriteName(row.Icon());
    if (m_Msg) m_Msg->SetText(Format(FormTips::Text(row.Msg()), row.Award()));
    if (m_Name) m_Name->SetText(FormTips::Text(row.Name()));
}

void UIProp::ButtonEvent(std::function<void()> action) {
    if (!m_Use) return;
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
