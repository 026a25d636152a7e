/*
 * Draws the task form: two tabbed pages of task cells, each page with a chest for reaching a count
 * of claimed tasks. UITask switches pages and calls the page's OnOpen, which loads the save record
 * and chest row of the current world; RefreshMainTask then hands tasks to cells and
 * RefreshNodeBarUI draws the chest. A press on a cell comes back to the page, which claims the
 * task or jumps to it through TaskMainMgr. Pages and TaskMainMgr work on the same saved counts, so
 * a page has to redraw after a claim.
 */
#include "meta/tasks/UITask.h"

#include <algorithm>

#include "core/AsciiText.h"
#include "core/Format.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "core/Port.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "formulas/StringMgr.h"
#include "formulas/UIUtility.h"
#include "framework/DataTable.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/MetaEvents.h"
#include "meta/redpoints/RedPointSystem.h"
#include "meta/tasks/TaskMainMgr.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/RedPointHelper.h"
#include "shell/forms/UIGreySystem.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/MergedTableMgrs.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/TaskGuideMgrs.h"
#include "tables/managers/WorldTableMgrs.h"

namespace Moru {

namespace {

// Opening tags only; SwitchTaskPanel adds the closing tag after the label's text.
constexpr const char* SelectedTab = "<color=#C77A41>";
constexpr const char* OtherTab = "<color=#F1C19C>";
template <class W> auto* Part(const engine::Component* owner, const W& widget) {
    return WidgetPart(owner->gameObject(), widget, owner);
}

// Registers the badge under the first task key, with subKey naming the single badge. Callers pass
// null for a badge object their page doesn't have.
void BindBadge(const std::string& subKey, engine::GameObject* badge, engine::Text* count = nullptr) {
    Port<IRedPoints>::Get().Init(RedPointSystem::Task()[0], subKey, badge, nullptr, count);
}

// A task row's awards as its cells show them: the first, the second when set, the third
// only after a second.
std::vector<std::string> ShownAwards(const std::string& award01, const std::string& award02,
                                     const std::string& award03) {
    std::vector<std::string> awards = {award01};
    if (!award02.empty()) {
        awards.push_back(award02);
        if (!award03.empty()) awards.push_back(award03);
    }
    return awards;
}

} // namespace

// ---- the cell ---------------------------------------------------------------------------

void UITaskInfo::OnCreate() {
    m_Button = Part(this, kButton);
}

// Rewards are filled for main and growth tasks that have a row; otherwise the slots keep what they
// showed. A null task sets the id to 0 and leaves the rest of the cell as drawn, since
// RefreshState returns without info.
void UITaskInfo::SetInfo(const std::shared_ptr<UserTaskInfo>& task) {
    info = task;
    id = task ? task->Id : 0;
    if (task && (task->taskType == TaskType::MainTask || task->taskType == TaskType::GrowthTask))
        if (const DRTask* row = DTTaskMgr::Instance().GetDataById(id, task->taskType))
            SetReward(row->Award01(), row->Award02(), row->Award03());
    RefreshState();
}

// An award reads "item|amount": "101|2" shows the icon of item 101 and the text "2". A slot is
// hidden when its award is absent, has no bar or has no number before the bar, so slots left over
// from an earlier task don't stay visible.
void UITaskInfo::SetReward(const std::string& award01, const std::string& award02,
                           const std::string& award03) {
    const std::vector<std::string> awards = ShownAwards(award01, award02, award03);
    const std::array<std::array<const WidgetPath*, 3>, 3> slots = {
        {{&kReward01, &kReward01Icon, &kReward01Text},
         {&kReward02, &kReward02Icon, &kReward02Text},
         {&kReward03, &kReward03Icon, &kReward03Text}}};
    for (size_t i = 0; i < slots.size(); ++i) {
        engine::GameObject* slot = WidgetPart<engine::GameObject>(gameObject(), *slots[i][0]);
        const size_t bar = i < awards.size() ? awards[i].find('|') : std::string::npos;
        int itemId = 0;
        // The missing-bar test has to come first: it also covers a slot index beyond the awards,
        // which must not be read.
        if (bar == std::string::npos || !TryParseInt(std::string_view(awards[i]).substr(0, bar), itemId)) {
            FormWidgets::SetShown(slot, false);
            continue;
        }
        FormWidgets::SetShown(slot, true);
        std::string amount = awards[i].substr(bar + 1);
        const auto* item = DTItemMgr::Instance().GetDataById(itemId);
        if (auto* icon = WidgetPart<engine::Image>(gameObject(), *slots[i][1]); icon && item)
            icon->SetSpriteName(item->Icon());
        // Items counted in big numbers have their amount reformatted for display. Text that can't
        // be parsed is logged and shown as it stands in the table.
        if (item && item->IsIdleNum()) {
            try {
                amount = IdleNum(amount).ToString();
            } catch (const std::exception&) {
                engine::Log::Error(Format("task {0}: reward amount '{1}' is no big number", id, amount));
            }
        }
        FormWidgets::SetText(WidgetPart<engine::Text>(gameObject(), *slots[i][2]), amount);
    }
}

// Redraws what depends on progress and state, leaving the rewards alone, so TaskEvent can call it
// for a single cell. It also stores canJump, which the button handler reads at the time of the
// press.
void UITaskInfo::RefreshState() {
    if (!info) return;
    auto& tasks = TaskMainMgr::Instance();
    FormWidgets::SetText(Part(this, kRequire),
                         tasks.GetTaskMsg(id, info->taskType) + tasks.GetProgMsg(id, info->taskType, false));
    SetBar();
    const auto* handler = DTTaskMgr::Instance().GetTaskHandlerByTaskId(id, info->taskType);
    canJump = handler && handler->CanJump();
    engine::Button* button = m_Button.Get();
    auto* label = Part(this, kButtonText);
    auto* image = button ? button->gameObject()->Get<engine::Image>() : nullptr;
    const bool finished = info->taskState == TaskState::Finish;
    FormWidgets::SetShown(label, !finished);
    // A finished task's button is made transparent and not interactable rather than deactivated;
    // the finish mark is shown in its place. The next task shown in this cell restores both.
    if (image) image->color = glm::vec4(1.f, 1.f, 1.f, finished ? 0.f : 1.f);
    if (button) button->SetInteractable(!finished);
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kFinish), finished);
    if (info->taskState == TaskState::Complete) {
        FormWidgets::SetText(label, FormTips::Text("36000"));
        if (image) image->SetSpriteName("Common/button_chengse");
    } else if (info->taskState == TaskState::Start || info->taskState == TaskState::Show) {
        // Without a jump target the button gets a different text but the same picture; the press
        // then does nothing, because the page's handler returns when canJump is false.
        FormWidgets::SetText(label, FormTips::Text(canJump ? "36001" : "36193"));
        if (image) image->SetSpriteName("Common/button_lvse_2");
    }
}

