// The plant and crystal models: which piece comes next, when a model is used up, and how
// a model pops in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "colony/ColonyTypes.h"
#include "colony/plants/PlantModels.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"
#include "framework/Entity.h"
#include "platform/PlatformSystems.h"
#include "platform/PlatformTypes.h"
#include "shell/entities/EntityExtension.h"
#include "support/GameHarness.h"

namespace {

using Moru::IFood;
using Moru::IFragment;
using nlohmann::json;

json Chunk(const std::string& name, float x, std::vector<std::string> adjacent = {}) {
    return {{"name", name},
            {"layer", "Plant"},
            {"position", {x, 0, 0}},
            {"components",
             {{{"type", "FracturedChunk"}, {"adjacent", adjacent}},
              {{"type", "MeshRenderer"}, {"materials", {"Leaf", "LeafBitten"}}},
              {{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}}}}};
}

json Block(const std::string& name, float x) {
    return {{"name", name},
            {"layer", "Plant"},
            {"position", {x, 0, 0}},
            {"components", {{{"type", "Moru.FoodBlock"}}}}};
}

json MinPoint(float x) {
    return {{"name", "MinPoint"}, {"position", {x, 0, 0}}};
}

json Fractured(json chunks) {
    return {{"name", "Fractured Object"},
            {"layer", "Plant"},
            {"components", {{{"type", "FracturedObject"}}}},
            {"children", chunks}};
}

class PlantModels : public harness::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        runtime.Start(platform::InstallPlatformSystems);
        engine::RegisterEngineTypes();
        platform::RegisterPlatformTypes();
        Moru::RegisterColonyTypes();
    }

public:
    // A model object from its children, with the logic of that class, initialised and
    // shown with a carry scale of 0.4.
    template <class T> T* Make(json children, json components = json::array()) {
        auto tpl = engine::SceneDocument::BuildTemplate(
            {{"name", "Model"}, {"components", components}, {"children", children}});
        engine::GameObject* obj = engine::Clone(*tpl);
        T* logic = obj->AddComponent<T>();
        logic->OnInit({});
        auto data = std::make_shared<Moru::PlantData>(-1, 320001);
        data->SetCarryScale(0.4f);
        logic->OnShow(framework::UserData(std::shared_ptr<Moru::EntityData>(data)));
        return logic;
    }
    static std::string Name(IFragment* fc) { return fc ? fc->GetSceneObject()->name() : "none"; }
};

