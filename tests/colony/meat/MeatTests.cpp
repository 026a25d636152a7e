// Meat collection: corpses bitten where they lie, one at a time, each bite carried to the
// hall's meat pile.
#include <gtest/gtest.h>

#include <algorithm>

#include "colony/ColonyTestSupport.h"
#include "colony/ants/AntWorkMeatStates.h"
#include "colony/CarryChunk.h"
#include "colony/meat/MeatCollectSystem.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "shell/scenes/PointMgr.h"
#include "colony/rooms/RoomHallSystem.h"
#include "colony/meat/MonsterDeadEntity.h"
#include "core/GameDataUtils.h"
#include "engine/Navigation.h"
#include "engine/WallClock.h"
#include "events/ColonyEvents.h"

namespace colonytest {
namespace {

using Moru::MonsterDeadEntity;
using Moru::MonsterDeadState;

// Runs meat collection on a whole colony and checks it from three sides: the corpse entities
// shown, the records in the save, and the states of the ants. StartWithMeatAnts has to come first,
// since it builds the colony, finds the system and subscribes to the delivery event; corpses then
// go in through CreateDeadEntityByFight, or lie in the save before the build. Time runs on two
// tracks: frames move the ants, while jumps of the pinned wall clock age the corpses and end a
// stuck ant's wait.
class Meat : public ColonyTest {
protected:
    Moru::MeatCollectSystem* meat = nullptr;
    std::vector<Moru::IdleNum> delivered;

