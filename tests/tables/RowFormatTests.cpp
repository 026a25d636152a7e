/*
 * Runs table rows through their text and byte forms and checks the values, accessors and error
 * messages that come out. Text tests join cells with tabs, parse them into a row class and read
 * the columns back through ParseRow, or the failure through ParseError. Byte tests write a parsed
 * row with BytesOf and read that slice again, so both forms are held to the same values. The last
 * tests use a table store with a fresh setup for each test, because whole tables, variants and
 * asset loading need a running framework.
 */
#include "TableTestSupport.h"

#include <functional>

#include "engine/App.h"
#include "engine/Log.h"
#include "framework/ResourceService.h"

#include "tables/DataRow.h"
#include "tables/rows/AllRows.h"

using namespace Moru;
using namespace Moru::Rows;

namespace RowFormatTestRows {
// A row class whose declaration breaks the group rule: a numbered column without a group.
#define MORU_TEST_BROKEN_ROW_(C, G) C(int, Level01) C(int, Level02)
// The list is handed C for columns and G for groups, and this one never uses G. It still compiles:
// the rule is checked when Schema() is built, so a test can catch the error at run time.
MORU_DATA_ROW(DRBrokenTestRow, MORU_TEST_BROKEN_ROW_)
MORU_DATA_ROW_IMPL(DRBrokenTestRow, MORU_TEST_BROKEN_ROW_)

} // namespace RowFormatTestRows

