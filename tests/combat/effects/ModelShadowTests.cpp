// Models merging their meshes when they start, and the flock spawners.
#include "combat/CombatTestSupport.h"

#include "combat/effects/ModelShadow.h"
#include "combat/tasks/WanderTasks.h"
#include "core/CombineMesh.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

using namespace combattest;
using namespace Moru;

namespace {

// Builds small models from single triangles and checks how their meshes are merged when the model
// starts, then how flock groups fill themselves with copies. ModelShadow reads its type on
// activation and adds the matching combiner, which replaces pieces of equal material by one mesh
// or joins skinned pieces into one renderer. Models and groups are therefore created inactive,
// configured, and only then switched on. The expected vertex, index and bone counts all follow
// from the three vertices made here.
std::shared_ptr<engine::Mesh> Triangle() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {0, 1}};
    mesh->subMeshes = {{0, 1, 2}};
    return mesh;
}

class ModelShadowTest : public CombatTest {
protected:
    // Each call makes a new material, even for a name used before. Pieces that should merge have
    // to be given the same pointer, as the two Body pieces are.
    std::shared_ptr<engine::Material> Mat(const std::string& name, const std::string& shader = "Standard") {
        return std::make_shared<engine::Material>(engine::Shaders::ByName(shader), name);
    }
    engine::GameObject* Piece(engine::GameObject* model, const glm::vec3& at,
                              std::shared_ptr<engine::Material> m) {
        auto* piece = engine::GameObject::Create("Piece", model);
        // These are the places the merged vertices are later compared with, so they must be set
        // before the model is activated and merged.
        piece->transform()->SetPosition(at);
        piece->AddComponent<engine::MeshFilter>()->sharedMesh = Triangle();
        piece->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(m));
        return piece;
    }
    engine::GameObject* Model(CombineMeshType type) {
        auto* model = engine::GameObject::Create("Model");
        // Stays inactive until the test switches it on. The type is assigned after ModelShadow is
        // added, so on an active model the component could start before it has its type.
        model->SetActive(false);
        model->transform()->SetPosition({10, 0, 0});
        auto body = Mat("Body");
        Piece(model, {10, 0, 0}, body);
        Piece(model, {12, 0, 0}, body);
        Piece(model, {14, 0, 0}, Mat("Eyes"));                  // alone in its group: kept as it is
        Piece(model, {16, 0, 0}, Mat("Glow", "Particles/Add")); // not a combinable shader
        model->AddComponent<ModelShadow>()->combineMeshType = type;
        return model;
    }
    // Materials are handed textures as raw pointers, so the fixture keeps the textures alive for
    // the whole test.
    std::vector<std::shared_ptr<engine::Texture>> textures;
    // Looks at direct children only; the comparison adds 1 for each match.
    static int CountNamed(engine::GameObject* parent, const std::string& name) {
        int n = 0;
        for (size_t i = 0; i < parent->ChildCount(); ++i)
            n += parent->Child(i)->name() == name;
        return n;
    }
};

TEST_F(ModelShadowTest, TypeNoneLeavesTheModelAsItIs) {
    auto* model = Model(CombineMeshType::none);
    model->SetActive(true);
    Frames(2);
    // Asks for the base type, so a combiner of either kind would be noticed.
    EXPECT_EQ(model->Get<CombineMeshBase>(), nullptr);
    EXPECT_EQ(CountNamed(model, "CombineObj"), 0);
    EXPECT_FALSE(model->Get<ModelShadow>()->showShadow);
}