void UITaskInfo::SetBar() {
    if (!info) return;
    auto* bar = Part(this, kBar);
    if (!bar) return;
    // Progress may pass the target, so the scale is capped: 0.4 draws the bar at 40 percent of its
    // width, and 1.5 draws it full.
    const float fill = std::min(TaskMainMgr::Instance().GetTaskBar(id, info->taskType), 1.f);
    bar->transform()->SetLocalScale(glm::vec3(fill, 1.f, 1.f));
}

void UITaskInfo::OnButton(std::function<void(bool)> callBack) {
    engine::Button* button = m_Button.Get();
    if (!button) return;
    // The page binds again at each refresh. Without clearing, one press would also run the
    // handlers of tasks this cell showed earlier.
    button->OnClick().Clear();
    button->OnClick().Add([this, callBack = std::move(callBack)] {
        if (callBack) callBack(canJump);
    });
}

void UITaskInfo::SetIsBtnGrey(bool grey) {
    if (engine::Button* button = m_Button.Get())
        UIGreySystem::Instance()->SetImageGrey(button->gameObject(), grey);
}

void UITaskInfo::SetStar(engine::GameObject* starRow, int star) {
    if (starRow) UIUtility::SetSpecialAntStar(starRow->transform(), star);
}

// ---- the spare cell ---------------------------------------------------------------------

