/*
 * Brings saved eggs back as entities when the room is built, and runs the queen who lays new ones.
 * A state machine rests her at home, walks her to a point chosen by the room, and there starts a
 * timed task that lays one egg and then picks the next point or sends her home. Room and queen
 * meet in m_EggDic: an egg enters it when its entity has been shown, and the search for a free
 * point reads it. Each egg's progress lives in its save record, which the entity shares, so a
 * state change needs no copying back.
 */
#include "colony/queen/RoomQueenSystem.h"

#include <algorithm>

#include "framework/DataTable.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/Fsm.h"
#include "shell/scenes/PointMgr.h"
#include "colony/rooms/RoomDecorations.h"
#include "colony/rooms/RoomProps.h"
#include "colony/rooms/SundriesEntity.h"
#include "colony/queen/WorkEggLaying.h"
#include "core/Format.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Rng.h"
#include "events/ColonyEvents.h"
#include "events/EggEvents.h"
#include "events/FireEvent.h"
#include "formulas/EquationUtility.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/entities/EntityExtension.h"
#include "tables/managers/PathMgrs.h"
#include "tables/rows/RoomLevelRows.h"

namespace Moru {

// ---- the room model and the eggs ----

void RoomQueenEntity::OnInit(const framework::UserData& userData) {
    // The base class is set up first; the decorations are then rebuilt from the saved level. Level
    // 3, for example, passes 2 to Restore. The lookup gives null when the table or the row is
    // absent, so a gap in the table does not stop the room from loading.
    EntityOther::OnInit(userData);
    saveData = &SaveWorldMgr::Instance().SaveData()->roomQueen;
    auto* tables = framework::Svc<framework::DataTableService>();
    auto* table = tables ? tables->GetDataTable<Rows::DRRoomQueen>() : nullptr;
    RoomDecorations::Restore(
        transform(),
        [table](int id) -> const std::string* {
            const Rows::DRRoomQueen* row = table ? table->GetDataRow(id) : nullptr;
            return row ? &row->DecorateName() : nullptr;
        },
        saveData->levelNum() - 1);
}

// Takes the egg's record out of the data it is shown with. Both the cast and any_cast on a pointer
// yield null on a mismatch instead of throwing, so an egg shown with other data simply has no
// record. m_EggInfo is reset first, or a reused entity could keep the record of the egg it showed
// before.
void EggEntity::OnShow(const framework::UserData& userData) {
    EntityOther::OnShow(userData);
    m_ElapseSeconds = 0.f;
    m_Data = std::dynamic_pointer_cast<CommonData>(EntityData::Of(userData));
    m_EggInfo.reset();
    if (m_Data)
        if (const auto* info = std::any_cast<std::shared_ptr<SaveEggInfo>>(&m_Data->SaveData()))
            m_EggInfo = *info;
}

// ---- the queen ----

void AntQueenEntity::OnInit(const framework::UserData& userData) {
    EntityMoru::OnInit(userData);
    m_StateLst.clear();
    PathInfo step;
    // A provisional step that lasts until she is shown, when InitPath replaces it with her home
    // node.
    step.nodeID = 99;
    step.pathType = PathType::AI;
    SetPathInfo(step);
}

void AntQueenEntity::OnShow(const framework::UserData& userData) {
    EntityMoru::OnShow(userData);
    // A machine is built only when none is left over; DestroyFms clears m_Fms on hide, so each new
    // showing starts again from the idle state.
    if (auto* fsm = framework::Svc<framework::Fsm>(); fsm && !m_Fms) {
        m_StateLst = {AntQueenIdleState::Create(), AntQueenWalkState::Create(),
                      AntQueenWalkBackState::Create(), AntQueenWalkEggState::Create()};
        // The instance id serves as the machine's name, which keeps it distinct from the machine
        // of another queen object.
        m_Fms =
            &fsm->CreateMachine<AntQueenEntity>(std::to_string(gameObject()->InstanceId()), this, m_StateLst);
        m_Fms->Start<AntQueenIdleState>();
    }
    InitPath();
}

void AntQueenEntity::InitPath() {
    PathInfo step;
    step.nodeID = HomeNode;
    step.pathType = PathType::AI;
    step.targetPos = HomePos;
    SetPathInfo(step);
    engine::NavAgent* agent = m_Agent.Get();
    // The agent is asked to move her first; the transform is set directly only when there is no
    // agent or Warp refuses, so she ends up at home either way.
    if (!agent || !agent->Warp(HomePos)) transform()->SetPosition(HomePos);
    transform()->SetEuler(glm::vec3(0.f, -66.2f, 0.f));
}

// Takes the machine down through the service, or shuts it down directly if the service is already
// gone. The order matters: the machine refers to the states in m_StateLst, so they return to the
// pool only after it has ended. Clearing m_Fms makes IsInState false, which also stops a LayEgg
// task still waiting on a delay. A second call finds nothing left to do.
void AntQueenEntity::DestroyFms() {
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

void AntQueenEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
    // Comes before the base class hides her, because the states' OnLeave methods still act on the
    // queen's animations.
    DestroyFms();
    EntityMoru::OnHide(isShutdown, userData);
}

void AntQueenEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityMoru::OnUpdate(elapseSeconds, realElapseSeconds);
}

