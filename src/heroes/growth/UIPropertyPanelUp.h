#pragma once
#include <memory>
#include <vector>

#include "core/IdleNum.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/FormWidgets.h"
#include "tables/rows/HeroRows.h"

namespace Moru {

class SaveSpecialAntInfo;
class TimerTool;

// The element property panel inside the hero upgrade panel: each level bought with the
// element's crystal adds a percentage to the hero's attack and defence bonuses.
class UIPropertyPanelUp : public engine::ComponentT<UIPropertyPanelUp> {
public:
    // Below the panel's own object.
    static constexpr WidgetPath kBg{"Bg", WidgetKind::Rect};
    static constexpr WidgetPath kCrystalIcon{"Bg/crystalIcon", WidgetKind::Image};
    static constexpr WidgetPath kCurLvTxt{"Bg/InfoLayout/Lv/CurLvTxt", WidgetKind::Text};
    static constexpr WidgetPath kNextLvTxt{"Bg/InfoLayout/Lv/NextLvTxt", WidgetKind::Text};
    static constexpr WidgetPath kAtkNameTxt{"Bg/InfoLayout/ATK/NameTxt", WidgetKind::Text};
    static constexpr WidgetPath kCurAtkTxt{"Bg/InfoLayout/ATK/CurTxt", WidgetKind::Text};
    static constexpr WidgetPath kNextAtkTxt{"Bg/InfoLayout/ATK/NextTxt", WidgetKind::Text};
    static constexpr WidgetPath kDefNameTxt{"Bg/InfoLayout/DEF/NameTxt", WidgetKind::Text};
    static constexpr WidgetPath kCurDefTxt{"Bg/InfoLayout/DEF/CurTxt", WidgetKind::Text};
    static constexpr WidgetPath kNextDefTxt{"Bg/InfoLayout/DEF/NextTxt", WidgetKind::Text};
    static constexpr WidgetPath kMatIcon{"Bg/Mat/matIcon", WidgetKind::Image};
    static constexpr WidgetPath kMatNum{"Bg/Mat/matNum", WidgetKind::Text};
    static constexpr WidgetPath kUpButton{"Bg/btnPropertyUp", WidgetKind::Button};
    static constexpr WidgetPath kClose{"CloseButton", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();

    static constexpr float PurchaseLock = 0.7f;
    static constexpr float CloseGuard = 0.6f;

    bool isUpgrading = false;
    IdleNum matNeedNum;
    IdleNum matOwnNum;
    const Rows::DRSpecialAntProperty* currentPropertyInfo = nullptr;
    engine::Ref<engine::Image> imgCrystalIcon;
    engine::Ref<engine::Text> curLvTxt, nextLvTxt, atkNameTxt, curATKTxt, nextATKTxt, defNameTxt, curDefTxt,
        nextDefTxt;
    engine::Ref<engine::Image> imgMatIcon;
    engine::Ref<engine::Text> txtMatNum;
    engine::Ref<engine::Button> btnPropertyUp;
    const Rows::DRSpecialAnt* curDrSpecialAnt = nullptr;
    std::shared_ptr<SaveSpecialAntInfo> saveDataInfo;
    bool canClose = false;

    void InitUI(std::shared_ptr<SaveSpecialAntInfo> info, const Rows::DRSpecialAnt* row);
    void RefreshPropertyPanel();
    void OnPropertyUpClick();
    void Text1FlyTo(engine::Graphic* graphic);
    void Text2FlyTo(engine::Graphic* graphic) { (void)graphic; }

    void OnCreate() override;

private:
    AttachedpropertyType Element() const;
    // The close guard of the latest opening; an earlier one must not end it early.
    engine::Ref<TimerTool> m_CloseGuard;
    // The world's factor on crystal prices of the element.
    float CostFactor() const;
};

} // namespace Moru
