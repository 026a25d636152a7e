#pragma once
#include <vector>

#include "core/CombineMesh.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace Moru {

class FlockBehavior;

// On a model template: merges the model's meshes through a combiner when it starts. Its
// planar shadow is switched off and stays off.
class ModelShadow : public engine::ComponentT<ModelShadow> {
public:
    CombineMeshType combineMeshType = CombineMeshType::otherMesh;
    engine::Ref<CombineMeshBase> combineBase;
    bool showShadow = true;

    void OnStart() override;
    void ReadFields(const engine::FieldReader& f) override;
};

// Spawns a flock of copies round itself and drives their steering every frame.
class FlyGroup : public engine::ComponentT<FlyGroup> {
public:
    engine::Ref<engine::GameObject> ObjCreate;
    int CountsToCreate = 0;
    float MoveSpeed = 0.f;
    float desiredSeparation = 0.f;
    float MaxForce = 0.f;
    float neighborDist = 0.f;
    float BorderVallue = 0.f;
    std::vector<engine::Ref<FlockBehavior>> m_lstFlock;

    void OnStart() override;
    void OnUpdate() override;
    void ReadFields(const engine::FieldReader& f) override;

private:
    std::string m_ObjName;
};

// Scatters plain copies of an object round itself.
class FlyObjectGroup : public engine::ComponentT<FlyObjectGroup> {
public:
    engine::Ref<engine::GameObject> ObjCreate;
    int CountsToCreate = 0;
    float RandomArea = 0.f;

    void OnStart() override;
    void ReadFields(const engine::FieldReader& f) override;

private:
    std::string m_ObjName;
};

} // namespace Moru