// Starts a walk and records where it leads. targetPos must be the same point the path ends at,
// since QueenNear measures arrival against it and LayEgg puts the egg there. The walk home goes
// through here too, so DownEgg is also set on the way back.
void AntQueenEntity::MoveToEgg(const std::vector<PathInfo>& pathLst, const glm::vec3& target) {
    targetPos = target;
    antState = AntQueenState::DownEgg;
    StartMove(pathLst, target);
}

namespace {
// The step a path search starts from. Without a current step it returns a default one of type AI,
// so callers need no null check.
PathInfo Step(const AntQueenEntity* queen) {
    if (const PathInfo* p = queen->GetCurPathInfo()) return *p;
    PathInfo none;
    none.pathType = PathType::AI;
    return none;
}

// The comparison is strict: with a stop distance of 0.5 she has arrived at 0.49 but not at exactly
// 0.5.
bool QueenNear(AntQueenEntity* queen, float distance) {
    return engine::Vec::Distance(queen->transform()->position(), queen->targetPos) < distance;
}
} // namespace

void AntQueenIdleState::OnEnter(framework::StateMachine<AntQueenEntity>& fsm) {
    AntQueenEntity* queen = fsm.Owner();
    queen->StopMove(true);
    queen->PlayAnimationBool("IsIdle", true);
    // Each rest reloads the wait from the room, 5 seconds unless SetNextSpawnTime changed it. With
    // no room, the countdown goes on from the value it already had.
    if (RoomQueenSystem* room = RoomQueenSystem::Existing()) m_LayEggTime = room->nextSpawnTime();
}

// The countdown keeps running below zero while there is nothing to lay. With a wait of 5 seconds,
// an egg that becomes available after 2 seconds is laid from second 5 on, while one available
// after 12 seconds sends her off at the next update.
void AntQueenIdleState::OnUpdate(framework::StateMachine<AntQueenEntity>& fsm, float elapseSeconds, float) {
    m_LayEggTime -= elapseSeconds;
    if (m_LayEggTime <= 0.f && SaveEggMgr::Instance().CanLayEgg()) ChangeState<AntQueenWalkEggState>(fsm);
}

void AntQueenIdleState::OnLeave(framework::StateMachine<AntQueenEntity>& fsm, bool) {
    fsm.Owner()->PlayAnimationBool("IsIdle", false);
}

void AntQueenWalkState::OnEnter(framework::StateMachine<AntQueenEntity>& fsm) {
    fsm.Owner()->StopMove(true);
    fsm.Owner()->PlayAnimationBool("IsIdle", true);
}