void UITaskGame::SetInfo(const std::shared_ptr<UserTaskInfo>& task) {
    if (!task) return;
    id = task->Id;
    std::string msg, target, award01, award02, award03;
    auto* tables = framework::Svc<framework::DataTableService>();
    // Generic because the two tables have different row types that offer the same getters.
    auto fill = [&](const auto* row) {
        if (!row) {
            engine::Log::Error(Format("task cell: task {0} has no row", id));
            return;
        }
        msg = row->Msg();
        target = row->TaskTarget();
        award01 = row->Award01();
        award02 = row->Award02();
        award03 = row->Award03();
    };
    if (task->taskType == TaskType::MainTask) {
        auto* table = tables ? tables->GetDataTable<Rows::DRTaskMain>() : nullptr;
        fill(table ? table->GetDataRow(id) : nullptr);
    } else {
        auto* table = tables ? tables->GetDataTable<Rows::DRTaskDaily>() : nullptr;
        fill(table ? table->GetDataRow(id) : nullptr);
    }
    FormWidgets::SetText(Part(this, kRequire), GetMsg(msg, target, *task));
    SetReward(award01, award02, award03);
    const bool complete = task->taskState == TaskState::Complete;
    FormWidgets::SetText(Part(this, kButtonText), FormTips::Text(complete ? "36000" : "36001"));
    if (engine::Button* button = Part(this, kButton))
        if (auto* image = button->gameObject()->Get<engine::Image>())
            image->SetSpriteName(complete ? "Common/button_chengse" : "Common/button_lvse_2");
}

std::string UITaskGame::GetMsg(const std::string& msg, const std::string& target, const UserTaskInfo& task) {
    // An underscore in the target marks a big number, whose progress is kept in curIdleNum instead
    // of curNum. With target "50" and curNum 12, the count after the message reads 12/50.
    const bool big = target.find('_') != std::string::npos;
    std::string shownTarget = target, progress = std::to_string(task.curNum);
    if (big) {
        progress = task.curIdleNum.ToString();
        try {
            shownTarget = IdleNum(target).ToString();
        } catch (const std::exception&) {
            engine::Log::Error(
                Format("task cell: target '{0}' of task {1} is no big number", target, task.Id));
        }
    }
    std::string text = FormTips::Text(msg);
    try {
        text = Format(text, shownTarget);
    } catch (const FormatException&) {
        // A message that isn't a valid pattern is shown unformatted, and the count is still
        // appended to it.
        engine::Log::Error("task cell: message " + msg + " is not a valid pattern");
    }
    return text +
           Format("\uFF08<color=#0078FF>{0}</color>/<color=#0078FF>{1}</color>\uFF09", progress, shownTarget);
}

// Unlike the other cell, the first part here is an award id, and the amount is the last part.
// "5|200" takes its icon from award row 5 and the amount 200. Fewer than two parts, or an id that
// isn't a number, hides the slot, and this is logged if an award was given.
void UITaskGame::SetReward(const std::string& award01, const std::string& award02,
                           const std::string& award03) {
    const std::vector<std::string> awards = ShownAwards(award01, award02, award03);
    const std::array<std::array<const WidgetPath*, 2>, 3> slots = {
        {{&kReward01, &kReward01Text}, {&kReward02, &kReward02Text}, {&kReward03, &kReward03Text}}};
    for (size_t i = 0; i < slots.size(); ++i) {
        auto* icon = WidgetPart<engine::Image>(gameObject(), *slots[i][0]);
        const std::vector<std::string_view> parts =
            i < awards.size() ? Ascii::Split(awards[i], "|", true) : std::vector<std::string_view>();
        int awardId = 0, itemId = 0;
        if (parts.size() < 2 || !TryParseInt(parts[0], awardId)) {
            if (i < awards.size())
                engine::Log::Error(Format("task cell {0}: award '{1}' is no award", id, awards[i]));
            FormWidgets::SetShown(icon, false);
            continue;
        }
        FormWidgets::SetShown(icon, true);
        const auto* award = TableManagers::RowOf<Rows::DRAward>(awardId);
        if (icon) {
            // Award 30 with at least three parts carries an item id in the second: "30|12|500"
            // shows the icon of item 12 and the amount 500. If that item has no row, the icon
            // stays unchanged.
            if (awardId == 30 && parts.size() > 2 && TryParseInt(parts[1], itemId)) {
                if (const auto* item = DTItemMgr::Instance().GetDataById(itemId))
                    icon->SetSpriteName(item->Icon());
            } else if (award) {
                icon->SetSpriteName(award->IconTask());
            }
        }
        const std::string amount(parts.back());
        // The award's type decides how the number is written; without an award row the raw text is
        // shown.
        FormWidgets::SetText(WidgetPart<engine::Text>(gameObject(), *slots[i][1]),
                             award ? StringMgr::GetNumberStr(award->AwardType(), amount, false) : amount);
    }
}