namespace {

// A DRRoomHall line: marker, Id, comment and the fifteen columns in file order.
std::string HallLine(const std::string& id = "3", const std::string& upTime = "60") {
    // The last cell, index 17, becomes DecorateName. Other tests count on 8 as the condition id of
    // key 1, 1.5_1 as the condition number of key 2 and 100 as the award number of key 1, so a
    // change to these cells changes their expectations too.
    return Line(
        {"", id, "hall L3", upTime, "8", "2", "1", "1.5_1", "1", "100", "0", "", "", "", "", "", "", "a|b"});
}

// Writes the columns in schema order without a length in front. A byte table stores that length
// separately, before each row.
template <class Row> std::vector<uint8_t> BytesOf(const Row& row) {
    BinaryWriter w;
    RowReader::WriteBytes(&row, Row::Schema(), w);
    return w.Take();
}

TEST(RowTextForm, CellKindsReadOrFailTheRow) {
    // One case per cell text: the row class and column it lands in, and what it reads as
    // (an empty expectation means the row must fail, naming the column).
    struct Case {
        std::string what;
        std::string line;
        // Each reader turns its column into text, so that ints, floats, bools and lists can share
        // one table of cases.
        std::function<std::string(const std::string& line)> read;
        // Compared as it stands with what read returns; a row meant to fail uses antIdError as its
        // reader and expects the whole message here.
        std::string expected;
    };
    auto antId = [](const std::string& l) { return std::to_string(ParseRow<DRSpecialAntHatch>(l).AntId()); };
    auto antIdError = [](const std::string& l) { return ParseError<DRSpecialAntHatch>(l); };
    // std::to_string prints a float with six decimals, which is why 0.25 is expected as 0.250000.
    auto volume = [](const std::string& l) { return std::to_string(ParseRow<DRUISound>(l).Volume()); };
    auto canJump = [](const std::string& l) {
        return ParseRow<DRTaskHandler>(l).CanJump() ? "true" : "false";
    };
    // A semicolon follows every element, so a list with one empty element prints as [;] and can't
    // be mistaken for the empty list [].
    auto children = [](const std::string& l) {
        std::string out = "[";
        // The named row lives through the whole loop. A temporary inside the range expression
        // could be gone before the first step, leaving a returned reference dangling.
        auto row = ParseRow<DRNodePath>(l);
        for (int v : row.ChildNodesID())
            out += std::to_string(v) + ";";
        return out + "]";
    };
    auto names = [](const std::string& l) {
        std::string out = "[";
        auto row = ParseRow<DRMovePath>(l);
        for (const auto& v : row.Names())
            out += v + ";";
        return out + "]";
    };
    // The angle brackets make an empty text and spaces at either end visible in the comparison.
    auto text = [](const std::string& l) {
        return "<" + ParseRow<DRBlindBoxSpecialReward>(l).SpeicalReward() + ">";
    };
    // These builders put the cell under test where its class expects it and fill the rest with
    // values that parse, so a failure can only come from that cell. Cells count from 0: AntId is
    // cell 3, Volume cell 5, CanJump cell 6 and ChildNodesID cell 4.
    auto hatch = [](const std::string& a) { return Line({"", "1", "", a}); };
    auto sound = [](const std::string& v) { return Line({"", "1", "", "click", "5", v}); };
    auto handler = [](const std::string& b) {
        return Line({"", "1", "", "TaskHandlerX", "", "", b, "", ""});
    };
    auto node = [](const std::string& c) { return Line({"", "1", "", "Normal", c}); };
    auto path = [](const std::string& c) { return Line({"", "1", "", c, "1", "2"}); };
    auto reward = [](const std::string& c) { return Line({"", "1", "", c}); };

    // Number cells lose outer quotes and spaces, but text cells lose only one outer pair of
    // quotes. Floats drop commas as group separators: 1,234.5e1 becomes 1234.5 x 10 = 12345, and
    // 0,5 becomes 05 = 5. Ints refuse commas, and 2147483648 is one more than the largest 32-bit
    // int. In lists, an empty cell or NULL in any case tested here gives no elements.
    const std::vector<Case> cases = {
        {"int between quotes", hatch("\"12\""), antId, "12"},
        {"int with spaces", hatch(" 12 "), antId, "12"},
        {"int with sign", hatch("-7"), antId, "-7"},
        {"int with a decimal point", hatch("12.0"), antIdError,
         "column AntId (cell 3): '12.0' is not a valid int"},
        {"empty int", hatch(""), antIdError, "column AntId (cell 3): '' is not a valid int"},
        {"int beyond 32 bits", hatch("2147483648"), antIdError,
         "column AntId (cell 3): '2147483648' is not a valid int"},
        {"int with a group separator", hatch("1,000"), antIdError,
         "column AntId (cell 3): '1,000' is not a valid int"},
        {"float", sound("0.25"), volume, "0.250000"},
        {"float with group separator and exponent", sound("1,234.5e1"), volume, "12345.000000"},
        {"float with a comma as decimal point", sound("0,5"), volume, "5.000000"},
        {"bool True", handler("True"), canJump, "true"},
        {"bool in capitals with spaces", handler(" FALSE "), canJump, "false"},
        {"int list", node("1,2,3"), children, "[1;2;3;]"},
        {"int list with spaces", node(" 3 , 7"), children, "[3;7;]"},
        {"empty int list", node(""), children, "[]"},
        {"int list NULL", node("NULL"), children, "[]"},
        {"string list keeps empty pieces", path("a,,b"), names, "[a;;b;]"},
        {"string list null", path("null"), names, "[]"},
        {"string of two quotes", reward("\"\""), text, "<>"},
        {"inner quotes stay", reward("\"a\"b\"\""), text, "<a\"b>"},
        {"white space is not trimmed from text", reward(" a "), text, "< a >"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.read(c.line), c.expected);
    }

    // Cells whose row must fail, and the column the error names.
    struct Bad {
        std::string what;
        // A call without arguments hides the row class, which is a template argument of ParseError
        // and differs from case to case.
        std::function<std::string()> error;
        std::string column;
    };
    // Bools are read from words, so 1 and 0 are refused. An int list fails on an empty piece, as
    // in 1,,3, whereas a string list keeps it as an empty string. A float that parses as infinity
    // is refused as well.
    const std::vector<Bad> bad = {
        {"bool 1", [&] { return ParseError<DRTaskHandler>(handler("1")); }, "CanJump"},
        {"bool 0", [&] { return ParseError<DRTaskHandler>(handler("0")); }, "CanJump"},
        {"float word", [&] { return ParseError<DRUISound>(sound("loud")); }, "Volume"},
        {"float infinity", [&] { return ParseError<DRUISound>(sound("inf")); }, "Volume"},
        {"int list hole", [&] { return ParseError<DRNodePath>(node("1,,3")); }, "ChildNodesID"},
        {"int list word", [&] { return ParseError<DRNodePath>(node("1,x")); }, "ChildNodesID"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        std::string e = b.error();
        // Only the column name is compared, so the rest of the message may be reworded without
        // touching these cases.
        EXPECT_TRUE(Contains(e, "column " + b.column)) << e;
    }
}

TEST(RowTextForm, EnumCellsByNumberOrNameInAnyCase) {
    // Cell 3 holds the room type; the other cells are valid fillers for the remaining columns of
    // the row.
    auto roomOf = [](const std::string& cell) {
        return ParseRow<DRSoilBlock>(Line({"", "1", "", cell, "Block", "", "3", "", "False"})).RoomType();
    };
    struct Case {
        std::string cell;
        RoomType expected;
    };
    // A cell that reads as a number is matched by value, sign and outer spaces allowed, so " +5 "
    // gives the member with value 5. Anything else is matched by name without regard to case.
    for (const Case& c : std::vector<Case>{{"0", RoomType::Hall},
                                           {"hall", RoomType::Hall},
                                           {" HALL ", RoomType::Hall},
                                           {"1001", RoomType::Mine1_Fire},
                                           {"mine4_electric", RoomType::Mine4_Electric},
                                           {"-1", RoomType::None},
                                           {" +5 ", RoomType::SoldierAnt}}) {
        EXPECT_EQ(roomOf(c.cell), c.expected) << c.cell;
    }
    // Two more enumerations go through the same reading, which shows that it does not depend on
    // RoomType.
    EXPECT_EQ(ParseRow<DRNodePath>(Line({"", "1", "", "bridgeai", ""})).NodeType(), PathNodeType::BridgeAI);
    EXPECT_EQ(ParseRow<DRAward>(Line({"", "7", "", "BAGITEM", "n", "m", "i", "t", "f"})).AwardType(),
              AwardType::BagItem);

    // A number the enumeration lacks is not looked up by name; the message carries the
    // untrimmed text and the enumeration's full name.
    auto error = [](const std::string& cell) {
        // Calls the enum parser directly, so the bare message can be compared in full. The text
        // returned after a successful parse makes an accepted cell show up as a mismatch.
        try {
            EnumParse<RoomType>(cell);
        } catch (const DataRowError& e) {
            return std::string(e.what());
        }
        return std::string("parsed");
    };
    // 13 is a number without a member, while 32a is not cut down to 32 but treated as a name that
    // nobody has.
    EXPECT_EQ(error("13"), "EnumStringValue :13 is can not parse to Moru.RoomType");
    EXPECT_EQ(error(" Halls"), "EnumStringValue : Halls is can not parse to Moru.RoomType");
    EXPECT_EQ(error("32a"), "EnumStringValue :32a is can not parse to Moru.RoomType");
    EXPECT_EQ(error(""), "enum stringValue can not empty or null");
    // Inside a row the same failure still ends the parse, and its message is carried into the
    // row's error.
    EXPECT_TRUE(Contains(ParseError<DRSoilBlock>(Line({"", "1", "", "13", "B", "", "3", "", "False"})),
                         "is can not parse to Moru.RoomType"));
}

TEST(RowTextForm, CellCountsAndUnreadCells) {
    // A hall line needs 18 cells: marker, Id, comment and 15 columns.
    std::string full = HallLine();
    // Cutting at the last tab removes the tab together with the DecorateName cell, which leaves
    // exactly one cell too few.
    std::string seventeen = full.substr(0, full.rfind('\t'));
    EXPECT_EQ(ParseError<DRRoomHall>(seventeen), "row has 17 cells, 18 needed");
    // An empty message means that the line parsed, so 18 cells are enough.
    EXPECT_EQ(ParseError<DRRoomHall>(full), "");
    // Cells 18 and 19 lie beyond the last column and are ignored; DecorateName must still come
    // from cell 17.
    DRRoomHall wide = ParseRow<DRRoomHall>(full + "\tignored\t19");
    EXPECT_EQ(wide.DecorateName(), "a|b");

    // Cell 0 and cell 2 are never read; the Id is cell 1.
    DRRoomHall row = ParseRow<DRRoomHall>(Line({"anything", "\"5\"", "12.0 is fine here", "60", "8", "2", "1",
                                                "1.5_1", "1", "100", "0", "", "", "", "", "", "", ""}));
    // The Id cell was written with quotes around it, so it follows the same rules as other int
    // cells.
    EXPECT_EQ(row.Id(), 5);
    EXPECT_EQ(row.UpTime(), 60);
    EXPECT_EQ(row.ConditionNum02(), "1.5_1");
    EXPECT_EQ(row.AwardNum01(), "100");
    EXPECT_TRUE(Contains(ParseError<DRRoomHall>(HallLine("x")), "column Id"));
}

TEST(RowByteForm, SameRowsAsTheTextForm) {
    // Every kind: ints (negative ones take five bytes), floats, bools, strings, enums and
    // both lists.
    DRRoomHall hall = ParseRow<DRRoomHall>(HallLine("-1", "-300"));
    // The negative priority-like int, both bool values and a fraction in this row give the byte
    // form one of each kind to carry.
    DRSound sound = ParseRow<DRSound>(Line({"", "9", "", "boom", "-2", "True", "0.5", "1", "25.5", "false"}));
    DRNodePath node = ParseRow<DRNodePath>(Line({"", "300", "", "BridgeAI", "4,-5,600"}));
    DRMovePath path = ParseRow<DRMovePath>(Line({"", "2", "", "p1,,p3", "1", "2"}));

    // Writes a row, reads it back from the middle of a buffer and returns the copy, so callers can
    // check single columns on what was read.
    auto roundTrip = [](const auto& row) {
        using Row = std::decay_t<decltype(row)>;
        // The bytes hold the whole row, so comparing them later covers every written column
        // without an equality operator on the row class.
        std::vector<uint8_t> bytes = BytesOf(row);
        // The row's slice sits inside a larger buffer.
        std::vector<uint8_t> buffer = {0xEE, 0xEE};
        buffer.insert(buffer.end(), bytes.begin(), bytes.end());
        buffer.push_back(0xEE);
        Row back;
        // The slice starts at 2, after the two leading filler bytes, and its length leaves out the
        // trailing one. A reader that ignored the offset would take 0xEE as the start of the Id.
        EXPECT_TRUE(back.ParseDataRow(buffer, 2, int(bytes.size()), {}));
        EXPECT_EQ(BytesOf(back), bytes);
        return back;
    };
    EXPECT_EQ(roundTrip(hall).UpTime(), -300);
    // Group accessors must work on a row read from bytes just as on one read from text.
    EXPECT_EQ(roundTrip(hall).GetConditionId(2), 1);
    EXPECT_FLOAT_EQ(roundTrip(sound).MaxDistance(), 25.5f);
    EXPECT_TRUE(roundTrip(sound).Loop());
    EXPECT_EQ(roundTrip(node).ChildNodesID(), (IntList{4, -5, 600}));
    EXPECT_EQ(roundTrip(node).NodeType(), PathNodeType::BridgeAI);
    EXPECT_EQ(roundTrip(path).Names(), (StringList{"p1", "", "p3"}));

    std::vector<uint8_t> bytes = BytesOf(hall);
    // As 32 bits, -1 is all ones. Each byte carries seven bits, low ones first, and a high bit
    // that says more follow: four bytes of 0xFF take 28 bits and the last four bits make 0x0F.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 5),
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x0F})); // Id -1

    // A slice that ends inside a value, and a slice past the buffer, fail.
    DRRoomHall cut;
    // One byte short, so the last value starts inside the slice but can't be finished.
    EXPECT_THROW(cut.ParseDataRow(bytes, 0, int(bytes.size()) - 1, {}), DataRowError);
    // Starting at 1 with the full length would end one byte past the buffer.
    EXPECT_THROW(cut.ParseDataRow(bytes, 1, int(bytes.size()), {}), DataRowError);
    // Six flagged bytes are no 7-bit integer.
    std::vector<uint8_t> longInt = {0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
    // A 32-bit value needs at most five bytes, so the fifth must end it. Here the fifth still
    // carries the continue flag, and reading fails on the Id, the first value of a row.
    DRSpecialAntHatch h;
    // Caught by hand rather than with EXPECT_THROW because the text of the error is checked as
    // well.
    try {
        h.ParseDataRow(longInt, 0, int(longInt.size()), {});
        ADD_FAILURE() << "accepted";
    } catch (const DataRowError& e) {
        EXPECT_TRUE(Contains(e.what(), "7 bit encoded int is invalid.")) << e.what();
    }
}

