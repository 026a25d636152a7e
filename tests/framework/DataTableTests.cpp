/*
 * Tests typed data tables whose rows are read from text or from bytes. A sample row class,
 * registered by name, parses itself in both forms, and a fixture adds the table service to the
 * shared asset fixture and records the outcome of each load. Tests create a table, ask for a load,
 * step one frame and then compare the log, the rows and the error text. The helpers that split
 * text into lines and encode integers are checked without a runtime.
 */
#include "AssetTestSupport.h"

#include <charconv>
#include <stdexcept>

#include "engine/Log.h"
#include "framework/AssetEvents.h"
#include "framework/DataTable.h"

using namespace framework;

namespace {

// Accepts a cell only when it is consumed whole: "12x" stops at the x and an empty cell yields an
// error code, so both throw. The cell is quoted in the message, which the tests look for in the
// load error.
int ParseInt(const std::string& cell) {
    int v = 0;
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    if (ec != std::errc() || end != cell.data() + cell.size())
        throw std::invalid_argument("'" + cell + "' is no int");
    return v;
}

// A small row class in the game's shape: marker, Id, comment, then Name and Price.
class DRFruit : public DataRowBase {
public:
    int Id() const override { return m_Id; }
    const std::string& Name() const { return m_Name; }
    int Price() const { return m_Price; }

