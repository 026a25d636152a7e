/*
 * Runs the digging form: a board of boxes five to a row, the chosen big reward, the score points
 * and panels for choosing a reward, moving to the next layer, help and tasks. The lasting state
 * sits in the save data of SaveBlindBoxMgr, and the widgets are redrawn from it. OnInit finds the
 * widgets and prepares the panels once, and OnOpen subscribes to BlindBoxEventArgs and draws
 * everything. Panels and task rows change the save first and then fire an event, which
 * ReflashBlindBox answers with a full redraw or a refresh of points and badge. Cells reach the
 * form through two callbacks, one for special effects and one for the flying prize icon.
 */
#include "meta/welfare/UIBlindBox.h"

#include <algorithm>

#include "core/Constant.h"
#include "core/Format.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Rng.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiMath.h"
#include "events/FireEvent.h"
#include "events/MetaEvents.h"
#include "framework/UIService.h"
#include "meta/welfare/UIBlindBoxInfo.h"
#include "meta/welfare/WelfareSystem.h"
#include "platform/TransformTweens.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveTaskMgr.h"
#include "save/records/SaveWelfareData.h"
#include "save/records/SaveWelfareMgrs.h"
#include "shell/GameEntry.h"
#include "shell/ShellPorts.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/IconFlyCompoment.h"
#include "shell/forms/RedPointHelper.h"
#include "shell/forms/UIExtension.h"
#include "tables/managers/MergedTableMgrs.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/RewardRows.h"
#include "tables/rows/TaskRows.h"

