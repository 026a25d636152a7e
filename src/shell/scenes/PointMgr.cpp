/*
 * Finds the anchor objects below "Map/Point" and turns them into positions: random points in an
 * area, fixed points, child lists and battle line slots. Resolve fills the anchor fields in one
 * pass, and the getters that read them call EnsureResolved first, so they work even when the map
 * was laid out after this component. A missing anchor is a null field, from which the getters make
 * the origin, a null transform or an empty list. The arranging methods share the slot arithmetic
 * of SlotOffset, SlotSign and GetSortPosZ, and move units through Place.
 */
#include "shell/scenes/PointMgr.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Rng.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "save/records/SaveWorldMgr.h"

namespace Moru {

// Static, so it can be asked while no instance exists. It starts no search of its own: until the
// anchors are resolved the field is null and the answer is the origin.
glm::vec3 PointMgr::AntHolePos() {
    PointMgr* points = Instance();
    return points && points->antHolePointTr ? points->antHolePointTr->position() : glm::vec3(0.f);
}

namespace {

// Every anchor the registry resolves: its field and its path below "Map/Point".
struct Anchor {
    // A pointer to member, so that Resolve can fill the fields of any instance in one loop.
    engine::Ref<engine::Transform> PointMgr::*field;
    const char* path;
};
// Resolve fills the fields listed here, plus m_pointParentTr. A new anchor needs both a field and
// a row, or its field stays null. Each path starts at "Map/Point", so the order of the rows does
// not matter.
constexpr Anchor kAnchors[] = {
    {&PointMgr::stackPoint, "StackPoint"},
    {&PointMgr::digBornPoint, "DigBornPoint"},
    {&PointMgr::plantAntBornPoint, "PlantAntBornPoint"},
    {&PointMgr::meatBornPoint, "MeatBornPoint"},
    {&PointMgr::queenBornPoint, "QueenBornPoint"},
    {&PointMgr::hallIdlePoint, "HallIdlePoint"},
    {&PointMgr::medicalCurePoint, "MedicalCarePoint"},
    {&PointMgr::escapePointTr, "EscapePoint"},
    {&PointMgr::tmpParent, "TMPParent"},
    {&PointMgr::plantBlockCarryTargetPoint, "PlantStorePoint/PlantBlockCarryTargetPoint"},
    {&PointMgr::plantBlockPutRandomPoint, "PlantStorePoint/PlantBlockPutRandomPoint"},
    {&PointMgr::mushroomBornPoint01, "PlantStorePoint/MushroomBornPoint01"},
    {&PointMgr::mushroomBornPoint02, "PlantStorePoint/MushroomBornPoint02"},
    {&PointMgr::queenEggPoints, "EggsPoint"},
    {&PointMgr::eggAntWaitPos, "EggAntWaitPoint"},
    {&PointMgr::insectNestPoint, "InsectNestPoint"},
    {&PointMgr::monsterInvadePoint, "InvadePoint"},
    {&PointMgr::invadePoint01, "InvadePoint/InvadeGatherPoint"},
    {&PointMgr::invadePoint02, "InvadePoint/InvadeGatherPoint02"},
    {&PointMgr::invadePoint03, "InvadePoint/InvadeGatherPoint03"},
    {&PointMgr::invadePoint04, "InvadePoint/InvadeGatherPoint04"},
    {&PointMgr::invadePoint05, "InvadePoint/InvadeGatherPoint05"},
    {&PointMgr::deadCarryPoint, "DeadCarryPoint"},
    {&PointMgr::antHolePointTr, "HolePoint"},
    {&PointMgr::meatStorePointTr, "MeatStorePoint"},
    {&PointMgr::plantBornPoint, "PlantBornPoint"},
    {&PointMgr::soldierPatrolPoint, "SoldierDefPoint/PatrolPoint"},
    {&PointMgr::shortSoldierdefPoint, "SoldierDefPoint/ShortSoldierDefPoint"},
    {&PointMgr::remoteSoldierDefPoint, "SoldierDefPoint/RemoteSoldierDefPoint"},
    {&PointMgr::honeydewPoint01, "HoneyPoint/land"},
    {&PointMgr::honeydewPoint02, "HoneyPoint/underground"},
    {&PointMgr::honeydewPath, "HoneyPoint/CollectPath"},
    {&PointMgr::huntingPoint, "SoldierHuntingPoint"},
    {&PointMgr::antSoulPoint, "RoomPoint/AntSoulPoint"},
    {&PointMgr::deathSoldierPoint, "DeathSoldierPoint"},
    {&PointMgr::pgyInitPoint, "PGYInitPoint"},
};

// Searches the scene of the component's own object first, so a "Map" in another open scene is not
// preferred to it. A root "Map" without a "Point" does not end that search.
engine::Transform* FindMapPoint(const engine::GameObject* self) {
    if (engine::Scene* scene = self->scene())
        for (engine::GameObject* root : scene->Roots())
            if (root->name() == "Map")
                if (engine::Transform* point = root->transform()->FindChild("Point")) return point;
    // Reached when the object has no scene or its scene has no such root. The "Map" found by name
    // may lack a "Point" too, and then the result is null.
    if (engine::GameObject* map = engine::Query::FindByName("Map"))
        return map->transform()->FindChild("Point");
    return nullptr;
}

// Copies the positions of the direct children, in child order. A null parent gives an empty list,
// so callers can pass a failed lookup straight in.
std::vector<glm::vec3> ChildPositions(const engine::Transform* parent) {
    std::vector<glm::vec3> out;
    if (!parent) return out;
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        out.push_back(parent->Child(i)->position());
    return out;
}

// Nest ids count from 0 and the scene's names from 1, padded to two digits: id 0 gives "point01",
// id 8 "point09", id 9 "point10".
std::string NestPointName(int nestId) {
    const int n = nestId + 1;
    return (n < 10 ? "point0" : "point") + std::to_string(n);
}

} // namespace

// A silent first try: without a map nothing is logged and m_Resolved stays false, which leaves the
// search open for OnStart or the first getter.
void PointMgr::OnCreate() {
    Resolve(false);
}

void PointMgr::OnStart() {
    EnsureResolved();
}

// Fills the anchor fields from the scene. The report flag matters only when "Map/Point" itself is
// absent; a single missing anchor below it is logged either way and leaves its field null.
void PointMgr::Resolve(bool report) {
    engine::Transform* parent = FindMapPoint(gameObject());
    if (!parent) {
        // The map may lie after this object in the scene: looked for again at first use.
        if (report) {
            engine::Log::Error("PointMgr: the scene has no anchor Map/Point");
            // Marks the failed search as done, so the error is logged once and later getters do
            // not search the scene again. They then work with null anchors.
            m_Resolved = true;
        }
        return;
    }
    m_pointParentTr = parent;
    for (const Anchor& a : kAnchors) {
        engine::Transform* t = parent->FindChild(a.path);
        this->*a.field = t;
        if (!t) engine::Log::Error(std::string("PointMgr: the scene has no anchor Map/Point/") + a.path);
    }
    // A piece being bitten waits under TMPParent, one an ant at most: room for every work
    // ant's, so a bite in play grows no list.
    if (engine::Transform* t = tmpParent.Get(); t && SaveWorldMgr::Instance().SaveData())
        t->ReserveChildren(t->ChildCount() +
                           size_t(std::max(0, SaveWorldMgr::Instance().GetTotalWorkAntNum())));
    m_Resolved = true;
}

// Lets lookups be chained: a null parent gives null, as a missing child does, so the callers need
// one check for both.
engine::Transform* PointMgr::Child(const engine::Transform* parent, const std::string& path) const {
    return parent ? parent->FindChild(path) : nullptr;
}

// ---- random points ----------------------------------------------------------------------

glm::vec3 PointMgr::GetRandomPosition(const engine::Transform* rangeTr, AreaType areaType) {
    // Without an area the answer is the origin, which a caller cannot tell from a real point
    // there.
    if (!rangeTr) return glm::vec3(0.f);
    const glm::vec3 centre = rangeTr->position();
    if (areaType == AreaType::Circle) {
        glm::vec3 direction(engine::Rng::Float(-1.f, 1.f), 0.f, engine::Rng::Float(-1.f, 1.f));
        // The radius reaches half the larger of the x and z scales: a local scale of (4, 1, 2)
        // gives up to 2. It is drawn evenly and apart from the direction, so points lie denser
        // near the centre.
        const float radius = engine::Rng::Float(0.f, GetMaximumScale(rangeTr));
        // Both draws at zero give no direction: the centre.
        if (glm::length(direction) <= 0.f) return centre;
        direction = glm::normalize(direction);
        return centre + rangeTr->rotation() * (direction * radius);
    }
    if (areaType == AreaType::Square) {
        // The local scale is the full side length, hence draws of half a side each way: a scale of
        // (4, 1, 2) gives x within 2 and z within 1 of the centre, before the anchor's rotation is
        // applied.
        const glm::vec3 scale = rangeTr->localScale();
        const float x = engine::Rng::Float(-0.5f, 0.5f) * scale.x;
        const float z = engine::Rng::Float(-0.5f, 0.5f) * scale.z;
        return centre + rangeTr->rotation() * glm::vec3(x, 0.f, z);
    }
    return centre;
}

// Picks a point in the hall area and drops it onto the ground. The ray starts 0.8 above the point
// and runs 2 down, so it finds "RayHit" surfaces to 1.2 below it; with no hit the point is used as
// drawn.
glm::vec3 PointMgr::GetHallRandomPos() {
    EnsureResolved();
    const glm::vec3 p = GetRandomPosition(hallIdlePoint.Get(), AreaType::Square);
    engine::RayHit hit;
    if (engine::Physics::RayCast(p + glm::vec3(0.f, 0.8f, 0.f), glm::vec3(0.f, -1.f, 0.f), 2.f,
                                 engine::Layers::Mask({"RayHit"}), hit))
        return hit.point;
    return p;
}

glm::vec3 PointMgr::GetDigAntBornRandomPoint() {
    EnsureResolved();
    return GetRandomPosition(digBornPoint.Get(), AreaType::Circle);
}

glm::vec3 PointMgr::GetPlantAntBornRandomPoint() {
    EnsureResolved();
    return GetRandomPosition(plantAntBornPoint.Get(), AreaType::Circle);
}

glm::vec3 PointMgr::GetMeatAntBornRandomPoint() {
    EnsureResolved();
    return GetRandomPosition(meatBornPoint.Get(), AreaType::Circle);
}

glm::vec3 PointMgr::GetSoilStackRandomPoint() {
    EnsureResolved();
    return GetRandomPosition(stackPoint.Get(), AreaType::Circle);
}

glm::vec3 PointMgr::GetDeathSoldierPoint() {
    EnsureResolved();
    return GetRandomPosition(deathSoldierPoint.Get(), AreaType::Circle);
}

// Uses the child "ShortSoldierPoint" directly below "Map/Point", not the field
// shortSoldierdefPoint. That child has no row in kAnchors, so its absence is not logged and gives
// the origin. GetRemoteSoldierRandomPoint works the same way.
glm::vec3 PointMgr::GetShortSoldierRandomPoint() {
    EnsureResolved();
    return GetRandomPosition(Child(m_pointParentTr.Get(), "ShortSoldierPoint"), AreaType::Circle);
}

glm::vec3 PointMgr::GetRemoteSoldierRandomPoint() {
    EnsureResolved();
    return GetRandomPosition(Child(m_pointParentTr.Get(), "RemoteSoldierPoint"), AreaType::Circle);
}

// Chooses one of the two areas with even chance, whatever their sizes, then a point inside it.
glm::vec3 PointMgr::GetMushroomBornRandomPoint() {
    EnsureResolved();
    const bool first = engine::Rng::Unit() < 0.5f;
    return GetRandomPosition(first ? mushroomBornPoint01.Get() : mushroomBornPoint02.Get(), AreaType::Square);
}

glm::vec3 PointMgr::GetInsectNestRandomPoints(int nestId) {
    EnsureResolved();
    return GetRandomPosition(Child(insectNestPoint.Get(), NestPointName(nestId)), AreaType::Circle);
}

// ---- fixed points ------------------------------------------------------------------------

glm::vec3 PointMgr::GetInsectNestPoints(int nestId) {
    EnsureResolved();
    engine::Log::Debug(">>>>>>>nestId:" + std::to_string(nestId));
    // A missing nest point gives the origin and only a debug message, so the result alone does not
    // show the failure.
    if (engine::Transform* t = Child(insectNestPoint.Get(), NestPointName(nestId))) return t->position();
    engine::Log::Debug(Format(">>>>>>can not find nest point {0}", nestId + 1));
    return glm::vec3(0.f);
}

// Places waiting soldiers in files of ten around the cure point. The -1 puts index 1 on the anchor
// itself and index 0 one step before it. Index 12 has a = 1 and b = 1, which gives x - 0.62 and y
// + 0.1. The z is fixed, so the anchor's own z has no effect.
glm::vec3 PointMgr::GetSoldierWaitCureQueuePoint(int waitIndex) {
    EnsureResolved();
    const glm::vec3 p = PositionOf(medicalCurePoint.Get());
    const float a = float(waitIndex % 10 - 1);
    const float b = float(waitIndex / 10);
    return {p.x - 0.32f * a - 0.3f * b, p.y + 0.6f * a - 0.5f * b, 6.95f};
}

// The "0" in the name is fixed, not padding: num 1 looks for "MushroomCarryTargetPoint01", and 10
// would look for "MushroomCarryTargetPoint010". GetEggShakeAniPos builds its names likewise.
glm::vec3 PointMgr::GetMushroomCarryTargetPoint(int num) {
    EnsureResolved();
    return PositionOf(
        Child(m_pointParentTr.Get(), "PlantStorePoint/MushroomCarryTargetPoint0" + std::to_string(num)));
}

glm::vec3 PointMgr::GetCarryMushroomAntShowPos() {
    EnsureResolved();
    return PositionOf(Child(m_pointParentTr.Get(), "PlantStorePoint/MushroomBornPoint02"));
}

glm::vec3 PointMgr::GetDeadCarryPos(int index) {
    EnsureResolved();
    return PositionOf(Child(deadCarryPoint.Get(), "pos" + std::to_string(index)));
}

// Gives the transform itself, null when there is no such child, so the caller must check it before
// use.
engine::Transform* PointMgr::GetMeatStoreTargetPos(int index) {
    EnsureResolved();
    return Child(meatStorePointTr.Get(), "TargetPoint" + std::to_string(index));
}

engine::Transform* PointMgr::GetEggShakeAniPos(int index) {
    EnsureResolved();
    return Child(m_pointParentTr.Get(), "EggShakePoint0" + std::to_string(index));
}

engine::Transform* PointMgr::GetQueenRoomEggShakeAniPos() {
    EnsureResolved();
    return Child(m_pointParentTr.Get(), "QueenEggLayAniPos");
}

engine::Transform* PointMgr::GetChild(const std::string& childName) {
    EnsureResolved();
    return Child(m_pointParentTr.Get(), childName);
}

engine::Transform* PointMgr::GetGuardPosTR(int posId) {
    EnsureResolved();
    return Child(m_pointParentTr.Get(), "GuardPoint/pos" + std::to_string(posId));
}

// Half the larger of the x and z local scales, which GetRandomPosition takes as the radius of a
// circle area. The y scale is not counted.
float PointMgr::GetMaximumScale(const engine::Transform* rangeTr) {
    if (!rangeTr) return 0.f;
    const glm::vec3 s = rangeTr->localScale();
    return std::max(s.x, s.z) / 2.f;
}

// ---- point lists -------------------------------------------------------------------------

std::vector<glm::vec3> PointMgr::GetHoneydewPos(bool isLand, RoomType roomType) {
    EnsureResolved();
    if (isLand) return ChildPositions(honeydewPoint01.Get());
    // Every case that goes on to the lookup sets the name, and the default returns before it. A
    // new case must do one or the other, since a std::string cannot be built from null.
    const char* name = nullptr;
    switch (roomType) {
    case RoomType::WorkAnt:
        name = "workAnt";
        break;
    case RoomType::SpecialHatch:
        name = "specialHatch";
        break;
    case RoomType::Mine1_Fire:
        name = "medical";
        break;
    case RoomType::Mine2_Ice:
        name = "soldierAnt";
        break;
    case RoomType::Mine3_Poison:
        name = "train";
        break;
    case RoomType::Mine4_Electric:
        name = "antSoul";
        break;
    case RoomType::Mine5_Physical:
        name = "variation";
        break;
    default:
        return {};
    }
    return ChildPositions(Child(honeydewPoint02.Get(), name));
}

std::vector<glm::vec3> PointMgr::CollectPath() {
    EnsureResolved();
    return ChildPositions(honeydewPath.Get());
}

std::vector<glm::vec3> PointMgr::GetDefPatrolPath() {
    EnsureResolved();
    return ChildPositions(soldierPatrolPoint.Get());
}

// ---- battle lines ------------------------------------------------------------------------

float PointMgr::SlotOffset(int n, int k) {
    if (n % 2 == 1) return float(k / 2);
    return float((k + 1) / 2) - 0.5f;
}

// The bend grows with the square of the offset until 0.15 * a reaches 1, then in a straight line.
// With interval 0.5, an offset of 2 gives 0.3 and an offset of 7 gives 3.5. The lower bound keeps
// a negative offset from bending the line.
float PointMgr::GetSortPosZ(int count, int index, float interval) {
    const float a = SlotOffset(count, index);
    return a * interval * std::min(std::max(0.15f * a, 0.f), 1.f);
}

std::vector<glm::vec3> PointMgr::SoldierRows(int n, int firstRow, int rowStep) {
    std::vector<glm::vec3> out;
    // The more soldiers in all, the closer they stand: 10 give a factor of 0.7, and from 17 on it
    // stays at 0.5. It narrows x only, not the row distance or the bend.
    const float s = std::clamp(1.f - 0.03f * float(n), 0.5f, 1.f);
    int row = firstRow;
    int k = 1;
    for (int i = 0; i < n; ++i) {
        // Offsets use the total count n, not the number in this row. With n = 20 and firstRow 4,
        // the first two soldiers stand at x -0.25 and 0.25, the first fifteen fill row 4 and the
        // other five go to row 4 + rowStep.
        out.emplace_back(s * SlotSign(k) * SlotOffset(n, k), 0.f, float(row) + GetSortPosZ(n, k, 0.5f));
        if (++k > 15) {
            // Each further row runs its slots from 0.
            k = 0;
            row += rowStep;
        }
    }
    return out;
}

// An agent is warped instead of moving its transform, so that it is put on the spot by the
// navigation. A unit without a transform is skipped, though it still takes up its slot in the
// line.
void PointMgr::Place(const ArrangeUnit& unit, const glm::vec3& pos, const glm::vec3& facing) {
    if (!unit.transform) return;
    if (unit.agent)
        unit.agent->Warp(pos);
    else
        unit.transform->SetPosition(pos);
    unit.transform->SetRotation(engine::Quat::LookRotation(facing));
}

void PointMgr::AntArrange(const std::vector<ArrangeUnit>& fightAntLst, const engine::Transform* startTr) {
    if (!startTr) return;
    const glm::vec3 origin = startTr->position();
    const glm::quat rot = startTr->rotation();
    const glm::vec3 facing(0.f, 0.f, -1.f);
    // The lists point into fightAntLst, which must stay unchanged during the call. The kind is
    // tested before the hero type, so whoever is neither soldier nor ShortTank ends up in heroes.
    std::vector<const ArrangeUnit*> remote, melee, tanks, heroes;
    for (const ArrangeUnit& u : fightAntLst) {
        if (u.kind == ArrangeUnit::Kind::RemoteSoldier)
            remote.push_back(&u);
        else if (u.kind == ArrangeUnit::Kind::ShortSoldier)
            melee.push_back(&u);
        else if (u.heroType == SpecialAntType::ShortTank)
            tanks.push_back(&u);
        else
            heroes.push_back(&u);
    }
    auto heroLine = [&](const std::vector<const ArrangeUnit*>& line) {
        const int n = int(line.size());
        for (int k = 1; k <= n; ++k) {
            // Positions turn with the start anchor, while the facing stays along world -z. Three
            // heroes stand at x 0, 2 and -2, the outer two at z 2.03 because of the bend.
            const glm::vec3 local(2.f * SlotSign(k) * SlotOffset(n, k), 0.f, 2.f + GetSortPosZ(n, k, 0.2f));
            Place(*line[size_t(k - 1)], origin + rot * local, facing);
        }
    };
    heroLine(tanks);
    heroLine(heroes);
    // Heroes stand around z 2, so the remote rows begin at 4 to leave them room. Remote rows go on
    // from there in steps of +1, melee rows from 0 in steps of -1.
    const int firstRow = heroes.empty() ? 2 : 4;
    auto rows = [&](const std::vector<const ArrangeUnit*>& units, int first, int step) {
        const std::vector<glm::vec3> local = SoldierRows(int(units.size()), first, step);
        for (size_t i = 0; i < units.size(); ++i)
            Place(*units[i], origin + rot * local[i], facing);
    };
    rows(remote, firstRow, 1);
    rows(melee, 0, -1);
}

void PointMgr::AntArrange(const std::vector<ArrangeUnit>& fightAntLst, CampType campType,
                          const engine::Transform* base) {
    const bool player = campType == CampType::Player;
    if (!base) {
        EnsureResolved();
        base = Child(m_pointParentTr.Get(),
                     player ? "FightPoint/SoldierDefaultPos" : "FightPoint/MonsterDefaultPos");
    }
    if (!base || fightAntLst.empty()) return;
    const float d = player ? 1.f : -1.f;
    const glm::vec3 facing(0.f, 0.f, player ? -1.f : 1.f);
    const glm::vec3 origin = base->position();
    const glm::quat rot = base->rotation();
    // Every unit is turned before the lines are filled, because one whose hero type is not in the
    // order below gets no slot: it keeps its position but still faces the right way.
    for (const ArrangeUnit& u : fightAntLst)
        if (u.transform) u.transform->SetRotation(engine::Quat::LookRotation(facing));
    const SpecialAntType order[] = {SpecialAntType::ShortTank, SpecialAntType::Garrison,
                                    SpecialAntType::RemoteTank};
    // The lines follow each other along local z, at 0, 1, 2 for the player and 0, -1, -2 for
    // another camp, in the sequence of order.
    const float rowZ[] = {0.f, d, 2.f * d};
    for (int line = 0; line < 3; ++line) {
        std::vector<const ArrangeUnit*> units;
        for (const ArrangeUnit& u : fightAntLst)
            if (u.heroType == order[line]) units.push_back(&u);
        const int n = int(units.size());
        for (int k = 1; k <= n; ++k) {
            const glm::vec3 local(1.5f * SlotSign(k) * SlotOffset(n, k), 0.f,
                                  GetSortPosZ(n, k, 0.2f) + rowZ[line]);
            Place(*units[size_t(k - 1)], origin + rot * local, facing);
        }
    }
}

// Lines the units up along world x, one unit apart, without the anchor's rotation or any bend.
// Four units stand at x -0.5, 0.5, -1.5 and 1.5 from the start.
void PointMgr::MonsterArrange(const std::vector<ArrangeUnit>& lst, const engine::Transform* startTR) {
    if (!startTR) return;
    const glm::vec3 start = startTR->position();
    const int n = int(lst.size());
    for (int i = 0; i < n; ++i) {
        const int k = i + 1;
        Place(lst[size_t(i)], {start.x + SlotSign(k) * SlotOffset(n, k), start.y, start.z},
              glm::vec3(0.f, 0.f, 1.f));
    }
}

void PointMgr::MonsterArrange(const std::vector<ArrangeUnit>& lst) {
    EnsureResolved();
    MonsterArrange(lst, Child(m_pointParentTr.Get(), "FightPoint/MonsterDefaultPos"));
}

} // namespace Moru
