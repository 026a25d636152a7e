#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/UGuiForm.h"
#include "shell/forms/UIFormId.h"

namespace Moru {

// The two-button menu of a room with an action form and an upgrade form; each button
// opens its form and closes the menu.
class UIRoomTips : public engine::ComponentT<UIRoomTips, UGuiForm> {
public:
    static constexpr WidgetPath kButton01{"BG/Button01", WidgetKind::Button};
    static constexpr WidgetPath kText01{"BG/Button01/Text (TMP)", WidgetKind::Text};
    static constexpr WidgetPath kText03{"BG/Button01/Text02", WidgetKind::Text};
    static constexpr WidgetPath kIcon01{"BG/Button01/Icon", WidgetKind::Image};
    static constexpr WidgetPath kButton02{"BG/Button02", WidgetKind::Button};
    static constexpr WidgetPath kText02{"BG/Button02/Text (TMP)", WidgetKind::Text};
    static constexpr WidgetPath kText04{"BG/Button02/Text02", WidgetKind::Text};
    static constexpr WidgetPath kIcon02{"BG/Button02/Icon", WidgetKind::Image};
    static constexpr WidgetPath kNameTxt{"BG/NameTxt", WidgetKind::Text};
    static constexpr WidgetPath kNameImg{"BG/NameImg", WidgetKind::Image};
    static constexpr WidgetPath kClosePanel{"ClosePanel", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();

    RoomType roomType = RoomType::None;

    void Refresh();
    // Sets the button's caption and makes the action its only listener.
    void ButtonEvent01(const std::string& caption, std::function<void()> action);
    void ButtonEvent02(const std::string& caption, std::function<void()> action);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    // Opens a form and closes the menu.
    std::function<void()> Opens(UIFormId id);
    void Bind(const WidgetPath& button, engine::TextBase* caption, const std::string& text,
              std::function<void()> action);
};

} // namespace Moru