    // Auto assignment is switched off so that the n written to the save stays the number of ants.
    // The edit runs last and can therefore add corpses to the save or override these settings
    // before the colony is built from it.
    void StartWithMeatAnts(int n, const Edit& edit = {}) {
        engine::WallClock::SetNowLocal(2026, 5, 1, 10);
        StartColony([n, edit](Moru::SavePlayerData& player, Moru::SaveWorldData& world) {
            player.autoAssignWorkAnt = false;
            world.roomHall.firstRoomLock = false;
            world.saveMeatCollectionData.SetAntAssignNum(n);
            if (edit) edit(player, world);
        });
        meat = Moru::MeatCollectSystem::Existing();
        ASSERT_TRUE(meat);
        ASSERT_EQ(meat->GetAntNum(), n);
        framework::Svc<framework::EventPool>()->Subscribe<Moru::MeatCollectEventAgrs>(
            [this](Moru::MeatCollectEventAgrs& e) { delivered.push_back(e.curIdleNum); });
    }
    void TearDown() override {
        // The clock is released after the colony is torn down, so the tear-down still sees the
        // pinned time and the next test does not inherit it.
        ColonyTest::TearDown();
        engine::WallClock::Reset();
    }
    // The entity arrives through a callback, possibly some frames later, so this waits for it; the
    // result is null if it does not come in time, which is why callers assert it.
    MonsterDeadEntity* ShowCorpse(const glm::vec3& pos) {
        MonsterDeadEntity* shown = nullptr;
        meat->CreateDeadEntityByFight(NewCorpse(pos),
                                      [&shown](MonsterDeadEntity* corpse) { shown = corpse; });
        EXPECT_TRUE(RunUntil([&] { return shown != nullptr; }, 10));
        return shown;
    }
    static int Records() { return int(World().saveMeatCollectionData.saveMonsterDeadLst.size()); }
    // Compares pointers, not contents: a record counts as listed while the save holds this very
    // object.
    static bool Listed(const std::shared_ptr<Moru::SaveMonsterDeadData>& record) {
        const auto& list = World().saveMeatCollectionData.saveMonsterDeadLst;
        return std::find(list.begin(), list.end(), record) != list.end();
    }
};

TEST_F(Meat, ANewCorpseSetsTheRestingAntsToWorkAndIsBittenInItsTurnWithOneEventAndModelABite) {
    StartWithMeatAnts(2);
    for (auto& ref : meat->m_AntLst)
        ASSERT_FALSE(ref->IsWorking());
    EXPECT_FALSE(meat->CanAutoAssign());
    const int modelsBefore = World().roomHall.allModelCountDic.at(Moru::HallFoodType::meat);
    MonsterDeadEntity* first = ShowCorpse({4.f, 27.f, 3.f});
    ASSERT_TRUE(first);
    EXPECT_TRUE(meat->CanAutoAssign());
    // Taken up where it lies at the first ToWork, and bitten.
    EXPECT_EQ(first->GetState(), MonsterDeadState::FragmentCollecting);
    EXPECT_TRUE(first->SaveDeathData()->isCollectInNestPos);
    for (auto& ref : meat->m_AntLst)
        EXPECT_TRUE(ref->IsInState<Moru::AntWorkMeatRayCollectState>());
    // Holding the shared record keeps it readable after the corpse has left the save, when its
    // list of taken pieces is checked.
    const auto firstRecord = first->SaveDeathData();
    const Moru::IdleNum load = meat->CalculateLoadCapacity(first->m_AllBlockLst.front().Get());
    ASSERT_GT(load, Moru::IdleNum());

    // A second corpse waits for the whole of the first: taken up at the next ToWork, its
    // turn when every piece of the first is taken and the first has left the save.
    MonsterDeadEntity* second = ShowCorpse({-4.f, 27.f, 3.f});
    ASSERT_TRUE(second);
    ASSERT_TRUE(RunSecondsUntil([&] { return !delivered.empty(); }, 60.f));
    EXPECT_EQ(second->GetState(), MonsterDeadState::FragmentWaitCollect);
    const size_t pieces = first->m_AllBlockLst.size();
    ASSERT_TRUE(RunSecondsUntil([&] { return !Listed(firstRecord); }, 300.f));
    EXPECT_EQ(firstRecord->areadyCarryBlocks.size(), pieces);
    EXPECT_EQ(second->GetState(), MonsterDeadState::FragmentCollecting);
    EXPECT_EQ(meat->m_DeadLst.size(), 1u);
    // Each delivery is one model and one load, with one event.
    ASSERT_TRUE(RunSecondsUntil([&] { return delivered.size() >= pieces; }, 60.f));
    Moru::IdleNum sum;
    for (const auto& bite : delivered) {
        EXPECT_EQ(bite, load);
        sum = sum + bite;
    }
    // Measured against the deliveries seen, not against the pieces of the first corpse, because
    // the ants may already have brought something from the second.
    EXPECT_EQ(World().roomHall.allModelCountDic.at(Moru::HallFoodType::meat) - modelsBefore,
              int(delivered.size()));
    EXPECT_EQ(World().roomHall.allCollectsNumDic.at(Moru::HallFoodType::meat), sum);
    // Every piece of the first went once.
    std::vector<std::string> names = firstRecord->areadyCarryBlocks;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
    EXPECT_EQ(names.size(), pieces);
}

TEST_F(Meat, AnAntHeldWithinTwoOfItsPieceBitesAfterFifteenSeconds) {
    StartWithMeatAnts(1);
    Moru::AntWorkEntity* ant = meat->m_AntLst.front().Get();
    // The ant cannot move: its walk to the ground under the piece never ends.
    engine::Navigation::SetScript(ant->m_Agent.Get(), engine::NavScript{false, true, 0});
    // An offset of 1.2 lies within the two the fallback asks for, yet the walk itself cannot end
    // because of the script, so the timeout is what starts the bite.
    MonsterDeadEntity* corpse = ShowCorpse(ant->transform()->position() + glm::vec3(1.2f, 0.f, 0.f));
    ASSERT_TRUE(corpse);
    auto* bite = ant->m_Fms->GetState<Moru::AntWorkMeatRayCollectState>();
    ASSERT_TRUE(ant->IsInState<Moru::AntWorkMeatRayCollectState>());
    Frames(5);
    ASSERT_TRUE(bite->loopCheckStart);
    EXPECT_FALSE(bite->m_IsDigging);
    engine::WallClock::Advance(15.0);
    Frames(5);
    EXPECT_FALSE(bite->m_IsDigging); // not more than 15 s yet
    // The wait must be exceeded, not just reached: 15 s after the check began is not enough, 15 +
    // 1 = 16 s is.
    engine::WallClock::Advance(1.0);
    Frames(2);
    EXPECT_TRUE(bite->m_IsDigging);
    ASSERT_TRUE(RunSecondsUntil([ant] { return ant->IsInState<Moru::AntWorkCarryMeatState>(); }, 5.f));
    engine::Navigation::ClearScripts();
}

TEST_F(Meat, AtBuildAWaitingCorpseOlderThanItsWaitIsDroppedAndTheOthersAreShown) {
    // StartWithMeatAnts pins the clock to the same instant again, so the ages counted from this
    // value are exact when the colony is built: 1001, 999 and 5000 s against a limit of 1000.
    engine::WallClock::SetNowLocal(2026, 5, 1, 10);
    const int64_t now = Moru::GameDataUtils::GetCurDayTotalSeconds();
    std::shared_ptr<Moru::SaveMonsterDeadData> old, young, bitten;
    StartWithMeatAnts(0, [&](Moru::SavePlayerData&, Moru::SaveWorldData&) {
        old = NewCorpse({4.f, 27.f, 3.f});
        old->createTime = now - 1001;
        young = NewCorpse({-4.f, 27.f, 3.f});
        young->createTime = now - 999;
        // One being bitten long ago still comes back: only waiting ones expire.
        bitten = NewCorpse({0.f, 27.f, 5.f});
        bitten->createTime = now - 5000;
        bitten->deadState = MonsterDeadState::FragmentCollecting;
        bitten->areadyCarryBlocks = {"DeadLocust_Meat02"};
    });
    EXPECT_FALSE(Listed(old));
    EXPECT_TRUE(Listed(young));
    EXPECT_TRUE(Listed(bitten));
    ASSERT_EQ(meat->m_DeadLst.size(), 2u);
    // The bitten one is shown broken, without its taken piece.
    MonsterDeadEntity* broken = nullptr;
    for (auto& ref : meat->m_DeadLst)
        if (ref->SaveDeathData() == bitten) broken = ref.Get();
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->body->gameObject()->IsActiveSelf());
    // The count includes hidden pieces, and so the taken one too; the broken corpse must therefore
    // list one fewer.
    const size_t pieces = broken->gameObject()->FindAllInChildren<Moru::CarryChunk>(true).size();
    ASSERT_GT(pieces, 1u);
    EXPECT_EQ(broken->m_AllBlockLst.size(), pieces - 1);
    EXPECT_FALSE(
        broken->transform()->FindChild("Fractured Object/DeadLocust_Meat02")->gameObject()->IsActiveSelf());
    // No meat ant: the young one waits until its time is up, then goes by itself.
    engine::WallClock::Advance(2.0);
    Frames(2);
    EXPECT_FALSE(Listed(young));
    EXPECT_EQ(meat->m_DeadLst.size(), 1u);
}

TEST_F(Meat, AWaitingCorpseStaysAt999SecondsAndGoesWhenItsWaitOf1000IsReached) {
    std::shared_ptr<Moru::SaveMonsterDeadData> corpse;
    StartWithMeatAnts(0);
    corpse = NewCorpse({4.f, 27.f, 3.f});
    // An age of 999 s keeps the corpse; one more second makes 1000, which already counts as
    // expired, so the limit itself is included.
    corpse->createTime -= 999;
    meat->CreateDeadEntityByFight(corpse, {});
    Frames(3);
    EXPECT_TRUE(Listed(corpse));
    ASSERT_EQ(meat->m_DeadLst.size(), 1u);
    engine::WallClock::Advance(1.0);
    Frames(2);
    EXPECT_FALSE(Listed(corpse));
    EXPECT_TRUE(meat->m_DeadLst.empty());
}

TEST_F(Meat, ADeadMeatAntLowersTheNumberAndAPieceNoCorpseHoldsIsWorthNothing) {
    StartWithMeatAnts(2);
    // A hit of zero damage is enough to cost this ant its life, and both the assigned and the
    // present number fall from 2 to 1.
    meat->m_AntLst.front()->ApplyDamage(nullptr, Moru::IdleNum(), 0.f, false, false,
                                        Moru::FlyHpType::ResumeHp);
    EXPECT_EQ(meat->GetAntAssignNum(), 1);
    EXPECT_EQ(meat->GetAntNum(), 1);
    meat->SetAssignAntNum(5, 9);
    EXPECT_EQ(meat->GetAntAssignNum(), 1);
    // The capture has to exist before the call, or the logged error would be missed; a null piece
    // yields zero rather than a crash.
    engine::LogCapture log;
    EXPECT_EQ(meat->CalculateLoadCapacity(nullptr), Moru::IdleNum());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "ent is null"));
}

} // namespace
} // namespace colonytest
