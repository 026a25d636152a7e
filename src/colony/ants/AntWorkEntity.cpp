/*
 * Keeps a pooled work ant running from showing to hiding. Showing builds a state machine that
 * starts at rest, subscribes to data and buff events and enters the ant in a tree global; hiding
 * undoes each of these. Job controllers and states call the carry methods, which record the load
 * and often start a walk, while the active state decides what comes next. Speeds are recomputed
 * from the shared work-ant record and the buff manager, not adjusted step by step. Because an
 * instance is shown again and again, delayed callbacks compare the showing's id before they touch
 * it.
 */
#include "colony/ants/AntWorkEntity.h"

#include <algorithm>

#include "colony/ants/AntWorkDigStates.h"
#include "colony/ants/AntWorkEggStates.h"
#include "colony/ants/AntWorkHoneydewState.h"
#include "colony/ants/AntWorkMeatStates.h"
#include "colony/ants/AntWorkMineStates.h"
#include "colony/ants/AntWorkMushroomStates.h"
#include "colony/ants/AntWorkPlantStates.h"
#include "colony/ants/AntWorkStates.h"
#include "colony/dig/DigSystem.h"
#include "colony/queen/RoomQueenSystem.h"
#include "colony/rooms/RoomStoreSystems.h"
#include "combat/effects/Effect.h"
#include "colony/meat/MonsterDeadEntity.h"
#include "core/Constant.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "events/RecordEvents.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/Fsm.h"
#include "platform/BehaviorTree.h"
#include "platform/TreeValues.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/GameMgr.h"
#include "tables/managers/PathMgrs.h"

namespace Moru {

namespace {
constexpr const char* kAllWorkAnts = "AllWorkAnts";

// The list behind the tree global "AllWorkAnts", made when no ant has set it yet.
platform::TransformListPtr AllWorkAnts() {
    // The global may be unset or hold a null pointer, and both lead to a new list. The pointer is
    // shared, so an ant added through it is seen by whoever reads the global.
    if (const auto* list = platform::Globals::GetAs<platform::TransformListPtr>(kAllWorkAnts); list && *list)
        return *list;
    auto made = std::make_shared<platform::TransformList>();
    platform::Globals::Set(kAllWorkAnts, made);
    return made;
}
} // namespace

AntWorkEntity::AntWorkEntity() = default;

// A copy (a new pooled instance) starts with no machine, controller or carried piece.
AntWorkEntity::AntWorkEntity(const AntWorkEntity& other)
    : engine::ComponentT<AntWorkEntity, InsectBaseEntity>(other) {}

SaveAntWorkData* AntWorkEntity::WorkData() const {
    // The cast is unchecked and relies on m_SaveData holding what OnInit and OnShow put there, the
    // world's work-ant record. A null pointer stays null, and the speed methods then use a rate of
    // 0.
    return static_cast<SaveAntWorkData*>(m_SaveData.get());
}

// ---- life cycle ----

void AntWorkEntity::OnInit(const framework::UserData& userData) {
    InsectBaseEntity::OnInit(userData);
    m_SnapshotMeshAni = gameObject()->FindInChildren<engine::MeshAnimator>(true);
    m_CarryPointTr = transform()->FindChild("carryPoint");
    if (!m_CarryPointTr) {
        // Anywhere below the model.
        gameObject()->Walk(true, [&](const engine::GameObject& o) {
            if (o.name() != "carryPoint") return true;
            m_CarryPointTr = o.transform();
            return false;
        });
    }
    // What the ant carries comes and goes below the carry point: room for it up front.
    if (engine::Transform* point = m_CarryPointTr.Get()) point->ReserveChildren(4);
    m_StateLst.clear();
    m_SaveData = SaveWorldMgr::Instance().WorkAntDataRef();
    canDestroyBuff = false;
    if (auto* agent = m_Agent.Get()) bodyRadius = agent->radius;
}

void AntWorkEntity::OnShow(const framework::UserData& userData) {
    InsectBaseEntity::OnShow(userData);
    // The world may have changed since the instance was made.
    m_SaveData = SaveWorldMgr::Instance().WorkAntDataRef();
    canDestroyBuff = false;
    // The instance may have been shown before, so the target and load of that showing are dropped
    // before the new machine starts.
    curDigInfo.reset();
    m_CarryFc.Reset();
    CreateFsm();
    m_OnUpdateData.Subscribe<AntWorkUpdateDataEventArgs>(
        [this](AntWorkUpdateDataEventArgs&) { UpdateInfoEvent(); });
    m_OnAddBuff.Subscribe<AddBuffEventArgs>([this](AddBuffEventArgs& e) { AddBuffEvent(e.m_BuffType); });
    m_OnRemoveBuff.Subscribe<RemoveBuffEventArgs>(
        [this](RemoveBuffEventArgs& e) { RemoveBuffEvent(e.m_BuffType); });
    // The events report only later changes, so the current rates and buffs are applied once here.
    UpdateInfoEvent();
    platform::TransformListPtr ants = AllWorkAnts();
    engine::Ref<engine::Transform> self(transform());
    // The search keeps an ant from standing in the list twice.
    if (std::find(ants->begin(), ants->end(), self) == ants->end()) ants->push_back(self);
}

void AntWorkEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
    m_OnUpdateData.Unsubscribe();
    m_OnAddBuff.Unsubscribe();
    m_OnRemoveBuff.Unsubscribe();
    DestroyFms();
    // Read directly and not through AllWorkAnts, which would create a list merely to remove an ant
    // from it.
    if (const auto* list = platform::Globals::GetAs<platform::TransformListPtr>(kAllWorkAnts);
        list && *list) {
        auto& ants = **list;
        ants.erase(std::remove(ants.begin(), ants.end(), engine::Ref<engine::Transform>(transform())),
                   ants.end());
    }
    // Buff effects are hidden with the ant (the entity service hides no children of a
    // plain parent); the next showing makes its own.
    for (auto it = buffDic.begin(); it != buffDic.end();) {
        // The iterator moves on before the call because RemoveBuffEffect erases this entry from
        // the same map. Erasing from a std::map leaves iterators to other entries valid.
        const BuffType type = (it++)->first;
        RemoveBuffEffect(type);
    }
    InsectBaseEntity::OnHide(isShutdown, userData);
}

