#pragma once
#include <memory>
#include <string>

#include "core/GameEnums.h"
#include "events/EventSubscription.h"
#include "save/records/SaveTaskData.h"

namespace Moru {

// What a jump to the place of a task answered.
enum class TaskJumpResult { success = 0, unlock = 1, CanNotJump = 2, fail = 3 };

// The goal of one task as its row gives it; built by the manager, not saved.
struct TaskTargetData {
    int handlerType = 0;
    std::string targetNum;
    int childrenTaskTypeId = 0;
    std::string msg;
};

// One live task: it hears one game event, counts it into the saved record, completes the
// task at its target and describes it for the forms. Every kind has the constructor
// (record, target), which the registry calls.
class TaskHandlerBase {
public:
    TaskHandlerBase(std::shared_ptr<UserTaskInfo> info, TaskTargetData target);
    virtual ~TaskHandlerBase() = default;
    TaskHandlerBase(const TaskHandlerBase&) = delete;
    TaskHandlerBase& operator=(const TaskHandlerBase&) = delete;

    int taskId = 0;
    std::shared_ptr<UserTaskInfo> m_UserTaskInfo;
    TaskTargetData m_TargetData;
    bool isDaily = false;
    std::string m_TargetNum;

    // Ends the handler's own subscription.
    virtual void Dispose() { m_Subscription.Unsubscribe(); }
    virtual void Init() = 0;
    virtual TaskJumpResult JumpTo() { return TaskJumpResult::CanNotJump; }
    virtual bool CheckComplete();
    virtual void SetState(TaskState state) { m_UserTaskInfo->taskState = state; }
    virtual void SetFinish();
    virtual std::string GetTaskMsg() const;
    virtual std::string GetTaskMsgColor() const;
    virtual float GetTaskBar() const;
    virtual std::string GetProgMsg() const;
    virtual std::string GetProgMainTipMsg() const;

    UserTaskInfo& Info() const { return *m_UserTaskInfo; }
    int Variant() const { return m_TargetData.childrenTaskTypeId; }

    // The three forms a target text takes: a big number ("_"), a stage pair ("-"), a count.
    enum class TargetForm { BigNum, StagePair, Integer };
    static TargetForm FormOf(const std::string& target);
    // A count target as an integer ("0" and what does not read as one count as 1 where
    // it is shown or divided by).
    static int ShownCount(const std::string& target);

protected:
    // Marks the record complete and tells the game at once.
    void Complete();
    // Hears E with fn for as long as the handler lives or until Dispose.
    template <class E, class F> void Listen(F fn) { m_Subscription.Subscribe<E>(std::move(fn)); }
    // The localised task text formatted with one value.
    std::string MsgWith(const std::string& value) const;
    // The target shown in the texts.
    std::string ShownTarget() const;

private:
    EventSubscription m_Subscription;
};

} // namespace Moru
