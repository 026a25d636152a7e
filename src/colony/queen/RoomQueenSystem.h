/*
 * Ties together the room, which keeps the laying points and the list of eggs, the queen, whose
 * behaviour is split into states, and the eggs, which share their records with the save. The
 * states ask the room for a target, and the queen's targetPos carries that choice from the walk to
 * the laying. Scene objects are held through Refs, which can become null, so they are tested
 * before use. The machine and its pooled states last from the queen's showing to her hiding.
 */
#pragma once
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "colony/ants/AntWorkStates.h"
#include "engine/Ref.h"
#include "framework/Fsm.h"
#include "platform/Task.h"
#include "save/records/SaveEggInfo.h"
#include "save/records/SaveRoomData.h"
#include "shell/ISystem.h"
#include "shell/entities/EntityData.h"
#include "shell/entities/EntityMoru.h"
#include "shell/entities/EntityOther.h"
#include "shell/forms/WidgetHelpers.h"
#include "tables/PathInfo.h"

namespace Moru {

class WorkEggLaying;

class RoomQueenData : public EntityData {
public:
    glm::vec3 position{11.94f, 18.32f, 3.74f};
    // Hands the default position to the base data, so an object made without further settings
    // still has a place. GenerateItem overrides it with ModelPos.
    RoomQueenData(int serialId, int entityId) : EntityData(serialId, entityId) { SetPosition(position); }
};

// The queen room's model: its decorations grow with the room's level.
class RoomQueenEntity : public engine::ComponentT<RoomQueenEntity, EntityOther> {
public:
    // Points into the world save and is not owned; it is null until OnInit has run.
    SaveRoomQueenData* saveData = nullptr;
    void OnInit(const framework::UserData& userData) override;
};

// One egg on the floor (or carried, or in a nest): its record comes with its data.
class EggEntity : public engine::ComponentT<EggEntity, EntityOther> {
public:
    std::shared_ptr<CommonData> m_Data;
    // Shared with the save, so a change made here is a change to the saved egg. Null if the entity
    // was shown without a record.
    std::shared_ptr<SaveEggInfo> m_EggInfo;
    float m_ElapseSeconds = 0.f;

    void OnShow(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override {
        EntityOther::OnUpdate(elapseSeconds, realElapseSeconds);
    }
    // Writes through to the shared record and does nothing without one. Searches by state, such as
    // GetCarryEgg, see the new value at once.
    void SetEggState(EggState state) {
        if (m_EggInfo) m_EggInfo->eggState = state;
    }
    // The entity keeps ownership. The result may be null and should not be held after the entity
    // is shown again with another egg.
    SaveEggInfo* GetEggInfo() const { return m_EggInfo.get(); }
};

#define MORU_ANT_QUEEN_STATE_(X) X(None, 0) X(DownEgg, 1) X(Back, 2) X(Move, 3)
MORU_DEFINE_ENUM(AntQueenState, MORU_ANT_QUEEN_STATE_)

class AntQueenData : public EntityData {
public:
    using EntityData::EntityData;
};

// The queen: rests at home, walks to the laying points while bought eggs wait, lays them
// one after another and walks home when none is left.
class AntQueenEntity : public engine::ComponentT<AntQueenEntity, EntityMoru> {
public:
    using State = framework::FsmState<AntQueenEntity>;
    // Path nodes given to the path search: HomeNode is the goal of the walk home and her starting
    // step, RoomNode the goal of each walk to a laying point.
    static constexpr int HomeNode = 13;
    static constexpr int RoomNode = 2;
    static constexpr glm::vec3 HomePos{13.208f, 17.7f, 2.622f};

