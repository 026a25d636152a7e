/*
 * Merges the meshes of an object and its active children to leave fewer renderers, and sets up and
 * caches materials. Plain meshes are grouped by material name or gathered into one parent, while
 * skinned meshes go into a single renderer with a joint bone list. Merged pieces are switched off,
 * not destroyed, and because the searches see only active objects, this also keeps them out of
 * later searches. SkinnedMeshCombine therefore switches its pieces on again before it starts over.
 * With isCombineSelf set, CombineMeshTool starts from OnStart and SkinnedMeshCombine from
 * OnCreate.
 */
#include "core/CombineMesh.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/SceneDocument.h"
#include "engine/Texture.h"
#include "engine/Transform.h"

namespace Moru {

namespace {

// Compares the full shader name, so a variant with any other name is left out of the merge, as is
// a renderer without a material or shader.
bool CombinableShader(const engine::Material* m) {
    if (!m || !m->shader()) return false;
    const std::string& s = m->shader()->name();
    return s == "Standard (Specular setup)" || s == "Standard";
}

// The object and its children that are active, the object first.
template <class T> std::vector<T*> OwnAndActiveChildren(engine::GameObject* go) {
    return go->FindAllInChildren<T>(false);
}

} // namespace

// ---- CombineMeshBase ----

std::vector<engine::GameObject*> CombineMeshBase::StartCombineMesh(engine::Transform*, int) {
    // The base has nothing to merge: it logs a line and returns an empty list, and the derived
    // classes supply the work.
    engine::Log::Debug("null 04");
    return {};
}

void CombineMeshBase::ReadFields(const engine::FieldReader& f) {
    isCombineSelf = f.Bool("isCombineSelf", isCombineSelf);
}

// ---- CombineMeshTool ----

void CombineMeshTool::OnStart() {
    if (isCombineSelf) StartCombineMesh(transform(), gameObject()->layer());
}

std::vector<engine::GameObject*> CombineMeshTool::StartCombineMesh(engine::Transform* parent, int layer) {
    for (auto* r : OwnAndActiveChildren<engine::MeshRenderer>(gameObject())) {
        engine::Material* m = r->SharedMaterial();
        if (!CombinableShader(m)) continue;
        auto it =
            std::find_if(combineDic.begin(), combineDic.end(), [&](auto& e) { return e.first == m->name(); });
        // Groups are keyed by material name and stay in the order first met. Renderers with
        // materials A, B, A give a group A of two and a group B of one, so the result is a new
        // merged object for A followed by B's own object.
        if (it == combineDic.end()) it = combineDic.insert(combineDic.end(), {m->name(), {}});
        it->second.emplace_back(r->gameObject());
    }
    std::vector<engine::GameObject*> out;
    for (auto& [name, group] : combineDic)
        if (engine::GameObject* go = combineMesh(group, parent, layer)) out.push_back(go);
    return out;
}

engine::GameObject* CombineMeshTool::combineMesh(const std::vector<engine::Ref<engine::GameObject>>& lst,
                                                 engine::Transform* parent, int layer) {
    // A lone piece is returned as it is: it stays active and keeps its parent and layer, because
    // merging it would save nothing.
    if (lst.size() == 1) return lst[0].Get();
    msRendererChildren.clear();
    msFilterChildren.clear();
    // Missing objects and components are stored as null instead of being skipped, so index i means
    // the same piece in lst and in both lists.
    for (auto& piece : lst) {
        engine::GameObject* go = piece.Get();
        msRendererChildren.emplace_back(go ? go->Get<engine::MeshRenderer>() : nullptr);
        msFilterChildren.emplace_back(go ? go->Get<engine::MeshFilter>() : nullptr);
    }
    engine::GameObject* combined = engine::GameObject::Create("CombineObj");
    combined->SetLayer(layer);
    if (parent) combined->transform()->SetParent(parent, true);
    auto* renderer = combined->AddComponent<engine::MeshRenderer>();
    auto* filter = combined->AddComponent<engine::MeshFilter>();
    materials.assign(lst.size(), nullptr);
    combines.assign(lst.size(), {});
    for (size_t i = 0; i < lst.size(); ++i) {
        engine::GameObject* go = lst[i].Get();
        if (!go) continue;
        if (auto* r = msRendererChildren[i].Get(); r && !r->SharedMaterials().empty())
            materials[i] = r->SharedMaterials()[0];
        if (auto* f = msFilterChildren[i].Get()) combines[i] = {f->sharedMesh, go->transform(), {}};
        // Without this the piece would be drawn twice, once by itself and once as part of the
        // merged mesh.
        go->SetActive(false);
    }
    // The whole group is drawn with the first piece's material, which is why the pieces are
    // grouped by material name beforehand.
    materialNew = materials.empty() ? nullptr : materials[0];
    filter->sharedMesh = engine::CombineMeshes(combines, true, true);
    if (materialNew) renderer->SetSharedMaterial(materialNew);
    combineNew = combined;
    return combined;
}

// Works on the renderer and filter lists that combineMesh filled last, so it needs such a call
// first and covers only that one group.
void CombineMeshTool::packTextures() {
    m_PackedTextures.clear();
    std::vector<const engine::Texture*> copies;
    for (auto& ref : msRendererChildren) {
        engine::MeshRenderer* r = ref.Get();
        const engine::Material* m = r ? r->SharedMaterial() : nullptr;
        const engine::Texture* main = m ? m->GetTexture("_MainTex") : nullptr;
        auto copy = main ? std::make_shared<engine::Texture>(main->name(), main->width(), main->height())
                         : std::make_shared<engine::Texture>("", 0, 0);
        copies.push_back(copy.get());
        m_PackedTextures.push_back(std::move(copy));
    }
    engine::MeshRenderer* first = msRendererChildren.empty() ? nullptr : msRendererChildren[0].Get();
    materialNew = first && !first->SharedMaterials().empty() ? first->SharedMaterials()[0] : nullptr;
    int size = 0;
    const std::vector<glm::vec4> rects = engine::PackTextures(copies, 10, 512, 512, size);
    m_Atlas = std::make_shared<engine::Texture>("CombineAtlas", size, size);
    // This changes the shared material itself, so the atlas shows on every renderer that uses it.
    if (materialNew) materialNew->SetTexture("_MainTex", m_Atlas.get());
    combines.resize(msFilterChildren.size());
    for (size_t i = 0; i < msFilterChildren.size() && i < rects.size(); ++i) {
        engine::MeshFilter* f = msFilterChildren[i].Get();
        if (!f || f->transform() == transform() || !f->sharedMesh) continue;
        // The piece's own copy, as the pieces may share their mesh asset.
        auto mesh = std::make_shared<engine::Mesh>(*f->sharedMesh);
        const glm::vec4 r = rects[i];
        // Maps the 0 to 1 range into the piece's rectangle: x and y are its corner, z and w its
        // width and height. With the rectangle (0.5, 0, 0.5, 0.5), the uv (1, 1) becomes (1, 0.5).
        for (auto& uv : mesh->uv)
            uv = {r.x + uv.x * r.z, r.y + uv.y * r.w};
        f->sharedMesh = mesh;
        combines[i] = {mesh, f->transform(), {}};
        f->gameObject()->SetActive(false);
    }
}

// ---- MeshCombineUtils ----

void MeshCombineUtils::MeshCombine(engine::Transform* parentTr) {
    if (!parentTr) return;
    engine::GameObject* parent = parentTr->gameObject();
    // A parent that already has a filter gets no renderer added, so the renderer is tested again
    // at the end.
    if (!parent->Get<engine::MeshFilter>()) {
        parent->AddComponent<engine::MeshFilter>();
        parent->AddComponent<engine::MeshRenderer>();
    }
    std::vector<engine::CombineInstance> entries;
    // The list is complete before the first object is switched off, so losing the parent halfway
    // doesn't cut the loop short. The parent's own filter is in it too, which makes a mesh it
    // already had part of the result.
    for (auto* f : OwnAndActiveChildren<engine::MeshFilter>(parent)) {
        entries.push_back({f->sharedMesh, f->transform(), parentTr});
        if (auto* r = f->gameObject()->Get<engine::MeshRenderer>()) r->SetEnabled(false);
        f->gameObject()->SetActive(false);
    }
    parent->Get<engine::MeshFilter>()->sharedMesh = engine::CombineMeshes(entries, true, true);
    // The loop has switched off the parent and its renderer along with the pieces, so both must
    // come back on for the merged mesh to be seen.
    parent->SetActive(true);
    if (auto* r = parent->Get<engine::MeshRenderer>()) r->SetEnabled(true);
}

// ---- MaterialUtils ----

std::shared_ptr<engine::Material> MaterialUtils::Cached(std::weak_ptr<engine::Material>& slot,
                                                        const std::string& path) {
    // The slot is a weak pointer and doesn't keep the material loaded. Once its last user is gone,
    // or the material is no longer alive, it is fetched again and the slot renewed.
    if (auto live = slot.lock(); live && live->IsAlive()) return live;
    auto loaded = engine::Materials::Get(path);
    slot = loaded;
    return loaded;
}

void MaterialUtils::SetMaterialRenderingMode(engine::Material* material, RenderingMode renderingMode) {
    if (!material) return;
    struct Blend {
        RenderingMode mode;
        int src, dst, zWrite;
        bool alphaTest, alphaBlend, premultiply;
        int queue;
    };
    // Blend factors as the engine's blend enumeration: 0 Zero, 1 One, 5 SrcAlpha,
    // 10 OneMinusSrcAlpha.
    static constexpr Blend kModes[] = {
        {RenderingMode::Opaque, 1, 0, 1, false, false, false, -1},
        {RenderingMode::Cutout, 1, 0, 1, true, false, false, 2450},
        {RenderingMode::Fade, 5, 10, 0, false, true, false, 3000},
        {RenderingMode::Transparent, 1, 10, 0, false, false, true, 3000},
    };
    for (const Blend& b : kModes) {
        // A mode without a row matches nothing and leaves the material as it was.
        if (b.mode != renderingMode) continue;
        material->SetInt("_SrcBlend", b.src);
        material->SetInt("_DstBlend", b.dst);
        material->SetInt("_ZWrite", b.zWrite);
        // Each keyword is set on or off for the chosen mode, not just switched on. Going from Fade
        // to Opaque thus also clears the _ALPHABLEND_ON that the earlier call had set.
        auto keyword = [&](const char* k, bool on) {
            on ? material->EnableKeyword(k) : material->DisableKeyword(k);
        };
        keyword("_ALPHATEST_ON", b.alphaTest);
        keyword("_ALPHABLEND_ON", b.alphaBlend);
        keyword("_ALPHAPREMULTIPLY_ON", b.premultiply);
        material->renderQueue = b.queue;
    }
}

// ---- SkinnedMeshCombine ----

void SkinnedMeshCombine::OnCreate() {
    if (isCombineSelf) StartCombineMesh(transform(), gameObject()->layer());
}

void SkinnedMeshCombine::ReadFields(const engine::FieldReader& f) {
    CombineMeshBase::ReadFields(f);
    combineToChildren = f.Bool("combineToChildren", combineToChildren);
}

// Must run before a new merge: the pieces of the last one are inactive, and the search would pass
// over them. Pieces destroyed since then are skipped.
void SkinnedMeshCombine::reset() {
    for (auto& piece : combineChildren)
        if (engine::GameObject* go = piece.Get()) go->SetActive(true);
    combineChildren.clear();
}

// Both parameters are ignored: the merge covers this component's own object, and the result stays
// on it or on a child of it.
std::vector<engine::GameObject*> SkinnedMeshCombine::StartCombineMesh(engine::Transform*, int) {
    reset();
    engine::GameObject* model = gameObject();
    std::vector<engine::SkinnedMeshRenderer*> skins =
        OwnAndActiveChildren<engine::SkinnedMeshRenderer>(model);
    // The combined renderer made by an earlier call is no piece.
    skins.erase(std::remove(skins.begin(), skins.end(), curCombineSkin.Get()), skins.end());
    // Collected before any piece is switched off, so bones at or below a piece can still be found
    // by name.
    std::vector<engine::Transform*> transforms;
    for (auto* t : OwnAndActiveChildren<engine::Transform>(model))
        transforms.push_back(t);

    std::shared_ptr<engine::Material> material;
    std::string referenceName;
    std::vector<engine::CombineInstance> entries;
    std::vector<engine::Ref<engine::Transform>> bones;
    std::vector<std::vector<glm::vec2>> uvs;
    size_t uvTotal = 0;
    bool texturesDiffer = false;
    std::vector<const engine::Texture*> textures;
    for (size_t k = 0; k < skins.size(); ++k) {
        engine::SkinnedMeshRenderer* skin = skins[k];
        const auto& shared = skin->SharedMaterials();
        engine::Material* m = shared.empty() ? nullptr : shared[0].get();
        // The first skin sets the material of the whole result and the name the others are
        // compared with.
        if (k == 0) {
            material = shared.empty() ? nullptr : shared[0];
            referenceName = m ? m->name() : std::string();
        }
        entries.push_back({skin->sharedMesh, skin->transform(), {}});
        const size_t first = bones.size();
        for (auto& bone : skin->bones) {
            engine::Transform* b = bone.Get();
            if (!b) continue;
            // Bones are matched by object name and the first match wins, so the names need to be
            // unique below the model.
            auto match = std::find_if(transforms.begin(), transforms.end(), [&](engine::Transform* t) {
                return t->gameObject()->name() == b->gameObject()->name();
            });
            if (match != transforms.end()) bones.emplace_back(*match);
        }
        const size_t added = bones.size() - first;
        uvs.push_back(skin->sharedMesh ? skin->sharedMesh->uv : std::vector<glm::vec2>{});
        uvTotal += uvs.back().size();
        const int subMeshes = skin->sharedMesh ? skin->sharedMesh->subMeshCount() : 0;
        // The skin's run of bones is repeated for each further sub-mesh. A skin with 20 matched
        // bones and 3 sub-meshes adds 60 entries, 40 of them counted in subBonesNum.
        for (int s = 1; s < subMeshes; ++s) {
            for (size_t i = 0; i < added; ++i)
                bones.push_back(bones[first + i]);
            subBonesNum += int(added);
        }
        if (m)
            if (engine::Texture* main = m->GetTexture("_MainTex")) {
                // An atlas is built only if some textured material has another name than the
                // first; otherwise the shared material already carries the right texture.
                if (m->name() != referenceName) texturesDiffer = true;
                textures.push_back(main);
            }
        skin->gameObject()->SetActive(false);
        combineChildren.emplace_back(skin->gameObject());
    }

    // The combined renderer is made once and kept, so later calls only replace its mesh, bones and
    // material.
    if (!curCombineSkin) {
        engine::GameObject* holder = model;
        if (combineToChildren) {
            holder = engine::GameObject::Create("", model);
        }
        curCombineSkin = holder->AddComponent<engine::SkinnedMeshRenderer>();
    }
    engine::SkinnedMeshRenderer* combined = curCombineSkin.Get();
    combined->sharedMesh = engine::CombineMeshes(entries, true, false);
    combined->bones = bones;
    if (material) combined->SetSharedMaterial(material);

    if (texturesDiffer) {
        int size = 0;
        const std::vector<glm::vec4> rects = engine::PackTextures(textures, 0, 512, 2048, size);
        std::vector<glm::vec2> atlasUv;
        atlasUv.reserve(uvTotal);
        for (size_t k = 0; k < uvs.size(); ++k) {
            // The fallback rectangle (0, 0, 1, 1) maps each uv to itself.
            const glm::vec4 r = k < rects.size() ? rects[k] : glm::vec4(0.f, 0.f, 1.f, 1.f);
            for (const auto& uv : uvs[k])
                atlasUv.emplace_back(r.x + uv.x * r.z, r.y + uv.y * r.w);
        }
        // The uvs were gathered in the same order as the entries of the merged mesh, so each lands
        // on its own vertex. Changing the order of one list means changing the other.
        combined->sharedMesh->uv = std::move(atlasUv);
        atlas = std::make_shared<engine::Texture>("CombineAtlas", size, size);
        if (engine::Material* m = combined->Material()) m->SetTexture("_MainTex", atlas.get());
    }
    // Returns the model, even when the combined renderer sits on a child made for it.
    return {model};
}

// Has to run before either component is looked up by its registered name. The base class isn't
// registered, as only the two derived components are meant to be created this way.
void RegisterCombineMeshTypes() {
    engine::ComponentTypes::Register<CombineMeshTool>("Moru.CombineMeshTool");
    engine::ComponentTypes::Register<SkinnedMeshCombine>("Moru.SkinnedMeshCombine");
}

} // namespace Moru
