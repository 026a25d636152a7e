#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

// An item card: icon, name, description, count and a use button, with a badge for a new
// item. Forms clone it from a hidden template.
class UIProp : public engine::ComponentT<UIProp> {
public:
    static constexpr const char* kIcon = "Icon";
    static constexpr const char* kName = "Name";
    static constexpr const char* kMsg = "Msg";
    static constexpr const char* kNum = "NumText";
    static constexpr const char* kUse = "UseButton";
    static constexpr const char* kRedPoint = "RedPoint";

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
