/*
 * Declares the task form and what it is built from: two kinds of task cell, a page that holds one
 * list of cells with a chest panel, and the form that switches between a main and a growth page.
 * Each class pairs a macro list of widget keys, template paths and widget types with the methods
 * that fill them. A page keeps the saved data of its list, its cells and a plain pointer back to
 * the form. Cells share ownership of the task record they show and hand button presses to a
 * callback, so what a press does is decided outside the cell.
 */
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"
#include "tables/rows/TaskRows.h"

namespace engine {
// Names are enough here because the members below hold these widgets through engine::Ref. A source
// file that calls into a button or a text needs the full engine headers.
class Button;
class Image;
class TextBase;
} // namespace engine

namespace Moru {

// The two data types are used only by reference or through shared_ptr, which accepts an incomplete
// type. UITask is named early because UITaskBase points to it before the form is defined.
class SaveTaskData;
class UserTaskInfo;
class UITask;

// clang-format off
#define MORU_UI_TASK_INFO_WIDGETS(W)                                                                         \
    W(kRequire, "requireText", RichText)                                                                     \
    W(kButton, "button", Button)                                                                             \
    W(kButtonText, "button/Text", Text)                                                                      \
    W(kFinish, "finish", Object)                                                                             \
    W(kReward01, "rewardGrid/reward01", Rect)                                                                \
    W(kReward01Icon, "rewardGrid/reward01/Image", Image)                                                     \
    W(kReward01Text, "rewardGrid/reward01/Text", Text)                                                       \
    W(kReward02, "rewardGrid/reward02", Rect)                                                                \
    W(kReward02Icon, "rewardGrid/reward02/Image", Image)                                                     \
    W(kReward02Text, "rewardGrid/reward02/Text", Text)                                                       \
    W(kReward03, "rewardGrid/reward03", Rect)                                                                \
    W(kReward03Icon, "rewardGrid/reward03/Image", Image)                                                     \
    W(kReward03Text, "rewardGrid/reward03/Text", Text)                                                       \
    W(kBar, "BarBg/Bar", Image)
// clang-format on

// One task of the list: its text and progress, its rewards and its claim or go button.
class UITaskInfo : public engine::ComponentT<UITaskInfo> {
public:
    // The paths are plain strings, so the compiler cannot notice when a template node is renamed.
    // Here a reward slot is a Rect with its icon in a child Image, while in UITaskGame the slot
    // itself is the Image.
    MORU_FORM_WIDGETS(MORU_UI_TASK_INFO_WIDGETS);

    int id = 0;
    int Id() const { return id; }
    // Shared with whoever handed the task in, so the record stays alive while the cell refers to
    // it. It is null until a task is set.
    std::shared_ptr<UserTaskInfo> info;
    bool canJump = false;

    void OnCreate() override;
    void SetInfo(const std::shared_ptr<UserTaskInfo>& task);
    // Takes one string for each of the three reward slots in the widget list.
    void SetReward(const std::string& award01, const std::string& award02, const std::string& award03);
    void RefreshState();
    void SetBar();
    // The button calls back with whether the task can jump.
    void OnButton(std::function<void(bool)> callBack);
    // Greys the button, or takes the grey off.
    void SetIsBtnGrey(bool grey);
    // Shows the first stars of a star row for a star number, in the star's tier sprite.
    static void SetStar(engine::GameObject* starRow, int star);

private:
    engine::Ref<engine::Button> m_Button;
    int m_ClickId = 0;
};

// clang-format off
#define MORU_UI_TASK_GAME_WIDGETS(W)                                                                         \
    W(kRequire, "requireText", RichText)                                                                     \
    W(kButton, "button", Button)                                                                             \
    W(kButtonText, "button/Text", Text)                                                                      \
    W(kReward01, "rewardGrid/reward01", Image)                                                               \
    W(kReward01Text, "rewardGrid/reward01/Text", Text)                                                       \
    W(kReward02, "rewardGrid/reward02", Image)                                                               \
    W(kReward02Text, "rewardGrid/reward02/Text", Text)                                                       \
    W(kReward03, "rewardGrid/reward03", Image)                                                               \
    W(kReward03Text, "rewardGrid/reward03/Text", Text)
// clang-format on

// A spare task cell for the daily lists: text with progress, award icons and one button.
// Its awards are award rows ("award|amount", or "30|item|amount" for a bag item).
class UITaskGame : public engine::ComponentT<UITaskGame> {
public:
    // This list has no finish mark and no progress bar, so code written for the UITaskInfo widgets
    // cannot be moved over unchanged.
    MORU_FORM_WIDGETS(MORU_UI_TASK_GAME_WIDGETS);

    int id = 0;