namespace Moru {

namespace {

using FormWidgets::SetShown;
using FormWidgets::SetText;

std::string BoxText(const std::string& key) {
    return FormTips::Text(key);
}

// A dictionary format with its values; a text that is no format shows as it is.
template <class... A> std::string BoxFormat(const std::string& pattern, const A&... args) {
    try {
        return Format(pattern, args...);
    } catch (const std::exception&) {
        engine::Log::Warn("Blind box: text '" + pattern + "' is no format");
        return pattern;
    }
}

// The name goes on unchanged, so the strings at the call sites are the recorded names themselves,
// and rewording one changes what is recorded.
void BoxRecord(const std::string& name) {
    Port<IGameRecord>::Get().NormalRecord(name);
}

// A panel's component on its object, made when the template lacks it.
template <class T> T* PanelOn(engine::GameObject* object) {
    // A missing widget gives a null panel instead of a crash, which is why the form checks each
    // panel before using it.
    if (!object) return nullptr;
    T* found = object->Get<T>();
    return found ? found : object->AddComponent<T>();
}

// The result points into the task manager's own lists. Use it at once and do not keep it across a
// call that can change those lists, such as claiming a task.
const std::vector<std::shared_ptr<UserTaskInfo>>* DigTasks(bool finished) {
    const SaveTaskData& data = SaveTaskMgr::Instance().GetTaskData(TaskType::DigTask);
    return finished ? &data.finishTaskLst : &data.unFinishTaskLst;
}

std::shared_ptr<UserTaskInfo> DigTaskRecord(int taskId) {
    // Looks through the unfinished list first and then the finished one, so a task is still found
    // after it has moved between them. Null means that neither list has a record for it.
    for (bool finished : {false, true})
        for (const auto& info : *DigTasks(finished))
            if (info && info->Id == taskId) return info;
    return nullptr;
}

} // namespace

std::string BlindBoxPrizeIcon(int itemType, int itemId) {
    // Type 2 looks the id up among the award rows, and every other type falls through to the item
    // table. An id without a row gives an empty name.
    if (itemType == 2) {
        const auto* award = TableManagers::RowOf<Rows::DRAward>(itemId);
        return award ? award->IconName() : std::string();
    }
    const auto* item = TableManagers::RowOf<Rows::DRItem>(itemId);
    return item ? item->Icon() : std::string();
}

std::string BlindBoxAmountText(int itemId, const std::string& amount) {
    const auto* item = TableManagers::RowOf<Rows::DRItem>(itemId);
    // Only items marked as big numbers are reformatted. An unknown item, an ordinary item or an
    // empty amount passes through as it came.
    if (!item || !item->IsIdleNum() || amount.empty()) return amount;
    try {
        return IdleNum(amount).ToString();
    } catch (const std::exception&) {
        engine::Log::Error("Blind box: amount \"" + amount + "\" of item " + std::to_string(itemId) +
                           " is not a big number");
        return amount;
    }
}

// ---------------------------------------------------------------- select panel

std::vector<std::shared_ptr<BlindBoxInfo>> BlindBoxSelectPanel::Options(const std::string& cell) {
    // Splits a table cell of the form "id#amount|id#amount". For "7#100|8#50" the first bar is at
    // 5, which gives "7#100" and moves start to 6. The second search finds no bar, so the end is
    // clamped to the size 10, the entry is "8#50", and start becomes 11 and ends the loop.
    std::vector<std::shared_ptr<BlindBoxInfo>> out;
    size_t start = 0;
    // With <= an empty cell or a trailing bar still yields one empty entry, which is logged and
    // skipped below.
    while (start <= cell.size()) {
        const size_t bar = std::min(cell.find('|', start), cell.size());
        const std::string entry = cell.substr(start, bar - start);
        // Moved on before the checks, so the continue below goes to the next entry and cannot
        // repeat the same one.
        start = bar + 1;
        const size_t hash = entry.find('#');
        int itemId = 0;
        // The missing hash is tested first because the substr that follows relies on its position.
        // The last test rejects an entry such as "7#", which has an id but no amount.
        if (hash == std::string::npos || !TryParseInt(entry.substr(0, hash), itemId) ||
            hash + 1 >= entry.size()) {
            engine::Log::Error("Blind box: special reward option \"" + entry + "\" is not id#amount");
            continue;
        }
        auto option = SaveBlindBoxMgr::Blank();
        option->boxState = BoxState::BigReward;
        option->ItemType = 1;
        option->ItemId = itemId;
        option->ItemNum = entry.substr(hash + 1);
        const auto* item = TableManagers::RowOf<Rows::DRItem>(itemId);
        // A direct reward is shown as the resource named in the item's Award, so ItemId changes.
        // OutputAmount still needs the id from the table cell, which is why the local itemId is
        // left as it is.
        if (item && item->ItemType() == ItemType::DirectReward) {
            int count = 0;
            int resource = 0;
            TryParseInt(*option->ItemNum, count);
            if (TryParseInt(item->Award(), resource)) option->ItemId = resource;
            // Offered as the colony makes it now: a zero stays zero here.
            option->ItemNum = SaveBlindBoxMgr::OutputAmount(itemId, count, false);
        }
        out.push_back(std::move(option));
    }
    return out;
}

// Must run once for each panel, since every run would add another click listener to the same
// buttons. The form calls it from OnInit, and SetUI then relies on the widgets found here.
void BlindBoxSelectPanel::Init() {
    engine::GameObject* go = gameObject();
    m_index = 0;
    confTxt = WidgetPart(go, kPayText, this);
    desTxt = WidgetPart(go, kDes, this);
    payBtn = WidgetPart(go, kPay, this);
    bigReward1 = WidgetPart(go, kReward1, this);
    bigReward2 = WidgetPart(go, kReward2, this);
    bigReward3 = WidgetPart(go, kReward3, this);
    if (payBtn) payBtn->OnClick().Add([this] { SureReward(); });
    buttons = {bigReward1, bigReward2, bigReward3};
    // Options are numbered from 1 for the click handler while the array starts at 0. The number is
    // captured by value, so each button keeps its own.
    for (int n = 1; n <= OptionCount; ++n) {
        engine::Button* button = buttons[size_t(n - 1)].Get();
        if (!button) continue;
        SetShown(button->gameObject()->FindChild("Bg"), false);
        button->OnClick().Add([this, n] { SetRewardOnClick(n); });
    }
}

void BlindBoxSelectPanel::SetUI() {
    // Each opening drops the earlier highlight and choice, so the player has to pick again before
    // confirming.
    for (auto& button : buttons)
        if (button) SetShown(button->gameObject()->FindChild("Bg"), false);
    isSelect = false;
    SetText(confTxt.Get(), BoxText("90015"));
    SetText(desTxt.Get(), BoxText("51142"));
    const auto& data = *SaveBlindBoxMgr::Instance().saveData;
    // Every fifth layer offers the second reward row: layers 5 and 10 give row 2, layers 4 and 6
    // give row 1.
    const int row = data.curDigLayer % 5 == 0 ? 2 : 1;
    const auto* special = TableManagers::RowOf<Rows::DRBlindBoxSpecialReward>(row);
    blindBoxInfos =
        special ? Options(special->SpeicalReward()) : std::vector<std::shared_ptr<BlindBoxInfo>>{};
    if (!special) engine::Log::Error("Blind box: no special reward row " + std::to_string(row));
    // The buttons below index the options by position, so the count has to match exactly. An entry
    // that Options rejected makes the list too short and ends here, and SureReward tests the same
    // size, so such a list cannot be confirmed.
    if (blindBoxInfos.size() != size_t(OptionCount)) {
        engine::Log::Error("Blind box: special reward row " + std::to_string(row) + " does not offer " +
                           std::to_string(OptionCount) + " options");
        return;
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::Button* button = buttons[i].Get();
        if (!button) continue;
        const BlindBoxInfo& option = *blindBoxInfos[i];
        if (auto* icon = button->gameObject()->FindChild("Icon"))
            if (auto* image = icon->Get<engine::Image>())
                image->SetSpriteName(BlindBoxPrizeIcon(1, option.ItemId));
        if (auto* label = button->gameObject()->FindChild("Text"))
            SetText(label->Get<engine::Text>(),
                    BlindBoxAmountText(option.ItemId, option.ItemNum.value_or("")));
    }
}

void BlindBoxSelectPanel::SetRewardOnClick(int index) {
    isSelect = true;
    m_index = index;
    // Passes over all the buttons, so picking a second option also takes the highlight off the
    // first.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) SetShown(buttons[i]->gameObject()->FindChild("Bg"), int(i) + 1 == index);
}

void BlindBoxSelectPanel::SureReward() {
    if (!isSelect) return FormTips::AtTouchPixels("51149", 500.f, 2.5f);
    // A choice can be made even when SetUI stopped at a wrong option count, so size and index are
    // tested again before the list is read.
    if (blindBoxInfos.size() != size_t(OptionCount) || m_index < 1 || m_index > OptionCount) return;
    auto& data = *SaveBlindBoxMgr::Instance().saveData;
    data.isSelectBigReward = true;
    // The save gets its own copy, so later changes to the panel's option objects do not reach the
    // stored reward.
    data.bigReward = std::make_shared<BlindBoxInfo>(*blindBoxInfos[size_t(m_index - 1)]);
    BoxRecord(Format("Event_CaveA_CBR_{0}", data.bigReward->ItemId));
    // Fired only after the save holds the choice, because the form's redraw reads the big reward
    // from there.
    FireEvent<BlindBoxEventArgs>(this, BlindBoxEventArgs::Redraw);
    OnClose();
}

void BlindBoxSelectPanel::OnClose() {
    SetShown(gameObject(), false);
}

// ---------------------------------------------------------------- next-layer panel

void BlindBoxClearPanel::Init() {
    engine::GameObject* go = gameObject();
    titleTxt = WidgetPart(go, kTitle, this);
    trueTxt = WidgetPart(go, kTrueText, this);
    falseTxt = WidgetPart(go, kFalseText, this);
    trueBtn = WidgetPart(go, kTrue, this);
    falseBtn = WidgetPart(go, kFalse, this);
    if (trueBtn) trueBtn->OnClick().Add([this] { OnClear(); });
    if (falseBtn) falseBtn->OnClick().Add([this] { OnClose(); });
}

void BlindBoxClearPanel::SetUI() {
    SetText(titleTxt.Get(), BoxText("51143"));
    SetText(trueTxt.Get(), BoxText("51144"));
    SetText(falseTxt.Get(), BoxText("51145"));
}

void BlindBoxClearPanel::OnClear() {
    // The layer goes up before NextBlindBoxData is called, so that call already finds the new
    // number in the save.
    SaveBlindBoxMgr::Instance().saveData->curDigLayer += 1;
    if (WelfareSystem* welfare = WelfareSystem::Instance()) welfare->NextBlindBoxData();
    BoxRecord("Event_CaveA_Next");
    OnClose();
}

void BlindBoxClearPanel::OnClose() {
    SetShown(gameObject(), false);
}

// ---------------------------------------------------------------- help panel

void BlindBoxHelpPanel::Init() {
    helpTxt = WidgetPart(gameObject(), kHelpText, this);
    closeBtn = WidgetPart(gameObject(), kClose, this);
    if (closeBtn) closeBtn->OnClick().Add([this] { OnClose(); });
}

void BlindBoxHelpPanel::SetUI() {
    std::string text = BoxText("51108");
    // The text holds a backslash followed by the letter n as two characters, and each pair becomes
    // one real line break. The search goes on one place further because the replacement is a
    // single character.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    SetText(helpTxt.Get(), text);
}

void BlindBoxHelpPanel::OnClose() {
    SetShown(gameObject(), false);
}

// ---------------------------------------------------------------- task rows

std::string UIBlindBoxTaskInfo::Points(const DRTask& task) {
    // Cuts at the first bar only: "4|20" gives "20", while "30|7|5" would give "7|5". An award
    // without a bar gives an empty text.
    const std::string& award = task.Award01();
    const size_t bar = award.find('|');
    return bar == std::string::npos ? std::string() : award.substr(bar + 1);
}

void UIBlindBoxTaskInfo::InitUI() {
    engine::GameObject* go = gameObject();
    taskBtn = WidgetPart(go, kButton, this);
    taskTxt = WidgetPart(go, kButtonText, this);
    finishIcon = WidgetPart(go, kFinish, this);
    nameTxt = WidgetPart(go, kName, this);
    pointTxt = WidgetPart(go, kPoint, this);
    if (taskBtn) taskBtn->OnClick().Add([this] { GetPoint(); });
}

void UIBlindBoxTaskInfo::SetUI(const DRTask& task) {
    // Keeps a pointer to the table row, which must stay valid as long as this row does. GetPoint
    // needs it later to claim the task and to draw the row again.
    m_dRTask = &task;
    const std::string msg = BoxText(task.Msg());
    if (msg.empty()) engine::Log::Error("Blind box: dig task text " + task.Msg() + " has no translation");
    userTaskInfo = DigTaskRecord(task.Id());
    // Without a saved record the row keeps the template's texts, and its button does nothing
    // because GetPoint makes the same check.
    if (!userTaskInfo) return;
    // The message takes three values with the target in the middle, so a pattern
    // "Dig{0}{1}{2}times" with target 10 reads "Dig 10 times".
    SetText(nameTxt.Get(), BoxFormat(msg, " ", task.TaskTarget(), " "));
    SetText(pointTxt.Get(), BoxText("51114") + "\uFF1A" + Points(task));
    // Undoes what the finished case sets, because the same row can be drawn more than once.
    SetShown(taskBtn.Get(), true);
    SetShown(finishIcon.Get(), false);
    const auto* handler = DTTaskMgr::Instance().GetTaskHandlerByTaskId(task.Id(), TaskType::DigTask);
    switch (userTaskInfo->taskState) {
    // Both states look alike. The label depends on whether the task's handler can take the player
    // somewhere, and a missing handler counts as no.
    case TaskState::Start:
    case TaskState::Show:
        if (auto* image = taskBtn ? taskBtn->gameObject()->Get<engine::Image>() : nullptr)
            image->SetSpriteName("Common/button_lvse_2");
        SetText(taskTxt.Get(), BoxText(handler && handler->CanJump() ? "36001" : "36193"));
        break;
    case TaskState::Complete:
        if (auto* image = taskBtn ? taskBtn->gameObject()->Get<engine::Image>() : nullptr)
            image->SetSpriteName("Common/button_chengse");
        SetText(taskTxt.Get(), BoxText("36000"));
        break;
    // Any other state swaps the button for the finish mark. The record is sent on every drawing of
    // such a row, so it counts drawings and not claims.
    default:
        SetShown(taskBtn.Get(), false);
        SetShown(finishIcon.Get(), true);
        BoxRecord(Format("Event_CaveA_CM_{0}", task.Id()));
        break;
    }
}

void UIBlindBoxTaskInfo::GetPoint() {
    if (!m_dRTask || !userTaskInfo) return;
    const int taskId = m_dRTask->Id();
    // The claim comes first, then the row is drawn again, which looks its record up afresh in both
    // lists. The event goes last, so the form reads the points and the badge after the claim.
    if (userTaskInfo->taskState == TaskState::Complete) {
        Port<ITaskMainMgr>::Get().ReceiveMainTask(taskId, TaskType::DigTask, false, false);
        FormTips::TextAtTouch(BoxFormat(BoxText("51200"), Points(*m_dRTask)), 0.1f, 3.5f);
        SetUI(*m_dRTask);
        FireEvent<BlindBoxEventArgs>(this, BlindBoxEventArgs::TaskClaimed);
        return;
    }
    const auto* handler = DTTaskMgr::Instance().GetTaskHandlerByTaskId(taskId, TaskType::DigTask);
    if (!handler || !handler->CanJump()) return;
    // Zero from TaskJump means that the jump worked, and any other result only shows a tip and
    // leaves the form open.
    if (Port<ITaskMainMgr>::Get().TaskJump(taskId, TaskType::DigTask) == 0) {
        // The player was taken where the task is done.
        if (UIBlindBox* form = UIBlindBox::Open()) form->Close();
    } else {
        FormTips::AtTouch("36351", 0.1f, 3.5f);
    }
}

void UIBlindBoxTaskInfo::OnClose() {
    SetShown(gameObject(), false);
}

// ---------------------------------------------------------------- task panel

void BlindBoxTaskPanel::Init() {
    engine::GameObject* go = gameObject();
    taskTxt = WidgetPart(go, kMission, this);
    pointTxt = WidgetPart(go, kPoints, this);
    stateTxt = WidgetPart(go, kStatus, this);
    closeBtn = WidgetPart(go, kClose, this);
    scrollRectPanel = WidgetPart<engine::GameObject>(go, kList, this);
    m_taskInfo = WidgetPart<engine::GameObject>(go, kRow, this);
    // The row in the template serves only as a pattern for cloning, so it stays hidden and each
    // copy is switched on by itself.
    SetShown(m_taskInfo.Get(), false);
    if (closeBtn) closeBtn->OnClick().Add([this] { OnClose(); });
    // The task rows are read once here, while their progress is looked up again each time SetUI
    // builds the list.
    dRTaskInfos = DTTaskMgr::Instance().GetAllDataRows(TaskType::DigTask);
}

void BlindBoxTaskPanel::SetUI() {
    SetText(taskTxt.Get(), BoxText("51112"));
    SetText(pointTxt.Get(), BoxText("51114"));
    SetText(stateTxt.Get(), BoxText("51115"));
    // The list is rebuilt from nothing on every call, so old rows go first, or each opening would
    // add a second set below them.
    for (auto& row : allTaskInfo)
        if (row) engine::Destroy(row->gameObject());
    allTaskInfo.clear();
    if (!m_taskInfo || !scrollRectPanel) return;
    for (const DRTask* task : dRTaskInfos) {
        if (!task) continue;
        engine::GameObject* copy = engine::Clone(*m_taskInfo.Get(), scrollRectPanel.Get(), false);
        SetShown(copy, true);
        UIBlindBoxTaskInfo* row = PanelOn<UIBlindBoxTaskInfo>(copy);
        // InitUI finds the widgets that SetUI writes to, so it has to come first. Each copy is
        // new, so its button gets one listener.
        row->InitUI();
        row->SetUI(*task);
        allTaskInfo.emplace_back(row);
    }
}

void BlindBoxTaskPanel::OnClose() {
    SetShown(gameObject(), false);
}

// ---------------------------------------------------------------- the form

UIBlindBox* UIBlindBox::Open() {
    // Looks the form up through the UI service and creates nothing. The result is null when there
    // is no service, no such form or a form of another type.
    auto* ui = framework::Svc<framework::UIService>();
    auto* form = ui ? UIExtension::GetUIForm(*ui, UIFormId::UIBlindBox) : nullptr;
    return form ? dynamic_cast<UIBlindBox*>(form) : nullptr;
}

void UIBlindBox::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    saveScoreItem = SaveBagMgr::Instance().GetItem(Constant::ItemId::scorePoint, false);
    durationTxt = Widget(kDuration);
    rewardTxt = Widget(kRewardTxt);
    tipTxt = Widget(kTipTxt);
    pointTxt = Widget(kPointTxt);
    layerTxt = Widget(kLayerTxt);
    textEvent = Widget(kTextEvent);
    SetShown(textEvent.Get(), false);
    bigRewardIcon = Widget(kRewardIcon);
    bigRewardNum = Widget(kRewardNum);
    bagBtn = Widget(kBag);
    taskBtn = Widget(kTask);
    helpBtn = Widget(kHelp);
    rewardBtn = Widget(kRewardBtn);
    closeBtn = Widget(kClose);
    if (bagBtn) bagBtn->OnClick().Add([this] { OnBag(); });
    if (taskBtn) taskBtn->OnClick().Add([this] { OnTask(); });
    if (helpBtn) helpBtn->OnClick().Add([this] { OnHelp(); });
    if (rewardBtn) rewardBtn->OnClick().Add([this] { OnReward(); });
    if (closeBtn) closeBtn->OnClick().Add([this] { OnClose(); });

