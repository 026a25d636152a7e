/*
 * Runs the plant job around a single growing plant: it shows the plant's model, hands the model's
 * pieces to the work ants, and hides the model once its last piece is reported taken. A cooldown
 * kept in the save data then runs down until the plant is shown again. BuildScene has to come
 * first, since it binds m_SaveData, which the rest reads. Models arrive through a callback, so
 * m_Plant is set later than serialId, and until then CanCollect answers false and no ant is sent
 * out.
 */
#include "colony/plants/PlantsCollectSystem.h"

#include "colony/ants/AntWorkPlantStates.h"
#include "colony/ants/AntWorkStates.h"
#include "framework/DataTable.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "shell/scenes/PointMgr.h"
#include "core/GameDataUtils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/KeptMemory.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Rng.h"
#include "engine/Scene.h"
#include "events/FireEvent.h"
#include "events/PlantEvents.h"
#include "formulas/EquationUtility.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/entities/EntityExtension.h"
#include "tables/rows/ProductionRows.h"

namespace Moru {

namespace {
// Every plant grows where the placeholder stands: the plant area.
const Rows::DRPlantCollection* PlantRow(int id) {
    // Gives null when the service, the table or the row is missing. Each caller has its own answer
    // to that: the placeholder, a logged error, or a cooldown of 0.
    auto* tables = framework::Svc<framework::DataTableService>();
    auto* table = tables ? tables->GetDataTable<Rows::DRPlantCollection>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}
} // namespace

// ---- scene system ----

void PlantsCollectSystem::BuildScene(std::function<void(int)> callBack) {
    // Points into the save data itself, so the changes made to CD, collectId and the plant entries
    // below are made in the save. It must be set before the ant loop and ShowPlantAtStart, which
    // both read it.
    m_SaveData = &SaveWorldMgr::Instance().SaveData()->savePlantCollectionData;
    if (engine::GameObject* map = engine::Query::FindByTag("MainMap"))
        if (engine::Transform* t = map->transform()->FindChild("CDText"))
            cdText = t->gameObject()->Get<engine::WorldText>();
    for (int i = 0; i < m_SaveData->antAssignNum(); ++i)
        CreatePlantWorkAnt(nullptr, EntityExtension::GenerateSerialId());
    ShowPlantAtStart();
    StartWaitLoad(std::move(callBack));
}

void PlantsCollectSystem::Init() {
    SubscribeAntAssign();
    // Raised now and then in play (a delivery, a regrowth): their arguments made now.
    PlantCollectEventAgrs::Prewarm(1);
    PlantUnlockEventArgs::Prewarm(1);
    engine::StartRoutine(this, WorkRoutine());
    engine::StartRoutine(this, CountdownRoutine());
}

void PlantsCollectSystem::CreatePlantWorkAnt(std::function<void(AntWorkEntity*)> action, int serialId) {
    PointMgr* points = PointMgr::Instance();
    const glm::vec3 at = points ? points->GetPlantAntBornRandomPoint() : glm::vec3(0.f);
    ShowJobAnt(serialId, at, WorkAntType::Plant, PlantNodeId, std::move(action), true);
}

// The entry whose id equals collectId, still owned by plantList. Null before BuildScene or when
// the list holds no such plant.
SavePlantInfo* PlantsCollectSystem::GrowingInfo() const {
    if (!m_SaveData) return nullptr;
    for (const auto& info : m_SaveData->plantList)
        if (info && info->id == m_SaveData->collectId) return info.get();
    return nullptr;
}

// The time left is worked out from the stored finish time, not from the last CD, so time spent out
// of the scene counts. With a finish at 5000 and a clock at 4700, CD becomes 300 and no model is
// shown; at 5000 it is 0, the flag is cleared and the plant appears at once.
void PlantsCollectSystem::ShowPlantAtStart() {
    if (SavePlantInfo* info = GrowingInfo(); info && info->isCD) {
        m_SaveData->CD = int(info->CDFinishTime - GameDataUtils::GetCurDayTotalSeconds());
        // Still cooling down: the countdown regrows it.
        if (m_SaveData->CD >= 1) return;
        info->isCD = false;
    }
    const Rows::DRPlantCollection* row = PlantRow(m_SaveData->collectId);
    if (!row) {
        ShowPlaceholder();
        return;
    }
    // Kept for SetAreadyCollect, which starts the next cooldown from it.
    plantCD = row->CD();
    auto data = std::make_shared<PlantData>(EntityExtension::GenerateSerialId(), row->EntityTypeId());
    data->SetCarryScale(row->CarryScale());
    ShowModel(data, true, [](PlantsCollectSystem* plants) { FireEventNow<PlantReCollectEventArgs>(plants); });
}

void PlantsCollectSystem::ShowPlaceholder() {
    ShowModel(std::make_shared<EntityData>(EntityExtension::GenerateSerialId(), PlaceholderEntityId), true,
              [](PlantsCollectSystem* plants) { FireEventNow<PlantReCollectEventArgs>(plants); });
}

// Registers the show first and asks for the entity after, because ModelShown ignores an id it
// can't find in m_PendingShows. With trackLoad, the id also gets an entry in m_FinishLoadAssets
// that stays false until the model has arrived.
void PlantsCollectSystem::ShowModel(std::shared_ptr<EntityData> data, bool trackLoad,
                                    std::function<void(PlantsCollectSystem*)> shownThen) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    serialId = data->SerialId();
    const int id = serialId;
    if (trackLoad) m_FinishLoadAssets[id] = false;
    // Zero marks the placeholder, for which ModelShown prewarms no second copy.
    const int rowId = dynamic_cast<PlantData*>(data.get()) ? data->EntityId() : 0;
    // Those whose show ended without its callback go; a showing has one or two waiting.
    std::erase_if(m_PendingShows,
                  [](const PendingShow& p) { return !EntityExtension::HasPendingCallback(p.id); });
    if (m_PendingShows.capacity() < 4) m_PendingShows.reserve(4);
    m_PendingShows.push_back({id, rowId, trackLoad, std::move(shownThen)});
    // The callback holds two numbers and not `this`, as the system may be gone or replaced by the
    // time the model arrives. A result meant for another instance is dropped.
    const int32_t instance = InstanceId();
    auto shown = [instance, id](framework::Entity* entity) {
        PlantsCollectSystem* plants = Existing();
        if (plants && plants->InstanceId() == instance) plants->ModelShown(id, entity);
    };
    // Plants take their logic from their row; the placeholder is a plain entity.
    if (dynamic_cast<PlantData*>(data.get()))
        EntityExtension::ShowPlant(*entities, shown, data);
    else
        EntityExtension::ShowEntityCallBack(*entities, shown, data);
    // With no callback left waiting, nothing would set the entry later, so it is closed here.
    if (trackLoad && !EntityExtension::HasPendingCallback(id)) m_FinishLoadAssets[id] = true;
}

