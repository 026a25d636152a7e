/*
 * Runs the tasks of the current world: it opens a handler for each unfinished task row, answers
 * the forms' questions through these handlers, and pays out tasks and nodes. The task lists belong
 * to the world's save, and the handlers share the task records with it. InitTask must run before
 * anything else is asked, and it runs again after each rebirth, when the old handlers are disposed
 * and the lists rebuilt. A claim needs a handler whose record is Complete; it then finishes the
 * task, raises the counters and moves the tracker on.
 */
#include "meta/tasks/TaskMainMgr.h"

#include <algorithm>
#include <exception>

#include "colony/ui/MainForms.h"
#include "combat/effects/AnimationSystem.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "core/Port.h"
#include "engine/Log.h"
#include "events/FireEvent.h"
#include "events/TaskEvents.h"
#include "events/WorldEvents.h"
#include "meta/tasks/TaskHandlers.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveTaskMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIFlyIconData.h"
#include "tables/managers/MergedTableMgrs.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/TaskGuideMgrs.h"

namespace Moru {

namespace {

constexpr int ClaimSound = 10003;
// Size of the window at the head of the open list that SetShowTask turns from Start to Show.
constexpr int ShownTasks = 10;

// One parsed award. The amount stays text, as the bag, the icons and the reward form take it in
// that form.
struct RewardCell {
    int itemId = 0;
    std::string amount;
};

// An award cell "item id|amount" (a middle part is skipped); a cell of another shape is
// logged and pays nothing.
bool SplitCell(const std::string& cell, int taskId, RewardCell& out) {
    // The id ends at the first bar and the amount begins after the last. "5|20" and "5|x|20" both
    // give item 5 and amount "20", while "5|" has no amount and fails. After a failure out may
    // already hold the id, so callers must not use it.
    const size_t first = cell.find('|'), last = cell.rfind('|');
    if (first == std::string::npos || !TryParseInt(std::string_view(cell).substr(0, first), out.itemId) ||
        last + 1 >= cell.size()) {
        engine::Log::Error(
            Format("task {0}: reward '{1}' is no item id and amount joined by '|'", taskId, cell));
        return false;
    }
    out.amount = cell.substr(last + 1);
    return true;
}

void PayIntoBag(const RewardCell& cell) {
    // An amount or item the bag refuses by throwing is logged and goes no further, so the other
    // awards and the rest of the claim still go through.
    try {
        SaveBagMgr::Instance().AddItem(cell.itemId, cell.amount, true);
    } catch (const std::exception& e) {
        engine::Log::Error(
            Format("reward of item {0} '{1}' not paid: {2}", cell.itemId, cell.amount, e.what()));
    }
}

// One flying icon of a bag item, its look and kind from the item's row.
UIFlyIconData FlyIcon(const RewardCell& cell) {
    UIFlyIconData icon;
    icon.itemId = cell.itemId;
    icon.num = cell.amount;
    // An item without a row still gets its icon entry with id and amount; only the look and the
    // award type keep their defaults.
    if (const auto* row = DTItemMgr::Instance().GetDataById(cell.itemId)) {
        icon.iconName = row->Icon();
        icon.awardType = row->AwardType();
    }
    return icon;
}

void OpenRewardForm(std::shared_ptr<UIRewardData> reward) {
    FormTips::Open(UIFormId::UIReward, std::move(reward));
}

// Null when there is no UI manager or the form held there is not a UIMainLow, so callers must test
// it.
UIMainLow* Tracker() {
    GameUIMgr* ui = GameUIMgr::Instance();
    return ui ? dynamic_cast<UIMainLow*>(ui->uiMainLow.Get()) : nullptr;
}

int CurrentWorldId() {
    return SavePlayerMgr::Instance().WorldId();
}

} // namespace

// ---- the base ---------------------------------------------------------------------------

template <class T>
std::unique_ptr<TaskHandlerBase> TaskMgrBase<T>::CreateTask(std::shared_ptr<UserTaskInfo> info,
                                                            const TaskTargetData& target, bool isDaily) {
    // The id is read first because info is moved into the handler below and the log lines still
    // need it.
    const int id = info ? info->Id : 0;
    const auto* row = DTTaskHandlerMgr::Instance().GetDataById(target.handlerType);
    if (!row) {
        engine::Log::Error(Format("task {0}: no handler row {1}", id, target.handlerType));
        return nullptr;
    }
    auto handler = TaskHandlerTypes::Get().TryCreate(row->HandlerName(), std::move(info), target);
    if (!handler) {
        engine::Log::Error(Format("task {0}: no handler class {1}", id, row->HandlerName()));
        return nullptr;
    }
    // Must come before Init, where the seed gate reads it. The handler is returned already started
    // and may even be complete.
    handler->isDaily = isDaily;
    handler->Init();
    return handler;
}

// Subscriptions are ended before the handlers are destroyed. The three lists are then created
// again empty, so each type has an entry even when no task opens.
template <class T> void TaskMgrBase<T>::DisposeAll() {
    for (auto& [type, list] : m_ExecuteTaskLst)
        for (auto& handler : list)
            handler->Dispose();
    m_ExecuteTaskLst.clear();
    for (TaskType t : {TaskType::MainTask, TaskType::GrowthTask, TaskType::DigTask})
        m_ExecuteTaskLst[t];
}

// The template's methods are defined in this source file, so the one instance in use has to be
// instantiated here for other sources to link.
template class TaskMgrBase<TaskMainMgr>;

// ---- the manager ------------------------------------------------------------------------

TaskMainMgr::~TaskMainMgr() {
    for (auto& [type, list] : m_ExecuteTaskLst)
        for (auto& handler : list)
            handler->Dispose();
}

// InitTask disposes the old handlers first, so running it again after a rebirth leaves no task
// counting twice.
void TaskMainMgr::Init() {
    m_OnReborn.Subscribe<RebornWorldAfterEventArgs>([this](RebornWorldAfterEventArgs&) { InitTask(); });
    InitTask();
}

// The record stays owned by the save; the plain pointer is for use at once. Null means that
// InitTask has not run or that the save has no list of this type.
SaveTaskData* TaskMainMgr::Data(TaskType taskType) const {
    if (!saveData) return nullptr;
    auto* record = saveData->TryGet(taskType);
    return record ? record->get() : nullptr;
}

void TaskMainMgr::OpenList(TaskType taskType, int worldId, bool isDaily, bool prune) {
    SaveTaskData* data = Data(taskType);
    if (!data) return;
    const auto rows = DTTaskMgr::Instance().GetDataByWorldID(worldId, taskType);
    // The loop runs over the table rows and not over the saved list, because AddNewTask may change
    // that list on the way.
    for (const DRTask* row : rows) {
        const bool finished = std::any_of(data->finishTaskLst.begin(), data->finishTaskLst.end(),
                                          [row](const auto& t) { return t && t->Id == row->Id(); });
        if (!finished) AddNewTask(row, taskType, isDaily);
    }
    if (!prune) return;
    auto& open = data->unFinishTaskLst;
    // Walks backwards so that erasing an entry does not shift those still to be visited: three
    // entries are seen as 2, 1, 0. An open task whose id has no row in this world is dropped, and
    // an empty entry is looked up as id 0.
    for (size_t i = open.size(); i-- > 0;) {
        const int id = open[i] ? open[i]->Id : 0;
        if (std::none_of(rows.begin(), rows.end(), [id](const DRTask* r) { return r->Id() == id; }))
            open.erase(open.begin() + std::ptrdiff_t(i));
    }
}

void TaskMainMgr::InitTask() {
    const auto& world = SaveWorldMgr::Instance().SaveData();
    // Points at the dictionary inside the world's save but shares ownership of the whole save, so
    // the dictionary cannot go away while this manager uses it.
    saveData = std::shared_ptr<TaskDic>(world, &world->taskDataDic);
    DisposeAll();
    const int worldId = CurrentWorldId();
    OpenList(TaskType::MainTask, worldId, false, true);
    OpenList(TaskType::GrowthTask, worldId, false, true);
    // Dig tasks are the same for every world (world 0) and start again each day.
    if (SaveTaskData* dig = Data(TaskType::DigTask)) {
        // Both lists are emptied before OpenList looks for finished tasks, so on a new day every
        // dig row opens again.
        if (GameDataUtils::IsNewDay("DigTask")) {
            dig->finishTaskLst.clear();
            dig->unFinishTaskLst.clear();
        }
        OpenList(TaskType::DigTask, 0, true, false);
    }
    // Comes after the lists are filled, since it marks only the tasks already in them.
    SetShowTask(TaskType::MainTask);
    SetShowTask(TaskType::GrowthTask);
    SetShowTask(TaskType::DigTask);
}

std::shared_ptr<UserTaskInfo> TaskMainMgr::AddNewTask(const DRTask* row, TaskType taskType, bool isDaily) {
    if (!row) return nullptr;
    auto info = SaveTaskMgr::Instance().CreateNewTask(row->Id(), taskType);
    // Set before the handler is created: its start may complete the task, and a later write would
    // undo that.
    info->taskState = TaskState::Start;
    TaskTargetData target{row->HandlerType(), row->TaskTarget(), row->ChildrenTaskTypeId(), row->Msg()};
    // A handler may complete in its start and its listeners run before it is listed.
    if (auto handler = CreateTask(info, target, isDaily))
        m_ExecuteTaskLst[taskType].push_back(std::move(handler));
    // The record is returned even when no handler could be made for it.
    return info;
}

void TaskMainMgr::SetShowTask(TaskType taskType) {
    SaveTaskData* data = Data(taskType);
    if (!data) return;
    // With 14 open tasks the first 10 are looked at, with 4 all of them. Only those in Start
    // change, so a completed task keeps its state.
    const size_t n = std::min<size_t>(ShownTasks, data->unFinishTaskLst.size());
    for (size_t i = 0; i < n; ++i)
        if (auto& t = data->unFinishTaskLst[i]; t && t->taskState == TaskState::Start)
            t->taskState = TaskState::Show;
}

void TaskMainMgr::ReceiveMainTask(int taskId, TaskType taskType, bool flyAni, bool showAward) {
    // A double tap or a stale cell must never pay twice.
    TaskHandlerBase* handler = Find(taskId, taskType);
    if (!handler || handler->Info().taskState != TaskState::Complete) {
        engine::Log::Warn(
            Format("task {0} ({1}) is not complete: nothing claimed", taskId, EnumName(taskType)));
        return;
    }
    SaveTaskData* data = Data(taskType);
    const DRTask* row = DTTaskMgr::Instance().GetDataById(taskId, taskType);
    // Row and list are both checked before anything is paid, so a claim is not left half done for
    // lack of one of them.
    if (!data || !row) {
        engine::Log::Error(
            Format("task {0} ({1}) has no row or list: nothing claimed", taskId, EnumName(taskType)));
        return;
    }
    FormTips::UISound(ClaimSound);
    if (flyAni) {
        // Here the third award is looked at only if the second is filled, while the other branch
        // tests each cell on its own.
        std::vector<const std::string*> cells = {&row->Award01()};
        if (!row->Award02().empty()) {
            cells.push_back(&row->Award02());
            if (!row->Award03().empty()) cells.push_back(&row->Award03());
        }
        std::vector<UIFlyIconData> icons;
        for (const std::string* cell : cells)
            if (RewardCell c; SplitCell(*cell, taskId, c)) icons.push_back(FlyIcon(c));
        if (AnimationSystem* anim = AnimationSystem::Instance()) anim->PlayReceiveReward(icons);
    } else {
        auto reward = std::make_shared<UIRewardData>();
        for (const std::string* cell : {&row->Award01(), &row->Award02(), &row->Award03()}) {
            RewardCell c;
            if (cell->empty() || !SplitCell(*cell, taskId, c)) continue;
            // Two cells of the same item become one entry in the form, their amounts joined by
            // SumItemAmounts. The bag is still paid cell by cell.
            if (std::string* held = reward->itemDic.TryGet(c.itemId))
                *held = SumItemAmounts(c.itemId, *held, c.amount);
            else
                reward->itemDic[c.itemId] = c.amount;
            PayIntoBag(c);
        }
        if (showAward) OpenRewardForm(reward);
    }
    TaskFinish(taskId, taskType);
    data->curFinishTaskCount += 1;
    SetShowTask(taskType);
    data->receiveNum += 1;
    // Comes last, so that the tracker picks its next task from the updated lists and counters.
    if (UIMainLow* tracker = Tracker()) tracker->SetNextTipTask();
}

bool TaskMainMgr::CanReceiveNodeReward(TaskType taskType) const {
    SaveTaskData* data = Data(taskType);
    if (!data) return false;
    const auto* node = DTTaskNodeMgr::Instance().GetDataByWorld(CurrentWorldId(), data->curNodeId, taskType);
    // No row for the current node means nothing to claim. A node with target 5 can be claimed from
    // the fifth finished task on. ReceiveNodeTask does not lower this count itself.
    return node && data->curFinishTaskCount >= node->TargetCount();
}

// Does not test the node's target, so callers ask CanReceiveNodeReward first.
void TaskMainMgr::ReceiveNodeTask(const Rows::DRTaskNode& node, TaskType taskType) {
    SaveTaskData* data = Data(taskType);
    if (!data) return;
    // The record carries the count before this claim, so the first node is reported as 0. It must
    // stay above the increment.
    Port<IGameRecord>::Get().NormalRecord(Format("Task_claimMS_{0}", data->curFinishNodeCount));
    FormTips::UISound(ClaimSound);
    auto reward = std::make_shared<UIRewardData>();
    for (const std::string* cell : {&node.Award01(), &node.Award02(), &node.Award03()}) {
        RewardCell c;
        if (cell->empty() || !SplitCell(*cell, node.Id(), c)) continue;
        reward->itemDic[c.itemId] = c.amount;
        PayIntoBag(c);
    }
    data->curFinishNodeCount += 1;
    data->curNodeId += 1;
    OpenRewardForm(reward);
    data->receiveNum += 1;
    // Sent after the counters have moved, so listeners already see the next node as the current
    // one.
    FireEvent<ReceiveTaskNodeEventArgs>(this, taskType, node.Id());
}

bool TaskMainMgr::CanReborn() const {
    SaveTaskData* data = Data(TaskType::MainTask);
    if (!data) return false;
    const int nodes =
        DTTaskNodeMgr::Instance().GetTotalNodeCountByWorldId(CurrentWorldId(), TaskType::MainTask);
    // Either way is enough: as many nodes claimed as the world has, or no main task left open. A
    // world without nodes passes at once, as 0 >= 0.
    return data->curFinishNodeCount >= nodes || data->unFinishTaskLst.empty();
}

TaskJumpResult TaskMainMgr::TaskJump(int taskId, TaskType taskType) {
    TaskHandlerBase* handler = Find(taskId, taskType);
    // fail means there is no handler for the task, while a handler whose kind has no jump answers
    // CanNotJump.
    return handler ? handler->JumpTo() : TaskJumpResult::fail;
}

std::string TaskMainMgr::GetTaskMsg(int taskId, TaskType taskType) const {
    const TaskHandlerBase* handler = Find(taskId, taskType);
    return handler ? handler->GetTaskMsg() : std::string();
}

std::string TaskMainMgr::GetTaskMsgColor(int taskId, TaskType taskType) const {
    const TaskHandlerBase* handler = Find(taskId, taskType);
    return handler ? handler->GetTaskMsgColor() : std::string();
}

// The main tip and the task list use different formats of the same progress. A task without a
// handler gives an empty text.
std::string TaskMainMgr::GetProgMsg(int taskId, TaskType taskType, bool isMainTip) const {
    const TaskHandlerBase* handler = Find(taskId, taskType);
    if (!handler) return {};
    return isMainTip ? handler->GetProgMainTipMsg() : handler->GetProgMsg();
}

float TaskMainMgr::GetTaskBar(int taskId, TaskType taskType) const {
    const TaskHandlerBase* handler = Find(taskId, taskType);
    return handler ? handler->GetTaskBar() : 0.f;
}

} // namespace Moru