    AddDigNumBtn = Widget(kAdd);
    AddPointBtn = Widget(kDevButton);
    OpenBoxNum = 0;
    engine::Prefs::SetInt("Key1", OpenBoxNum);
#if ANT_DEVELOPER_TOOLS
    if (AddDigNumBtn)
        AddDigNumBtn->OnClick().Add([this] {
            ++OpenBoxNum;
            SetText(Widget(kAddText), "+1:" + std::to_string(OpenBoxNum));
            engine::Prefs::SetInt("Key1", OpenBoxNum);
        });
    if (AddPointBtn)
        AddPointBtn->OnClick().Add([this] {
            SaveBagMgr::Instance().AddItem(Constant::ItemId::scorePoint, DevPoints, true);
            RefreshPoints();
            OpenBoxNum = 0;
            engine::Prefs::SetInt("Key1", OpenBoxNum);
        });
#endif
    // This stands outside the #if, so both buttons start hidden in every build, and the developer
    // build only adds their click handlers.
    SetShown(AddDigNumBtn.Get(), false);
    SetShown(AddPointBtn.Get(), false);

    // The panels have to exist before any cell is built, because SetBlindBox hands the clear panel
    // to each cell.
    blindBoxHelpPanel = PanelOn<BlindBoxHelpPanel>(Widget<engine::GameObject>(kHelpPanel));
    blindBoxTaskPanel = PanelOn<BlindBoxTaskPanel>(Widget<engine::GameObject>(kTaskPanel));
    blindBoxSelectPanel = PanelOn<BlindBoxSelectPanel>(Widget<engine::GameObject>(kSelectPanel));
    blindBoxClearPanel = PanelOn<BlindBoxClearPanel>(Widget<engine::GameObject>(kClearPanel));
    if (blindBoxHelpPanel) blindBoxHelpPanel->Init();
    if (blindBoxTaskPanel) blindBoxTaskPanel->Init();
    if (blindBoxSelectPanel) blindBoxSelectPanel->Init();
    if (blindBoxClearPanel) blindBoxClearPanel->Init();
    // The task panel is left out here because OnOpen fills it and then hides it.
    for (engine::Component* panel : std::initializer_list<engine::Component*>{
             blindBoxHelpPanel.Get(), blindBoxSelectPanel.Get(), blindBoxClearPanel.Get()})
        SetShown(panel, false);
    scrollRectPanel = Widget<engine::GameObject>(kGrid);
    uIBlindBoxInfo1 = Widget<engine::GameObject>(kCell1);
    uIBlindBoxInfo2 = Widget<engine::GameObject>(kCell2);
    SetShown(uIBlindBoxInfo1.Get(), false);
    SetShown(uIBlindBoxInfo2.Get(), false);
    if (WelfareSystem* welfare = WelfareSystem::Instance()) welfare->InitBlindBoxData();
}

