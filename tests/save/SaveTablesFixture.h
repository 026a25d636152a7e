/*
 * Builds table text and save records for tests that need items, worlds, skills or heroes. The row
 * builders return tab-separated lines that can be joined and handed to the fixture's Fill for the
 * matching row class. Cells are matched by position, so a cell added or dropped in a builder
 * shifts all that follow it. AddHero goes another way and writes straight into the save root,
 * without touching a table.
 */
#pragma once
#include <string>

#include "SaveRecordsFixture.h"
#include "core/IdleNum.h"
#include "save/archive/SavePlayerData.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/ProductionRows.h"

namespace savetest {

// A whole number as a big number.
inline Moru::IdleNum N(int n) {
    // The first argument counts in the lowest unit, so N(1500) equals 1.5 of the next unit up.
    return Moru::IdleNum(n, 0, 0, 0);
}

// A row of the item table.
inline std::string ItemRow(int id, Moru::ItemType type, Moru::ItemGroupType group, bool isIdleNum, int cd = 0,
                           const std::string& award = "0", Moru::BuffType buff = Moru::BuffType::None) {
    // Table cells hold enums as their integer values, so a renumbered enum changes the text built
    // here.
    auto n = [](auto e) { return std::to_string(static_cast<int>(e)); };
    // Parameters fill the cells a test may vary and the rest are fixed fillers; the name is made
    // from the id, as in "name401".
    return Row({std::to_string(id), "item", "name" + std::to_string(id), "msg", "0", n(type), n(group),
                "False", std::to_string(cd), award, "0", n(buff), "", "0", "True", "", "0",
                isIdleNum ? "True" : "False"});
}

// The items the bag treats by id, and three usable items: a work-ant speed-up (101), an
// egg carrier (102) and a plant-food pack (103).
inline std::string BagItems() {
    using Moru::ItemGroupType;
    using Moru::ItemType;
    std::string t;
    t += ItemRow(401, ItemType::Honeydew, ItemGroupType::Resource, false);
    for (int id : {405, 406, 407})
        t += ItemRow(id, ItemType::SweepTicket, ItemGroupType::None, false);
    t += ItemRow(410, ItemType::PlantFood, ItemGroupType::None, true);
    t += ItemRow(411, ItemType::MeatFood, ItemGroupType::None, true);
    t += ItemRow(412, ItemType::Diamond, ItemGroupType::None, false);
    for (int id : {420, 421, 422})
        t += ItemRow(id, ItemType::SpecialAntEgg, ItemGroupType::None, false);
    t += ItemRow(430, ItemType::ShowIcon, ItemGroupType::None, false);
    // Ids and item types run in step: 2001 becomes type 15 and 2005 type 19. Both orders must stay
    // aligned.
    for (int id = 2001; id <= 2005; ++id)
        t += ItemRow(id, static_cast<ItemType>(15 + id - 2001), ItemGroupType::None, true);
    // The cells that matter for use are the 300 for cd, the award "50" and the buff type that the
    // item starts.
    t += ItemRow(101, ItemType::AntWorkMoveAccelerate, ItemGroupType::Ant, false, 300, "50",
                 Moru::BuffType::WorkAntMoveAccelerate);
    t += ItemRow(102, ItemType::TMPCarryEggAnt, ItemGroupType::Special, false, 120, "0",
                 Moru::BuffType::TMPCarryEggAnt);
    // Shares its item type with 410 but is a Resource item with an award of 3 and a plain count,
    // where 410 holds a big number.
    t += ItemRow(103, ItemType::PlantFood, ItemGroupType::Resource, false, 0, "3");
    return t;
}

// Starting plant food factors of two worlds (the rest of the row at 1).
inline std::string RebornAdditions() {
    std::string t;
    // World 1 gets factor 1 and world 2 gets 2.5, so a test can tell which world's row was used.
    // The last cell is 0, unlike the factors before it.
    for (auto [world, plant] : {std::pair{1, "1"}, std::pair{2, "2.5"}})
        t += Row({std::to_string(world), "world", plant, "1", "1", "1", "1", "1", "1", "1", "1", "1", "1",
                  "1", "1", "1", "0"});
    return t;
}

} // namespace savetest

namespace savetest {

// A hero skill row with its per-level values and its guard buff.
inline std::string SkillRow(int id, const std::string& value, Moru::BuffType guardBuff,
                            const std::string& guardOther = "") {
    // The value text holds one strength per level, split by '|'. The guardOther text groups plant
    // ids the same way, with '-' inside a group: "3-5|7" is plants 3 and 5, then plant 7.
    return Row({std::to_string(id),
                "skill",
                "1|2|3",
                value,
                "",
                "",
                "",
                "",
                "",
                "0",
                "0",
                "",
                std::to_string(static_cast<int>(guardBuff)),
                guardOther,
                "",
                "",
                "",
                "name",
                "msg",
                "",
                "",
                "0",
                "1",
                "",
                "0"});
}

// A hero row whose skills are the given skill ids.
inline std::string HeroRow(int id, const std::string& skills) {
    // The skills text goes in unchanged, so the caller must write it in the list form the hero
    // table uses.
    return Row({std::to_string(id),
                "hero",
                "1",
                "1",
                "1",
                "1",
                "0",
                "10_0",
                "10_0",
                "10_0",
                "",
                "",
                "",
                "1",
                "1",
                "1",
                skills,
                "1",
                "1",
                "name",
                "msg",
                "",
                "",
                "",
                "",
                ""});
}

// A hero of the roster holding one skill at a level.
inline std::shared_ptr<Moru::SaveSpecialAntInfo> AddHero(Moru::SavePlayerData& root, int id, int skillId = 0,
                                                         int skillLv = 1) {
    // The returned pointer shares the record with the save, so a test can change a skill's level
    // afterwards and the managers see it.
    auto hero = std::make_shared<Moru::SaveSpecialAntInfo>();
    hero->Id = id;
    // Skill id 0 means a hero with an empty skill list; the level is then ignored.
    if (skillId) {
        auto skill = std::make_shared<Moru::SaveSkillInfo>();
        skill->Id = skillId;
        skill->lv = skillLv;
        hero->skillList.push_back(skill);
    }
    // Ids are not checked for duplicates, so adding the same id twice leaves two entries in the
    // roster.
    root.specialAntData.antInfoList.push_back(hero);
    return hero;
}

} // namespace savetest