    bool ParseDataRow(const std::string& line, const UserData&) override {
        std::vector<std::string> cells;
        size_t start = 0;
        // Splits at tabs and keeps empty cells; the last cell runs to the end of the line.
        // "\t2\tpear\tPear\tfive" gives "", "2", "pear", "Pear" and "five", so the Id is cell 1,
        // the name cell 3 and the price cell 4.
        for (;;) {
            size_t tab = line.find('\t', start);
            std::string cell = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            // Quotes are stripped from both ends of a cell, however many there are; those inside
            // it stay.
            while (!cell.empty() && cell.front() == '"')
                cell.erase(0, 1);
            while (!cell.empty() && cell.back() == '"')
                cell.pop_back();
            cells.push_back(cell);
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        // Cell 4 is the highest one read below, so five cells are the least a row can have. Extra
        // cells are ignored.
        if (cells.size() < 5) throw std::invalid_argument("too few cells");
        // Members are filled as the cells are parsed, so a bad price throws after the Id and name
        // are already set. A row that threw must be dropped, not used.
        m_Id = ParseInt(cells[1]);
        m_Name = cells[3];
        m_Price = ParseInt(cells[4]);
        return true;
    }
    // Reads the Id, the length of the name in bytes, the name itself and the price, with the
    // integers 7-bit encoded. pos moves past each value, so the reads must keep the order in which
    // the row was written.
    bool ParseDataRow(const std::vector<uint8_t>& bytes, int start, int length, const UserData&) override {
        size_t pos = size_t(start);
        // The limit is the end of this row, not of the buffer, so a wrong length cannot read into
        // the next row.
        const size_t end = pos + size_t(length);
        m_Id = Read7BitEncodedInt32(bytes, pos, end);
        const int n = Read7BitEncodedInt32(bytes, pos, end);
        // The sign is tested first because -1 as a size_t would wrap the sum to pos - 1 and pass
        // the second test.
        if (n < 0 || pos + size_t(n) > end) throw std::out_of_range("string runs past the row");
        m_Name.assign(bytes.begin() + long(pos), bytes.begin() + long(pos) + n);
        pos += size_t(n);
        m_Price = Read7BitEncodedInt32(bytes, pos, end);
        // Bytes left between pos and end are not an error, which is what lets a row carry padding.
        return true;
    }

private:
    int m_Id = 0;
    std::string m_Name;
    int m_Price = 0;
};

class DataTables : public AssetServiceTest {
protected:
    void SetUp() override {
        AssetServiceTest::SetUp();
        DataRowTypes::Register<DRFruit>("DRFruit");
        tables = &fw->Add<DataTableService>();
        // The cast throws unless the user data is a std::string, so a load meant to succeed must
        // pass one explicitly; a bare literal would be held as a const char*.
        Record<LoadDataTableSuccessEventArgs>(
            [](auto& e) { return "loaded " + e.assetName + " " + std::any_cast<std::string>(e.userData); });
        Record<LoadDataTableFailureEventArgs>([this](auto& e) {
            // Each failure overwrites this, so it holds the cause of the latest one only.
            lastError = e.errorMessage;
            return "failed " + e.assetName;
        });
    }
    void TearDown() override {
        // The registry is reached through static calls and is not part of the fixture, so the
        // registration would otherwise outlast the test.
        DataRowTypes::Clear();
        AssetServiceTest::TearDown();
    }
    // Writes each row as Id=Name/Price and a space, for example "1=Apple/3 ", in the order AllRows
    // gives them. An empty table gives an empty string.
    static std::string Rows(const DataTable<DRFruit>& t) {
        std::string out;
        for (auto* r : t.AllRows())
            out += std::to_string(r->Id()) + "=" + r->Name() + "/" + std::to_string(r->Price()) + " ";
        return out;
    }
    DataTableService* tables = nullptr;
    std::string lastError;
};

const std::string kDir = "Assets/GameMain/DataTables/";

TEST_F(DataTables, TextAndByteFormsReadTheSameRows) {
    // Text: CRLF, LF and a lone CR end lines; blank and '#' lines are skipped; the last
    // line has no line end; a leading UTF-8 byte-order mark is not part of the text.
    // Bytes: one row carries padding that the next row skips.
    for (std::string asset : {kDir + "Fruit.txt", kDir + "FruitWithMark.txt", kDir + "Fruit.bytes"}) {
        SCOPED_TRACE(asset);
        // Each form starts with a new framework, so the pointers must be assigned and the recorder
        // subscribed again. The resource service is not added back: these loads run without it,
        // and resources still points at the one from SetUp.
        Framework::ResetForTests();
        fw = &Framework::Install(*runtime);
        events = &fw->Add<EventPool>();
        tables = &fw->Add<DataTableService>();
        log.clear();
        Record<LoadDataTableSuccessEventArgs>([](auto& e) { return "loaded " + e.assetName; });

        auto* table = tables->CreateTable<DRFruit>();
        ASSERT_TRUE(tables->HasTable<DRFruit>());
        EXPECT_EQ(table->Count(), 0); // created tables are empty, not absent
        table->Load(asset, 100, std::string("me"));
        Frame();
        EXPECT_EQ(log, (Lines{std::to_string(Now()) + ":loaded " + asset}));
        EXPECT_EQ(Rows(*table), "1=Apple/3 2=Pear/5 3=Plum/7 4=Fig/11 ");
        EXPECT_EQ(table->GetDataRow(3)->Name(), "Plum");
        EXPECT_EQ(table->GetDataRow(9), nullptr);
        EXPECT_FALSE(table->HasDataRow(9));
        EXPECT_EQ(tables->GetDataTable<DRFruit>(), table);
    }
}

TEST_F(DataTables, BadRowsFailTheWholeTableAndKeepItAsItWas) {
    auto* table = tables->CreateTable<DRFruit>();
    table->Load(kDir + "Fruit.txt", 100, std::string("first"));
    Frame();
    ASSERT_EQ(table->Count(), 4);

    // A second read of another asset with a duplicate Id against the rows already in
    // the table, then one with a row that throws, then a byte table cut short.
    struct Case {
        std::string asset;
        std::string cause;
    };
    // Reading Fruit.txt a second time clashes at its very first row, because Ids 1 to 4 are
    // already in the table. Rows are numbered from 1 in the messages.
    const std::vector<Case> cases = {
        {"Fruit.txt", "row 1 repeats the Id 1"},
        {"FruitDuplicate.txt", "repeats the Id"},
        {"FruitBadRow.txt", "row 2 ('\t2\tpear\tPear\tfive'): 'five' is no int"},
        {"FruitTruncated.bytes", "row 5 claims"},
        {"Nothing.txt", "does not exist"},
    };
    engine::LogCapture capture;
    for (auto& c : cases) {
        log.clear();
        lastError.clear();
        table->Load(kDir + c.asset, 100, std::string("again"));
        Frame();
        EXPECT_EQ(log, (Lines{std::to_string(Now()) + ":failed " + kDir + c.asset})) << c.asset;
        EXPECT_NE(lastError.find("Data table 'DRFruit'"), std::string::npos) << lastError;
        EXPECT_NE(lastError.find(c.cause), std::string::npos) << lastError;
        // Checked after each case, so one failure that changed the table cannot be hidden by the
        // next.
        EXPECT_EQ(Rows(*table), "1=Apple/3 2=Pear/5 3=Plum/7 4=Fig/11 ") << c.asset;
    }
    EXPECT_GE(capture.Count(engine::LogType::Error), int(cases.size()));

    // A fresh table fed only the bad row file stays empty.
    auto* other = tables->CreateTable<DRFruit>("bad");
    // The error for this file names row 2, so row 1 had parsed. A count of 0 shows that no row is
    // added unless the whole file reads well.
    other->Load(kDir + "FruitBadRow.txt");
    Frame();
    EXPECT_EQ(other->Count(), 0);
    EXPECT_NE(lastError.find("'DRFruit.bad'"), std::string::npos) << lastError;
}

TEST_F(DataTables, TablesAskedTogetherAreParsedAheadAndStillCommitInRequestOrder) {
    // As at start-up: every table asked for in one go, their rows parsed on the loader
    // threads. Completions keep request order; a bad row still fails its table with its
    // cause; a failure injected after the request wins over the read made ahead; a second
    // load of a text answered from the cache parses it again.
    struct Case {
        std::string variant, asset, outcome, rows;
    };
    // Variants a and f load the same file into separate tables, so their equal Ids do not clash.
    // Table d fails although it starts empty, since its file repeats an Id within itself.
    const std::vector<Case> cases = {
        {"a", "Fruit.txt", "loaded", "1=Apple/3 2=Pear/5 3=Plum/7 4=Fig/11 "},
        {"b", "FruitWithMark.txt", "loaded", "1=Apple/3 2=Pear/5 3=Plum/7 4=Fig/11 "},
        {"c", "FruitBadRow.txt", "failed", ""},
        {"d", "FruitDuplicate.txt", "failed", ""},
        {"e", "FruitHeadingOnly.txt", "failed", ""}, // injected below
        {"f", "Fruit.txt", "loaded", "1=Apple/3 2=Pear/5 3=Plum/7 4=Fig/11 "},
    };
    std::vector<DataTable<DRFruit>*> made;
    Lines expected;
    for (auto& c : cases) {
        made.push_back(tables->CreateTable<DRFruit>(c.variant));
        made.back()->Load(kDir + c.asset, 100, std::string(c.variant));
        // Follows the fixture's recorders: a success line ends with the user data, here the
        // variant, and a failure line does not.
        expected.push_back(c.outcome + " " + kDir + c.asset + (c.outcome == "loaded" ? " " + c.variant : ""));
    }
    resources->FailNext(kDir + "FruitHeadingOnly.txt");
    engine::LogCapture capture;
    Frame();
    // The frame number is put in front only now, because the events arrive in the frame just run
    // and not in the one that made the requests.
    for (auto& line : expected)
        line = std::to_string(Now()) + ":" + line;
    // Comparing the whole list checks the request order and also that all six loads finish in the
    // same frame.
    EXPECT_EQ(log, expected);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Rows(*made[i]), cases[i].rows) << cases[i].variant;
    EXPECT_TRUE(capture.Contains("row 2 ('\t2\tpear\tPear\tfive'): 'five' is no int"));
    EXPECT_TRUE(capture.Contains("injected failure"));