void AntQueenWalkState::OnLeave(framework::StateMachine<AntQueenEntity>& fsm, bool) {
    fsm.Owner()->PlayAnimationBool("IsIdle", false);
}

void AntQueenWalkBackState::OnEnter(framework::StateMachine<AntQueenEntity>& fsm) {
    AntQueenEntity* queen = fsm.Owner();
    queen->StopMove(false);
    queen->PlayAnimationBool("IsWalk", true);
    PointMgr* points = PointMgr::Existing();
    // The scene's own point wins over the constant, so moving queenBornPoint moves the place she
    // returns to. InitPath uses the constant alone.
    const glm::vec3 home =
        points && points->queenBornPoint ? points->queenBornPoint->position() : AntQueenEntity::HomePos;
    queen->MoveToEgg(DTMovePathMgr::Instance().GetPath(Step(queen), AntQueenEntity::HomeNode, home), home);
}

void AntQueenWalkBackState::OnUpdate(framework::StateMachine<AntQueenEntity>& fsm, float, float) {
    // Idle's OnEnter stops her movement and restarts the wait, so nothing more is needed on
    // arrival.
    if (QueenNear(fsm.Owner(), m_StopDistance)) ChangeState<AntQueenIdleState>(fsm);
}

void AntQueenWalkBackState::OnLeave(framework::StateMachine<AntQueenEntity>& fsm, bool) {
    fsm.Owner()->PlayAnimationBool("IsWalk", false);
}

// Asks the room for a point and heads there. Without a room the target is her own position, so the
// next arrival check succeeds at once.
void AntQueenWalkEggState::WalkTo(AntQueenEntity* queen) {
    RoomQueenSystem* room = RoomQueenSystem::Existing();
    const glm::vec3 target = room ? room->GetNextLayEggPos() : queen->transform()->position();
    queen->MoveToEgg(DTMovePathMgr::Instance().GetPath(Step(queen), AntQueenEntity::RoomNode, target),
                     target);
}

void AntQueenWalkEggState::OnEnter(framework::StateMachine<AntQueenEntity>& fsm) {
    AntQueenEntity* queen = fsm.Owner();
    // The same state object serves every trip while the machine lives, so the flag must be cleared
    // before the first arrival check.
    m_IsLayEgg = false;
    queen->StopMove(false);
    queen->PlayAnimationBool("IsWalk", true);
    WalkTo(queen);
}

void AntQueenWalkEggState::OnUpdate(framework::StateMachine<AntQueenEntity>& fsm, float, float) {
    AntQueenEntity* queen = fsm.Owner();
    // Once laying has begun the flag blocks this branch; otherwise each update near the point
    // would start another LayEgg task.
    if (m_IsLayEgg || !QueenNear(queen, m_StopDistance)) return;
    queen->StopMove(true);
    queen->PlayAnimationBool("IsWalk", false);
    queen->PlayAnimationBool("IsIdle", true);
    m_IsLayEgg = true;
    // The task outlives this call, so it holds the queen through a Ref, which lets it notice that
    // she has gone.
    platform::Tasks::Run(LayEgg(engine::Ref<AntQueenEntity>(queen)), "AntQueenWalkEggState.LayEgg");
}

// Lays one egg in timed steps. During each delay she may be hidden or change state, so after each
// one the task checks that she still exists and is still in this state, and ends quietly if not.
// Counted from her arrival, the animation starts at 1 s, the egg is requested at 4 s and the next
// move is decided at 5 s.
platform::Task<void> AntQueenWalkEggState::LayEgg(engine::Ref<AntQueenEntity> queen) {
    co_await platform::Tasks::Delay(1.f);
    if (!queen || !queen->IsInState<AntQueenWalkEggState>()) co_return;
    queen->PlayAnimationBool("IsIdle", false);
    queen->PlayAnimationTrigger("IsTgLayEggs");
    co_await platform::Tasks::Delay(3.f);
    if (!queen || !queen->IsInState<AntQueenWalkEggState>()) co_return;
    // With no record to lay, no egg is made, but the task still goes on to NextLayEgg. The egg is
    // placed at targetPos, the point itself, because she may have stopped almost 0.5 away from it.
    if (std::shared_ptr<SaveEggInfo> egg = SaveEggMgr::Instance().GetLayingEgg()) {
        if (RoomQueenSystem* room = RoomQueenSystem::Existing()) room->CreateEgg(queen->targetPos, egg);
        queen->PlayAnimationBool("IsIdle", true);
    }
    co_await platform::Tasks::Delay(1.f);
    if (!queen || !queen->IsInState<AntQueenWalkEggState>()) co_return;
    NextLayEgg(queen.Get());
}