TEST_F(PlantModels, AOnePieceModelOfEveryBaseIsUsedUpByItsOnlyPieceTakenOnce) {
    struct Case {
        const char* base;
        std::function<IFood*(PlantModels&)> make;
    };
    const std::vector<Case> cases = {
        {"fractured",
         [](PlantModels& t) {
             return t.Make<Moru::PlantFracturedEntity>({MinPoint(0), Fractured({Chunk("a", 1)})});
         }},
        {"clone",
         [](PlantModels& t) {
             return t.Make<Moru::PlantFracturedEntityClone>(
                 {MinPoint(0), Fractured({Chunk("a", 1)})},
                 {{{"type", "Moru.PlantBlockLinks"}, {"firstBlock", "a"}}});
         }},
        {"split",
         [](PlantModels& t) {
             return t.Make<Moru::PlantSplitEntity>({MinPoint(0), Block("a", 1)});
         }},
        {"plugin",
         [](PlantModels& t) {
             return t.Make<Moru::PlantSplitPluginEntity>({MinPoint(0), Fractured({Chunk("a", 1)})});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        IFood* model = c.make(*this);
        EXPECT_FLOAT_EQ(model->GetCarryScale(), 0.4f);
        EXPECT_FALSE(model->IsCollectFinish());
        IFragment* piece = model->GetFoodFragment(1);
        ASSERT_EQ(Name(piece), "a");
        model->SetAreadyCollect(piece);
        model->SetAreadyCollect(piece); // counted once
        EXPECT_TRUE(model->IsCollectFinish());
        EXPECT_EQ(model->GetFoodFragment(1), nullptr);
        EXPECT_EQ(model->GetFoodFragment(0), nullptr);
        EXPECT_THROW(model->GetLv(), std::logic_error);
    }
}

TEST_F(PlantModels, TheFracturedModelHandsOutTheUntakenPieceNearestMinPointWithoutMarkingIt) {
    auto* model = Make<Moru::PlantFracturedEntity>({MinPoint(2.9f), Fractured({Chunk("a", 0), Chunk("b", 2)}),
                                                    Fractured({Chunk("c", 3), Chunk("d", 5)})});
    ASSERT_EQ(model->m_AllBlockLst.size(), 4u);
    EXPECT_EQ(Name(model->GetFoodFragment(1)), "c");
    EXPECT_EQ(Name(model->GetFoodFragment(1)), "c") << "handing out does not reserve";
    model->SetAreadyCollect(model->GetFoodFragment(1));
    EXPECT_EQ(Name(model->GetFoodFragment(1)), "b");
}

TEST_F(PlantModels, ASplitModelPoolsFiveInListOrderAndAPieceHandedOutButNotTakenMayReturn) {
    // Six pieces; MinPoint lies nearest the sixth, then the fourth.
    auto* model =
        Make<Moru::PlantSplitEntity>({MinPoint(3.12f), Block("p1", 0), Block("p2", 1), Block("p3", 2),
                                      Block("p4", 3), Block("p5", 6), Block("p6", 3.2f)});
    auto pool = [&] {
        std::vector<std::string> out;
        for (auto& r : model->m_RandomBlockLst)
            out.push_back(Name(r.Get()));
        return out;
    };
    IFragment* first = model->GetFoodFragment(1);
    EXPECT_EQ(Name(first), "p4") << "the nearest of the first five";
    EXPECT_EQ(pool(), (std::vector<std::string>{"p1", "p2", "p3", "p5"}));
    EXPECT_EQ(model->remainNum, 6);
    // The refill adds what is neither taken nor pooled: p4 again, and p6.
    IFragment* second = model->GetFoodFragment(1);
    EXPECT_EQ(Name(second), "p6");
    EXPECT_EQ(pool(), (std::vector<std::string>{"p1", "p2", "p3", "p5", "p4"}));
    model->SetAreadyCollect(second);
    EXPECT_EQ(Name(model->GetFoodFragment(1)), "p4") << "handed out twice, never taken";
    model->SetAreadyCollect(first);
    EXPECT_EQ(model->areadyNum, 2);
    EXPECT_EQ(model->m_TargetBlockLst.size(), 1u) << "one occurrence leaves the handed-out list per take";
    EXPECT_FALSE(model->IsCollectFinish());
}

TEST_F(PlantModels, APluginModelWithoutMinPointHasNoPieces) {
    auto* model = Make<Moru::PlantSplitPluginEntity>({Fractured({Chunk("a", 0), Chunk("b", 1)})});
    EXPECT_TRUE(model->IsCollectFinish());
    EXPECT_EQ(model->GetFoodFragment(1), nullptr);
}

TEST_F(PlantModels, TheCloneStartsAtItsFirstBlockAndEachTakenPieceOpensItsNeighboursAndOneExtraLink) {
    // a - b - c in a line, d and e loose; links a->d and a->e (only the first counts per
    // call), b->e.
    auto* model = Make<Moru::PlantFracturedEntityClone>(
        {MinPoint(0), Fractured({Chunk("a", 0, {"b"}), Chunk("b", 1, {"a", "c"}), Chunk("c", 2, {"b"}),
                                 Chunk("d", 10), Chunk("e", 20)})},
        {{{"type", "Moru.PlantBlockLinks"},
          {"firstBlock", "b"},
          {"connectionsStart", {"b", "b", "a"}},
          {"connectionsEnd", {"d", "e", "e"}}}});
    // Ants (type 1) and monsters (type 0) both begin at the first block.
    IFragment* antPick = model->GetFoodFragment(1);
    EXPECT_EQ(Name(antPick), "b");
    EXPECT_EQ(model->m_TargetBlockLst.size(), 1u);
    EXPECT_EQ(Name(model->GetFoodFragment(0)), "b");
    auto frontier = [&] {
        std::vector<std::string> out;
        for (auto& r : model->m_WillDigBlockLst)
            out.push_back(Name(r.Get()));
        return out;
    };
    // The monster's pick opened b's neighbours and its first link.
    EXPECT_EQ(frontier(), (std::vector<std::string>{"a", "c", "d"}));
    model->SetAreadyCollect(antPick);
    EXPECT_EQ(frontier(), (std::vector<std::string>{"a", "c", "d", "e"})) << "the next unopened link of b";
    EXPECT_TRUE(model->m_TargetBlockLst.empty());
    EXPECT_EQ(model->m_AreadyDigNum, 1);
    // Ants now go in frontier order; monsters take the frontier piece nearest MinPoint.
    EXPECT_EQ(Name(model->GetFoodFragment(1)), "a");
    EXPECT_EQ(Name(model->GetFoodFragment(0)), "c");
    EXPECT_EQ(frontier(), (std::vector<std::string>{"d", "e"}));
}

TEST_F(PlantModels, ModelsGrowInFromHalfTheirScaleAndCrystalsPopTheirOwnChild) {
    auto* plant = Make<Moru::CornBlockEntity>({MinPoint(0), Block("a", 1)});
    auto* crystal = Make<Moru::MineCrystalEntity>({MinPoint(0), Block("a", 1), {{"name", "crystal_bing"}}});
    auto* fractured = Make<Moru::MineCrystalFracturedEntity>({MinPoint(0), Fractured({Chunk("a", 1)})});
    EXPECT_FLOAT_EQ(plant->transform()->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(crystal->transform()->FindChild("crystal_bing")->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(fractured->transform()->FindChild("Fractured Object")->localScale().x, 0.8f);
    runtime->RunGameSeconds(0.5f, 0.05f);
    EXPECT_FLOAT_EQ(crystal->transform()->FindChild("crystal_bing")->localScale().x, 1.f) << "0.35 s";
    runtime->RunGameSeconds(0.4f, 0.05f);
    EXPECT_FLOAT_EQ(plant->transform()->localScale().x, 1.f) << "0.8 s";
}

TEST_F(PlantModels, EveryModelClassOfTheEntityTableIsMadeByItsName) {
    for (const char* name :
         {"PlantFracturedEntity", "PlantFracturedEntityClone", "PlantSplitEntity", "PlantSplitPluginEntity",
          "AppleBlockEntity", "LeafBlockEntity", "PunkinBlockEntity", "CornBlockEntity",
          "DrygrapesBlockEntity", "GrapesBlockEntity", "NutBlockEntity", "BananaEntity", "MelonEntity",
          "WatermelonEntity", "MineCrystalEntity", "MineCrystalFracturedEntity"}) {
        SCOPED_TRACE(name);
        auto logic = framework::EntityLogicTypes::Find(std::string("moru.") + name).second();
        EXPECT_NE(dynamic_cast<IFood*>(logic.get()), nullptr);
    }
    EXPECT_FALSE(framework::EntityLogicTypes::Has("Moru.PeachEntity")) << "a scene component, not a model";
}

} // namespace