    void SetInfo(const std::shared_ptr<UserTaskInfo>& task);
    void SetReward(const std::string& award01, const std::string& award02, const std::string& award03);
    // The callback gets no argument, unlike that of UITaskInfo, so the receiver has to know
    // beforehand which task the cell shows and whether it can jump.
    void OnButton(std::function<void()> callBack);
    // The localised message with the target, then the progress in blue brackets.
    static std::string GetMsg(const std::string& msg, const std::string& target, const UserTaskInfo& task);
};

// clang-format off
#define MORU_UI_TASK_BASE_WIDGETS(W)                                                                         \
    W(kGrid, "GridMask/MainScroll/Grid", Rect)                                                               \
    W(kTotalNode, "ProgressPanel/TitleBg/ProgTxt", Text)                                                     \
    W(kWorldName, "ProgressPanel/TitleBg/WorldNameTxt", Text)                                                \
    W(kBoxState, "ProgressPanel/BoxStateText", Text)                                                         \
    W(kNodeBarText, "ProgressPanel/BarText", RichText)                                                       \
    W(kNodeBar, "ProgressPanel/BarBg/Bar", Image)                                                            \
    W(kBox, "ProgressPanel/BoxBtn", Button)                                                                  \
    W(kBoxRedPoint, "ProgressPanel/BoxBtn/RedPoint", Image)                                                  \
    W(kGoto, "ProgressPanel/GotoBtn", Button)                                                                \
    W(kGotoRedPoint, "ProgressPanel/GotoBtn/RedPoint", Image)
// clang-format on

// A page of the task form: the cells of one task list and its chest panel.
class UITaskBase : public engine::ComponentT<UITaskBase> {
public:
    MORU_FORM_WIDGETS(MORU_UI_TASK_BASE_WIDGETS);

    std::shared_ptr<SaveTaskData> saveData;
    // A plain pointer that owns nothing and starts as null. It must not be followed before it is
    // set or after the form is gone.
    UITask* uiParent = nullptr;
    // Holds the concrete UITaskInfo cells, so a page cannot put UITaskGame cells in this list.
    std::vector<engine::Ref<UITaskInfo>> uiTaskInfoLst;
    // Points at a table row that the page does not own, and null means that no node is set.
    const Rows::DRTaskNode* curDRTaskNode = nullptr;
    int totalNodeCount = 0;
    // Both page classes inherit this default, so a page for another list has to change it before
    // the value is used to pick data.
    TaskType taskType = TaskType::MainTask;

    // The one hook that UITaskMain and UITaskGrowth override again. The enable and disable hooks
    // below are shared by both, so a change there reaches both tabs.
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    // Not an override like the three hooks above, so it has to be called explicitly with the form
    // that holds the page.
    void OnOpen(UITask* parent);
    void RefreshMainTask();
    void RefreshNodeBarUI();
    void SetNextNodeData();
    // The cell comes by reference, so it must exist for the whole call. Rebuilding the cell list
    // in the middle of it could leave the reference dangling.
    void OnReceiveRewards(UITaskInfo& cell, TaskType type);
    void TaskEvent(const std::shared_ptr<UserTaskInfo>& task);

protected:
    void OnBox();
    void OnGoto();
    engine::Ref<engine::Button> m_Box;
    // Kept as a member so that one hook can start the subscription and another can end it.
    EventSubscription m_OnComplete;
};

// Adds no state of its own and differs from the base page only in what OnCreate does. Passing
// UITaskBase to ComponentT puts the shared page in the inheritance chain, so the form can handle
// this page as a UITaskBase.
class UITaskMain : public engine::ComponentT<UITaskMain, UITaskBase> {
public:
    void OnCreate() override;
};

// The counterpart of UITaskMain for the other tab, again with nothing but its own OnCreate.
// Behaviour that both tabs need belongs in UITaskBase.
class UITaskGrowth : public engine::ComponentT<UITaskGrowth, UITaskBase> {
public:
    void OnCreate() override;
};

// clang-format off
#define MORU_UI_TASK_WIDGETS(W)                                                                              \
    W(kMainPanel, "BG/TaskMainPanel", Rect)                                                                  \
    W(kGrowthPanel, "BG/TaskGrowthPanel", Rect)                                                              \
    W(kMainToggle, "BG/ToggleGroup/ToggleMainTask", Toggle)                                                  \
    W(kMainLabel, "BG/ToggleGroup/ToggleMainTask/Label", RichText)                                           \
    W(kMainRedPoint, "BG/ToggleGroup/ToggleMainTask/RedPoint", Image)                                        \
    W(kMainRedCount, "BG/ToggleGroup/ToggleMainTask/RedPoint/Label", Text)                                   \
    W(kGrowthToggle, "BG/ToggleGroup/ToggleGrowthTask", Toggle)                                              \
    W(kGrowthLabel, "BG/ToggleGroup/ToggleGrowthTask/Label", RichText)                                       \
    W(kGrowthRedPoint, "BG/ToggleGroup/ToggleGrowthTask/RedPoint", Image)                                    \
    W(kGrowthRedCount, "BG/ToggleGroup/ToggleGrowthTask/RedPoint/Label", Text)                               \
    W(kClose, "BG/Close", Button)
// clang-format on

// The task form (250): main and growth tasks on two tabs.
class UITask : public engine::ComponentT<UITask, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_TASK_WIDGETS);

    engine::Ref<engine::GameObject> taskMainTr, taskGrowthTr;
    engine::Ref<engine::TextBase> toggleMainTxt, toggleGrowthTxt;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    // TaskType has values beyond the two tabs, such as the DigTask list of the blind box form. A
    // type without a page makes Page return null, so its result has to be checked before use.
    void SwitchTaskPanel(TaskType taskType);
    // The page of a list, or null.
    UITaskBase* Page(TaskType taskType) const;
};

} // namespace Moru