void AntWorkEntity::OnAttached(framework::EntityLogic* childEntity, engine::Transform* parentTransform,
                               const framework::UserData& userData) {
    InsectBaseEntity::OnAttached(childEntity, parentTransform, userData);
}

void AntWorkEntity::OnDetached(framework::EntityLogic* childEntity, const framework::UserData& userData) {
    InsectBaseEntity::OnDetached(childEntity, userData);
}

void AntWorkEntity::OnAttachTo(framework::EntityLogic* parentEntity, engine::Transform* parentTransform,
                               const framework::UserData& userData) {
    InsectBaseEntity::OnAttachTo(parentEntity, parentTransform, userData);
}

void AntWorkEntity::OnDetachFrom(framework::EntityLogic* parentEntity, const framework::UserData& userData) {
    InsectBaseEntity::OnDetachFrom(parentEntity, userData);
}

void AntWorkEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    InsectBaseEntity::OnUpdate(elapseSeconds, realElapseSeconds);
}

// ---- animation ----

void AntWorkEntity::PlayAnimationBool(const std::string& name, bool b) {
    // The length test protects substr(2), which throws for a name of fewer than two letters. Since
    // false is ignored, a clip is not stopped by its own name but replaced by the next one played
    // with true.
    if (!b || name.size() < 2) return;
    if (auto* anim = m_SnapshotMeshAni.Get()) anim->Play(name.substr(2));
}

void AntWorkEntity::PlayAnimationInteger(AnimConditionId id) {
    const int index = static_cast<int>(id);
    // The id indexes the table of clip names directly, so a value outside it is ignored rather
    // than read past the end.
    if (index < 0 || index >= int(Constant::Ant::AniNames.size())) return;
    if (auto* anim = m_SnapshotMeshAni.Get()) anim->Play(std::string(Constant::Ant::AniNames[size_t(index)]));
}

