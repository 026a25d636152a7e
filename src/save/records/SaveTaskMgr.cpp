/*
 * Finds, adds and finishes tasks in the current world's records and writes a record to the cloud
 * sink. Init points saveData at the world's dictionary, GetTaskData looks a type up there, and the
 * other task methods go through it, so they throw too when the type has no record.
 */
#include "save/records/SaveTaskMgr.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "events/WorldEvents.h"
#include "save/archive/CloudRecordSink.h"
#include "save/records/SaveWorldMgr.h"

namespace Moru {

SaveTaskMgr::SaveTaskMgr() {
    engine::Log::Debug(">>>>>>>>>>>>>>SavePlayerMgr");
    Init();
    m_OnReborn.Subscribe<RebornWorldOfSaveEventArgs>([this](RebornWorldOfSaveEventArgs&) { Init(); });
}

void SaveTaskMgr::Init() {
    const auto& world = SaveWorldMgr::Instance().SaveData();
    // Shares ownership of the whole world record while pointing at its dictionary. The pointer
    // does not follow a change of world, which is why the reborn event runs Init again.
    saveData = std::shared_ptr<TaskDic>(world, &world->taskDataDic);
}

SaveTaskData& SaveTaskMgr::GetTaskData(TaskType taskType) const {
    const auto* record = saveData->TryGet(taskType);
    if (!record || !*record)
        throw std::out_of_range("SaveTaskMgr: the world keeps no tasks of type " +
                                std::string(EnumName(taskType)));
    return **record;
}

std::shared_ptr<UserTaskInfo> SaveTaskMgr::CreateNewTask(int taskId, TaskType taskType) {
    SaveTaskData& data = GetTaskData(taskType);
    for (const auto& task : data.unFinishTaskLst)
        if (task && task->Id == taskId) return task;
    auto task = std::make_shared<UserTaskInfo>();
    task->taskType = taskType;
    task->Id = taskId;
    data.unFinishTaskLst.push_back(task);
    return task;
}

void SaveTaskMgr::TashFinish(const std::shared_ptr<UserTaskInfo>& task, TaskType taskType) {
    SaveTaskData& data = GetTaskData(taskType);
    // Added before the erase, because task may refer to the very element that erase removes. The
    // search compares pointers, so a copy with the same Id would stay in the open list.
    data.finishTaskLst.push_back(task);
    auto& open = data.unFinishTaskLst;
    auto it = std::find(open.begin(), open.end(), task);
    if (it != open.end()) open.erase(it);
}

bool SaveTaskMgr::IsComplete(TaskType taskType, int taskId) const {
    const SaveTaskData& data = GetTaskData(taskType);
    // Being in this list is enough, whatever the taskState; an unfinished task counts only in
    // state Complete.
    for (const auto& task : data.finishTaskLst)
        if (task && task->Id == taskId) return true;
    for (const auto& task : data.unFinishTaskLst)
        if (task && task->Id == taskId) return task->taskState == TaskState::Complete;
    return false;
}

void SaveTaskMgr::SendSaveToServer(TaskType taskType) {
    CloudRecordSink::Write("SaveTaskData", std::string(EnumName(taskType)),
                           NetJsonHelper::ToJson(GetTaskData(taskType), JsonSettingsCustom::Settings));
}

} // namespace Moru