TEST_F(ModelShadowTest, OtherMeshAddsOneCombinerAndMergesEachMaterialOnce) {
    auto* model = Model(CombineMeshType::otherMesh);
    model->SetActive(true);
    Frames(3);
    // Counted through the base type as well, so a second combiner of another kind would fail the
    // test.
    EXPECT_EQ(model->GetAll<CombineMeshBase>().size(), 1u);
    ASSERT_NE(model->Get<CombineMeshTool>(), nullptr);
    ASSERT_EQ(CountNamed(model, "CombineObj"), 1) << "the two Body pieces, once";
    engine::GameObject* combined = model->FindChild("CombineObj");
    auto mesh = combined->Get<engine::MeshFilter>()->sharedMesh;
    ASSERT_TRUE(mesh);
    // Two pieces of three vertices each. Vertex 3 is the first of the second piece, moved to x =
    // 12, and its indices 0, 1, 2 are shifted by 3 to become 3, 4, 5.
    ASSERT_EQ(mesh->vertices.size(), 6u);
    EXPECT_EQ(mesh->subMeshCount(), 1);
    // Baked where the pieces stood.
    EXPECT_EQ(mesh->vertices[0], glm::vec3(10, 0, 0));
    EXPECT_EQ(mesh->vertices[3], glm::vec3(12, 0, 0));
    EXPECT_EQ(mesh->subMeshes[0], std::vector<int>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(combined->Get<engine::MeshRenderer>()->SharedMaterial()->name(), "Body");
    int hidden = 0, shown = 0;
    for (size_t i = 0; i < model->ChildCount(); ++i)
        if (model->Child(i)->name() == "Piece") (model->Child(i)->IsActiveSelf() ? shown : hidden) += 1;
    // The two merged pieces are switched off, not destroyed. Left active, they would be drawn on
    // top of the merged mesh.
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(shown, 2) << "the lone and the uncombinable piece stay";
}

TEST_F(ModelShadowTest, SkinnedPiecesBecomeOneRendererWithTheirBonesAndAnAtlas) {
    auto* model = engine::GameObject::Create("Model");
    model->SetActive(false);
    auto* hip = engine::GameObject::Create("Hip", model);
    auto* head = engine::GameObject::Create("Head", model);
    auto skin = [&](const char* name, const char* material, int textureWidth,
                    std::vector<engine::GameObject*> bones, int subMeshes) {
        auto* go = engine::GameObject::Create(name, model);
        auto* r = go->AddComponent<engine::SkinnedMeshRenderer>();
        auto mesh = Triangle();
        // Starts at 1 because the triangle already has one sub-mesh. The added ones reuse the same
        // three vertices, so only the sub-mesh count grows.
        for (int s = 1; s < subMeshes; ++s)
            mesh->subMeshes.push_back({0, 1, 2});
        r->sharedMesh = mesh;
        for (auto* b : bones)
            r->bones.emplace_back(b->transform());
        auto m = Mat(material);
        m->SetTexture(
            "_MainTex",
            textures.emplace_back(std::make_shared<engine::Texture>(material, textureWidth, 256)).get());
        r->SetSharedMaterial(m);
    };
    skin("BodySkin", "Body", 256, {hip, head}, 2);
    skin("LegSkin", "Legs", 256, {hip}, 1);
    model->AddComponent<ModelShadow>()->combineMeshType = CombineMeshType::skinnedMesh;
    model->SetActive(true);
    Frames(2);
    auto* combiner = model->Get<SkinnedMeshCombine>();
    ASSERT_NE(combiner, nullptr);
    auto* combined = combiner->curCombineSkin.Get();
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->gameObject(), model);
    // Hip, Head, again for the body's second sub-mesh, then Hip for the legs.
    ASSERT_EQ(combined->bones.size(), 5u);
    EXPECT_EQ(combined->bones[2].Get(), hip->transform());
    EXPECT_EQ(combiner->subBonesNum, 2);
    EXPECT_EQ(combined->sharedMesh->vertices.size(), 6u);
    // A prefix test: the combined material's name may go on after "Body".
    EXPECT_EQ(combined->SharedMaterial()->name().rfind("Body", 0), 0u) << "the first piece's material";
    EXPECT_EQ(combiner->combineChildren.size(), 2u);
    // The two textures side by side on a 512 atlas: the legs' uv (1, 0) lands at x 1.
    ASSERT_TRUE(combiner->atlas);
    EXPECT_EQ(combiner->atlas->width(), 512);
    EXPECT_EQ(combined->SharedMaterial()->GetTexture("_MainTex"), combiner->atlas.get());
    // uv 4 is the legs' second vertex: (256 + 1 x 256) / 512 = 1. The body's uv 1 had the same x
    // of 1 but lies in the left half, 256 / 512 = 0.5.
    EXPECT_NEAR(combined->sharedMesh->uv[4].x, 1.f, 1e-5f);
    EXPECT_NEAR(combined->sharedMesh->uv[1].x, 0.5f, 1e-5f);
    // Undoes the merge as far as the pieces go: the body piece that was switched off is active
    // again.
    combiner->reset();
    EXPECT_TRUE(model->FindChild("BodySkin")->IsActiveSelf());
}

TEST_F(ModelShadowTest, AFlyGroupDrivesOnlyCopiesThatSteer) {
    auto* bird = engine::GameObject::Create("Bird");
    bird->AddComponent<FlockBehavior>();
    auto* stone = engine::GameObject::Create("Stone");
    struct Case {
        // Both sources give four copies. Just the bird has a FlockBehavior, so its copies enter
        // the driven list and the stone's do not.
        engine::GameObject* source;
        size_t driven;
    } cases[] = {{bird, 4u}, {stone, 0u}};
    for (const auto& c : cases) {
        auto* group = engine::GameObject::Create("Group");
        // The group makes its copies when it is activated, so the source, count and limits have to
        // be set while it is still inactive.
        group->SetActive(false);
        auto* fly = group->AddComponent<FlyGroup>();
        fly->ObjCreate = c.source;
        fly->CountsToCreate = 4;
        fly->MaxForce = 0.25f;
        fly->BorderVallue = 9.f;
        group->SetActive(true);
        Frames(1);
        EXPECT_EQ(group->ChildCount(), 4u);
        EXPECT_EQ(fly->m_lstFlock.size(), c.driven);
        for (size_t i = 0; i < group->ChildCount(); ++i) {
            const glm::vec3 p = group->Child(i)->transform()->position();
            EXPECT_LE(std::abs(p.x), 3.f + 1.f); // one frame of steering at most
            EXPECT_EQ(p.z, 0.f);
        }
        // The group's force limit is passed on to each driven copy. For the stone the list is
        // empty and nothing is checked here.
        for (auto& m : fly->m_lstFlock)
            EXPECT_EQ(m->MaxForce, 0.25f);
    }
}

} // namespace
