// The hero hatching content: scripted pulls and the fallback hero resolve, both
// guarantees find a hero, and every odds cell is a list the draw can read.
#include "content/ContentSupport.h"

#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Navigation.h"
#include "engine/SceneDocument.h"
#include "platform/BehaviorTree.h"

namespace {

// Walks the hero tables and the display prefabs and gathers each broken rule in a Violations list,
// so one run reports every bad row instead of stopping at the first. The first test needs only
// table rows; the second follows a hero's HighEntityId to its Entity row, builds the prefab that
// row names and looks inside the result. Both end by expecting the list to be empty and print its
// text.
TEST(HeroContent, HatchPullsResolveAndTheGuaranteesFindTheirQualities) {
    const Content& c = Content::Get();
    Violations v;
    for (const auto& row : c.Rows("SpecialAntHatch")) {
        int id = 0;
        if (!ParseInt(row["AntId"], id) || !c.Has("SpecialAnt", id))
            v.Add("SpecialAntHatch " + std::to_string(row.id) + " names no hero: " + row["AntId"]);
    }
    if (!c.Has("SpecialAnt", 10101)) v.Add("the fallback hero 10101 has no row");
    bool epic = false, legend = false;
    for (const auto& row : c.Rows("SpecialAnt")) {
        epic = epic || row["QualityType"] == "2";
        legend = legend || row["QualityType"] == "3";
    }
    if (!epic) v.Add("no Epic hero for the normal egg's guarantee");
    if (!legend) v.Add("no Legend hero for the orange and gold eggs' guarantee");
    for (const auto& row : c.Rows("SpecialAntHatchProbability"))
        for (int k = 1; k <= 40; ++k) {
            const std::string cell = row["Boss" + std::to_string(k)];
            // Odds may repeat but not fall: "10|10|100" passes, while "30|10" is reported at 10
            // because previous is 30 by then. Starting from 0 also rejects a negative first value.
            int previous = 0;
            for (const auto& piece : Split(cell, '|')) {
                int value = 0;
                if (!ParseInt(piece, value) || value < previous)
                    v.Add("SpecialAntHatchProbability " + std::to_string(row.id) + " Boss" +
                          std::to_string(k) + " is no rising list of odds: " + cell);
                previous = value;
            }
        }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

// Every hero's display model: a label with a star holder of tier rows and a level text,
// an animator below it, the stroll tree and an agent to stroll with.
TEST(HeroContent, DisplayModelsCarryTheirLabelAnimatorTreeAndAgent) {
    const Content& c = Content::Get();
    Violations v;
    for (const auto& hero : c.Rows("SpecialAnt")) {
        // std::stoi throws on a cell without a leading number, which fails the whole test instead
        // of adding one violation.
        const Content::Row* row = c.Find("Entity", std::stoi(hero["HighEntityId"]));
        if (!row || row->cells.at("ClassType") != "SpecialAntHighEntity") {
            v.Add("hero " + std::to_string(hero.id) + " has no display-model row");
            continue;
        }
        const std::string path = (*row)["ChildrenPath"] + "/" + (*row)["AssetName"];
        std::unique_ptr<engine::GameObject> t;
        // A prefab that cannot be read or built becomes one violation, and the loop goes on to the
        // next hero.
        try {
            t = engine::SceneDocument::BuildTemplate(
                *engine::ParsedDocument::FromFile(Content::Path("Prefabs/Entities/" + path + ".prefab")));
        } catch (const std::exception& e) {
            v.Add(path + ": " + e.what());
            continue;
        }
        engine::GameObject* star = t->FindChild("UI/Star");
        if (!star || star->transform()->ChildCount() < 8) v.Add(path + ": no eight star tiers under UI/Star");
        if (!t->FindChild("UI/LvTxt")) v.Add(path + ": no UI/LvTxt");
        // The child is tested for null before its Animator is asked for, so a missing child and a
        // missing animator give the same message.
        if (!t->FindChild("entity_anim") || !t->FindChild("entity_anim")->Get<engine::Animator>())
            v.Add(path + ": no animator child");
        if (!t->Get<engine::NavAgent>()) v.Add(path + ": no agent");
        if (!t->Get<platform::BehaviorTree>()) v.Add(path + ": no stroll tree");
    }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

} // namespace
