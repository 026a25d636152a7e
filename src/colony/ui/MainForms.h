#pragma once
#include <array>
#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "colony/ui/UIHatchEggButton.h"
#include "combat/effects/RewardFlyViews.h"
#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/EventSubscription.h"
#include "framework/AssetEvents.h"
#include "shell/forms/IconFlyCompoment.h"
#include "shell/forms/UGuiForm.h"
#include "shell/forms/UIFormId.h"
#include "tables/TableEnums.h"

namespace Moru {

class SaveTaskData;
class TaskCompleteArgs;
class UserTaskInfo;

// clang-format off
#define MORU_UI_TOP_PANEL_WIDGETS(W)                                                                         \
    W(kFoodImg, "TopPanel/Food/IconImage/IconImage (2)", Image)                                              \
    W(kMeatImg, "TopPanel/Meat/IconImage/IconImage (2)", Image)                                              \
    W(kDiamondImg, "TopPanel/Diamond/IconImage/IconImage (2)", Image)                                        \
    W(kFoodTxt, "TopPanel/Food/MeatText (TMP)", Text)                                                        \
    W(kFoodRateTxt, "TopPanel/Food/RateText (TMP)", Text)                                                    \
    W(kMeatTxt, "TopPanel/Meat/MeatText (TMP)", Text)                                                        \
    W(kMeatRateTxt, "TopPanel/Meat/RateText (TMP)", Text)                                                    \
    W(kDiamondTxt, "TopPanel/Diamond/DiamondText (TMP)", Text)                                               \
    W(kCEBtn, "TopPanel/CE", Button)                                                                         \
    W(kCETxt, "TopPanel/CE/Text (TMP)", Text)                                                                \
    W(kHeadText, "TopPanel/HeadIcon/Text", Text)                                                             \
    W(kMeatBtn, "TopPanel/Meat/Button", Button)                                                              \
    W(kFoodBtn, "TopPanel/Food/Button", Button)                                                              \
    W(kDiamondBtn, "TopPanel/Diamond/Button", Button)
// clang-format on

// The goods bar of the main form: goods, their rates per second, the line-up's combat
// power and the world number, kept current from game events while it is shown.
class UITopPanel : public engine::ComponentT<UITopPanel> {
public:
    MORU_FORM_WIDGETS(MORU_UI_TOP_PANEL_WIDGETS);

    engine::Ref<engine::Image> foodImg, meatImg, diamond;

    // The food rate is measured over this long, or over the time shown when shorter.
    static constexpr float kRateWindow = 60.f;
    // The shortest time a rate is measured over, so that the first delivery is no burst.
    static constexpr float kRateMinSpan = 10.f;

    void Bind(engine::GameObject* formRoot);
    void ItemChange(int itemId);
    void CEChangeEvent();
    void OfflineNumChangeEvent();
    void RebornWorldAfterEvent();
    // The plant food the workers brought to the hall over the last window, and the time
    // it is measured over.
    IdleNum DeliveredInWindow() const;
    float RateSpan() const;
    // "+" the food rate "/s": what the workers bring in a second, and never less than the
    // colony earns while away (the measure starts empty each time the bar shows). Written
    // over `out`.
    void FoodRateText(std::string& out) const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void HallPileChanged();

