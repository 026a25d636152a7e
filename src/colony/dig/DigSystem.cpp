/*
 * Runs the digging of one room at a time. BuildScene collects the map's soil blocks by object
 * name, and the table rows find them under that name later, so it has to come before the room
 * methods. DigRoom selects a room, SetCurDigInfo the block at its saved floor, and StartDig asks
 * GetDigPath for a target per ant. GetDigPath also ends the room: when the current block offers no
 * target, it publishes the finish, opens the next positions and saves. The current room is held in
 * plain pointers to the caller's save data, which must outlive the digging.
 */
#include "colony/dig/DigSystem.h"

#include <algorithm>

#include "colony/ColonyPorts.h"
#include "colony/ants/AntWorkDigStates.h"
#include "colony/ants/AntWorkStates.h"
#include "shell/scenes/PointMgr.h"
#include "core/EnumInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Controls.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "save/archive/ArchiveMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "tables/managers/PathMgrs.h"
#include "tables/managers/WorldTableMgrs.h"

namespace Moru {

// ---- scene system ----

void DigSystem::BuildScene(std::function<void(int)> callback) {
    // The map is rebuilt for the scene, so blocks of an earlier one drop out. Object names act as
    // keys: of two blocks with the same name, the one visited later stays.
    m_AllBlockDic.clear();
    if (engine::GameObject* map = engine::Query::FindByTag("MainMap")) {
        if (engine::Transform* blocks = map->transform()->FindChild("DigSoilBlocks"))
            for (platform::FracturedObject* model :
                 blocks->gameObject()->FindAllInChildren<platform::FracturedObject>(true)) {
                engine::GameObject* o = model->gameObject();
                if (auto* block = o->Get<PathBlock>())
                    m_AllBlockDic[o->name()] = block;
                else
                    engine::Log::Error("DigSystem: the soil block " + o->name() + " has no PathBlock");
            }
        m_AntcaveTr = map->transform()->FindChild("ant_cave_crystal/ant_cave_dust");
    } else {
        engine::Log::Error("DigSystem: the scene has no object tagged MainMap");
    }
    if (PointMgr* points = PointMgr::Instance()) {
        // Comes before the stack point is read, because the field is copied once here and
        // StackSoil uses that copy.
        points->EnsureResolved();
        digStackPoint = points->stackPoint;
    }
    m_SaveData = &SaveWorldMgr::Instance().SaveData()->digData;
    // As many ants as the save counts are requested, with new serial ids; a count of 0 requests
    // none, and the wait below still receives the callback.
    for (int i = 0; i < m_SaveData->antAssignNum(); ++i)
        CreateDigWorkAnt(nullptr, EntityExtension::GenerateSerialId());
    StartWaitLoad(std::move(callback));
}

void DigSystem::CreateDigWorkAnt(std::function<void(AntWorkEntity*)> callback, int serialId) {
    PointMgr* points = PointMgr::Instance();
    const glm::vec3 at = points ? points->GetDigAntBornRandomPoint() : glm::vec3(0.f);
    ShowJobAnt(serialId, at, WorkAntType::Dig, DigNodeId, std::move(callback), true);
}

// ---- controller ----

void DigSystem::AssiginAnt(EntityMoru* antEnt) {
    auto* ant = dynamic_cast<AntWorkEntity*>(antEnt);
    if (!ant) return;
    m_AntLst.push_back(ant);
    // An ant gets no target while no room is being dug, which is also the state at the start, or
    // when its request finishes the room. It then goes to rest.
    if (!StartDig(ant)) BackRest(ant);
}

PathInfo DigSystem::BackLeg(const PathInfo& current, int nodeId) {
    // The copy keeps the name and spline of the path the ant is on; only direction, type, node and
    // target change. Without a spline the target stays that of the current step.
    PathInfo back = current;
    back.dir = -1;
    back.pathType = PathType::SplinePathSearch;
    back.nodeID = nodeId;
    if (platform::SplinePath* spline = current.pathEnt.Get()) back.targetPos = spline->StartPoint();
    return back;
}

void DigSystem::BackRest(EntityMoru* antEnt) {
    auto* ant = dynamic_cast<AntWorkEntity*>(antEnt);
    if (!ant) return;
    PointMgr* points = PointMgr::Instance();
    const glm::vec3 rest = points ? points->GetDigAntBornRandomPoint() : glm::vec3(0.f);
    const PathInfo here = ant->CurrentStep();
    std::vector<PathInfo>& route = m_Route;
    route = DTMovePathMgr::Instance().GetPath(here, DigNodeId, rest);
    // An ant inside a dig path first has to walk back to that path's start, so this leg goes in
    // front of the looked-up route. The route vector is a member and is overwritten by the next
    // resting ant.
    if (here.pathType == PathType::SplinePathSearch) route.insert(route.begin(), BackLeg(here, here.nodeID));
    ant->ChangeFmsState<AntWorkMoveState>();
    ant->StartMove(route, rest);
}

// ---- digging ----

PathBlock* DigSystem::FindBlock(const Rows::DRSoilBlock& row) {
    auto it = m_AllBlockDic.find(row.SoilPrefabName());
    // An entry whose block has been destroyed counts as missing too. The insert below succeeds
    // only the first time for a row id, which keeps the log to one line per row.
    if (it != m_AllBlockDic.end() && it->second) return it->second.Get();
    // Logged once per row: that block is never dug.
    if (m_MissingBlockRows.insert(row.Id()).second)
        engine::Log::Error("DigSystem: soil block row " + std::to_string(row.Id()) + " names the block " +
                           row.SoilPrefabName() + ", which the map does not have");
    return nullptr;
}

// Restores one of three states: locked, partly dug or dug out. The position of a row in the
// table's list is its floor, so the row order decides the digging order. With 4 floors and
// digFloor 2, blocks 0 and 1 are switched off, block 2 is initialised from its saved info, and
// block 3 only gets its model set.
void DigSystem::InitDigRoom(SaveRoomDigInfo& digInfo, RoomState roomState) {
    const auto rows = DTSoilBlockMgr::Instance().GetSoilBlocksByType(int(digInfo.roomType));
    const int floors = DTDigSequenceMgr::Instance().GetNeedDigNum(digInfo.roomType);
    for (size_t i = 0; i < rows.size(); ++i) {
        PathBlock* block = FindBlock(*rows[i]);
        if (!block) continue;
        const std::string& model = rows[i]->SoilModelName();
        if (roomState == RoomState::IsLock) {
            block->ShowModel(model, true);
            block->ShowChunks(false);
        } else if (digInfo.digFloor < floors) {
            block->ShowModel(model, false);
            const int index = int(i);
            if (index < digInfo.digFloor) {
                block->gameObject()->SetActive(false);
            } else if (index == digInfo.digFloor) {
                // Fills the list up to the current floor so that the index below exists: an empty
                // list with digFloor 2 gets entries 0, 1 and 2.
                while (int(digInfo.userPathBlockInfoLst.size()) <= digInfo.digFloor)
                    digInfo.CreateBlockInfo(int(digInfo.userPathBlockInfoLst.size()));
                block->Init(digInfo.userPathBlockInfoLst[size_t(digInfo.digFloor)], rows[i]->NodeID());
            }
        } else {
            block->ShowModel(model, false);
            block->ShowChunks(false);
        }
    }
}

void DigSystem::UnlockRoom(SaveRoomBaseData& roomData) {
    const SaveRoomDigInfo& digInfo = roomData.saveRoomDigInfo;
    const auto rows = DTSoilBlockMgr::Instance().GetSoilBlocksByType(int(digInfo.roomType));
    for (size_t i = 0; i < rows.size(); ++i) {
        PathBlock* block = FindBlock(*rows[i]);
        if (!block) continue;
        // Blocks below the saved floor keep their chunks hidden. With digFloor 1 and three rows,
        // block 0 stays hidden and blocks 1 and 2 show theirs.
        const bool open = int(i) >= digInfo.digFloor;
        block->ShowModel(rows[i]->SoilModelName(), false);
        block->ShowChunks(open);
    }
}

void DigSystem::DigRoom(SaveRoomBaseData& roomData, IRoom* room) {
    m_CurBlockRoomDic.clear();
    m_SaveDigInfo = &roomData.saveRoomDigInfo;
    m_SaveRoomData = &roomData;
    m_RoomContrl = room;
    // Has to be cleared before StartDig below, since GetDigPath hands out nothing while it is set.
    m_DigFinish = false;
    // The pile of the previous room goes.
    for (auto& ref : m_StackSoilLst)
        if (IFragment* chunk = ref.Get())
            if (engine::GameObject* o = chunk->GetSceneObject()) engine::Destroy(o);
    m_StackSoilLst.clear();
    m_CurDRsoilBlockRoom = DTSoilBlockMgr::Instance().GetSoilBlocksByType(int(m_SaveDigInfo->roomType));
    size_t soil = 0;
    // Rows whose block is missing are left out of both the room's blocks and the chunk sum. Blocks
    // with 40 and 60 chunks reserve room for 100.
    for (const Rows::DRSoilBlock* row : m_CurDRsoilBlockRoom)
        if (PathBlock* block = FindBlock(*row)) {
            m_CurBlockRoomDic[row->SoilPrefabName()] = block;
            soil += block->allSoilLst.size();
        }
    // The room's whole pile, so stacking a chunk never grows a list mid-dig.
    m_StackSoilLst.reserve(soil);
    if (engine::Transform* pile = digStackPoint.Get()) pile->ReserveChildren(pile->ChildCount() + soil);
    if (m_SaveDigInfo->userPathBlockInfoLst.empty()) m_SaveDigInfo->CreateBlockInfo(0);
    SetCurDigInfo();
    // The literal 0 selects the int overload, which goes through all walking ants, not the one for
    // a single ant.
    StartDig(0);
}

void DigSystem::SetCurDigInfo() {
    engine::Log::Debug(">>>>>>m_SaveDigInfo:" + std::string(EnumName(m_SaveDigInfo->roomType)));
    const int floor = m_SaveDigInfo->digFloor;
    // A floor outside the rows, such as 3 with three rows, selects no row instead of reading past
    // the end.
    m_CurDRSoilBlock = floor >= 0 && floor < int(m_CurDRsoilBlockRoom.size())
                           ? m_CurDRsoilBlockRoom[size_t(floor)]
                           : nullptr;
    m_CurBlockName = m_CurDRSoilBlock ? m_CurDRSoilBlock->SoilPrefabName() : std::string();
    auto it = m_AllBlockDic.find(m_CurBlockName);
    m_CurPathBlock = it == m_AllBlockDic.end() ? engine::Ref<PathBlock>() : it->second;
    // The saved list may be shorter than the floor requires; the missing entries are appended in
    // order, each with its own index.
    while (int(m_SaveDigInfo->userPathBlockInfoLst.size()) <= floor)
        m_SaveDigInfo->CreateBlockInfo(int(m_SaveDigInfo->userPathBlockInfoLst.size()));
    if (PathBlock* block = m_CurPathBlock.Get())
        block->Init(m_SaveDigInfo->userPathBlockInfoLst[size_t(floor)], m_CurDRSoilBlock->NodeID());
}

void DigSystem::StartDig(int digPosId) {
    (void)digPosId;
    // A copy: a finish met on the way sends ants to rest through their states.
    for (const auto& ref : WalkAnts()) {
        AntWorkEntity* ant = ref.Get();
        // Working ants keep the target they have. If one ant's request finishes the room, the
        // remaining ants in this loop get no target, because m_DigFinish is set by then.
        if (!ant || ant->IsWorking()) continue;
        if (auto target = GetDigPath(ant)) ant->StartToDigSoil(target);
    }
}

bool DigSystem::StartDig(AntWorkEntity* ant) {
    if (!ant) return false;
    auto target = GetDigPath(ant);
    if (!target) return false;
    ant->StartToDigSoil(target);
    return true;
}

// Looks for a target in a fixed order: the block's search cube first, then its search path, and
// with neither left the room ends. The call can therefore change the room's state and save the
// game, so it is no plain query. It returns nothing for a null ant or once the room is finished.
std::shared_ptr<DigInfo> DigSystem::GetDigPath(AntWorkEntity* ant) {
    if (m_DigFinish || !ant) return nullptr;
    PathBlock* block = m_CurPathBlock.Get();
    const PathInfo here = ant->CurrentStep();
    auto& paths = DTMovePathMgr::Instance();
    if (SearchCube* cube = block ? block->GetSearchCube() : nullptr) {
        const glm::vec3 at = cube->transform()->position();
        auto info = std::make_shared<DigInfo>();
        info->pathLst = paths.GetPath(here, cube->nodeId, at);
        // The looked-up route does not lead out of a dig path, so an ant inside one first gets the
        // leg back to its start.
        if (here.pathType == PathType::SplinePathSearch)
            info->pathLst.insert(info->pathLst.begin(), BackLeg(here, here.nodeID));
        info->endPos = at;
        info->searchBase = cube;
        return info;
    }
    if (SearchPath* marker = block ? block->GetSearchPath() : nullptr) {
        platform::SplinePath* spline = marker->Path();
        // Without a spline the marker's own position serves as both start and end.
        const glm::vec3 start = spline ? spline->StartPoint() : marker->transform()->position();
        const glm::vec3 end = spline ? spline->EndPoint() : start;
        PathInfo walk;
        walk.name = marker->gameObject()->name();
        walk.pathEnt = spline;
        walk.dir = 1;
        walk.pathType = PathType::SplinePathSearch;
        walk.nodeID = marker->nodeId;
        walk.targetPos = end;
        auto info = std::make_shared<DigInfo>();
        // From the path network or a free walk, the network route to the marker's start is looked
        // up. Otherwise, as from inside a dig path, the ant goes back along its current path and
        // then straight to the new start. With the marker's path added below, that ant has three
        // legs: back, across, in.
        if (here.pathType == PathType::SplinePath || here.pathType == PathType::AI) {
            info->pathLst = paths.GetPath(here, marker->nodeId, start);
        } else {
            info->pathLst.push_back(BackLeg(here, marker->nodeId));
            PathInfo toStart;
            toStart.pathType = PathType::AI;
            toStart.nodeID = marker->nodeId;
            toStart.targetPos = start;
            info->pathLst.push_back(toStart);
        }
        info->pathLst.push_back(walk);
        info->endPos = end;
        info->searchBase = marker;
        return info;
    }
    // Every marker reached: the room is dug out.
    const RoomType roomType = m_SaveDigInfo ? m_SaveDigInfo->roomType : RoomType::None;
    // Sent at once and before the flag and the room state change, so a listener still finds
    // digFinish() false and the old room state.
    FireEventNow<DigFinishEventArgs>(this, roomType, 1, false);
    // From here on GetDigPath returns at its first line, which keeps the finish from running again
    // until DigRoom starts another room.
    m_DigFinish = true;
    for (auto& [name, ref] : m_CurBlockRoomDic)
        if (PathBlock* b = ref.Get()) b->DigFinish();
    if (m_SaveRoomData) {
        SetNextDigPosition(m_SaveRoomData->diggingPos);
        m_SaveRoomData->roomState = RoomState::DigFinish;
    }
    if (m_RoomContrl) m_RoomContrl->RoomDigFinish(m_SaveDigInfo ? m_SaveDigInfo->digFloor : 0);
    // Saving comes last so that the archive includes the opened positions and the DigFinish state.
    // Without an existing archive manager nothing is saved here.
    if (ArchiveMgr* archive = ArchiveMgr::Existing()) archive->Save(false);
    return nullptr;
}

bool DigSystem::CanDig(IFragment* chunk) {
    auto it = m_AllBlockDic.find(m_CurBlockName);
    if (it == m_AllBlockDic.end() || !it->second) return false;
    return it->second->CanDig(chunk);
}

void DigSystem::SetNextDigPosition(int digPosId) {
    // Ids are added only when absent, so finishing the same position twice leaves both lists
    // unchanged. If 6 and 7 follow and 6 is listed already, only 7 is appended. The icons are
    // refreshed after both lists are up to date.
    for (int next : DTDigSequenceMgr::Instance().GetNextOpenId(digPosId))
        if (std::find(m_SaveData->canDigPosLst.begin(), m_SaveData->canDigPosLst.end(), next) ==
            m_SaveData->canDigPosLst.end())
            m_SaveData->canDigPosLst.push_back(next);
    auto& done = m_SaveData->areadyDigPosLst;
    if (std::find(done.begin(), done.end(), digPosId) == done.end()) done.push_back(digPosId);
    Port<IMapRoomDig>::Get().DisPlayDisIcon();
}

void DigSystem::StackSoil(IFragment* chunk) {
    if (!chunk) return;
    engine::Transform* t = chunk->GetTransform();
    // The chunk is moved under the pile with its world placement kept; without a stack point it
    // stays under its old parent.
    if (t && digStackPoint) t->SetParent(digStackPoint.Get(), true);
    chunk->SetCarryState(CarryState::CarryFinish);
    // Added before the height is worked out, so the count includes this chunk: the first lies
    // 0.01875 above its random spot, the tenth 0.1875. A chunk without a transform is still listed
    // and raises the later ones.
    m_StackSoilLst.push_back(chunk);
    if (!t) return;
    PointMgr* points = PointMgr::Instance();
    const glm::vec3 spot = points ? points->GetSoilStackRandomPoint() : glm::vec3(0.f);
    t->SetPosition(spot + glm::vec3(0.f, float(m_StackSoilLst.size()) * StackStep, 0.f));
}

// ---- the dig button ----

void UnlockRoomButton::OnStart() {
    const std::string& name = gameObject()->name();
    const size_t bar = name.find('_');
    m_Id = 0;
    if (bar != std::string::npos) {
        // For "dig_12_a" the first bar is at 3 and the next at 6, which leaves the two characters
        // "12". In "dig_12" no second bar is found; the length is then huge and substr cuts it at
        // the end of the name.
        const std::string rest = name.substr(bar + 1, name.find('_', bar + 1) - bar - 1);
        try {
            size_t used = 0;
            m_Id = std::stoi(rest, &used);
            // stoi stops at the first character that is no digit, so "12b" would pass as 12;
            // comparing the used length turns it into 0. Text without a leading number, or a
            // number too large for an int, throws and also ends as 0, the value for no id.
            if (used != rest.size()) m_Id = 0;
        } catch (const std::exception&) {
            m_Id = 0;
        }
    }
    if (m_Id == 0) engine::Log::Warn("UnlockRoomButton: no dig position in the name " + name);
    if (auto* button = gameObject()->Get<engine::Button>()) button->OnClick().Add([] {});
}

} // namespace Moru