// Decides between another egg and the way home. It is called from the task, which has no machine
// reference at hand, so the change of state goes through the queen's m_Fms.
void AntQueenWalkEggState::NextLayEgg(AntQueenEntity* queen) {
    if (!SaveEggMgr::Instance().CanLayEgg()) {
        if (queen->m_Fms) queen->m_Fms->ChangeState<AntQueenWalkBackState>();
        return;
    }
    queen->StopMove(false);
    WalkTo(queen);
    queen->PlayAnimationBool("IsWalk", true);
    queen->PlayAnimationBool("IsIdle", false);
    // Arms the arrival check in OnUpdate again, now that WalkTo has put the new point in
    // targetPos.
    m_IsLayEgg = false;
}

void AntQueenWalkEggState::OnLeave(framework::StateMachine<AntQueenEntity>& fsm, bool) {
    fsm.Owner()->PlayAnimationBool("IsIdle", false);
    m_IsLayEgg = false;
}

// ---- the room ----

void RoomQueenSystem::BuildScene(std::function<void(int)> callBack) {
    // Emptied first, so that building again does not list the points twice.
    m_EggPosLst.clear();
    if (PointMgr* points = PointMgr::Instance(); points && points->queenEggPoints) {
        // Every object below the parent, in scene order.
        std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
            // Goes depth first with each parent ahead of its children: a point A with child A1,
            // followed by B, is listed as A, A1, B. This order decides which point a saved egg
            // gets and which free point the queen takes first.
            for (size_t k = 0; k < t->ChildCount(); ++k) {
                m_EggPosLst.emplace_back(t->Child(k));
                walk(t->Child(k));
            }
        };
        walk(points->queenEggPoints.Get());
    }
    m_SaveData = &SaveWorldMgr::Instance().SaveData()->roomQueen;
    GenerateSpiderWeb();
    // This pass must come before the groups are collected below. None of them asks for ClickedAni,
    // so an egg left in that state would get no entity.
    auto& eggs = SaveEggMgr::Instance();
    for (const auto& egg : eggs.AllEggLst()) {
        if (!egg) continue;
        if (!IsKnownEgg(*egg)) {
            engine::Log::Error(Format("egg {0}: unknown kind {1} or state {2}, skipped", egg->Id,
                                      int(egg->antType), int(egg->eggState)));
            continue;
        }
        // A hatch animation cut short by leaving the game is offered again.
        if (egg->eggState == EggState::ClickedAni) egg->eggState = EggState::HatchFinish;
    }
    // An index past the end, or a point that no longer exists, gives the origin instead of
    // failing.
    auto pointAt = [this](size_t i) {
        engine::Transform* t = i < m_EggPosLst.size() ? m_EggPosLst[i].Get() : nullptr;
        return t ? t->position() : glm::vec3(0.f);
    };
    // The pass above merely reports records of unknown kind or state; this filter keeps them off
    // the floor.
    auto known = [](const std::vector<std::shared_ptr<SaveEggInfo>>& lst) {
        std::vector<std::shared_ptr<SaveEggInfo>> out;
        for (const auto& e : lst)
            if (IsKnownEgg(*e)) out.push_back(e);
        return out;
    };
    for (EggState state : {EggState::WaitCarry, EggState::WillCarry}) {
        const auto group = known(eggs.GetEggByEggState(state));
        for (size_t i = 0; i < group.size(); ++i)
            CreateEggBySave(pointAt(i), group[i]);
    }
    for (EggState state : {EggState::WaitHatch, EggState::HatchFinish, EggState::Hatching}) {
        const auto group = eggs.GetWorkEggByState(state);
        for (size_t i = 0; i < group.size(); ++i) {
            // Work eggs can outnumber the points. With 5 points, eggs 0 to 4 take their own and
            // egg 5 gets a randomly drawn one. An empty list keeps i, which avoids drawing from an
            // empty range and ends at the origin through pointAt.
            const size_t at = i < m_EggPosLst.size() || m_EggPosLst.empty()
                                  ? i
                                  : size_t(engine::Rng::Int(0, int(m_EggPosLst.size())));
            CreateEggBySave(pointAt(at), group[i]);
        }
    }
    // Comes last because every saved egg shown above has by now entered its id in
    // m_FinishLoadAssets. callBack is moved away here and must not be used afterwards.
    StartWaitLoad(std::move(callBack));
}