void AntWorkEntity::PlayAnimationTrigger(const std::string& name) {
    // ResetTrigger is empty for this ant, so a trigger plays its clip just as a true bool does.
    ResetTrigger(name);
    PlayAnimationBool(name, true);
}

void AntWorkEntity::EnableAnim(bool isStop) {
    // The argument is inverted: true stops the animator, false lets it run.
    if (auto* anim = m_SnapshotMeshAni.Get()) anim->SetEnabled(!isStop);
}

// ---- damage ----

bool AntWorkEntity::IsDead() const {
    // An ant without data counts as alive.
    return m_InsectBaseData && m_InsectBaseData->m_healthState == HealthState::Die;
}

// The damage amount plays no part: a hit of any size ends in OnDead. Only the kind of attack is
// looked at, for the rage added.
void AntWorkEntity::ApplyDamage(engine::Transform* attacker, const IdleNum& damage, float hitHeight,
                                bool isCrit, bool isSkillAttack, FlyHpType flyHpType) {
    (void)damage;
    (void)hitHeight;
    (void)isCrit;
    (void)flyHpType;
    // A dead ant waiting to be hidden does not die a second time: its controller's number
    // and the ant count would fall twice.
    if (IsDead()) return;
    HitBack(attacker, 1.f, 0.4f);
    m_Rage += isSkillAttack ? 40.f : 15.f;
    OnDead();
}

void AntWorkEntity::OnDead() {
    // Set before the controller is told, so IsDead already answers true while Dead runs and a
    // further hit is turned away.
    if (m_InsectBaseData) m_InsectBaseData->m_healthState = HealthState::Die;
    if (IAnt* control = IControl())
        control->Dead(this);
    else
        engine::Log::Info("AntWorkEntity: a work ant without controller died: " + gameObject()->name());
    // Dropped only after Dead has run, since the pointer is needed for that call.
    m_IControl.Reset();
    // Nobody holds the ant now: it stops where it is and rests until it is hidden, so it
    // neither delivers nor joins another job.
    StopMove(true);
    if (m_Fms && !IsInState<AntWorkIdleState>()) ChangeFmsState<AntWorkIdleState>();
    FireEvent<AntTotalChangeEventArgs>(this, -1, -1);
    // The instance can be hidden and shown again within the 5 seconds. If it was showing 12 when
    // it died and is showing 30 when the timer fires, the ids differ and the new ant is left
    // alone.
    const int showing = Id();
    engine::Ref<AntWorkEntity> self(this);
    TimerOpenOnce(5.f, [self, showing] {
        if (auto* ant = self.Get(); ant && ant->Id() == showing) ant->DestroyEntity();
    });
}

void AntWorkEntity::DestroyByBuff() {
    // An ant that walks or rests goes at once. One at a job is only marked, and the job's state
    // hides it when the work is done, as the egg-carrying state does after putting the egg down.
    if (!IsWorking())
        DestroyEntity();
    else
        canDestroyBuff = true;
}

void AntWorkEntity::DestroyEntity() {
    if (auto* entities = framework::Svc<framework::EntityService>())
        EntityExtension::HideEntity(*entities, this);
}

// ---- the state machine ----

