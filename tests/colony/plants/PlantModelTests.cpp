// The plant and crystal models: which piece comes next, when a model is used up, how a
// model pops in, and a model shown again after its pieces were carried off.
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

// Builds small plant and crystal models from JSON templates and checks the life of their pieces.
// Pieces stand on the x axis, so their distance to MinPoint can be read off the numbers. Make
// clones a template, adds the logic class under test and shows it; GetFoodFragment then hands out
// a piece, SetAreadyCollect counts it as taken, and EndCarry puts it back below the model, hidden.
// A model can be shown again once its last piece has been delivered, and the second OnShow has to
// restore everything the first round changed.
json Chunk(const std::string& name, float x, std::vector<std::string> adjacent = {}) {
    return {{"name", name},
            {"layer", "Plant"},
            {"position", {x, 0, 0}},
            {"components",
             {{{"type", "FracturedChunk"}, {"adjacent", adjacent}},
              {{"type", "MeshRenderer"}, {"materials", {"Leaf", "LeafBitten"}}},
              {{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}}}}};
}

// A piece for the split models, without the neighbour list a chunk has. The braces matter: the
// inner pair makes a member, the next level the object around it and the outermost an array; with
// one level fewer nlohmann would build a plain object instead of a list of components.
json Block(const std::string& name, float x) {
    return {{"name", name},
            {"layer", "Plant"},
            {"position", {x, 0, 0}},
            {"components", {{{"type", "Moru.FoodBlock"}}}}};
}

// Reference point for picks by distance; the plugin model has no pieces without it.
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
    // The types have to be registered before a template is built, as the templates name their
    // components by type.
    void SetUp() override {
        GameHarness::SetUp();
        runtime.Start(platform::InstallPlatformSystems);
        engine::RegisterEngineTypes();
        platform::RegisterPlatformTypes();
        Moru::RegisterColonyTypes();
    }

public:
    // A model object from its children, with the logic of that class, initialised and
    // shown with a carry scale of 0.4; `ahead`: made first as the entity service makes a
    // prewarmed copy, long before its show.
    template <class T> T* Make(json children, json components = json::array(), bool ahead = false) {
        auto tpl = engine::SceneDocument::BuildTemplate(
            {{"name", "Model"}, {"components", components}, {"children", children}});
        engine::GameObject* obj = engine::Clone(*tpl);
        T* logic = obj->AddComponent<T>();
        if (ahead) {
            // A prewarmed copy goes through OnMade and half a second of running time before OnInit
            // and OnShow; without the flag OnMade is not called here at all.
            logic->OnMade();
            runtime->RunGameSeconds(0.5f, 0.05f);
        }
        logic->OnInit({});
        auto data = std::make_shared<Moru::PlantData>(-1, 320001);
        data->SetCarryScale(0.4f);
        logic->OnShow(framework::UserData(std::shared_ptr<Moru::EntityData>(data)));
        return logic;
    }
    // A missing piece becomes the word none, so a comparison fails with a readable message instead
    // of dereferencing null.
    static std::string Name(IFragment* fc) { return fc ? fc->GetSceneObject()->name() : "none"; }
    // Only OnShow is repeated, with new data; OnInit and OnHide are not called, so the model has
    // to reset itself in OnShow.
    static void ShowAgain(Moru::PlantModelEntity* model) {
        auto data = std::make_shared<Moru::PlantData>(-2, 320001);
        data->SetCarryScale(0.4f);
        model->OnShow(framework::UserData(std::shared_ptr<Moru::EntityData>(data)));
    }
};

