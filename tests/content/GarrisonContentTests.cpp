// The garrison heroes' content: their rows hold battle skills where their casts read them,
// guard skills where no cast reaches, the cells their classes read, and the stance state.
#include "content/ContentSupport.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"

namespace {

// Keeps the cell's order, since the casts are checked by position in this list. A hero without a
// row gives an empty list, and a piece that does not start with a number makes stoi throw.
std::vector<int> SkillsOf(const Content& c, int hero) {
    std::vector<int> ids;
    if (const Content::Row* row = c.Find("SpecialAnt", hero))
        for (const auto& piece : Split((*row)["Skill"], '|'))
            ids.push_back(std::stoi(piece));
    return ids;
}

// The cell is compared as text, so anything but exactly "0" marks a guard skill. A skill without a
// row does not count as one.
bool IsGuard(const Content& c, int skill) {
    const Content::Row* row = c.Find("SpecialAntSkill", skill);
    return row && (*row)["GuardBuffType"] != "0";
}

TEST(GarrisonContent, CastPositionsHoldBattleSkillsAndGuardSkillsSitWhereNoCastReaches) {
    const Content& c = Content::Get();
    Violations v;
    // Heroes that cast by saved position: the positions their casts read.
    const std::pair<int, std::vector<size_t>> byPosition[] = {
        {30201, {1}}, {30202, {1}}, {30203, {1}}, {30301, {1, 2}}, {30302, {1, 2}}, {30303, {1, 2}}};
    for (const auto& [hero, positions] : byPosition) {
        const std::vector<int> ids = SkillsOf(c, hero);
        // Positions count from zero, so {1, 2} needs at least three skills. The size test comes
        // first and keeps the index in range.
        for (size_t p : positions)
            if (p >= ids.size() || IsGuard(c, ids[p]))
                v.Add("hero " + std::to_string(hero) + " has no battle skill at position " +
                      std::to_string(p));
        // Integer division picks the heroes 30301 to 30303. Their list must hold exactly three
        // skills, so a fourth fails as well as a missing one.
        if (hero / 100 == 303 && ids.size() != 3)
            v.Add("hero " + std::to_string(hero) + " would draw a position beyond its two skills");
    }
    int guards = 0;
    // Only the sum matters: one guard skill on any of these heroes is enough.
    for (int hero : {30101, 30102, 30103, 30204, 30205, 30304, 30305, 30306})
        for (int id : SkillsOf(c, hero))
            guards += IsGuard(c, id);
    if (guards == 0) v.Add("no guard skill on a garrison hero");
    // The ids the pick by id dispatches.
    const std::pair<int, std::vector<int>> byId[] = {{30204, {68, 69}}, {30304, {70, 71}}, {30305, {72, 73}}};
    // These skills are sought by id, so their order in the cell is free.
    for (const auto& [hero, wanted] : byId) {
        const std::vector<int> ids = SkillsOf(c, hero);
        for (int id : wanted)
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                v.Add("hero " + std::to_string(hero) + " lost its skill " + std::to_string(id));
    }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

TEST(GarrisonContent, TheCellsTheClassesReadAreThere) {
    const Content& c = Content::Get();
    // A missing row reads as an empty cell, which for the stance fails the search for '#' below.
    auto cell = [&](int id, const char* name) {
        const Content::Row* row = c.Find("SpecialAntSkill", id);
        return row ? (*row)[name] : std::string();
    };
    // The stance's seconds after the '#', one number per level.
    const std::string stance = cell(49, "BuffDuration01");
    // Must stop the test here: without a '#', npos + 1 wraps to 0 and the loop would parse the
    // whole cell as seconds.
    ASSERT_NE(stance.find('#'), std::string::npos) << stance;
    for (const auto& piece : Split(stance.substr(stance.find('#') + 1), '|'))
        EXPECT_GT(std::stof(piece), 0.f) << stance;
    // The cleanse has three levels; the strike's buff chance and the damage percent are set.
    EXPECT_EQ(Split(cell(84, "Lv"), '|').size(), 3u);
    EXPECT_NE(cell(70, "BuffType01"), "0");
    // Only the first level's number is checked, here and for the damage percent.
    EXPECT_GT(std::stoi(Split(cell(70, "BuffValue01"), '|')[0]), 0);
    EXPECT_GT(std::stoi(Split(cell(73, "Value"), '|')[0]), 0);
    EXPECT_NE(cell(72, "BuffType02"), "0");
    // Lowering buffs are marked so the cleanse finds them.
    for (int id : {70, 73})
        EXPECT_EQ(Split(cell(id, "IncreaseType"), '|')[0], "-1") << id;
}

// Loads each hero's controller and checks its clips, its attack length and a way into the Guard
// state. A failed ASSERT ends the whole test, leaving the later heroes unchecked; the trace names
// the hero it stopped at.
TEST(GarrisonContent, GarrisonControllersHaveTheStanceStateAndASlowEnoughAttack) {
    for (int hero :
         {30101, 30102, 30103, 30201, 30202, 30203, 30204, 30205, 30301, 30302, 30303, 30304, 30305, 30306}) {
        SCOPED_TRACE(hero);
        std::ifstream in(Content::Path("Animators/Hero" + std::to_string(hero) + ".json"));
        ASSERT_TRUE(in.good());
        auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(in));
        const engine::AnimClipData* attack = controller->FindClip("Attack");
        // The length is read through this pointer next, so a missing clip has to end the test.
        ASSERT_NE(attack, nullptr);
        EXPECT_GE(attack->length, 0.47f);
        for (const char* clip : {"Skill01", "Skill02", "Skill03"})
            EXPECT_NE(controller->FindClip(clip), nullptr) << clip;
        // A negative index means the state was not found, and it must not reach the comparison
        // with transition targets below.
        const int guard = controller->FindState("Guard");
        ASSERT_GE(guard, 0);
        bool entered = false;
        // Target and condition must meet in one transition: entering Guard on another value, or
        // testing for 7 on the way to another state, does not count. Further conditions on the
        // same transition are not looked at.
        for (const auto& t : controller->transitions())
            for (const auto& cond : t.conditions)
                entered = entered ||
                          (t.to == guard && cond.op == engine::AnimatorController::Condition::Op::Equals &&
                           cond.value == 7.f);
        EXPECT_TRUE(entered);
    }
}

} // namespace