void AntWorkEntity::CreateFsm() {
    auto* fsm = framework::Svc<framework::Fsm>();
    // A second call must not replace a running machine, since m_StateLst would be overwritten and
    // its pooled states never released.
    if (!fsm || m_Fms) return;
    // A state has to be in this list before ChangeFmsState can switch to it. The list holds the
    // states until DestroyFms gives them back to the reference pool.
    m_StateLst = {AntWorkMoveState::Create(),
                  AntWorkIdleState::Create(),
                  AntWorkDigSoilState::Create(),
                  AntWorkCarrySoilState::Create(),
                  AntWorkPlantCollectState::Create(),
                  AntWorkPlantRayCollectState::Create(),
                  AntWorkCarryPlantState::Create(),
                  AntWorkEggCollectState::Create(),
                  AntWorkCarryEggState::Create(),
                  AntWorkMushroomCollectState::Create(),
                  AntWorkCarryMushroomState::Create(),
                  AntWorkToMoveUnionCarryState::Create(),
                  AntWorkUnionCarryState::Create(),
                  AntWorkMeatRayCollectState::Create(),
                  AntWorkCarryMeatState::Create(),
                  AntWorkEscapeState::Create(),
                  AntWorkCollectHoneydewState::Create(),
                  MineRayCollectState::Create(),
                  MineCarryState::Create()};
    // The instance id keeps the machine names of different ants apart. The pointer is stored
    // before Start, so code run on entering the idle state can already reach the machine through
    // the ant.
    m_Fms = &fsm->CreateMachine<AntWorkEntity>(std::to_string(gameObject()->InstanceId()), this, m_StateLst);
    m_Fms->Start<AntWorkIdleState>();
}

// The machine ends before its states are released, because it was built on them and its current
// state must still exist then. If the service is already gone, the machine is shut down directly.
// Clearing the list and the pointer makes a second call do nothing.
void AntWorkEntity::DestroyFms() {
    if (m_Fms) {
        if (auto* fsm = framework::Svc<framework::Fsm>())
            fsm->DestroyMachine(*m_Fms);
        else
            m_Fms->Shutdown();
    }
    for (State* s : m_StateLst)
        framework::ReferencePool::Release(s);
    m_StateLst.clear();
    m_Fms = nullptr;
}

bool AntWorkEntity::IsWorking() const {
    State* current = CurrentState();
    // With no current state the ant counts as working, so DestroyByBuff marks it instead of hiding
    // it.
    if (!current) return true;
    return !(typeid(*current) == typeid(AntWorkMoveState) || typeid(*current) == typeid(AntWorkIdleState));
}

// ---- carrying ----

void AntWorkEntity::StartCollect(IFragment* collectPlantFc, const std::vector<PathInfo>& pathLst,
                                 const glm::vec3& endPos, const IdleNum& num) {
    // The piece is only remembered here and stays where it is; StartCarry is what attaches one to
    // the ant.
    m_CarryFc = collectPlantFc;
    carryFoodNum = num;
    StartMove(pathLst, endPos);
}

void AntWorkEntity::StartCarryMushroom(MushroomEntity* mushroom) {
    // Recorded before the checks, so a null mushroom clears the old load, and one that cannot be
    // attached is still found by FinishCarryMushroom.
    m_CarryEntity = mushroom;
    engine::Transform* point = m_CarryPointTr.Get();
    if (!mushroom || !point) return;
    mushroom->transform()->SetParent(point, false);
    mushroom->transform()->SetLocalPosition(glm::vec3(0.f, -0.1f, 0.f));
}

void AntWorkEntity::FinishCarryMushroom() {
    // m_CarryEntity may hold an egg or a mushroom, and the cast tells them apart. The reference is
    // cleared either way, so a load of the other kind is let go without reaching the store.
    auto* mushroom = dynamic_cast<MushroomEntity*>(m_CarryEntity.Get());
    m_CarryEntity.Reset();
    if (!mushroom) return;
    if (RoomPlantStoreSystem* store = RoomPlantStoreSystem::Existing()) store->DestroyMushroom(mushroom);
}

void AntWorkEntity::StartCarryEgg(EggEntity* egg) {
    // As with the mushroom, passing null empties the ant's load and changes nothing else.
    m_CarryEntity = egg;
    if (!egg) return;
    egg->SetEggState(EggState::Carrying);
    if (engine::Transform* point = m_CarryPointTr.Get()) {
        egg->transform()->SetParent(point, false);
        egg->transform()->SetLocalPosition(glm::vec3(0.f));
    }
    // Picking the egg up is what takes it from the queen's system; until then it is merely marked
    // WillCarry by the collecting state.
    if (RoomQueenSystem* queen = RoomQueenSystem::Existing()) queen->RemoveEgg(egg);
}

