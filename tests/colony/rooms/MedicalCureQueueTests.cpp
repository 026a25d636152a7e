// The medical room's beds and waiting line as a model: who lies where, and when each is
// healed, on a frozen wall clock.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "colony/rooms/MedicalCureQueue.h"
#include "core/GameDataUtils.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "save/records/SaveRoomData.h"

namespace {

using Moru::MedicalCureQueue;

// The room without a scene: healing moves the record back to the healthy list, as the
// soldier service does; what would be shown is noted.
class TestQueue : public MedicalCureQueue {
public:
    std::vector<std::string> healed;
    std::vector<std::string> beds; // "name@bed" per opened bar
    std::vector<bool> fullTips;
    Moru::SaveRoomMedicalData room;
    Moru::SaveSoldierAntData soldiers;

    // The queue works on this object's own records, so tests can set up or read room and soldiers
    // directly.
    TestQueue() { BindQueue(&room, &soldiers); }

    // Makes an injured soldier and files it in the list of its kind, but doesn't queue it:
    // ProduceInjuredAnt does that, or InitCureAnt from saved positions.
    Soldier Wound(const std::string& name, bool ranged = false) {
        Soldier s;
        if (ranged) {
            auto r = std::make_shared<Moru::SaveRemoteAntData>();
            soldiers.remoteInjuredAntLst.push_back(r);
            s = r;
        } else {
            auto m = std::make_shared<Moru::SaveShortAntData>();
            soldiers.shortInjuredAntLst.push_back(m);
            s = m;
        }
        s->healthState = Moru::HealthState::Injured;
        names[s.get()] = name;
        return s;
    }
    std::string NameOf(const Soldier& s) { return names[s.get()]; }

protected:
    // The real record code moves the soldier out of its injured list, so the lists shrink while
    // the queue is healing.
    void HealSoldier(const Soldier& s) override {
        healed.push_back(NameOf(s));
        soldiers.CureInjuredData(s);
    }
    void OpenCureBed(const Soldier& s, int bed) override {
        beds.push_back(NameOf(s) + "@" + std::to_string(bed));
    }
    // These hooks just change what is seen. Positions, beds and finish times come from the queue
    // itself, so they can stay empty.
    void CloseCureBed(const Soldier&) override {}
    void CloseAllCureBeds() override {}
    void PlaceBody(const Soldier&, int) override {}
    void RefreshBodies() override {}
    void FullTips(bool display) override { fullTips.push_back(display); }

private:
    // Keyed by the record's address, which doesn't keep the record alive. Wound overwrites the
    // entry if an address is used again.
    std::map<const void*, std::string> names;
};

// The clock moves only when At advances it, so finish times can be compared exactly as offsets
// from t0.
class CureQueue : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WallClock::SetNowLocal(2024, 3, 1, 12, 0, 0);
        t0 = Moru::GameDataUtils::GetCurDayTotalSecondsDouble();
        // Lets tests queue soldiers without going through InitCureAnt. The load test sets it back
        // to false.
        q.isInit = true;
    }
    // The clock is shared by the whole process, so later tests would otherwise inherit the frozen
    // time.
    void TearDown() override { engine::WallClock::Reset(); }
    // Takes seconds since t0, not a step: At(359.5) followed by At(360.25) advances 0.75 s. One
    // update follows, so At(0) runs an update with no time passing. Use rising values.
    void At(double seconds) {
        engine::WallClock::Advance(seconds - (Moru::GameDataUtils::GetCurDayTotalSecondsDouble() - t0));
        q.UpdateCures();
    }
    TestQueue q;
    double t0 = 0;
    engine::LogCapture log;
};

// The rate is a percentage taken off 360 s: at 90 there remain 360 x 0.1 = 36 s.
TEST_F(CureQueue, TheCureTimeFallsWithTheCureRate) {
    for (auto [rate, seconds] :
         std::vector<std::pair<float, float>>{{0.f, 360.f}, {50.f, 180.f}, {90.f, 36.f}}) {
        q.room.cureRate = rate;
        EXPECT_NEAR(q.GetCureTime(), seconds, 1e-3) << rate;
    }
}

