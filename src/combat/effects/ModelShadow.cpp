/*
 * Start-up code for three scene components: one merges a model's meshes through a combiner, the
 * other two scatter clones of a template object under themselves. Both scatterers find the
 * template and place copies through the same two helpers, so ReadFields has to supply the
 * template's name before OnStart unless ObjCreate is already set. FlyGroup also keeps its copies'
 * steering components and runs them on each update, while FlyObjectGroup has nothing left to do
 * after OnStart.
 */
#include "combat/effects/ModelShadow.h"

#include "combat/tasks/WanderTasks.h"
#include "engine/GameObject.h"
#include "engine/Rng.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"

namespace Moru {

namespace {

engine::GameObject* Named(const std::string& name) {
    return name.empty() ? nullptr : engine::Query::FindByName(name);
}

// A copy of the template under the group at (x, y, 0) with no rotation.
engine::GameObject* CopyAt(const engine::GameObject& source, engine::GameObject* group, float range) {
    // The two draws are independent, so copies fill a square and not a disc: a range of 3 spreads
    // them from -3 to 3 on both axes.
    const float x = engine::Rng::Float(-range, range);
    const float y = engine::Rng::Float(-range, range);
    engine::GameObject* copy = engine::Clone(source, group, false);
    copy->transform()->SetPose({x, y, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    return copy;
}

} // namespace

// ---- ModelShadow ----

void ModelShadow::OnStart() {
    showShadow = false;
    if (combineMeshType == CombineMeshType::none) return;
    // A combiner already on the object is reused; otherwise otherMesh adds a CombineMeshTool and
    // the remaining types a SkinnedMeshCombine.
    CombineMeshBase* combiner = gameObject()->Get<CombineMeshBase>();
    if (!combiner) {
        if (combineMeshType == CombineMeshType::otherMesh)
            combiner = gameObject()->AddComponent<CombineMeshTool>();
        else
            combiner = gameObject()->AddComponent<SkinnedMeshCombine>();
    }
    combineBase = combiner;
    combiner->StartCombineMesh(transform(), gameObject()->layer());
}

void ModelShadow::ReadFields(const engine::FieldReader& f) {
    combineMeshType = CombineMeshType(f.Int("combineMeshType", int(combineMeshType)));
}

// ---- FlyGroup ----

void FlyGroup::OnStart() {
    if (!ObjCreate) ObjCreate = Named(m_ObjName);
    m_lstFlock.clear();
    const engine::GameObject* source = ObjCreate.Get();
    if (!source) return;
    for (int i = 0; i < CountsToCreate; ++i) {
        engine::GameObject* copy = CopyAt(*source, gameObject(), 3.f);
        auto* member = copy->Get<FlockBehavior>();
        // A copy without a FlockBehavior stays under the group but is left out of the list, so
        // OnUpdate does not steer it.
        if (!member) continue;
        member->MoveSpeed = MoveSpeed;
        member->desiredSeparation = desiredSeparation;
        member->MaxForce = MaxForce;
        member->neighbordist = neighborDist;
        member->BorderVallue = BorderVallue;
        m_lstFlock.emplace_back(member);
    }
}

void FlyGroup::OnUpdate() {
    // A reference that yields null is skipped, so losing one member does not stop the others.
    for (auto& member : m_lstFlock)
        if (FlockBehavior* m = member.Get()) m->run();
}

void FlyGroup::ReadFields(const engine::FieldReader& f) {
    m_ObjName = f.String("ObjCreate", m_ObjName);
    CountsToCreate = f.Int("CountsToCreate", CountsToCreate);
    MoveSpeed = f.Float("MoveSpeed", MoveSpeed);
    desiredSeparation = f.Float("desiredSeparation", desiredSeparation);
    MaxForce = f.Float("MaxForce", MaxForce);
    neighborDist = f.Float("neighborDist", neighborDist);
    BorderVallue = f.Float("BorderVallue", BorderVallue);
}

// ---- FlyObjectGroup ----

void FlyObjectGroup::OnStart() {
    if (!ObjCreate) ObjCreate = Named(m_ObjName);
    const engine::GameObject* source = ObjCreate.Get();
    if (!source) return;
    for (int i = 0; i < CountsToCreate; ++i)
        CopyAt(*source, gameObject(), RandomArea);
}

void FlyObjectGroup::ReadFields(const engine::FieldReader& f) {
    m_ObjName = f.String("ObjCreate", m_ObjName);
    CountsToCreate = f.Int("CountsToCreate", CountsToCreate);
    RandomArea = f.Float("RandomArea", RandomArea);
}

} // namespace Moru