void AntWorkEntity::FinishCarryEgg() {
    auto* egg = dynamic_cast<EggEntity*>(m_CarryEntity.Get());
    m_CarryEntity.Reset();
    if (!egg) return;
    egg->SetEggState(EggState::WaitHatch);
    if (egg->Id() == 0) {
        engine::Log::Error(std::string(">>>>>>>>egg entity id 0：") + egg->gameObject()->name());
        return;
    }
    if (auto* entities = framework::Svc<framework::EntityService>())
        EntityExtension::HideEntity(*entities, egg);
}

void AntWorkEntity::ReFreshPlantFc(IFragment* fc) {
    if (m_CarryFc.Get() != fc) m_CarryFc = fc;
}

void AntWorkEntity::CarryToPoint(IFragment* fc) {
    engine::Transform* piece = fc ? fc->GetTransform() : nullptr;
    engine::Transform* point = m_CarryPointTr.Get();
    if (!piece || !point) return;
    piece->SetParent(point, true);
    // Placed by world position, whereas the egg and the mushroom are placed by local position
    // below the point.
    piece->SetPosition(point->position());
}

void AntWorkEntity::StartCarry(IFragment* carryPlantFc, const std::vector<PathInfo>& pathLst,
                               const glm::vec3& endPos) {
    m_CarryFc = carryPlantFc;
    // The piece is attached before the walk starts. With a null piece or no carry point nothing is
    // attached, but the ant still walks.
    CarryToPoint(carryPlantFc);
    StartMove(pathLst, endPos);
}

void AntWorkEntity::StartCarrySoil(const std::vector<PathInfo>& pathLst, const glm::vec3& endPos) {
    // The chunk must already be in m_CarryFc, since this call takes none.
    StartCarry(m_CarryFc.Get(), pathLst, endPos);
}

void AntWorkEntity::UnloadSoil() {
    IFragment* chunk = m_CarryFc.Get();
    if (!chunk) return;
    // The chunk is marked as delivered before the dig system stacks it. m_CarryFc is not cleared
    // here, so the ant still refers to the chunk afterwards.
    chunk->SetCarryState(CarryState::CarryFinish);
    if (DigSystem* dig = DigSystem::Existing()) dig->StackSoil(chunk);
}

void AntWorkEntity::StartToDigSoil(std::shared_ptr<DigInfo> digInfo) {
    if (!digInfo) return;
    // An ant that is already digging does not enter the state again; it simply gets the next
    // target and route. A null target returned earlier, leaving the state and the old target
    // untouched.
    if (!IsInState<AntWorkDigSoilState>()) ChangeFmsState<AntWorkDigSoilState>();
    curDigInfo = std::move(digInfo);
    StartMove(curDigInfo->pathLst, curDigInfo->endPos);
}

// ---- joint carry ----

void AntWorkEntity::ToUnionCarry(engine::Transform* carryPoint, MonsterDeadEntity* deadEntity, int posIndex) {
    monsterDeadEntity = deadEntity;
    unionCarryPosIndex = posIndex;
    ChangeFmsState<AntWorkToMoveUnionCarryState>();
    // Without a carry point the ant has its corpse, its place and its new state, but no walk is
    // started.
    if (!carryPoint) return;
    const PathInfo here = CurrentStep();
    StartMove(DTMovePathMgr::Instance().GetPath(here, 99, carryPoint->position()), carryPoint->position());
}

void AntWorkEntity::ArriveCarryPos() {
    // The index given to ToUnionCarry goes back to the corpse, so it knows which place this ant
    // has reached. If the corpse is gone, nothing happens.
    if (MonsterDeadEntity* corpse = monsterDeadEntity.Get()) corpse->Carry(this, unionCarryPosIndex);
}