    engine::Ref<engine::Text> m_FoodTxt, m_FoodRoteTxt, m_MeatFoodTxt, m_MeatRoteTxt, m_DiamondTxt, m_CETxt,
        m_HeadTxt;
    EventSubscriptions m_Subs;
    bool m_Bound = false;
    // Plant food carried to the hall: (game time, amount), the last window's.
    std::deque<std::pair<float, IdleNum>> m_Delivered;
    IdleNum m_LastPile;
    float m_ShownSince = 0.f;
    float m_NextRefresh = 0.f;
    // The rate labels' texts, rewritten in place: the food rate changes every second.
    std::string m_FoodRateString, m_MeatRateString;
    void ShowFoodRate();
};

// The badges, each beside its button.
// clang-format off
#define MORU_UI_BOTTOM_PANEL_WIDGETS(W)                                                                      \
    W(kShopBtn, "BottomPanel/LeftGrid/Shop/Button", Button)                                                  \
    W(kFoodBtn, "BottomPanel/LeftGrid/FoodButton/Button", Button)                                            \
    W(kHatchBtn, "BottomPanel/LeftGrid/Hatch/Button", Button)                                                \
    W(kWarBtn, "BottomPanel/RightGrid/War/Button", Button)                                                   \
    W(kColonyBtn, "BottomPanel/RightGrid/ColonyButton/Button", Button)                                       \
    W(kSpecialAntBtn, "BottomPanel/RightGrid/SpecialAnt/Button", Button)                                     \
    W(kHallBtn, "BottomPanel/HallBtn", Button)                                                               \
    W(kSelectedBg, "BottomPanel/SelectedBg", Image)                                                          \
    W(kHatchBadge, "BottomPanel/LeftGrid/Hatch/RedPoint", Object)                                            \
    W(kHatchBadgeNum, "BottomPanel/LeftGrid/Hatch/RedPoint/NumTxt", Text)                                    \
    W(kSpecialAntBadge, "BottomPanel/RightGrid/SpecialAnt/RedPoint", Object)                                 \
    W(kSpecialAntBadgeNum, "BottomPanel/RightGrid/SpecialAnt/RedPoint/NumTxt", Text)                         \
    W(kWarBadge, "BottomPanel/RightGrid/War/RedPoint", Object)                                               \
    W(kFoodBadge, "BottomPanel/LeftGrid/FoodButton/RedPoint", Object)                                        \
    W(kShopBadge, "BottomPanel/LeftGrid/Shop/RedPoint", Object)
// clang-format on

// The tab bar of the main form: the bottom buttons and the switch between the big forms.
class UIBottomPanel : public engine::ComponentT<UIBottomPanel> {
public:
    MORU_FORM_WIDGETS(MORU_UI_BOTTOM_PANEL_WIDGETS);

    engine::Ref<framework::UIFormLogic> curUIForm;
    UIFormId curUIFormId = UIFormId::Undefined;
    UIFormId curHighlightUIFormId = UIFormId::Undefined;
    bool opening = false;

    void Bind(engine::GameObject* formRoot);
    // Starts the switch; runs across frames.
    void OpenUI(UIFormId uiFormId);
    void SetHighLight(UIFormId uiFormId);

    void OnDestroyed() override;

private:
    engine::Routine OpenUICo(UIFormId uiFormId);
    void OnFormOpened(const void* sender, framework::OpenUIFormSuccessEventArgs& e);
    void OnFormClosed(const void* sender, framework::CloseUIFormCompleteEventArgs& e);
    void OnLoadingClosed(const void* sender, framework::GameEventArgs& e);
    engine::Button* ButtonOf(UIFormId id) const;
    std::array<engine::Ref<engine::Button>, 7> m_Buttons; // shop, food, hatch, war, colony, hero, hall
    engine::Ref<engine::Image> m_SelectedBg;
    EventSubscriptions m_Subs;
    int m_OpeningSerial = 0;
    bool m_HighlightSet = false;
};

// A bottom-bar slot's background. While no open feature fills the slot, its lock names
// the feature that will and a press says why that feature is still locked: the locked
// features of the slot's group take its locked slots in their bar order, the order in
// which they fill them as they open.
class BottomButton : public engine::ComponentT<BottomButton> {
public:
    // The feature the slot waits for; none when an open feature fills it or no locked one
    // is left for it.
    std::optional<SystemType> Awaited() const;
    // Puts the awaited feature's name on the lock.
    void Refresh();

    void OnStart() override;
    void OnDestroyed() override;

private:
    EventSubscriptions m_Subs;
};

// clang-format off
#define MORU_UI_MAIN_WIDGETS(W)                                                                              \
    W(kTopPanel, "TopPanel", Rect)                                                                           \
    W(kBottomPanel, "BottomPanel", Rect)
// clang-format on

// The upper main form: the goods bar at the top and the tab bar at the bottom.
class UIMain : public engine::ComponentT<UIMain, UGuiForm>, public ITopPanelView, public IHallFoodCounters {
public:
    MORU_FORM_WIDGETS(MORU_UI_MAIN_WIDGETS, UITopPanel::WidgetPaths(), UIBottomPanel::WidgetPaths());

    engine::Ref<UITopPanel> topPanel;
    engine::Ref<UIBottomPanel> bottomPanel;
    glm::vec3 topOriPos{0.f}, underOriPos{0.f};