TEST_F(CureQueue, WithOneBedTheSecondWaitsBehindTheFirstAndTakesTheBedWhenItFrees) {
    auto first = q.Wound("a");
    q.ProduceInjuredAnt(first, 360);
    auto second = q.Wound("b");
    q.ProduceInjuredAnt(second, 360);
    EXPECT_EQ(first->cureIndex, 1);
    EXPECT_TRUE(first->isCure);
    EXPECT_DOUBLE_EQ(first->finishTime, t0 + 360);
    EXPECT_EQ(second->cureIndex, 2);
    EXPECT_FALSE(second->isCure);
    EXPECT_DOUBLE_EQ(second->finishTime, t0 + 720) << "the first's finish plus its own cure time";
    EXPECT_EQ(q.fullTips, (std::vector<bool>{true, true}));

    At(359.5);
    EXPECT_TRUE(q.healed.empty());
    // The second soldier starts at the time of this update, so it finishes at 720.25 and not at
    // the predicted 720.
    At(360.25); // the frame in which the first cure ends
    EXPECT_EQ(q.healed, (std::vector<std::string>{"a"}));
    EXPECT_EQ(second->cureIndex, 1);
    EXPECT_TRUE(second->isCure);
    EXPECT_DOUBLE_EQ(second->finishTime, t0 + 360.25 + 360) << "that frame's time plus its cure time";
    // cureNum counts everyone in the room, in bed or waiting, while inCureNum counts the occupied
    // beds.
    EXPECT_EQ(q.room.cureNum, 1);
    EXPECT_EQ(q.inCureNum, 1);
    EXPECT_EQ(q.beds, (std::vector<std::string>{"a@1", "b@1"}));
    EXPECT_TRUE(q.isRefreshUI);
}

TEST_F(CureQueue, WaitingSoldiersArePredictedLaneByLaneBehindTheBedsAndTheTurnAhead) {
    // Set before the first soldier is queued, since the number of beds decides who waits. The
    // second one is ranged to show that both kinds share one line.
    q.room.count = 2;
    auto bed1 = q.Wound("a");
    auto bed2 = q.Wound("b", true);
    q.ProduceInjuredAnt(bed1, 100);
    q.ProduceInjuredAnt(bed2, 130);
    std::vector<MedicalCureQueue::Soldier> line;
    for (const char* name : {"c", "d", "e"}) {
        line.push_back(q.Wound(name));
        q.ProduceInjuredAnt(line.back(), 50);
    }
    // Positions 3, 4 and 5: lanes 1, 2, 1; turns 1, 1, 2.
    EXPECT_EQ(q.GetQueueId(3), 1);
    // With two beds, position 5 is lane 1 and turn 2, and GetCureIndex leads back: 2 x 2 + 1 = 5.
    EXPECT_EQ(q.GetSerialId(5), 2);
    EXPECT_EQ(q.GetCureIndex(1, 2), 5);
    // Each adds its 50 s to the one ahead in its lane: c follows a (100 + 50), d follows b (130 +
    // 50), and e follows c (150 + 50).
    EXPECT_DOUBLE_EQ(line[0]->finishTime, t0 + 150);
    EXPECT_DOUBLE_EQ(line[1]->finishTime, t0 + 180);
    EXPECT_DOUBLE_EQ(line[2]->finishTime, t0 + 200);
    EXPECT_EQ(q.inCureNum, 2);
    EXPECT_EQ(q.room.cureNum, 5);
}

TEST_F(CureQueue, SpeedingUpHealsBedOneMovesTheFirstWaitingOnAndRepredictsTheRest) {
    q.SpeedUpCureOne(); // nobody in care: nothing
    EXPECT_TRUE(q.healed.empty());
    EXPECT_FALSE(q.isRefreshUI);

    auto a = q.Wound("a");
    auto b = q.Wound("b");
    auto c = q.Wound("c");
    for (auto& s : {a, b, c})
        q.ProduceInjuredAnt(s, 100);
    At(10);
    // Before this the finishes are 100, 200 and 300. Healing a at 10 s gives b the bed until 10 +
    // 100 = 110, and c then follows at 210.
    q.SpeedUpCureOne();
    EXPECT_EQ(q.healed, (std::vector<std::string>{"a"}));
    EXPECT_EQ(b->cureIndex, 1);
    EXPECT_DOUBLE_EQ(b->finishTime, t0 + 110);
    EXPECT_EQ(c->cureIndex, 2);
    EXPECT_DOUBLE_EQ(c->finishTime, t0 + 210) << "recomputed behind the new bed";
    EXPECT_TRUE(q.isRefreshUI);
}

TEST_F(CureQueue, OpeningABedMovesExactlyTheFirstWaitingSoldier) {
    q.room.count = 2;
    std::vector<MedicalCureQueue::Soldier> all;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        all.push_back(q.Wound(name));
        q.ProduceInjuredAnt(all.back(), 100);
    }
    At(0);
    // Forgets the beds opened for a and b, so that just the new one is compared.
    q.beds.clear();
    // The argument is the new total of beds, not the number added.
    q.OpenBeds(3);
    EXPECT_EQ(q.beds, (std::vector<std::string>{"c@3"}));
    EXPECT_EQ(q.inCureNum, 3);
    std::vector<int> order;
    for (auto& s : all)
        order.push_back(s->cureIndex);
    // No position changes: c was already third, and position 3 now is a bed. d becomes the first
    // to wait, behind a: 100 + 100 = 200.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_DOUBLE_EQ(all[3]->finishTime, t0 + 200) << "lane 1 of three beds";
    EXPECT_TRUE(all[2]->isCure);
    EXPECT_FALSE(all[3]->isCure);
}

