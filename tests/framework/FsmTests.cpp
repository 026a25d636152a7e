/*
 * Drives state machines and the procedure manager by hand and compares the exact order of their
 * callbacks with an expected list. Logged states write through their machine into the owner's log,
 * which the tests clear between steps so that a check sees the latest step alone. Procedures write
 * into the global g_Steps instead, where a plain machine also notes what it sees, so both kinds
 * share one sequence. Time moves only by the values passed to Update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Framework.h"
#include "framework/Fsm.h"
#include "framework/Procedure.h"

using namespace framework;

namespace {

struct FsmOwner {
    std::vector<std::string> log;
};
using Machine = StateMachine<FsmOwner>;

// Logs every callback as "<tag> <callback>" into the owner.
struct Logged : FsmState<FsmOwner> {
    explicit Logged(std::string t) : tag(std::move(t)) {}
    std::string tag;
    // Runs after the update line is written, so a leave or enter that it causes follows "A update"
    // in the log. Left empty, the update does nothing but log.
    std::function<void(Machine&)> onUpdate;
    // Goes through the machine's owner, so states of different machines with the same owner write
    // into one sequence, as machines "1" to "3" do below.
    void Put(Machine& m, const std::string& what) { m.Owner()->log.push_back(tag + " " + what); }
    void OnInit(Machine& m) override { Put(m, "init"); }
    void OnEnter(Machine& m) override { Put(m, "enter"); }
    void OnUpdate(Machine& m, float, float) override {
        Put(m, "update");
        if (onUpdate) onUpdate(m);
    }
    void OnLeave(Machine& m, bool shutdown) override { Put(m, shutdown ? "leave(shutdown)" : "leave"); }
    void OnDestroy(Machine& m) override { Put(m, "destroy"); }
};
// Start and ChangeState pick a state by its type, not by its tag, so the tests need one type per
// state.
struct StateA : Logged {
    StateA() : Logged("A") {}
};
struct StateB : Logged {
    StateB() : Logged("B") {}
};
struct StateC : Logged {
    StateC() : Logged("C") {}
};

using Log = std::vector<std::string>;

} // namespace

TEST(Fsm, ChangeStateIsSynchronousAndDestroyLeavesWithShutdown) {
    Fsm fsm;
    FsmOwner owner;
    StateA a;
    StateB b;
    auto& m = fsm.CreateMachine("ant", &owner, &a, &b);
    // Creation alone initialises the states, in argument order, before one is entered.
    EXPECT_EQ(owner.log, (Log{"A init", "B init"}));
    owner.log.clear();

    m.Start<StateA>();
    m.ChangeState<StateB>(); // from outside any state
    EXPECT_EQ(m.Current(), &b);
    m.ChangeState<StateB>(); // to the current state: re-entered
    EXPECT_EQ(owner.log, (Log{"A enter", "A leave", "B enter", "B leave", "B enter"}));
    owner.log.clear();

    // Only the current state B is left, with the shutdown flag set; then both states are destroyed
    // in the order they were given. A was left earlier and gets just its destroy.
    EXPECT_TRUE(fsm.DestroyMachine(m));
    EXPECT_EQ(owner.log, (Log{"B leave(shutdown)", "A destroy", "B destroy"}));
    EXPECT_FALSE(fsm.HasMachine<FsmOwner>("ant"));
    EXPECT_EQ(a.tag, "A"); // states belong to the caller and outlive the machine
}

TEST(Fsm, StateEnteredDuringUpdateWaitsForTheNextTickAndDataIsTyped) {
    Fsm fsm;
    FsmOwner owner;
    StateA a;
    StateB b;
    a.onUpdate = [](Machine& m) {
        m.SetData<int32_t>("eggs", 3);
        m.ChangeState<StateB>();
    };
    auto& m = fsm.CreateMachine("queen", &owner, &a, &b);
    m.Start<StateA>();
    owner.log.clear();
    // The change made inside A's update happens at once, but B gets no update in this tick. Its
    // time starts at 0 on entry, so the 0.5 of this tick is not counted and the next two ticks
    // give 0.25 + 0.25 = 0.5.
    fsm.Update(0.5f, 0.5f);
    EXPECT_EQ(owner.log, (Log{"A update", "A leave", "B enter"}));
    EXPECT_FLOAT_EQ(m.CurrentTime(), 0.f);
    fsm.Update(0.25f, 0.25f);
    fsm.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(m.CurrentTime(), 0.5f);

    EXPECT_EQ(m.GetData<int32_t>("eggs"), 3);
    m.SetData<int64_t>("big", int64_t(1) << 40);
    m.SetData<std::string>("name", "queen");
    EXPECT_EQ(m.GetData<int64_t>("big"), int64_t(1) << 40);
    EXPECT_EQ(m.GetData<std::string>("name"), "queen");
    EXPECT_THROW(m.GetData<int64_t>("eggs"), std::logic_error); // stored as int32
    EXPECT_THROW(m.GetData<int32_t>("missing"), std::logic_error);
    EXPECT_TRUE(m.RemoveData("eggs"));
    EXPECT_FALSE(m.HasData("eggs"));
}

TEST(Fsm, MachinesMadeOrDestroyedDuringTheTick) {
    Fsm fsm;
    FsmOwner owner;
    StateA a;
    StateB b;
    StateC c;
    auto& first = fsm.CreateMachine("1", &owner, &a);
    auto& second = fsm.CreateMachine("2", &owner, &b);
    first.Start<StateA>();
    second.Start<StateB>();
    // Both guards make this act once: on the second tick "2" is gone and "3" exists, so A only
    // logs.
    a.onUpdate = [&](Machine&) {
        if (fsm.HasMachine<FsmOwner>("2")) fsm.DestroyMachine<FsmOwner>("2");
        if (!fsm.HasMachine<FsmOwner>("3")) fsm.CreateMachine("3", &owner, &c).Start<StateC>();
    };
    owner.log.clear();
    fsm.Update(0.1f, 0.1f);
    // "2" is destroyed before its turn and gets no update. "3" starts within the tick but has its
    // first update in the next one.
    EXPECT_EQ(owner.log, (Log{"A update", "B leave(shutdown)", "B destroy", "C init", "C enter"}));
    owner.log.clear();
    fsm.Update(0.1f, 0.1f);
    EXPECT_EQ(owner.log, (Log{"A update", "C update"}));
}

TEST(Fsm, CallerErrorsThrow) {
    Fsm fsm;
    FsmOwner owner;
    StateA a, a2;
    StateB b;
    auto& m = fsm.CreateMachine("x", &owner, &a);
    EXPECT_THROW(fsm.CreateMachine("x", &owner, &b), std::logic_error);
    int otherOwner = 0;
    struct IntState : FsmState<int> {};
    IntState s;
    EXPECT_NO_THROW(fsm.CreateMachine("x", &otherOwner, &s)); // unique per owner type only
    EXPECT_THROW(fsm.CreateMachine("y", &owner, &a, &a2), std::logic_error);
    EXPECT_THROW(m.ChangeState<StateA>(), std::logic_error); // not started
    m.Start<StateA>();
    EXPECT_THROW(m.Start<StateA>(), std::logic_error);
    EXPECT_THROW(m.ChangeState<StateB>(), std::logic_error); // not a state of this machine
}

namespace {
std::vector<std::string> g_Steps;
struct Launch : ProcedureBase {
    void OnEnter(ProcedureOwner&) override { g_Steps.push_back("enter launch"); }
    void OnUpdate(ProcedureOwner& o, float, float) override;
};
struct Splash : ProcedureBase {
    void OnEnter(ProcedureOwner&) override { g_Steps.push_back("enter splash"); }
    void OnUpdate(ProcedureOwner& o, float, float) override;
};
struct Load : ProcedureBase {
    void OnEnter(ProcedureOwner& o) override {
        // Launch stored the id before the change to Splash, so the data belongs to the machine and
        // lives on through two changes of state.
        g_Steps.push_back("enter load scene " + std::to_string(o.GetData<int32_t>("NextSceneId")));
    }
    void OnLeave(ProcedureOwner&, bool shutdown) override {
        g_Steps.push_back(shutdown ? "shutdown load" : "leave");
    }
};
void Launch::OnUpdate(ProcedureOwner& o, float, float) {
    o.SetData<int32_t>("NextSceneId", 2);
    ChangeState<Splash>(o);
}
void Splash::OnUpdate(ProcedureOwner& o, float, float) {
    ChangeState<Load>(o);
}
// A plain machine that notes which procedure it sees when it ticks.
struct Watcher : FsmState<FsmOwner> {
    ProcedureManager* procedures = nullptr;
    void OnUpdate(Machine&, float, float) override {
        auto* p = procedures->CurrentProcedure();
        g_Steps.push_back(std::string("machine sees ") + (dynamic_cast<Load*>(p)     ? "load"
                                                          : dynamic_cast<Splash*>(p) ? "splash"
                                                                                     : "launch"));
    }
};
} // namespace

TEST(Procedures, ChainAdvancesOneProcedurePerFrameBeforeOtherMachines) {
    g_Steps.clear();
    Framework root;
    auto& fsm = root.Add<Fsm>(); // added first, still ticks after the procedures
    auto& procedures = root.Add<ProcedureManager>();
    procedures.Initialize<Launch, Splash, Load>();
    FsmOwner owner;
    Watcher watcher;
    watcher.procedures = &procedures;
    fsm.CreateMachine("watch", &owner, &watcher).Start<Watcher>();
    procedures.StartEntrance<Launch>();
    EXPECT_NE(dynamic_cast<Launch*>(procedures.CurrentProcedure()), nullptr);

    // Frame 1 goes from Launch to Splash and frame 2 from Splash to Load, each before the watcher
    // ticks. Load has no update of its own, so frame 3 adds only the watcher's line.
    for (int frame = 0; frame < 3; ++frame)
        root.Update(1.f / 60, 1.f / 60);
    EXPECT_EQ(g_Steps, (Log{"enter launch", "enter splash", "machine sees splash", "enter load scene 2",
                            "machine sees load", "machine sees load"}));
    EXPECT_NE(procedures.GetProcedure<Load>(), nullptr);
    g_Steps.clear();
    // Called by hand while owner and watcher still exist: they are declared after root and so are
    // destroyed before it.
    root.Shutdown();
    EXPECT_EQ(g_Steps, (Log{"shutdown load"}));
}