void UIBlindBox::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    m_saveBlindBoxData = SaveBlindBoxMgr::Instance().saveData;
    m_saveBlindBoxData->isOPenUI = false;
    // The check stops an opening with a live subscription from adding another one. OnDisabled ends
    // it, so the next opening subscribes again.
    if (!m_OnBlindBox.Active())
        m_OnBlindBox.Subscribe<BlindBoxEventArgs>([this](BlindBoxEventArgs& e) { ReflashBlindBox(e); });
    BoxRecord("Activity_DigMineOpen");
    if (blindBoxTaskPanel) {
        // Filled while the form opens and hidden right after. OnTask fills it again, so the player
        // sees the task states of that moment.
        blindBoxTaskPanel->SetUI();
        SetShown(blindBoxTaskPanel.Get(), false);
    }
    SetBigReward();
    SetBlindBox();
    SetText(durationTxt.Get(), BoxFormat(BoxText("51155"), Constant::Config::digActiveDuration / 3600));
    SetText(rewardTxt.Get(), BoxText("51139"));
    SetText(tipTxt.Get(), BoxText("51140"));
    RefreshPoints();
    SetText(layerTxt.Get(), BoxText("51146") + std::to_string(m_saveBlindBoxData->curDigLayer));
    CheckTaskRed();
}