// Every piece the way the game takes it: handed out to an ant, bitten off into the carry
// (out of the model, shrunk, carrying), taken, and delivered; the last one stays out.
// The hand-out order, by name.
std::vector<std::string> EatUp(IFood* model, engine::Transform* carry, std::vector<IFragment*>& out) {
    std::vector<std::string> order;
    // The bound of 50 is far above the six pieces of the largest model here and ends the loop
    // should a model not finish.
    while (!model->IsCollectFinish() && order.size() < 50) {
        IFragment* piece = model->GetFoodFragment(1);
        if (!piece) break;
        order.push_back(piece->GetSceneObject()->name());
        piece->SetCarryState(Moru::CarryState::Carrying);
        // Reparenting with true keeps the world pose, which changes the local one, and the scale
        // is then set to the carry scale; a later showing has to undo both.
        piece->GetTransform()->SetParent(carry, true);
        piece->GetTransform()->SetLocalScale(glm::vec3(0.4f));
        model->SetAreadyCollect(piece);
        out.push_back(piece);
    }
    // The last piece is left in the carry so that a caller can look at a model that is finished
    // but not whole. Writing i + 1 < size keeps an empty list from wrapping around, as size - 1
    // would on an unsigned type.
    for (size_t i = 0; i + 1 < out.size(); ++i)
        Moru::EndCarry(out[i]);
    return order;
}

// What a second showing has to restore for a piece. The comparison is exact, floats included, so
// values must be put back as stored and not recomputed through rounding steps.
struct Pose {
    std::string parent;
    int sibling;
    glm::vec3 position, scale;
    bool active;
    bool operator==(const Pose&) const = default;
};
std::vector<Pose> Poses(const std::vector<IFragment*>& pieces) {
    std::vector<Pose> out;
    for (IFragment* p : pieces) {
        engine::Transform* t = p->GetTransform();
        out.push_back({t->parent()->gameObject()->name(), t->SiblingIndex(), t->localPosition(),
                       t->localScale(), t->gameObject()->IsActiveSelf()});
    }
    return out;
}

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
        // Both kinds of asker, 1 for ants and 0 for monsters, get null from a used-up model.
        EXPECT_EQ(model->GetFoodFragment(1), nullptr);
        EXPECT_EQ(model->GetFoodFragment(0), nullptr);
        EXPECT_THROW(model->GetLv(), std::logic_error);
    }
}

TEST_F(PlantModels, TheFracturedModelHandsOutTheUntakenPieceNearestMinPointWithoutMarkingIt) {
    // Distances from 2.9: c 0.1, b 0.9, d 2.1 and a 2.9. The nearest is sought across both
    // fractured objects, so c comes first and, once it is taken, b.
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
    // From 3.12, p4 is 0.12 away and p6 only 0.08, but the first pool holds p1 to p5, so p4 wins.
    // Handing it out removes it from the pool without counting it as taken, hence 6 still remain.
    IFragment* first = model->GetFoodFragment(1);
    EXPECT_EQ(Name(first), "p4") << "the nearest of the first five";
    EXPECT_EQ(pool(), (std::vector<std::string>{"p1", "p2", "p3", "p5"}));
    EXPECT_EQ(model->remainNum, 6);
    // The refill adds what is neither taken nor pooled: p4 again, and p6.
    IFragment* second = model->GetFoodFragment(1);
    // The refill is not held to five: the four left over plus p4 and p6 make six, and now p6 at
    // 0.08 beats p4 at 0.12. What stays is the old order with p4 at the end.
    EXPECT_EQ(Name(second), "p6");
    EXPECT_EQ(pool(), (std::vector<std::string>{"p1", "p2", "p3", "p5", "p4"}));
    model->SetAreadyCollect(second);
    EXPECT_EQ(Name(model->GetFoodFragment(1)), "p4") << "handed out twice, never taken";
    // The target list holds what was handed out and not yet taken. p6 has left it by being taken;
    // p4 was handed out twice and is in it once.
    EXPECT_EQ(model->m_TargetBlockLst.size(), 1u) << "a piece handed out again is listed once";
    model->SetAreadyCollect(first);
    EXPECT_EQ(model->areadyNum, 2);
    EXPECT_TRUE(model->m_TargetBlockLst.empty()) << "a taken piece leaves no entry behind";
    EXPECT_FALSE(model->IsCollectFinish());
    // Handing out and never taking, over and over, keeps the list within the pieces.
    for (int i = 0; i < 50; ++i)
        model->GetFoodFragment(1);
    // Two of the six are taken, so at most 4 entries can be open however often pieces are handed
    // out.
    EXPECT_LE(model->m_TargetBlockLst.size(), model->m_AllBlockLst.size() - 2);
}

