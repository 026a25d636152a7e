#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/EnumInfo.h"
#include "core/GameEnums.h"
#include "core/Singleton.h"
#include "save/records/SaveInsectBaseData.h"
#include "engine/Navigation.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Moru {

#define MORU_AREA_TYPE_(X) X(Square, 0) X(Circle, 1)
MORU_DEFINE_ENUM(AreaType, MORU_AREA_TYPE_)

// One fighter as the battle lines place it: what kind it is, and how it is moved.
struct ArrangeUnit {
    enum class Kind { RemoteSoldier, ShortSoldier, Hero };
    engine::Transform* transform = nullptr;
    engine::NavAgent* agent = nullptr; // teleported when set, else the transform is moved
    Kind kind = Kind::Hero;
    SpecialAntType heroType = SpecialAntType::None;
};

// The named anchor points and areas of the home scene, below its object "Map/Point":
// where each job's ants are born and rest, where soil is stacked, where soldiers queue
// and fighters line up. An area is an anchor whose local scale gives its size.
class PointMgr : public SingletonOfMono<PointMgr> {
public:
    engine::Ref<engine::Transform> m_pointParentTr;
    engine::Ref<engine::Transform> stackPoint;
    engine::Ref<engine::Transform> digBornPoint;
    engine::Ref<engine::Transform> plantAntBornPoint;
    engine::Ref<engine::Transform> meatBornPoint;
    engine::Ref<engine::Transform> queenBornPoint;
    engine::Ref<engine::Transform> hallIdlePoint;
    engine::Ref<engine::Transform> medicalCurePoint;
    engine::Ref<engine::Transform> escapePointTr;
    engine::Ref<engine::Transform> tmpParent;
    engine::Ref<engine::Transform> plantBlockCarryTargetPoint;
    engine::Ref<engine::Transform> plantBlockPutRandomPoint;
    engine::Ref<engine::Transform> mushroomBornPoint01;
    engine::Ref<engine::Transform> mushroomBornPoint02;
    engine::Ref<engine::Transform> queenEggPoints;
    engine::Ref<engine::Transform> eggAntWaitPos;
    engine::Ref<engine::Transform> insectNestPoint;
    engine::Ref<engine::Transform> monsterInvadePoint;
    engine::Ref<engine::Transform> invadePoint01;
    engine::Ref<engine::Transform> invadePoint02;
    engine::Ref<engine::Transform> invadePoint03;
    engine::Ref<engine::Transform> invadePoint04;
    engine::Ref<engine::Transform> invadePoint05;
    engine::Ref<engine::Transform> deadCarryPoint;
    engine::Ref<engine::Transform> antHolePointTr;
    // Where the ant hole is; the origin while there are no scene points.
    static glm::vec3 AntHolePos();
    engine::Ref<engine::Transform> meatStorePointTr;
    engine::Ref<engine::Transform> plantBornPoint;
    engine::Ref<engine::Transform> soldierPatrolPoint;
    engine::Ref<engine::Transform> shortSoldierdefPoint;
    engine::Ref<engine::Transform> remoteSoldierDefPoint;
    engine::Ref<engine::Transform> honeydewPoint01;
    engine::Ref<engine::Transform> honeydewPoint02;
    engine::Ref<engine::Transform> honeydewPath;
    engine::Ref<engine::Transform> huntingPoint;
    engine::Ref<engine::Transform> antSoulPoint;
    engine::Ref<engine::Transform> deathSoldierPoint;
    engine::Ref<engine::Transform> pgyInitPoint;

    // The anchors are looked for when the component is created and, when the map is
    // laid out after it, again at its first use; each one missing is logged by name.
    void OnCreate() override;
    void OnStart() override;
    bool IsResolved() const { return m_Resolved; }
    // Finds the anchors now when they were not found yet (before reading the fields).
    void EnsureResolved() {
        if (!m_Resolved) Resolve(true);
    }

    // Random points (uniform, bounds included).
    glm::vec3 GetRandomPosition(const engine::Transform* rangeTr, AreaType areaType);
    glm::vec3 GetHallRandomPos();
    glm::vec3 GetDigAntBornRandomPoint();
    glm::vec3 GetPlantAntBornRandomPoint();
    glm::vec3 GetMeatAntBornRandomPoint();
    glm::vec3 GetSoilStackRandomPoint();
    glm::vec3 GetDeathSoldierPoint();
    glm::vec3 GetShortSoldierRandomPoint();
    glm::vec3 GetRemoteSoldierRandomPoint();
    glm::vec3 GetMushroomBornRandomPoint();
    glm::vec3 GetInsectNestRandomPoints(int nestId);

    // Fixed points and children.
    glm::vec3 GetInsectNestPoints(int nestId);
    glm::vec3 GetSoldierWaitCureQueuePoint(int waitIndex);
    glm::vec3 GetMushroomCarryTargetPoint(int num);
    glm::vec3 GetCarryMushroomAntBornPos() const { return {100000.f, 0.f, 0.f}; }
    glm::vec3 GetCarryMushroomAntShowPos();
    glm::vec3 GetDeadCarryPos(int index);
    engine::Transform* GetMeatStoreTargetPos(int index);
    engine::Transform* GetEggShakeAniPos(int index);
    engine::Transform* GetQueenRoomEggShakeAniPos();
    // The child at that path below "Map/Point".
    engine::Transform* GetChild(const std::string& childName);
    engine::Transform* GetGuardPosTR(int posId);
    static float GetMaximumScale(const engine::Transform* rangeTr);

    // Point lists, in child order.
    std::vector<glm::vec3> GetHoneydewPos(bool isLand, RoomType roomType);
    std::vector<glm::vec3> CollectPath();
    std::vector<glm::vec3> GetDefPatrolPath();

    // Battle lines: every unit is teleported and turned.
    void AntArrange(const std::vector<ArrangeUnit>& fightAntLst, const engine::Transform* startTr);
    // In three lines by hero class at the camp's fight anchor; a scene of its own passes
    // its anchor as base (null: the colony's).
    void AntArrange(const std::vector<ArrangeUnit>& fightAntLst, CampType campType,
                    const engine::Transform* base = nullptr);
    void MonsterArrange(const std::vector<ArrangeUnit>& lst, const engine::Transform* startTR);
    void MonsterArrange(const std::vector<ArrangeUnit>& lst);

    // The line arithmetic. Slot k of a line of n lies (-1)^k x SlotOffset(n, k) from the
    // line's middle; the line bends back at its ends by GetSortPosZ.
    static float SlotOffset(int n, int k);
    static float SlotSign(int k) { return k % 2 == 0 ? 1.f : -1.f; }
    static float GetSortPosZ(int count, int index, float interval);
    // The local offsets (x, 0, z) of n remote (rowStep +1) or melee (rowStep -1) soldiers
    // in rows of 15, then 16, starting at firstRow.
    static std::vector<glm::vec3> SoldierRows(int n, int firstRow, int rowStep);

private:
    void Resolve(bool report);
    engine::Transform* Child(const engine::Transform* parent, const std::string& path) const;
    static glm::vec3 PositionOf(const engine::Transform* t) { return t ? t->position() : glm::vec3(0.f); }
    static void Place(const ArrangeUnit& unit, const glm::vec3& pos, const glm::vec3& facing);

    bool m_Resolved = false;
};

} // namespace Moru