void UIBlindBox::OnClose(bool isShutdown, const framework::UserData& userData) {
    // The red points are checked again as the form goes away, since digging and claiming may have
    // changed them.
    Port<IRedPoints>::Get().CheckWar();
    UGuiForm::OnClose(isShutdown, userData);
}

void UIBlindBox::OnDisabled() {
    m_OnBlindBox.Unsubscribe();
}

void UIBlindBox::RefreshPoints() {
    SetText(pointTxt.Get(), BoxText("51147") + std::to_string(SaveBlindBoxMgr::Points()));
}

void UIBlindBox::SetBigReward() {
    engine::GameObject* item = Widget<engine::GameObject>(kRewardItem);
    const auto& data = *SaveBlindBoxMgr::Instance().saveData;
    if (!data.isSelectBigReward || !data.bigReward) return SetShown(item, false);
    SetShown(item, true);
    // Only type 1 is drawn, the type that the select panel gives its options. For another type the
    // slot is shown with whatever icon and amount it already had.
    if (data.bigReward->ItemType != 1) return;
    if (bigRewardIcon) bigRewardIcon->SetSpriteName(BlindBoxPrizeIcon(1, data.bigReward->ItemId));
    SetText(bigRewardNum.Get(),
            BlindBoxAmountText(data.bigReward->ItemId, data.bigReward->ItemNum.value_or("")));
}

