#pragma once
#include <vector>

#include "core/IdleNum.h"
#include "save/records/RecordServices.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

class SaveDomesticData;

// The domestic insects, one shown at a time: its level (fed here for free), its stars
// (raised on the evolution board) and the combat power of all of them.
class UIDomestic : public engine::ComponentT<UIDomestic, UGuiForm>, public IDomesticView {
public:
    static constexpr WidgetPath kClose{"BG/Close", WidgetKind::Button};
    static constexpr WidgetPath kTotalCE{"BG/CE_Text", WidgetKind::Text};
    static constexpr WidgetPath kToggle01{"BG/Toggle01", WidgetKind::Toggle};
    static constexpr WidgetPath kToggle02{"BG/Toggle02", WidgetKind::Toggle};
    static constexpr WidgetPath kCulturePanel{"BG/CulturePanel", WidgetKind::Rect};
    static constexpr WidgetPath kProgressImg{"BG/CulturePanel/progress/progressImg", WidgetKind::Image};
    static constexpr WidgetPath kMultipleText{"BG/CulturePanel/progress/Text", WidgetKind::Text};
    static constexpr WidgetPath kRightBtn{"BG/CulturePanel/RightButton", WidgetKind::Button};
    static constexpr WidgetPath kLeftBtn{"BG/CulturePanel/LeftButton", WidgetKind::Button};
    static constexpr WidgetPath kNameText{"BG/CulturePanel/NameText", WidgetKind::Text};
    static constexpr WidgetPath kLvText{"BG/CulturePanel/Lv_Text", WidgetKind::Text};
    static constexpr WidgetPath kCEText{"BG/CulturePanel/CE_Text", WidgetKind::Text};
    static constexpr WidgetPath kFeedButton{"BG/CulturePanel/FeedButton", WidgetKind::Button};
    static constexpr WidgetPath kStarPanel{"BG/StarPanel", WidgetKind::Rect};
    // The star panel's first four children are its star images.
    static constexpr WidgetPath kStar1{"BG/StarPanel/Star1", WidgetKind::Image};
    static constexpr WidgetPath kStar2{"BG/StarPanel/Star2", WidgetKind::Image};
    static constexpr WidgetPath kStar3{"BG/StarPanel/Star3", WidgetKind::Image};
    static constexpr WidgetPath kStar4{"BG/StarPanel/Star4", WidgetKind::Image};
    static constexpr WidgetPath kStarButton{"BG/StarPanel/Button", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();

    // 1/11 at each multiple of ten, tenths through the first nine levels, then elevenths.
    static float ProgressFill(int level);

    int index = 0;
    IdleNum totalCE;
    SaveDomesticData* saveData = nullptr;

    void RefreshInsectInfo() override;
    void RefreshSwitchBtn(int index);
    void RefreshProgressImg(int level);
    void OnClickToggle(bool isOn);
    void OnClickFeed();
    void RightSwitch();
    void LeftSwitch();
    void OnClose();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    void ShowFigures();
    void Show(const WidgetPath& path, bool show);
};

} // namespace Moru