// The two chunks exist but are not picked up without MinPoint; the model then counts as finished
// from the start and hands out null.
TEST_F(PlantModels, APluginModelWithoutMinPointHasNoPieces) {
    auto* model = Make<Moru::PlantSplitPluginEntity>({Fractured({Chunk("a", 0), Chunk("b", 1)})});
    EXPECT_TRUE(model->IsCollectFinish());
    EXPECT_EQ(model->GetFoodFragment(1), nullptr);
}

// The two link arrays pair by index: b to d, b to e and a to e. m_WillDigBlockLst is the frontier,
// the pieces opened so far and not handed out; neighbours open together, links one per step.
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
    // a and c are already on the frontier and are not added twice; this step opens just the second
    // link of b, to e.
    model->SetAreadyCollect(antPick);
    EXPECT_EQ(frontier(), (std::vector<std::string>{"a", "c", "d", "e"})) << "the next unopened link of b";
    EXPECT_TRUE(model->m_TargetBlockLst.empty());
    EXPECT_EQ(model->m_AreadyDigNum, 1);
    // Ants now go in frontier order; monsters take the frontier piece nearest MinPoint.
    EXPECT_EQ(Name(model->GetFoodFragment(1)), "a");
    // Of c at 2, d at 10 and e at 20 the monster gets c, nearest to MinPoint at 0. Handing out
    // removes a piece from the frontier, which leaves d and e.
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
    // Two checkpoints: at 0.5 s the crystal, which needs 0.35 s, is done, and at 0.5 + 0.4 = 0.9 s
    // so is the plant, which needs 0.8 s.
    runtime->RunGameSeconds(0.5f, 0.05f);
    EXPECT_FLOAT_EQ(crystal->transform()->FindChild("crystal_bing")->localScale().x, 1.f) << "0.35 s";
    runtime->RunGameSeconds(0.4f, 0.05f);
    EXPECT_FLOAT_EQ(plant->transform()->localScale().x, 1.f) << "0.8 s";
}

