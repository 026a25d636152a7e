// The colony on our real data set through the game's own frame loop: hatched ants are
// spread to a corpse, bite it and carry the meat to the hall, a tap banks it; the game is
// shut down half way and started again on the same data folder, and the corpse is
// finished. Bought work eggs are laid, hatched and tapped into plant ants whose food is
// banked and shown in the store, across a restart with the wall clock moved on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "colony/ColonyTestSupport.h"
#include "colony/ants/AutoAssignSystem.h"
#include "colony/dig/DigSystem.h"
#include "colony/ants/FreeAntSystem.h"
#include "colony/meat/MeatCollectSystem.h"
#include "colony/ants/AntWorkPlantStates.h"
#include "colony/plants/PlantsCollectSystem.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "shell/scenes/PointMgr.h"
#include "colony/rooms/RoomHallSystem.h"
#include "colony/queen/RoomQueenSystem.h"
#include "colony/rooms/RoomStoreSystems.h"
#include "colony/rooms/WarehouseEntities.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "colony/rooms/RoomSystems.h"
#include "colony/meat/MonsterDeadEntity.h"
#include "core/GameDataUtils.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "formulas/EquationUtility.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "events/PlantEvents.h"
#include "save/archive/ArchiveMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveRoomStoreMgrs.h"
#include "save/records/SaveMeatCollectMgr.h"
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
        framework::Svc<framework::EventPool>()->Subscribe<Moru::MeatCollectEventAgrs>(
            [this](Moru::MeatCollectEventAgrs& e) {
                ++deliveries;
                load = e.curIdleNum;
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
    EXPECT_EQ(root->m_IAntControls.size(), 12u);
    EXPECT_EQ(root->m_IRooms.size(), 14u);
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

    // The automatic assignment sends every ant to it (the plant job, which would take half,
    // is left out of this story); they bite and carry.
    Moru::AutoAssignSystem::Existing()->SetPlantJob(nullptr, nullptr);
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
    Moru::AutoAssignSystem::Existing()->SetPlantJob(nullptr, nullptr);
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
    EXPECT_TRUE(
        Near(World().roomHall.allCollectsNumDic.at(HallFoodType::meat), Times(load, pileAfterRestart)));
    EXPECT_TRUE(Near(BagMeat(), meatAtStart + Times(load, bankedDeliveries)));
    meat = Moru::MeatCollectSystem::Existing();
    ASSERT_TRUE(meat);
    ASSERT_EQ(meat->m_DeadLst.size(), 1u);
    EXPECT_EQ(meat->m_DeadLst.front()->m_AllBlockLst.size(), 6u - again->areadyCarryBlocks.size());

    // The corpse is finished and removed; a second tap banks the rest.
    ASSERT_TRUE(RunSecondsUntil([&] { return corpses.empty(); }, 300.f));
    EXPECT_TRUE(meat->m_DeadLst.empty());
    ASSERT_TRUE(RunSecondsUntil(
        [] {
            const auto ants = LiveAnts();
            return ants.size() == 4 &&
                   std::none_of(ants.begin(), ants.end(), [](auto* a) { return a->IsWorking(); });
        },
        120.f));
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

// What a restart must keep of the egg road and the jobs.
struct ColonyCounts {
    std::vector<std::pair<int, int>> eggs; // id, state
    std::vector<int> nests;                // egg id per nest
    std::map<std::string, int> jobs;
    int hatched = 0;
    int layCount = 0;
    bool operator==(const ColonyCounts&) const = default;
};

class GoodsRoad : public EndToEnd {
protected:
    std::vector<IdleNum> bites;
    void SetUp() override {
        EndToEnd::SetUp();
        engine::WallClock::SetNowLocal(2026, 5, 1, 10);
    }
    void TearDown() override {
        EndToEnd::TearDown();
        engine::WallClock::Reset();
    }
    void ListenToBites() {
        framework::Svc<framework::EventPool>()->Subscribe<Moru::PlantCollectEventAgrs>(
            [this](Moru::PlantCollectEventAgrs& e) { bites.push_back(e.curIdleNum); });
    }
    // As the lay-eggs form buys one: the price in plant food, then the order.
    static std::shared_ptr<Moru::SaveEggInfo> BuyWorkEgg() {
        auto& bag = Moru::SaveBagMgr::Instance();
        if (!bag.UsePlant(Moru::EquationUtility::GetPriceWorkLayEggs(0), true)) return nullptr;
        return Moru::SaveEggMgr::Instance().CreateEgg(Moru::AntType::WorkAnt);
    }
    static ColonyCounts Counts() {
        ColonyCounts c;
        for (const auto& egg : Moru::SaveEggMgr::Instance().AllEggLst())
            c.eggs.emplace_back(egg->Id, int(egg->eggState));
        for (const auto& nest : World().roomHatch.nestLst)
            c.nests.push_back(nest->eggId);
        auto& w = World();
        c.jobs = {{"free", w.saveFreeAntData.antAssignNum()},
                  {"dig", w.digData.antAssignNum()},
                  {"plants", w.savePlantCollectionData.antAssignNum()},
                  {"meat", w.saveMeatCollectionData.antAssignNum()},
                  {"carriers", w.roomHatch.antAssignNum()},
                  {"shown", int(LiveAnts().size())}};
        c.hatched = w.roomHatch.areadyHatchCount;
        c.layCount = w.roomQueen.workLayEggCount;
        return c;
    }
    // The player pans the camera until the point is in front of it.
    void ViewAt(const glm::vec3& p) {
        auto* rig = Moru::AntCameraRangeControl::Existing();
        ASSERT_TRUE(rig);
        rig->LookAt(glm::vec3(p.x, p.y, -18.f), glm::vec3(0.f));
        if (auto* cam = engine::Cameras::Main()) {
            cam->transform()->SetLocalPosition(glm::vec3(0.f));
            cam->transform()->SetLocalEuler(glm::vec3(0.f));
        }
        Frames(2);
    }
    void ViewAndPointAt(const glm::vec3& world) {
        ViewAt(world);
        PointAt(world);
    }
};

TEST_F(GoodsRoad, BoughtEggsBecomePlantAntsWhoseFoodIsBankedAndStoredAcrossARestart) {
    StartColony([](Moru::SavePlayerData& player, Moru::SaveWorldData& world) {
        player.autoAssignWorkAnt = false;
        world.roomHall.firstRoomLock = false;
        // A dug plant store, plant food in the bag and the apple (cooldown 5 s) growing.
        world.saveRoomPlantStoreData.roomState = Moru::RoomState::DigFinish;
        world.saveRoomPlantStoreData.canUse = true;
        auto& bag = Moru::SaveBagMgr::Instance();
        bag.UsePlant(bag.GetPlant(), false);
        bag.AddPlant(IdleNum(1000.f, 0), false);
        auto apple = std::make_shared<Moru::SavePlantInfo>();
        apple->id = 1;
        apple->lv = 1;
        world.savePlantCollectionData.plantList = {apple};
        world.savePlantCollectionData.collectId = 1;
    });
    ListenToBites();
    auto* queen = Moru::RoomQueenSystem::Existing();
    auto* plants = Moru::PlantsCollectSystem::Existing();
    auto* store = Moru::RoomPlantStoreSystem::Existing();
    auto* pool = Moru::FreeAntSystem::Existing();
    ASSERT_TRUE(queen && plants && store && pool);
    ASSERT_TRUE(RunUntil([&] { return queen->m_QueenEntity && store->entity && plants->PlantModel(); }, 60));
    // The dug store shows the bag's stock.
    EXPECT_EQ(ShownFood(store->entity.Get()), Moru::SaveRoomPlantStoreMgr::Instance().GetShowFoodEntityNum());
    EXPECT_GT(ShownFood(store->entity.Get()), 0);
    const int antsBefore = AssignedSum();

    // Two work eggs bought, laid one after the other, hatching on the wall clock.
    std::vector<std::shared_ptr<Moru::SaveEggInfo>> eggs{BuyWorkEgg(), BuyWorkEgg()};
    ASSERT_TRUE(eggs[0] && eggs[1]);
    ASSERT_TRUE(RunSecondsUntil(
        [&] {
            return eggs[0]->eggState == Moru::EggState::Hatching &&
                   eggs[1]->eggState == Moru::EggState::Hatching;
        },
        60.f));
    engine::WallClock::Advance(std::max(eggs[0]->needHatchingTime, eggs[1]->needHatchingTime) + 1.0);
    ASSERT_TRUE(RunSecondsUntil([&] { return eggs[1]->eggState == Moru::EggState::HatchFinish; }, 1.f));

    // The player taps the queen room with the pointer on an egg.
    ViewAndPointAt(queen->GetEggTransform(eggs[0]->Id)->transform()->position());
    Moru::GameUIMgr::Instance()->OpenUI(Moru::RoomType::Queen);
    EXPECT_EQ(eggs[0]->eggState, Moru::EggState::ClickedAni);
    ASSERT_TRUE(RunSecondsUntil([&] { return AssignedSum() == antsBefore + 2; }, 10.f));
    EXPECT_TRUE(Moru::SaveEggMgr::Instance().AllEggLst().empty());

    // The ant-management step: the free ants go to the plant.
    plants->SetAssignAntNum(plants->GetAntAssignNum() + pool->GetAntAssignNum());
    pool->SetAssignAntNum(0);
    Moru::FireEvent<Moru::AntAssignEventArgs>(nullptr);
    ASSERT_TRUE(RunSecondsUntil([&] { return World().savePlantCollectionData.CD > 0; }, 300.f))
        << "the apple is used up";
    EXPECT_FALSE(plants->PlantModel());
    const float usedUp = engine::Time::time;
    // The bites on the pile go into the bag at the tap.
    ASSERT_TRUE(
        RunSecondsUntil([&] { return World().roomHall.allModelCountDic.at(HallFoodType::plant) > 0; }, 60.f));
    const IdleNum plantBefore = Moru::SaveBagMgr::Instance().GetPlant();
    const IdleNum onPile = World().roomHall.allCollectsNumDic.at(HallFoodType::plant);
    ViewAt(Moru::RoomHallSystem::Existing()->hallFoodEntity->transform()->position());
    TapThePiles();
    EXPECT_TRUE(Near(Moru::SaveBagMgr::Instance().GetPlant(), plantBefore + onPile)) << "item 410";
    for (const auto& b : bites)
        EXPECT_EQ(b, bites.front()) << "every bite of the apple weighs the same";
    ASSERT_TRUE(RunSecondsUntil([&] { return plants->PlantModel() != nullptr; }, 8.f)) << "regrown";
    EXPECT_NEAR(engine::Time::time - usedUp, 5.f, 1.1f) << "after its cooldown";

    // One more egg hatching and the plant cooling down again when the game is shut down.
    auto third = BuyWorkEgg();
    ASSERT_TRUE(third);
    ASSERT_TRUE(RunSecondsUntil([&] { return third->eggState == Moru::EggState::Hatching; }, 60.f));
    ASSERT_TRUE(RunSecondsUntil([&] { return World().savePlantCollectionData.CD > 0; }, 300.f));
    const ColonyCounts before = Counts();
    const int thirdId = third->Id;
    Shutdown();
    engine::WallClock::Advance(3600.0);
    RestartColony();

    // The plant stands, the store is back with its props and stock, and every count is kept.
    plants = Moru::PlantsCollectSystem::Existing();
    store = Moru::RoomPlantStoreSystem::Existing();
    EXPECT_TRUE(plants->PlantModel());
    EXPECT_EQ(World().savePlantCollectionData.plantList.front()->isCD, false);
    ASSERT_TRUE(RunUntil([&] { return store->entity && store->sundriesEntity.size() == 2; }, 30));
    // Drawn from the bag as it was left: the first run's purchases and the banked bites.
    EXPECT_EQ(ShownFood(store->entity.Get()), Moru::SaveRoomPlantStoreMgr::Instance().GetShowFoodEntityNum());
    EXPECT_GT(ShownFood(store->entity.Get()), 0);
    auto egg = Moru::SaveEggMgr::Instance().GetEggById(thirdId);
    ASSERT_TRUE(egg);
    ASSERT_TRUE(RunSecondsUntil([&] { return egg->eggState == Moru::EggState::HatchFinish; }, 0.6f))
        << "ready at the first pass";
    ColonyCounts after = Counts();
    ASSERT_EQ(after.eggs.size(), 1u);
    after.eggs[0].second = int(Moru::EggState::Hatching);
    EXPECT_TRUE(after == before);
}

} // namespace
} // namespace colonytest
