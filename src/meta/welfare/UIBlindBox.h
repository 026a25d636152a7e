/*
 * Declares the screen of a digging event: one form, UIBlindBox, with four panels it holds by Ref
 * and a list of grid cells whose own code sits in UIBlindBoxInfo. Each component begins with a
 * widget table, whose rows give a constant, a path in the hierarchy and a widget kind. A cell
 * takes the tap, pays for the dig and shows the prize, then reports back through an event and two
 * callbacks whose arguments fit methods of the form. Progress lives in shared save records, so the
 * form and its cells can work on the same data.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
// Declarations are enough here because the header names these types only as Ref arguments or
// pointers. A source that calls through them includes the engine headers itself, as the cell's
// source does.
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Moru {

// These appear here only behind pointers, references, Ref or shared_ptr. A shared_ptr member
// accepts an undefined type, since its deleter is fixed where the object is created, so the save
// and table headers need not be pulled in.
struct BlindBoxInfo;
class BlindBoxEventArgs;
class DRTask;
class SaveBlindBoxData;
class SaveItemInfo;
class UIBlindBoxInfo;
class UserTaskInfo;

// An amount as a prize label shows it: a big-number item's stored text in its short form,
// any other count as written.
std::string BlindBoxAmountText(int itemId, const std::string& amount);
// The picture of a prize of item type 2 (an award row) or 1 (an item).
std::string BlindBoxPrizeIcon(int itemType, int itemId);

// clang-format off
#define MORU_BLIND_BOX_SELECT_PANEL_WIDGETS(W)                                                               \
    W(kDes, "Content/Des", Text)                                                                             \
    W(kReward1, "Content/Select/Reward1", Button)                                                            \
    W(kBg1, "Content/Select/Reward1/Bg", Image)                                                              \
    W(kIcon1, "Content/Select/Reward1/Icon", Image)                                                          \
    W(kText1, "Content/Select/Reward1/Text", Text)                                                           \
    W(kReward2, "Content/Select/Reward2", Button)                                                            \
    W(kBg2, "Content/Select/Reward2/Bg", Image)                                                              \
    W(kIcon2, "Content/Select/Reward2/Icon", Image)                                                          \
    W(kText2, "Content/Select/Reward2/Text", Text)                                                           \
    W(kReward3, "Content/Select/Reward3", Button)                                                            \
    W(kBg3, "Content/Select/Reward3/Bg", Image)                                                              \
    W(kIcon3, "Content/Select/Reward3/Icon", Image)                                                          \
    W(kText3, "Content/Select/Reward3/Text", Text)                                                           \
    W(kPay, "PayBtn", Button)                                                                                \
    W(kPayText, "PayBtn/Text", Text)
// clang-format on

// The big reward choice of a layer: three options of the special reward row (the second
// row on every fifth layer), one tapped, then confirmed.
class BlindBoxSelectPanel : public engine::ComponentT<BlindBoxSelectPanel> {
public:
    // Each option owns four rows that differ only in the trailing digit: button, background, icon
    // and text. Another option would need its own four rows as well as a larger OptionCount.
    MORU_FORM_WIDGETS(MORU_BLIND_BOX_SELECT_PANEL_WIDGETS);
    // Matches the Reward1 to Reward3 groups of the widget table, so the two have to change
    // together.
    static constexpr int OptionCount = 3;

    engine::Ref<engine::Text> confTxt, desTxt;
    engine::Ref<engine::Button> bigReward1, bigReward2, bigReward3, payBtn;
    std::vector<engine::Ref<engine::Button>> buttons;
    bool isSelect = false;
    // Starts at 0, which is also the first position of a list, so 0 alone does not tell that an
    // option was tapped. The separate isSelect flag starts false.
    int m_index = 0;
    // Can hold fewer than OptionCount entries when filled from Options, which leaves malformed
    // ones out: "1#5|7|2#9" gives two, and the third option moves up to position 1. Check the size
    // before indexing by button number.
    std::vector<std::shared_ptr<BlindBoxInfo>> blindBoxInfos;

    // The options of a layer's special reward cell "id#amount|id#amount|id#amount"; an
    // entry that is not "id#amount" is logged and left out.
    static std::vector<std::shared_ptr<BlindBoxInfo>> Options(const std::string& cell);

    void Init();
    void SetUI();
    void SetRewardOnClick(int index);
    void SureReward();
    void OnClose();
};

// clang-format off
#define MORU_BLIND_BOX_CLEAR_PANEL_WIDGETS(W)                                                                \
    W(kTitle, "Content/Text", Text)                                                                          \
    W(kTrue, "Content/Tip/True", Button)                                                                     \
    W(kTrueText, "Content/Tip/True/Text", Text)                                                              \
    W(kFalse, "Content/Tip/False", Button)                                                                   \
    W(kFalseText, "Content/Tip/False/Text", Text)
// clang-format on

// The question at the exit hole: down to the next layer, or not yet.
class BlindBoxClearPanel : public engine::ComponentT<BlindBoxClearPanel> {
public:
    // The two answers are built alike, each a button with its label as a child, so hiding a button
    // hides its label too.
    MORU_FORM_WIDGETS(MORU_BLIND_BOX_CLEAR_PANEL_WIDGETS);
    engine::Ref<engine::Text> titleTxt, trueTxt, falseTxt;
    engine::Ref<engine::Button> trueBtn, falseBtn;

    void Init();
    // Runs far more often than the panel is opened: every UIBlindBoxInfo::SetUI calls it when the
    // cell has a panel, so redrawing a 5 x 5 grid means up to 25 calls. It also runs when the exit
    // hole is tapped, after the panel has been shown. Keep it cheap and repeatable, and do not let
    // it open the panel or start anything.
    void SetUI();
    void OnClear();
    void OnClose();
};

// clang-format off
#define MORU_BLIND_BOX_HELP_PANEL_WIDGETS(W)                                                                 \
    W(kHelpText, "Content/Text", Text)                                                                       \
    W(kClose, "Content/CloseBtn", Button)
// clang-format on

// The rules of the event.
class BlindBoxHelpPanel : public engine::ComponentT<BlindBoxHelpPanel> {
public:
    MORU_FORM_WIDGETS(MORU_BLIND_BOX_HELP_PANEL_WIDGETS);
    engine::Ref<engine::Text> helpTxt;
    engine::Ref<engine::Button> closeBtn;

    void Init();
    void SetUI();
    void OnClose();
};

// clang-format off
#define MORU_UI_BLIND_BOX_TASK_INFO_WIDGETS(W)                                                               \
    W(kButton, "Button", Button)                                                                             \
    W(kButtonText, "Button/btntips", Text)                                                                   \
    W(kFinish, "FinishIcon", Image)                                                                          \
    W(kName, "TaskInfo/Name", Text)                                                                          \
    W(kPoint, "TaskInfo/Point", Text)
// clang-format on

// One dig task of the task panel: what to do, the points it pays, and its button to
// claim it or to go where it is done.
class UIBlindBoxTaskInfo : public engine::ComponentT<UIBlindBoxTaskInfo> {
public:
    // The finish icon and the button are separate widgets side by side, so hiding one leaves the
    // other as it was.
    MORU_FORM_WIDGETS(MORU_UI_BLIND_BOX_TASK_INFO_WIDGETS);
    engine::Ref<engine::Button> taskBtn;
    engine::Ref<engine::Image> finishIcon;
    engine::Ref<engine::Text> taskTxt, nameTxt, pointTxt;
    // Borrowed, not owned: the table row has to outlive this component or be replaced here first.
    // It is null until a task is set, so test it before use.
    const DRTask* m_dRTask = nullptr;
    // Shared ownership keeps this progress record alive while the task entry holds it, even if its
    // other owners let go.
    std::shared_ptr<UserTaskInfo> userTaskInfo;

    // The points of a task's first award "item|count".
    static std::string Points(const DRTask& task);

    void InitUI();
    // Takes a reference, so a caller walking a list of row pointers has to rule out null before
    // the call.
    void SetUI(const DRTask& task);
    void GetPoint();
    void OnClose();
};

// clang-format off
#define MORU_BLIND_BOX_TASK_PANEL_WIDGETS(W)                                                                 \
    W(kMission, "Content/Top/TaskTitle/Mission", Text)                                                       \
    W(kPoints, "Content/Top/TaskTitle/Points", Text)                                                         \
    W(kStatus, "Content/Top/TaskTitle/Status", Text)                                                         \
    W(kScroll, "Content/Scroll View", ScrollView)                                                            \
    W(kList, "Content/Scroll View/Viewport/Content", Rect)                                                   \
    W(kRow, "Content/Scroll View/Viewport/Content/UIBlindBoxTaskInfo", Rect)                                 \
    W(kClose, "Content/CloseBtn", Button)
// clang-format on

// The dig tasks, whose points pay for digging.
class BlindBoxTaskPanel : public engine::ComponentT<BlindBoxTaskPanel> {
public:
    // The kRow object is itself a child of kList, so code that counts or clears the children of
    // the list meets it as well.
    MORU_FORM_WIDGETS(MORU_BLIND_BOX_TASK_PANEL_WIDGETS);
    engine::Ref<engine::Text> taskTxt, pointTxt, stateTxt;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::GameObject> scrollRectPanel, m_taskInfo;
    std::vector<engine::Ref<UIBlindBoxTaskInfo>> allTaskInfo;
    // Plain pointers to table rows: clearing the vector frees nothing, and the entries are valid
    // only as long as the rows stay loaded.
    std::vector<const DRTask*> dRTaskInfos;

    void Init();
    void SetUI();
    void OnClose();
};

// clang-format off
#define MORU_UI_BLIND_BOX_WIDGETS(W)                                                                         \
    W(kTextEvent, "BG/TextEvent", Text)                                                                      \
    W(kDuration, "BG/Content/Top/Title/Text", Text)                                                          \
    W(kRewardTxt, "BG/Content/Top/BigReward/Text", Text)                                                     \
    W(kPointTxt, "BG/Content/Top/Tip/CurPoint/Text", Text)                                                   \
    W(kLayerTxt, "BG/Content/Top/Tip/CurLayer/Text", Text)                                                   \
    W(kTipTxt, "BG/Content/Top/Tip/Tip/Text", Text)                                                          \
    W(kRewardBtn, "BG/Content/Top/BigReward/Button", Button)                                                 \
    W(kRewardItem, "BG/Content/Top/BigReward/Button/Item", Object)                                           \
    W(kRewardIcon, "BG/Content/Top/BigReward/Button/Item/Icon", Image)                                       \
    W(kRewardNum, "BG/Content/Top/BigReward/Button/Item/Text", Text)                                         \
    W(kBag, "BG/Content/BagBtn", Button)                                                                     \
    W(kTask, "BG/Content/TaskBtn", Button)                                                                   \
    W(kTaskRed, "BG/Content/TaskBtn/RedPoint", Image)                                                        \
    W(kHelp, "BG/Content/Top/HelpBtn", Button)                                                               \
    W(kClose, "BG/Content/Top/CloseBtn", Button)                                                             \
    W(kAdd, "BG/Add", Button)                                                                                \
    W(kAddText, "BG/Add/Text", Text)                                                                         \
    W(kDevButton, "BG/Button", Button)                                                                       \
    W(kHelpPanel, "BG/BlindBoxHelpPanel", Rect)                                                              \
    W(kTaskPanel, "BG/BlindBoxTaskPanel", Rect)                                                              \
    W(kSelectPanel, "BG/BlindBoxSelectPanel", Rect)                                                          \
    W(kClearPanel, "BG/BlindBoxClearPanel", Rect)                                                            \
    W(kScroll, "BG/Content/DigContent/Scroll View", ScrollView)                                              \
    W(kGrid, "BG/Content/DigContent/Scroll View/Viewport/Content", Rect)                                     \
    W(kCell1, "BG/Content/DigContent/Scroll View/Viewport/Content/UIBlindBoxInfo1", Button)                  \
    W(kCell2, "BG/Content/DigContent/Scroll View/Viewport/Content/UIBlindBoxInfo2", Button)
// clang-format on

// The dig-mine event (456): the layer's grid of stone cells, the chosen big reward, the
// score points and the layer, with the big reward choice, the next-layer question, the
// help and the dig tasks as panels inside it.
class UIBlindBox : public engine::ComponentT<UIBlindBox, UGuiForm> {
public:
    // The four panels lie directly under BG, beside Content and not inside it, so hiding Content
    // does not hide an open panel. Both cell objects lie under kGrid and are buttons, which suits
    // UIBlindBoxInfo::Init, as it looks for a Button on the cell's own object.
    MORU_FORM_WIDGETS(MORU_UI_BLIND_BOX_WIDGETS);
    static constexpr int DevPoints = 100;

    engine::Ref<engine::Text> durationTxt, rewardTxt, tipTxt, pointTxt, layerTxt, textEvent, bigRewardNum;
    engine::Ref<engine::Image> bigRewardIcon;
    engine::Ref<engine::Button> bagBtn, taskBtn, helpBtn, rewardBtn, closeBtn;
    engine::Ref<BlindBoxHelpPanel> blindBoxHelpPanel;
    engine::Ref<BlindBoxTaskPanel> blindBoxTaskPanel;
    engine::Ref<BlindBoxSelectPanel> blindBoxSelectPanel;
    // The one panel that cells use directly: UIBlindBoxInfo::Init takes a pointer to it, and a tap
    // on the exit hole shows it. A cell given null skips those calls.
    engine::Ref<BlindBoxClearPanel> blindBoxClearPanel;
    engine::Ref<engine::GameObject> scrollRectPanel, uIBlindBoxInfo1, uIBlindBoxInfo2;
    // Cells count from 1 while save slots count from 0: the cell with index 7 digs slot 6. Keep
    // that shift in mind when going from a position in this vector to a box id.
    std::vector<engine::Ref<UIBlindBoxInfo>> uIBlindBoxInfos;
    // Keeps whichever record it was given. The cells ask SaveBlindBoxMgr for saveData on every
    // tap, so if the manager changes to another record, this pointer has to be set again or the
    // two will disagree.
    std::shared_ptr<SaveBlindBoxData> m_saveBlindBoxData;
    std::shared_ptr<SaveItemInfo> saveScoreItem;
    engine::Ref<engine::Button> AddPointBtn, AddDigNumBtn;
    int OpenBoxNum = 0;

    // The open blind box form, or none.
    static UIBlindBox* Open();

    void SetBigReward();
    void SetBlindBox();
    void CheckTaskRed();
    // A cell fires BlindBoxEventArgs::Dug as soon as its reveal has started, without waiting for
    // it to finish. Calling SetUI on that cell within its ShowTime would take the prize picture
    // away early.
    void ReflashBlindBox(BlindBoxEventArgs& e);
    // A tap takes the points before the stone breaks, while the Dug event follows only after the
    // stone and debris effects. A label refreshed on that event alone therefore shows the old
    // total during the break.
    void RefreshPoints();
    // Fits the cell's SpecailAwardAction, which passes the item id of a type 3 prize and the
    // cell's own index, counted from 1. The cell makes that call while its reveal is still running
    // and its isDig is still set.
    void GetSpecialAward(int itemId, int boxId);
    // Fits the cell callback of the same name, called once the prize has been shown for ShowTime
    // and the cell takes taps again. The position is that of the cell's transform at that moment.
    void PlayEventAction(int itemType, int itemId, const glm::vec3& position);
    void NumbersFlyUp(engine::Text* label, const std::string& text, float time, const glm::vec3& position,
                      float offsetY, const glm::vec4& color, float destroyTime);
    void OnReward();
    void OnHelp();
    void OnTask();
    void OnBag();
    // Shares its name with the override below that takes the shutdown flag. A declaration in this
    // class hides base overloads of the same name, so both are declared here. Bind it through a
    // lambda or a cast, since the bare name is ambiguous as a method pointer.
    void OnClose();

    // The golden bomb's neighbours of a cell on the 5 x 5 grid: up, down, left, right.
    static std::vector<int> Neighbours(int boxId);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnDisabled() override;

private:
    UIBlindBoxInfo* Cell(int boxId) const;
    // Held by value, so it lasts exactly as long as the form object. That is why its header is
    // included in full while other types are only declared.
    EventSubscription m_OnBlindBox;
};

} // namespace Moru
