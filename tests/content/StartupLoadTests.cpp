// The configuration, every table of the load list and the dictionary load through the
// start-up readers, with no error line.
#include "content/ContentSupport.h"

#include <algorithm>

#include "tables/DataTableExtension.h"

namespace {

// The loading itself is done by Content; this test only reads the record it kept. Failures and
// error lines are joined into one text each, so a broken load shows everything that went wrong at
// once.
TEST(StartupLoad, EveryLoadSucceedsWithNoErrorLine) {
    const auto& load = Content::Get().Load();
    std::string failures;
    for (const auto& f : load.failures)
        failures += "  " + f + "\n";
    EXPECT_TRUE(load.failures.empty()) << failures;
    std::string errors;
    for (const auto& e : load.errors)
        errors += "  " + e + "\n";
    EXPECT_TRUE(load.errors.empty()) << errors;
    // The 2 stands for the configuration and the dictionary on top of the tables: with 68 names in
    // the list, 70 loads must have succeeded. This also catches a load that never reported back,
    // which would leave both lists above empty.
    EXPECT_EQ(load.succeeded, int(Moru::DataTableExtension::DataTableNames().size()) + 2);
}

// Pins the layout of the list: the 61 tables take positions 0 to 60, and the seven others follow
// from 61 to 67 in any order.
TEST(StartupLoad, TheListHoldsTheSixtyOneTablesAndTheSevenReadersFetch) {
    const auto& names = Moru::DataTableExtension::DataTableNames();
    // Must stop the test on a mismatch, because names[60] and names.begin() + 61 below are valid
    // only for a list of sufficient length.
    ASSERT_EQ(names.size(), 68u);
    EXPECT_EQ(names.front(), "Entity");
    EXPECT_EQ(names[60], "AdventureReward");
    for (const char* fetched : {"RoomMedical", "RoomTrainCamp", "RoomSoldierAnt", "PlantWarehouse",
                                "MeatWarehouse", "TrainBuff", "InsectDebris"})
        EXPECT_NE(std::find(names.begin() + 61, names.end(), fetched), names.end()) << fetched;
    // The set drops repeats, so the sizes agree only if no table is listed twice.
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
}

// Looks up each table in the store under its list name with "DR" in front, the same key that leads
// to its row class.
TEST(StartupLoad, EveryTableHasRowsExceptTheDailyTasks) {
    auto& content = Content::Get();
    for (const auto& name : Moru::DataTableExtension::DataTableNames()) {
        auto* table = content.Store().GetDataTable("DR" + name);
        ASSERT_NE(table, nullptr) << name;
        // This table must be exactly empty, so adding a row to it fails here and calls for a
        // change to the test.
        if (name == "TaskDaily")
            EXPECT_EQ(table->Count(), 0);
        else
            EXPECT_GT(table->Count(), 0) << name;
    }
}

// The heading line names the row class's columns in file order, so a column that moved in
// the code and not in the data (or the other way round) shows here by name.
TEST(StartupLoad, HeadingsNameTheRowClassColumns) {
    Violations v;
    for (const auto& name : Moru::DataTableExtension::DataTableNames()) {
        // The raw file is read again because the check concerns the text of the heading line, not
        // the parsed rows.
        const std::string file = Content::ReadFile(Content::Path("DataTables/" + name + ".txt"));
        const auto heading = Split(file.substr(0, file.find('\n')), '\t');
        const auto* cls = Moru::DataRowClasses::Find("DR" + name);
        ASSERT_NE(cls, nullptr) << name;
        // The first three cells are added by hand because they stand before the columns that the
        // schema lists.
        std::vector<std::string> expected{"#", "Id", "Comment"};
        for (const auto& c : cls->schema().Columns())
            expected.push_back(c.name);
        // Vectors compare element by element, so a missing, extra, renamed or swapped column all
        // count as a difference.
        if (heading != expected) v.Add(name + ": the heading does not list the row class's columns");
    }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

TEST(StartupLoad, ConfigurationAndDictionaryAreRead) {
    auto& content = Content::Get();
    EXPECT_TRUE(content.Config().Has("ContentVersion"));
    // The fallback of 0 fails this check, so a value that cannot be read is not mistaken for a
    // version.
    EXPECT_GT(content.Config().GetInt("ContentVersion", 0), 0);
    auto& dictionary = content.Dictionary();
    EXPECT_EQ(dictionary.GetString("25500"), "OK");
    // The two characters backslash and n in a text are a line break once loaded.
    const std::string help = dictionary.GetString("51100");
    // Both checks are needed: this one shows that at least one break was made, the next that no
    // written-out pair was left over.
    EXPECT_NE(help.find('\n'), std::string::npos) << help;
    EXPECT_EQ(help.find("\\n"), std::string::npos) << help;
}

// Rows that the code looks up by a fixed id.
TEST(StartupLoad, FixedIdsArePresent) {
    auto& content = Content::Get();
    // Both ends are included: range(1, 28) gives 28 ids.
    auto range = [](int a, int b) {
        std::vector<int> out;
        for (int i = a; i <= b; ++i)
            out.push_back(i);
        return out;
    };
    // Takes the first list by value because it appends to it. Calls can be nested to join three
    // lists, as the first Item case does.
    auto join = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A table may appear in several cases with a different reason each, as Item does. The reason
    // is printed with a missing id, so it should say who depends on the rows.
    const struct {
        const char* table;
        std::vector<int> ids;
        const char* why;
    } cases[] = {
        {"Scene", {1, 2, 9, 10, 11, 12, 50, 160, 161}, "worlds and the battle scenes the modes unload"},
        {"Item",
         join({401, 402, 405, 406, 407, 408, 410, 411, 412, 420, 421, 422, 430, 400, 403, 404, 208, 308},
              join(range(2001, 2005), range(2010, 2016))),
         "goods, eggs, tickets and crystals the code names"},
        {"Item",
         {1, 2, 100, 101, 102, 105, 106, 107, 2108, 2111, 200, 201, 3, 300, 301, 2110, 2113},
         "the fixed reward lists"},
        {"Award", {7, 8, 11, 23, 30, 33}, "award rows the code names"},
        {"Condition", {1, 28, 128}, "plant food, honeydew and the next plant store"},
        {"Entity",
         join({1,     2,     3,     1001,  1002,  1003,  1020,  1021,  1509,  2000,
               20016, 30000, 30100, 30200, 30300, 30400, 30500, 30700, 30800, 30900,
               31000, 31100, 31200, 50001, 50002, 50003, 61000, 61001, 60001, 60002,
               60053, 70000, 70001, 70002, 70003, 70004, 70005, 70006, 70010, 91004},
              range(91100, 91104)),
         "models the code shows by id"},
        {"Gift", join(range(7, 29), {36}), "cards, offers, net packs and boost packs"},
        {"Store", {0, 1, 2}, "the three egg offers"},
        {"SignInAward", range(1, 28), "the 28 days"},
        {"VictoryAward", {1, 2, 3}, "the three chests"},
        {"TrainBuff", range(1, 10), "five melee and five ranged slots"},
        {"SpecialAntProperty", range(1, 5), "the five elements"},
        {"MineCollection", range(1001, 1005), "the five mines' deposits"},
        {"SpecialAnt", {10101, 10301, 10304, 30302}, "the fallback hero and the net pack heroes"},
        {"SpecialAntSkill",
         join({12, 16, 17, 18, 24, 26, 1001, 1002, 1003, 1200, 1201, 1202, 1203, 1204}, range(56, 73)),
         "skills the hero classes and the boss read by id"},
        {"InsectNest", {1, 1000}, "the first nest and the personal boss"},
        {"DigSequence", {1}, "the first dig position"},
        {"NodePath", {2, 3, 4, 12, 13, 99}, "nodes the code names"},
        {"RebornAddition", {1, 2}, "one row per world"},
        {"RebornReward", {1}, "the reward of arriving in world 2"},
        {"UIForm",
         {0, 1, 100, 101, 140, 206, 254, 311, 400, 401, 402, 405, 418, 427, 428, 447, 457, 500, 800},
         "a sample of the form ids; every id is checked with the forms"},
    };
    // Gathers all missing ids over all cases, so one run lists every gap.
    Violations v;
    for (const auto& c : cases)
        for (int id : c.ids)
            if (!content.Has(c.table, id))
                v.Add(std::string(c.table) + " " + std::to_string(id) + " is missing (" + c.why + ")");
    EXPECT_TRUE(v.Empty()) << v.Text();
}

} // namespace