    log.clear();
    auto* again = tables->CreateTable<DRFruit>("g");
    again->Load(kDir + "Fruit.txt", 100, std::string("g"));
    Frame();
    EXPECT_EQ(log, (Lines{std::to_string(Now()) + ":loaded " + kDir + "Fruit.txt g"}));
    EXPECT_EQ(Rows(*again), "1=Apple/3 2=Pear/5 3=Plum/7 4=Fig/11 ");
}

TEST_F(DataTables, AHeadingOnlyTableLoadsEmptyWithAWarningNamingIt) {
    auto* table = tables->CreateTable<DRFruit>("spring");
    engine::LogCapture capture;
    table->Load(kDir + "FruitHeadingOnly.txt", 100, std::string("me"));
    Frame();
    // Having no rows counts as success, so the event is the usual one and only the warning tells
    // this case apart.
    EXPECT_EQ(log, (Lines{std::to_string(Now()) + ":loaded " + kDir + "FruitHeadingOnly.txt me"}));
    EXPECT_EQ(table->Count(), 0);
    EXPECT_EQ(capture.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(capture.Contains("Data table 'DRFruit.spring' has no rows"));
}

TEST_F(DataTables, TablesByRowNameAndVariant) {
    EXPECT_EQ(tables->GetDataTable<DRFruit>(), nullptr);
    auto* byName = tables->CreateTable("DRFruit", "winter");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->FullName(), "DRFruit.winter");
    // A table created by name is the same object that the typed lookup finds.
    EXPECT_EQ(tables->GetDataTable<DRFruit>("winter"), byName);
    // The variant is part of a table's identity, so "winter" does not stand in for the table
    // without a variant.
    EXPECT_FALSE(tables->HasTable<DRFruit>());
    EXPECT_TRUE(tables->HasTable("DRFruit", "winter"));
    // Creating the same table twice throws, whereas an unknown row name further down is logged and
    // gives null.
    EXPECT_THROW(tables->CreateTable<DRFruit>("winter"), std::logic_error);

    engine::LogCapture capture;
    EXPECT_EQ(tables->CreateTable("DRNoSuchRow"), nullptr);
    EXPECT_TRUE(capture.Contains("DRNoSuchRow"));
}

TEST(DataTableFraming, SevenBitIntegersAndLineSplitting) {
    struct Case {
        int32_t value;
        std::vector<uint8_t> bytes;
    };
    // Each byte carries seven bits, lowest first, and its top bit says that more follow. 300 has
    // the low bits 0x2C, written as 0xAC, and 300 >> 7 leaves 0x02. -1 is written as 32 set bits:
    // four full bytes take 28 and the last four make 0x0F.
    const std::vector<Case> cases = {{0, {0x00}},
                                     {127, {0x7F}},
                                     {128, {0x80, 0x01}},
                                     {300, {0xAC, 0x02}},
                                     {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}}};
    for (auto& c : cases) {
        std::vector<uint8_t> out;
        Write7BitEncodedInt32(out, c.value);
        EXPECT_EQ(out, c.bytes) << c.value;
        size_t pos = 0;
        EXPECT_EQ(Read7BitEncodedInt32(out, pos, out.size()), c.value);
        EXPECT_EQ(pos, out.size());
    }
    // Six bytes, or a fifth byte with more than 32 bits' worth, are no 7-bit integer;
    // the settings file reads the same codec.
    for (const std::vector<uint8_t>& tooLong : {std::vector<uint8_t>{0x80, 0x80, 0x80, 0x80, 0x80, 0x01},
                                                std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x1F}}) {
        size_t pos = 0;
        try {
            Read7BitEncodedInt32(tooLong, pos, tooLong.size());
            // Reached only when the read did not throw; without it an accepted value would let the
            // test pass.
            ADD_FAILURE() << "over-long integer accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "7 bit encoded int is invalid.");
        }
    }
    // Both bytes announce another one, so the data ends inside the integer. That gets its own
    // message, apart from the one for an over-long value.
    std::vector<uint8_t> cut = {0x80, 0x80};
    size_t pos = 0;
    try {
        Read7BitEncodedInt32(cut, pos, cut.size());
        ADD_FAILURE() << "cut integer accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "7 bit encoded int runs past the data.");
    }
    // "\r\n" ends one line, not two, and the lone "\r" after "#c" ends the comment, so "d"
    // survives as its own row. The last line needs no line end and keeps its leading tab, which
    // stands for an empty first cell.
    EXPECT_EQ(SplitDataRows("a\r\nb\n\n#c\rd\r\n\r\n\te"), (std::vector<std::string>{"a", "b", "d", "\te"}));
}

} // namespace
