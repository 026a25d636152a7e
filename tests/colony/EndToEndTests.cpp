// The colony on our real data set through the game's own frame loop: hatched ants are
// spread to a corpse, bite it and carry the meat to the hall, a tap banks it; the game is
// shut down half way and started again on the same data folder, and the corpse is
// finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ColonyTestSupport.h"
#include "colony/AutoAssignSystem.h"
#include "colony/DigSystem.h"
#include "colony/FreeAntSystem.h"
#include "colony/MeatCollectSystem.h"
#include "colony/PointMgr.h"
#include "colony/RoomHallSystem.h"
#include "colony/RoomSystems.h"
#include "combat/MonsterDeadEntity.h"
#include "core/GameDataUtils.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "events/ColonyEvents.h"
#include "save/archive/ArchiveMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveMeatCollectMgr.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "shell/ISystem.h"
#include "shell/forms/GameUIMgr.h"

namespace colonytest {
namespace {

using Moru::HallFoodType;
using Moru::IdleNum;

class EndToEnd : public ColonyTest {
protected:
    int deliveries = 0;
    IdleNum load;
    void Listen() {
        Moru::GameEntry::Event()->Subscribe(Moru::MeatCollectEventAgrs::EventId(),
                                            [this](const void*, framework::GameEventArgs& e) {
                                                ++deliveries;
                                                load = static_cast<Moru::MeatCollectEventAgrs&>(e).curIdleNum;
                                            });
    }
    // The hall's button, with the pointer over the piles.
    void TapThePiles() {
        engine::Camera* camera = engine::Cameras::Main();
        ASSERT_TRUE(camera);
        auto* hall = Moru::RoomHallSystem::Existing();
        const glm::vec3 screen = camera->WorldToScreen(hall->hallFoodEntity->transform()->position());
        engine::Input::Script().MouseMove(engine::Time::frame + 1, {screen.x, screen.y});
        Frames(2);
        Moru::GameUIMgr::Instance()->OpenHallUIOnClick();
        GameSeconds(1.f);
    }
    static IdleNum BagMeat() { return Moru::SaveBagMgr::Instance().GetMeat(); }
    static std::map<std::string, int> Numbers() {
        auto& w = World();
        return {{"free", w.saveFreeAntData.antAssignNum()},
                {"dig", w.digData.antAssignNum()},
                {"meat", w.saveMeatCollectionData.antAssignNum()},
                {"plants", w.savePlantCollectionData.antAssignNum()}};
    }
    static std::map<std::string, int> Held() {
        return {{"free", Moru::FreeAntSystem::Existing()->GetAntNum()},
                {"dig", Moru::DigSystem::Existing()->GetAntNum()},
                {"meat", Moru::MeatCollectSystem::Existing()->GetAntNum()},
                {"plants", 0}};
    }
    // Amounts that went through the save text keep their leading digits only.
    static bool Near(const IdleNum& a, const IdleNum& b) {
        if (a == b) return true;
        const float ratio = a / b;
        return ratio > 0.9999f && ratio < 1.0001f;
    }
    static IdleNum Times(const IdleNum& n, int k) {
        IdleNum sum;
        for (int i = 0; i < k; ++i)
            sum = sum + n;
        return sum;
    }
};

TEST_F(EndToEnd, HatchedAntsEatACorpseAcrossARestartAndEveryBiteIsBankedOnce) {
    StartColony([](Moru::SavePlayerData& player, Moru::SaveWorldData& world) {
        player.autoAssignWorkAnt = true;
        world.roomHall.firstRoomLock = false;
    });
    // The scene is built: every system reported, was initialised and started.
    auto* root = Moru::GameMgr::Existing();
    ASSERT_TRUE(root && root->IsSceneBuilt() && root->IsStarted());
    EXPECT_TRUE(Moru::ArchiveMgr::Existing()->isInitFinish);
    size_t placed = 0;
    for (auto* object : engine::Scenes::Active()->Roots())
        if (object->name() == "System") placed = object->GetAll<Moru::ISystem>().size();
    EXPECT_GE(placed, 9u);
    EXPECT_EQ(root->m_ISystems.size(), placed);
    EXPECT_EQ(root->m_IAntControls.size(), 6u);
    EXPECT_EQ(root->m_IRooms.size(), 9u);
    EXPECT_FALSE(log->Contains(engine::LogType::Error, "PointMgr"));
    Listen();
    const IdleNum meatAtStart = BagMeat();

    // Four work eggs hatch into free ants.
    auto* pool = Moru::FreeAntSystem::Existing();
    for (int i = 0; i < 4; ++i)
        pool->HatchFreeAnt(nullptr, Moru::PointMgr::Existing()->GetDigAntBornRandomPoint(), 99);
    ASSERT_TRUE(RunUntil([] { return LiveAnts().size() == 4; }, 10));
    EXPECT_EQ(AssignedSum(), 4);

    // A slain insect leaves its corpse, one of six pieces.
    auto record = Moru::SaveMeatCollectMgr::Instance().CreateNewData();
    record->Id = 1;
    record->entityId = 310013;
    record->Lv = 1;
    record->waitCD = 1000;
    record->createTime = Moru::GameDataUtils::GetCurDayTotalSeconds();
    record->pos = {4.f, 27.f, 3.f};
    record->rotation = glm::quat(1.f, 0.f, 0.f, 0.f);
    auto* meat = Moru::MeatCollectSystem::Existing();
    meat->CreateDeadEntityByFight(record, nullptr);

    // The automatic assignment sends every ant to it; they bite and carry.
    ASSERT_TRUE(RunSecondsUntil([] { return World().saveMeatCollectionData.antAssignNum() == 4; }, 10.f));
    ASSERT_TRUE(RunSecondsUntil([this] { return deliveries >= 1; }, 120.f));
    EXPECT_EQ(World().roomHall.allModelCountDic.at(HallFoodType::meat), deliveries);
    TapThePiles();
    EXPECT_EQ(World().roomHall.collectCount, 1);
    // What arrived before the bank step is in the bag as item 411; later bites lie on the pile.
    const int bankedDeliveries = deliveries - World().roomHall.allModelCountDic.at(HallFoodType::meat);
    ASSERT_GE(bankedDeliveries, 1);
    EXPECT_EQ(BagMeat(), meatAtStart + Times(load, bankedDeliveries));

    // Half eaten: the game is shut down and started again.
    ASSERT_TRUE(RunSecondsUntil([&] { return record->areadyCarryBlocks.size() >= 3; }, 120.f));
    ASSERT_LT(record->areadyCarryBlocks.size(), 6u);
    Shutdown(); // the quit saves
    int firstRunDeliveries = deliveries;
    deliveries = 0;
    RestartColony();
    Listen();
    // The numbers, the ants each job shows, their sum, the bag, the taps, the piles and
    // the corpse's taken pieces are as they were.
    const auto numbers = Numbers();
    const auto held = Held();
    EXPECT_EQ(numbers.at("meat"), 4);
    for (const auto& [job, n] : numbers)
        EXPECT_EQ(held.at(job), n) << job;
    EXPECT_EQ(AssignedSum(), 4);
    EXPECT_EQ(int(LiveAnts().size()), 4);
    const auto& corpses = World().saveMeatCollectionData.saveMonsterDeadLst;
    ASSERT_EQ(corpses.size(), 1u);
    auto again = corpses.front();
    EXPECT_GE(again->areadyCarryBlocks.size(), 3u);
    EXPECT_EQ(again->deadState, Moru::MonsterDeadState::FragmentCollecting);
    EXPECT_EQ(World().roomHall.collectCount, 1);
    const int pileAfterRestart = World().roomHall.allModelCountDic.at(HallFoodType::meat);
    EXPECT_EQ(pileAfterRestart, firstRunDeliveries - bankedDeliveries);
    EXPECT_TRUE(Near(World().roomHall.allCollectsNumDic.at(HallFoodType::meat), Times(load, pileAfterRestart)));
    EXPECT_TRUE(Near(BagMeat(), meatAtStart + Times(load, bankedDeliveries)));
    meat = Moru::MeatCollectSystem::Existing();
    ASSERT_TRUE(meat);
    ASSERT_EQ(meat->m_DeadLst.size(), 1u);
    EXPECT_EQ(meat->m_DeadLst.front()->m_AllBlockLst.size(), 6u - again->areadyCarryBlocks.size());

    // The corpse is finished and removed; a second tap banks the rest.
    ASSERT_TRUE(RunSecondsUntil([&] { return corpses.empty(); }, 300.f));
    EXPECT_TRUE(meat->m_DeadLst.empty());
    ASSERT_TRUE(RunSecondsUntil([] {
        const auto ants = LiveAnts();
        return ants.size() == 4 && std::none_of(ants.begin(), ants.end(), [](auto* a) { return a->IsWorking(); });
    }, 120.f));
    TapThePiles();
    EXPECT_EQ(World().roomHall.collectCount, 2);
    const int total = firstRunDeliveries + deliveries;
    // No piece is delivered twice: a bite in an ant's jaws at the shutdown is lost, never
    // repeated.
    EXPECT_LE(total, 6);
    EXPECT_GE(total, 6 - 4);
    EXPECT_TRUE(Near(BagMeat(), meatAtStart + Times(load, total)));
    EXPECT_EQ(World().roomHall.allModelCountDic.at(HallFoodType::meat), 0);
}

} // namespace
} // namespace colonytest
