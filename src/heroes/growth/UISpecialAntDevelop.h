#pragma once
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

class SaveSpecialAntInfo;
class UIRaise;
class UISpecialAntFeed;

// The breakthrough form (416): one hero's breakthrough count, level cap and stats now and
// after the next breakthrough, bought with honeydew; it closes itself shortly after.
class UISpecialAntDevelop : public engine::ComponentT<UISpecialAntDevelop, UGuiForm> {
public:
    static constexpr WidgetPath kNumTxt01{"Info/Grid01/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kNumTxt02{"Info/Grid02/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kLvTxt01{"Info/Grid01/LvTxt", WidgetKind::Text};
    static constexpr WidgetPath kLvTxt02{"Info/Grid02/LvTxt", WidgetKind::Text};
    static constexpr WidgetPath kATKTxt01{"Info/Grid01/ATKTxt", WidgetKind::Text};
    static constexpr WidgetPath kATKTxt02{"Info/Grid02/ATKTxt", WidgetKind::Text};
    static constexpr WidgetPath kHPTxt01{"Info/Grid01/HPTxt", WidgetKind::Text};
    static constexpr WidgetPath kHPTxt02{"Info/Grid02/HPTxt", WidgetKind::Text};
    static constexpr WidgetPath kDEFTxt01{"Info/Grid01/DEFTxt", WidgetKind::Text};
    static constexpr WidgetPath kDEFTxt02{"Info/Grid02/DEFTxt", WidgetKind::Text};
    static constexpr WidgetPath kButton{"Info/Button", WidgetKind::Button};
    static constexpr WidgetPath kNeedNum{"Info/Button/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kClose{"Close", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();

    static constexpr int DevelopSoundId = 10009;
    static constexpr float CloseDelay = 0.2f;

    int needNum = 0;
    framework::UserData data;
    bool isPause = false;
    std::shared_ptr<SaveSpecialAntInfo> info;
    engine::Ref<engine::Text> numTxt01, numTxt02, lvTxt01, lvTxt02, ATKTxt01, ATKTxt02, HPTxt01, HPTxt02,
        DEFTxt01, DEFTxt02, needNumTxt;

    // True when a further breakthrough exists for the hero shown.
    bool HasNext() const;
    void RefreshInfo();
    void OnDevelop();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    engine::Ref<UISpecialAntFeed> m_FeedOpener;
    engine::Ref<UIRaise> m_RaiseOpener;
    bool m_Shown = false;
};

} // namespace Moru
