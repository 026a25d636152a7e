#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Mesh.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Material;
class MeshFilter;
class MeshRenderer;
class SkinnedMeshRenderer;
class Transform;
} // namespace engine

namespace Moru {

enum class CombineMeshType { none = 0, skinnedMesh = 1, otherMesh = 2 };

// Merges the mesh pieces of the model it sits on, so the model draws at once.
class CombineMeshBase : public engine::Component {
public:
    bool isCombineSelf = false;
    // The objects that now carry the model's meshes; the base has none.
    virtual std::vector<engine::GameObject*> StartCombineMesh(engine::Transform* parent, int layer);
    void ReadFields(const engine::FieldReader& f) override;
};

// Static meshes: the pieces that share a material become one object "CombineObj",
// baked in world space where the pieces stood.
class CombineMeshTool : public engine::ComponentT<CombineMeshTool, CombineMeshBase> {
public:
    engine::Ref<engine::GameObject> combineNew;
    std::vector<engine::Ref<engine::MeshFilter>> msFilterChildren;
    std::shared_ptr<engine::Material> materialNew;
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<engine::CombineInstance> combines;
    std::vector<engine::Ref<engine::MeshRenderer>> msRendererChildren;
    // Material name -> its pieces, in the order they were found.
    std::vector<std::pair<std::string, std::vector<engine::Ref<engine::GameObject>>>> combineDic;

    void OnStart() override;
    std::vector<engine::GameObject*> StartCombineMesh(engine::Transform* parent, int layer) override;
    void reset() {}

private:
    engine::GameObject* combineMesh(const std::vector<engine::Ref<engine::GameObject>>& lst,
                                    engine::Transform* parent, int layer);
};

// Skinned meshes: every skinned piece goes into one renderer with the bones of all, and
// pieces with other textures are mapped onto one atlas.
class SkinnedMeshCombine : public engine::ComponentT<SkinnedMeshCombine, CombineMeshBase> {
public:
    engine::Ref<engine::GameObject> m_player;
    bool is_CombineMeshes = true;
    bool combineToChildren = false;
    int subBonesNum = 0;
    std::vector<engine::Ref<engine::GameObject>> combineChildren;
    engine::Ref<engine::SkinnedMeshRenderer> curCombineSkin;
    // The atlas made when the pieces' textures differ.
    std::shared_ptr<engine::Texture> atlas;

    void OnCreate() override;
    std::vector<engine::GameObject*> StartCombineMesh(engine::Transform* parent, int layer) override;
    // Shows the pieces hidden by the last combination again.
    void reset();
    void ReadFields(const engine::FieldReader& f) override;
};

void RegisterCombineMeshTypes();

} // namespace Moru