void UIBlindBox::SetBlindBox() {
    // All cells are destroyed and made again, so a cell pointer must not be kept across a redraw.
    for (auto& cell : uIBlindBoxInfos)
        if (cell) engine::Destroy(cell->gameObject());
    uIBlindBoxInfos.clear();
    if (!scrollRectPanel || !uIBlindBoxInfo1 || !uIBlindBoxInfo2) return;
    const auto& cells = SaveBlindBoxMgr::Instance().saveData->blindBoxInfos;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Alternating the two templates over rows of five gives a chequered board: cell 1 uses the
        // first, cell 2 the second, and cell 6 below cell 1 uses the second as well.
        engine::GameObject* from = (i % 2 == 0 ? uIBlindBoxInfo1 : uIBlindBoxInfo2).Get();
        engine::GameObject* copy = engine::Clone(*from, scrollRectPanel.Get(), false);
        copy->SetName("Cell" + std::to_string(i + 1));
        SetShown(copy, true);
        UIBlindBoxInfo* cell = PanelOn<UIBlindBoxInfo>(copy);
        cell->Init(blindBoxClearPanel.Get());
        // Both callbacks are in place before SetUI, so a cell has them from its first drawing.
        // They capture the form, so a cell must not call them once the form is gone.
        cell->SpecailAwardAction = [this](int itemId, int boxId) { GetSpecialAward(itemId, boxId); };
        cell->PlayEventAction = [this](int itemType, int itemId, glm::vec3 at) {
            PlayEventAction(itemType, itemId, at);
        };
        cell->SetUI(cells[i], int(i) + 1);
        uIBlindBoxInfos.emplace_back(cell);
    }
}

