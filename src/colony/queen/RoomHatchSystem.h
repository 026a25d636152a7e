#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "colony/ants/AntBaseSystem.h"
#include "colony/rooms/SundriesEntity.h"
#include "core/EnumInfo.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "events/EventSubscription.h"
#include "save/records/SaveEggInfo.h"
#include "save/records/SaveRoomData.h"
#include "shell/entities/EntityData.h"
#include "shell/entities/EntityOther.h"

namespace Moru {

class EggEntity;

class RoomHatchData : public EntityData {
public:
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    RoomHatchData(int serialId, int entityId) : EntityData(serialId, entityId) {
        SetPosition(position);
        SetRotation(rotation);
    }
};

// The hatchery's model: hidden, with every nest place off, until the room lays it out.
class RoomHatchEntity : public engine::ComponentT<RoomHatchEntity, EntityOther> {
public:
    SaveRoomHatchData* saveData = nullptr;
    void OnShow(const framework::UserData& userData) override;
};

#define MORU_HATCH_NEST_STATE_(X)                                                                            \
    X(none, 0) X(willUse, 1) X(waitPutEgg, 2) X(hatching, 3) X(canClickAni, 4) X(clickedAni, 5)
MORU_DEFINE_ENUM(HatchNestState, MORU_HATCH_NEST_STATE_)

// One nest in use: its place in the room model (the egg model is the place's first
// child) and its record.
class NestItem {
public:
    engine::Ref<engine::GameObject> obj;
    std::shared_ptr<UserNestInfo> userData;
    glm::vec3 eggOriPos{0.f};
    glm::vec3 eggOriScale{1.f};
    HatchNestState hatchNestState = HatchNestState::none;

    NestItem(engine::GameObject* place, std::shared_ptr<UserNestInfo> record);
    engine::Transform* Egg() const;
    void ShowEgg(bool show);
    void StartHatching(int eggId);
    void FinishHatching();
};

// Counts a work ant hatched from an egg (here or in the queen room) and tells the rest of
// the game, queued.
void CountHatchedWorkAnt(const void* sender, AntType kind);

// The hatchery: its nests, where carried soldier eggs hatch on the wall clock and are
// tapped into soldiers, and the job controller of the egg carriers (one regular, and one
// more per running temporary-carrier buff).
class RoomHatchSystem : public StandardAntSystem<RoomHatchSystem, SaveRoomHatchData> {
public:
    static constexpr int ModelEntityId = 30000;
    static constexpr int SpiderWebEntityId = 50003;
    static constexpr int ClutterEntityId = 50100;
    static constexpr glm::vec3 ClutterPos{-8.23f, 21.f, 6.7f};
    static constexpr glm::vec3 ManyNestsFingerPos{-7.44f, 17.68f, 6.44f};
    static constexpr int OpenEffectId = 45019;
    static constexpr int OpenSoundId = 10009;
    static constexpr int HatchSoundId = 10010;
    static constexpr int TmpCarrierEffectId = 60027;
    static constexpr int TmpCarrierSoundId = 10111;
    static constexpr int HatchNode = 4;
    static constexpr int QueenNode = 2;
    static constexpr int NestPlaces = 18;
    static constexpr int FloorPlaces = 9;

    int entityId = 0;
    int uiFingerId = 0;
    engine::Ref<RoomHatchEntity> entity;
    engine::Ref<SundriesEntity> sundries;
    int spiderWebId = 0;
    std::map<int, engine::Ref<AntWorkEntity>> TMPAntDic;
    std::vector<engine::Ref<engine::GameObject>> m_AllNestLst;
    std::vector<std::shared_ptr<NestItem>> m_UnlockNest;
    glm::vec3 mouseDownPos{0.f};

    // ---- the room ----
    void BuildScene(std::function<void(int)> callBack) override;
    void Init() override;
    void DelayStart() override {}
    void RoomDigFinish(int digFloor) { (void)digFloor; }
    void StartDig(int digPosId) { (void)digPosId; }
    void GenerateSpiderWeb();
    void GenerateItem() { GenerateItems(); }
    void GenerateItems();
    // The tap on the hatchery: true when it hit an egg and ready eggs began hatching.
    bool ClickHatchEgg();
    // The nest reward: opens nest place count - 1 (2..17) as a new nest.
    void DisplayHatchedEggs(int count);
    // A completed upgrade cleared the upper floor.
    void CleanSundries();
    NestItem* GetFreeNest() const { return LastInState(HatchNestState::none); }
    NestItem* GetWillNest() const { return LastInState(HatchNestState::willUse); }
    bool IsFull() const;
    bool CanHatchNewAnt() const;
    int GetHatchingAntNum() const;

    // One pass of each routine.
    void LayOutNests();
    void EggHatchingPass();
    void EggHatchAni(NestItem* nest);
    void HatchAni(const std::vector<NestItem*>& queue);
    void EggHatchShakeAni(NestItem* nest, const glm::vec3& shakePos);
    void EggHatchComplete(NestItem* nest);
    void HatchFinish(AntType antType) { CountHatchedWorkAnt(this, antType); }

    // ---- the egg carriers ----
    int NeedAssiginAnt() override { return 0; }
    void AssiginAnt(EntityMoru* antEnt) override;
    void BackRest(EntityMoru* antEnt) override;
    void CreateCarryEggAnt(std::function<void(AntWorkEntity*)> callback, int serialId);
    void CreateTMPCarryEggAnt(std::function<void(AntWorkEntity*)> callback, int serialId, int buffId);
    void CarryEgg();
    // Sends the ant for a waiting egg when one is shown on the queen room floor and a nest
    // is free, reserving the nest; false when there is nothing to fetch.
    bool SendForEgg(AntWorkEntity* ant);
    void OnDisabled() override;

private:
    NestItem* LastInState(HatchNestState state) const;
    void AddNest(engine::GameObject* place, std::shared_ptr<UserNestInfo> record);
    void ShowFinger();
    void CloseFinger();
    engine::Routine InitializeRoom();
    engine::Routine EggHatching();
    engine::Routine StartCarryEgg();
    void ShowSoldier(AntType kind, const glm::vec3& at);
    void AddTMPBuffEvent(int buffId);
    void RemoveTMPBuffEvent(int buffId);

    EventSubscription m_OnAddBuff;
    EventSubscription m_OnRemoveBuff;
};

} // namespace Moru
