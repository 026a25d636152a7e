#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/FormWidgets.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

// An item card: icon, name, description, count and a use button, with a badge for a new
// item. Forms clone it from a hidden template.
// clang-format off
#define MORU_UI_PROP_WIDGETS(W)                                                                              \
    W(kIcon, "Icon", Image)                                                                                  \
    W(kName, "Name", Text)                                                                                   \
    W(kMsg, "Msg", Text)                                                                                     \
    W(kNum, "NumText", Text)                                                                                 \
    W(kUse, "UseButton", Button)                                                                             \
    W(kRedPoint, "RedPoint", Object)
// clang-format on

class UIProp : public engine::ComponentT<UIProp> {
public:
    MORU_FORM_WIDGETS(MORU_UI_PROP_WIDGETS);

    int ItemId = 0;

    void SetPropInfo(const Rows::DRItem& row, const std::string& num);
    // The use button runs the action; none hides it.
    void ButtonEvent(std::function<void()> action);
    void NumTextStr(const std::string& value);
    std::string NumText() const { return m_Num ? m_Num->text() : std::string(); }
    void IsRedPoint(bool on);

    void OnCreate() override;

private:
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_Name, m_Msg, m_Num;
    engine::Ref<engine::Button> m_Use;
    engine::Ref<engine::GameObject> m_RedPoint;
};

} // namespace Moru