void UIBlindBox::ReflashBlindBox(BlindBoxEventArgs& e) {
    // Only Redraw rebuilds the board. Other events, such as a claimed task, leave the cells alone
    // and refresh just the points and the badge.
    if (e.actionId == BlindBoxEventArgs::Redraw) {
        SetText(layerTxt.Get(),
                BoxText("51146") + std::to_string(SaveBlindBoxMgr::Instance().saveData->curDigLayer));
        SetBigReward();
        SetBlindBox();
    }
    RefreshPoints();
    CheckTaskRed();
}

void UIBlindBox::CheckTaskRed() {
    engine::GameObject* badge = Widget<engine::GameObject>(kTaskRed);
    if (!badge) return;
    bool complete = false;
    // Tasks that are complete but unclaimed are looked for in the unfinished list, so one such
    // task is enough to light the badge.
    for (const auto& info : *DigTasks(false))
        if (info && info->taskState == TaskState::Complete) complete = true;
    if (complete) {
        // The animation starts or stops only when the badge changes, so a refresh that alters
        // nothing does not restart it.
        if (!badge->IsActiveSelf()) {
            SetShown(badge, true);
            RedPointHelper::PlayRedAni(badge);
        }
    } else if (badge->IsActiveSelf()) {
        SetShown(badge, false);
        RedPointHelper::StopRedAni(badge);
    }
}

UIBlindBoxInfo* UIBlindBox::Cell(int boxId) const {
    // Box ids start at 1, so box 1 is index 0. Zero, negative or too large ids give null, and
    // callers have to check for it.
    if (boxId < 1 || size_t(boxId) > uIBlindBoxInfos.size()) return nullptr;
    return uIBlindBoxInfos[size_t(boxId - 1)].Get();
}

std::vector<int> UIBlindBox::Neighbours(int boxId) {
    // Finds the boxes above, below, left and right on a board of 25 numbered row by row. The tests
    // on the remainder by 5 stop a step from wrapping into another row: box 6 gives 1, 11 and 7
    // but not 5, and box 25 gives 20 and 24.
    std::vector<int> out;
    if (boxId - 5 > 0) out.push_back(boxId - 5);
    if (boxId + 5 <= 25) out.push_back(boxId + 5);
    if (boxId - 1 >= 1 && (boxId - 1) % 5 != 0) out.push_back(boxId - 1);
    if (boxId % 5 != 0 && boxId + 1 <= 25) out.push_back(boxId + 1);
    return out;
}