void RoomQueenSystem::Init() {
    DisplayCanTips();
    engine::GameObject* child = engine::GameObject::Create("WorkEggLaying", gameObject());
    workEggLaying = child->AddComponent<WorkEggLaying>();
    workEggLaying->Init(this);
}

// While the first room is locked, only the web is shown, with neither model nor queen, and its
// entity id is kept in spiderWebId. Otherwise GenerateItem brings in both.
void RoomQueenSystem::GenerateSpiderWeb() {
    if (!SaveWorldMgr::Instance().SaveData()->roomHall.firstRoomLock) {
        GenerateItem();
        return;
    }
    spiderWebId = ShowAwaitedSundries(this, SpiderWebEntityId, SpiderWebPos);
}

void RoomQueenSystem::GenerateItem() {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    auto data = std::make_shared<RoomQueenData>(EntityExtension::GenerateSerialId(), ModelEntityId);
    // Replaces the position the data object gave itself in its constructor.
    data->SetPosition(ModelPos);
    // The model may arrive after the room has gone, so the callback holds a Ref and checks it.
    // Until the callback has run, entity stays empty, and users such as DisplayQueenItem have to
    // cope with that.
    engine::Ref<RoomQueenSystem> self(this);
    EntityExtension::ShowEntityCallBack(
        *entities,
        [self](framework::Entity* shown) {
            RoomQueenSystem* room = self.Get();
            if (room && shown) room->entity = dynamic_cast<RoomQueenEntity*>(shown->Logic());
        },
        data);
    ShowQueenAnt();
}

void RoomQueenSystem::ShowQueenAnt() {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    engine::Ref<RoomQueenSystem> self(this);
    EntityExtension::ShowEntityCallBack(
        *entities,
        [self](framework::Entity* shown) {
            RoomQueenSystem* room = self.Get();
            if (room && shown) room->m_QueenEntity = dynamic_cast<AntQueenEntity*>(shown->Logic());
        },
        std::make_shared<AntQueenData>(EntityExtension::GenerateSerialId(), QueenEntityId));
}

void RoomQueenSystem::DisplayCanTips() {
    if (SaveWorldMgr::Instance().SaveData()->roomHall.firstRoomLock) return;
    // The tip needs at least one work egg to lay and enough plants for its price; having exactly
    // the price is enough. The event is fired for false as well, so a tip already showing can be
    // taken down.
    const bool show = SaveEggMgr::Instance().CanLayEggWorkAntNum() >= 1 &&
                      SaveBagMgr::Instance().GetPlant() >= EquationUtility::GetPriceWorkLayEggs(0);
    FireEventNow<RoomTipsEventArgs>(this, RoomTipsType::Can, RoomType::Queen, show);
}

