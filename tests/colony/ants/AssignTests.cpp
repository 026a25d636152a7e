// Automatic assignment and the free pool: the numbers are spread over the jobs that have
// work, their sum stays the number of ants there are, and the ants follow the numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "colony/ColonyTestSupport.h"
#include "colony/ants/AntWorkStates.h"
#include "colony/ants/AutoAssignSystem.h"
#include "colony/dig/DigSystem.h"
#include "colony/ants/FreeAntSystem.h"
#include "colony/meat/MeatCollectSystem.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "shell/scenes/PointMgr.h"
#include "colony/meat/MonsterDeadEntity.h"
#include "engine/GameObject.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWorldMgr.h"

namespace colonytest {
namespace {

using Moru::SaveBaseArchiveData;

// A job the test switches on and off, keeping its number in its record (a plant job or
// a mine).
class JobDouble : public engine::ComponentT<JobDouble>, public Moru::IAnt, public Moru::IFragmentCarry {
public:
    // Not owned. StartWith sets it before handing the double to the assign system, since both
    // number methods use it without a null check.
    SaveBaseArchiveData* record = nullptr;
    bool works = false;
    // Together with the empty AssiginAnt and the count of 0, this keeps the double out of all ant
    // traffic: its number can rise, but no ant is ever held here.
    int NeedAssiginAnt() override { return 0; }
    void AssiginAnt(Moru::EntityMoru*) override {}
    void RemoveAnt(Moru::EntityMoru*) override {}
    void Dead(Moru::EntityMoru*) override {}
    int GetAntNum() override { return 0; }
    int GetAntAssignNum() override { return record->antAssignNum(); }
    // The number goes straight into the save record, which is where Read looks for it.
    void SetAssignAntNum(int num) override { record->SetAntAssignNum(num); }
    void SetAssignAntNum(int, int) override {}
    void BackRest(Moru::EntityMoru*) override {}
    // The qualified call forwards to the engine object's own token, so whoever holds it follows
    // the lifetime of this component.
    const std::shared_ptr<engine::Life>& LifeToken() const override { return engine::Object::LifeToken(); }
    Moru::IFragment* GetCarryFragment(engine::Transform*, int) override { return nullptr; }
    float GetCarryScale(Moru::IFragment*) override { return 1.f; }
    void SetAreadyCollect(Moru::IFragment*) override {}
    // The one switch that decides whether this job counts as a working group in a distribution.
    bool CanCollect() override { return works; }
};

// Digging, meat and the free pool are the colony's real systems; plants and the three mines are
// doubles. A test chooses which groups have work, runs AutoAssign and compares the numbers in the
// save records.
class Assign : public ColonyTest {
protected:
    Moru::AutoAssignSystem* assign = nullptr;
    Moru::DigSystem* dig = nullptr;
    Moru::MeatCollectSystem* meat = nullptr;
    Moru::FreeAntSystem* pool = nullptr;
    JobDouble* plants = nullptr;
    // In the order fire, ice, poison, which is also the order of the mine flags and mine numbers
    // in the case tables.
    std::vector<JobDouble*> mines;
    // Counts AntAssignEventArgs as they are delivered, so a frame must run after a distribution
    // before it is read.
    int events = 0;

