// Digging: the work-ant room is paid for, its soil is dug marker by marker, and the dug-out
// room opens the next dig positions and itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "colony/ColonyTestSupport.h"
#include "colony/ants/AntWorkDigStates.h"
#include "colony/dig/DigSystem.h"
#include "colony/rooms/RoomSystems.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "events/ColonyEvents.h"
#include "events/SaveEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "save/archive/ArchiveMgr.h"
#include "save/records/RecordServices.h"

namespace colonytest {
namespace {

using Moru::CarryState;
using Moru::RoomState;
using Moru::RoomType;

// The position the work-ant room is dug from. It is passed to StartDig, kept in the record's
// diggingPos, and listed in areadyDigPosLst once the room is finished.
constexpr int kWorkAntDigPos = 6;

// The fixture follows one soil block, Soil_WorkAnt_1, and listens on three channels for its
// completion: the finish event fills finished, the dug-room listener fills overlay, and the
// analytics port fills analytics. The pointers are valid for the running colony, so they are
// fetched by Hook after each start.
class Dig : public ColonyTest {
protected:
    Moru::DigSystem* dig = nullptr;
    Moru::RoomAntWorkSystem* room = nullptr;
    Moru::PathBlock* block = nullptr;
    std::vector<RoomType> finished;
    std::vector<RoomType> overlay;
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();

