#pragma once
#include <array>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/effects/RewardFlyViews.h"
#include "core/GameEnums.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/EventSubscription.h"
#include "framework/AssetEvents.h"
#include "shell/forms/UGuiForm.h"
#include "shell/forms/UIFormId.h"
#include "tables/TableEnums.h"

namespace Moru {

class SaveTaskData;
class TaskCompleteArgs;
class UserTaskInfo;

// The goods bar of the main form: goods, their rates per second, the line-up's combat
// power and the world number, kept current from game events while it is shown.
class UITopPanel : public engine::ComponentT<UITopPanel> {
public:
    static constexpr WidgetPath kFoodImg{"TopPanel/Food/IconImage/IconImage (2)", WidgetKind::Image};
    static constexpr WidgetPath kMeatImg{"TopPanel/Meat/IconImage/IconImage (2)", WidgetKind::Image};
    static constexpr WidgetPath kDiamondImg{"TopPanel/Diamond/IconImage/IconImage (2)", WidgetKind::Image};
    static constexpr WidgetPath kFoodTxt{"TopPanel/Food/MeatText (TMP)", WidgetKind::Text};
    static constexpr WidgetPath kFoodRateTxt{"TopPanel/Food/RateText (TMP)", WidgetKind::Text};
    static constexpr WidgetPath kMeatTxt{"TopPanel/Meat/MeatText (TMP)", WidgetKind::Text};
    static constexpr WidgetPath kMeatRateTxt{"TopPanel/Meat/RateText (TMP)", WidgetKind::Text};
    static constexpr WidgetPath kDiamondTxt{"TopPanel/Diamond/DiamondText (TMP)", WidgetKind::Text};
    static constexpr WidgetPath kCEBtn{"TopPanel/CE", WidgetKind::Button};
    static constexpr WidgetPath kCETxt{"TopPanel/CE/Text (TMP)", WidgetKind::Text};
    static constexpr WidgetPath kHeadText{"TopPanel/HeadIcon/Text", WidgetKind::Text};
    static constexpr WidgetPath kMeatBtn{"TopPanel/Meat/Button", WidgetKind::Button};
    static constexpr WidgetPath kFoodBtn{"TopPanel/Food/Button", WidgetKind::Button};
    static constexpr WidgetPath kDiamondBtn{"TopPanel/Diamond/Button", WidgetKind::Button};

    engine::Ref<engine::Image> foodImg, meatImg, diamond;