void PlantsCollectSystem::ModelShown(int id, framework::Entity* entity) {
    auto it = std::find_if(m_PendingShows.begin(), m_PendingShows.end(),
                           [id](const PendingShow& p) { return p.id == id; });
    if (it == m_PendingShows.end()) return;
    // Taken out of the list before shownThen runs: that raises events, and a handler that starts
    // another show would change m_PendingShows and leave the iterator invalid.
    const PendingShow show = std::move(*it);
    m_PendingShows.erase(it);
    // Stays null for an entity without plant logic, so CanCollect refuses work there. A null
    // entity still finishes its load entry and runs shownThen below.
    m_Plant = entity ? dynamic_cast<PlantModelEntity*>(entity->Logic()) : nullptr;
    if (entity) entity->transform()->SetPosition(PlaceholderPos);
    // It regrows while an ant may still hold one of its pieces: then a second copy
    // shows, made now rather than in play.
    if (entity && show.rowId)
        if (auto* entities = framework::Svc<framework::EntityService>())
            EntityExtension::Prewarm(*entities, show.rowId, 1);
    if (show.trackLoad) m_FinishLoadAssets[id] = true;
    if (show.shownThen) show.shownThen(this);
}

// ---- the plant ----

void PlantsCollectSystem::ReplacePlants(int id) {
    // Makes `id` the growing plant and swaps the models. The countdown calls it with the unchanged
    // collectId to regrow the same plant; by then serialId is 0, as SetAreadyCollect has already
    // hidden the old model.
    if (!m_SaveData) return;
    m_SaveData->collectId = id;
    const Rows::DRPlantCollection* row = PlantRow(id);
    auto* entities = framework::Svc<framework::EntityService>();
    if (serialId != 0 && entities) {
        if (PlantModelEntity* shown = m_Plant.Get()) EntityExtension::HideEntity(*entities, shown);
        m_Plant.Reset();
    }
    if (!row || !entities) {
        engine::Log::Error("ReplacePlants: no plant row " + std::to_string(id));
        serialId = 0;
        return;
    }
    plantCD = row->CD();
    auto data = engine::MakeKeptShared<PlantData>(EntityExtension::GenerateSerialId(), row->EntityTypeId());
    data->SetCarryScale(row->CarryScale());
    // Not tracked as a scene load. The countdown text goes only when the model is there, and the
    // unlock event is raised before the one that lets collecting resume.
    ShowModel(data, false, [id](PlantsCollectSystem* plants) {
        plants->ShowCountdown(false);
        FireEventNow<PlantUnlockEventArgs>(plants, id);
        FireEventNow<PlantReCollectEventArgs>(plants);
    });
}

