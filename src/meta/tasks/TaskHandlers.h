#pragma once
#include <memory>

#include "engine/Registry.h"
#include "meta/tasks/TaskHandlerBase.h"

namespace Moru {

struct TaskKind;

// When a kind fills its progress from the save's counters as it starts.
enum class SeedGate { Always, NotDaily, MainOnly, None };

// A task kind built from one row of the kinds table: the event it hears and how it
// counts, its seeding and its jump. The kinds whose rules need more override it.
class TaskHandlerKind : public TaskHandlerBase {
public:
    TaskHandlerKind(const TaskKind& kind, std::shared_ptr<UserTaskInfo> info, TaskTargetData target);

    void Init() override;
    TaskJumpResult JumpTo() override;

    template <class E, class F> void On(F fn) { Listen<E>(std::move(fn)); }
    bool Test() { return CheckComplete(); }
    bool Seeds() const;

protected:
    const TaskKind& m_Kind;
};

// A row of the kinds table. listen subscribes the kind's counting; seed fills the
// progress when the gate allows; jump opens the place of the task (none: cannot jump).
struct TaskKind {
    const char* name;
    SeedGate gate;
    void (*listen)(TaskHandlerKind&);
    void (*seed)(TaskHandlerKind&);
    TaskJumpResult (*jump)(TaskHandlerKind&);
};

using TaskHandlerRegistry = engine::Registry<TaskHandlerBase, std::shared_ptr<UserTaskInfo>, TaskTargetData>;

// The task kinds by class name (the handler table's HandlerName). Closed: only the
// registered names make a handler.
class TaskHandlerTypes {
public:
    static TaskHandlerRegistry& Get();
    static void RegisterAll();
};

} // namespace Moru
