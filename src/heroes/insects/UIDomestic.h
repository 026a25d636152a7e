/*
 * Declares a form that presents the domestic insects, together with the table that ties its widget
 * constants to layout paths and control types. The class hands that table to MORU_FORM_WIDGETS, so
 * the rows and the form's widget constants stay in one place. The shown index, the summed power
 * and the save pointer are plain public members that last between calls. The form is also an
 * IDomesticView, the pointer type that the evolution form accepts as its user data.
 */
#pragma once
#include <vector>

#include "core/IdleNum.h"
#include "save/records/RecordServices.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

// A forward declaration is enough here because the form stores just a pointer. Code that reads
// members through it has to include the full definition.
class SaveDomesticData;

// The star panel's first four children are its star images.
// clang-format off
#define MORU_UI_DOMESTIC_WIDGETS(W)                                                                          \
    W(kClose, "BG/Close", Button)                                                                            \
    W(kTotalCE, "BG/CE_Text", Text)                                                                          \
    W(kToggle01, "BG/Toggle01", Toggle)                                                                      \
    W(kToggle02, "BG/Toggle02", Toggle)                                                                      \
    W(kCulturePanel, "BG/CulturePanel", Rect)                                                                \
    W(kProgressImg, "BG/CulturePanel/progress/progressImg", Image)                                           \
    W(kMultipleText, "BG/CulturePanel/progress/Text", Text)                                                  \
    W(kRightBtn, "BG/CulturePanel/RightButton", Button)                                                      \
    W(kLeftBtn, "BG/CulturePanel/LeftButton", Button)                                                        \
    W(kNameText, "BG/CulturePanel/NameText", Text)                                                           \
    W(kLvText, "BG/CulturePanel/Lv_Text", Text)                                                              \
    W(kCEText, "BG/CulturePanel/CE_Text", Text)                                                              \
    W(kFeedButton, "BG/CulturePanel/FeedButton", Button)                                                     \
    W(kStarPanel, "BG/StarPanel", Rect)                                                                      \
    W(kStar1, "BG/StarPanel/Star1", Image)                                                                   \
    W(kStar2, "BG/StarPanel/Star2", Image)                                                                   \
    W(kStar3, "BG/StarPanel/Star3", Image)                                                                   \
    W(kStar4, "BG/StarPanel/Star4", Image)                                                                   \
    W(kStarButton, "BG/StarPanel/Button", Button)
// clang-format on

// The domestic insects, one shown at a time: its level (fed here for free), its stars
// (raised on the evolution board) and the combat power of all of them.
class UIDomestic : public engine::ComponentT<UIDomestic, UGuiForm>, public IDomesticView {
public:
    // Each path locates an object by its place under the form, so renaming or moving one in the
    // layout means changing its row too.
    MORU_FORM_WIDGETS(MORU_UI_DOMESTIC_WIDGETS);

    // 1/11 at each multiple of ten, tenths through the first nine levels, then elevenths.
    static float ProgressFill(int level);

    int index = 0;
    IdleNum totalCE;
    // Null until something assigns it, so code that can run before then has to test it.
    SaveDomesticData* saveData = nullptr;

    // Being an override, this can be called through a base pointer, without the caller knowing the
    // concrete form.
    void RefreshInsectInfo() override;
    // The parameter hides the member of the same name, so the body needs this->index to reach the
    // form's own value.
    void RefreshSwitchBtn(int index);
    void RefreshProgressImg(int level);
    void OnClickToggle(bool isOn);
    void OnClickFeed();
    void RightSwitch();
    void LeftSwitch();
    void OnClickClose();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    void ShowFigures();
    void Show(const WidgetPath& path, bool show);
};

} // namespace Moru