    void Bind(engine::GameObject* formRoot);
    void ItemChange(int itemId);
    void CEChangeEvent();
    void OfflineNumChangeEvent();
    void RebornWorldAfterEvent();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Ref<engine::Text> m_FoodTxt, m_FoodRoteTxt, m_MeatFoodTxt, m_MeatRoteTxt, m_DiamondTxt, m_CETxt,
        m_HeadTxt;
    EventSubscriptions m_Subs;
    bool m_Bound = false;
};

// The tab bar of the main form: the bottom buttons and the switch between the big forms.
class UIBottomPanel : public engine::ComponentT<UIBottomPanel> {
public:
    static constexpr WidgetPath kShopBtn{"BottomPanel/LeftGrid/Shop/Button", WidgetKind::Button};
    static constexpr WidgetPath kFoodBtn{"BottomPanel/LeftGrid/FoodButton/Button", WidgetKind::Button};
    static constexpr WidgetPath kHatchBtn{"BottomPanel/LeftGrid/Hatch/Button", WidgetKind::Button};
    static constexpr WidgetPath kWarBtn{"BottomPanel/RightGrid/War/Button", WidgetKind::Button};
    static constexpr WidgetPath kColonyBtn{"BottomPanel/RightGrid/ColonyButton/Button", WidgetKind::Button};
    static constexpr WidgetPath kSpecialAntBtn{"BottomPanel/RightGrid/SpecialAnt/Button", WidgetKind::Button};
    static constexpr WidgetPath kHallBtn{"BottomPanel/HallBtn", WidgetKind::Button};
    static constexpr WidgetPath kSelectedBg{"BottomPanel/SelectedBg", WidgetKind::Image};
    // The badges, each beside its button.
    static constexpr WidgetPath kHatchBadge{"BottomPanel/LeftGrid/Hatch/RedPoint", WidgetKind::Object};
    static constexpr WidgetPath kHatchBadgeNum{"BottomPanel/LeftGrid/Hatch/RedPoint/NumTxt",
                                               WidgetKind::Text};
    static constexpr WidgetPath kSpecialAntBadge{"BottomPanel/RightGrid/SpecialAnt/RedPoint",
                                                 WidgetKind::Object};
    static constexpr WidgetPath kSpecialAntBadgeNum{"BottomPanel/RightGrid/SpecialAnt/RedPoint/NumTxt",
                                                    WidgetKind::Text};
    static constexpr WidgetPath kWarBadge{"BottomPanel/RightGrid/War/RedPoint", WidgetKind::Object};
    static constexpr WidgetPath kFoodBadge{"BottomPanel/LeftGrid/FoodButton/RedPoint", WidgetKind::Object};
    static constexpr WidgetPath kShopBadge{"BottomPanel/LeftGrid/Shop/RedPoint", WidgetKind::Object};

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

// A placeholder button: shows that its feature comes later.
class BottomButton : public engine::ComponentT<BottomButton> {
public:
    void OnStart() override;
};

// The upper main form: the goods bar at the top and the tab bar at the bottom.
class UIMain : public engine::ComponentT<UIMain, UGuiForm>, public ITopPanelView {
public:
    static constexpr WidgetPath kTopPanel{"TopPanel", WidgetKind::Rect};
    static constexpr WidgetPath kBottomPanel{"BottomPanel", WidgetKind::Rect};
    static const std::vector<WidgetPath>& WidgetPaths();

    engine::Ref<UITopPanel> topPanel;
    engine::Ref<UIBottomPanel> bottomPanel;
    glm::vec3 topOriPos{0.f}, underOriPos{0.f};

    void SetUIAniStyle(MainUIAniStyle style);
    void DisplayTopPanel(bool show);
    glm::vec3 GetButtonPos(AwardType awardType) const override;
    glm::vec3 GetButtonPos(HallFoodType type) const;
    engine::GameObject* GetButton(AwardType awardType) const;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    EventSubscriptions m_OpenSubs;
    EventSubscription m_CustomSub;
};

// The left-hand panel: the advert countdown, the boost button and the gift-pack rotation.
class UILeftPanel : public engine::ComponentT<UILeftPanel> {
public:
    static constexpr WidgetPath kAdsButton{"LeftPanel/AdsButton", WidgetKind::Button};
    static constexpr WidgetPath kTimeTxt{"LeftPanel/AdsButton/DownTimeTxt", WidgetKind::Text};
    static constexpr WidgetPath kBoost{"LeftPanel/btnBoost", WidgetKind::Button};
    static constexpr WidgetPath kNetGift{"LeftPanel/NetGift", WidgetKind::Button};
    static constexpr WidgetPath kNetGiftEff{"LeftPanel/NetGift/ui_libao1", WidgetKind::Object};
    static constexpr float GiftFadeTime = 0.3f;
    static constexpr std::array<float, 3> giftWaitTimeList{10.f, 7.f, 5.f};
    static inline const std::array<std::string, 3> giftImgUrlList{
        "Gift/banner_First Purchase Pack", "Gift/button_yiluandalibao", "Gift/button_zuiqiangdadang"};

    int totalTime = 0;
    int GiftID = 0;
    float waitGiftTime = 0.f;
    int findNetGiftTime = 0;
    int oldGiftId = 0;