    void SetUIAniStyle(MainUIAniStyle style);
    void DisplayTopPanel(bool show);
    glm::vec3 GetButtonPos(AwardType awardType) const override;
    glm::vec3 GetButtonPos(HallFoodType type) const override;
    engine::GameObject* GetButton(AwardType awardType) const;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    EventSubscriptions m_OpenSubs;
    EventSubscription m_CustomSub;
};

// clang-format off
#define MORU_UI_LEFT_PANEL_WIDGETS(W)                                                                        \
    W(kAdsButton, "LeftPanel/AdsButton", Button)                                                             \
    W(kTimeTxt, "LeftPanel/AdsButton/DownTimeTxt", Text)                                                     \
    W(kBoost, "LeftPanel/btnBoost", Button)                                                                  \
    W(kNetGift, "LeftPanel/NetGift", Button)                                                                 \
    W(kNetGiftEff, "LeftPanel/NetGift/ui_libao1", Object)                                                    \
    W(kSideTip, "LeftPanel/SideTip", Rect)
// clang-format on

// The left-hand panel: the advert countdown, the boost button, the gift-pack rotation and
// the side-tip strip (whose component the tips' room brings).
class UILeftPanel : public engine::ComponentT<UILeftPanel> {
public:
    MORU_FORM_WIDGETS(MORU_UI_LEFT_PANEL_WIDGETS);
    static constexpr float GiftFadeTime = 0.3f;
    static constexpr std::array<float, 3> giftWaitTimeList{10.f, 7.f, 5.f};
    static inline const std::array<std::string, 3> giftImgUrlList{
        "Gift/banner_First Purchase Pack", "Gift/button_yiluandalibao", "Gift/button_zuiqiangdadang"};

    int totalTime = 0;
    int GiftID = 0;
    float waitGiftTime = 0.f;
    int findNetGiftTime = 0;
    int oldGiftId = 0;
    engine::Ref<engine::GameObject> uiSideTip;

    void Bind(engine::GameObject* formRoot);
    void ShowUIEff(bool show);
    // The side-tip strip's first slot, where the tip form grows from.
    glm::vec3 GetSideFirstPos() const;

    void OnStart() override;
    void OnUpdate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Routine CountDown();
    void ShowGift(bool animate);
    static bool Bought(int giftId);
    engine::Ref<engine::Text> m_TimeTxt;
    engine::Ref<engine::Button> m_NetGiftBtn;
    engine::Ref<engine::GameObject> m_GiftEff;
    EventSubscription m_BuyGift;
    bool m_Shown = false; // a pack has been shown before
};

// clang-format off
#define MORU_UI_RIGHT_PANEL_WIDGETS(W)                                                                       \
    W(kMenu, "RightPanel/Menu", Rect)                                                                        \
    W(kExpand, "RightPanel/Menu/Expand", Image)                                                              \
    W(kBtnGrid, "RightPanel/Menu/BtnGrid", Rect)                                                             \
    W(kForest, "RightPanel/Menu/BtnGrid/ForestButton", Button)                                               \
    W(kIllustrated, "RightPanel/Menu/BtnGrid/Illustrated", Button)                                           \
    W(kDig, "RightPanel/Menu/BtnGrid/DigBtn", Button)                                                        \
    W(kSignIn, "RightPanel/Menu/BtnGrid/SignIn", Button)                                                     \
    W(kBag, "RightPanel/BagButton", Button)                                                                  \
    W(kAnt, "RightPanel/AntButton", Button)                                                                  \
    W(kAntText, "RightPanel/AntButton/Text", Text)                                                           \
    W(kExpandButton, "RightPanel/Menu/Expand/Button", Button)                                                \
    W(kForestBadge, "RightPanel/Menu/BtnGrid/ForestButton/RedPoint", Object)                                 \
    W(kBagBadge, "RightPanel/BagButton/RedPoint", Object)                                                    \
    W(kMenuBadge, "RightPanel/Menu/Expand/Button/RedPoint", Object)
// clang-format on

// The right-hand menu's buttons and the ant count.
class UIRightPanel : public engine::ComponentT<UIRightPanel> {
public:
    MORU_FORM_WIDGETS(MORU_UI_RIGHT_PANEL_WIDGETS);
    // The folded menu's background height.
    static constexpr float FoldedLength = 100.f;

    engine::Ref<engine::Button> bagBtn;
    bool isExpand = false;
    float width = 0.f;