bool PlantsCollectSystem::CollectFinish() {
    // False also when no plant is shown, so a false answer alone doesn't mean there are pieces
    // left; CanCollect tests both.
    IFood* plant = i_PlantBlock();
    return plant && plant->IsCollectFinish();
}

IdleNum PlantsCollectSystem::CalculateLoadCapacity() const {
    // Level and breach count come from the growing plant's save entry; without one, the default
    // load applies.
    if (SavePlantInfo* info = GrowingInfo())
        return EquationUtility::CalculateLoadCapacity(info->id, info->lv, info->breachCount, true, true);
    return IdleNum(float(DefaultLoad), 0);
}

engine::Routine PlantsCollectSystem::WorkRoutine() {
    while (true) {
        // Waits before the first pass, so an idle ant that nothing else has sent out is picked up
        // at the next ten-second pass.
        co_await engine::Seconds(10.f);
        AssiginWork();
    }
}

void PlantsCollectSystem::ShowCountdown(bool visible) {
    if (engine::WorldText* text = cdText.Get()) text->gameObject()->SetActive(visible);
}

engine::Routine PlantsCollectSystem::CountdownRoutine() {
    ShowCountdown(false);
    co_await engine::Seconds(1.f);
    while (true) {
        // Counts only while no model is present. From CD 3 the text is set for 2, 1 and 0, and at
        // 0 ReplacePlants is called. The CD > 0 test then keeps later ticks from calling it again
        // while the new model is still on its way.
        if (m_SaveData && !m_Plant && m_SaveData->CD > 0) {
            m_SaveData->CD -= 1;
            if (engine::WorldText* text = cdText.Get()) {
                text->gameObject()->SetActive(true);
                if (engine::Camera* cam = engine::Cameras::Main())
                    text->transform()->SetRotation(cam->transform()->rotation());
                // Written into a member string that is reused each second; the text is assigned
                // only when it differs.
                GameDataUtils::GetDownTimeStr(m_SaveData->CD, m_CdString);
                if (text->text != m_CdString) text->text = m_CdString;
            }
            if (m_SaveData->CD < 1) ReplacePlants(m_SaveData->collectId);
        }
        co_await engine::Seconds(1.f);
    }
}

// ---- the job ----

void PlantsCollectSystem::AssiginWork() {
    // Sends out the idle ants only; those already working keep their state.
    if (!CanCollect()) return;
    for (const auto& ref : WalkAnts())
        if (AntWorkEntity* ant = ref.Get(); ant && !ant->IsWorking())
            ant->ChangeFmsState<AntWorkPlantRayCollectState>();
}

void PlantsCollectSystem::StartCollect(AntWorkEntity* ant) {
    if (ant && CanCollect()) ant->ChangeFmsState<AntWorkPlantRayCollectState>();
}