    // Writes the number of diggers into the save data before the colony starts, so the systems
    // find it there at start-up. Automatic assignment is turned off, since it could change that
    // number. The test's own edit runs last and can therefore override both settings.
    void StartWithDiggers(int n, const Edit& edit = {}) {
        StartColony([n, edit](Moru::SavePlayerData& player, Moru::SaveWorldData& world) {
            player.autoAssignWorkAnt = false;
            world.digData.SetAntAssignNum(n);
            if (edit) edit(player, world);
        });
        Hook();
    }
    // Needed after each start, a restart included, because the systems, the block and the
    // subscriptions belong to the colony that was running when they were obtained.
    void Hook() {
        dig = Moru::DigSystem::Existing();
        room = Moru::RoomAntWorkSystem::Existing();
        ASSERT_TRUE(dig && room);
        // A missing key throws in at(), while a key whose block is gone gives null and is caught
        // by the assertion below.
        block = dig->m_AllBlockDic.at("Soil_WorkAnt_1").Get();
        ASSERT_TRUE(block);
        // Cleared so that a finish from before a restart cannot satisfy a wait made after it.
        finished.clear();
        framework::Svc<framework::EventPool>()->Subscribe<Moru::DigFinishEventArgs>(
            [this](Moru::DigFinishEventArgs& f) {
                // Checked inside the handler, so that each finish event is held to it and not just
                // the last one.
                EXPECT_EQ(f.curNum, 1);
                EXPECT_FALSE(f.isPause);
                finished.push_back(f.roomType);
            });
        HearDugRooms([this](RoomType type) { overlay.push_back(type); });
        // The fixture keeps its own shared pointer, so a test can read the events after the port
        // has been given the object.
        Moru::Port<Moru::IGameRecord>::Install(analytics);
    }
    // What the dig form does once the player has paid.
    void PayForTheRoom() {
        auto& record = World().roomAntWorkData;
        // The state is set before UnlockRoom, which swaps the whole soil model for its chunks.
        // StartDig comes last, when there are chunks to dig; if all markers are reached already,
        // it finishes the room within this call.
        record.roomState = RoomState::Digging;
        dig->UnlockRoom(record);
        room->StartDig(kWorkAntDigPos);
    }
    std::vector<Moru::CarryChunk*> Chunks() {
        std::vector<Moru::CarryChunk*> out;
        // Chunks that are gone are skipped. While all are alive the order is that of the names, so
        // index 0 is Chunk_1 and index 2 is Chunk_3.
        for (auto& ref : block->allSoilLst)
            if (ref) out.push_back(ref.Get());
        return out;
    }
};

TEST_F(Dig, TheSoilOfALockedRoomIsWholeAndAPaidOneShowsItsChunks) {
    StartWithDiggers(1);
    // A locked room shows one solid model and hides its chunks. Unlocking turns both round, so the
    // two are not seen together.
    EXPECT_TRUE(block->transform()->FindChild("SoilModel")->gameObject()->IsActiveSelf());
    for (auto* chunk : Chunks())
        EXPECT_FALSE(chunk->gameObject()->IsActiveSelf());
    // digFinish also holds when no dig has begun, so by itself it does not tell that a room was
    // dug.
    EXPECT_TRUE(dig->digFinish());
    auto& record = World().roomAntWorkData;
    record.roomState = RoomState::Digging;
    dig->UnlockRoom(record);
    EXPECT_FALSE(block->transform()->FindChild("SoilModel")->gameObject()->IsActiveSelf());
    for (auto* chunk : Chunks())
        EXPECT_TRUE(chunk->gameObject()->IsActiveSelf());
}

TEST_F(Dig, TargetsAreTheCubesThenThePathsAndAnAntInsideAPathLeavesItBackwards) {
    StartWithDiggers(1);
    Moru::AntWorkEntity* ant = dig->m_AntLst.front().Get();
    auto& record = World().roomAntWorkData;
    record.roomState = RoomState::Digging;
    dig->UnlockRoom(record);
    // No frame runs between this call and the checks below, so DigRoom itself has to hand out the
    // first target.
    dig->DigRoom(record, room);
    // The resting ant took the first target: the cube.
    ASSERT_TRUE(ant->IsInState<Moru::AntWorkDigSoilState>());
    ASSERT_TRUE(ant->curDigInfo);
    EXPECT_EQ(ant->curDigInfo->searchBase.Get(), static_cast<Moru::SearchBase*>(block->GetSearchCube()));
    EXPECT_EQ(ant->curDigInfo->endPos, block->GetSearchCube()->transform()->position());
    // Set by hand in place of an ant touching the cube. Once it is marked, the next request passes
    // on to the path.
    block->GetSearchCube()->isSearch = true;
    // Then the path: walked to its start, then along it as a dig path.
    auto onward = dig->GetDigPath(ant);
    ASSERT_TRUE(onward);
    Moru::SearchPath* path = block->GetSearchPath();
    EXPECT_EQ(onward->searchBase.Get(), static_cast<Moru::SearchBase*>(path));
    // The last leg is the one along the dig path, with dir 1 for start to end. The whole route's
    // endPos therefore equals the path's end point.
    const Moru::PathInfo& last = onward->pathLst.back();
    EXPECT_EQ(last.pathType, Moru::PathType::SplinePathSearch);
    EXPECT_EQ(last.dir, 1);
    EXPECT_EQ(last.pathEnt.Get(), path->Path());
    EXPECT_EQ(onward->endPos, path->Path()->EndPoint());
    // From inside a dig path: back out along it, a free walk to the path's start, then on.
    ant->SetPathInfo(last);
    auto fromInside = dig->GetDigPath(ant);
    ASSERT_TRUE(fromInside);
    // Three legs: back along the spline with dir -1 to its start, a free walk, and forward again
    // with dir 1. Without the first leg the ant would set off on a free walk from inside the soil.
    ASSERT_EQ(fromInside->pathLst.size(), 3u);
    EXPECT_EQ(fromInside->pathLst[0].dir, -1);
    EXPECT_EQ(fromInside->pathLst[0].pathType, Moru::PathType::SplinePathSearch);
    EXPECT_EQ(fromInside->pathLst[0].targetPos, path->Path()->StartPoint());
    EXPECT_EQ(fromInside->pathLst[1].pathType, Moru::PathType::AI);
    EXPECT_EQ(fromInside->pathLst[2].dir, 1);
    // Going to rest from inside a dig path also leaves it backwards first.
    dig->BackRest(ant);
    ASSERT_FALSE(ant->m_PathLst.empty());
    EXPECT_EQ(ant->m_PathLst.front().dir, -1);
    EXPECT_EQ(ant->m_PathLst.front().pathType, Moru::PathType::SplinePathSearch);
    EXPECT_TRUE(ant->IsInState<Moru::AntWorkMoveState>());
}

TEST_F(Dig, ARoomWithEveryMarkerReachedFinishesAtTheFirstRequest) {
    StartWithDiggers(1, [](Moru::SavePlayerData&, Moru::SaveWorldData& world) {
        auto& dig = world.roomAntWorkData.saveRoomDigInfo;
        // The block's entry has to be created before index 0 of the list is read.
        dig.CreateBlockInfo(0);
        dig.userPathBlockInfoLst[0]->areadySearchCube = {"SearchCube"};
        dig.userPathBlockInfoLst[0]->areadySearchPath = {"SearchPath"};
        // Both markers are reached but just one of the six chunks is dug. This shows that the
        // markers decide when a room is finished, and that the finish clears away the chunks still
        // left.
        dig.userPathBlockInfoLst[0]->areadyDigSoilLst = {"Chunk_2"};
        // Position 8 is opened already: it is not added twice.
        world.digData.canDigPosLst = {1, 8};
    });
    auto* archive = Moru::ArchiveMgr::Existing();
    // No waiting time is left, so the save made by the finish can go through at once. The check
    // near the end finds the timer above 2.9, which shows that this save started it anew.
    archive->remainTime = 0.f;
    int saves = 0;
    framework::Svc<framework::EventPool>()->Subscribe<Moru::SaveEventArgs>(
        [&](Moru::SaveEventArgs&) { ++saves; });
    PayForTheRoom();
    // The finish event at once, in the same call.
    EXPECT_EQ(finished, (std::vector<RoomType>{RoomType::WorkAnt}));
    EXPECT_TRUE(dig->digFinish());
    auto& record = World().roomAntWorkData;
    EXPECT_EQ(record.roomState, RoomState::DigFinish);
    EXPECT_TRUE(record.canUse);
    EXPECT_EQ(record.diggingPos, kWorkAntDigPos);
    // Every remaining chunk hidden and recorded as dug.
    for (auto* chunk : Chunks())
        EXPECT_FALSE(chunk->gameObject()->IsActiveSelf()) << chunk->gameObject()->name();
    auto names = record.saveRoomDigInfo.userPathBlockInfoLst[0]->areadyDigSoilLst;
    // Sorted because the order of recording does not matter. The exact list also proves that
    // Chunk_2, recorded beforehand, was not added a second time.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Chunk_1", "Chunk_2", "Chunk_3", "Chunk_4", "Chunk_5", "Chunk_6"}));
    EXPECT_EQ(World().digData.canDigPosLst, (std::vector<int>{1, 8}));
    // The finished position 6 goes into the list of dug positions, while the list of open ones
    // keeps its single 8.
    EXPECT_EQ(World().digData.areadyDigPosLst, (std::vector<int>{kWorkAntDigPos}));
    EXPECT_EQ(overlay, (std::vector<RoomType>{RoomType::WorkAnt}));
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"WorkerAntH_unlock_finish"}));
    EXPECT_EQ(saves, 1);
    EXPECT_GT(archive->remainTime, 2.9f); // a throttled save
    // The room's model is shown, with the decorations of its level.
    ASSERT_TRUE(RunUntil([this] { return bool(room->entity); }, 10));
    EXPECT_TRUE(room->entity->transform()->FindChild("Deco000")->gameObject()->IsActiveSelf());
}