TEST_F(CureQueue, AtLoadTheHealedLeaveAndTheRestAreRenumberedFromOneInSavedOrder) {
    q.isInit = false;
    q.room.count = 2;
    // Saved positions across both lists, each list in wounding order; r1's predicted
    // finish passed while the game was closed, the others' did not.
    auto m1 = q.Wound("m1");
    auto r1 = q.Wound("r1", true);
    auto m2 = q.Wound("m2");
    auto r2 = q.Wound("r2", true);
    // The saved positions alternate between the lists and differ from the wounding order, so going
    // through one list after the other would number them wrongly.
    r1->cureIndex = 1, r1->finishTime = t0 - 5;
    r2->cureIndex = 2, r2->finishTime = t0 + 100;
    m1->cureIndex = 3, m1->finishTime = t0 + 200;
    m2->cureIndex = 4, m2->finishTime = t0 + 300;
    q.InitCureAnt();
    EXPECT_EQ(q.healed, (std::vector<std::string>{"r1"}));
    EXPECT_EQ(q.room.cureNum, 3);
    EXPECT_EQ(r2->cureIndex, 1);
    EXPECT_EQ(m1->cureIndex, 2);
    EXPECT_EQ(m2->cureIndex, 3);
    // Three remain for two beds, so the third waits and the room counts as full.
    EXPECT_TRUE(r2->isCure && m1->isCure);
    EXPECT_FALSE(m2->isCure);
    EXPECT_EQ(q.inCureNum, 2);
    EXPECT_EQ(q.beds, (std::vector<std::string>{"r2@1", "m1@2"}));
    EXPECT_EQ(q.finishTime, (std::vector<double>{t0 + 100, t0 + 200})) << "saved finish times stand";
    EXPECT_EQ(q.fullTips.back(), true);
    EXPECT_TRUE(q.isInit);
}

TEST_F(CureQueue, HealingAllEmptiesTheRoomAndStillTellsTheEmptyRoomsTip) {
    q.OneClickCureAll();
    EXPECT_EQ(q.fullTips, (std::vector<bool>{false}));
    EXPECT_TRUE(q.isRefreshUI);
    for (const char* name : {"a", "b"})
        q.ProduceInjuredAnt(q.Wound(name, true), 100);
    q.ProduceInjuredAnt(q.Wound("c"), 100);
    // Each healing removes a soldier from the list being emptied, so the loop over it must allow
    // for that.
    q.OneClickCureAll();
    EXPECT_EQ(q.healed, (std::vector<std::string>{"a", "b", "c"})) << "ranged first";
    EXPECT_EQ(q.inCureNum, 0);
    EXPECT_EQ(q.room.cureNum, 0);
    EXPECT_TRUE(q.remainTime.empty());
    EXPECT_TRUE(q.soldiers.remoteInjuredAntLst.empty() && q.soldiers.shortInjuredAntLst.empty());
}

// Ranged soldiers have room: 4 healthy and 1 injured make 5 of 10, and even 3 dead would bring
// that to 8. Melee soldiers have a limit of 0, so three dead ones give no reminder. With two dead
// of each kind there are four in all, yet none is due, as the ranged ones aren't more than two.
TEST(CureQueueReminder, TheDeadSoldierReminderNeedsMoreThanTwoDeadAndRoomUnderTheLimit) {
    struct Case {
        int deadRanged, deadMelee;
        bool due;
    };
    for (const Case& c : std::vector<Case>{{3, 0, true}, {2, 2, false}, {0, 3, false}}) {
        Moru::SaveRoomQueenData queen;
        queen.remoteLimit = 10;
        queen.shortLimit = 0; // no room for melee soldiers
        Moru::SaveSoldierAntData soldiers;
        for (int i = 0; i < 4; ++i)
            soldiers.remoteAntLst.push_back(std::make_shared<Moru::SaveRemoteAntData>());
        soldiers.remoteInjuredAntLst.push_back(std::make_shared<Moru::SaveRemoteAntData>());
        for (int i = 0; i < c.deadRanged; ++i)
            soldiers.deathRemoteLst.push_back(std::make_shared<Moru::SaveRemoteAntData>());
        for (int i = 0; i < c.deadMelee; ++i)
            soldiers.deathShortLst.push_back(std::make_shared<Moru::SaveShortAntData>());
        EXPECT_EQ(MedicalCureQueue::DeadSoldierReminderDue(queen, soldiers), c.due)
            << c.deadRanged << " " << c.deadMelee;
    }
}

} // namespace
