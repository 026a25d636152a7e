#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/UGuiForm.h"
#include "shell/forms/UIFormId.h"

namespace Moru {

// clang-format off
#define MORU_UI_ROOM_TIPS_WIDGETS(W)                                                                         \
    W(kButton01, "BG/Button01", Button)                                                                      \
    W(kText01, "BG/Button01/Text (TMP)", Text)                                                               \
    W(kText03, "BG/Button01/Text02", Text)                                                                   \
    W(kIcon01, "BG/Button01/Icon", Image)                                                                    \
    W(kButton02, "BG/Button02", Button)                                                                      \
    W(kText02, "BG/Button02/Text (TMP)", Text)                                                               \
    W(kText04, "BG/Button02/Text02", Text)                                                                   \
    W(kIcon02, "BG/Button02/Icon", Image)                                                                    \
    W(kNameTxt, "BG/NameTxt", Text)                                                                          \
    W(kNameImg, "BG/NameImg", Image)                                                                         \
    W(kClosePanel, "ClosePanel", Button)
// clang-format on

// The two-button menu of a room with an action form and an upgrade form; each button
// opens its form and closes the menu.
class UIRoomTips : public engine::ComponentT<UIRoomTips, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_ROOM_TIPS_WIDGETS);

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
