#pragma once
#include <memory>
#include <vector>

#include "colony/ui/UIHuntInsect.h"
#include "combat/ui/UIMonsterTipData.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Moru {

class SaveNestData;
class TimerTool;

// clang-format off
#define MORU_UI_MONSTER_TIP_WIDGETS(W)                                                                       \
    W(kAttackBtn, "BG/Button", Button)                                                                       \
    W(kNameTxt, "BG/NameTxt", Text)                                                                          \
    W(kLvTxt, "BG/LvTxt", Text)                                                                              \
    W(kFightTxt, "BG/FightTxt", Text)                                                                        \
    W(kFoodTxt, "BG/FoodTxt", Text)                                                                          \
    W(kQualityTxt, "BG/QualityTxt", Text)                                                                    \
    W(kRawImage, "BG/RawImage", RawImage)                                                                    \
    W(kCloseButton, "CloseButton", Button)                                                                   \
    W(kCloseButton2, "BG/CloseButton2", Button)
// clang-format on

// The nest tip (251): one nest group's name, level, power and meat with a preview of
// the boss; its attack leads to the hero line-up and from there into the boss fight.
class UIMonsterTip : public engine::ComponentT<UIMonsterTip, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_MONSTER_TIP_WIDGETS);
    static constexpr int PreviewPlayType = 4;
    static constexpr float LockedTipRaise = 0.15f;
    static constexpr float LockedTipSeconds = 2.5f;

    std::shared_ptr<UIMonsterTipData> m_Data;
    bool isClose = false;
    float m_RemainTime = 10.f;
    float m_CurRemainTime = 0.f;
    int serialId = 0;

    void CloseUI();
    void OnAttack();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    EventSubscription m_EnterFight;
};

// clang-format off
#define MORU_UI_SOLDIER_HUNT_WIDGETS(W)                                                                      \
    W(kTips, "Tips", Rect)                                                                                   \
    W(kTipsClose, "Tips/Close", Button)                                                                      \
    W(kTips01, "Tips/BG/Grid/Tips01/Button", Button)                                                         \
    W(kTips02, "Tips/BG/Grid/Tips02/Button", Button)                                                         \
    W(kTips03, "Tips/BG/Grid/Tips03/Button", Button)                                                         \
    W(kGrid, "BG/Mask/Grid", Rect)                                                                           \
    W(kInsect, "BG/Insect", Rect)                                                                            \
    W(kTxt01, "BG/Info/Text01", Text)                                                                        \
    W(kTxt02, "BG/Info/Text02", Text)                                                                        \
    W(kTipsTxt, "BG/TipsTxt", RichText)                                                                      \
    W(kClose, "BG/Close", Button)
// clang-format on

// The hunt camp (432): the nests around the highest one, the soldiers' count and power,
// and a warning when they are too few or too weak, with links to the forms that help.
class UISoldierHunt : public engine::ComponentT<UISoldierHunt, UGuiForm>, public IUIFood {
public:
    MORU_FORM_WIDGETS(MORU_UI_SOLDIER_HUNT_WIDGETS);
    static constexpr int RowsBelow = 6, RowsFrom = 6;
    static constexpr int MinCount = 5, RowCount = 1;
    static constexpr float SlideSeconds = 0.5f;
    static constexpr float WeakRatio = 0.5f;

    std::vector<engine::Ref<UIHuntInsect>> insectLst;
    std::vector<std::shared_ptr<SaveNestData>> nestLst;
    std::vector<engine::Ref<TimerTool>> timeLst;
    // The warning shown, "" when none.
    std::string tipsKey;

    void Refresh();
    void RefrestTips();
    // Grows the grid by the cells past minCount x rowCount, from the parent's height.
    static void ExtendedPicture(engine::Transform* grid, int childCount, int minCount, int rowCount);

    void UIClose() override;
    void Slide(UIHuntInsect* uiHunt) override;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
};

} // namespace Moru
