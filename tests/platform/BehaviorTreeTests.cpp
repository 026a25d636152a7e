/*
 * Runs small behaviour trees in a test loop and checks in which frame and order their tasks start,
 * tick and end. The tasks are made by the trees from JSON, out of a test's direct reach, so they
 * write to a log behind a global pointer, and tests compare whole logs or search them. The first
 * fixture registers these tasks, builds trees and advances time by 0.1 seconds a frame. The tests
 * go from running and restarting through variables, globals, events and aborts to loading; a
 * second fixture adds navigation for the movement tasks.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "platform/BehaviorTree.h"
#include "platform/MovementTasks.h"
#include "platform/PlatformSystems.h"
#include "platform/PlatformTypes.h"
#include "platform/TreeNodes.h"
#include "support/Harness.h"

namespace {
using namespace platform;
using engine::GameObject;
using engine::Transform;
using Log = std::vector<std::string>;

// Null outside a test, which turns `Note` into a no-op.
Log* g_Log = nullptr;
// Entries read like "search.tick@12", the number being the frame. It lets a test check both the
// order and whether two things happened in the same frame.
void Note(const std::string& what) {
    if (g_Log) g_Log->push_back(what + "@" + std::to_string(engine::Time::frame));
}

// Answers its statuses in turn, one a tick (1 failure, 2 success, 3 running; the last
// repeats), and notes its life.
class Step : public TreeAction {
public:
    std::string name;
    // Must not be empty, because `OnTick` reads the last entry once the list runs out. The default
    // keeps the task running for good.
    std::vector<int> answers{3};
    // The names given here are the keys the JSON may use. A key that is not declared makes the
    // asset fail to load.
    void Fields(TreeFields& f) override {
        f("name", name);
        f("answers", answers);
    }
    void OnLoad() override { Note(name + ".load"); }
    void OnStart() override {
        // Begins the answers anew for each run. Without it a restarted task would go on in the
        // middle of its list.
        m_Ticks = 0;
        Note(name + ".start");
    }
    TreeStatus OnTick() override {
        Note(name + ".tick");
        // With the answers {3, 3, 2} the first two ticks run and the third succeeds. The minimum
        // holds the index at the last entry from then on.
        return TreeStatus(answers[std::min(m_Ticks++, answers.size() - 1)]);
    }
    void OnEnd() override { Note(name + ".end"); }

private:
    size_t m_Ticks = 0; // working state of one run
};

// On its second tick restarts its own tree (disable, enable) and fails, as a unit whose
// enemy has died makes its search run again.
class Restarter : public TreeAction {
public:
    void OnStart() override {
        m_Ticks = 0;
        Note("restarter.start");
    }
    TreeStatus OnTick() override {
        if (++m_Ticks < 2) return TreeStatus::Running;
        // Turning the tree off ends this very task while its tick is still on the stack, so
        // `OnEnd` is noted before the return below.
        tree()->SetEnabled(false);
        tree()->SetEnabled(true);
        // This answer belongs to a run that is already over. The tree must neither pass it on to
        // the parent nor end the task a second time.
        return TreeStatus::Failure;
    }
    void OnEnd() override { Note("restarter.end"); }

private:
    int m_Ticks = 0;
};

// Success while its bound flag is set.
class Flag : public TreeCondition {
public:
    BoolVar flag;
    void Fields(TreeFields& f) override { f("flag", flag); }
    // Reads the bound variable on each tick, so a change made between frames is seen in the next
    // one.
    TreeStatus OnTick() override { return flag.Value() ? TreeStatus::Success : TreeStatus::Failure; }
};

// Walks its list each tick; `visit` lets a test act in the middle of the walk.
class Walker : public TreeAction {
public:
    TransformListVar units;
    std::vector<std::string> seen;
    std::function<void(Transform*)> visit;
    void Fields(TreeFields& f) override { f("units", units); }
    TreeStatus OnTick() override {
        // Holds the names of the latest tick alone, so tests see at once when an entry is gone.
        seen.clear();
        // `visit` may take entries out of the live list while it is being walked. The scratch list
        // is handed over for that walk and is kept as a member between ticks.
        WalkList(units.Value(), m_Scratch, [&](Transform* t) {
            seen.push_back(t->gameObject()->name());
            if (visit) visit(t);
        });
        return TreeStatus::Running;
    }

private:
    TransformList m_Scratch;
};

// Takes its list when it starts.
class StartReader : public TreeAction {
public:
    TransformListVar units;
    // Stays -1 until the first tick, and is -1 again if there was no list at the start.
    int count = -1;
    void Fields(TreeFields& f) override { f("units", units); }
    // Keeps the list object, not a copy of its entries. Later changes inside that list are seen,
    // while another list put into the variable goes unnoticed until the next start.
    void OnStart() override { m_List = units.Value(); }
    TreeStatus OnTick() override {
        count = m_List ? int(m_List->size()) : -1;
        return TreeStatus::Running;
    }

private:
    TransformListPtr m_List;
};

// Walks to `point`, asking for it again every tick; succeeds on arrival.
class MoveTo : public NavMovementTask {
public:
    Vector3Var point;
    void Fields(TreeFields& f) override {
        // Adds the settings of the base, such as the speed. Without this call a tree that sets
        // them would be refused for an unknown field.
        NavMovementTask::Fields(f);
        f("point", point);
    }
    void OnStart() override {
        NavMovementTask::OnStart();
        SetDestination(point.Value());
    }
    TreeStatus OnTick() override {
        // Asking again for an unchanged point is cheap: it starts no new path, as the first
        // movement test checks.
        SetDestination(point.Value());
        return HasArrived() ? TreeStatus::Success : TreeStatus::Running;
    }
};

// Sends every entry of its list toward `point`.
class GroupTo : public GroupMovementTask {
public:
    TransformListVar units;
    glm::vec3 point{0.f};
    void Fields(TreeFields& f) override {
        GroupMovementTask::Fields(f);
        f("units", units);
        f("point", point);
    }
    void OnStart() override {
        // The list is read once, at the start, so units added to it later do not join the group.
        if (units.Value()) SetGroup(*units.Value());
        // Goes by position in the group, which includes places whose unit is gone. The base calls
        // in this loop therefore also meet entries without an agent.
        for (size_t i = 0; i < GroupSize(); ++i) {
            ApplySpeeds(i);
            SetDestination(i, point);
        }
    }
    TreeStatus OnTick() override { return TreeStatus::Running; }
    using GroupMovementTask::AgentAt;
    using GroupMovementTask::GroupSize;
};

// Common ground for the tree tests: the loop with the platform systems, the log, and helpers that
// make trees from JSON text.
class Trees : public ::testing::Test {
protected:
    void SetUp() override {
        // Types must be registered before a tree is parsed, because parsing refuses classes it
        // does not know.
        engine::RegisterEngineTypes();
        RegisterPlatformTypes();
        TreeNodeTypes::Register<Step>("Test.Step");
        TreeNodeTypes::Register<Flag>("Test.Flag");
        TreeNodeTypes::Register<Restarter>("Test.Restarter");
        TreeNodeTypes::Register<Walker>("Test.Walker");
        TreeNodeTypes::Register<StartReader>("Test.StartReader");
        TreeNodeTypes::Register<MoveTo>("Test.MoveTo");
        TreeNodeTypes::Register<GroupTo>("Test.GroupTo");
        g_Log = &log;
    }
    // `log` is declared after `rt` and is destroyed before it. Tasks that end while the loop is
    // taken down would otherwise write into a log that no longer exists.
    void TearDown() override { g_Log = nullptr; }

    // Trees made without a name of their own share "Test". One test relies on this to assign an
    // asset of the same name twice.
    static std::shared_ptr<const BehaviorTreeAsset> Asset(const std::string& json,
                                                          const std::string& name = "Test") {
        return BehaviorTreeAsset::Parse(name, nlohmann::json::parse(json));
    }
    BehaviorTree* Make(const std::string& json, const std::string& object = "unit") {
        GameObject* o = GameObject::Create(object);
        auto* tree = o->AddComponent<BehaviorTree>();
        // The tasks are created and loaded here, before any frame runs, so their load entries
        // carry the number of the frame before the first tick.
        tree->SetTreeAsset(Asset(json));
        return tree;
    }
    void Frames(int n) { rt->RunFrames(n, 0.1f); }

    harness::Loop rt{platform::InstallPlatformSystems};
    Log log;
};

// The search succeeds on its first tick. The approach needs three: two running, then success.
constexpr const char* kSearchApproach = R"({"root": {"type": "Sequence", "children": [
    {"type": "Test.Step", "fields": {"name": "search", "answers": [2]}},
    {"type": "Test.Step", "fields": {"name": "approach", "answers": [3, 3, 2]}}]}})";

TEST_F(Trees, OneTickGoesOnUntilATaskRunsAndAFinishedRootRestartsOnlyWhenAsked) {
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart on finish" : "no restart");
        log.clear();
        BehaviorTree* tree = Make(kSearchApproach);
        tree->restartOnFinish = restart;
        // The number of the next frame, the first in which the tree ticks. `at` counts from it, so
        // the tree's own first tick is offset 0.
        const int f = int(engine::Time::frame) + 1;
        auto at = [&](const std::string& what, int frame) { return what + "@" + std::to_string(f + frame); };
        Frames(1);
        EXPECT_EQ(log, (Log{"search.load@" + std::to_string(f - 1), "approach.load@" + std::to_string(f - 1),
                            at("search.start", 0), at("search.tick", 0), at("search.end", 0),
                            at("approach.start", 0), at("approach.tick", 0)}))
            << "the approach starts in the tick in which the search succeeded";
        log.clear();
        Frames(3);
        // The approach already ticked once at offset 0, so its third answer, success, falls on
        // offset 2. The tree finishes there, and a restart shows at offset 3, not in the same
        // tick.
        Log expected{at("approach.tick", 1), at("approach.tick", 2), at("approach.end", 2)};
        if (restart)
            for (const char* s :
                 {"search.start", "search.tick", "search.end", "approach.start", "approach.tick"})
                expected.push_back(at(s, 3));
        EXPECT_EQ(log, expected);
        EXPECT_EQ(tree->IsRunning(), restart);
        // The old tree must be gone before the next round, or its entries would mix with those of
        // the new one.
        Destroy(tree->gameObject());
        Frames(1);
    }
}

// The first step is done at once and the second needs three ticks, which leaves room to interrupt
// it halfway.
constexpr const char* kTwoSteps = R"({"variables": [{"name": "Mark", "type": "int", "default": 1}],
    "root": {"type": "Sequence", "children": [
        {"type": "Test.Step", "fields": {"name": "a", "answers": [2]}},
        {"type": "Test.Step", "fields": {"name": "b", "answers": [3, 3, 2]}}]}})";

TEST_F(Trees, RestartBeginsAtTheRootWithFreshTasksAndKeepsVariables) {
    BehaviorTree* tree = Make(kTwoSteps);
    Frames(2); // b has ticked twice: one more tick would finish it
    tree->SetVariable("Mark", 5);
    log.clear();
    tree->SetEnabled(false);
    tree->SetEnabled(true);
    Frames(2);
    const auto f = engine::Time::frame;
    auto at = [&](const std::string& what, int64_t frame) { return what + "@" + std::to_string(frame); };
    // The end of b carries the frame before the two that follow, so disabling stops the tree at
    // once instead of waiting for a tick. There are no load entries: the same tasks run again,
    // started afresh.
    EXPECT_EQ(log, (Log{at("b.end", f - 2), at("a.start", f - 1), at("a.tick", f - 1), at("a.end", f - 1),
                        at("b.start", f - 1), at("b.tick", f - 1), at("b.tick", f)}))
        << "b began anew: it has not finished after two ticks";
    ASSERT_NE(tree->VariableAs<int>("Mark"), nullptr);
    // 5 was set before the restart and the declared default is 1, so a reset of the variables
    // would show here.
    EXPECT_EQ(*tree->VariableAs<int>("Mark"), 5);
    EXPECT_EQ(tree->Variable("Undeclared"), nullptr);
}

TEST_F(Trees, ATaskRestartingItsOwnTreeLeavesTheTickAndTheTreeBeginsAgainNextTick) {
    Make(R"({"root": {"type": "Sequence", "children": [
        {"type": "Test.Step", "fields": {"name": "search", "answers": [2]}},
        {"type": "Test.Restarter"},
        {"type": "Test.Step", "fields": {"name": "after"}}]}})");
    Frames(3);
    const auto f = engine::Time::frame;
    auto at = [&](const std::string& what, int64_t frame) { return what + "@" + std::to_string(frame); };
    // In the first frame the search succeeds and the restarter runs. In the second it restarts the
    // tree, which by itself starts nothing more in that frame. The third begins again at the root.
    // "after" is loaded but never started.
    EXPECT_EQ(log, (Log{at("search.load", f - 3), at("after.load", f - 3), at("search.start", f - 2),
                        at("search.tick", f - 2), at("search.end", f - 2), at("restarter.start", f - 2),
                        at("restarter.end", f - 1), at("search.start", f), at("search.tick", f),
                        at("search.end", f), at("restarter.start", f)}))
        << "its failure goes nowhere: nothing after it runs, and it ends once";
}

TEST_F(Trees, AHiddenUnitStopsAndStartsFromTheRootWhenShownAndPausingKeepsItsPlace) {
    BehaviorTree* tree = Make(kTwoSteps);
    // Changes what disabling the component does: the tree is paused instead of stopped.
    tree->pauseOnDisable = true;
    Frames(1);
    log.clear();
    // Turning the component off pauses: nothing ends, the tree goes on where it was.
    tree->SetEnabled(false);
    // Two frames pass with no entry at all, neither a tick nor an end.
    Frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(tree->IsPaused());
    tree->SetEnabled(true);
    Frames(1);
    // No new start of b, just its next tick, which shows that its place was kept.
    EXPECT_EQ(log, (Log{"b.tick@" + std::to_string(engine::Time::frame)}));
    // Hiding the pooled unit stops it even so; shown again it starts from the root.
    log.clear();
    tree->gameObject()->SetActive(false);
    Frames(3);
    // Three frames have passed since the unit was hidden, so the end was noted at once when it was
    // hidden, even though pausing is turned on.
    EXPECT_EQ(log, (Log{"b.end@" + std::to_string(engine::Time::frame - 3)}));
    tree->gameObject()->SetActive(true);
    log.clear();
    Frames(1);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "a.start@" + std::to_string(engine::Time::frame));

    // The asset of the current name again makes no new tasks.
    log.clear();
    // `Asset` parses the text anew and returns another object, but its name is the same, and the
    // tree goes by the name.
    tree->SetTreeAsset(Asset(kTwoSteps));
    Frames(1);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.find(".load") != s.npos; }), 0);
    EXPECT_EQ(tree->TreeAssetName(), "Test");
}

// The parallel node runs both tasks in the same tick, so the two ways of reading the list can be
// compared frame by frame.
constexpr const char* kLists = R"({"variables": [{"name": "Units", "type": "transformList"}],
    "root": {"type": "Parallel", "children": [
        {"type": "Test.Walker", "fields": {"units": {"var": "Units"}}},
        {"type": "Test.StartReader", "fields": {"units": {"var": "Units"}}}]}})";

TEST_F(Trees, ListVariablesHoldTheGamesLiveLists) {
    BehaviorTree* tree = Make(kLists);
    auto units = std::make_shared<TransformList>();
    for (const char* n : {"a", "b", "c"})
        units->emplace_back(GameObject::Create(n)->transform());
    // The variable shares the test's list object. What the test adds or erases later is therefore
    // visible to the tasks without setting the variable again.
    tree->SetVariable("Units", units);
    auto* walker = tree->FindTasks<Walker>().at(0);
    auto* reader = tree->FindTasks<StartReader>().at(0);
    Frames(1);
    EXPECT_EQ(walker->seen, (std::vector<std::string>{"a", "b", "c"}));
    // A kill in the middle of the walk takes entries out of the list being walked.
    walker->visit = [&](Transform* t) {
        // Takes out b while the walk stands at a. What the walk still shows in that tick is left
        // open; the next tick must no longer have it.
        if (t->gameObject()->name() == "a") units->erase(units->begin() + 1);
    };
    Frames(1);
    // Must be cleared before the next frame, or the visit to a would erase another entry, this
    // time c.
    walker->visit = nullptr;
    Frames(1);
    EXPECT_EQ(walker->seen, (std::vector<std::string>{"a", "c"})) << "gone at the next tick";
    EXPECT_EQ(reader->count, 2);
    // After the erasure, position 1 is c. Its object is destroyed but its entry stays in the list.
    Destroy((*units)[1]->gameObject());
    Frames(2);
    EXPECT_EQ(walker->seen, (std::vector<std::string>{"a"})) << "a destroyed entry is skipped";

    // Another list in the variable: read each tick at once, read at start at the next start.
    tree->SetVariable("Units", std::make_shared<TransformList>());
    Frames(1);
    EXPECT_TRUE(walker->seen.empty());
    // Still the old list, and still two entries: the destroyed c is skipped by a walk but not
    // removed.
    EXPECT_EQ(reader->count, 2);
    tree->SetEnabled(false);
    tree->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(reader->count, 0);
    // The variable was declared as a list of transforms, so a number is refused instead of
    // changing its type.
    EXPECT_THROW(tree->SetVariable("Units", 3), InvalidCast);
}

constexpr const char* kWorkAnts = R"({"root": {"type": "Test.Walker",
    "fields": {"units": {"global": "AllWorkAnts"}}}})";

// Both trees exist before the global gets its list, which shows that a binding is looked up by
// name and does not depend on who comes first.
TEST_F(Trees, GlobalsAreSharedByEveryTreeAndKeepTheirType) {
    auto* first = Make(kWorkAnts, "first")->FindTasks<Walker>().at(0);
    auto* second = Make(kWorkAnts, "second")->FindTasks<Walker>().at(0);
    auto ants = std::make_shared<TransformList>();
    Globals::Set("AllWorkAnts", ants);
    // Added after the list was set. Both trees see it, because the global holds the list itself
    // and not a copy.
    ants->emplace_back(GameObject::Create("ant")->transform()); // an ant adds itself on show
    Frames(1);
    EXPECT_EQ(first->seen, (std::vector<std::string>{"ant"}));
    EXPECT_EQ(second->seen, (std::vector<std::string>{"ant"}));
    ASSERT_NE(Globals::GetAs<TransformListPtr>("AllWorkAnts"), nullptr);
    EXPECT_EQ(*Globals::GetAs<TransformListPtr>("AllWorkAnts"), ants);

    EXPECT_THROW(Globals::Set("AllWorkAnts", glm::vec3(1.f)), InvalidCast);
    Globals::Set("FightCenterPos", glm::vec3(1, 2, 3));
    // This global has no tree bound to it; its type comes from the first value set. The refused
    // value leaves the old one in place, as the next line checks.
    EXPECT_THROW(Globals::Set("FightCenterPos", 1.5f), InvalidCast);
    EXPECT_EQ(*Globals::GetAs<glm::vec3>("FightCenterPos"), glm::vec3(1, 2, 3));
    // A name that nobody has set or bound gives null.
    EXPECT_EQ(Globals::Get("SoldierHuntingPoint"), nullptr);
}

// The upper branch waits for an event and stores its first argument in NestId; the lower one
// strolls without end. With the abort "lower", an arriving event breaks off the stroll, and the
// repeater then starts the selector again.
constexpr const char* kEvents = R"({"variables": [{"name": "NestId", "type": "int"}],
    "root": {"type": "Repeater", "fields": {"forever": true}, "children": [
        {"type": "Selector", "children": [
            {"type": "Sequence", "fields": {"abort": "lower"}, "children": [
                {"type": "EventReceived", "fields": {"eventName": "BreakAwayEvent",
                                                     "argument1": {"var": "NestId"}}},
                {"type": "Test.Step", "fields": {"name": "react", "answers": [2]}}]},
            {"type": "Test.Step", "fields": {"name": "stroll"}}]}]}})";

TEST_F(Trees, EventsReachOnlyTheConditionsListeningForThem) {
    BehaviorTree* tree = Make(kEvents);
    // The tree is stopped so that the first event meets no listening task. It is neither delivered
    // nor kept for later, and NestId stays at its 0.
    tree->Stop();
    tree->Send("BreakAwayEvent", {2}); // nobody listens yet
    tree->Start();
    Frames(2);
    EXPECT_EQ(*tree->VariableAs<int>("NestId"), 0) << "an event sent before the task started is lost";
    auto listeners = tree->FindTasks<EventReceived>();
    ASSERT_EQ(listeners.size(), 1u);
    EXPECT_TRUE(listeners[0]->IsListening());

    log.clear();
    // Carries 9, so a condition that ignored the name would leave 9 in NestId or react twice.
    tree->Send("Withdraw", {9}); // another name
    tree->Send("BreakAwayEvent", {3});
    EXPECT_TRUE(log.empty()) << "delivered on the next tick";
    Frames(1);
    const std::string f = "@" + std::to_string(engine::Time::frame);
    // One tick holds the whole reaction: the stroll ends, react starts and succeeds, and the
    // repeater comes round. By then the event is used up, so the selector falls through to the
    // stroll.
    EXPECT_EQ(log, (Log{"stroll.end" + f, "react.start" + f, "react.tick" + f, "react.end" + f,
                        "stroll.start" + f, "stroll.tick" + f}))
        << "the stroll is taken up again in the same tick";
    EXPECT_EQ(*tree->VariableAs<int>("NestId"), 3);
    log.clear();
    Frames(2);
    // The two entries are the ticks of the stroll in these two frames.
    EXPECT_EQ(log.size(), 2u) << "one event, one reaction";
}

// The tree has a high branch guarded by the flag and a low one that runs while the flag is off.
// Turning the flag on tests aborts of the lower branch; turning it off again tests the abort of
// the branch itself.
TEST_F(Trees, ConditionalAbortsInterruptLowerBranchesOnce) {
    struct Case {
        const char* abort;
        bool switches;
    };
    for (const Case& c :
         {Case{"none", false}, Case{"self", false}, Case{"lower", true}, Case{"both", true}}) {
        SCOPED_TRACE(c.abort);
        log.clear();
        BehaviorTree* tree = Make(std::string(R"({"variables": [{"name": "Alarm", "type": "bool"}],
            "root": {"type": "Selector", "children": [
                {"type": "Sequence", "fields": {"abort": ")") +
                                  c.abort + R"("}, "children": [
                    {"type": "Test.Flag", "fields": {"flag": {"var": "Alarm"}}},
                    {"type": "Test.Step", "fields": {"name": "high"}}]},
                {"type": "Test.Step", "fields": {"name": "low"}}]}})");
        // The flag starts unset, so after these frames the low step is running.
        Frames(2);
        log.clear();
        tree->SetVariable("Alarm", true);
        Frames(1);
        const std::string f = "@" + std::to_string(engine::Time::frame);
        // With "none" and "self" the low step goes on: a self-abort watches the condition just
        // while its own branch runs, and here it does not.
        if (c.switches)
            EXPECT_EQ(log, (Log{"low.end" + f, "high.start" + f, "high.tick" + f}));
        else
            EXPECT_EQ(log, (Log{"low.tick" + f}));
        // Self-aborts watch the condition while the branch runs: the alarm ends it.
        if (c.switches) {
            log.clear();
            tree->SetVariable("Alarm", false);
            Frames(1);
            const std::string g = "@" + std::to_string(engine::Time::frame);
            // "both" notices that the flag is off and falls back to the low step in the same tick.
            // "lower" does not look at its own condition again, so the high step ticks on.
            if (std::string(c.abort) == "both")
                EXPECT_EQ(log, (Log{"high.end" + g, "low.start" + g, "low.tick" + g}));
            else
                EXPECT_EQ(log, (Log{"high.tick" + g}));
        }
        Destroy(tree->gameObject());
        Frames(1);
    }
}

TEST_F(Trees, BadAssetsFailWithTreeNodeAndCause) {
    // `cause` is a part of the expected message. For a fault in a node it names the place as a
    // path, such as root(Sequence)/0(SeekNowhere): the first child of the root with its class.
    struct Case {
        const char* json;
        const char* cause;
    };
    const Case cases[] = {
        {R"({"root": {"type": "Sequence", "children": [{"type": "SeekNowhere"}]}})",
         "node root(Sequence)/0(SeekNowhere): unknown task or node class \"SeekNowhere\""},
        {R"({"root": {"type": "Test.Walker", "fields": {"units": {"var": "AllEnemy"}}}})",
         "node root(Test.Walker): field \"units\" is bound to the undeclared variable \"AllEnemy\""},
        {R"({"variables": [{"name": "Rect", "type": "rect", "default": [1, 2, 3]}], "root": {"type": "Sequence"}})",
         "variable \"Rect\": the default is not of type rect"},
        {R"({"variables": [{"name": "N", "type": "int", "default": 1.5}], "root": {"type": "Sequence"}})",
         "variable \"N\": the default is not of type int"},
        {R"({"variables": [{"name": "N", "type": "int"}],
             "root": {"type": "Test.Flag", "fields": {"flag": {"var": "N"}}}})",
         "node root(Test.Flag): field \"flag\": a bool variable field cannot be bound to the int variable "
         "\"N\""},
        {R"({"root": {"type": "Test.Step", "fields": {"speed": 3}}})",
         "node root(Test.Step): \"Test.Step\" has no field \"speed\""},
        {R"({"root": {"type": "Test.Step", "fields": {"answers": "fast"}}})",
         "node root(Test.Step): field \"answers\": the value is not a list of ints"},
        {R"({"root": {"type": "Inverter"}})", "node root(Inverter): \"Inverter\" takes 1 child, not 0"},
        {R"({"root": {"type": "Sequence", "fields": {"abort": "sideways"}, "children": [{"type": "Test.Step"}]}})",
         "abort is \"sideways\""},
        {R"({"root": {"type": "Test.Walker", "fields": {"units": [1, 2]}}})",
         "a transformList variable field needs a binding"},
        {R"({"variables": [{"name": "A", "type": "float"}, {"name": "A", "type": "int"}], "root": {"type": "Sequence"}})",
         "variable \"A\": declared twice"},
        {R"({"root": {"type": "Test.Step", "fields": {"name": {"var": "x", "global": "y"}}}})",
         "a binding is {\"var\": name} or {\"global\": name}"},
        {R"({"nodes": []})", "unknown key \"nodes\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Asset(c.json, "Broken_Behavior");
            // Reached when nothing was thrown, which means the bad asset was accepted.
            ADD_FAILURE() << "loaded";
        } catch (const TreeLoadError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Behaviour tree \"Broken_Behavior\""), std::string::npos) << what;
            EXPECT_NE(what.find(c.cause), std::string::npos) << what;
        }
    }
    // Unregistered tasks pass while only their structure is checked.
    auto lenient = BehaviorTreeAsset::Parse(
        "Later", nlohmann::json::parse(R"({"variables": [{"name": "T", "type": "transform"}],
            "root": {"type": "Sequence", "children": [{"type": "SeekMonster", "fields": {"target": {"var": "T"}}}]}})"),
        TreeCheck::AllowUnregisteredTasks);
    // The unknown class is let through but listed, so a caller can tell what is still to be
    // registered.
    EXPECT_EQ(lenient->UnregisteredTypes(), (std::vector<std::string>{"SeekMonster"}));
    // The lenient mode covers unknown classes and nothing else. The variable T is no longer
    // declared here, so the binding still makes the parse fail.
    EXPECT_THROW(BehaviorTreeAsset::Parse("Later", nlohmann::json::parse(R"({"variables": [],
            "root": {"type": "Sequence", "children": [{"type": "SeekMonster", "fields": {"target": {"var": "T"}}}]}})"),
                                          TreeCheck::AllowUnregisteredTasks),
                 TreeLoadError);

    // A tree whose global clashes with the one of the run is not made at all.
    Globals::Set("Alarm", 1);
    // Has to exist before the tree is made, since the error is logged then.
    engine::LogCapture capture;
    BehaviorTree* tree = Make(R"({"root": {"type": "Sequence", "children": [
        {"type": "Test.Step", "fields": {"name": "a"}},
        {"type": "Test.Flag", "fields": {"flag": {"global": "Alarm"}}}]}})");
    // Unlike `Parse`, giving the asset to a component does not throw. The error goes to the log,
    // and the component is left without a tree.
    EXPECT_FALSE(tree->HasTree());
    // The step comes before the failing node, so it would be the one left behind if the tasks made
    // so far were kept.
    EXPECT_TRUE(tree->FindTasks<Step>().empty()) << "nothing half-built is kept";
    EXPECT_TRUE(
        capture.Contains(engine::LogType::Error, "the global \"Alarm\" is int, the field needs bool"));
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "node root(Sequence)/1(Test.Flag)"));
}

TEST_F(Trees, AssetsLoadByPlainNameOnceFromTheBuiltInFolder) {
    namespace fs = std::filesystem;
    harness::TempDir folder("bt_assets");
    const std::string dir = folder.Path();
    fs::create_directories(fs::path(dir) / "Builtin" / "BehaviorTree");
    // The stream is a temporary, so the file is written and closed by the end of the statement,
    // before anything loads it.
    std::ofstream(fs::path(dir) / "Builtin" / "BehaviorTree" / "Insect_Wander_Behavior.json")
        << R"({"root": {"type": "Test.Step"}})";
    std::ofstream(fs::path(dir) / "Builtin" / "BehaviorTree" / "Torn.json") << R"({"root": {"type": )";
    // This file really exists one folder up, so refusing "../Outside" below has to come from the
    // name and not from a missing file.
    std::ofstream(fs::path(dir) / "Builtin" / "Outside.json") << R"({"root": {"type": "Test.Step"}})";
    harness::Folders folders;
    folders.UseContent(dir);
    framework::Framework::Install(*rt).Add<framework::ResourceService>();

    auto wander = BehaviorTreeAsset::Load("Insect_Wander_Behavior");
    ASSERT_TRUE(wander);
    // Compares the pointers: the second call returns the object of the first.
    EXPECT_EQ(BehaviorTreeAsset::Load("Insect_Wander_Behavior"), wander) << "parsed once per name";
    struct Case {
        const char* name;
        const char* logged;
    };
    // Three ways to fail: a name that is empty or holds a path is refused, a plain name may have
    // no file, and a file may hold broken JSON. In these cases the caller gets null and a line in
    // the log, not an exception.
    for (const Case& c : {Case{"../Outside", "refused"}, Case{"Sub/Tree", "refused"},
                          Case{"/etc/passwd", "refused"}, Case{"..\\Outside", "refused"}, Case{"", "refused"},
                          Case{"Missing", "does not exist"}, Case{"Torn", "not a valid JSON document"}}) {
        SCOPED_TRACE(c.name);
        engine::LogCapture capture;
        EXPECT_EQ(BehaviorTreeAsset::Load(c.name), nullptr);
        EXPECT_TRUE(capture.Contains(engine::LogType::Error, c.logged));
    }
    // A model template naming its own tree: each instance makes its tree when enabled.
    auto model = engine::SceneDocument::BuildTemplate(nlohmann::json::parse(
        R"({"name": "Display", "components": [{"type": "BehaviorTree", "asset": "Insect_Wander_Behavior"}]})"));
    // Cleared before cloning, so that the starts counted below come from the two clones.
    log.clear();
    GameObject* a = engine::Clone(*model);
    GameObject* b = engine::Clone(*model);
    Frames(1);
    for (GameObject* o : {a, b}) {
        EXPECT_EQ(o->Get<BehaviorTree>()->TreeAssetName(), "Insect_Wander_Behavior");
        EXPECT_TRUE(o->Get<BehaviorTree>()->IsRunning());
    }
    // The step in this asset has no name, so its entries begin with the dot. Two of them in this
    // frame mean that each clone runs a tree of its own.
    EXPECT_EQ(std::count(log.begin(), log.end(), ".start@" + std::to_string(engine::Time::frame)), 2);
}

// ---- the movement bases ----

class Movement : public Trees {
protected:
    // Adds ground to navigate on, which the agents of the movement tests need to find a path.
    void SetUp() override {
        Trees::SetUp();
        GameObject* area = GameObject::Create("ground");
        area->AddComponent<engine::NavArea>()->SetSize({40, 40});
    }
    // A unit at the origin with a tree that walks it to `point`.
    BehaviorTree* Walk(glm::vec3 point, const std::string& settings = "") {
        GameObject* o = GameObject::Create("walker");
        // The agent is added before the tree gets its asset. `agent` always refers to the latest
        // walker and must not be used once that walker is destroyed.
        agent = o->AddComponent<engine::NavAgent>();
        auto* tree = o->AddComponent<BehaviorTree>();
        // `settings` is pasted right behind the point, so it has to start with a comma. The
        // coordinates are written with six decimals, enough for 0.2 and 0.21 to come back as the
        // same floats, on which the exact distance check below depends.
        tree->SetTreeAsset(Asset(R"({"root": {"type": "Test.MoveTo", "fields": {"point": [)" +
                                 std::to_string(point.x) + ", " + std::to_string(point.y) + ", " +
                                 std::to_string(point.z) + "]" + settings + "}}}"));
        return tree;
    }
    engine::NavAgent* agent = nullptr;
};

TEST_F(Movement, ADestinationSetByATreeIsResolvedInTheSameFrameAndNotRequestedAgain) {
    Walk({6, 0, 0});
    std::vector<bool> pendingAfterTrees, pendingAfterNavigation;
    // Looks at the agent at two points of each frame: late in the tree phase, after the task has
    // set its destination, and in the animation phase, after navigation.
    rt->AddHook(
        engine::Phase::BehaviourTrees, [&] { pendingAfterTrees.push_back(agent->pathPending()); }, 100);
    rt->AddHook(engine::Phase::Animation, [&] { pendingAfterNavigation.push_back(agent->pathPending()); });
    Frames(2);
    // In the first frame the path is pending after the trees and resolved by the time of the
    // animation phase. In the second the task sets the same point again, and nothing becomes
    // pending.
    EXPECT_EQ(pendingAfterTrees, (std::vector<bool>{true, false}))
        << "the same destination again: no new path";
    EXPECT_EQ(pendingAfterNavigation, (std::vector<bool>{false, false}));
    EXPECT_TRUE(agent->hasPath());
    // The tree names neither value, so these are the speeds that apply without settings.
    EXPECT_EQ(agent->speed, 10.f);
    EXPECT_EQ(agent->angularSpeed, 120.f);
}

// The limit itself counts as arrived: 0.2 finishes the task and 0.21 does not.
TEST_F(Movement, ArrivalIsWithinArriveDistance) {
    struct Case {
        float distance;
        bool arrived;
    };
    for (const Case& c : {Case{0.2f, true}, Case{0.21f, false}}) {
        SCOPED_TRACE(c.distance);
        // Speed 0 keeps the walker at the origin, so the remaining distance stays equal to the
        // distance of the point.
        BehaviorTree* tree = Walk({c.distance, 0, 0}, R"(, "speed": 0)");
        Frames(3);
        EXPECT_EQ(agent->remainingDistance(), c.distance);
        EXPECT_EQ(tree->IsRunning(), !c.arrived);
        Destroy(tree->gameObject());
        Frames(1);
    }
    // Code changes a setting through the tree's tasks.
    BehaviorTree* tree = Walk({7.9f, 0, 0}, R"(, "speed": 0)");
    Frames(2);
    EXPECT_TRUE(tree->IsRunning());
    // Changes the task while it runs. 7.9 now lies within 8, and the very next tick finishes the
    // tree.
    tree->FindTasks<MoveTo>().at(0)->arriveDistance = 8.f;
    Frames(1);
    EXPECT_FALSE(tree->IsRunning());
}

TEST_F(Movement, TheEndStopsTheAgentUnlessToldNotTo) {
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop);
        // The point is the walker's own position, so the task arrives at once and its end can be
        // checked.
        BehaviorTree* tree =
            Walk({0, 0, 0}, std::string(R"(, "stopOnTaskEnd": )") + (stop ? "true" : "false"));
        // The tree is stopped while the agent's setting is changed, so that the task finds false
        // at its start and has a value to bring back at its end.
        tree->Stop();
        agent->updateRotation = false;
        tree->Start();
        Frames(2);
        // The checks below describe the state after the end and would mean nothing while the task
        // still ran.
        ASSERT_FALSE(tree->IsRunning());
        EXPECT_EQ(agent->isStopped, stop);
        EXPECT_EQ(agent->updateRotation, stop) << "without the stop the body-turning setting comes back";
        Destroy(tree->gameObject());
        Frames(1);
    }
}

TEST_F(Movement, AGroupTakesItsListsAgentsInOrder) {
    auto units = std::make_shared<TransformList>();
    std::vector<engine::NavAgent*> agents;
    for (const char* n : {"a", "b", "c"}) {
        GameObject* o = GameObject::Create(n);
        // The size is read before the agent is added, so the units stand at x = 0, 1 and 2.
        o->transform()->SetPosition({float(agents.size()), 0, 0});
        agents.push_back(o->AddComponent<engine::NavAgent>());
        units->emplace_back(o->transform());
    }
    // The entry of b stays in the list although its object goes. The pointer in `agents[1]` is no
    // longer valid from here on and is not used again.
    Destroy(agents[1]->gameObject());
    Frames(1);
    BehaviorTree* tree = Make(R"({"variables": [{"name": "Group", "type": "transformList"}],
        "root": {"type": "Test.GroupTo", "fields": {"units": {"var": "Group"}, "point": [5, 0, 5], "speed": 4}}})");
    // Set before the first frame, because the task reads its list when it starts.
    tree->SetVariable("Group", units);
    Frames(1);
    auto* task = tree->FindTasks<GroupTo>().at(0);
    // The group keeps three places for two living units, so an index in the group always fits the
    // index in the list.
    ASSERT_EQ(task->GroupSize(), 3u);
    EXPECT_EQ(task->AgentAt(0), agents[0]);
    EXPECT_EQ(task->AgentAt(1), nullptr) << "a unit that is gone keeps its place";
    EXPECT_EQ(task->AgentAt(2), agents[2]);
    EXPECT_EQ(agents[2]->destination(), glm::vec3(5, 0, 5));
    EXPECT_EQ(agents[2]->speed, 4.f);
}

} // namespace
