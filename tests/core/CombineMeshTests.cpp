// The mesh and material operations no part of the game calls: gathering an object's
// meshes into its own, packing a group's textures onto one atlas, the editor colour
// materials and the four blend states.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CombineMesh.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "support/Harness.h"

namespace {

using Moru::MaterialUtils;
using Moru::RenderingMode;

// A unit square of two triangles that share the diagonal from corner 0 to corner 2. Its uv values
// equal its corner positions, so after packing uv[0] shows the offset on the atlas and uv[2] the
// far corner. Each call makes a new mesh, so pieces do not share one.
std::shared_ptr<engine::Mesh> Quad() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->subMeshes = {{0, 1, 2, 0, 2, 3}};
    return mesh;
}

// The position is set in world space after the piece is put under its parent: a piece placed at x
// 12 under a parent at x 10 lies 2 to its right.
engine::GameObject* Piece(const char* name, engine::GameObject* parent, const glm::vec3& at) {
    auto* piece = engine::GameObject::Create(name, parent);
    piece->transform()->SetPosition(at);
    piece->AddComponent<engine::MeshFilter>()->sharedMesh = Quad();
    piece->AddComponent<engine::MeshRenderer>();
    return piece;
}

// Combines two active pieces and ignores an inactive one, once for a parent without a mesh and
// once for a parent that has its own. The vertex count tells which pieces were taken, and the
// vertex positions tell in which space they were written.
TEST(MeshCombineUtilsTest, AnObjectGathersItsActivePiecesInItsOwnSpace) {
    struct Case {
        const char* name;
        bool ownMesh; // the parent draws a mesh of its own too
        size_t vertices;
    };
    // Each square brings 4 vertices: A and B make 8, and the parent's own makes 12. Taking in the
    // inactive piece would add another 4 to either case.
    const Case cases[] = {{"a bare parent gets a filter and a renderer", false, 8},
                          {"a parent's own mesh is one of the pieces", true, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created inside the loop and before any object, so each case runs on an engine set-up of
        // its own.
        harness::Loop rt{harness::EngineOnly};
        auto* parent = engine::GameObject::Create("Model");
        // Kept away from the origin so that parent space and world space differ. With the parent
        // at the origin, a combination written in world space would pass unnoticed.
        parent->transform()->SetPosition({10, 0, 0});
        if (c.ownMesh) {
            parent->AddComponent<engine::MeshFilter>()->sharedMesh = Quad();
            parent->AddComponent<engine::MeshRenderer>();
        }
        auto* a = Piece("A", parent, {12, 0, 0});
        auto* b = Piece("B", parent, {10, 5, 0});
        auto* off = Piece("Off", parent, {40, 0, 0});
        off->SetActive(false);
        rt.Frames(1);

        Moru::MeshCombineUtils::MeshCombine(parent->transform());
        auto* filter = parent->Get<engine::MeshFilter>();
        auto* renderer = parent->Get<engine::MeshRenderer>();
        ASSERT_NE(filter, nullptr);
        ASSERT_NE(renderer, nullptr);
        // The parent has to stay active and drawn even in the second case, where its own mesh is
        // among the combined pieces and those pieces are switched off.
        EXPECT_TRUE(parent->IsActiveSelf());
        EXPECT_TRUE(renderer->enabled());
        ASSERT_EQ(filter->sharedMesh->vertices.size(), c.vertices);
        EXPECT_EQ(filter->sharedMesh->subMeshCount(), 1);
        // In the parent's space: piece A's corner sits 2 to its right, B's 5 above.
        const size_t firstA = c.ownMesh ? 4 : 0;
        // The pieces' vertices follow one another in order, the parent's own first. With its own
        // mesh A therefore starts at 4 and B at 8, without it at 0 and 4. A's corner at world x
        // 12, less the parent's 10, gives 2.
        EXPECT_EQ(filter->sharedMesh->vertices[firstA], glm::vec3(2, 0, 0));
        EXPECT_EQ(filter->sharedMesh->vertices[firstA + 4], glm::vec3(0, 5, 0));
        // A combined piece is switched off twice over, as an object and as a renderer, so it is
        // not drawn a second time beside the combined mesh.
        for (auto* piece : {a, b}) {
            EXPECT_FALSE(piece->IsActiveSelf());
            EXPECT_FALSE(piece->Get<engine::MeshRenderer>()->enabled());
        }
        EXPECT_TRUE(off->Get<engine::MeshRenderer>()->enabled()) << "an inactive piece is left alone";
    }
}

// Fills the tool's lists by hand, packs two textures of different size and then checks the uv
// values, the material, the combine entries and which objects stay active.
TEST(CombineMeshToolTest, PackingMapsEachPieceOntoTheAtlasOfTheFirstMaterial) {
    harness::Loop rt{harness::EngineOnly};
    auto* model = engine::GameObject::Create("Model");
    auto* tool = model->AddComponent<Moru::CombineMeshTool>();
    model->AddComponent<engine::MeshFilter>()->sharedMesh = Quad(); // the combiner's own: kept
    model->AddComponent<engine::MeshRenderer>();
    // The materials keep the address of these textures, so the textures are declared first and
    // outlive them. The two sizes differ so that a wrong scale for either piece shows.
    engine::Texture big("Body", 100, 100), small("Eyes", 50, 50);
    auto body = std::make_shared<engine::Material>(engine::Shaders::ByName("Standard"), "Body");
    body->SetTexture("_MainTex", &big);
    auto eyes = std::make_shared<engine::Material>(engine::Shaders::ByName("Standard"), "Eyes");
    eyes->SetTexture("_MainTex", &small);
    auto* a = Piece("A", model, {0, 0, 0});
    auto* b = Piece("B", model, {3, 0, 0});
    a->Get<engine::MeshRenderer>()->SetSharedMaterial(body);
    b->Get<engine::MeshRenderer>()->SetSharedMaterial(eyes);
    // The group as a combination left it.
    for (auto* piece : {a, b}) {
        // The two lists run in parallel: the renderer and the filter at one index belong to the
        // same object. Both pushes must therefore stay together.
        tool->msRendererChildren.emplace_back(piece->Get<engine::MeshRenderer>());
        tool->msFilterChildren.emplace_back(piece->Get<engine::MeshFilter>());
    }
    // The combiner's own pair comes last, at index 2, which is the entry found without a mesh at
    // the end of the test.
    tool->msRendererChildren.emplace_back(model->Get<engine::MeshRenderer>());
    tool->msFilterChildren.emplace_back(model->Get<engine::MeshFilter>());
    // Holds on to A's mesh from before the packing, since A's filter is read again afterwards to
    // get the remapped uv values.
    const auto shared = a->Get<engine::MeshFilter>()->sharedMesh;

    tool->packTextures();
    // The result is the first piece's own material and not a copy, so its main texture is now the
    // atlas.
    ASSERT_EQ(tool->materialNew, body);
    const engine::Texture* atlas = body->GetTexture("_MainTex");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->width(), 512);
    // A at the corner, B 10 pixels to its right.
    const auto& uvA = a->Get<engine::MeshFilter>()->sharedMesh->uv;
    const auto& uvB = b->Get<engine::MeshFilter>()->sharedMesh->uv;
    // A's corner (1, 1) times its 100 pixels, over the atlas width of 512.
    EXPECT_EQ(uvA[2], glm::vec2(100.f / 512.f, 100.f / 512.f));
    // B starts at 110: A's width of 100 plus the gap of 10.
    EXPECT_EQ(uvB[0], glm::vec2(110.f / 512.f, 0.f));
    // B's far corner lies at 110 + 50 = 160 across and 50 up.
    EXPECT_EQ(uvB[2], glm::vec2(160.f / 512.f, 50.f / 512.f));
    EXPECT_EQ(shared->uv[2], glm::vec2(1.f, 1.f)) << "the mesh asset itself is untouched";
    // One entry per listed filter, so the indexes match the lists even though the combiner's own
    // slot carries no mesh.
    ASSERT_EQ(tool->combines.size(), 3u);
    EXPECT_EQ(tool->combines[1].mesh, b->Get<engine::MeshFilter>()->sharedMesh);
    EXPECT_FALSE(a->IsActiveSelf());
    EXPECT_FALSE(b->IsActiveSelf());
    EXPECT_TRUE(model->IsActiveSelf());
    EXPECT_EQ(tool->combines[2].mesh, nullptr) << "the combiner's own mesh is no entry";
    tool->reset(); // has no effect
    EXPECT_FALSE(a->IsActiveSelf());
}

