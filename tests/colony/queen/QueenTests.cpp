// The queen room and the work eggs: bought eggs laid one after another, the pause while
// ten soldier eggs wait, hatching on the floor and the tap that turns ready eggs into
// free work ants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colony/ColonyTestSupport.h"
#include "meta/guide/UIGuideView.h"
#include "colony/ants/FreeAntSystem.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "shell/scenes/PointMgr.h"
#include "colony/queen/RoomQueenSystem.h"
#include "colony/queen/WorkEggLaying.h"
#include "core/GameDataUtils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "events/ColonyEvents.h"
#include "events/EggEvents.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/ShellPorts.h"
#include "tables/managers/PlainTableMgrs.h"

namespace colonytest {
namespace {

using Moru::AntType;
using Moru::EggState;
using Moru::RoomQueenSystem;
using Moru::SaveEggInfo;

class Queen : public ColonyTest {
protected:
    RoomQueenSystem* room = nullptr;
    struct Laid {
        float at;
        int kind;
        int num;
    };
    std::vector<Laid> laid;
    std::vector<int> hatched;
    int antChanges = 0;

    void Start(const Edit& edit = {}) {
        engine::WallClock::SetNowLocal(2026, 5, 1, 10);
        StartColony([edit](Moru::SavePlayerData& player, Moru::SaveWorldData& world) {
            player.autoAssignWorkAnt = false;
            world.roomHall.firstRoomLock = false;
            if (edit) edit(player, world);
        });
        room = RoomQueenSystem::Existing();
        ASSERT_TRUE(room && room->workEggLaying);
        ASSERT_TRUE(RunUntil([&] { return room->m_QueenEntity && room->entity; }, 30));
        auto* pool = framework::Svc<framework::EventPool>();
        pool->Subscribe<Moru::QueenLayEggsEventAgrs>([this](Moru::QueenLayEggsEventAgrs& a) {
            laid.push_back({engine::Time::time, a.taskId, a.curNum});
        });
        pool->Subscribe<Moru::FinishHatchEggEventArgs>(
            [this](Moru::FinishHatchEggEventArgs& e) { hatched.push_back(int(e.antType)); });
        pool->Subscribe<Moru::AntTotalChangeEventArgs>(
            [this](Moru::AntTotalChangeEventArgs& e) { antChanges += e.addNum; });
    }
    void TearDown() override {
        ColonyTest::TearDown();
        engine::WallClock::Reset();
    }
    static Edit Eggs(std::vector<std::shared_ptr<SaveEggInfo>> eggs) {
        return [eggs](Moru::SavePlayerData&, Moru::SaveWorldData& world) { world.allEggLst = eggs; };
    }
    static Moru::SaveRoomQueenData& Record() { return World().roomQueen; }
    static std::vector<std::shared_ptr<SaveEggInfo>> InState(EggState s) {
        return Moru::SaveEggMgr::Instance().GetEggByEggState(s);
    }
};

TEST_F(Queen, BoughtEggsAreLaidOneAfterAnotherEachLeavingWaitLayWhenItsEggIsShown) {
    Start();
    auto& eggs = Moru::SaveEggMgr::Instance();
    for (int k = 0; k < 3; ++k)
        eggs.CreateEgg(AntType::WorkAnt);
    ASSERT_TRUE(RunSecondsUntil([&] { return laid.size() == 3; }, 60.f));
    EXPECT_TRUE(InState(EggState::WaitLay).empty());
    EXPECT_EQ(Record().workLayEggCount, 3);
    for (const Laid& l : laid) {
        EXPECT_EQ(l.kind, int(AntType::WorkAnt));
        EXPECT_EQ(l.num, 1);
    }
    // Between two eggs: 1 s, the laying animation's 3 s, 1 s, and the walk to the next point.
    for (size_t k = 1; k < laid.size(); ++k)
        EXPECT_GE(laid[k].at - laid[k - 1].at, 5.f);
    // Each on its own point, and the queen goes home.
    ASSERT_EQ(room->m_EggDic.size(), 3u);
    EXPECT_NE(room->m_EggDic[0].second, room->m_EggDic[1].second);
    ASSERT_TRUE(
        RunSecondsUntil([&] { return room->m_QueenEntity->IsInState<Moru::AntQueenIdleState>(); }, 20.f));

    // A record changes state only in its egg's show callback.
    auto egg = eggs.CreateEgg(AntType::Short);
    room->CreateEgg(room->GetNextLayEggPos(), egg);
    EXPECT_EQ(egg->eggState, EggState::WaitLay);
    ASSERT_TRUE(RunUntil([&] { return egg->eggState != EggState::WaitLay; }, 10));
    EXPECT_EQ(egg->eggState, EggState::WaitCarry);
    EXPECT_EQ(Record().shortLayEggCount, 1);
}

TEST_F(Queen, TenWaitingSoldierEggsStopTheLayingUntilOneIsTaken) {
    std::vector<std::shared_ptr<SaveEggInfo>> stored;
    for (int k = 0; k < 10; ++k)
        stored.push_back(NewEgg(AntType::Short, EggState::WaitCarry, 100 + k));
    stored.push_back(NewEgg(AntType::WorkAnt, EggState::WaitLay, 200));
    Start(Eggs(stored));
    EXPECT_EQ(room->m_EggDic.size(), 10u) << "the stored soldier eggs lie on the first points";
    GameSeconds(8.f);
    EXPECT_TRUE(room->m_QueenEntity->IsInState<Moru::AntQueenIdleState>());
    EXPECT_TRUE(laid.empty());
    stored[0]->eggState = EggState::WillCarry;
    Frames(2);
    EXPECT_TRUE(room->m_QueenEntity->IsInState<Moru::AntQueenWalkEggState>()) << "her rest is long over";
    ASSERT_TRUE(RunSecondsUntil([&] { return laid.size() == 1; }, 30.f));
}

TEST_F(Queen, AWorkEggHatchesFromTheEighthPassWithTheTimeOfTheNextAntsRow) {
    auto egg = NewEgg(AntType::WorkAnt, EggState::WaitHatch, 300);
    realFinger = true; // the game's own finger form
    Start(Eggs({egg}));
    Moru::WorkEggLaying* laying = room->workEggLaying.Get();
    const auto* row =
        Moru::DTEggPriceMgr::Instance().GetDataById(Moru::SaveWorldMgr::Instance().GetTotalWorkAntNum() + 1);
    ASSERT_TRUE(row);
    // The routine has run through the start; count the passes from a fresh egg.
    egg->readyLayingTime = 1.5f;
    egg->eggState = EggState::WaitHatch;
    for (int pass = 1; pass <= 7; ++pass)
        laying->WaitHatchPass();
    EXPECT_EQ(egg->eggState, EggState::WaitHatch);
    laying->WaitHatchPass();
    EXPECT_EQ(egg->eggState, EggState::Hatching);
    EXPECT_FLOAT_EQ(egg->needHatchingTime, row->WorkHatchTime());
    EXPECT_DOUBLE_EQ(egg->startHatchingTime, Moru::GameDataUtils::GetCurDayTotalSecondsDouble());
    // Ready once its time has passed on the wall clock.
    EXPECT_EQ(OpenFinger(), nullptr);
    engine::WallClock::Advance(row->WorkHatchTime() + 0.1);
    laying->HatchingTimeDownPass();
    EXPECT_EQ(egg->eggState, EggState::HatchFinish);
    // The finger invites the tap on the ready egg, from below the queen.
    ASSERT_TRUE(RunUntil([] { return OpenFinger() != nullptr; }, 10));
    const Moru::UIFingerData& finger = OpenFinger()->data;
    EXPECT_FALSE(finger.isLand);
    // Over the ready eggs (the egg is still rising a little).
    EXPECT_LT(glm::length(finger.pos - room->GetFingerPos()), 0.1f);
    EXPECT_EQ(finger.offest, glm::vec3(50.f, -50.f, 0.f));
    EXPECT_EQ(finger.directionId, 2);
}

TEST_F(Queen, ATapOnTheReadyEggsLinesThemUpAndEachBecomesAFreeAnt) {
    std::vector<std::shared_ptr<SaveEggInfo>> ready;
    for (int k = 0; k < 3; ++k)
        ready.push_back(NewEgg(AntType::WorkAnt, EggState::HatchFinish, 400 + k));
    Start(Eggs(ready));
    ASSERT_EQ(room->m_EggDic.size(), 3u);
    auto* free = Moru::FreeAntSystem::Existing();
    const int freeBefore = free->GetAntAssignNum();
    const int hatchBefore = World().roomHatch.areadyHatchCount;

    // A pointer beside the eggs misses the "Egg" layer.
    PointAt(room->m_EggDic[0].second + glm::vec3(0.f, 3.f, 0.f));
    EXPECT_FALSE(Moru::Port<Moru::IRoomClicks>::Get().ClickQueenEgg());
    EXPECT_EQ(InState(EggState::HatchFinish).size(), 3u);

    PointAt(room->GetEggTransform(400)->transform()->position());
    ASSERT_TRUE(Moru::Port<Moru::IRoomClicks>::Get().ClickQueenEgg());
    const float tapped = engine::Time::time;
    EXPECT_EQ(InState(EggState::ClickedAni).size(), 3u);
    // Lined up 1.5 apart about the shake point: +1.5, 0, -1.5.
    const glm::vec3 base = Moru::PointMgr::Existing()->GetQueenRoomEggShakeAniPos()->position();
    // Each egg at its shake point 0.85 s after its own start (moved in, before it shakes).
    std::vector<float> lineX(3, 0.f);
    ASSERT_TRUE(RunSecondsUntil(
        [&] {
            const float since = engine::Time::time - tapped;
            for (int k = 0; k < 3; ++k)
                if (lineX[size_t(k)] == 0.f && since >= 0.5f * float(k) + 0.85f)
                    lineX[size_t(k)] = room->GetEggTransform(400 + k)->transform()->position().x;
            return lineX[2] != 0.f;
        },
        3.f));
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(lineX[size_t(k)], base.x + 1.5f - 1.5f * float(k), 0.05f) << "egg " << k;
    // Egg k completes 3.3 s after its own start at k x 0.5 s.
    std::vector<float> done(3, -1.f);
    ASSERT_TRUE(RunSecondsUntil(
        [&] {
            for (int k = 0; k < 3; ++k)
                if (done[size_t(k)] < 0 && !Moru::SaveEggMgr::Instance().GetEggById(400 + k))
                    done[size_t(k)] = engine::Time::time - tapped;
            return done[2] >= 0;
        },
        10.f));
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(done[size_t(k)], 3.3f + 0.5f * float(k), 0.1f) << "egg " << k;
    ASSERT_TRUE(RunUntil([&] { return hatched.size() == 3; }, 30));
    EXPECT_EQ(free->GetAntAssignNum(), freeBefore + 3);
    EXPECT_EQ(World().roomHatch.areadyHatchCount, hatchBefore + 3);
    EXPECT_EQ(antChanges, 3);
    // The hatched eggs leave the floor: their points are free again.
    EXPECT_TRUE(room->m_EggDic.empty());
}

TEST_F(Queen, StoredEggsOfUnknownKindOrStateAreSkippedAndACutAnimationIsOfferedAgain) {
    auto badKind = NewEgg(AntType::WorkAnt, EggState::WaitCarry, 500);
    badKind->antType = static_cast<AntType>(7);
    auto badState = NewEgg(AntType::WorkAnt, EggState::WaitLay, 501);
    badState->eggState = static_cast<EggState>(12);
    auto badLay = NewEgg(AntType::Short, EggState::WaitLay, 502);
    badLay->antType = static_cast<AntType>(9);
    auto cut = NewEgg(AntType::WorkAnt, EggState::ClickedAni, 503);
    Start(Eggs({badKind, badState, badLay, cut}));
    EXPECT_EQ(cut->eggState, EggState::HatchFinish);
    ASSERT_EQ(room->m_EggDic.size(), 1u);
    EXPECT_EQ(room->m_EggDic[0].first->GetEggInfo()->Id, 503);
    EXPECT_FALSE(Moru::SaveEggMgr::Instance().CanLayEgg()) << "nothing to lay";
    GameSeconds(8.f);
    EXPECT_TRUE(laid.empty());
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "unknown kind"));
}

} // namespace
} // namespace colonytest
