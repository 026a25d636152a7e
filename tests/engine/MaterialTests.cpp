/*
 * Checks how renderers share and copy materials, how shaders and materials are found by name, and
 * how lines, world text and sprites take their values. Reading through SharedMaterial leaves the
 * sharing alone, while Material gives the renderer an instance of its own that can be changed
 * without touching the others. Some components are added in code and others are built from JSON
 * documents through SceneDocument, so both ways in are covered.
 */
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"

using namespace engine;

namespace {
class Materials_ : public ::testing::Test {
protected:
    void SetUp() override { RegisterEngineTypes(); }
    Runtime rt;
};
} // namespace

TEST_F(Materials_, InstancesAreOwnCopiesSharedOnesCompareEqual) {
    auto shared = std::make_shared<Material>(Shaders::ByName("Standard"), "Chunk");
    shared->SetColor("_EmissionColor", {0.f, 0.f, 0.f, 1.f});
    GameObject* model = GameObject::Create("Model");
    auto* a = GameObject::Create("A", model)->AddComponent<SkinnedMeshRenderer>();
    auto* b = GameObject::Create("B", model)->AddComponent<SkinnedMeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // Before any write access both renderers see one material.
    std::set<Material*> distinct;
    for (auto* r : model->FindAllInChildren<Renderer>())
        distinct.insert(r->SharedMaterial());
    EXPECT_EQ(distinct.size(), 1u);

    // The first call copies the shared material and puts the copy in the renderer's place for it;
    // later calls return that same copy. Code that only reads should use SharedMaterial, or it
    // splits the renderer from the rest.
    Material* mine = a->Material();
    EXPECT_NE(mine, shared.get());
    EXPECT_EQ(a->Material(), mine); // made once
    mine->EnableKeyword("_EMISSION");
    mine->SetColor("_EmissionColor", {0.5f, 0.4f, 0.f, 1.f});
    EXPECT_FALSE(shared->HasKeyword("_EMISSION"));
    EXPECT_EQ(shared->GetColor("_EmissionColor"), glm::vec4(0.f, 0.f, 0.f, 1.f));
    // Only the renderer that asked for an instance left the shared material; its sibling still
    // points at the original.
    EXPECT_EQ(b->SharedMaterial(), shared.get());
    EXPECT_EQ(mine->shader(), shared->shader());

    // A clone starts from the same materials and makes its own instances again.
    GameObject* copy = Clone(*a->gameObject());
    auto* c = copy->Get<SkinnedMeshRenderer>();
    // The source renderer already holds its own instance, so that is what the clone shares at
    // first, not the original material. Its first Material() call then copies the instance, with
    // the keyword set on it.
    EXPECT_EQ(c->SharedMaterial(), mine);
    EXPECT_NE(c->Material(), mine);
    EXPECT_TRUE(c->Material()->HasKeyword("_EMISSION"));

    // Properties of another kind read as the default.
    mine->SetInt("_IsGray", 1);
    EXPECT_EQ(mine->GetInt("_IsGray"), 1);
    // The value was stored as an int, so a float read does not convert it to 1 but returns the
    // caller's -1.
    EXPECT_EQ(mine->GetFloat("_IsGray", -1.f), -1.f);
}

TEST_F(Materials_, ShadersAndMaterialsByName) {
    LogCapture log;
    EXPECT_EQ(Shaders::ByName("UI/Default"), Shaders::ByName("UI/Default"));
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    // An unknown name still yields a shader that carries the name, so callers get no null here;
    // the warning is the only sign.
    const Shader* odd = Shaders::ByName("Custom/GuideMask");
    EXPECT_EQ(odd->name(), "Custom/GuideMask");
    Shaders::ByName("Custom/GuideMask");
    EXPECT_EQ(log.Count(LogType::Warning), 1); // once per unknown name

    auto green = Materials::Find("Material/Editor/Mat_Green");
    ASSERT_TRUE(green);
    EXPECT_EQ(green->GetColor("_Color"), glm::vec4(0.f, 1.f, 0.f, 1.f));

    auto doc = nlohmann::json::parse(R"({"name": "Chunk", "components": [{"type": "MeshRenderer",
        "materials": ["Material/Editor/Mat_Red", "Material/Editor/Mat_Gray"], "sortOrder": 2}]})");
    auto tmpl = SceneDocument::BuildTemplate(doc);
    auto* r = tmpl->Get<MeshRenderer>();
    ASSERT_EQ(r->SharedMaterials().size(), 2u);
    EXPECT_EQ(r->SharedMaterials()[0], Materials::Find("Material/Editor/Mat_Red"));
    // Swap the first material for the second.
    r->SetSharedMaterial(r->SharedMaterials()[1]);
    EXPECT_EQ(r->SharedMaterials()[0], r->SharedMaterials()[1]);
    EXPECT_EQ(r->sortOrder, 2);
}

TEST_F(Materials_, LineAndLabels) {
    GameObject* route = GameObject::Create("Route");
    route->transform()->SetPosition({10.f, 0.f, 0.f});
    auto* line = route->AddComponent<Line>();
    // New points start at zero, so the two not set below read {0, 0, 0}.
    line->SetPointCount(3);
    line->SetPoint(1, {1.f, 2.f, 3.f});
    LogCapture log;
    // Valid indices are 0 to 2. A write past the end logs an error and neither grows the line nor
    // changes a point.
    line->SetPoint(3, {9.f, 9.f, 9.f});
    EXPECT_TRUE(log.Contains(LogType::Error, "outside"));
    EXPECT_EQ(line->Points(), (std::vector<glm::vec3>{{0, 0, 0}, {1, 2, 3}, {0, 0, 0}}));
    line->worldSpace = false;
    // With worldSpace off the points are relative to the object, so its position is added: (1, 2,
    // 3) + (10, 0, 0) = (11, 2, 3).
    EXPECT_EQ(line->WorldPoints()[1], glm::vec3(11.f, 2.f, 3.f));

    auto doc = nlohmann::json::parse(R"({"name": "Cooldown", "components": [
        {"type": "WorldText", "text": "00:30", "fontSize": 2.5, "alignment": "LowerCenter"},
        {"type": "SpriteView", "sprite": "Sprites/jindutiao_wofang", "color": [1, 0, 0, 1]}]})");
    auto tmpl = SceneDocument::BuildTemplate(doc);
    EXPECT_EQ(tmpl->Get<WorldText>()->text, "00:30");
    EXPECT_EQ(tmpl->Get<WorldText>()->alignment, TextAlign::LowerCenter);
    EXPECT_EQ(tmpl->Get<SpriteView>()->sprite.name, "Sprites/jindutiao_wofang");
    EXPECT_EQ(tmpl->Get<SpriteView>()->color, glm::vec4(1, 0, 0, 1));
}
