#pragma once
#include <array>

#include "shell/forms/UGuiForm.h"

namespace Moru {

// clang-format off
#define MORU_UI_MAIN_BOOST_POPUP_WIDGETS(W)                                                                  \
    W(kClose, "BG/btnClose", Button)                                                                         \
    W(kItemGift, "BG/itemGift", Image)                                                                       \
    W(kLayout, "BG/Layout", Rect)
// clang-format on

// The boost-gift offer that opens the start-up series (form 458): the boost packs of
// three gift rows, made on the first opening and kept.
class UIMainBoostPopup : public engine::ComponentT<UIMainBoostPopup, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_MAIN_BOOST_POPUP_WIDGETS);
    static constexpr std::array<int, 3> id{28, 29, 36};

    bool isInit = false;
    int CellCount() const { return m_Cells; }

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    int m_Cells = 0;
};

} // namespace Moru