TEST(RowGroups, AccessorsByKeyAndPositionWithTheirMessages) {
    struct Case {
        std::string what;
        std::function<std::string()> call;
        std::string expected; // the value, or the error message
    };
    // The cases below capture these rows by reference, so the rows must stay alive until the last
    // case has been called.
    auto hall = ParseRow<DRRoomHall>(HallLine());
    // Returns either the value or the message of a DataRowError, which lets good and bad calls
    // share one expected column. Any other exception passes through and fails the test.
    auto err = [](const std::function<std::string()>& f) {
        try {
            return f();
        } catch (const DataRowError& e) {
            return std::string(e.what());
        }
    };
    // After marker, Id and comment, b1 to b40 land in cells 3 to 42, one for each Boss column.
    std::vector<std::string> bossCells = {"", "4", ""};
    for (int i = 1; i <= 40; ++i)
        bossCells.push_back("b" + std::to_string(i));
    // Line takes a fixed initializer list, so a row whose cells are made in a loop is joined and
    // parsed by hand.
    DRSpecialAntHatchProbability odds;
    std::string oddsLine;
    for (size_t i = 0; i < bossCells.size(); ++i)
        oddsLine += (i ? "\t" : "") + bossCells[i];
    odds.ParseDataRow(oddsLine, {});
    auto buff = ParseRow<DRTrainBuff>(Line({"", "6", "", "n", "m", "0", "10", "5", "RemoteAnt", "msg1", "3",
                                            "msg2", "2|4", "SkyThunder", "true", "icon", "7"}));
    auto hero = ParseRow<DRSpecialAnt>(
        Line({"",      "10101",  "",  "1", "Rare", "Fire", "ShortTank", "Hall", "1",
              "2",     "3",      "4", "5", "6",    "1.5",  "1.5",       "1.5",  "1001|1002",
              "60002", "200001", "n", "m", "i",    "i2",   "i3",        "i4",   ""}));
    // The last cell is the IsMp3 column. Its name ends in a digit, so by the group rule it counts
    // as key 3 of a group named IsMp.
    auto sound = ParseRow<DRSound>(Line({"", "1", "", "s", "1", "false", "1", "0", "10", "true"}));
    auto nest = ParseRow<DRInsectNest>(Line(
        {"",  "1", "",  "Fire", "1",  "5",      "1",     "100", "10", "5", "310002", "3", "1.2", "1", "2",
         "3", "4", "5", "6",    "20", "Spider", "false", "a",   "b",  "c", "300002", "1", "m",   "n"}));

    // A key is the number at the end of the column name, while a position counts the group's
    // members from 0. With IconName02 to 04, key 2 is position 0, key 1 does not exist and the
    // count is 3. For Boss1 to Boss40 the last valid position is 39, so 40 fails. Each message
    // names the accessor that was called and the key or index it was given.
    const std::vector<Case> cases = {
        {"key 1", [&] { return std::to_string(hall.GetConditionId(1)); }, "8"},
        {"key 2", [&] { return std::to_string(hall.GetConditionId(2)); }, "1"},
        {"count", [&] { return std::to_string(hall.ConditionIdCount()); }, "2"},
        {"position 1", [&] { return hall.GetConditionNumAt(1); }, "1.5_1"},
        {"award key 1", [&] { return hall.GetAwardNum(1); }, "100"},
        {"missing key", [&] { return std::to_string(hall.GetConditionId(0)); },
         "GetConditionId with invalid id '0'."},
        {"index -1", [&] { return std::to_string(hall.GetConditionIdAt(-1)); },
         "GetConditionIdAt with invalid index '-1'."},
        {"index past the end", [&] { return std::to_string(hall.GetConditionIdAt(2)); },
         "GetConditionIdAt with invalid index '2'."},
        {"other group's message", [&] { return hall.GetAwardNum(3); }, "GetAwardNum with invalid id '3'."},
        {"Boss count", [&] { return std::to_string(odds.BossCount()); }, "40"},
        {"Boss position 0 is Boss1", [&] { return odds.GetBossAt(0); }, "b1"},
        {"Boss key 40", [&] { return odds.GetBoss(40); }, "b40"},
        {"Boss position 40", [&] { return odds.GetBossAt(40); }, "GetBossAt with invalid index '40'."},
        // StarNum has no digits and stays out of its own group.
        {"StarNum key 2", [&] { return buff.GetStarNum(2); }, "2|4"},
        {"StarNum key 1", [&] { return buff.GetStarNum(1); }, "GetStarNum with invalid id '1'."},
        {"StarNum count", [&] { return std::to_string(buff.StarNumCount()); }, "1"},
        {"Msg count", [&] { return std::to_string(buff.MsgCount()); }, "2"},
        // IconName beside IconName02..04.
        {"IconName key 2", [&] { return hero.GetIconName(2); }, "i2"},
        {"IconName key 1", [&] { return hero.GetIconName(1); }, "GetIconName with invalid id '1'."},
        {"IconName position 0", [&] { return hero.GetIconNameAt(0); }, "i2"},
        {"IconName count", [&] { return std::to_string(hero.IconNameCount()); }, "3"},
        {"IsMp3 forms IsMp key 3", [&] { return std::string(sound.GetIsMp(3) ? "true" : "false"); }, "true"},
        {"IsMp count", [&] { return std::to_string(sound.IsMpCount()); }, "1"},
        // Parm1_Adv ends in letters and is no member of Parm.
        {"Parm count", [&] { return std::to_string(nest.ParmCount()); }, "3"},
        {"Parm key 3", [&] { return std::to_string(nest.GetParm(3)); }, "3.000000"},
        {"IconName of a nest", [&] { return nest.GetIconNameAt(2); }, "c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(err(c.call), c.expected) << c.what;
}

TEST(RowSchemas, EveryRowClassFollowsTheGroupRule) {
    // Building every schema checks that each column ending in digits falls in a declared
    // group of its own kind, and that no group is empty.
    for (const auto& c : DataRowClasses::All()) {
        SCOPED_TRACE(std::string(c.name));
        // The schema is asked for here so that a bad declaration is reported under the class name
        // from the trace above.
        EXPECT_NO_THROW(c.schema());
        // The registered name and the schema's own name must agree.
        EXPECT_EQ(c.schema().ClassName(), c.name);
    }
    // A lower bound keeps the loop from passing on an empty or shortened list, and new row classes
    // don't break it.
    EXPECT_GE(DataRowClasses::All().size(), 75u);
    try {
        // This class belongs to the test alone and is not among the registered classes, so the
        // loop above does not meet it.
        RowFormatTestRows::DRBrokenTestRow::Schema();
        ADD_FAILURE() << "broken declaration accepted";
    } catch (const std::logic_error& e) {
        EXPECT_TRUE(Contains(e.what(), "Level01 ends in digits but group Level is not declared")) << e.what();
    }
}

// Gives the table tests a suite name of their own on top of the shared fixture.
class RowTables : public TableStoreTest {};

TEST_F(RowTables, AMalformedRowFailsItsTableWithTheTableAndTheCause) {
    auto* table = store->CreateTable<DRRoomHall>();
    std::string error;
    // Row 2 has a decimal point in its int cell. The line that starts with # and the empty line
    // are skipped, so the bad row stands between two good ones.
    std::string text = "#\tId\tComment\tUpTime\r\n" + HallLine("1") + "\r\n\r\n" + HallLine("2", "12.0") +
                       "\r\n" + HallLine("3");
    EXPECT_FALSE(table->ParseData(text, {}, &error));
    EXPECT_TRUE(Contains(error, "DRRoomHall")) << error;
    EXPECT_TRUE(Contains(error, "column UpTime (cell 3): '12.0' is not a valid int")) << error;
    // Row 1 was well formed, yet it is not kept: a table takes all of its rows or none.
    EXPECT_EQ(table->Count(), 0);

    // The same table text with a good row 2 reads all three rows, CR LF and a missing
    // last line end included; a line that begins with a tab is a row.
    text = "#\tanything\there\n" + HallLine("1") + "\r\n\n" + HallLine("2") + "\r" + HallLine("3");
    // Uses the table that has just failed, so a failed parse must leave it ready for another. Row
    // 2 ends in a lone CR, which ends a line as well.
    EXPECT_TRUE(table->ParseData(text, {}, &error)) << error;
    EXPECT_EQ(table->Count(), 3);
    // The last cell comes back without the CR that followed it.
    EXPECT_EQ(table->GetDataRow(2)->DecorateName(), "a|b");
}

TEST_F(RowTables, ByteTablesFollowTheStoredRowLengths) {
    // Each row: Id and AntId. The second row carries two bytes of padding that the reader
    // skips; the next row starts at the stored length.
    auto rowBytes = [](int id, int antId, int padding) {
        BinaryWriter w;
        w.Write7BitEncodedInt32(id);
        w.Write7BitEncodedInt32(antId);
        for (int i = 0; i < padding; ++i)
            w.WriteByte(0xAB);
        return w.Take();
    };
    BinaryWriter table;
    // The stored lengths are 3, 9 and 2. In the second row, 300 takes two bytes, -20101 takes five
    // and the padding two; a reader that stopped after AntId would take 0xAB for the next length.
    for (auto row : {rowBytes(1, 10101, 0), rowBytes(300, -20101, 2), rowBytes(3, 7, 0)}) {
        table.Write7BitEncodedInt32(int(row.size()));
        table.WriteBytes(row);
    }
    auto& hatch = *store->CreateTable<DRSpecialAntHatch>();
    std::string error;
    ASSERT_TRUE(hatch.ParseData(table.Bytes(), {}, &error)) << error;
    EXPECT_EQ(hatch.Count(), 3);
    EXPECT_EQ(hatch.GetDataRow(300)->AntId(), -20101);
    EXPECT_EQ(hatch.GetDataRow(3)->AntId(), 7);

    // A length past the end, and a row that runs past its length, fail the table.
    std::vector<uint8_t> tooLong = table.Bytes();
    // Announces a row of nine bytes with only one byte left.
    tooLong.push_back(9);
    tooLong.push_back(1);
    // The second argument names a variant, a separate table of the same row class; errors show it
    // after a dot.
    auto& other = *store->CreateTable<DRSpecialAntHatch>("b");
    EXPECT_FALSE(other.ParseData(tooLong, {}, &error));
    EXPECT_TRUE(Contains(error, "DRSpecialAntHatch.b")) << error;
    // The length 1 covers only the Id, 5, so nothing is left for AntId.
    std::vector<uint8_t> shortRow = {1, 0x05};
    EXPECT_FALSE(other.ParseData(shortRow, {}, &error));
    EXPECT_TRUE(Contains(error, "column AntId")) << error;
    // The first of the two inputs began with three good rows, and none of them stayed.
    EXPECT_EQ(other.Count(), 0);
}

TEST_F(RowTables, LoadDataTableByNameAndVariant) {
    using framework::DataRowTypes;
    // Names that load nothing and say nothing.
    engine::LogCapture log;
    // One underscore separates table name and variant. Two underscores, an empty name and an
    // unknown table are each passed over without a table or a log entry.
    for (const char* name : {"", "RoomHall_A_B", "NoSuchTable", "NoSuchTable_A"})
        DataTableExtension::LoadDataTable(*store, name, "Assets/x.txt", {});
    EXPECT_EQ(store->Count(), 0);
    EXPECT_EQ(log.Entries().size(), 0u);

    // The fixture has a heading and a kind line, CR LF line ends, a blank line and no
    // line end after its last row.
    engine::App::SetContentDir(ANT_FIXTURE_DIR "/tables");
    const std::string asset = "Assets/GameMain/DataTables/RoomHall.txt";
    DataTableExtension::LoadDataTable(*store, "RoomHall", asset, {});
    // The same asset fills a second table, kept apart from the first by its variant Winter.
    DataTableExtension::LoadDataTable(*store, "RoomHall_Winter", asset, {});
    // Both tables exist as soon as the calls return, while their rows arrive later with the asset.
    EXPECT_EQ(store->Count(), 2);
    auto* resources = framework::Framework::Instance()->Get<framework::ResourceService>();
    // Stops the test here if the count is wrong, because the next checks index into the list.
    ASSERT_EQ(resources->Requests().size(), 2u);
    EXPECT_EQ(resources->Requests()[0].assetName, asset);
    EXPECT_EQ(resources->Requests()[0].priority, 100);
    // The requested assets are delivered while frames run, so the rows can be checked only after
    // this.
    runtime->RunFrames(2);
    auto* hall = store->GetDataTable<DRRoomHall>();
    ASSERT_EQ(hall->Count(), 3);
    EXPECT_EQ(hall->GetDataRow(2)->DecorateName(), "deco_b|deco_c");
    EXPECT_EQ(hall->GetDataRow(2)->GetAwardId(2), 2);
    EXPECT_EQ(store->GetDataTable<DRRoomHall>("Winter")->Count(), 3);
}

} // namespace
