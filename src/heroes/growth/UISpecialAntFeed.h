#pragma once
#include <memory>
#include <vector>

#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

class SaveSpecialAntInfo;
class UISpecial;
class UISpecialSkill;

// The feeding form (415): one hero, one level per tap of the feed button or one per frame
// while it is held; at its breakthrough cap the form offers the breakthrough instead.
class UISpecialAntFeed : public engine::ComponentT<UISpecialAntFeed, UGuiForm> {
public:
    static constexpr WidgetPath kAntType{"BG/Type/AntType", WidgetKind::Image};
    static constexpr WidgetPath kQualityTxt{"BG/Type/QualityTxt", WidgetKind::Text};
    static constexpr WidgetPath kNameTxt{"BG/Type/NameTxt", WidgetKind::Text};
    static constexpr WidgetPath kButton01{"BG/Button01", WidgetKind::Button};
    static constexpr WidgetPath kFeedNum{"BG/Button01/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kButton02{"BG/Button02", WidgetKind::Button};
    static constexpr WidgetPath kHoneyNeed{"BG/Button02/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kMsg02{"BG/Button02/MsgTxt", WidgetKind::Text};
    static constexpr WidgetPath kAnt{"BG/Ant", WidgetKind::Image};
    static constexpr WidgetPath kInfo{"BG/Info", WidgetKind::Rect};
    static constexpr WidgetPath kLvTxt01{"BG/Info/Grid01/LvTxt", WidgetKind::Text};
    static constexpr WidgetPath kDEFTxt01{"BG/Info/Grid01/DEFTxt", WidgetKind::Text};
    static constexpr WidgetPath kATKTxt01{"BG/Info/Grid01/ATKTxt", WidgetKind::Text};
    static constexpr WidgetPath kHPTxt01{"BG/Info/Grid01/HPTxt", WidgetKind::Text};
    static constexpr WidgetPath kLvTxt02{"BG/Info/Grid02/LvTxt", WidgetKind::Text};
    static constexpr WidgetPath kDEFTxt02{"BG/Info/Grid02/DEFTxt", WidgetKind::Text};
    static constexpr WidgetPath kATKTxt02{"BG/Info/Grid02/ATKTxt", WidgetKind::Text};
    static constexpr WidgetPath kHPTxt02{"BG/Info/Grid02/HPTxt", WidgetKind::Text};
    static constexpr WidgetPath kSkillGrid{"BG/SkillGrid", WidgetKind::Rect};
    static constexpr WidgetPath kSkillPanel{"SkillPanel", WidgetKind::Button};
    static constexpr WidgetPath kMeatNum{"ItemGrid/Num01/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kHoneydewNum{"ItemGrid/Num02/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kClose{"BG/Close", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();

    // A release this soon after the press is a tap; a hold feeds once per frame past the second.
    static constexpr double TapSeconds = 0.4;
    static constexpr double HoldSeconds = 0.7;

    framework::UserData data;
    int lastLv = 0;
    bool isPointDown = false;
    double clickTime = 0;
    IdleNum lastCE;
    IdleNum lastTotalCE;
    engine::Ref<engine::Image> antTypeImg;
    engine::Ref<engine::Button> button01, button02;
    engine::Ref<UISpecial> uiAnt;
    engine::Ref<engine::GameObject> InfoTF, skillGrid, skillPanel;
    engine::Ref<engine::Text> lvTxt01, DEFTxt01, ATKTxt01, HPTxt01;
    engine::Ref<engine::Text> lvTxt02, DEFTxt02, ATKTxt02, HPTxt02;
    engine::Ref<engine::Text> qualityTxt, feedNumTxt, nameTxt, meatNumTxt, honeydewNumTxt, honeyNeedNumTxt,
        msg02Txt;
    std::vector<engine::Ref<UISpecialSkill>> skillLst;
    std::shared_ptr<SaveSpecialAntInfo> info;

    const std::shared_ptr<SaveSpecialAntInfo>& Info() const { return info; }
    void Refresh();
    void RefreshInfo(const SaveSpecialAntInfo& hero, bool isMax);
    bool OnFeed();
    void PointerDown();
    void PointerUp();
    void DisplayCEChange();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void ShowButtons(bool isMax);
    void RefreshOwned();
};

} // namespace Moru
