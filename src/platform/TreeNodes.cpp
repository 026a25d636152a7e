/*
 * Implements how composites, decorators and the event condition tick. Parents run children through
 * RunChild and then ask Abandoned(), because a child may stop the tree from inside its own tick;
 * they then return Running and leave their state alone. A sequence or selector keeps its place in
 * m_Index between ticks. When a watched condition changes its answer, the running child is ended
 * and the new answer is kept as pending, for the loop in TreeComposite::OnTick to use in place of
 * running that condition again.
 */
#include "platform/TreeNodes.h"

#include <algorithm>

#include "engine/Log.h"
#include "platform/BehaviorTree.h"

namespace platform {

namespace {
// A name's position is its mode number: 1 and 3 abort self, 2 and 3 abort lower, so the order must
// not change.
constexpr const char* kAbortNames[] = {"none", "self", "lower", "both"};

int AbortMode(const std::string& text) {
    for (int i = 0; i < 4; ++i)
        if (text == kAbortNames[i]) return i;
    return -1;
}
} // namespace

// ---- sequence and selector ----

std::string TreeComposite::CheckFields() const {
    if (AbortMode(abort) >= 0) return {};
    return "abort is \"" + abort + "\"; it is none, self, lower or both";
}

void TreeComposite::OnLoad() {
    m_Abort = std::max(0, AbortMode(abort));
    m_LowerAborting.clear();
    // Reads each child's abort text, not its m_Abort, because nodes load in tree order and a
    // child's number is not set yet. The pairs come out in ascending index, which the break in
    // OnTick needs.
    for (size_t i = 0; i < children().size(); ++i)
        if (auto* composite = dynamic_cast<TreeComposite*>(children()[i]);
            composite && AbortMode(composite->abort) >= 2)
            m_LowerAborting.emplace_back(i, composite);
}

void TreeComposite::OnStart() {
    // Conditions still watched from an earlier run begin anew with this one.
    for (TreeNode* c : children())
        if (c->IsCondition() && c->IsStarted()) EndSubtree(*c);
    m_Index = 0;
    m_EndIndex = 0;
    m_HasPending = false;
}

int TreeComposite::FirstChanged(size_t count, TreeStatus& status) {
    const auto& kids = children();
    for (size_t i = 0; i < count && i < kids.size(); ++i) {
        TreeNode* c = kids[i];
        if (!c->IsCondition() || !c->m_Started) continue;
        // Calls OnTick directly, not RunChild, so the condition stays started and can be asked
        // again on later ticks.
        const TreeStatus s = c->OnTick();
        // The same -1 means "no change", so callers must ask Abandoned() before using the result.
        if (Abandoned()) return -1;
        if (s != c->m_LastStatus) {
            c->m_LastStatus = s;
            status = s;
            return int(i);
        }
    }
    return -1;
}

void TreeComposite::ResumeAt(size_t index, TreeStatus status) {
    // Marked as started so that the parent's RunChild skips OnStart, which would clear the index
    // and pending answer set here.
    m_Started = true;
    m_Index = index;
    m_Pending = status;
    m_HasPending = true;
}

TreeStatus TreeComposite::OnTick() {
    const auto& kids = children();
    if (!m_HasPending && m_Index < kids.size() && kids[m_Index]->IsStarted()) {
        TreeStatus changed = TreeStatus::Failure;
        if (AbortsSelf()) {
            // In a sequence of conditions A and B and a running action C, m_Index is 2. If A turns
            // from Success to Failure, j is 0, C is ended, and the loop below returns Failure from
            // A's pending answer.
            const int j = FirstChanged(m_Index, changed);
            if (Abandoned()) return TreeStatus::Running;
            if (j >= 0) {
                EndSubtree(*kids[m_Index]);
                if (Abandoned()) return TreeStatus::Running;
                m_Index = size_t(j);
                m_Pending = changed;
                m_HasPending = true;
            }
        }
        for (auto& [j, higher] : m_LowerAborting) {
            if (m_HasPending || j >= m_Index) break;
            if (higher->IsStarted()) continue;
            // Children after m_EndIndex were not reached when that composite finished, so the
            // asking stops with the child that ended it.
            const int k = higher->FirstChanged(higher->m_EndIndex + 1, changed);
            if (Abandoned()) return TreeStatus::Running;
            if (k < 0) continue;
            EndSubtree(*kids[m_Index]);
            if (Abandoned()) return TreeStatus::Running;
            higher->ResumeAt(size_t(k), changed);
            // Sets no pending answer of its own: the loop below runs the composite at j in this
            // same tick, and that one holds the answer.
            m_Index = j;
        }
    }
    while (m_Index < kids.size()) {
        TreeStatus s;
        if (m_HasPending) {
            s = m_Pending;
            m_HasPending = false;
        } else {
            s = RunChild(*kids[m_Index]);
            if (Abandoned()) return TreeStatus::Running;
        }
        if (s == TreeStatus::Running) return s;
        if (s == EndsOn()) {
            m_EndIndex = m_Index;
            return s;
        }
        ++m_Index;
    }
    // Needs at least one child, as MinChildren says, or size() - 1 would wrap around.
    m_EndIndex = kids.size() - 1;
    return EndsOn() == TreeStatus::Failure ? TreeStatus::Success : TreeStatus::Failure;
}

// ---- parallel ----

void TreeParallel::OnStart() {
    std::fill(m_Done.begin(), m_Done.end(), 0);
}

TreeStatus TreeParallel::OnTick() {
    const auto& kids = children();
    bool all = true;
    for (size_t i = 0; i < kids.size(); ++i) {
        // A child that has succeeded is not run again until OnStart clears its mark.
        if (m_Done[i]) continue;
        const TreeStatus s = RunChild(*kids[i]);
        if (Abandoned()) return TreeStatus::Running;
        if (s == TreeStatus::Failure) {
            // Children before i may still be running from this tick, and later ones from an
            // earlier tick, so the whole list is ended.
            for (TreeNode* c : kids)
                EndSubtree(*c);
            return s;
        }
        if (s == TreeStatus::Success)
            m_Done[i] = 1;
        else
            all = false;
    }
    return all ? TreeStatus::Success : TreeStatus::Running;
}

// ---- decorators ----

TreeStatus TreeInverter::OnTick() {
    const TreeStatus s = RunChild(*children()[0]);
    if (Abandoned() || s == TreeStatus::Running) return TreeStatus::Running;
    return s == TreeStatus::Success ? TreeStatus::Failure : TreeStatus::Success;
}

TreeStatus TreeReturnSuccess::OnTick() {
    const TreeStatus s = RunChild(*children()[0]);
    return Abandoned() || s == TreeStatus::Running ? TreeStatus::Running : TreeStatus::Success;
}

TreeStatus TreeReturnFailure::OnTick() {
    const TreeStatus s = RunChild(*children()[0]);
    return Abandoned() || s == TreeStatus::Running ? TreeStatus::Running : TreeStatus::Failure;
}

std::string TreeRepeater::CheckFields() const {
    // The count is not checked when forever is set, as OnTick then ignores it.
    return forever || count >= 1 ? std::string() : "count is " + std::to_string(count) + "; it is at least 1";
}

TreeStatus TreeRepeater::OnTick() {
    TreeNode& child = *children()[0];
    for (;;) {
        const TreeStatus s = RunChild(child);
        if (Abandoned() || s == TreeStatus::Running) return TreeStatus::Running;
        // Tested before the count, so a failure on the last counted run also succeeds. Without
        // untilFailure a failed run counts like any other.
        if (untilFailure && s == TreeStatus::Failure) return TreeStatus::Success;
        if (!forever && ++m_Done >= count) return TreeStatus::Success;
        // A child that finishes a run from an earlier tick is begun again at once; if that new run
        // also finishes, the repeater waits here for the next tick.
        if (BeganThisTick(child)) return TreeStatus::Running;
    }
}

// ---- events ----

std::string EventReceived::CheckFields() const {
    return eventName.empty() ? "eventName is empty" : std::string();
}

void EventReceived::OnStart() {
    m_Received = false;
    m_ArgCount = 0;
    if (tree()) tree()->AddListener(this);
}

void EventReceived::Deliver(const TreeValue* args, size_t count) {
    m_Received = true;
    // Arguments after the third are dropped. A second event before the next tick replaces the
    // first, so the two give one Success.
    m_ArgCount = std::min<size_t>(count, 3);
    for (size_t i = 0; i < m_ArgCount; ++i)
        m_Args[i] = args[i];
}

TreeStatus EventReceived::OnTick() {
    if (!m_Received) return TreeStatus::Failure;
    // Cleared before the values are stored, so each delivery is answered with Success once.
    m_Received = false;
    AnyTreeVar* targets[3] = {&argument1, &argument2, &argument3};
    for (size_t i = 0; i < m_ArgCount; ++i) {
        // A value of the wrong type is logged and skipped; the other arguments are still stored
        // and the event still counts as received.
        try {
            targets[i]->SetValue(m_Args[i]);
        } catch (const InvalidCast& e) {
            engine::Log::Error("Event \"" + eventName + "\", argument " + std::to_string(i + 1) + ": " +
                               e.what());
        }
    }
    return TreeStatus::Success;
}

void EventReceived::OnEnd() {
    // An event delivered but not yet ticked is dropped with the run.
    m_Received = false;
    if (tree()) tree()->RemoveListener(this);
}

void RegisterTreeNodes() {
    // Assets refer to nodes by these strings, so renaming one breaks the assets that use it.
    TreeNodeTypes::Register<TreeSequence>("Sequence");
    TreeNodeTypes::Register<TreeSelector>("Selector");
    TreeNodeTypes::Register<TreeParallel>("Parallel");
    TreeNodeTypes::Register<TreeInverter>("Inverter");
    TreeNodeTypes::Register<TreeRepeater>("Repeater");
    TreeNodeTypes::Register<TreeReturnSuccess>("ReturnSuccess");
    TreeNodeTypes::Register<TreeReturnFailure>("ReturnFailure");
    TreeNodeTypes::Register<EventReceived>("EventReceived");
}

} // namespace platform