    void Bind(engine::GameObject* formRoot);
    void ShowUIEff(bool show);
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

// The right-hand menu's buttons and the ant count.
class UIRightPanel : public engine::ComponentT<UIRightPanel> {
public:
    static constexpr WidgetPath kMenu{"RightPanel/Menu", WidgetKind::Rect};
    static constexpr WidgetPath kBtnGrid{"RightPanel/Menu/BtnGrid", WidgetKind::Rect};
    static constexpr WidgetPath kForest{"RightPanel/Menu/BtnGrid/ForestButton", WidgetKind::Button};
    static constexpr WidgetPath kIllustrated{"RightPanel/Menu/BtnGrid/Illustrated", WidgetKind::Button};
    static constexpr WidgetPath kDig{"RightPanel/Menu/BtnGrid/DigBtn", WidgetKind::Button};
    static constexpr WidgetPath kSignIn{"RightPanel/Menu/BtnGrid/SignIn", WidgetKind::Button};
    static constexpr WidgetPath kBag{"RightPanel/BagButton", WidgetKind::Button};
    static constexpr WidgetPath kAnt{"RightPanel/AntButton", WidgetKind::Button};
    static constexpr WidgetPath kAntText{"RightPanel/AntButton/Text", WidgetKind::Text};
    static constexpr WidgetPath kExpand{"RightPanel/Menu/Expand", WidgetKind::Image};
    static constexpr WidgetPath kExpandButton{"RightPanel/Menu/Expand/Button", WidgetKind::Button};
    static constexpr WidgetPath kForestBadge{"RightPanel/Menu/BtnGrid/ForestButton/RedPoint",
                                             WidgetKind::Object};
    static constexpr WidgetPath kBagBadge{"RightPanel/BagButton/RedPoint", WidgetKind::Object};
    static constexpr WidgetPath kMenuBadge{"RightPanel/Menu/Expand/Button/RedPoint", WidgetKind::Object};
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

// The lower main form: the right-hand menu, the left-hand panel and the main-task tracker.
class UIMainLow : public engine::ComponentT<UIMainLow, UGuiForm>, public IRewardGridView {
public:
    static constexpr WidgetPath kRightPanel{"RightPanel", WidgetKind::Rect};
    static constexpr WidgetPath kLeftPanel{"LeftPanel", WidgetKind::Rect};
    static constexpr WidgetPath kTaskPanel{"TaskMgr", WidgetKind::Rect};
    static constexpr WidgetPath kTaskTips{"TaskMgr/taskTips", WidgetKind::Button};
    static constexpr WidgetPath kTaskTipsText{"TaskMgr/taskTips/Text", WidgetKind::RichText};
    static constexpr WidgetPath kFinish{"TaskMgr/taskTips/finishImg", WidgetKind::Object};
    static constexpr WidgetPath kJumpArrow{"TaskMgr/taskTips/dynamicImg", WidgetKind::Object};
    static constexpr WidgetPath kOpenTaskImg{"TaskMgr/OpenTask/Image", WidgetKind::Object};
    static constexpr WidgetPath kOpenTaskAni{"TaskMgr/OpenTask/dynamicImg", WidgetKind::Object};
    static constexpr WidgetPath kOpenTaskBtn{"TaskMgr/OpenTask/Button02", WidgetKind::Button};
    static constexpr WidgetPath kRedPoint{"TaskMgr/OpenTask/RedPoint", WidgetKind::Object};
    static constexpr WidgetPath kRewardGrid{"TaskMgr/IconGrid", WidgetKind::Rect};
    static constexpr WidgetPath kRewardImg{"TaskMgr/Icon", WidgetKind::Image};
    static constexpr WidgetPath kBar{"TaskMgr/BarBg/Bar", WidgetKind::Rect};
    static constexpr WidgetPath kBarTxt{"TaskMgr/BarBg/Text", WidgetKind::Text};
    static constexpr WidgetPath kRewardImgText{"TaskMgr/Icon/Text", WidgetKind::Text};
    static const std::vector<WidgetPath>& WidgetPaths();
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
