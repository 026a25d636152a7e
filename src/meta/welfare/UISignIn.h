#pragma once
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "platform/Tween.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

namespace Rows {
class DRSignInAward;
}
class SaveSignInInfo;
class SignInClickEventArgs;
class UISignIn;

// clang-format off
#define MORU_UI_DAY_WIDGETS(W)                                                                               \
    W(kBG, "imgBG", Image)                                                                                   \
    W(kAward, "ImageAward", Image)                                                                           \
    W(kAwardNum, "ImageAward/textAwardNum", Text)                                                            \
    W(kButton, "dayButton", Button)                                                                          \
    W(kCheck, "imgCheck", Image)                                                                             \
    W(kMask, "imgMask", Image)                                                                               \
    W(kSelect, "imgSelectBorder", Image)                                                                     \
    W(kDayNum, "ImageBottom/textDayNum", Text)
// clang-format on

// One day of the calendar: its award, its claimed mark, the cover of a day not reached.
class UIDay : public engine::ComponentT<UIDay> {
public:
    MORU_FORM_WIDGETS(MORU_UI_DAY_WIDGETS);

    const Rows::DRSignInAward* awardData = nullptr;
    std::shared_ptr<SaveSignInInfo> saveData;
    int currentDayNum = 0; // its place in the week, 1 to 7
    int dayIndex = 0;      // 0-based day of the calendar

    void OnInit(UISignIn& form, int d, int position);
    void UpdateCheck();
    void SetMask(bool shown);
    void SetSelected(bool shown);
    // The tap: this day selected, the form told on the event pool's next update.
    void Click();

private:
    template <WidgetKind K> auto* Part(const DeclaredWidget<K>& w) const {
        return WidgetPart(gameObject(), w, this);
    }
    engine::Ref<UISignIn> m_Form;
};

// clang-format off
#define MORU_UI_WEEK_BAR_WIDGETS(W)                                                                          \
    W(kDay, "UIDay", Rect)                                                                                   \
    W(kDay7, "UIDay7", Rect)                                                                                 \
    W(kLayout, "Layout", Rect)                                                                               \
    W(kWeekText, "textWeek", Text)
// clang-format on

// A week of seven days; the seventh has its own place and looks.
class UIWeekBar : public engine::ComponentT<UIWeekBar> {
public:
    MORU_FORM_WIDGETS(MORU_UI_WEEK_BAR_WIDGETS);

    int lastDay = 0;

    void OnInit(UISignIn& form, int week, int counter);
    void SetBackground(const std::string& sprite);

private:
    template <WidgetKind K> auto* Part(const DeclaredWidget<K>& w) const {
        return WidgetPart(gameObject(), w, this);
    }
};

// clang-format off
#define MORU_UI_SIGN_IN_WIDGETS(W)                                                                           \
    W(kClose2, "btnClose2", Button)                                                                          \
    W(kScroll, "BG/Scroll View", ScrollView)                                                                 \
    W(kContent, "BG/Scroll View/Viewport/Content", Rect)                                                     \
    W(kAwardNum, "BG/TextAwardInfo/textAwardNum", Text)                                                      \
    W(kWeekBar, "BG/UIWeekBar", Rect)                                                                        \
    W(kTotalDays, "BG/Top/ImgTotal/textTotalDays", Text)                                                     \
    W(kGet, "BG/BtnGet", Button)                                                                             \
    W(kGetLabel, "BG/BtnGet/textBtnGet", Text)                                                               \
    W(kBtnTips, "BG/Top/btnTips", Button)                                                                    \
    W(kClose1, "btnClose1", Button)                                                                          \
    W(kTipsMask, "MaskTips", Image)                                                                          \
    W(kTips, "Tips", Image)                                                                                  \
    W(kTipsInfo, "Tips/textTipsInfo", Text)                                                                  \
    W(kCloseTips, "Tips/btnCloseTips", Button)
// clang-format on

// The 28-day sign-in calendar (form 437): four weeks of days; every day reached and not
// yet claimed is claimed with one press.
class UISignIn : public engine::ComponentT<UISignIn, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_SIGN_IN_WIDGETS);
    static constexpr int Weeks = 4, DaysPerWeek = 7;

    int currenWeek = 0;
    int totalLoginDays = 0;
    int dayNum = 0; // the selected day, 1-based; 0 while none is
    const Rows::DRSignInAward* awardData = nullptr;
    std::vector<engine::Ref<UIWeekBar>> weekList;
    std::vector<engine::Ref<UIDay>> dayList;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

    void WeekBarInit();
    void UpdatePanelInfo();
    void DayClickEvent(SignInClickEventArgs& e);
    void OnGetButtonClick();
    void OpenTips();
    void CloseTips();
    void ClosePanel();
    // The vertical place of the calendar for the week that holds the counter's day.
    static float WeekScroll(int week);

private:
    void SetGetButton(bool canGet);
    void ClearCalendar();
    EventSubscription m_OnDayClick;
    platform::Tween m_TipsTween;
};

// The sign-in form and its parts, by their type names.
void RegisterSignInTypes();

} // namespace Moru
