/*
 * Places one side's units in a formation around its origin and keeps the battle's centre and
 * rectangle. ReadFields stores child paths, OnCreate resolves them to transforms, and Embattle
 * then does the work for one side per call. It sorts the units into four blocks by class, works
 * out the depth at which each block starts, and has GridOffset or RowOffset give flat offsets that
 * Place turns into world positions. The rectangle and the centre are shared by both sides.
 */
#include "battles/fight/AntEmbattle.h"

#include <cmath>

#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "engine/Navigation.h"
#include "engine/SceneDocument.h"
#include "heroes/battle/SpecialAntBaseEntity.h"

namespace Moru {

namespace {
// Rounds up, so a started row counts as a full one: 11 units in 9 columns give 19 / 9 = 2 rows. No
// units give 0 rows.
int RowsFor(int n, int cols) {
    return cols > 0 ? (n + cols - 1) / cols : 0;
}
} // namespace

// Each read passes the present value as its fallback. The three paths are only kept here, because
// the child lookup waits for OnCreate.
void AntEmbattle::ReadFields(const engine::FieldReader& f) {
    m_PlayerOriginPath = f.String("playerOriginTR01", m_PlayerOriginPath);
    m_EnemyOriginPath = f.String("enemyOriginTR01", m_EnemyOriginPath);
    m_CenterPath = f.String("centerPos", m_CenterPath);
    rowSpacing = f.Float("rowSpacing", rowSpacing);
    colSpacing = f.Float("colSpacing", colSpacing);
    rowSpecialAntSpacing = f.Float("rowSpecialAntSpacing", rowSpecialAntSpacing);
    cols = f.Int("cols", cols);
    if (f.Has("rect")) {
        const glm::vec4 r = f.Vec4("rect");
        rect = {r.x, r.y, r.z, r.w};
    }
}

void AntEmbattle::OnCreate() {
    auto find = [this](const std::string& path) -> engine::Transform* {
        return path.empty() ? nullptr : transform()->FindChild(path);
    };
    // A point that is already set wins over its path; only an unset one is looked up.
    if (!playerOriginTR01) playerOriginTR01 = find(m_PlayerOriginPath);
    if (!enemyOriginTR01) enemyOriginTR01 = find(m_EnemyOriginPath);
    if (!centerPos) centerPos = find(m_CenterPath);
}

glm::vec3 AntEmbattle::GetCenterPos() const {
    engine::Transform* c = centerPos.Get();
    return c ? c->position() : glm::vec3(0.f);
}

// Needs a positive cols. With 9 columns 2.3 apart, a full row runs from -9.2 to 9.2. For n = 11
// the second row holds 2 units and shifts by 2.3 * 7 / 2 = 8.05, which puts them at -1.15 and
// 1.15.
glm::vec2 AntEmbattle::GridOffset(int k, int n, int rows, float z) const {
    const int r = k / cols;
    const int c = k % cols;
    float across = -colSpacing * float(cols - 1) / 2.f + colSpacing * float(c);
    // A short last row is centred.
    if (r == rows - 1 && n % cols != 0) across += colSpacing * float(cols - n % cols) / 2.f;
    return {across, z + rowSpacing * float(r)};
}

// Ignores cols, so the row grows as wide as n needs: three units stand at -2.3, 0 and 2.3.
glm::vec2 AntEmbattle::RowOffset(int i, int n, float z) const {
    return {colSpacing * (float(i) - float(n - 1) / 2.f), z};
}

// Warp goes first so that the agent and its transform move together; the position is set directly
// only when there is no agent or the warp fails.
void AntEmbattle::Place(engine::Transform* unit, const engine::Transform& origin, glm::vec2 offset) const {
    const glm::quat R = origin.rotation();
    const glm::vec3 target = origin.position() + R * glm::vec3(offset.x, 0.f, offset.y);
    auto* entity = InsectBaseEntity::Of(unit);
    engine::NavAgent* agent = entity ? entity->m_Agent.Get() : nullptr;
    if (!agent) agent = unit->gameObject()->Get<engine::NavAgent>();
    if (!agent || !agent->Warp(target)) unit->SetPosition(target);
    const glm::vec3 e = origin.euler();
    unit->SetEuler({e.x, e.y + 180.f, e.z});
}

void AntEmbattle::Embattle(const platform::TransformList& unitLst, CampType campType) {
    // The rectangle is 10 by 20 on the x and z axes with the centre in its middle, hence the
    // corner at -5 and -10. It is set before the origin check, so it is renewed even when no unit
    // can be placed.
    if (engine::Transform* c = centerPos.Get()) {
        const glm::vec3 p = c->position();
        rect = {p.x - 5.f, p.z - 10.f, 10.f, 20.f};
    }
    engine::Transform* origin = (campType == CampType::Player ? playerOriginTR01 : enemyOriginTR01).Get();
    if (!origin) return;

    std::vector<engine::Transform*> block1, block2, block3, block4;
    for (const auto& entry : unitLst) {
        engine::Transform* t = entry.Get();
        InsectBaseEntity* u = InsectBaseEntity::Of(t);
        if (!u) continue;
        // The first matching test decides the block, so the order matters if a class ever fits two
        // of them.
        if (dynamic_cast<AntShortSoldierEntity*>(u))
            block1.push_back(t);
        else if (dynamic_cast<SpecialAntShortEntity*>(u) || dynamic_cast<MonsterBaseEntity*>(u))
            block2.push_back(t);
        else if (dynamic_cast<AntRemoteSoldierEntity*>(u))
            block3.push_back(t);
        else if (dynamic_cast<SpecialAntRemoteEntity*>(u) || dynamic_cast<SpecialAntGarrisonEntity*>(u))
            block4.push_back(t);
    }
    const int a1 = int(block1.size()), a2 = int(block2.size()), a3 = int(block3.size()),
              a4 = int(block4.size());
    const int rows1 = RowsFor(a1, cols);
    const int rows3 = RowsFor(a3, cols);
    // An empty block still leaves its gap. With spacings of 1, 11 melee soldiers, 3 melee heroes
    // and 9 ranged soldiers give z2 = 3, z3 = 5 and z4 = 7.
    const float z2 = rowSpacing * float(rows1) + rowSpecialAntSpacing;
    const float z3 = z2 + rowSpacing * float(RowsFor(a2, cols)) + rowSpecialAntSpacing;
    // Block 3's rows are counted with the heroes' spacing here, as the formation always did.
    const float z4 = z3 + rowSpecialAntSpacing * float(rows3 + 1);

    for (int k = 0; k < a1; ++k)
        Place(block1[k], *origin, GridOffset(k, a1, rows1, 0.f));
    for (int i = 0; i < a2; ++i)
        Place(block2[i], *origin, RowOffset(i, a2, z2));
    for (int k = 0; k < a3; ++k)
        Place(block3[k], *origin, GridOffset(k, a3, rows3, z3));
    for (int i = 0; i < a4; ++i)
        Place(block4[i], *origin, RowOffset(i, a4, z4));
}

} // namespace Moru
