/*
 * Builds small fractured models from JSON and checks the chunk list and neighbour links of a
 * clone, a chunk moved under another object, and the errors for broken templates. Chunk and Model
 * make the document, BuildTemplate turns it into a template, and Clone yields the instance under
 * test. The fixture registers CarriedChunk under the type name "FracturedChunk", so unchanged JSON
 * produces the subclass; that has to happen before a template is built.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"
#include "platform/FracturedObject.h"
#include "platform/PlatformTypes.h"
#include "support/Harness.h"

namespace {
using namespace platform;
using engine::GameObject;

// The game's own chunk class stands in: it carries its piece's state.
class CarriedChunk : public engine::ComponentT<CarriedChunk, FracturedChunk> {
public:
    bool carried = false;
    void ChangeMat() {
        carried = true;
        ShowSecondMaterial();
    }
};

// A chunk child: a box collider, two materials, on the model's layer unless told.
nlohmann::json Chunk(const std::string& name, float x, std::vector<std::string> adjacent,
                     std::vector<std::string> materials = {"Soil", "SoilDug"}, bool collider = true,
                     const char* layer = "Soil") {
    nlohmann::json components = nlohmann::json::array();
    // The neighbours are given by name and must match chunks of the same model; a name with no
    // match makes the template fail.
    components.push_back({{"type", "FracturedChunk"}, {"adjacent", adjacent}});
    components.push_back({{"type", "MeshRenderer"}, {"materials", materials}});
    if (collider) components.push_back({{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}});
    return {{"name", name}, {"layer", layer}, {"position", {x, 0, 0}}, {"components", components}};
}

nlohmann::json Model(nlohmann::json chunks) {
    // This child has no components, so it must be left out of chunks(): a model made from two
    // chunks has three children but still reports 2.
    chunks.push_back({{"name", "MinPoint"}}); // not a chunk
    return {{"name", "SoilBlock"},
            {"layer", "Soil"},
            {"components", {{{"type", "FracturedObject"}}}},
            {"children", chunks}};
}

class Fracture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        RegisterPlatformTypes();
        // Comes after RegisterPlatformTypes so that this is the last entry made for the name; the
        // casts to CarriedChunk below depend on it.
        engine::ComponentTypes::Register<CarriedChunk>("FracturedChunk");
    }
    // The registry is static and outlives the fixture, so the base class is put back for tests
    // that run later in the same process.
    void TearDown() override { engine::ComponentTypes::Register<FracturedChunk>("FracturedChunk"); }
    harness::Loop rt{harness::EngineOnly};
};

std::vector<std::string> Names(const std::vector<FracturedChunk*>& chunks) {
    std::vector<std::string> out;
    for (auto* c : chunks)
        out.push_back(c->gameObject()->name());
    return out;
}

TEST_F(Fracture, ChunksComeInChildOrderWithTheirNeighboursAsTheGamesClass) {
    // c4 is listed first but sits furthest along x and sorts last by name, so the expected order
    // can only come from the child list.
    auto tpl = engine::SceneDocument::BuildTemplate(
        Model({Chunk("c4", 3, {"c3"}), Chunk("c1", 0, {"c2"}), Chunk("c2", 1, {"c1", "c3"}),
               Chunk("c3", 2, {"c2", "c4"})}));
    GameObject* block = engine::Clone(*tpl);
    auto chunks = block->Get<FracturedObject>()->chunks();
    EXPECT_EQ(Names(chunks), (std::vector<std::string>{"c4", "c1", "c2", "c3"}));
    for (auto* c : chunks) {
        EXPECT_NE(dynamic_cast<CarriedChunk*>(c), nullptr);
        EXPECT_EQ(c->gameObject()->parent(), block) << "the instance's own chunks, not the template's";
    }
    EXPECT_EQ(Names(chunks[2]->adjacent()), (std::vector<std::string>{"c1", "c3"}));
    EXPECT_EQ(Names(chunks[0]->adjacent()), (std::vector<std::string>{"c3"}));
    // Compares pointers, not names: the link from c2 must lead to the c1 in this clone's own list.
    EXPECT_EQ(chunks[2]->adjacent()[0], chunks[1]);
}

TEST_F(Fracture, ACarriedChunkShowsItsSecondMaterialAndIsStillHitWhereItIsCarried) {
    auto tpl = engine::SceneDocument::BuildTemplate(Model({Chunk("c1", 0, {}), Chunk("c2", 1, {})}));
    GameObject* block = engine::Clone(*tpl);
    // The unchecked cast holds only because the fixture registered CarriedChunk for this type
    // name.
    auto* chunk = static_cast<CarriedChunk*>(block->Get<FracturedObject>()->chunks()[1]);
    GameObject* ant = GameObject::Create("ant");
    ant->transform()->SetPosition({10, 0, 10});
    chunk->transform()->SetParent(ant->transform(), false);
    // A zero local offset puts the chunk at the ant's position, (10, 0, 10), far from its place at
    // x = 1 in the model.
    chunk->transform()->SetLocalPosition({0, 0, 0});
    chunk->ChangeMat();
    EXPECT_EQ(chunk->renderer()->SharedMaterials()[0]->name(), "SoilDug");
    EXPECT_EQ(block->Get<FracturedObject>()->chunks().size(), 2u) << "still the model's chunk";

    // One step runs between the move and the ray casts, so the hit is tested against the world
    // after a frame, not straight after reparenting.
    rt->Step(0.02f);
    engine::RayHit hit;
    const uint32_t soil = engine::Layers::Mask({"Soil"});
    // The ray covers z = 8 to 12 at x = 10 and so passes through the carried chunk's centre; a
    // collider left at x = 1 would be missed.
    ASSERT_TRUE(engine::Physics::RayCast({10, 0, 8}, {0, 0, 1}, 4.f, soil, hit));
    EXPECT_EQ(hit.collider, chunk->collider());
    // The same ray with another layer's mask must miss, which shows that the first hit came
    // through the chunk's Soil layer.
    EXPECT_FALSE(engine::Physics::RayCast({10, 0, 8}, {0, 0, 1}, 4.f, engine::Layers::Mask({"Plant"}), hit));
}

TEST_F(Fracture, ATemplateWithABrokenChunkFailsNamingModelAndChunk) {
    struct Case {
        nlohmann::json model;
        const char* cause;
    };
    // Each model breaks one rule and is otherwise valid: an unknown neighbour, a single material,
    // a missing collider, or a layer other than the model's. In the third case c1 is sound, so the
    // message has to pick out c2.
    const Case cases[] = {
        {Model({Chunk("c1", 0, {"c9"})}), "chunk \"c1\" names the adjacent chunk \"c9\""},
        {Model({Chunk("c1", 0, {}, {"Soil"})}), "chunk \"c1\" needs a renderer with two materials"},
        {Model({Chunk("c1", 0, {}), Chunk("c2", 1, {}, {"Soil", "SoilDug"}, false)}),
         "chunk \"c2\" has no collider"},
        {Model({Chunk("c1", 0, {}, {"Soil", "SoilDug"}, true, "Plant")}),
         "chunk \"c1\" is on layer \"Plant\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        try {
            engine::SceneDocument::BuildTemplate(c.model);
            // Reached only when no exception was thrown. It records the failure without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "built";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Fractured model \"SoilBlock\""), std::string::npos) << what;
            EXPECT_NE(what.find(c.cause), std::string::npos) << what;
        }
    }
}

} // namespace
