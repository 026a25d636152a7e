#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/TreeNode.h"

namespace platform {

// Sequence and selector. With a conditional abort a composite watches the conditions
// among its children after they have answered:
// - "self": while one of its later children runs, a watched condition that answers
//   otherwise than before interrupts that child and the composite goes on from the
//   condition;
// - "lower": once the composite has finished, while a later (lower-priority) sibling
//   runs, such a change interrupts the sibling and the composite runs again from the
//   condition, in the same tick;
// - "both": the two together.
// The changed answer is the one used: the condition is not asked twice.
class TreeComposite : public TreeNode {
public:
    std::string abort = "none";

    void Fields(TreeFields& f) override { f("abort", abort); }
    std::string CheckFields() const override;
    void OnLoad() override;
    int MinChildren() const override { return 1; }
    int MaxChildren() const override { return 1 << 16; }
    void OnStart() override;
    TreeStatus OnTick() override;

    bool AbortsSelf() const { return m_Abort == 1 || m_Abort == 3; }
    bool AbortsLower() const { return m_Abort == 2 || m_Abort == 3; }

protected:
    // The answer of a child that ends the run (a sequence's Failure, a selector's Success).
    virtual TreeStatus EndsOn() const = 0;
    bool WatchesConditions() const override { return m_Abort != 0; }
    bool WatchesAfterFinish() const override { return AbortsLower(); }

private:
    friend class BehaviorTree;
    // Asks the started conditions among the first `count` children again; the index of
    // the first whose answer changed (with that answer), or -1.
    int FirstChanged(size_t count, TreeStatus& status);
    void ResumeAt(size_t index, TreeStatus status);

    int m_Abort = 0;                                                // none, self, lower, both
    std::vector<std::pair<size_t, TreeComposite*>> m_LowerAborting; // children aborting lower priorities
    size_t m_Index = 0;
    size_t m_EndIndex = 0;
    bool m_HasPending = false;
    TreeStatus m_Pending = TreeStatus::Failure;
};

// Runs its children in order until one fails.
class TreeSequence : public TreeComposite {
protected:
    TreeStatus EndsOn() const override { return TreeStatus::Failure; }
};

// Runs its children in order until one succeeds.
class TreeSelector : public TreeComposite {
protected:
    TreeStatus EndsOn() const override { return TreeStatus::Success; }
};

// Runs every child each tick: fails as soon as one fails (the others are interrupted),
// succeeds once all have succeeded.
class TreeParallel : public TreeNode {
public:
    int MinChildren() const override { return 1; }
    int MaxChildren() const override { return 1 << 16; }
    void OnLoad() override { m_Done.assign(children().size(), 0); }
    void OnStart() override;
    TreeStatus OnTick() override;

private:
    std::vector<uint8_t> m_Done;
};

class TreeDecorator : public TreeNode {
public:
    int MinChildren() const override { return 1; }
    int MaxChildren() const override { return 1; }
};

// Success for Failure and the other way round.
class TreeInverter : public TreeDecorator {
public:
    TreeStatus OnTick() override;
};

// Runs its child `count` times, or for ever; with `untilFailure` it stops (succeeding)
// at the first failure. A child that began and finished within one tick is begun again
// on the next tick, so a tick always ends.
class TreeRepeater : public TreeDecorator {
public:
    int count = 1;
    bool forever = false;
    bool untilFailure = false;

    void Fields(TreeFields& f) override {
        f("count", count);
        f("forever", forever);
        f("untilFailure", untilFailure);
    }
    std::string CheckFields() const override;
    void OnStart() override { m_Done = 0; }
    TreeStatus OnTick() override;

private:
    int m_Done = 0;
};

// The child's run, answered as Success (or Failure) once it has finished.
class TreeReturnSuccess : public TreeDecorator {
public:
    TreeStatus OnTick() override;
};
class TreeReturnFailure : public TreeDecorator {
public:
    TreeStatus OnTick() override;
};

// Listens for an event sent to its tree (BehaviorTree::Send) from its start to its end;
// succeeds on the tick after such an event, storing the event's arguments in the
// variables its arguments are bound to, and fails otherwise. An event sent while it is
// not listening is lost.
class EventReceived : public TreeCondition {
public:
    std::string eventName;
    AnyTreeVar argument1, argument2, argument3;

    void Fields(TreeFields& f) override {
        f("eventName", eventName);
        f("argument1", argument1);
        f("argument2", argument2);
        f("argument3", argument3);
    }
    std::string CheckFields() const override;
    void OnStart() override;
    TreeStatus OnTick() override;
    void OnEnd() override;

    bool IsListening() const { return IsStarted(); }
    bool HasReceived() const { return m_Received; }

private:
    friend class BehaviorTree;
    void Deliver(const TreeValue* args, size_t count);
    bool m_Received = false;
    TreeValue m_Args[3];
    size_t m_ArgCount = 0;
};

} // namespace platform
