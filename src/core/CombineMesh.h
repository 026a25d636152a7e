#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Singleton.h"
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
    // The last group's main textures onto one atlas of materialNew, each piece's texture
    // coordinates mapped into its place, the pieces hidden and entered for combining.
    void packTextures();

private:
    // The copies of the pieces' textures and the atlas that materialNew shows.
    std::vector<std::shared_ptr<engine::Texture>> m_PackedTextures;
    std::shared_ptr<engine::Texture> m_Atlas;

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

// Gathers every mesh of an object and its active children into the object's own mesh,
// in its own space, and hides the pieces.
class MeshCombineUtils {
public:
    static void MeshCombine(engine::Transform* parentTr);
};

enum class RenderingMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

// The editor's colour materials, loaded from the built-in resources on first use and
// again once the loaded one is gone.
class MaterialUtils : public Singleton<MaterialUtils> {
public:
    static inline const std::string PATH_Material_Editor = "Material/Editor/";
    static inline const std::string PATH_Material_Green = PATH_Material_Editor + "Mat_Green";
    static inline const std::string PATH_Material_Red = PATH_Material_Editor + "Mat_Red";
    static inline const std::string PATH_Material_Black = PATH_Material_Editor + "Mat_Black";
    static inline const std::string PATH_Material_Gray = PATH_Material_Editor + "Mat_Gray";

    std::shared_ptr<engine::Material> Mat_Green() { return Cached(mat_Green, PATH_Material_Green); }
    std::shared_ptr<engine::Material> Mat_Red() { return Cached(mat_Red, PATH_Material_Red); }
    std::shared_ptr<engine::Material> Mat_Black() { return Cached(mat_Black, PATH_Material_Black); }
    std::shared_ptr<engine::Material> Mat_Gray() { return Cached(mat_Gray, PATH_Material_Gray); }

    // The blend state of a standard material for the mode; any other mode changes nothing.
    static void SetMaterialRenderingMode(engine::Material* material, RenderingMode renderingMode);

private:
    // The resources own the materials; the cache only watches them.
    std::weak_ptr<engine::Material> mat_Green, mat_Red, mat_Black, mat_Gray;
    static std::shared_ptr<engine::Material> Cached(std::weak_ptr<engine::Material>& slot,
                                                    const std::string& path);
};

void RegisterCombineMeshTypes();

} // namespace Moru