    // Brings up a colony with these ants, looks up its systems and registers the doubles. A second
    // call in one test needs a rebuilt colony and an emptied mines list, because the mines are
    // appended.
    void StartWith(int freeAnts, int honeydew = 0) {
        StartColony([=](Moru::SavePlayerData& player, Moru::SaveWorldData& world) {
            player.autoAssignWorkAnt = false; // the test runs each distribution itself
            world.saveFreeAntData.SetAntAssignNum(freeAnts);
            world.saveHoneydewData.SetAntAssignNum(honeydew);
            // Room for them under the queen's limit: the egg badge's count of free places
            // trims a work force above it.
            world.roomQueen.workAntLimit = std::max(world.roomQueen.workAntLimit, freeAnts + honeydew);
        });
        assign = Moru::AutoAssignSystem::Existing();
        dig = Moru::DigSystem::Existing();
        meat = Moru::MeatCollectSystem::Existing();
        pool = Moru::FreeAntSystem::Existing();
        ASSERT_TRUE(assign && dig && meat && pool);
        plants = engine::GameObject::Create("plants")->AddComponent<JobDouble>();
        plants->record = &World().savePlantCollectionData;
        // The same object is passed twice, once as the job that holds the number and once as the
        // carry interface that says whether there is work.
        assign->SetPlantJob(plants, plants);
        for (Moru::RoomType type :
             {Moru::RoomType::Mine1_Fire, Moru::RoomType::Mine2_Ice, Moru::RoomType::Mine3_Poison}) {
            auto* mine = engine::GameObject::Create("mine")->AddComponent<JobDouble>();
            // The save manager keeps ownership of the mine's record; the double only points at it.
            mine->record = Moru::SaveWorldMgr::Instance().GetMineSaveByType(type).get();
            assign->AddMine(mine, mine);
            mines.push_back(mine);
        }
        framework::Svc<framework::EventPool>()->Subscribe<Moru::AntAssignEventArgs>(
            [this](Moru::AntAssignEventArgs&) { ++events; });
        // Switched on last, when all jobs are registered and the event counter is listening.
        player().autoAssignWorkAnt = true;
    }
    static Moru::SavePlayerData& player() { return *Moru::SavePlayerMgr::Instance().SaveData(); }
    // A corpse registered with the meat job (the job then takes part).
    void SetMeat(bool on) {
        // Cleared first, so that switching meat on twice still leaves one corpse and switching it
        // off leaves none.
        meat->m_DeadLst.clear();
        if (on)
            meat->m_DeadLst.push_back(
                engine::GameObject::Create("corpse")->AddComponent<Moru::MonsterDeadEntity>());
    }
    // Honeydew is left out because a distribution does not touch it; its number is checked on its
    // own. The defaulted comparison covers the mines element by element.
    struct Numbers {
        int free, dig, plants, meat;
        std::vector<int> mines;
        bool operator==(const Numbers&) const = default;
    };
    // Reads what is assigned, not what is held, so the result of a distribution can be compared
    // before any ant has changed jobs.
    Numbers Read() {
        Numbers n{World().saveFreeAntData.antAssignNum(),
                  World().digData.antAssignNum(),
                  World().savePlantCollectionData.antAssignNum(),
                  World().saveMeatCollectionData.antAssignNum(),
                  {}};
        for (JobDouble* m : mines)
            n.mines.push_back(m->record->antAssignNum());
        return n;
    }
};

// Each mine counts as a group of its own. With meat, digging and plants, 10 / 3 gives 3 each and
// the 1 left over goes to meat, making 4. With plants and two mines the share is again 3, and
// plants take the remainder.
TEST_F(Assign, TheShareGoesToEveryWorkingGroupAndTheRemainderToMeatDiggingOrPlants) {
    StartWith(10);
    struct Case {
        const char* what;
        bool digging, plants, meat;
        std::vector<bool> mines;
        Numbers expected;
    };
    const Case cases[] = {
        {"meat, digging, plants", true, true, true, {false, false, false}, {0, 3, 3, 4, {0, 0, 0}}},
        {"plants and two mines", false, true, false, {true, false, true}, {0, 0, 4, 0, {3, 0, 3}}},
        {"digging and a mine", true, false, false, {false, true, false}, {0, 5, 0, 0, {0, 5, 0}}},
        {"plants only", false, true, false, {false, false, false}, {0, 0, 10, 0, {0, 0, 0}}},
    };
    // The rows share one colony, so each starts from the numbers of the one before. The second row
    // must bring meat back from 4 to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is the reverse of the case's: digging takes part while it is not finished.
        dig->m_DigFinish = !c.digging;
        plants->works = c.plants;
        SetMeat(c.meat);
        for (size_t i = 0; i < mines.size(); ++i)
            mines[i]->works = c.mines[i];
        // The counter runs on through all rows, so each row compares against its own starting
        // value.
        const int before = events;
        assign->AutoAssign();
        EXPECT_EQ(Read(), c.expected);
        EXPECT_EQ(AssignedSum(), 10);
        Frames(1); // the event is queued
        EXPECT_EQ(events, before + 1);
    }
}

TEST_F(Assign, SwitchedOffOrWithNoWorkingGroupNothingChangesAndNothingIsFired) {
    StartWith(6);
    // Digging has work here, so the switch alone is what stops the first distribution. The second
    // half turns this round: switch on, no work anywhere.
    dig->m_DigFinish = false;
    player().autoAssignWorkAnt = false;
    const Numbers before = Read();
    assign->AutoAssign();
    Frames(1);
    EXPECT_EQ(Read(), before);
    player().autoAssignWorkAnt = true;
    dig->m_DigFinish = true; // no room dug, plants and mines idle, no corpse
    assign->AutoAssign();
    Frames(1);
    EXPECT_EQ(Read(), before);
    // One check for both halves, since the counter was never reset.
    EXPECT_EQ(events, 0);
}

// Here only meat and mines are given work. Two ants over four groups make a share of 0 with
// remainder 2, all to meat. Five ants over two mines make 2 each, and the fifth stays in the pool
// because mines take no remainder.
TEST_F(Assign, WhatNoGroupTakesStaysWithThePoolAndHoneydewKeepsItsOwn) {
    struct Case {
        const char* what;
        int ants, honeydew;
        bool meat;
        std::vector<bool> mines;
        Numbers expected;
    };
    const Case cases[] = {
        // Honeydew's two are counted out: ten are spread.
        {"honeydew", 12, 2, true, {true, false, true}, {0, 0, 0, 4, {3, 0, 3}}},
        // Fewer ants than groups: a share of 0, the remainder to meat.
        {"share of 0", 2, 0, true, {true, true, true}, {0, 0, 0, 2, {0, 0, 0}}},
        // A remainder none of meat, digging and plants takes.
        {"mines' remainder", 5, 0, false, {true, true, false}, {1, 0, 0, 0, {2, 2, 0}}},
        {"mines' share of 0", 1, 0, false, {true, true, false}, {1, 0, 0, 0, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first argument is free ants only, so honeydew's are taken off the total: 12 with 2
        // on honeydew starts 10 free.
        StartWith(c.ants - c.honeydew, c.honeydew);
        SetMeat(c.meat);
        for (size_t i = 0; i < mines.size(); ++i)
            mines[i]->works = c.mines[i];
        assign->AutoAssign();
        EXPECT_EQ(Read(), c.expected);
        EXPECT_EQ(World().saveHoneydewData.antAssignNum(), c.honeydew);
        EXPECT_EQ(AssignedSum(), c.ants);
        // Every row gets a new colony with its own number of ants. The mines list must be emptied
        // too, or indexes 0 to 2 would still point at the doubles of the old one.
        Shutdown();
        SetUp();
        mines.clear();
        events = 0;
    }
}

TEST_F(Assign, FreeAntsAreHandedToTheJobThatWantsThemAndHatchedOnesRestInTheHall) {
    StartWith(3);
    dig->m_DigFinish = true;
    SetMeat(true);
    // Meat is the only group with work, so it gets all 3.
    assign->AutoAssign();
    EXPECT_EQ(World().saveMeatCollectionData.antAssignNum(), 3);
    // The numbers change at once, but the ants are handed over during later frames, so the test
    // waits for the held count to catch up.
    ASSERT_TRUE(RunUntil([this] { return meat->GetAntNum() == 3; }, 30));
    EXPECT_EQ(pool->GetAntNum(), 0);
    // A hatched ant joins the pool and walks to the hall floor (no distribution meanwhile).
    player().autoAssignWorkAnt = false;
    Moru::AntWorkEntity* hatched = nullptr;
    const glm::vec3 land = Moru::PointMgr::Existing()->GetDigAntBornRandomPoint();
    pool->HatchFreeAnt([&](Moru::AntWorkEntity* ant) { hatched = ant; }, land, 99);
    EXPECT_EQ(pool->GetAntAssignNum(), 0); // counted once it is shown
    ASSERT_TRUE(RunUntil([&] { return hatched != nullptr; }, 10));
    EXPECT_EQ(pool->GetAntAssignNum(), 1);
    // The 3 assigned to meat plus the hatched one in the pool.
    EXPECT_EQ(AssignedSum(), 4);
    ASSERT_TRUE(RunSecondsUntil([&] { return hatched->IsInState<Moru::AntWorkIdleState>(); }, 40.f));
    const glm::vec3 hall = Moru::PointMgr::Existing()->hallIdlePoint->position();
    EXPECT_LT(engine::Vec::Distance(hatched->transform()->position(), hall), 2.f);
    // The next distribution hands it to the meat job.
    player().autoAssignWorkAnt = true;
    assign->AutoAssign();
    // The distribution spreads all 4 ants again, and with meat still the only group its number
    // rises from 3 to 4.
    ASSERT_TRUE(RunUntil([this] { return meat->GetAntNum() == 4; }, 30));
}

TEST_F(Assign, AfterRandomHatchesDeathsJobChangesAndDistributionsTheNumbersAddUpToTheAnts) {
    StartWith(6);
    // The fixed seed makes a failing step come up again on the next run.
    std::mt19937 random(1234);
    // Gives 0 to n - 1, so n must be at least 1; the check for an empty ant list further down
    // relies on this.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // Only jobs that really hold ants are listed; the doubles get numbers through AutoAssign
    // alone.
    std::vector<Moru::IAnt*> jobs = {pool, dig, meat};
    for (int step = 0; step < 60; ++step) {
        switch (pick(4)) {
        case 0:
            pool->HatchFreeAnt(nullptr, Moru::PointMgr::Existing()->GetDigAntBornRandomPoint(), 99);
            break;
        case 1: {
            // Fetched anew at each step, because ants from earlier steps may have died or been
            // hidden since.
            auto ants = LiveAnts();
            if (!ants.empty())
                ants[size_t(pick(int(ants.size())))]->ApplyDamage(nullptr, Moru::IdleNum(), 0.f, false,
                                                                  pick(2) == 1, Moru::FlyHpType::ResumeHp);
            break;
        }
        case 2: {
            // The ant-management form moves ants between jobs: one number down, another up.
            Moru::IAnt* from = jobs[size_t(pick(3))];
            Moru::IAnt* to = jobs[size_t(pick(3))];
            // Both picks may be the same job. Its number is then lowered and read again before it
            // is raised, 3 to 2 to 3, so the sum holds in that case as well.
            if (from->GetAntAssignNum() > 0) {
                from->SetAssignAntNum(from->GetAntAssignNum() - 1);
                to->SetAssignAntNum(to->GetAntAssignNum() + 1);
                Moru::FireEvent<Moru::AntAssignEventArgs>(nullptr);
            }
            break;
        }
        default:
            dig->m_DigFinish = pick(2) == 0;
            plants->works = pick(2) == 0;
            SetMeat(pick(2) == 0);
            for (JobDouble* m : mines)
                m->works = pick(3) == 0;
            // The doubles hold no ants: the ants meant for them stay where they are, and
            // the numbers still add up.
            assign->AutoAssign();
            break;
        }
        // Between 2 and 21 frames, so hatches, deaths and hand-overs from one step can still be
        // under way when the next begins.
        Frames(2 + pick(20));
        // Checked after each step and stopping at the first mismatch, which names the step that
        // upset the sum.
        ASSERT_EQ(AssignedSum(), int(LiveAnts().size())) << "step " << step;
    }
}

// The developer panel's ant exists in developer builds only.
template <class T>
concept HasTestFreeAnt = requires(T& pool) {
    // Being dependent on T, a missing method makes the concept false instead of failing to
    // compile.
    pool.TestFreeAnt(nullptr, glm::vec3(0.f));
};
// Holds in both directions: the method must exist when the tools are built in and must be absent
// when they are not.
static_assert(HasTestFreeAnt<Moru::FreeAntSystem> == bool(ANT_DEVELOPER_TOOLS));

#if ANT_DEVELOPER_TOOLS
TEST_F(Assign, TheDevelopersAntIsCountedAtOnceAndStaysWhereItAppears) {
    StartWith(0);
    // With distribution off, the new ant's number stays with the pool, where it is read below.
    player().autoAssignWorkAnt = false;
    std::vector<int> changes;
    framework::Svc<framework::EventPool>()->Subscribe<Moru::AntTotalChangeEventArgs>(
        [&](Moru::AntTotalChangeEventArgs& e) { changes.push_back(e.addNum); });
    Moru::AntWorkEntity* made = nullptr;
    pool->TestFreeAnt([&](Moru::AntWorkEntity* ant) { made = ant; }, {2.f, 27.f, -4.f});
    ASSERT_TRUE(RunUntil([&] { return made != nullptr; }, 10));
    Frames(1);
    EXPECT_EQ(pool->GetAntAssignNum(), 1);
    // One event with a change of 1: the ant is announced a single time.
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_TRUE(made->IsInState<Moru::AntWorkIdleState>());
    EXPECT_EQ(made->GetCurPathNodeID(), 3);
}
#endif

} // namespace
} // namespace colonytest