// Only picks: the egg's state stays WaitCarry. A caller that claims the egg must move it to
// another state, or the next call may return the same one.
EggEntity* RoomQueenSystem::GetCarryEgg() {
    // A random one of the eggs waiting to be carried.
    const auto* found = engine::Rng::PickWhere(m_EggDic, [](const auto& entry) {
        EggEntity* egg = entry.first.Get();
        return egg && egg->GetEggInfo() && egg->GetEggInfo()->eggState == EggState::WaitCarry;
    });
    return found ? found->first.Get() : nullptr;
}

// Takes the egg off the list, which frees its laying point; the entity itself is not hidden. The
// remaining eggs keep their order.
void RoomQueenSystem::RemoveEgg(EggEntity* egg) {
    m_EggDic.erase(std::remove_if(m_EggDic.begin(), m_EggDic.end(),
                                  [egg](const auto& entry) { return entry.first.Raw() == egg; }),
                   m_EggDic.end());
}

// Returns the first point in list order that no listed egg occupies. Positions are compared for
// exact equality, which works because eggs are placed at the point's own position. A point counts
// as taken once its egg has been shown and listed, not from the moment CreateEgg is called.
glm::vec3 RoomQueenSystem::GetNextLayEggPos() {
    for (size_t i = 0; i < m_EggPosLst.size(); ++i) {
        engine::Transform* point = m_EggPosLst[i].Get();
        if (!point) continue;
        const glm::vec3 p = point->position();
        const bool taken = std::any_of(m_EggDic.begin(), m_EggDic.end(), [&p](const auto& entry) {
            return entry.first && entry.first->transform()->position() == p;
        });
        if (!taken) {
            engine::Log::Debug(Format("m_EggDic:{0},i:{1},pos", int(m_EggDic.size()), int(i)));
            return p;
        }
    }
    // Every point is taken: beside an egg no carrier will move.
    std::vector<glm::vec3> staying;
    for (const auto& [ref, pos] : m_EggDic)
        if (EggEntity* egg = ref.Get(); egg && egg->GetEggInfo()) {
            const EggState s = egg->GetEggInfo()->eggState;
            if (s != EggState::WaitCarry && s != EggState::WillCarry)
                staying.push_back(egg->transform()->position());
        }
    if (!staying.empty()) return staying[size_t(engine::Rng::Int(0, int(staying.size())))];
    // Reached when each listed egg is due to be carried off, or when there are no points at all. A
    // random point will do in the first case, as its egg is going to leave; the second gives the
    // origin.
    if (m_EggPosLst.empty()) return glm::vec3(0.f);
    engine::Transform* any = m_EggPosLst[size_t(engine::Rng::Int(0, int(m_EggPosLst.size())))].Get();
    return any ? any->position() : glm::vec3(0.f);
}

// Shows an egg entity for a record, for both saved and new eggs. A saved egg takes part in load
// tracking and keeps its state; a new one gets its first state, is counted and is announced.
// Without an entity service or a record nothing happens.
void RoomQueenSystem::ShowEgg(const glm::vec3& pos, std::shared_ptr<SaveEggInfo> info, bool fromSave) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !info) return;
    const int id = EntityExtension::GenerateSerialId();
    // Must be set before the request, since the callback sets it to true and a later false would
    // undo that.
    if (fromSave) m_FinishLoadAssets[id] = false;
    auto data = std::make_shared<CommonData>(id, EggEntityId);
    data->SetSaveData(info);
    engine::Ref<RoomQueenSystem> self(this);
    EntityExtension::ShowEntityCallBack(
        *entities,
        [self, id, pos, info, fromSave](framework::Entity* shown) {
            RoomQueenSystem* room = self.Get();
            if (!room) return;
            // Set even if the entity failed to show, so that one broken egg does not leave its
            // load entry open.
            if (fromSave) room->m_FinishLoadAssets[id] = true;
            auto* egg = shown ? dynamic_cast<EggEntity*>(shown->Logic()) : nullptr;
            if (!egg) return;
            const bool listed = std::any_of(room->m_EggDic.begin(), room->m_EggDic.end(),
                                            [egg](const auto& entry) { return entry.first.Raw() == egg; });
            if (listed && !fromSave)
                engine::Log::Error(">>>>>>>egg not remove:" + std::to_string(shown->Id()));
            else if (!listed)
                room->m_EggDic.emplace_back(egg, pos);
            egg->transform()->SetPosition(pos);
            // A saved egg was given its state and counted when it was laid; going on would reset
            // its progress and count it twice.
            if (fromSave) return;
            // The record leaves WaitLay only now that its egg is on the floor.
            SaveRoomQueenData* record = room->m_SaveData;
            // Short and Remote eggs wait for a carrier to the hatchery, while other kinds stay on
            // this floor and wait to hatch here.
            switch (info->antType) {
            case AntType::Short:
                info->eggState = EggState::WaitCarry;
                if (record) ++record->shortLayEggCount;
                break;
            case AntType::Remote:
                info->eggState = EggState::WaitCarry;
                if (record) ++record->remoteLayEggCount;
                break;
            default:
                info->eggState = EggState::WaitHatch;
                if (record) ++record->workLayEggCount;
                break;
            }
            FireEvent<QueenLayEggsEventAgrs>(room, info->antType, 1);
        },
        data);
    // If no callback is pending, nothing will set the flag later, so it is closed here. When the
    // callback has already run, this changes nothing.
    if (fromSave && !EntityExtension::HasPendingCallback(id)) m_FinishLoadAssets[id] = true;
}