TEST(MaterialUtilsTest, EditorMaterialsLoadOnFirstUseAndAgainOnceGone) {
    harness::Loop rt{harness::EngineOnly};
    using Getter = std::shared_ptr<engine::Material> (MaterialUtils::*)();
    // A pointer to a member function lets one loop run the same steps over all four getters.
    struct Case {
        Getter get;
        std::string path;
    };
    const Case cases[] = {{&MaterialUtils::Mat_Green, "Material/Editor/Mat_Green"},
                          {&MaterialUtils::Mat_Red, "Material/Editor/Mat_Red"},
                          {&MaterialUtils::Mat_Black, "Material/Editor/Mat_Black"},
                          {&MaterialUtils::Mat_Gray, "Material/Editor/Mat_Gray"}};
    MaterialUtils& utils = MaterialUtils::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::LogCapture log;
        // Only the id is carried out of the block. The block ends the life of m, because a pointer
        // still held here would keep the material alive through the reset and the getter could go
        // on returning it.
        int32_t first = 0;
        {
            auto m = (utils.*c.get)();
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m, engine::Materials::Find(c.path));
            EXPECT_EQ((utils.*c.get)(), m) << "cached";
            first = m->InstanceId();
        }
        engine::Materials::Reset(); // the resources drop theirs: the cached one is gone
        auto again = (utils.*c.get)();
        ASSERT_NE(again, nullptr);
        // Ids are compared and not addresses, as a new material might be placed where the old one
        // was.
        EXPECT_NE(again->InstanceId(), first);
        EXPECT_EQ(again, engine::Materials::Find(c.path));
        EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    }
    // The utility object is a singleton and would otherwise outlive this test's loop, so it is
    // cleared for the tests that follow.
    Moru::ResetSingletonsForTests();
}

