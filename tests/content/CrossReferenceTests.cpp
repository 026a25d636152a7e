// Ids in one table that must exist in another, and the shapes the readers rely on.
#include "content/ContentSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "core/CommonUtility.h"
#include "core/Constant.h"
#include "core/IdleNum.h"
#include "tables/TableEnums.h"

namespace {

using Ids = std::vector<int>;
// Turns a cell into the ids it names; a malformed cell is a violation.
using Extract = std::function<bool(const std::string& cell, Ids& ids)>;

// Zero stands for "no reference": it is well formed but adds no id, so "12" gives {12} and "0"
// gives nothing. Empty text is malformed here, because ParseInt refuses it.
bool AnInt(const std::string& cell, Ids& ids) {
    int v = 0;
    if (!ParseInt(cell, v)) return false;
    if (v != 0) ids.push_back(v);
    return true;
}
// For columns that may also be left blank. Anything that is not blank goes by AnInt's rules.
bool AnIntOrEmpty(const std::string& cell, Ids& ids) {
    return cell.empty() || AnInt(cell, ids);
}
// Integers joined by a separator; empty pieces are skipped, as the readers skip them.
Extract List(char separator) {
    // The separator is captured by value, since the returned function outlives this call. With
    // '|', "28||30" gives 28 and 30, while "28|x" fails after 28 has been added, so a caller must
    // drop the ids of a failed cell.
    return [separator](const std::string& cell, Ids& ids) {
        for (const auto& piece : Split(cell, separator))
            if (!piece.empty() && !AnInt(piece, ids)) return false;
        return true;
    };
}
// The first integer of each '|' entry, the entry's pieces joined by `inner`.
Extract FirstOfEach(char inner) {
    // Only a wholly empty cell is let through; a single empty entry is malformed, unlike in List.
    // With '#', "2001#5|2002#3" gives 2001 and 2002, and "2001#5|" fails on the piece after the
    // last '|'.
    return [inner](const std::string& cell, Ids& ids) {
        if (cell.empty()) return true;
        for (const auto& entry : Split(cell, '|'))
            if (!AnInt(Split(entry, inner)[0], ids)) return false;
        return true;
    };
}
// "item|amount" or empty: the item.
bool ItemAmount(const std::string& cell, Ids& ids) {
    if (cell.empty()) return true;
    auto parts = Split(cell, '|');
    // The amount only has to be there. Whether it must be a big number or an integer depends on
    // the item, which ItemAmountsFitTheirItems looks up.
    return parts.size() == 2 && AnInt(parts[0], ids) && !parts[1].empty();
}
// "item|min|max" or empty: the item.
bool ItemRange(const std::string& cell, Ids& ids) {
    if (cell.empty()) return true;
    auto parts = Split(cell, '|');
    int lo = 0, hi = 0;
    // The checks run from left to right, so parts[1] and parts[2] are read only when there are
    // three pieces. "2001|3|5" names item 2001, while "2001|5|3" is refused because its range is
    // upside down.
    return parts.size() == 3 && AnInt(parts[0], ids) && ParseInt(parts[1], lo) && ParseInt(parts[2], hi) &&
           lo <= hi;
}
// The two forms of a pass reward: "award row", or "award row|item".
bool AwardPart(const std::string& cell, Ids& ids) {
    // Split gives at least one piece, so [0] exists even for an empty cell, which AnInt then
    // refuses. "7" and "7|2001" both give award 7.
    return AnInt(Split(cell, '|')[0], ids);
}
// Partner of AwardPart on the same cell: "7|2001" gives item 2001. A cell of one piece gives no
// item and counts as well formed, because checking the award is the partner's job. Three or more
// pieces are refused here.
bool ItemPart(const std::string& cell, Ids& ids) {
    auto parts = Split(cell, '|');
    return parts.size() == 1 || (parts.size() == 2 && AnInt(parts[1], ids));
}
// "award-item" entries of the star collection: the award ...
bool StarAwards(const std::string& cell, Ids& ids) {
    // For "12-2001|13" this collects the awards 12 and 13. An entry without '-' is a single piece,
    // so [0] works for both forms.
    for (const auto& entry : Split(cell, '|'))
        if (!AnInt(Split(entry, '-')[0], ids)) return false;
    return true;
}
// ... and the item after the '-'.
bool StarItems(const std::string& cell, Ids& ids) {
    for (const auto& entry : Split(cell, '|')) {
        // For "12-2001|13" only 2001 is collected, since the second entry has no part after a '-'.
        auto parts = Split(entry, '-');
        if (parts.size() == 2 && !AnInt(parts[1], ids)) return false;
    }
    return true;
}

// One line of the reference table: the ids that extract finds in from.column must be row ids of
// the table to. The constructor's default for the condition lets most entries be written with four
// values.
struct Rule {
    Rule(std::string f, std::string c, Extract e, std::string t,
         std::function<bool(const Content::Row&)> w = {})
        : from(std::move(f)), column(std::move(c)), extract(std::move(e)), to(std::move(t)),
          when(std::move(w)) {}
    std::string from;
    std::string column;
    Extract extract;
    std::string to;
    // Only rows for which this holds are checked (empty: every row).
    std::function<bool(const Content::Row&)> when;
};

// These names drive both the generated reference rules and the level check in
// RoomTablesHaveEveryLevel. A room table added here therefore needs the columns that both of them
// read, as a missing column throws.
const std::vector<std::string> kRoomTables = {
    "RoomHall",       "RoomQueen",   "RoomHatch",      "RoomMedical",   "RoomTrainCamp",
    "RoomSoldierAnt", "RoomWorkAnt", "PlantWarehouse", "MeatWarehouse", "RoomSpecialAntHatch"};
// Kept apart from the rooms because mines name items directly as their rewards, where the rooms
// name award rows.
const std::vector<std::string> kMineTables = {"RoomMine01Fire", "RoomMine02Ice", "RoomMine03Poison",
                                              "RoomMine04Electric", "RoomMine05Physical"};

std::vector<Rule> Rules() {
    // The rules that differ from table to table are written out; those that repeat over similar
    // tables are added by the loops below. A column whose cell can point into two tables has two
    // rules, which either take different parts of the cell or look at different rows.
    std::vector<Rule> rules = {
        // Models
        {"InsectNest", "EntityID", AnInt, "Entity"},
        {"InsectNest", "DeadEntityID", AnInt, "Entity"},
        {"SpecialAnt", "EntityId", AnInt, "Entity"},
        {"SpecialAnt", "HighEntityId", AnInt, "Entity"},
        {"PlantCollection", "EntityTypeId", AnInt, "Entity"},
        {"MineCollection", "EntityTypeId", AnInt, "Entity"},
        {"VictoryAward", "EntityId", AnInt, "Entity"},
        {"Item", "EntityId", AnInt, "Entity"},
        {"SpecialAntSkill", "BuffEffID", List('|'), "Entity"},
        {"Scene", "BackgroundMusicId", AnInt, "Music"},
        // Conditions
        {"DigSequence", "ConditionId01", AnInt, "Condition"},
        {"DigSequence", "ConditionId02", AnInt, "Condition"},
        {"DigSequence", "ConditionId03", AnInt, "Condition"},
        {"ForestMap", "ConditionId01", AnInt, "Condition"},
        {"ForestMap", "ConditionId02", AnInt, "Condition"},
        {"ForestMap", "ConditionId03", AnInt, "Condition"},
        {"GuideTrigger", "ConditionIds", List('|'), "Condition"},
        // Awards and items
        {"StarCollection", "AwardID", StarAwards, "Award"},
        {"StarCollection", "AwardID", StarItems, "Item"},
        {"AntCollect", "AwardId", AwardPart, "Award"},
        {"AntCollect", "AwardId", ItemPart, "Item"},
        {"AntCollect", "SuperAwardId", AwardPart, "Award"},
        {"AntCollect", "SuperAwardId", ItemPart, "Item"},
        {"GameTips", "AwardId", AnInt, "Award"},
        {"GameTips", "AwardId", AnInt, "Item"},
        {"BlindBoxReward", "ItemId", AnInt, "Award",
         [](const Content::Row& r) { return r["ItemType"] == "2"; }},
        {"BlindBoxReward", "ItemId", AnInt, "Item",
         [](const Content::Row& r) { return r["ItemType"] == "1"; }},
        {"BlindBoxSpecialReward", "SpeicalReward", FirstOfEach('#'), "Item"},
        {"Store", "ItemID", AnInt, "Item"},
        {"Gift", "ItemID", List('|'), "Item"},
        {"SignInAward", "AwardItemID", AnInt, "Item"},
        {"Numerical", "AwardId", AnInt, "Item"},
        {"Numerical", "SuperAwardId", AnInt, "Item"},
        {"SpecialAntProperty", "ItemID", AnInt, "Item"},
        {"Item", "Award", AnInt, "Item", [](const Content::Row& r) { return r["ItemType"] == "21"; }},
        // Tasks, heroes and skills
        {"SpecialAnt", "Skill", List('|'), "SpecialAntSkill"},
        {"TrainBuff", "SkillID", AnInt, "SpecialAntSkill"},
        {"SpecialAntHatch", "AntId", AnInt, "SpecialAnt"},
        // Paths and digging
        {"SoilBlock", "NodeID", AnInt, "NodePath"},
        {"MovePath", "EnterNodeID", AnInt, "NodePath"},
        {"MovePath", "ExitNodeID", AnInt, "NodePath"},
        {"NodePath", "ChildNodesID", List(','), "NodePath"},
        {"DigSequence", "NextUnlockID", List('|'), "DigSequence"},
    };
    for (const auto& t : kRoomTables) {
        rules.push_back({t, "ConditionId01", AnInt, "Condition"});
        rules.push_back({t, "ConditionId02", AnInt, "Condition"});
        rules.push_back({t, "AwardId01", AnInt, "Award"});
        rules.push_back({t, "AwardId02", AnInt, "Award"});
        // A room may leave this cell blank. The matching mine column below goes through AnInt,
        // which needs an explicit 0 for "none".
        rules.push_back({t, "SuperRewardId", AnIntOrEmpty, "Award"});
    }
    for (const auto& t : kMineTables) {
        rules.push_back({t, "ConditionId01", AnInt, "Condition"});
        rules.push_back({t, "ConditionId02", AnInt, "Condition"});
        rules.push_back({t, "AwardItemId01", AnInt, "Item"});
        rules.push_back({t, "AwardItemId02", AnInt, "Item"});
        rules.push_back({t, "SuperRewardItemId", AnInt, "Item"});
    }
    // The three task tables share the same columns. TaskNode follows separately because only its
    // awards are checked, not a handler.
    for (const char* t : {"TaskMain", "TaskGrowth", "TaskIntegral"}) {
        rules.push_back({t, "HandlerType", AnInt, "TaskHandler"});
        for (const char* c : {"Award01", "Award02", "Award03"})
            rules.push_back({t, c, ItemAmount, "Item"});
    }
    for (const char* c : {"Award01", "Award02", "Award03"})
        rules.push_back({"TaskNode", c, ItemAmount, "Item"});
    for (const char* c : {"Award01", "Award02", "Award03", "Award04", "Award05", "Award06"})
        rules.push_back({"RebornReward", c, ItemAmount, "Item"});
    // These cells carry a range and not one amount, so they need three pieces, "item|min|max".
    for (const char* c : {"Award01", "Award02", "Award03", "Award04"})
        rules.push_back({"AdventureReward", c, ItemRange, "Item"});
    return rules;
}

TEST(CrossReferences, EveryNamedIdExists) {
    auto& content = Content::Get();
    Violations v;
    for (const auto& rule : Rules()) {
        // The ids are collected once for each rule. An unknown table or column throws, so a
        // misspelled rule fails the test and does not pass for want of rows.
        const auto targets = content.Ids(rule.to);
        for (const auto& row : content.Rows(rule.from)) {
            // The condition is tested for being set before it is called, because calling an empty
            // std::function throws. For BlindBoxReward it decides by ItemType whether an id is
            // looked up among the awards or the items.
            if (rule.when && !rule.when(row)) continue;
            // The extractors only append, so the list has to start empty for each cell.
            Ids ids;
            const std::string& cell = row[rule.column];
            const std::string where = rule.from + " " + std::to_string(row.id) + " " + rule.column;
            // A refused cell may have left some ids behind. Moving on to the next row reports the
            // cell once and ignores those partial results.
            if (!rule.extract(cell, ids)) {
                v.Add(where + ": malformed cell '" + cell + "'");
                continue;
            }
            for (int id : ids)
                if (!targets.count(id))
                    v.Add(where + ": " + std::to_string(id) + " is no " + rule.to + " row");
        }
    }
    EXPECT_TRUE(v.Empty()) << v.Count() << " broken references:\n" << v.Text();
}

// Amounts of item rewards: a big number for big-number items, an integer otherwise.
TEST(CrossReferences, ItemAmountsFitTheirItems) {
    auto& content = Content::Get();
    Violations v;
    // Judges one amount by its item's IsIdleNum cell, which CellText spells "True" or "False". For
    // an ordinary item "150" passes and "1.5" does not; for a big-number item, IdleNum's
    // constructor decides by throwing or not.
    auto check = [&](const std::string& where, int item, const std::string& amount) {
        const auto* row = content.Find("Item", item);
        if (!row) return; // reported by the reference rule
        int n = 0;
        if ((*row)["IsIdleNum"] == "True") {
            try {
                Moru::IdleNum parsed(amount);
                (void)parsed;
            } catch (const std::exception&) {
                v.Add(where + ": '" + amount + "' is no big number");
            }
        } else if (!ParseInt(amount, n)) {
            v.Add(where + ": '" + amount + "' is no integer amount of item " + std::to_string(item));
        }
    };
    for (const char* t : {"TaskMain", "TaskGrowth", "TaskIntegral", "TaskNode", "RebornReward"})
        for (const auto& row : content.Rows(t))
            for (const auto& [column, cell] : row.cells) {
                // rfind with position 0 asks whether the name starts with "Award0". This picks up
                // Award01 to Award06 without listing them, while a column such as AwardId is
                // passed over.
                if (column.rfind("Award0", 0) != 0 || cell.empty()) continue;
                auto parts = Split(cell, '|');
                int item = 0;
                // Cells of any other form are passed over in silence, since EveryNamedIdExists
                // already reports them as malformed.
                if (parts.size() == 2 && ParseInt(parts[0], item))
                    check(std::string(t) + " " + std::to_string(row.id) + " " + column, item, parts[1]);
            }
    for (const auto& row : content.Rows("Gift")) {
        auto items = Split(row["ItemID"], '|');
        auto nums = Split(row["Num"], '|');
        // Items and amounts belong together by position, and the loop below indexes nums by the
        // length of items. Lists of different length are therefore reported and skipped before
        // anything is read.
        if (items.size() != nums.size()) {
            v.Add("Gift " + std::to_string(row.id) + ": ItemID and Num differ in length");
            continue;
        }
        for (size_t i = 0; i < items.size(); ++i) {
            int item = 0, n = 0;
            // Both halves must be integers whatever the item's kind is, which is stricter than the
            // check for task awards. An empty cell splits into one empty piece and fails here, so
            // a gift needs at least one pair.
            if (!ParseInt(items[i], item) || !ParseInt(nums[i], n))
                v.Add("Gift " + std::to_string(row.id) + ": entry " + std::to_string(i) +
                      " is no pair of integers");
        }
    }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

// Big-number cells the readers parse without a test first.
TEST(CrossReferences, BigNumberCellsParse) {
    auto& content = Content::Get();
    // Pairs each table with the columns to test. A cell passes when IdleNum can be built from it,
    // and a new big-number column is covered by adding its name here.
    const std::vector<std::pair<std::string, std::vector<std::string>>> columns = {
        {"EggPrice", {"WorkAnt", "ShortAnt", "RemoteAnt"}},
        {"PlantCollection", {"UnlockPrice", "BaseValue"}},
        {"InsectNest", {"HP", "ATK", "DEF", "BaseFood"}},
        {"SpecialAnt", {"HP", "ATK", "DEF", "HPCopy", "ATKCopy", "DEFCopy"}},
        {"Numerical", {"ConditionNum"}},
        {"SpAntPropertyFire", {"MatNum"}},
        {"RoomHall", {"ConditionNum02"}},
        {"RoomMine01Fire", {"ConditionNum02", "AwardNum01"}},
    };
    Violations v;
    for (const auto& [table, cols] : columns)
        for (const auto& row : content.Rows(table))
            for (const auto& c : cols) {
                // The try encloses a single cell, so a bad one is noted and the rest are still
                // parsed. It also covers the column lookup, so a wrong column name appears as a
                // violation with its own message.
                try {
                    Moru::IdleNum n(row[c]);
                    (void)n;
                } catch (const std::exception& e) {
                    v.Add(table + " " + std::to_string(row.id) + " " + c + ": " + e.what());
                }
            }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

// Every scene kind the code loads has its row; the modes unload rows 50 and 160 and load
// the first row of a kind, so those must be the first of theirs.
TEST(CrossReferences, SceneKindsHaveTheirRows) {
    auto& content = Content::Get();
    // emplace does not replace an existing entry, so the first row of a kind in file order wins:
    // if rows 50 and 51 had the same kind, 50 would stay.
    std::map<std::string, int> firstOfKind;
    for (const auto& row : content.Rows("Scene"))
        firstOfKind.emplace(row["SceneEType"], row.id);
    // A kind without a row reads as 0, which none of the expected ids is, so a missing row fails
    // the same comparison as a wrong one.
    for (const auto& [kind, id] : std::vector<std::pair<std::string, int>>{
             {"8", 50}, {"9", 9}, {"10", 10}, {"11", 11}, {"12", 12}, {"160", 160}, {"161", 161}})
        EXPECT_EQ(firstOfKind[kind], id) << "scene kind " << kind;
    ASSERT_TRUE(content.Has("Scene", 160));
    EXPECT_EQ((*content.Find("Scene", 160))["AssetName"], "Level04-Adventure");
    for (const auto& row : content.Rows("ForestMap"))
        EXPECT_TRUE(firstOfKind.count(row["SceneType"])) << "forest map " << row.id;
    int worlds = 0;
    for (const auto& row : content.Rows("Scene"))
        if (row["AssetName"].find("Level01_World") != std::string::npos) {
            // Counting comes before the comparison with row.id, so the first world row in the file
            // must have id 1, the second id 2, and so on. The order of the rows matters here, not
            // just their ids.
            ++worlds;
            EXPECT_GE(row["AssetName"].size(), 13u);
            // The search above accepts the text anywhere in the name; this demands that the name
            // begins with it, leaving the 13 characters of the prefix in front and the world's own
            // part behind.
            EXPECT_EQ(row["AssetName"].rfind("Level01_World", 0), 0u);
            EXPECT_EQ(row.id, worlds) << "world rows carry the world id";
            // Every formula of the world reads its factors from this row.
            EXPECT_TRUE(content.Has("RebornAddition", row.id))
                << "RebornAddition has no row " << row.id << " for world " << row.id;
        }
    EXPECT_GE(worlds, 2);
    // Arriving in world w pays RebornReward row w - 1; its row count is read back as the
    // number of world records, so it must not be empty while a second world exists.
    EXPECT_EQ(content.Ids("RebornReward").size(), size_t(worlds - 1));
    // One row per world here, against one fewer in RebornReward: three worlds need three rows in
    // this table and two in that one, because nothing is paid for arriving in the first world.
    EXPECT_EQ(content.Ids("RebornAddition").size(), size_t(worlds));
}

// A big-number cell as a plain magnitude, for ordering.
double Magnitude(const std::string& cell) {
    // Each step of the type is a factor of a thousand, so a value of 1.5 with type 2 becomes 1.5 *
    // 1000 * 1000 = 1500000. From type 103 on the power exceeds what a double holds and becomes
    // infinite, and two such prices would no longer count as rising.
    Moru::IdleNum n(cell);
    return double(n.Value()) * std::pow(1000.0, n.Type());
}

// Both ends are included, so Range(1, 3) is 1, 2, 3. When b is below a the result is empty.
std::vector<int> Range(int a, int b) {
    std::vector<int> out;
    for (int i = a; i <= b; ++i)
        out.push_back(i);
    return out;
}
// The set is already in ascending order without repeats. Copying it into a vector makes it
// comparable with the result of Range.
std::vector<int> Sorted(std::set<int> s) {
    return {s.begin(), s.end()};
}

TEST(Shapes, ContiguousIds) {
    auto& content = Content::Get();
    const struct {
        const char* table;
        int first;
        int last; // 0: whatever the table's count gives
    } cases[] = {
        {"EggPrice", 1, 300},         {"StarUpGrade", 1, 40},
        {"AdventureReward", 1, 20},   {"SignInAward", 1, 28},
        {"BlindBoxReward", 1, 25},    {"PlantCollection", 1, 0},
        {"RoomWorkAnt", 0, 520},      {"TrainBuff", 1, 10},
        {"InsectDebris", 1, 30},      {"TaskHandler", 1, 40},
        {"ForestMap", 1, 3},          {"ForestAntMap", 1, 18},
        {"SpecialAntProperty", 1, 5}, {"BlindBoxSpecialReward", 1, 2},
    };
    // With last given as 0, the end follows from the number of ids: 20 plants must be 1 to 20. A
    // gap still shows, since the ids 1, 2, 4 are compared with 1, 2, 3. A fixed end also pins the
    // number of rows.
    for (const auto& c : cases) {
        auto ids = Sorted(content.Ids(c.table));
        const int last = c.last ? c.last : c.first + int(ids.size()) - 1;
        EXPECT_EQ(ids, Range(c.first, last)) << c.table;
    }
    // The five element tables share one length: the fire table's count caps every element.
    const size_t n = content.Ids("SpAntPropertyFire").size();
    // The fire table gives only its row count. With 50 fire rows, each of the other four must have
    // exactly the ids 1 to 50.
    for (const char* t :
         {"SpAntPropertyIce", "SpAntPropertyPoison", "SpAntPropertyPhysical", "SpAntPropertyElectric"})
        EXPECT_EQ(Sorted(content.Ids(t)), Range(1, int(n))) << t;
}

// A room needs a row for every level it can reach: from its first row (0 for the rooms
// whose decorations are restored from row 0, else 1) to its top.
TEST(Shapes, RoomTablesHaveEveryLevel) {
    auto& content = Content::Get();
    const std::set<std::string> fromZero = {"RoomHall", "RoomQueen", "RoomWorkAnt", "RoomSpecialAntHatch"};
    Violations v;
    std::vector<std::string> all = kRoomTables;
    all.insert(all.end(), kMineTables.begin(), kMineTables.end());
    for (const auto& t : all) {
        auto ids = Sorted(content.Ids(t));
        const int first = fromZero.count(t) ? 0 : 1;
        // The empty case is tested first because back() needs an element. The largest id decides
        // how long the expected run is, so the levels 1, 2, 4 are compared with 1, 2, 3, 4 and
        // reported.
        if (ids.empty() || ids != Range(first, ids.back()))
            v.Add(t + ": levels are not contiguous from " + std::to_string(first));
        for (const auto& row : content.Rows(t)) {
            int n = 0;
            // The column is read from every room and mine table, so all of them must have it, but
            // its content is judged only for the four tables named below. A blank cell is
            // accepted, and n merely receives the parsed number.
            const std::string& count = row["UnlockCount"];
            const bool counts =
                t == "RoomMedical" || t == "RoomTrainCamp" || t == "PlantWarehouse" || t == "MeatWarehouse";
            if (counts && !count.empty() && !ParseInt(count, n))
                v.Add(t + " " + std::to_string(row.id) + ": UnlockCount '" + count + "' is no integer");
            if (!row["DoubleReward"].empty() && !ParseInt(row["DoubleReward"], n))
                v.Add(t + " " + std::to_string(row.id) + ": DoubleReward is no integer");
            // A row's awards are paid on the way to the next level: the top row's are never.
            // The rooms whose level step pays the row it leaves.
            static const std::set<std::string> paidOnTheWay = {
                "RoomHall", "RoomQueen", "RoomHatch", "RoomMedical", "RoomTrainCamp", "RoomSpecialAntHatch"};
            const bool mine = std::find(kMineTables.begin(), kMineTables.end(), t) != kMineTables.end();
            // Only mines are asked for this column, because a table without it would throw. The
            // other branch makes a temporary, so the whole expression yields a copy, and binding
            // it to a const reference keeps that copy alive.
            const std::string& item = mine ? row["SuperRewardItemId"] : std::string();
            // A mine row has a breakthrough when it names an item other than 0 or has a
            // DoubleReward. A room row has one only if the room pays on the way up and its
            // SuperRewardId is filled.
            const bool super = mine ? (!item.empty() && item != "0") || !row["DoubleReward"].empty()
                                    : paidOnTheWay.count(t) && !row["SuperRewardId"].empty();
            // The last id is the top level. It exists here, since a table with a row to look at
            // has at least one id.
            if (super && row.id == ids.back())
                v.Add(t + " " + std::to_string(row.id) + ": a breakthrough on the top row cannot be earned");
        }
    }
    const std::map<std::string, int> atLeast = {
        {"RoomHall", 30}, {"RoomQueen", 30}, {"RoomHatch", 30}, {"RoomWorkAnt", 500}};
    // The last element of the ordered set is the highest level, and it is read only after the set
    // is known to have one. Tables may reach beyond these levels but not end below them.
    for (const auto& [t, top] : atLeast)
        if (content.Ids(t).empty() || *content.Ids(t).rbegin() < top)
            v.Add(t + ": fewer than " + std::to_string(top) + " levels");
    EXPECT_TRUE(v.Empty()) << v.Text();
}

TEST(Shapes, ValuesRiseWhereTheReadersExpectIt) {
    auto& content = Content::Get();
    // Looks for the first neighbours where the left value is greater than or equal to the right
    // one. Finding none means strictly rising: 1, 2, 3 passes and 1, 2, 2 fails. A list of one
    // value or none passes.
    auto rising = [](const std::vector<double>& values) {
        return std::adjacent_find(values.begin(), values.end(), std::greater_equal<double>()) == values.end();
    };
    // Values are taken in file order, not sorted by id, so swapping two rows breaks the rise even
    // if the numbers are right. The flag chooses Magnitude for big-number cells and stod for plain
    // ones.
    auto column = [&](const std::string& table, const std::string& col, bool big) {
        std::vector<double> out;
        for (const auto& row : content.Rows(table))
            out.push_back(big ? Magnitude(row[col]) : std::stod(row[col]));
        return out;
    };
    EXPECT_TRUE(rising(column("RoomWorkAnt", "AwardNum01", false))) << "work-ant carry capacity";
    EXPECT_TRUE(rising(column("AntCollect", "ConditionNum", false)));
    EXPECT_TRUE(rising(column("StarCollection", "StartNum", false)));
    EXPECT_TRUE(rising(column("Numerical", "ConditionNum", true)));
    EXPECT_TRUE(rising(column("StarUpGrade", "LevelMax", false)));
    EXPECT_TRUE(rising(column("RoomHall", "ConditionNum02", true))) << "hall prices";
    EXPECT_TRUE(rising(column("EggPrice", "WorkAnt", true))) << "worker egg prices";

    // Hatch odds: rising cumulative percentages that end at 100, in every cell.
    Violations v;
    for (const auto& row : content.Rows("SpecialAntHatchProbability"))
        for (int k = 1; k <= 40; ++k) {
            // A cell such as "20|55|100" passes; "20|20|100" does not rise, and "20|55|90" stops
            // short of 100. Split gives at least one piece, so back() has an element, and a blank
            // piece makes stod throw.
            std::vector<double> odds;
            for (const auto& p : Split(row["Boss" + std::to_string(k)], '|'))
                odds.push_back(std::stod(p));
            if (!rising(odds) || odds.back() != 100)
                v.Add("SpecialAntHatchProbability " + std::to_string(row.id) + " Boss" + std::to_string(k));
        }
    EXPECT_TRUE(v.Empty()) << v.Text();
    // One row per count of stages passed, up to world 1's ten stages plus one.
    EXPECT_EQ(Sorted(content.Ids("SpecialAntHatchProbability")), Range(1, 11));
}

TEST(Shapes, StructuredCellsHaveTheirLengths) {
    auto& content = Content::Get();
    for (const auto& row : content.Rows("PlantCollection")) {
        for (const auto& price : Split(row["BreachNum"], '|'))
            EXPECT_NO_THROW(Moru::IdleNum{price}) << "plant " << row.id << " breakthrough price " << price;
        // The expected length comes from the code's own list of breakthrough levels, so adding a
        // level there requires another price in every plant row.
        EXPECT_EQ(Split(row["BreachNum"], '|').size(), Moru::Constant::Game::plantBreakThroughLv.size())
            << "one breakthrough price per breakthrough level, plant " << row.id;
    }
    // The column name has to match the table's own spelling, since a corrected one would not be
    // found and would throw.
    for (const auto& row : content.Rows("BlindBoxSpecialReward"))
        EXPECT_EQ(Split(row["SpeicalReward"], '|').size(), 3u) << "special reward " << row.id;
    ASSERT_TRUE(content.Has("BlindBoxReward", 1));
    EXPECT_EQ((*content.Find("BlindBoxReward", 1))["RewardType"], "2") << "row 1 is the big-reward row";
    // Only row 1 makes the exit hole; the three specials and a time-of-output prize are dealt.
    std::set<std::string> specials;
    int bigRows = 0, outputRows = 0;
    for (const auto& row : content.Rows("BlindBoxReward")) {
        // The comparison adds 1 or 0. With exactly one such row demanded below, and row 1 already
        // shown to be of this type, no other row can be a big-reward row.
        bigRows += row["RewardType"] == "2";
        if (row["ItemType"] == "3") specials.insert(row["ItemId"]);
        // atoi turns text that is no number into 0 without throwing. That lies outside the range
        // tested next, so such a row is simply not counted.
        const int item = std::atoi(row["ItemId"].c_str());
        outputRows += row["ItemType"] == "1" && item >= 2010 && item <= 2016;
    }
    EXPECT_EQ(bigRows, 1);
    EXPECT_EQ(specials, (std::set<std::string>{"1", "2", "3"}));
    EXPECT_GE(outputRows, 1);
    // Every list of a skill covers the skill's levels.
    for (const auto& row : content.Rows("SpecialAntSkill")) {
        // The number of entries in Lv sets the length for the other lists: "1|2|3" demands three
        // values in each column checked below.
        const size_t levels = Split(row["Lv"], '|').size();
        for (const char* c : {"Value", "BuffValue01"}) {
            std::string cell = row[c];
            EXPECT_EQ(Split(cell, '|').size(), levels) << "skill " << row.id << " " << c;
        }
        std::string d = row["BuffDuration01"];
        // Drops everything up to the first '#', so "1#5|6|7" leaves "5|6|7" with three entries.
        // Without a '#', find returns npos, adding 1 wraps it to 0, and the whole cell is kept.
        d = d.substr(d.find('#') + 1);
        EXPECT_EQ(Split(d, '|').size(), levels) << "skill " << row.id << " BuffDuration01";
    }
}

// What a new player can afford: the first worker egg costs no more than the plant food a
// new save holds, and the first soldier eggs are free.
TEST(Shapes, TheFirstEggsAreAffordable) {
    auto& content = Content::Get();
    // All the rows read below are asserted here first, because the results of Find are
    // dereferenced without a further test.
    ASSERT_TRUE(content.Has("EggPrice", 1) && content.Has("DigSequence", 1));
    const auto& first = *content.Find("EggPrice", 1);
    EXPECT_LE(Moru::IdleNum(first["WorkAnt"]), Moru::IdleNum(Moru::Constant::Game::defaultPlantFood));
    // This compares text and not values, so the cell has to read exactly "0"; another spelling of
    // zero such as "0.0" would fail.
    EXPECT_EQ(first["ShortAnt"], "0");
    EXPECT_EQ(first["RemoteAnt"], "0");
    // Cells of an enumeration column are shown as numbers, so the constant goes through int to
    // text before the two are compared.
    EXPECT_EQ((*content.Find("DigSequence", 1))["RoomType"],
              std::to_string(int(Moru::Constant::Game::firstDigRoomType)))
        << "the first dug room is fixed by the code";
}

// Rows the code reads by id must also be of the kind it expects there.
TEST(Shapes, FixedRowsHaveTheirKinds) {
    auto& content = Content::Get();
    // Each entry gives a table, a row id, a column and the text expected there. Values are written
    // as CellText spells them: enumerations as numbers and bools as "True".
    const struct {
        const char* table;
        int id;
        const char* column;
        const char* value;
    } cases[] = {
        {"Award", 30, "AwardType", "32"},         // the item award
        {"Award", 33, "AwardType", "2"},          // five diamonds in the hero view
        {"Award", 7, "AwardType", "30"},          // soldier breakthrough bonus
        {"Award", 8, "AwardType", "26"},          // work-ant breakthrough bonus
        {"Condition", 1, "ConditionType", "1"},   // plant food
        {"Condition", 28, "ConditionType", "30"}, // honeydew
        {"Condition", 128, "ConditionType", "28"},
        {"Item", 2004, "ItemType", "19"}, // physical crystal
        {"Item", 2005, "ItemType", "18"}, // electric crystal
        {"Item", 420, "ItemType", "7"},
        {"Item", 405, "ItemType", "14"},
        {"Store", 0, "ItemID", "420"},
        {"Store", 1, "ItemID", "421"},
        {"Store", 2, "ItemID", "422"},
        {"Gift", 7, "ProductsType", "423"},
        {"Gift", 8, "ProductsType", "424"},
        {"Gift", 25, "ProductsType", "430"},
        {"Gift", 26, "ProductsType", "431"},
        {"Gift", 27, "ProductsType", "432"},
        {"Gift", 28, "ProductsType", "429"},
        {"Gift", 36, "ProductsType", "429"},
        {"VictoryAward", 1, "EntityId", "70003"},
        {"VictoryAward", 3, "EntityId", "70005"},
        {"InsectNest", 1000, "InsectType", "1000"},
        {"InsectNest", 1000, "EntityID", "302000"},
        {"UIForm", 405, "AssetName", "UISpecialAntNew"},
        {"UIForm", 447, "AssetName", "UIStore"},
        {"UIForm", 457, "AssetName", "UIColony"},
        {"UIForm", 206, "AllowMultiInstance", "True"},
        {"UIForm", 254, "AllowMultiInstance", "True"},
    };
    for (const auto& c : cases) {
        const auto* row = content.Find(c.table, c.id);
        // A missing row ends the test at once, since the next line reads through the pointer; the
        // entries after it are not checked in that run. A wrong value only fails its own entry.
        ASSERT_NE(row, nullptr) << c.table << " " << c.id;
        EXPECT_EQ((*row)[c.column], c.value) << c.table << " " << c.id << " " << c.column;
    }
    // One award row for every award kind; a kind's first row gives its flying icon.
    std::set<int> kinds;
    // Gathering the kinds in a set allows several rows of one kind. The comparison with 0 to 44
    // then requires each of the 45 kinds at least once and rejects any kind outside that range.
    for (const auto& row : content.Rows("Award"))
        kinds.insert(std::stoi(row["AwardType"]));
    EXPECT_EQ(Sorted(kinds), Range(0, 44));
    // One form row per form id: 111 names, two of which share 457.
    EXPECT_EQ(content.Ids("UIForm").size(), 110u);
    for (const auto& row : content.Rows("SpecialAntProperty"))
        EXPECT_EQ(row["ProperType"], std::to_string(row.id));
    // Focus presets parse: a row that moves the camera, and the plant collection, has one.
    for (const auto& row : content.Rows("UIForm")) {
        // Forms that do not move the camera are skipped, with form 140 as the exception: its
        // preset is checked even when its move type is "0".
        if (row["FocusCameraMoveType"] == "0" && row.id != 140) continue;
        for (const auto& preset : Split(row["FocusCameraInfo"], '$')) {
            // With exceptions turned off, bad text gives a discarded value that is no object. The
            // checks below then stop at the first condition, before "pos" is read. A valid "pos"
            // is one string with three parts, as in "1|0|5".
            auto p = nlohmann::json::parse(preset, nullptr, false);
            EXPECT_TRUE(p.is_object() && p.contains("pos") && p.contains("angle") && p.contains("distance") &&
                        Split(p["pos"].get<std::string>(), '|').size() == 3)
                << "form " << row.id;
        }
    }
    EXPECT_EQ(Split((*content.Find("UIForm", 434))["FocusCameraInfo"], '$').size(), 3u)
        << "three guard posts";
}

// A new save can dig position 1, and each dug position opens the next ones: every position
// must be reachable from 1.
TEST(Shapes, EveryDigPositionCanBeReached) {
    auto& content = Content::Get();
    // Walks the positions as a graph. Reached holds each id ever seen, beginning with 1, and open
    // holds those whose own list has still to be read.
    std::set<int> reached{1};
    std::vector<int> open{1};
    while (!open.empty()) {
        const auto* row = content.Find("DigSequence", open.back());
        open.pop_back();
        // An id without a row is not followed any further but stays in reached, so the comparison
        // at the end fails on it.
        if (!row) continue;
        for (const auto& next : Split((*row)["NextUnlockID"], '|')) {
            int id = 0;
            // The insertion reports true only the first time an id is seen, so each position is
            // opened once and a loop in the data cannot keep the walk going. A blank cell gives
            // one empty piece, which ParseInt refuses, so a final position opens nothing.
            if (ParseInt(next, id) && reached.insert(id).second) open.push_back(id);
        }
    }
    // Equality works in both directions: a row that the walk did not reach fails, and so does a
    // named position that has no row.
    EXPECT_EQ(reached, content.Ids("DigSequence"));
}

} // namespace

namespace {

// One crystal pairing everywhere: the item a mine yields, the room the code maps that item
// to, the hall pile of that room, an element's crystal and the element's rebirth factor.
TEST(CrossReferences, CrystalsPairTheSameWayInDataAndCode) {
    using Moru::CommonUtility;
    auto& content = Content::Get();
    // The items do not follow the mine numbers at the end: mine 4 yields 2005 and mine 5 yields
    // 2004. FixedRowsHaveTheirKinds marks the same two as the electric and the physical crystal,
    // so the order here is intended.
    const struct {
        const char* table;
        Moru::RoomType room;
        int item;
        Moru::AttachedpropertyType element;
    } mines[] = {
        {"RoomMine01Fire", Moru::RoomType::Mine1_Fire, 2001, Moru::AttachedpropertyType::Fire},
        {"RoomMine02Ice", Moru::RoomType::Mine2_Ice, 2002, Moru::AttachedpropertyType::Ice},
        {"RoomMine03Poison", Moru::RoomType::Mine3_Poison, 2003, Moru::AttachedpropertyType::Poison},
        {"RoomMine04Electric", Moru::RoomType::Mine4_Electric, 2005, Moru::AttachedpropertyType::Electric},
        {"RoomMine05Physical", Moru::RoomType::Mine5_Physical, 2004, Moru::AttachedpropertyType::Physical},
    };
    for (const auto& m : mines) {
        // The first award must be the same crystal at every level of the mine, not just on its
        // first row.
        for (const auto& row : content.Rows(m.table))
            EXPECT_EQ(row["AwardItemId01"], std::to_string(m.item)) << m.table << " " << row.id;
        EXPECT_EQ(CommonUtility::GetRoomtypeByMineItemId(m.item), m.room) << m.item;
        // A round trip from the room to its hall pile and on to the pile's item must end at the
        // item the mine yields, so Mine4_Electric has to come back as 2005.
        EXPECT_EQ(CommonUtility::GetItemIdByHallFoodType(CommonUtility::GetHallFoodTypeByRoomtype(m.room)),
                  m.item)
            << "hall pile of " << m.table;
        // The enumeration's value doubles as the row id in this table, so renumbering the elements
        // in code means renumbering the rows as well.
        const auto* element = content.Find("SpecialAntProperty", int(m.element));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ((*element)["ItemID"], std::to_string(m.item)) << "crystal of element " << int(m.element);
        // No fixed factor is written down here. The lookup by element and the lookup by room only
        // have to agree with each other.
        EXPECT_EQ(CommonUtility::GetRebornAdditionTypeByPropertyType(m.element),
                  CommonUtility::GetRebornAdditionTypeByRoomtype(m.room))
            << m.table;
        // The crystals must be big-number items, which also decides how ItemAmountsFitTheirItems
        // reads their amounts in the task and rebirth rewards.
        ASSERT_TRUE(content.Has("Item", m.item));
        EXPECT_EQ((*content.Find("Item", m.item))["IsIdleNum"], "True");
    }
}

} // namespace