void UITaskGame::OnButton(std::function<void()> callBack) {
    engine::Button* button = Part(this, kButton);
    if (!button) return;
    button->OnClick().Clear();
    button->OnClick().Add([callBack = std::move(callBack)] {
        if (callBack) callBack();
    });
}

// ---- the pages --------------------------------------------------------------------------

void UITaskBase::OnCreate() {
    // Every child of the grid is a cell.
    if (engine::GameObject* grid = WidgetPart<engine::GameObject>(gameObject(), kGrid, this))
        for (size_t i = 0; i < grid->ChildCount(); ++i) {
            engine::GameObject* child = grid->Child(i);
            auto* cell = child->Get<UITaskInfo>();
            // The number of grid children limits how many tasks a page can show. A child that
            // already has the component keeps it.
            uiTaskInfoLst.emplace_back(cell ? cell : child->AddComponent<UITaskInfo>());
        }
    m_Box = Part(this, kBox);
    if (engine::Button* box = m_Box.Get()) box->OnClick().Add([this] { OnBox(); });
    if (engine::Button* go = Part(this, kGoto)) go->OnClick().Add([this] { OnGoto(); });
}

// The base call builds the cells; the task type set after it selects the save record, the chest
// rows and the events this page responds to.
void UITaskMain::OnCreate() {
    UITaskBase::OnCreate();
    taskType = TaskType::MainTask;
    BindBadge(RedPointSystem::Task()[3],
              Part(this, kBoxRedPoint) ? Part(this, kBoxRedPoint)->gameObject() : nullptr);
    BindBadge(RedPointSystem::Task()[5],
              Part(this, kGotoRedPoint) ? Part(this, kGotoRedPoint)->gameObject() : nullptr);
}

void UITaskGrowth::OnCreate() {
    UITaskBase::OnCreate();
    taskType = TaskType::GrowthTask;
    BindBadge(RedPointSystem::Task()[4],
              Part(this, kBoxRedPoint) ? Part(this, kBoxRedPoint)->gameObject() : nullptr);
}

void UITaskBase::OnEnabled() {
    // Subscribed only while the page is enabled. A page that was hidden catches up through OnOpen
    // when its tab is chosen.
    m_OnComplete.Subscribe<TaskCompleteArgs>([this](TaskCompleteArgs& e) { TaskEvent(e.taskInfo); });
}

void UITaskBase::OnDisabled() {
    m_OnComplete.Unsubscribe();
}

// Runs each time the tab is shown, not just once per form, because the world and its record may
// have changed since.
void UITaskBase::OnOpen(UITask* parent) {
    uiParent = parent;
    if (engine::Button* box = m_Box.Get()) {
        // Undoes the disabled, grey look that RefreshNodeBarUI gives the chest when all nodes are
        // done; nothing else on the page restores it.
        box->SetInteractable(true);
        if (auto* grey = UIGreySystem::Instance()) grey->SetImageGrey(box->gameObject(), false);
    }
    const int world = SavePlayerMgr::Instance().WorldId();
    // Dropped first, so a world without a record for this type doesn't keep the previous one. The
    // refresh methods return early while it is null.
    saveData.reset();
    if (auto* record = SaveWorldMgr::CurrentWorld().taskDataDic.TryGet(taskType)) saveData = *record;
    if (!saveData) return;
    curDRTaskNode = DTTaskNodeMgr::Instance().GetDataByWorld(world, saveData->curNodeId, taskType);
    totalNodeCount = DTTaskNodeMgr::Instance().GetTotalNodeCountByWorldId(world, taskType);
    if (const auto* scene = DTSceneMgr::Instance().GetDataById(world))
        FormWidgets::SetText(Part(this, kWorldName), Format(FormTips::Text(scene->WorldName()), world));
    RefreshMainTask();
}