void RoomQueenSystem::CreateEggBySave(const glm::vec3& pos, std::shared_ptr<SaveEggInfo> info) {
    ShowEgg(pos, std::move(info), true);
}

// An exception is logged and swallowed here. If it escaped, it would end the LayEgg task before
// NextLayEgg and leave the queen standing at the point.
void RoomQueenSystem::CreateEgg(const glm::vec3& pos, std::shared_ptr<SaveEggInfo> info) {
    try {
        ShowEgg(pos, std::move(info), false);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(">>>>>>>>>>下蛋报错") + e.what());
    }
}

// If the model has not arrived yet, the call repeats itself every second until it has, and stops
// when the room is gone. The name is captured by value because the caller's string may no longer
// exist by then.
void RoomQueenSystem::DisplayQueenItem(const std::string& decorateName) {
    RoomQueenEntity* model = entity.Get();
    if (!model) {
        engine::Log::Warn("entity is null");
        engine::Ref<RoomQueenSystem> self(this);
        TimerTool::OpenOnce(1.f, [self, decorateName] {
            if (RoomQueenSystem* room = self.Get()) room->DisplayQueenItem(decorateName);
        });
        return;
    }
    RoomDecorations::Grow(model->transform(), decorateName);
}

// Searches the list by record id and skips eggs without a record. Null means that no egg on the
// list has this id.
EggEntity* RoomQueenSystem::GetEggEntity(int eggId) const {
    for (const auto& [ref, pos] : m_EggDic)
        if (EggEntity* egg = ref.Get(); egg && egg->GetEggInfo() && egg->GetEggInfo()->Id == eggId)
            return egg;
    return nullptr;
}

engine::GameObject* RoomQueenSystem::GetEggTransform(int eggId) const {
    EggEntity* egg = GetEggEntity(eggId);
    return egg ? egg->gameObject() : nullptr;
}

// Averages the positions of the work eggs ready to hatch: eggs at x 2 and x 4 put the finger at x
// 3, between them. With none ready it returns the origin, so a caller should know that there is
// one.
glm::vec3 RoomQueenSystem::GetFingerPos() const {
    glm::vec3 sum(0.f);
    int n = 0;
    for (const auto& [ref, pos] : m_EggDic)
        if (EggEntity* egg = ref.Get(); egg && egg->GetEggInfo() &&
                                        egg->GetEggInfo()->antType == AntType::WorkAnt &&
                                        egg->GetEggInfo()->eggState == EggState::HatchFinish) {
            sum += egg->transform()->position();
            ++n;
        }
    return n ? sum / float(n) : sum;
}

} // namespace Moru
