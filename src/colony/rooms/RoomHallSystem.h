#pragma once
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "colony/rooms/HallFoodEntity.h"
#include "colony/rooms/RoomHallEntity.h"
#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "save/records/SaveRoomData.h"
#include "shell/ISystem.h"

namespace Moru {

// The hall, where every production job delivers: each delivery grows the pile of its
// kind, and a tap banks every pile into the bag. It owns the hall record, the pile
// entity, the hall model and, until the first rooms open, the spider web.
class RoomHallSystem : public BaseSystem<RoomHallSystem, SaveRoomHallData> {
public:
    static constexpr int SpiderWebEntityId = 50002;
    static constexpr int CollectSoundId = 10011;

    engine::Ref<RoomHallEntity> entity;
    int entityId = 0;
    int spiderWebId = 0;
    engine::Ref<HallFoodEntity> hallFoodEntity;
    engine::RayHit hit;

    void BuildScene(std::function<void(int)> callBack) override;
    void Init() override {}
    void DelayStart() override {}
    void CreateFood() {}
    void StartDig(int digPosId) { (void)digPosId; }

    // One delivery: the pile's count grows by modelCount and its amount by foodNum.
    void AddFood(int modelCount, const IdleNum& foodNum, HallFoodType hallFoodType);
    // One crystal delivery, to the pile whose bag item is itemId.
    void AddMine(int itemId, const IdleNum& num);
    // The tap: banks every pile that holds something, one every 0.25 s of game time.
    bool CollectFood(bool noCheckRay);
    static int GetFlyCount(int modelCount);
    void GenerateItem();
    void GenerateSpiderWeb();
    // Grows the decorations of the hall table row of the level the hall leaves.
    void DisplayHallItem(const std::string& decorateName);

    // The pile of a crystal item (none for another item).
    static bool HallFoodTypeOfItem(int itemId, HallFoodType& type);

private:
    void BankStep(HallFoodType type);
    // Raised by 1 when a tap finds piles, so the floating amounts start above them.
    glm::vec3 m_StartOffset{0.f};
};

} // namespace Moru