void UITaskBase::RefreshMainTask() {
    if (!saveData) return;
    // Works on a copy of the list, so sorting for display doesn't reorder the saved tasks.
    std::vector<std::shared_ptr<UserTaskInfo>> tasks = saveData->unFinishTaskLst;
    // Claimable tasks come first and both groups keep their order: Start, Complete, Start,
    // Complete is shown as second, fourth, first, third.
    std::stable_partition(tasks.begin(), tasks.end(),
                          [](const auto& t) { return t && t->taskState == TaskState::Complete; });
    for (size_t i = 0; i < uiTaskInfoLst.size(); ++i) {
        UITaskInfo* cell = uiTaskInfoLst[i].Get();
        if (!cell) continue;
        if (i >= tasks.size() || !tasks[i]) {
            cell->gameObject()->SetActive(false);
            continue;
        }
        cell->gameObject()->SetActive(true);
        cell->SetInfo(tasks[i]);
        // The handler holds its own reference to the task, since the saved list can change before
        // the press. The state is read at the press, so a task completed after this refresh is
        // claimed rather than jumped to.
        const std::shared_ptr<UserTaskInfo> task = tasks[i];
        cell->OnButton([this, cell, task](bool canJump) {
            if (task->taskState == TaskState::Complete) {
                OnReceiveRewards(*cell, task->taskType);
                return;
            }
            if (!canJump) return;
            // A successful jump closes the whole form so the target can be seen; the two refusals
            // leave it open with a tip at the touch.
            switch (TaskMainMgr::Instance().TaskJump(task->Id, taskType)) {
            case TaskJumpResult::success:
                if (uiParent) uiParent->Close();
                return;
            case TaskJumpResult::unlock:
                FormTips::AtTouch("36350", 0.2f, 2.5f);
                return;
            case TaskJumpResult::CanNotJump:
                FormTips::AtTouch("36351", 0.2f, 2.5f);
                return;
            default:
                return;
            }
        });
    }
    RefreshNodeBarUI();
}

void UITaskBase::RefreshNodeBarUI() {
    if (!saveData) return;
    auto& tasks = TaskMainMgr::Instance();
    engine::Button* box = m_Box.Get();
    auto* barText = Part(this, kNodeBarText);
    auto* bar = Part(this, kNodeBar);
    // The chest stays live while nodes remain or tasks are unfinished; the other branch needs both
    // to have run out.
    if (saveData->curFinishNodeCount < totalNodeCount || !saveData->unFinishTaskLst.empty()) {
        const bool claimable = tasks.CanReceiveNodeReward(taskType);
        FormWidgets::SetText(Part(this, kBoxState), FormTips::Text(claimable ? "39020" : "39021"));
        if (box) {
            if (claimable)
                RedPointHelper::PlayRedAni(box->gameObject());
            else
                RedPointHelper::StopRedAni(box->gameObject());
        }
        const int done = saveData->curFinishTaskCount;
        if (curDRTaskNode) {
            const int target = curDRTaskNode->TargetCount();
            FormWidgets::SetText(barText, Format(FormTips::Text("39023"),
                                                 Format("<color=#00ff00>{0}</color>/{1}", done, target)));
            // With 3 claims of 5 the bar is filled to 0.6. A target of zero counts as full, which
            // avoids dividing by zero.
            if (bar) bar->SetFill(target > 0 ? float(done) / float(target) : 1.f);
            if (done == target) Port<IGameRecord>::Get().NormalRecord(Format("Task_completeMS_{0}", done));
        } else {
            // Without a chest row there is no target, so the count is shown against itself, 4 as
            // 4/4, with a full bar.
            FormWidgets::SetText(
                barText, Format(FormTips::Text("39023"), Format("<color=#00ff00>{0}</color>/{0}", done)));
            if (bar) bar->SetFill(1.f);
        }
    } else {
        if (box) {
            box->SetInteractable(false);
            if (auto* grey = UIGreySystem::Instance()) grey->SetImageGrey(box->gameObject(), true);
            RedPointHelper::StopRedAni(box->gameObject());
        }
        FormWidgets::SetText(Part(this, kBoxState), FormTips::Text("39022"));
        FormWidgets::SetText(barText, Format(FormTips::Text("39023"), "<color=#00ff00>0</color>/0"));
    }
    FormWidgets::SetText(Part(this, kTotalNode),
                         Format("{0}/{1}", saveData->curFinishNodeCount, totalNodeCount));
}