TEST_F(Dig, AntsDigEveryChunkOnceOntoARisingPileAndTheRoomOpens) {
    StartWithDiggers(2);
    PayForTheRoom();
    // The limit is generous because two ants have to carry chunk after chunk, and the room
    // finishes when its markers are reached, not at a fixed time.
    ASSERT_TRUE(RunSecondsUntil([this] { return !finished.empty(); }, 900.f));
    EXPECT_EQ(World().roomAntWorkData.roomState, RoomState::DigFinish);
    // Ants still carrying when the room finished pile their chunks and rest.
    ASSERT_TRUE(RunSecondsUntil(
        [this] {
            return std::all_of(dig->m_AntLst.begin(), dig->m_AntLst.end(),
                               [](auto& a) { return !a->IsWorking(); });
        },
        120.f));
    // insert reports false for a chunk that is already in the set, which is how a double entry in
    // the pile is found.
    std::set<Moru::IFragment*> piled;
    const float base = dig->digStackPoint->position().y;
    for (size_t i = 0; i < dig->m_StackSoilLst.size(); ++i) {
        Moru::IFragment* chunk = dig->m_StackSoilLst[i].Get();
        ASSERT_TRUE(chunk);
        EXPECT_TRUE(piled.insert(chunk).second) << "a chunk piled twice";
        EXPECT_EQ(chunk->carryState(), CarryState::CarryFinish);
        // Each chunk lies 0.01875 higher than the one before, and the first is already one step
        // above the stack point. Index 3, the fourth chunk, is at 0.075.
        EXPECT_NEAR(chunk->GetTransform()->position().y - base, 0.01875f * float(i + 1), 1e-4f) << i;
    }
    EXPECT_FALSE(piled.empty());
    // The next room's dig empties the pile.
    const auto pile = dig->m_StackSoilLst;
    auto& next = World().roomSpecialHatchData;
    next.roomState = RoomState::Digging;
    dig->UnlockRoom(next);
    Moru::RoomSpecialAntHatchSystem::Existing()->StartDig(7);
    EXPECT_TRUE(dig->m_StackSoilLst.empty());
    // Destroyed objects are gone after the frame has run, so the check waits one frame though the
    // list is empty at once.
    Frames(1);
    for (const auto& chunk : pile)
        EXPECT_FALSE(chunk.IsAlive());
}

