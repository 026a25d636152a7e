/*
 * Decides when a task is done and writes its progress as texts and a bar. The target is text in
 * one of three forms, a big number, a stage pair or a plain count, and FormOf picks the form for
 * the other methods. CheckComplete compares progress with m_TargetNum and hands over to Complete,
 * whereas the display methods read m_TargetData.targetNum. SetFinish is a separate later step that
 * CheckComplete does not take.
 */
#include "meta/tasks/TaskHandlerBase.h"

#include <exception>

#include "core/Format.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "core/Port.h"
#include "engine/Log.h"
#include "events/FireEvent.h"
#include "events/MetaEvents.h"
#include "events/TaskEvents.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveTaskMgr.h"
#include "shell/forms/FormTips.h"

namespace Moru {

namespace {

// A target text read as a big number; a text that is not one reads as zero (logged).
IdleNum BigTarget(const std::string& text, int taskId) {
    try {
        return IdleNum(text);
    } catch (const std::exception&) {
        engine::Log::Error(Format("task {0}: target '{1}' is no big number", taskId, text));
        return IdleNum();
    }
}

// Localised texts are formats from the dictionary: a broken one is shown as it is.
std::string SafeFormat(const std::string& pattern, const std::string& value) {
    try {
        return Format(pattern, value);
    } catch (const std::exception&) {
        engine::Log::Warn("task text '" + pattern + "' is no format");
        return pattern;
    }
}

} // namespace

// taskId reads info before it is moved from. Members are initialised in the order the class
// declares them, so taskId must stay declared ahead of m_UserTaskInfo, or it would see an emptied
// pointer and become 0. A null info also gives 0.
TaskHandlerBase::TaskHandlerBase(std::shared_ptr<UserTaskInfo> info, TaskTargetData target)
    : taskId(info ? info->Id : 0), m_UserTaskInfo(std::move(info)), m_TargetData(std::move(target)) {}

// The underscore is tested first, so text with both marks counts as a big number. "3-10" is a
// stage pair and "120" an integer.
TaskHandlerBase::TargetForm TaskHandlerBase::FormOf(const std::string& target) {
    if (target.find('_') != std::string::npos) return TargetForm::BigNum;
    if (target.find('-') != std::string::npos) return TargetForm::StagePair;
    return TargetForm::Integer;
}

// Zero or unreadable text becomes 1, which keeps GetTaskBar from dividing by zero.
int TaskHandlerBase::ShownCount(const std::string& target) {
    int n = 0;
    if (!TryParseInt(target, n) || n == 0) return 1;
    return n;
}

// A task already complete or finished returns at once, so its record and event are not sent twice.
// A count that cannot be read is logged and leaves the task open.
bool TaskHandlerBase::CheckComplete() {
    UserTaskInfo& info = Info();
    if (info.taskState == TaskState::Complete || info.taskState == TaskState::Finish) return true;
    bool reached = false;
    if (FormOf(m_TargetNum) == TargetForm::BigNum) {
        reached = info.curIdleNum >= BigTarget(m_TargetNum, taskId);
    } else {
        int target = 0;
        if (TryParseInt(m_TargetNum, target))
            reached = info.curNum >= target;
        else
            engine::Log::Error(Format("task {0}: target '{1}' is no count", taskId, m_TargetNum));
    }
    if (!reached) return false;
    Complete();
    return true;
}

void TaskHandlerBase::Complete() {
    // The state changes before the event goes out, so a listener that calls CheckComplete again
    // gets true without completing the task a second time.
    SetState(TaskState::Complete);
    Port<IGameRecord>::Get().NormalRecord(
        Format("Task_Finish_{0}_{1}", Info().Id, Info().taskType == TaskType::MainTask ? "m" : "G"));
    FireEventNow<TaskCompleteArgs>(this, m_UserTaskInfo, m_TargetData.childrenTaskTypeId);
}

void TaskHandlerBase::SetFinish() {
    SetState(TaskState::Finish);
    FireEventNow<TaskFinishEventArgs>(this, taskId, Info().taskType, m_TargetData.childrenTaskTypeId);
    // Comes after the event, so the save manager is told once the finish has been announced.
    SaveTaskMgr::Instance().TashFinish(m_UserTaskInfo, Info().taskType);
}

std::string TaskHandlerBase::MsgWith(const std::string& value) const {
    return SafeFormat(FormTips::Text(m_TargetData.msg), value);
}

// Stage pairs appear as written, while the other forms are read and printed again: a target of "0"
// is shown as 1.
std::string TaskHandlerBase::ShownTarget() const {
    const std::string& target = m_TargetData.targetNum;
    switch (FormOf(target)) {
    case TargetForm::BigNum:
        return BigTarget(target, taskId).ToString();
    case TargetForm::StagePair:
        return target;
    default:
        return std::to_string(ShownCount(target));
    }
}

std::string TaskHandlerBase::GetTaskMsg() const {
    return MsgWith(ShownTarget());
}

std::string TaskHandlerBase::GetTaskMsgColor() const {
    // Only the place of the leading space differs: a count has it before the colour tag, the other
    // forms inside it.
    if (FormOf(m_TargetData.targetNum) == TargetForm::Integer)
        return MsgWith(" <color=#00ff00>" + ShownTarget() + " </color>");
    return MsgWith("<color=#00ff00> " + ShownTarget() + " </color>");
}

float TaskHandlerBase::GetTaskBar() const {
    const std::string& target = m_TargetData.targetNum;
    switch (FormOf(target)) {
    case TargetForm::BigNum:
        return Info().curIdleNum / BigTarget(target, taskId);
    case TargetForm::StagePair:
        return Info().curNum == 0 ? 1.f : float(Info().curNum);
    default:
        // Progress 3 of 4 gives 0.75. The result is not capped, so 7 of 5 gives 1.4.
        return float(Info().curNum) / float(ShownCount(target));
    }
}

std::string TaskHandlerBase::GetProgMsg() const {
    const std::string& target = m_TargetData.targetNum;
    switch (FormOf(target)) {
    case TargetForm::BigNum:
        return Format(" \uFF08<color=#00ff00>{0}</color>/{1}\uFF09", Info().curIdleNum.ToString(),
                      ShownTarget());
    case TargetForm::StagePair:
        // The part before the dash comes from the target and the part after it from progress:
        // target "3-10" with curNum 4 shows 3-4, and curNum 0 shows 3-1.
        return Format(" \uFF08<color=#00ff00>{0}-{1}</color>\uFF09", target.substr(0, target.find('-')),
                      Info().curNum == 0 ? 1 : Info().curNum);
    default:
        return Format(" \uFF08<color=#00ff00>{0}</color>/{1}\uFF09", Info().curNum, ShownTarget());
    }
}

std::string TaskHandlerBase::GetProgMainTipMsg() const {
    const std::string& target = m_TargetData.targetNum;
    switch (FormOf(target)) {
    case TargetForm::BigNum:
        return Format("{0}/{1}", Info().curIdleNum.ToString(), ShownTarget());
    case TargetForm::StagePair:
        // Unlike GetProgMsg, both halves come from progress: curNum 2 and curNum01 5 show 2-5,
        // with a curNum of 0 again shown as 1.
        return Format("{0}-{1}", Info().curNum == 0 ? 1 : Info().curNum, Info().curNum01);
    default:
        return Format("{0}/{1}", Info().curNum, ShownTarget());
    }
}

} // namespace Moru