void AntWorkEntity::UnionCarry(MonsterDeadEntity* deadEntity) {
    monsterDeadEntity = deadEntity;
    // The agent stays off during the joint carry and is switched on again by UnionCarryFinish, so
    // the two calls belong together.
    if (auto* agent = m_Agent.Get()) agent->SetEnabled(false);
    ChangeFmsState<AntWorkUnionCarryState>();
}

void AntWorkEntity::UnionCarryFinish() {
    // -1 is the value for no place, as in a new ant.
    unionCarryPosIndex = -1;
    monsterDeadEntity.Reset();
    if (auto* agent = m_Agent.Get()) agent->SetEnabled(true);
    ChangeFmsState<AntWorkIdleState>();
}

bool AntWorkEntity::IsUnionCarrying() const {
    return IsInState<AntWorkUnionCarryState>();
}

bool AntWorkEntity::IsToMoveUnionCarry() const {
    return IsInState<AntWorkToMoveUnionCarryState>();
}

PathInfo AntWorkEntity::CurrentStep() const {
    // Returned as a copy, so a caller can keep it while StartMove gives the ant another route.
    if (curPathInfo) return *curPathInfo;
    PathInfo none;
    none.pathType = PathType::AI;
    return none;
}

// ---- hand-over ----

bool AntWorkEntity::AssignAnt(IAnt* cur) {
    if (!cur || cur->NeedAssiginAnt() != 1) return false;
    GameMgr* root = GameMgr::Existing();
    IAnt* wants = root ? root->GetNeedAssignCtrl(cur) : nullptr;
    if (!wants) return false;
    // An ant with no step counts as None here and is refused, although CurrentStep would report
    // the same ant as AI.
    const PathType step = curPathInfo ? curPathInfo->pathType : PathType::None;
    if (step != PathType::SplinePath && step != PathType::AI) return false;
    // All refusals come before this line, so a false result leaves the ant with cur. From here the
    // old controller lets go first, and the ant points to its new one before that one receives it.
    cur->RemoveAnt(this);
    m_IControl = wants;
    wants->AssiginAnt(this);
    return true;
}

// ---- speeds and buffs ----

void AntWorkEntity::UpdateInfoEvent() {
    UpdateMoveSpeed();
    const SaveAntWorkData* rates = WorkData();
    const float collectRate = rates ? rates->antWorkCollectSpeedRate : 0.f;
    const float digRate = rates ? rates->antWorkDigSpeedRate : 0.f;
    // The rates are percentages and work in opposite directions. At 0 both values are 3. At 50,
    // collectSpeed is 150 / 100 * 3 = 4.5, while digSpeed is 50 / 100 * 3 = 1.5 and reaches 0 at a
    // rate of 100.
    collectSpeed = (collectRate + 100.f) / 100.f * 3.f;
    digSpeed = (100.f - digRate) / 100.f * 3.f;
    UpdateBuffEffect();
}

void AntWorkEntity::UpdateMoveSpeed() {
    const SaveAntWorkData* rates = WorkData();
    const float moveRate = rates ? rates->antWorkMoveSpeedRate : 0.f;
    const float buff = SaveBuffMgr::Instance().GetBuffAddition(BuffType::WorkAntMoveAccelerate);
    // The record's rate is a percentage, but the buff is a fraction. With an offset of 1, a rate
    // of 50 and a buff of 0.5, the speed is 1 * 1.5 * 2 * 1.5 = 4.5.
    SetMoveSpeed(moveSpeedOffset * (moveRate + 100.f) / 100.f * 2.f * (1.f + buff));
}

void AntWorkEntity::AddBuffEvent(BuffType type) {
    if (type == BuffType::WorkAntMoveAccelerate) {
        // Computed afresh from the buff manager, so repeated events do not pile up speed. The
        // capacity buff changes no speed here and only shows its effect.
        UpdateMoveSpeed();
        ShowBuffEffect(type);
    } else if (type == BuffType::WorkAntCarryCapacity) {
        ShowBuffEffect(type);
    }
}