void UIBlindBox::GetSpecialAward(int itemId, int boxId) {
    // Returns the cell only if it exists, has data and is still in state None, so boxes that are
    // already open are passed over.
    const auto closed = [this](int id) {
        UIBlindBoxInfo* cell = Cell(id);
        return cell && cell->m_blindBoxInfo && cell->m_blindBoxInfo->boxState == BoxState::None ? cell
                                                                                                : nullptr;
    };
    switch (itemId) {
    case 1:
        for (int id : Neighbours(boxId))
            if (UIBlindBoxInfo* cell = closed(id)) cell->PlayBoomEffect();
        return;
    case 2: {
        std::vector<UIBlindBoxInfo*> left;
        for (int id = 1; id <= int(uIBlindBoxInfos.size()); ++id)
            if (UIBlindBoxInfo* cell = closed(id)) left.push_back(cell);
        // The test for an empty list keeps the draw from running without a candidate. The draw is
        // used directly as an index, so it relies on Rng::Int leaving out its upper bound: with
        // three boxes left it has to give 0 to 2.
        if (!left.empty()) left[size_t(engine::Rng::Int(0, int(left.size())))]->PlayBoomEffect();
        return;
    }
    case 3: {
        // The points are added whether or not the cell is found. A missing cell only means that
        // the flying text starts from the origin.
        SaveBagMgr::Instance().AddItem(Constant::ItemId::scorePoint, 2, true);
        UIBlindBoxInfo* cell = Cell(boxId);
        NumbersFlyUp(textEvent.Get(), BoxText("51152"), 2.f,
                     cell ? cell->transform()->position() : glm::vec3(0.f), 30.f,
                     glm::vec4(0.f, 0.6f, 0.f, 1.f), 2.f);
        RefreshPoints();
        return;
    }
    default:
        return;
    }
}

void UIBlindBox::PlayEventAction(int itemType, int itemId, const glm::vec3& position) {
    if (itemType != 1 && itemType != 2) return;
    IconFlyCompoment* fly = GameEntry::IconFly();
    if (!fly || !bagBtn) return;
    const engine::Camera* camera = engine::UiMath::CameraFor(gameObject());
    // Both ends go through the same camera into screen positions, so the cell and the bag button
    // are measured in the same space.
    const glm::vec2 start = engine::UiMath::WorldToScreen(camera, position);
    const glm::vec2 end = engine::UiMath::WorldToScreen(camera, bagBtn->transform()->position());
    fly->ShowFlyDebris("IconDigReward",
                       {IconData{BlindBoxPrizeIcon(itemType, itemId), glm::vec3(start, 0.f), glm::vec3(0.f)}},
                       glm::vec3(end, 0.f), true);
}

void UIBlindBox::NumbersFlyUp(engine::Text* label, const std::string& text, float time,
                              const glm::vec3& position, float offsetY, const glm::vec4& color,
                              float destroyTime) {
    if (!label) return;
    engine::Transform* parent = label->transform()->parent();
    // Works on a copy, so the label itself stays hidden as a pattern and several texts can fly at
    // once.
    engine::GameObject* copy = engine::Clone(*label->gameObject(), parent ? parent->gameObject() : nullptr);
    SetShown(copy, true);
    if (auto* t = copy->Get<engine::Text>()) {
        t->alignment = engine::TextAlign::MiddleLeft;
        t->fontSize = int(float(label->fontSize) * 1.5f);
        t->SetText(text);
        // An all-zero colour stands for "none given" and turns into plain green.
        t->color = color == glm::vec4(0.f) ? glm::vec4(0.f, 1.f, 0.f, 1.f) : color;
    }
    copy->transform()->SetPosition(position + glm::vec3(3.f, 0.f, 0.f));
    // offsetY pixels of a 1920-high screen: as many units of the form's canvas.
    const float y = copy->transform()->localPosition().y + offsetY;
    platform::Tweens::LocalMoveY(copy->transform(), y, time).Ease(platform::Ease::OutBack);
    // Destruction runs on its own timer and does not wait for the move, so destroyTime should not
    // be shorter than time. The points text passes 2 for both.
    engine::Destroy(copy, destroyTime);
}

void UIBlindBox::OnReward() {
    // The big reward can be chosen only while none is set, so once the save marks a choice,
    // further clicks do nothing.
    if (SaveBlindBoxMgr::Instance().saveData->isSelectBigReward || !blindBoxSelectPanel) return;
    SetShown(blindBoxSelectPanel.Get(), true);
    blindBoxSelectPanel->SetUI();
}

void UIBlindBox::OnHelp() {
    if (!blindBoxHelpPanel) return;
    SetShown(blindBoxHelpPanel.Get(), true);
    blindBoxHelpPanel->SetUI();
}

void UIBlindBox::OnTask() {
    BoxRecord("Event_CaveA_ViweM");
    if (!blindBoxTaskPanel) return;
    SetShown(blindBoxTaskPanel.Get(), true);
    blindBoxTaskPanel->SetUI();
}

void UIBlindBox::OnBag() {
    FormTips::Open(UIFormId::UIBag);
    BoxRecord("Main_Bag");
}

// The handler of the close button, apart from the overload with arguments that does the closing
// work. It records the click and then asks the form to close.
void UIBlindBox::OnClose() {
    BoxRecord("Activity_DigMineClose");
    Close();
}

} // namespace Moru
