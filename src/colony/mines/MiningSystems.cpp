/*
 * One template drives the five mine rooms, which differ in their room type and in the record name
 * reported when a dig ends. BuildScene binds the saved record and the table row, and DelayStart
 * then resumes a dig or requests a crystal before it starts the work and cooldown routines. Ants
 * are sent to work while CanCollect holds, get pieces through GetCarryFragment and report them
 * through SetAreadyCollect. The last piece starts the cooldown in the record, and CooldownTick
 * watches the clock until it can request the next crystal. A null m_Mine therefore means that the
 * mine is cooling, still loading or not dug, or that its crystal failed to show.
 */
#include "colony/mines/MiningSystems.h"

#include "colony/ColonyPorts.h"
#include "colony/ants/AntWorkMineStates.h"
#include "colony/ants/AntWorkStates.h"
#include "colony/dig/DigSystem.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "shell/scenes/PointMgr.h"
#include "colony/ui/MapRoomOverlay.h"
#include "colony/ui/UIRoom.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/KeptMemory.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "engine/ui/Graphic.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameMgr.h"
#include "shell/entities/EntityExtension.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

namespace {
// An upgrade does not close the mine: its crystal can be worked before, during and after it.
// Digging is left out, so CanCollect refuses until the dig is over.
bool IsDug(RoomState state) {
    return state == RoomState::DigFinish || state == RoomState::Upgrading ||
           state == RoomState::UpgradeFinish;
}
} // namespace

// These values have to be in place before BuildScene, which looks up the table row by
// mineEntityId.
template <class TSystem> void MiningBaseSystem<TSystem>::ReadFields(const engine::FieldReader& f) {
    cd = f.Int("cd", cd);
    mineEntityId = f.Int("mineEntityId", mineEntityId);
    mineItemId = f.Int("mineItemId", mineItemId);
    nodeId = f.Int("nodeId", nodeId);
    crystalPos = f.Vec3("crystalPos", crystalPos);
}

// ---- scene system ----

template <class TSystem> void MiningBaseSystem<TSystem>::BuildScene(std::function<void(int)> callBack) {
    roomType = TSystem::Type;
    // The record is held as a plain pointer without ownership, so it has to outlive this system's
    // use of it.
    this->m_SaveData = SaveWorldMgr::Instance().GetMineSaveByType(roomType).get();
    curDrMineCollection = DTMineCollectionMgr::Instance().GetDataById(mineEntityId);
    // A missing row is logged and loading goes on; ShowCrystal later returns early on the null
    // row, so the mine stays empty.
    if (!curDrMineCollection) engine::Log::Error("no mine row " + std::to_string(mineEntityId));
    PointMgr* points = PointMgr::Instance();
    // The save keeps a count of assigned ants, not the ants themselves, so that many are made
    // anew, each under its own serial id.
    for (int i = 0; i < this->m_SaveData->antAssignNum(); ++i)
        this->ShowJobAnt(EntityExtension::GenerateSerialId(),
                         points ? points->GetPlantAntBornRandomPoint() : glm::vec3(0.f), WorkAntType::Plant,
                         RestNodeId, nullptr, true);
    // The flag is worked out again from the clock, so a cooldown that ended while the game was
    // closed does not linger. With a finish time of 500, a clock of 499 still cools and 500 does
    // not.
    this->m_SaveData->isCD = GameDataUtils::GetCurDayTotalSeconds() < this->m_SaveData->mineCDFinishtime;
    this->StartWaitLoad(std::move(callBack));
}

template <class TSystem> void MiningBaseSystem<TSystem>::Init() {
    this->SubscribeAntAssign();
}

template <class TSystem> void MiningBaseSystem<TSystem>::DelayStart() {
    SaveRoomMineData* record = this->m_SaveData;
    if (!record) return;
    // A dug room may still be cooling down, in which case ShowCrystal declines and CooldownTick
    // makes the request later.
    if (IsDug(record->roomState))
        ShowCrystal();
    else if (record->roomState == RoomState::Digging)
        StartDig(record->diggingPos);
    // The label belongs to the room's marker and may be absent; the countdown then runs without
    // being shown. It has to be found before ShowCdText below can set its visibility.
    if (WorldUIMgr* overlay = WorldUIMgr::Instance()) {
        auto it = overlay->uiRoomDic.find(roomType);
        if (it != overlay->uiRoomDic.end() && it->second) cdText = it->second->cdTimeText();
    }
    ShowCdText(record->isCD);
    engine::StartRoutine(this, WorkRoutine());
    engine::StartRoutine(this, CooldownRoutine());
}

// The first sweep comes ten seconds after DelayStart, as new ants already get their orders from
// AssiginAnt. Later sweeps put resting ants back to work once a crystal has regrown.
template <class TSystem> engine::Routine MiningBaseSystem<TSystem>::WorkRoutine() {
    while (true) {
        co_await engine::Seconds(10.f);
        AssiginWork();
    }
}