// Starts each material from values that no mode uses, sets the mode and reads back every property.
// A property that the mode fails to write keeps its starting value and so shows up.
TEST(MaterialUtilsTest, EachRenderingModeSetsItsBlendState) {
    struct Case {
        int mode;
        int src, dst, zWrite;
        bool alphaTest, alphaBlend, premultiply;
        int queue;
    };
    const Case cases[] = {
        {0, 1, 0, 1, false, false, false, -1},   {1, 1, 0, 1, true, false, false, 2450},
        {2, 5, 10, 0, false, true, false, 3000}, {3, 1, 10, 0, false, false, true, 3000},
        {4, -7, -7, -7, true, true, true, 1234}, // not a mode: the material stays as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        engine::Material m(engine::Shaders::ByName("Standard"), "M");
        // -7 is in none of the expected rows for modes 0 to 3, so finding it afterwards means the
        // mode did not write that property. For mode 4 it must still be there.
        for (const char* n : {"_SrcBlend", "_DstBlend", "_ZWrite"})
            m.SetInt(n, -7);
        // All three keywords start switched on, so the test also proves that a mode turns off the
        // ones it does not want: mode 1 must leave only the first.
        for (const char* k : {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"})
            m.EnableKeyword(k);
        m.renderQueue = 1234;
        MaterialUtils::SetMaterialRenderingMode(&m, RenderingMode(c.mode));
        EXPECT_EQ(m.GetInt("_SrcBlend"), c.src);
        EXPECT_EQ(m.GetInt("_DstBlend"), c.dst);
        EXPECT_EQ(m.GetInt("_ZWrite"), c.zWrite);
        EXPECT_EQ(m.HasKeyword("_ALPHATEST_ON"), c.alphaTest);
        EXPECT_EQ(m.HasKeyword("_ALPHABLEND_ON"), c.alphaBlend);
        EXPECT_EQ(m.HasKeyword("_ALPHAPREMULTIPLY_ON"), c.premultiply);
        EXPECT_EQ(m.renderQueue, c.queue);
    }
}

} // namespace