void AntWorkEntity::RemoveBuffEvent(BuffType type) {
    if (type == BuffType::WorkAntMoveAccelerate) {
        // The speed falls only if the buff manager has already lowered its number when this event
        // arrives.
        UpdateMoveSpeed();
        RemoveBuffEffect(type);
    } else if (type == BuffType::WorkAntCarryCapacity) {
        RemoveBuffEffect(type);
    }
}

void AntWorkEntity::ShowBuffEffect(BuffType type) {
    // Ants of these two types show no buff effects, though their speed still follows the buff.
    if (m_WorkAntType == WorkAntType::None || m_WorkAntType == WorkAntType::Egg) return;
    // One effect for each type: a repeated event or the delayed check in UpdateBuffEffect adds no
    // second one.
    if (buffDic.count(type)) return;
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    const bool move = type == BuffType::WorkAntMoveAccelerate;
    const int serialId = EntityExtension::GenerateSerialId();
    // Recorded before the effect is requested, so RemoveBuffEffect can cancel it by id even while
    // it is loading.
    buffDic[type] = serialId;
    const glm::vec3 local = move ? glm::vec3(0.f, 0.08f, -0.1f) : glm::vec3(0.f);
    const float scale = move ? 1.f : 0.7f;
    engine::Ref<AntWorkEntity> self(this);
    EntityExtension::ShowEffect(
        *entities,
        [self, local, scale](framework::Entity* shown) {
            // The callback holds a Ref and not a plain pointer, because the ant may be gone when
            // the effect appears.
            AntWorkEntity* ant = self.Get();
            if (!shown) return;
            if (!ant) return;
            engine::Transform* t = shown->transform();
            t->SetParent(ant->transform(), false);
            t->SetLocalPosition(local);
            t->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
            t->SetLocalScale(glm::vec3(scale));
        },
        std::make_shared<EffectData>(serialId, move ? MoveBuffEffectId : CarryBuffEffectId, -1.f));
}

void AntWorkEntity::RemoveBuffEffect(BuffType type) {
    auto it = buffDic.find(type);
    if (it == buffDic.end()) return;
    const int serialId = it->second;
    // The entry goes first, so the type can be shown again even if there is no service to hide the
    // effect.
    buffDic.erase(it);
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    // A loading effect has to be hidden too, or it would appear after its buff had ended. An id
    // that is neither shown nor loading is left alone.
    if (entities->HasEntity(serialId) || entities->IsLoading(serialId)) entities->HideEntity(serialId);
}

void AntWorkEntity::UpdateBuffEffect() {
    const int showing = Id();
    engine::Ref<AntWorkEntity> self(this);
    TimerTool::OpenOnce(0.1f, [self, showing] {
        AntWorkEntity* ant = self.Get();
        // Hiding clears m_Fms, so this test stops an ant hidden within the 0.1 s from getting an
        // effect; the id test does the same for one already shown again.
        if (!ant || ant->Id() != showing || !ant->m_Fms) return;
        auto& buffs = SaveBuffMgr::Instance();
        // This check only adds effects. Taking them away is left to RemoveBuffEvent and OnHide.
        if (buffs.GetBuffAddition(BuffType::WorkAntMoveAccelerate) != 0.f)
            ant->ShowBuffEffect(BuffType::WorkAntMoveAccelerate);
        if (buffs.GetBuffAddition(BuffType::WorkAntCarryCapacity) != 0.f)
            ant->ShowBuffEffect(BuffType::WorkAntCarryCapacity);
    });
}

// ---- AntEntity ----

void AntEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
    // The machine goes before the states it was built on are released, and both are cleared before
    // the base class hides the entity, so a later showing starts with neither.
    if (m_Fms) {
        if (auto* fsm = framework::Svc<framework::Fsm>()) fsm->DestroyMachine(*m_Fms);
        m_Fms = nullptr;
    }
    for (auto* s : m_StateLst)
        framework::ReferencePool::Release(s);
    m_StateLst.clear();
    framework::EntityLogic::OnHide(isShutdown, userData);
}

} // namespace Moru