// The one-second wait sets how often the clock is read, not how long the cooldown lasts, so late
// ticks do not stretch it.
template <class TSystem> engine::Routine MiningBaseSystem<TSystem>::CooldownRoutine() {
    co_await engine::Seconds(1.f);
    while (true) {
        CooldownTick();
        co_await engine::Seconds(1.f);
    }
}

template <class TSystem> void MiningBaseSystem<TSystem>::CooldownTick() {
    SaveRoomMineData* record = this->m_SaveData;
    // While a crystal stands there is nothing to count, even if the flag were set.
    if (!record || m_Mine || !record->isCD) return;
    const int64_t remaining = record->mineCDFinishtime - GameDataUtils::GetCurDayTotalSeconds();
    // With a finish time of 510, a clock of 509 leaves 1 and the countdown goes on, while 510
    // leaves 0 and ends it. The flag must be cleared before ShowCrystal, which refuses while it is
    // set.
    if (remaining < 1) {
        record->isCD = false;
        ShowCdText(false);
        ShowCrystal();
        return;
    }
    if (engine::Text* text = cdText.Get()) {
        GameDataUtils::GetDownTimeStr(remaining, m_CdString);
        // Two ticks within the same second give the same text, and the label is then left alone.
        if (text->text() != m_CdString) text->SetText(m_CdString);
    }
}

template <class TSystem> void MiningBaseSystem<TSystem>::ShowCdText(bool visible) {
    if (engine::Text* text = cdText.Get()) text->gameObject()->SetActive(visible);
}

template <class TSystem> void MiningBaseSystem<TSystem>::ShowCrystal() {
    SaveRoomMineData* record = this->m_SaveData;
    auto* entities = framework::Svc<framework::EntityService>();
    if (!record || record->isCD || !entities || !curDrMineCollection) return;
    const int previous = serialId;
    serialId = EntityExtension::GenerateSerialId();
    const int id = serialId;
    this->TrackLoad(id, previous);
    auto data = engine::MakeKeptShared<PlantData>(id, curDrMineCollection->EntityTypeId());
    data->SetCarryScale(curDrMineCollection->CarryScale());
    data->SetPosition(crystalPos);
    // The request lives in the show's user data until its callback has run; the callback
    // holds only it, so it fits in its own room (a crystal regrows in play).
    const PlantData* request = data.get();
    EntityExtension::ShowPlant(
        *entities,
        [request](framework::Entity* entity) {
            // The system is looked up again rather than captured, so an answer that arrives after
            // the mine has gone is dropped.
            TSystem* mine = TSystem::Existing();
            if (!mine) return;
            const int id = request->SerialId();
            const int rowId = request->EntityId();
            auto* model = entity ? dynamic_cast<PlantModelEntity*>(entity->Logic()) : nullptr;
            if (!model)
                engine::Log::Error("the crystal of " + std::string(EnumName(TSystem::Type)) + " is no model");
            if (entity) entity->transform()->SetPosition(mine->crystalPos);
            // As a plant: a second copy for a regrowth while an ant holds a piece.
            if (model)
                if (auto* entities = framework::Svc<framework::EntityService>())
                    EntityExtension::Prewarm(*entities, rowId, 1);
            // This is reached on failure too. m_Mine is then null and CanCollect refuses, but the
            // load is still marked finished so that it does not stay pending.
            mine->m_Mine = model;
            mine->m_FinishLoadAssets[id] = true;
        },
        data);
    // A request refused at once (no row, no logic class) reports its load all the same.
    if (!EntityExtension::HasPendingCallback(id)) this->m_FinishLoadAssets[id] = true;
}

// ---- controller ----

template <class TSystem> void MiningBaseSystem<TSystem>::AssiginAnt(EntityMoru* antEnt) {
    auto* ant = dynamic_cast<AntWorkEntity*>(antEnt);
    if (!ant) return;
    this->m_AntLst.push_back(ant);
    if (CanCollect())
        StartCollect(ant);
    else
        BackRest(ant);
}

template <class TSystem> void MiningBaseSystem<TSystem>::BackRest(EntityMoru* antEnt) {
    PointMgr* points = PointMgr::Instance();
    IAntControlExtension::BackRestExt(this, dynamic_cast<AntWorkEntity*>(antEnt),
                                      points ? points->GetPlantAntBornRandomPoint() : glm::vec3(0.f),
                                      RestNodeId);
}

// The check is repeated here because callers other than AssiginAnt may send an ant when no piece
// is left.
template <class TSystem> void MiningBaseSystem<TSystem>::StartCollect(AntWorkEntity* ant) {
    if (ant && CanCollect()) ant->ChangeFmsState<MineRayCollectState>();
}

// CanCollect is asked once for the whole sweep, so more ants may set out than there are pieces.
// Working ants are passed over, since a state change would interrupt their trip.
template <class TSystem> void MiningBaseSystem<TSystem>::AssiginWork() {
    if (!CanCollect()) return;
    for (const auto& ref : this->WalkAnts())
        if (AntWorkEntity* ant = ref.Get(); ant && !ant->IsWorking())
            ant->ChangeFmsState<MineRayCollectState>();
}

// ---- room ----