TEST_F(PlantModels, AModelShownAgainHasEveryPieceBackAndHandsThemOutInTheFirstShowingsOrder) {
    struct Case {
        const char* base;
        std::function<Moru::PlantModelEntity*(PlantModels&)> make;
    };
    const auto chunks = [] {
        return Fractured({Chunk("a", 0, {"b"}), Chunk("b", 1, {"a", "c"}), Chunk("c", 2, {"b", "d"}),
                          Chunk("d", 4, {"c"}), Chunk("e", 3)});
    };
    const std::vector<Case> cases = {
        {"fractured",
         [&](PlantModels& t) {
             // Distances from 2.4: c 0.4, e 0.6, b 1.4, d 1.6, a 2.4, so the order to repeat is c,
             // e, b, d, a.
             return t.Make<Moru::PlantFracturedEntity>({MinPoint(2.4f), chunks()});
         }},
        {"clone",
         [&](PlantModels& t) {
             return t.Make<Moru::PlantFracturedEntityClone>({MinPoint(0), chunks()},
                                                            {{{"type", "Moru.PlantBlockLinks"},
                                                              {"firstBlock", "b"},
                                                              {"connectionsStart", {"d"}},
                                                              {"connectionsEnd", {"e"}}}});
         }},
        {"split",
         [](PlantModels& t) {
             return t.Make<Moru::PlantSplitEntity>({MinPoint(3.1f), Block("p1", 0), Block("p2", 1),
                                                    Block("p3", 2), Block("p4", 3), Block("p5", 6),
                                                    Block("p6", 3.2f)});
         }},
        {"crystal",
         [&](PlantModels& t) {
             return t.Make<Moru::MineCrystalFracturedEntity>({MinPoint(1.2f), chunks()});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        Moru::PlantModelEntity* model = c.make(*this);
        auto* carry = engine::GameObject::Create("Carry")->transform();
        // Every piece below the model, in child order.
        std::vector<IFragment*> pieces;
        // Pieces are gathered before anything is eaten, because bitten ones leave the model's
        // tree; the list then follows the same objects through both showings.
        std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
            for (size_t i = 0; i < t->ChildCount(); ++i) {
                if (IFragment* f = Moru::FragmentOn(t->Child(i)->gameObject())) pieces.push_back(f);
                walk(t->Child(i));
            }
        };
        walk(model->transform());
        ASSERT_GE(pieces.size(), 5u);
        const std::vector<Pose> before = Poses(pieces);
        // Read before any time has run, so for a model that grows as a whole this is the starting
        // scale of the grow-in.
        const float shownScale = model->transform()->localScale().x;

        std::vector<IFragment*> taken;
        const std::vector<std::string> first = EatUp(model, carry, taken);
        ASSERT_EQ(first.size(), pieces.size());
        runtime->RunGameSeconds(0.3f, 0.05f); // hidden with the grow-in half way
        EXPECT_TRUE(model->IsCollectFinish());
        // Being used up and being ready for another showing are different states: the second also
        // needs the last piece back.
        EXPECT_FALSE(model->CanShowAgain()) << "its last piece is still carried";
        Moru::EndCarry(taken.back());
        EXPECT_NE(taken.back()->GetTransform()->parent(), carry) << "back below the model";
        EXPECT_FALSE(taken.back()->GetSceneObject()->IsActiveSelf()) << "delivered pieces wait hidden";
        EXPECT_TRUE(model->CanShowAgain());

        ShowAgain(model);
        EXPECT_EQ(Poses(pieces), before) << "place, order among siblings, pose and shown state";
        for (IFragment* p : pieces)
            EXPECT_EQ(p->carryState(), Moru::CarryState::None);
        EXPECT_FLOAT_EQ(model->transform()->localScale().x, shownScale)
            << "from the template's scale, not the tween's";
        EXPECT_FALSE(model->IsCollectFinish());
        // EatUp appends to this list and ends the carry of what is in it, so pieces from the first
        // round must go first.
        taken.clear();
        EXPECT_EQ(EatUp(model, carry, taken), first);
        runtime->RunGameSeconds(0.9f, 0.05f);
        EXPECT_FLOAT_EQ(model->transform()->localScale().x, 1.f);
    }
}

// A copy made ahead of its first show (its pieces found as it is made) hands out the same
// pieces in the same order, showing after showing, as one made at its show.
TEST_F(PlantModels, AModelMadeAheadOfItsShowHandsOutItsPiecesAsOneMadeAtItsShow) {
    struct Case {
        const char* base;
        std::function<Moru::PlantModelEntity*(PlantModels&, bool)> make;
    };
    const auto chunks = [] {
        return Fractured({Chunk("a", 0, {"b"}), Chunk("b", 1, {"a", "c"}), Chunk("c", 2, {"b", "d"}),
                          Chunk("d", 4, {"c"}), Chunk("e", 3)});
    };
    const std::vector<Case> cases = {
        {"fractured",
         [&](PlantModels& t, bool ahead) {
             return t.Make<Moru::PlantFracturedEntity>({MinPoint(2.4f), chunks()}, json::array(), ahead);
         }},
        {"clone",
         [&](PlantModels& t, bool ahead) {
             return t.Make<Moru::PlantFracturedEntityClone>({MinPoint(0), chunks()},
                                                            {{{"type", "Moru.PlantBlockLinks"},
                                                              {"firstBlock", "b"},
                                                              {"connectionsStart", {"d"}},
                                                              {"connectionsEnd", {"e"}}}},
                                                            ahead);
         }},
        {"split",
         [](PlantModels& t, bool ahead) {
             return t.Make<Moru::PlantSplitEntity>({MinPoint(3.1f), Block("p1", 0), Block("p2", 1),
                                                    Block("p3", 2), Block("p4", 3), Block("p5", 6),
                                                    Block("p6", 3.2f)},
                                                   json::array(), ahead);
         }},
        {"plugin",
         [&](PlantModels& t, bool ahead) {
             return t.Make<Moru::PlantSplitPluginEntity>({MinPoint(0.5f), chunks()}, json::array(), ahead);
         }},
        {"crystal",
         [&](PlantModels& t, bool ahead) {
             return t.Make<Moru::MineCrystalFracturedEntity>({MinPoint(1.2f), chunks()}, json::array(),
                                                             ahead);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        std::vector<std::string> orders[2][2];
        for (bool ahead : {false, true}) {
            Moru::PlantModelEntity* model = c.make(*this, ahead);
            auto* carry = engine::GameObject::Create("Carry")->transform();
            for (int showing = 0; showing < 2; ++showing) {
                std::vector<IFragment*> taken;
                orders[ahead][showing] = EatUp(model, carry, taken);
                EXPECT_TRUE(model->IsCollectFinish()) << "every piece once, ahead " << ahead;
                // EatUp leaves the last piece carried, and the model is complete for the next
                // showing only when it is back.
                if (!taken.empty()) Moru::EndCarry(taken.back());
                ShowAgain(model);
            }
        }
        // Without this, empty orders would be equal and the comparisons below would pass on
        // nothing.
        EXPECT_GE(orders[0][0].size(), 5u);
        EXPECT_EQ(orders[1][0], orders[0][0]);
        EXPECT_EQ(orders[1][1], orders[0][1]);
        EXPECT_EQ(orders[1][1], orders[1][0]);
    }
}

TEST_F(PlantModels, AHiddenModelsPieceAnAntWasSentToCanNoLongerBeBitten) {
    auto* model = Make<Moru::PlantFracturedEntity>({MinPoint(0), Fractured({Chunk("a", 0), Chunk("b", 1)})});
    auto* carry = engine::GameObject::Create("Carry")->transform();
    IFragment* sentTo = model->GetFoodFragment(1);
    sentTo->SetCarryState(Moru::CarryState::WillCarry);
    // sentTo is a, the nearest at 0. WillCarry does not reserve it, so the second call is expected
    // to return a again; the other piece, b, is then entry 1 of the list. Any other outcome gives
    // null and stops the test.
    IFragment* bitten = model->GetFoodFragment(1) == sentTo ? model->m_AllBlockLst[1].Get() : nullptr;
    ASSERT_NE(bitten, nullptr);
    bitten->SetCarryState(Moru::CarryState::Carrying);
    bitten->GetTransform()->SetParent(carry, true);
    // Hiding takes back the promise of a piece that an ant has not reached yet; a piece already
    // carried keeps its state, as its delivery is still to come.
    model->OnHide(false, {});
    EXPECT_EQ(sentTo->carryState(), Moru::CarryState::None) << "the ant on its way finds nothing to bite";
    EXPECT_EQ(bitten->carryState(), Moru::CarryState::Carrying) << "a piece in an ant's mouth stays carried";
}

TEST_F(PlantModels, EveryModelClassOfTheEntityTableIsMadeByItsName) {
    for (const char* name :
         {"PlantFracturedEntity", "PlantFracturedEntityClone", "PlantSplitEntity", "PlantSplitPluginEntity",
          "AppleBlockEntity", "LeafBlockEntity", "PunkinBlockEntity", "CornBlockEntity",
          "DrygrapesBlockEntity", "GrapesBlockEntity", "NutBlockEntity", "BananaEntity", "MelonEntity",
          "WatermelonEntity", "MineCrystalEntity", "MineCrystalFracturedEntity"}) {
        SCOPED_TRACE(name);
        auto logic = framework::EntityLogicTypes::Find(std::string("moru.") + name).second();
        // The cast to IFood is the test proper: a class registered under a model's name that does
        // not hand out pieces as a food would give null.
        EXPECT_NE(dynamic_cast<IFood*>(logic.get()), nullptr);
    }
    EXPECT_FALSE(framework::EntityLogicTypes::Has("Moru.PeachEntity")) << "a scene component, not a model";
}

} // namespace