TEST_F(Dig, ABlockTakesItsRecordIgnoringNamesItLacksAndSavesWhatIsBeingCarried) {
    StartWithDiggers(0, [](Moru::SavePlayerData&, Moru::SaveWorldData& world) {
        auto& room = world.roomAntWorkData;
        room.roomState = RoomState::Digging;
        // With the state and the position in the save, the dig resumes on its own at start-up and
        // PayForTheRoom is not called.
        room.diggingPos = kWorkAntDigPos;
        room.saveRoomDigInfo.CreateBlockInfo(0);
        auto& info = *room.saveRoomDigInfo.userPathBlockInfoLst[0];
        // One real name and one unknown name side by side: Chunk_3 must be applied although Ghost
        // matches nothing.
        info.areadyDigSoilLst = {"Chunk_3", "Ghost"};
        info.areadySearchCube = {"NoSuchCube"};
    });
    // The dig resumed at the delayed start and the block took its record.
    ASSERT_TRUE(block->m_UserDigBlockInfo);
    Moru::CarryChunk* third = Chunks()[2];
    EXPECT_FALSE(third->gameObject()->IsActiveSelf());
    EXPECT_EQ(third->carryState(), CarryState::CarryFinish);
    EXPECT_FALSE(dig->CanDig(third));
    // The unknown cube name marks nothing as reached, so the block's own cube is still there to be
    // searched.
    EXPECT_NE(block->GetSearchCube(), nullptr);
    // A chunk in an ant's jaws at save time is saved as dug.
    Chunks()[0]->SetCarryState(CarryState::Carrying);
    Moru::ArchiveMgr::Existing()->Save(true);
    // A count of exactly 1 covers both sides: the carried Chunk_1 is added by the save, and
    // Chunk_3, loaded as dug, is not written twice.
    const auto& dug = block->m_UserDigBlockInfo->areadyDigSoilLst;
    EXPECT_EQ(std::count(dug.begin(), dug.end(), "Chunk_1"), 1);
    EXPECT_EQ(std::count(dug.begin(), dug.end(), "Chunk_3"), 1);
}

