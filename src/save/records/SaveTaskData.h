/*
 * Holds the task records of a save: a SaveTaskData keeps a finished and an unfinished list of
 * UserTaskInfo, with the counters that belong to them. Each class hands its fields to a visitor
 * through FieldList, by name and with the base class last. A big number is held twice, as an
 * IdleNum and as text; OnEncoded refreshes the text from the number and OnDecoded rebuilds the
 * number from the text, so in between the text can be out of date.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "save/archive/SaveRecordSupport.h"

namespace Moru {

// Declared by the task system; nothing creates one, so a task's dailyInfo stays empty.
class SaveDailyTaskInfo : public SaveBaseArchiveData {
public:
    int startNum = 0;
    IdleNum startIdleNum;
    std::optional<std::string> startIdleNum_S;

    void OnEncoded(const void*, framework::GameEventArgs&) override {
        BigNumToText(startIdleNum, startIdleNum_S);
    }
    void OnDecoded(const void*, framework::GameEventArgs&) override {
        startIdleNum = BigNumFromText(startIdleNum_S);
    }
    template <class V> void FieldList(V& v) {
        v("startNum", startNum);
        v("startIdleNum", startIdleNum, NonSerialized);
        v("startIdleNum_S", startIdleNum_S);
        SaveBaseArchiveData::FieldList(v);
    }
};

// One task.
class UserTaskInfo : public SaveBaseArchiveData {
public:
    // The text starts as "0_0", so it has a value even before the first OnEncoded, whereas
    // startIdleNum_S starts empty.
    UserTaskInfo() : curNumIdleStr("0_0") {}

    int Id = 0;
    TaskType taskType = TaskType::MainTask;
    int curNum = 0;
    int curNum01 = 0;
    IdleNum curIdleNum;
    std::optional<std::string> curNumIdleStr;
    TaskState taskState = TaskState::None;
    std::shared_ptr<SaveDailyTaskInfo> dailyInfo; // always empty

    void OnEncoded(const void*, framework::GameEventArgs&) override {
        BigNumToText(curIdleNum, curNumIdleStr);
    }
    void OnDecoded(const void*, framework::GameEventArgs&) override {
        curIdleNum = BigNumFromText(curNumIdleStr);
    }
    template <class V> void FieldList(V& v) {
        v("Id", Id);
        v("taskType", taskType);
        v("curNum", curNum);
        v("curNum01", curNum01);
        // Marked NonSerialized because curNumIdleStr carries the same value; OnDecoded must run
        // before the number can be used after a load.
        v("curIdleNum", curIdleNum, NonSerialized);
        v("curNumIdleStr", curNumIdleStr);
        v("taskState", taskState);
        v("dailyInfo", dailyInfo);
        SaveBaseArchiveData::FieldList(v);
    }
};

// The tasks of one task type in one world.
class SaveTaskData : public SaveBaseArchiveData {
public:
    int curExecuteTipTaskID = 0;
    int maxExecuteTaskID = 0;
    int receiveNum = 0;
    int64_t dailyUpdateTime = 0;
    std::vector<std::shared_ptr<UserTaskInfo>> finishTaskLst;
    // SaveTaskMgr moves a task from here to finishTaskLst by pointer, so it stays the same object
    // that CreateNewTask returned.
    std::vector<std::shared_ptr<UserTaskInfo>> unFinishTaskLst;
    int curNodeId = 1;
    int curFinishTaskCount = 0;
    int curFinishNodeCount = 0;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("curExecuteTipTaskID", curExecuteTipTaskID);
        v("maxExecuteTaskID", maxExecuteTaskID);
        v("receiveNum", receiveNum);
        v("dailyUpdateTime", dailyUpdateTime);
        v("finishTaskLst", finishTaskLst);
        v("unFinishTaskLst", unFinishTaskLst);
        v("curNodeId", curNodeId);
        v("curFinishTaskCount", curFinishTaskCount);
        v("curFinishNodeCount", curFinishNodeCount);
        SaveBaseArchiveData::FieldList(v);
    }
};

} // namespace Moru