    // Set in OnShow and null again after DestroyFms. The framework's service creates and destroys
    // the machine, so it must not be deleted here.
    framework::StateMachine<AntQueenEntity>* m_Fms = nullptr;
    // Borrowed from the reference pool; DestroyFms gives them back once the machine has ended.
    std::vector<State*> m_StateLst;
    // The end of the current walk, and also the place where the egg is put down.
    glm::vec3 targetPos{0.f};
    AntQueenState antState = AntQueenState::None;

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void InitPath();
    void MoveToEgg(const std::vector<PathInfo>& pathLst, const glm::vec3& target);
    // True only for exactly this state type: typeid compares the object's real class, so a class
    // derived from TState would not match. Without a machine or a current state it is false, which
    // LayEgg relies on to stop after she is hidden.
    template <class TState> bool IsInState() const {
        const auto* current = m_Fms ? m_Fms->Current() : nullptr;
        return current && typeid(*current) == typeid(TState);
    }

private:
    void DestroyFms();
};

// Passing the derived class as TState lets each state inherit a Create that returns its own type.
template <class TState> class AntQueenStateBase : public framework::FsmState<AntQueenEntity> {
public:
    // A pooled object may have been used before, so member defaults are no guarantee; values that
    // matter must be set in OnEnter.
    static TState* Create() { return framework::ReferencePool::Acquire<TState>(); }
};

class AntQueenIdleState : public AntQueenStateBase<AntQueenIdleState> {
public:
    // Seconds left before she may go laying. OnEnter replaces this default with the room's wait
    // whenever there is a room.
    float m_LayEggTime = 3.f;
    void OnEnter(framework::StateMachine<AntQueenEntity>& fsm) override;
    void OnUpdate(framework::StateMachine<AntQueenEntity>& fsm, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::StateMachine<AntQueenEntity>& fsm, bool isShutdown) override;
};

// Entered by nothing: she only stands.
class AntQueenWalkState : public AntQueenStateBase<AntQueenWalkState> {
public:
    void OnEnter(framework::StateMachine<AntQueenEntity>& fsm) override;
    void OnLeave(framework::StateMachine<AntQueenEntity>& fsm, bool isShutdown) override;
};

class AntQueenWalkBackState : public AntQueenStateBase<AntQueenWalkBackState> {
public:
    // How close to home counts as arrived; she need not reach the exact point, which an agent may
    // stop short of.
    float m_StopDistance = 0.5f;
    void OnEnter(framework::StateMachine<AntQueenEntity>& fsm) override;
    void OnUpdate(framework::StateMachine<AntQueenEntity>& fsm, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::StateMachine<AntQueenEntity>& fsm, bool isShutdown) override;
};

class AntQueenWalkEggState : public AntQueenStateBase<AntQueenWalkEggState> {
public:
    float m_StopDistance = 0.5f;
    // True from arrival at a point until the next walk begins, so that one arrival leads to one
    // egg.
    bool m_IsLayEgg = false;
    void OnEnter(framework::StateMachine<AntQueenEntity>& fsm) override;
    void OnUpdate(framework::StateMachine<AntQueenEntity>& fsm, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::StateMachine<AntQueenEntity>& fsm, bool isShutdown) override;

private:
    // 1 s, the laying animation, 3 s, the egg, 1 s, the next point or home.
    platform::Task<void> LayEgg(engine::Ref<AntQueenEntity> queen);
    // Expects her to be in this state still; LayEgg checks that just before the call.
    void NextLayEgg(AntQueenEntity* queen);
    void WalkTo(AntQueenEntity* queen);
};

// The queen room: its model, the queen, the eggs on its floor and the laying points.
class RoomQueenSystem : public BaseSystem<RoomQueenSystem, SaveRoomQueenData> {
public:
    static constexpr int ModelEntityId = 30100;
    static constexpr int QueenEntityId = 1001;
    static constexpr int EggEntityId = 2000;
    static constexpr int SpiderWebEntityId = 50001;
    static constexpr glm::vec3 ModelPos{12.64916f, 18.23349f, 3.675766f};
    static constexpr glm::vec3 SpiderWebPos{12.6f, 18.9f, 5.3f};

    engine::Ref<RoomQueenEntity> entity;
    engine::Ref<AntQueenEntity> m_QueenEntity;
    engine::Ref<WorkEggLaying> workEggLaying;
    int spiderWebId = 0;
    float m_SpawnSpeed = 2.f;
    // Seconds of rest before laying. The idle state reads it on entering, so a change made during
    // a rest takes effect at the next one.
    float m_NextSpawnTime = 5.f;
    // Filled by BuildScene in scene order. A Ref can become null if its scene object goes, so
    // users check each point.
    std::vector<engine::Ref<engine::Transform>> m_EggPosLst;
    // Every egg entity on the floor with its laying point, in the order they came.
    std::vector<std::pair<engine::Ref<EggEntity>, glm::vec3>> m_EggDic;

    float nextSpawnTime() const { return m_NextSpawnTime; }
    void SetNextSpawnTime(float v) { m_NextSpawnTime = v; }

    void BuildScene(std::function<void(int)> callBack) override;
    void Init() override;
    void DelayStart() override {}
    void RoomDigFinish(int digFloor) { (void)digFloor; }
    void StartDig(int digPosId) { (void)digPosId; }

    void GenerateSpiderWeb();
    void GenerateItem();
    void ShowQueenAnt();
    void DisplayCanTips();
    // A random egg waiting for a carrier, or null.
    EggEntity* GetCarryEgg();
    void RemoveEgg(EggEntity* egg);
    // The point is not reserved: asking twice before an egg is listed can give the same answer.
    glm::vec3 GetNextLayEggPos();
    void CreateEggBySave(const glm::vec3& pos, std::shared_ptr<SaveEggInfo> info);
    void CreateEgg(const glm::vec3& pos, std::shared_ptr<SaveEggInfo> info);
    void DisplayQueenItem(const std::string& decorateName);
    engine::GameObject* GetEggTransform(int eggId) const;
    EggEntity* GetEggEntity(int eggId) const;
    glm::vec3 GetFingerPos() const;

private:
    // The common path of CreateEggBySave and CreateEgg. fromSave true restores an egg as it was;
    // false treats it as newly laid, with a new state, a higher count and an event.
    void ShowEgg(const glm::vec3& pos, std::shared_ptr<SaveEggInfo> info, bool fromSave);
};

} // namespace Moru