TEST_F(Dig, ACubeIsReachedByTheAntsLayerOnly) {
    StartWithDiggers(0);
    Moru::SearchCube* cube = block->GetSearchCube();
    ASSERT_TRUE(cube);
    // The other layer goes first. isSearch is not reset between the rounds, so a cube already
    // reached by the ant layer would spoil the check for layer 5.
    for (int layer : {5, Moru::SearchCube::kAntLayer}) {
        engine::GameObject* visitor = engine::GameObject::Create("visitor");
        visitor->SetLayer(layer);
        // The visitor starts five units above and is moved in after two frames, so that the cube
        // sees something enter and not something created inside it.
        visitor->transform()->SetPosition(cube->transform()->position() + glm::vec3(0.f, 5.f, 0.f));
        visitor->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
        Frames(2);
        visitor->transform()->SetPosition(cube->transform()->position());
        Frames(3);
        EXPECT_EQ(cube->isSearch, layer == Moru::SearchCube::kAntLayer) << layer;
        // Removed before the next round, so that a single visitor is near the cube at a time.
        engine::Destroy(visitor);
        Frames(1);
    }
}

TEST_F(Dig, NoChunkIsTakenByTwoAnts) {
    StartWithDiggers(1);
    auto& record = World().roomAntWorkData;
    record.roomState = RoomState::Digging;
    dig->UnlockRoom(record);
    dig->DigRoom(record, room);
    Moru::CarryChunk* chunk = Chunks().front();
    EXPECT_TRUE(dig->CanDig(chunk));
    chunk->SetCarryState(CarryState::Carrying);
    EXPECT_FALSE(dig->CanDig(chunk));
    // WillCarry is a chunk an ant has claimed but does not yet hold. It is refused just like a
    // carried one, or two ants would walk to the same chunk.
    chunk->SetCarryState(CarryState::WillCarry);
    EXPECT_FALSE(dig->CanDig(chunk));
    // A chunk of another block is not the current block's.
    auto* other = dig->m_AllBlockDic.at("Soil_AntSoul_1").Get();
    // front() needs a filled list, so the other block is collected first. Its chunk has not been
    // claimed here, so the refusal comes from the block it belongs to.
    other->Collect();
    EXPECT_FALSE(dig->CanDig(other->allSoilLst.front().Get()));
}

TEST_F(Dig, ARestartInTheMiddleKeepsDugChunksHiddenAndReachedMarkersReached) {
    StartWithDiggers(2);
    PayForTheRoom();
    // Until the cube is reached and at least two chunks are out of the soil.
    auto dugCount = [this] {
        // Counts each chunk that has left the state None, so one that is claimed or on its way
        // counts as well as one on the pile.
        return std::count_if(block->allSoilLst.begin(), block->allSoilLst.end(),
                             [](auto& r) { return r && r->carryState() != CarryState::None; });
    };
    ASSERT_TRUE(RunSecondsUntil([&] { return block->GetSearchCube() == nullptr && dugCount() >= 2; }, 600.f));
    // If the room had finished already, the restart would not fall in the middle of a dig and the
    // rest would prove nothing.
    ASSERT_TRUE(finished.empty());
    // Names are kept and not pointers, because the chunks are different objects after the restart.
    std::set<std::string> dug;
    for (auto& r : block->allSoilLst)
        if (r && r->carryState() != CarryState::None) dug.insert(r->gameObject()->name());
    Shutdown();
    RestartColony();
    Hook();
    // Digging goes on where it was.
    EXPECT_EQ(World().roomAntWorkData.roomState, RoomState::Digging);
    EXPECT_FALSE(dig->digFinish());
    EXPECT_EQ(block->GetSearchCube(), nullptr);
    for (auto* chunk : Chunks()) {
        const bool wasDug = dug.count(chunk->gameObject()->name()) != 0;
        EXPECT_EQ(chunk->gameObject()->IsActiveSelf(), !wasDug) << chunk->gameObject()->name();
        if (wasDug) {
            // Whatever stage a chunk had reached before the shutdown, it comes back as fully
            // carried. An ant therefore does not have to finish the carry that was cut short.
            EXPECT_EQ(chunk->carryState(), CarryState::CarryFinish);
        }
        EXPECT_EQ(dig->CanDig(chunk), !wasDug);
    }
    // The resumed dig must also reach its end. A marker or chunk left in a wrong state could
    // otherwise go unnoticed.
    ASSERT_TRUE(RunSecondsUntil([this] { return !finished.empty(); }, 900.f));
}

} // namespace
} // namespace colonytest