// The reward is paid from the row held in curDRTaskNode, and SetNextNodeData then needs that same
// row to subtract its count. The red points are checked last, when the counts are up to date.
void UITaskBase::OnBox() {
    auto& tasks = TaskMainMgr::Instance();
    if (!tasks.CanReceiveNodeReward(taskType) || !curDRTaskNode) {
        FormTips::AtTouch("39024", 0.2f, 2.5f);
        return;
    }
    tasks.ReceiveNodeTask(*curDRTaskNode, taskType);
    SetNextNodeData();
    Port<IRedPoints>::Get().CheckTask(taskType);
}

void UITaskBase::SetNextNodeData() {
    // The subtraction uses the row just claimed, so it has to happen before curDRTaskNode is
    // replaced. With a count of 7 and a target of 5, the next chest starts at 2.
    if (!saveData || !curDRTaskNode) return;
    // The claims beyond this chest's count carry over to the next one.
    saveData->curFinishTaskCount -= curDRTaskNode->TargetCount();
    if (totalNodeCount >= saveData->curNodeId)
        if (const auto* next = DTTaskNodeMgr::Instance().GetDataByWorld(SavePlayerMgr::Instance().WorldId(),
                                                                        saveData->curNodeId, taskType))
            curDRTaskNode = next;
    RefreshNodeBarUI();
}

// An unclaimed chest comes first, then the rebirth prompt. The prompt also needs a higher world to
// exist: if the highest is 5, world 4 can open it and world 5 gets the tip.
void UITaskBase::OnGoto() {
    auto& tasks = TaskMainMgr::Instance();
    if (tasks.CanReceiveNodeReward(taskType)) {
        FormTips::AtTouch("36007", 0.15f, 2.5f);
        return;
    }
    if (tasks.CanReborn() && SavePlayerMgr::Instance().WorldId() < DTSceneMgr::Instance().GetMaxWolrdId()) {
        FormTips::Open(UIFormId::UIRebornTipView);
        return;
    }
    FormTips::AtTouch("25148", 0.15f, 2.5f);
}

// Slides the cell out to the left, claims the task as the slide starts, and redraws the page when
// it ends. The id and type are copied up front, and the callbacks hold references they check,
// because the cell or the page may be gone by then.
void UITaskBase::OnReceiveRewards(UITaskInfo& cell, TaskType type) {
    const int taskId = cell.Id();
    Port<IGameRecord>::Get().NormalRecord(Format("Task_Claim_{0}_{1}_{2}", taskId, EnumName(type), "B"));
    engine::Transform* t = cell.transform();
    const glm::vec3 home = t->localPosition();
    engine::Ref<UITaskInfo> ref(&cell);
    engine::Ref<UITaskBase> self(this);
    auto sequence = platform::Tweens::Sequence();
    sequence.Append(platform::Tweens::LocalMoveX(t, -1000.f, 0.5f))
        .OnStart([ref, taskId, type] {
            // Hidden before the claim, so the button can't be pressed for the same task while the
            // sequence runs. RefreshMainTask shows the cell again if a task is left for it.
            if (UITaskInfo* c = ref.Get()) c->gameObject()->SetActive(false);
            TaskMainMgr::Instance().ReceiveMainTask(taskId, type, false, true);
        })
        .OnComplete([ref, self, home, type] {
            // The cell comes back to its place for the next task it shows.
            if (UITaskInfo* c = ref.Get()) c->transform()->SetLocalPosition(home);
            if (UITaskBase* page = self.Get()) {
                page->RefreshMainTask();
                Port<IRedPoints>::Get().CheckTask(type);
            }
        })
        .Target(t);
}