template <class TSystem> void MiningBaseSystem<TSystem>::InitDig() {
    if (!this->m_SaveData) return;
    if (DigSystem* dig = DigSystem::Existing())
        dig->InitDigRoom(this->m_SaveData->saveRoomDigInfo, this->m_SaveData->roomState);
}

template <class TSystem> void MiningBaseSystem<TSystem>::StartDig(int digPosId) {
    if (!this->m_SaveData) return;
    // The position goes into the record first, so that DelayStart can resume the dig at the same
    // place after a load.
    this->m_SaveData->diggingPos = digPosId;
    if (DigSystem* dig = DigSystem::Existing()) dig->DigRoom(*this->m_SaveData, this);
}

template <class TSystem> void MiningBaseSystem<TSystem>::RoomDigFinish(int digFloor) {
    SaveRoomMineData* record = this->m_SaveData;
    if (!record) return;
    record->saveRoomDigInfo.digFloor = digFloor;
    // canUse is still false at the first finish alone, so finishing a further floor does not
    // request a second crystal over the standing one. Setting the flag before this test would keep
    // the first crystal from appearing.
    if (!record->canUse) ShowCrystal();
    record->canUse = true;
    Port<IGameRecord>::Get().NormalRecord(TSystem::DigFinishRecord);
    Port<IMapRoomDig>::Get().RoomDigFinish(record->saveRoomDigInfo.roomType);
}

// ---- the piece source ----

template <class TSystem>
IFragment* MiningBaseSystem<TSystem>::GetCarryFragment(engine::Transform* antTF, int type) {
    (void)antTF;
    // The ant's position plays no part: the model chooses by its own rules, and `type` is passed
    // on for models that know more than one order.
    IFood* mine = i_MineBlock();
    return mine ? mine->GetFoodFragment(type) : nullptr;
}

template <class TSystem> float MiningBaseSystem<TSystem>::GetCarryScale(IFragment* fc) {
    (void)fc;
    IFood* mine = i_MineBlock();
    // The model is let go with its last piece, so an ant still carrying one can ask after it is
    // gone; 1 leaves the scale unchanged.
    if (!mine) {
        engine::Log::Warn(">>>>>>>>>>>i_PlantBlock null");
        return 1.f;
    }
    return mine->GetCarryScale();
}

template <class TSystem> void MiningBaseSystem<TSystem>::SetAreadyCollect(IFragment* fc) {
    PlantModelEntity* mine = m_Mine.Get();
    SaveRoomMineData* record = this->m_SaveData;
    if (!mine || !record) return;
    mine->SetAreadyCollect(fc);
    if (!mine->IsCollectFinish()) return;
    // With cd at 10 and the clock at 500, the mine is ready again at 510. The end is stored rather
    // than the time left, so the cooldown also passes while the game is closed.
    record->mineCDFinishtime = GameDataUtils::GetCurDayTotalSeconds() + cd;
    record->isCD = true;
    ShowCdText(true);
    if (auto* entities = framework::Svc<framework::EntityService>())
        EntityExtension::HideEntity(*entities, mine);
    // CooldownTick does nothing while m_Mine is set, so letting go is what lets the countdown run.
    // A late report for the same crystal then stops at the null check above and cannot extend the
    // cooldown.
    m_Mine.Reset();
    serialId = 0;
}

// The cooldown needs no test of its own, because m_Mine is null while it runs, as it is while a
// new crystal loads.
template <class TSystem> bool MiningBaseSystem<TSystem>::CanCollect() {
    const SaveRoomMineData* record = this->m_SaveData;
    IFood* mine = i_MineBlock();
    return record && IsDug(record->roomState) && mine && !mine->IsCollectFinish();
}

// The parts are joined by bars in the order node, item, amount per trip; with the default ids the
// text starts with "0|2001|". Without a record the amount is a default IdleNum.
template <class TSystem> std::string MiningBaseSystem<TSystem>::GetConfigData() {
    const IdleNum amount = this->m_SaveData ? this->m_SaveData->oneCarryNum : IdleNum();
    return std::to_string(nodeId) + "|" + std::to_string(mineItemId) + "|" + amount.ToStringFormat();
}

// The template's bodies live in this source file, so a mine without its line here would not link.
// A new mine also needs a case in MineRoomOf.
template class MiningBaseSystem<MiningSystem1_Fire>;
template class MiningBaseSystem<MiningSystem2_Ice>;
template class MiningBaseSystem<MiningSystem3_Poison>;
template class MiningBaseSystem<MiningSystem4_Electric>;
template class MiningBaseSystem<MiningSystem5_Physical>;

IRoom* MineRoomOf(RoomType roomType) {
    switch (roomType) {
    case RoomType::Mine1_Fire:
        return MiningSystem1_Fire::Existing();
    case RoomType::Mine2_Ice:
        return MiningSystem2_Ice::Existing();
    case RoomType::Mine3_Poison:
        return MiningSystem3_Poison::Existing();
    case RoomType::Mine4_Electric:
        return MiningSystem4_Electric::Existing();
    case RoomType::Mine5_Physical:
        return MiningSystem5_Physical::Existing();
    default:
        return nullptr;
    }
}

} // namespace Moru