// Moves every living ant of the job to `pos`, scattered by up to half a unit on x and z so they
// don't stand in one spot: around x 10 they land between 9.5 and 10.5.
void PlantsCollectSystem::SetAntPos(const glm::vec3& pos, const glm::vec3& angle, int landNodeID) {
    for (const auto& ref : m_AntLst) {
        AntWorkEntity* ant = ref.Get();
        if (!ant) continue;
        const glm::vec3 at =
            pos + glm::vec3(engine::Rng::Float(-0.5f, 0.5f), 0.f, engine::Rng::Float(-0.5f, 0.5f));
        // A resting ant's agent may be off: it is put there all the same.
        engine::NavAgent* agent = ant->m_Agent.Get();
        if (!agent || !agent->Warp(at)) ant->transform()->SetPosition(at);
        ant->transform()->SetEuler(angle);
        // The ant's path step is set to the same spot and node, so that its path data agrees with
        // where it now stands.
        PathInfo step;
        step.nodeID = landNodeID;
        step.pathType = PathType::AI;
        step.targetPos = at;
        ant->SetPathInfo(step);
    }
}

// ---- controller ----

void PlantsCollectSystem::AssiginAnt(EntityMoru* antEnt) {
    auto* ant = dynamic_cast<AntWorkEntity*>(antEnt);
    if (!ant) return;
    // Listed before the choice below, so the ant belongs to the job whether it starts collecting
    // or goes to rest.
    m_AntLst.push_back(ant);
    if (CanCollect())
        StartCollect(ant);
    else
        BackRest(ant);
}

void PlantsCollectSystem::BackRest(EntityMoru* antEnt) {
    auto* ant = dynamic_cast<AntWorkEntity*>(antEnt);
    PointMgr* points = PointMgr::Instance();
    IAntControlExtension::BackRestExt(
        this, ant, points ? points->GetPlantAntBornRandomPoint() : glm::vec3(0.f), PlantNodeId);
}

// ---- the piece source ----

IFragment* PlantsCollectSystem::GetCarryFragment(engine::Transform* antTF, int type) {
    (void)antTF;
    // The model chooses the piece by its own order, so the ant's transform plays no part. Null
    // when no plant is shown.
    IFood* plant = i_PlantBlock();
    return plant ? plant->GetFoodFragment(type) : nullptr;
}

float PlantsCollectSystem::GetCarryScale(IFragment* fc) {
    (void)fc;
    IFood* plant = i_PlantBlock();
    if (!plant) {
        engine::Log::Warn(">>>>>>>>>>>i_PlantBlock null");
        return 1.f;
    }
    return plant->GetCarryScale();
}

// Marks the piece as taken and, after the last one, starts the cooldown. Resetting m_Plant is what
// lets CountdownRoutine count, and serialId 0 tells ReplacePlants there is nothing to hide.
void PlantsCollectSystem::SetAreadyCollect(IFragment* fc) {
    PlantModelEntity* plant = m_Plant.Get();
    if (!plant || !m_SaveData) return;
    plant->SetAreadyCollect(fc);
    if (!plant->IsCollectFinish()) return;
    const int64_t now = GameDataUtils::GetCurDayTotalSeconds();
    m_SaveData->CD = plantCD;
    m_SaveData->startTimeCD = now;
    if (auto* entities = framework::Svc<framework::EntityService>())
        EntityExtension::HideEntity(*entities, plant);
    m_Plant.Reset();
    serialId = 0;
    if (SavePlantInfo* info = GrowingInfo()) {
        const Rows::DRPlantCollection* row = PlantRow(info->id);
        info->isCD = true;
        // CD drives the countdown in play, while this finish time serves the next scene start.
        // Finished at 1000 with a cooldown of 300, it stores 1300, so a start at 1200 has 100
        // left.
        info->CDFinishTime = now + (row ? row->CD() : 0);
    }
}

bool PlantsCollectSystem::CanCollect() {
    // The shared gate for AssiginWork, StartCollect and AssiginAnt; a pause wins even when pieces
    // remain.
    if (pauseCarry) return false;
    IFood* plant = i_PlantBlock();
    return plant && !plant->IsCollectFinish();
}

} // namespace Moru
