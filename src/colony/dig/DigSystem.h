#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "colony/ants/AntBaseSystem.h"
#include "shell/IRoom.h"
#include "colony/dig/PathBlock.h"
#include "engine/Component.h"
#include "save/records/SaveAntWorkData.h"
#include "save/records/SaveRoomData.h"
#include "tables/rows/StoreRows.h"

namespace Moru {

// The digging job: a paid room's soil blocks are dug by walking the ants from marker to
// marker, biting every chunk within reach and carrying it to the soil pile, until every
// marker of the block has been reached; then the room is dug out. One room at a time.
class DigSystem : public StandardAntSystem<DigSystem, SaveDigData> {
public:
    static constexpr int DigNodeId = 99;
    static constexpr float StackStep = 0.15f * 0.125f;

    engine::Ref<engine::Transform> digStackPoint;
    std::map<std::string, engine::Ref<PathBlock>> m_AllBlockDic;
    std::string m_CurBlockName;
    SaveRoomDigInfo* m_SaveDigInfo = nullptr;
    SaveRoomBaseData* m_SaveRoomData = nullptr;
    engine::Ref<PathBlock> m_CurPathBlock;
    std::vector<const Rows::DRSoilBlock*> m_CurDRsoilBlockRoom;
    std::map<std::string, engine::Ref<PathBlock>> m_CurBlockRoomDic;
    std::vector<engine::Ref<IFragment>> m_StackSoilLst;
    const Rows::DRSoilBlock* m_CurDRSoilBlock = nullptr;
    bool m_DigFinish = true;
    IRoom* m_RoomContrl = nullptr;
    engine::Ref<engine::Transform> m_AntcaveTr;

    bool digFinish() const { return m_DigFinish; }

    // ---- scene system ----
    void BuildScene(std::function<void(int)> callback) override;
    void Init() override { this->SubscribeAntAssign(); }
    void DelayStart() override {}
    void CreateDigWorkAnt(std::function<void(AntWorkEntity*)> callback, int serialId);

    // ---- controller ----
    void AssiginAnt(EntityMoru* antEnt) override;
    // Back to the dig ants' birth area; from inside a dig path, out of it first.
    void BackRest(EntityMoru* antEnt) override;

    // ---- digging ----
    // A room's soil as saved, at scene build.
    void InitDigRoom(SaveRoomDigInfo& digInfo, RoomState roomState);
    // The player paid: the room's chunks show.
    void UnlockRoom(SaveRoomBaseData& roomData);
    // Starts digging a room (replacing the room dug before).
    void DigRoom(SaveRoomBaseData& roomData, IRoom* room);
    void SetCurDigInfo();
    // Every idle or walking ant takes its next target.
    void StartDig(int digPosId);
    bool StartDig(AntWorkEntity* ant);
    // The next dig target of the ant, or none; finishes the room when no marker is left.
    std::shared_ptr<DigInfo> GetDigPath(AntWorkEntity* ant);
    bool CanDig(IFragment* chunk);
    void SetNextDigPosition(int digPosId);
    // Piles a carried chunk: each one lies 0.01875 higher than the one before.
    void StackSoil(IFragment* chunk);

private:
    std::vector<engine::Ref<PathBlock>> RoomBlocks(RoomType roomType);
    PathBlock* FindBlock(const Rows::DRSoilBlock& row);
    // Along the ant's current dig path backwards to its start.
    static PathInfo BackLeg(const PathInfo& current, int nodeId);
    std::set<int> m_MissingBlockRows;
    std::vector<PathInfo> m_Route; // a resting ant's route, in storage kept between ants
};

// A dig button of the nest map: its id is the number after the first "_" of its name.
class UnlockRoomButton : public engine::ComponentT<UnlockRoomButton> {
public:
    int m_Id = 0;
    void OnStart() override;
};

} // namespace Moru
