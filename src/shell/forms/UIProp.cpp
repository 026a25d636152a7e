#include "shell/forms/UIProp.h"

#include "core/Format.h"
#include "engine/GameObject.h"
#include "framework/Framework.h"
#include "framework/Localization.h"

namespace Moru {

namespace {
template <class T> engine::Ref<T> Child(engine::GameObject* root, const char* path) {
    engine::GameObject* o = root->FindChild(path);
    T* c = o ? o->Get<T>() : nullptr;
    return c ? engine::Ref<T>(c) : engine::Ref<T>();
}
std::string Localized(const std::string& key) {
    auto* loc = framework::Svc<framework::Localization>();
    return loc ? loc->GetString(key) : key;
}
} // namespace

void UIProp::OnCreate() {
    engine::GameObject* root = gameObject();
    m_Icon = Child<engine::Image>(root, kIcon);
    m_Name = Child<engine::Text>(root, kName);
    m_Msg = Child<engine::Text>(root, kMsg);
    m_Num = Child<engine::Text>(root, kNum);
    m_Use = Child<engine::Button>(root, kUse);
    if (engine::GameObject* o = root->FindChild(kRedPoint)) m_RedPoint = engine::Ref<engine::GameObject>(o);
}

void UIProp::SetPropInfo(const Rows::DRItem& row, const std::string& num) {
    ItemId = row.Id();
    NumTextStr(num);
    if (m_Icon) m_Icon->SetSpriteName(row.Icon());
    if (m_Msg) m_Msg->SetText(Format(Localized(row.Msg()), row.Award()));
    if (m_Name) m_Name->SetText(Localized(row.Name()));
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