// Redraws the matching cell in place without sorting, so a task that has just completed moves to
// the top at the next full refresh. Events for the other page's type are ignored.
void UITaskBase::TaskEvent(const std::shared_ptr<UserTaskInfo>& task) {
    if (!task || task->taskType != taskType) return;
    for (auto& ref : uiTaskInfoLst)
        if (UITaskInfo* cell = ref.Get(); cell && cell->Id() == task->Id) {
            cell->RefreshState();
            break;
        }
    RefreshNodeBarUI();
}

// ---- the form ---------------------------------------------------------------------------

void UITask::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    taskMainTr = Widget<engine::GameObject>(kMainPanel);
    taskGrowthTr = Widget<engine::GameObject>(kGrowthPanel);
    toggleMainTxt = Widget(kMainLabel);
    toggleGrowthTxt = Widget(kGrowthLabel);
    // The two tabs are one group: one is on at a time.
    auto* main = Widget(kMainToggle);
    auto* growth = Widget(kGrowthToggle);
    // The group is placed on the parent of the main toggle, reusing one that is already there.
    if (main && growth && main->gameObject()->parent()) {
        engine::GameObject* bar = main->gameObject()->parent();
        auto* group = bar->Get<engine::ToggleGroup>() ? bar->Get<engine::ToggleGroup>()
                                                      : bar->AddComponent<engine::ToggleGroup>();
        main->SetGroup(group);
        growth->SetGroup(group);
    }
    if (main)
        main->OnChanged().Add([this](bool on) {
            if (on) SwitchTaskPanel(TaskType::MainTask);
        });
    if (growth)
        growth->OnChanged().Add([this](bool on) {
            if (on) SwitchTaskPanel(TaskType::GrowthTask);
        });
    if (auto* close = Widget(kClose)) close->OnClick().Add([this] { Close(); });
    BindBadge(RedPointSystem::Task()[1], Widget<engine::GameObject>(kMainRedPoint), Widget(kMainRedCount));
    BindBadge(RedPointSystem::Task()[2], Widget<engine::GameObject>(kGrowthRedPoint),
              Widget(kGrowthRedCount));
    for (engine::GameObject* page : {taskMainTr.Get(), taskGrowthTr.Get()})
        if (page && !page->Get<UITaskBase>()) {
            if (page == taskMainTr.Get())
                page->AddComponent<UITaskMain>();
            else
                page->AddComponent<UITaskGrowth>();
        }
}

void UITask::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The toggles are set silently and the page is opened by the direct call below. That way the
    // main page is drawn even if its toggle was already on.
    if (auto* main = Widget(kMainToggle)) main->SetOnSilently(true);
    if (auto* growth = Widget(kGrowthToggle)) growth->SetOnSilently(false);
    SwitchTaskPanel(TaskType::MainTask);
}

// Any type other than MainTask gives the growth page; SwitchTaskPanel filters out other types
// before it asks.
UITaskBase* UITask::Page(TaskType taskType) const {
    engine::GameObject* page = taskType == TaskType::MainTask ? taskMainTr.Get() : taskGrowthTr.Get();
    return page ? page->Get<UITaskBase>() : nullptr;
}

void UITask::SwitchTaskPanel(TaskType taskType) {
    if (taskType != TaskType::MainTask && taskType != TaskType::GrowthTask) return;
    const bool main = taskType == TaskType::MainTask;
    // The panel is shown before its page is opened, so the page's completion subscription is in
    // place when OnOpen draws it.
    FormWidgets::SetShown(taskMainTr.Get(), main);
    FormWidgets::SetShown(taskGrowthTr.Get(), !main);
    FormWidgets::SetText(toggleMainTxt.Get(),
                         (main ? SelectedTab : OtherTab) + FormTips::Text("36003") + "</color>");
    FormWidgets::SetText(toggleGrowthTxt.Get(),
                         (main ? OtherTab : SelectedTab) + FormTips::Text("36011") + "</color>");
    if (UITaskBase* page = Page(taskType)) page->OnOpen(this);
}

} // namespace Moru
