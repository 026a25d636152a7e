/*
 * Declares the element upgrade panel together with the paths of its widgets. InitUI opens it for
 * one hero, RefreshPropertyPanel derives the labels and the price from that hero, and
 * OnPropertyUpClick spends the crystals. The public fields are the state these steps hand to one
 * another, so they are valid only after InitUI.
 */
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

// clang-format off
#define MORU_UI_PROPERTY_PANEL_UP_WIDGETS(W)                                                                 \
    W(kBg, "Bg", Rect)                                                                                       \
    W(kCrystalIcon, "Bg/crystalIcon", Image)                                                                 \
    W(kCurLvTxt, "Bg/InfoLayout/Lv/CurLvTxt", Text)                                                          \
    W(kNextLvTxt, "Bg/InfoLayout/Lv/NextLvTxt", Text)                                                        \
    W(kAtkNameTxt, "Bg/InfoLayout/ATK/NameTxt", Text)                                                        \
    W(kCurAtkTxt, "Bg/InfoLayout/ATK/CurTxt", Text)                                                          \
    W(kNextAtkTxt, "Bg/InfoLayout/ATK/NextTxt", Text)                                                        \
    W(kDefNameTxt, "Bg/InfoLayout/DEF/NameTxt", Text)                                                        \
    W(kCurDefTxt, "Bg/InfoLayout/DEF/CurTxt", Text)                                                          \
    W(kNextDefTxt, "Bg/InfoLayout/DEF/NextTxt", Text)                                                        \
    W(kMatIcon, "Bg/Mat/matIcon", Image)                                                                     \
    W(kMatNum, "Bg/Mat/matNum", Text)                                                                        \
    W(kUpButton, "Bg/btnPropertyUp", Button)                                                                 \
    W(kClose, "CloseButton", Button)
// clang-format on

// The element property panel inside the hero upgrade panel: each level bought with the
// element's crystal adds a percentage to the hero's attack and defence bonuses.
class UIPropertyPanelUp : public engine::ComponentT<UIPropertyPanelUp> {
public:
    // Below the panel's own object.
    MORU_FORM_WIDGETS(MORU_UI_PROPERTY_PANEL_UP_WIDGETS);

    // Seconds between a purchase and the refresh that follows it. It must stay longer than the 0.6
    // second bounce in Text1FlyTo.
    static constexpr float PurchaseLock = 0.7f;
    // Seconds after opening during which the close button is ignored; longer than the 0.35 second
    // opening scale.
    static constexpr float CloseGuard = 0.6f;

    bool isUpgrading = false;
    // Price of the next level with the world's factor applied, as of the last refresh. It is the
    // amount a purchase removes.
    IdleNum matNeedNum;
    // Snapshot of the bag taken by the last refresh; items gained or spent elsewhere do not show
    // until the next one.
    IdleNum matOwnNum;
    // Null when the element has no row; purchases are then refused.
    const Rows::DRSpecialAntProperty* currentPropertyInfo = nullptr;
    engine::Ref<engine::Image> imgCrystalIcon;
    engine::Ref<engine::Text> curLvTxt, nextLvTxt, atkNameTxt, curATKTxt, nextATKTxt, defNameTxt, curDefTxt,
        nextDefTxt;
    engine::Ref<engine::Image> imgMatIcon;
    engine::Ref<engine::Text> txtMatNum;
    engine::Ref<engine::Button> btnPropertyUp;
    const Rows::DRSpecialAnt* curDrSpecialAnt = nullptr;
    // Shared rather than copied: a purchase changes the level and both bonuses in this very
    // record, so other holders see it at once.
    std::shared_ptr<SaveSpecialAntInfo> saveDataInfo;
    // Checked by the close button's listener alone; hiding the object from elsewhere is not held
    // back.
    bool canClose = false;

    // Can be called again for another hero; the running scale tween and the earlier guard are
    // stopped first.
    void InitUI(std::shared_ptr<SaveSpecialAntInfo> info, const Rows::DRSpecialAnt* row);
    // Rebuilds the labels from the record, and also writes propertyMaxLevel into it while the
    // level is 0.
    void RefreshPropertyPanel();
    void OnPropertyUpClick();
    // Doubles the text's scale and lets it bounce back; null is ignored.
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