    void Bind(engine::GameObject* formRoot);
    void AntTotalChange();
    // Binds the fold button afresh and draws the menu as it stands.
    void SetExpandMenu();
    void SetExpandMenu(bool expand);
    void SetLength();

    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Ref<engine::Text> m_AntText;
    engine::Ref<engine::GameObject> m_Menu, m_BtnGrid, m_Forest;
    engine::Ref<engine::Image> m_Expand;
    engine::Ref<engine::Button> m_ExpandBtn;
    EventSubscription m_AntTotal;
};

// clang-format off
#define MORU_UI_MAIN_LOW_WIDGETS(W)                                                                          \
    W(kRightPanel, "RightPanel", Rect)                                                                       \
    W(kLeftPanel, "LeftPanel", Rect)                                                                         \
    W(kTaskPanel, "TaskMgr", Rect)                                                                           \
    W(kTaskTips, "TaskMgr/taskTips", Button)                                                                 \
    W(kTaskTipsText, "TaskMgr/taskTips/Text", RichText)                                                      \
    W(kFinish, "TaskMgr/taskTips/finishImg", Object)                                                         \
    W(kJumpArrow, "TaskMgr/taskTips/dynamicImg", Object)                                                     \
    W(kOpenTaskImg, "TaskMgr/OpenTask/Image", Object)                                                        \
    W(kOpenTaskAni, "TaskMgr/OpenTask/dynamicImg", Object)                                                   \
    W(kOpenTaskBtn, "TaskMgr/OpenTask/Button02", Button)                                                     \
    W(kRedPoint, "TaskMgr/OpenTask/RedPoint", Object)                                                        \
    W(kRewardGrid, "TaskMgr/IconGrid", Rect)                                                                 \
    W(kRewardImg, "TaskMgr/Icon", Image)                                                                     \
    W(kBar, "TaskMgr/BarBg/Bar", Rect)                                                                       \
    W(kBarTxt, "TaskMgr/BarBg/Text", Text)                                                                   \
    W(kRewardImgText, "TaskMgr/Icon/Text", Text)
// clang-format on

// The lower main form: the right-hand menu, the left-hand panel and the main-task tracker.
class UIMainLow : public engine::ComponentT<UIMainLow, UGuiForm>, public IRewardGridView {
public:
    MORU_FORM_WIDGETS(MORU_UI_MAIN_LOW_WIDGETS, UILeftPanel::WidgetPaths(), UIRightPanel::WidgetPaths(),
                      UIHatchEggButton::WidgetPaths());
    static constexpr const char* CompleteColor = "<color=#e2ff8a>";

    engine::Ref<UIRightPanel> rightPanel;
    engine::Ref<UILeftPanel> leftPanel;
    glm::vec3 sideOriPos{0.f}, leftOriPos{0.f}, taskOriPos{0.f};
    float taskBarOriWidth = 0.f;
    std::shared_ptr<SaveTaskData> taskData;
    std::shared_ptr<UserTaskInfo> currentTask;

    const std::shared_ptr<UserTaskInfo>& MainTaskInfo() const { return currentTask; }
    void SetUIAniStyle(MainUIAniStyle style);
    void SetNextTipTask();
    void SetFirstTask(int taskId);
    void RefreshTaskTip(const std::shared_ptr<UserTaskInfo>& task);
    glm::vec3 GetButtonPos(AwardType awardType) const;
    glm::vec3 GetButtonPos(HallFoodType type) const;
    engine::GameObject* GetButton(AwardType awardType) const;

    engine::Transform* RewardGrid() const override;
    engine::Image* RewardImg() const override;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void OnTaskTip();
    void OnTaskComplete(const void* sender, TaskCompleteArgs& e);
    bool TaskSystemUnlocked() const;
    engine::Ref<engine::GameObject> m_TaskPanel, m_Finish, m_JumpArrow, m_OpenTaskImg, m_OpenTaskAni;
    engine::Ref<engine::Button> m_TaskTipButton;
    engine::Ref<engine::RichText> m_TaskTipsText;
    engine::Ref<engine::RectTransform> m_TaskBar;
    engine::Ref<engine::Text> m_BarTxt;
    engine::Ref<engine::GameObject> m_RewardGrid;
    engine::Ref<engine::Image> m_RewardImg;
    EventSubscriptions m_OpenSubs;
    EventSubscriptions m_LifeSubs;
};

// Slides the panels of both main forms out of the way and back as other forms open.
class UIMainHelper {
public:
    static void SetUIAniStyle(MainUIAniStyle style);
    // The main form's top panel, hidden by a form that shows its own goods; nothing
    // without the main form.
    static void DisplayTopPanel(bool show);
};

// The form events that fight entry and exit cause on the main screen, shared by both forms.
namespace MainFormFight {
void OnEnterFight();
void OnExitFight();
} // namespace MainFormFight

} // namespace Moru
