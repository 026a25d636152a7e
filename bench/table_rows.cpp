// Start-up table reading: text and byte parse of a level table, and row lookups by Id.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/DataTable.h"
#include "tables/DataRow.h"
#include "tables/rows/RoomLevelRows.h"

namespace {

using Moru::Rows::DRRoomHall;

// Ids run from 0 to rows - 1. The leading tab leaves the "#" column empty on data rows. Row 31,
// for example, gets Id 31, UpTime 1860 and the pair "1.5_1".
std::string HallText(int rows) {
    std::string text = "#\tId\tComment\tUpTime\tConditionId01\tConditionNum01\r\n";
    for (int i = 0; i < rows; ++i)
        text += "\t" + std::to_string(i) + "\thall L" + std::to_string(i) + "\t" + std::to_string(60 * i) +
                "\t8\t" + std::to_string(i) + "\t1\t1.5_" + std::to_string(i % 30) +
                "\t1\t100\t2\t5\t3\t2_1\t200\tdeco_pic\t3\tdeco_a|deco_b\r\n";
    return text;
}

// Gets the byte form by parsing the text and writing each row back through the same schema. A
// failed parse gives an empty vector, which ByteTable checks for.
std::vector<uint8_t> HallBytes(const std::string& text) {
    framework::DataTable<DRRoomHall> table("DRRoomHall", "");
    if (!table.ParseData(text, {})) return {};
    std::vector<uint8_t> out;
    for (const DRRoomHall* row : table.AllRows()) {
        Moru::BinaryWriter w;
        // A new writer for each row keeps its size to that row alone, as the length goes in front:
        // 200 bytes would get the prefix C8 01.
        Moru::RowReader::WriteBytes(row, DRRoomHall::Schema(), w);
        framework::Write7BitEncodedInt32(out, int32_t(w.Bytes().size()));
        out.insert(out.end(), w.Bytes().begin(), w.Bytes().end());
    }
    return out;
}

void TextTable(benchmark::State& state) {
    const std::string text = HallText(int(state.range(0)));
    for (auto _ : state) {
        // A fresh table each pass, so no parse meets rows from the last one; building and freeing
        // it are timed too.
        framework::DataTable<DRRoomHall> table("DRRoomHall", "");
        benchmark::DoNotOptimize(table.ParseData(text, {}));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TextTable)->Arg(100)->Arg(1000);

void ByteTable(benchmark::State& state) {
    const std::vector<uint8_t> bytes = HallBytes(HallText(int(state.range(0))));
    // After this error the loop below runs no passes.
    if (bytes.empty()) state.SkipWithError("table not read");
    for (auto _ : state) {
        framework::DataTable<DRRoomHall> table("DRRoomHall", "");
        benchmark::DoNotOptimize(table.ParseData(bytes, {}));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ByteTable)->Arg(100)->Arg(1000);

void LookupById(benchmark::State& state) {
    framework::DataTable<DRRoomHall> table("DRRoomHall", "");
    if (!table.ParseData(HallText(1000), {}) || table.Count() != 1000) state.SkipWithError("table not read");
    int id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.GetDataRow(id));
        // 7 shares no factor with 1000, so all 1000 Ids come up before one repeats (994 leads to
        // 1), and each exists in the table.
        id = (id + 7) % 1000;
    }
}
BENCHMARK(LookupById);

} // namespace

BENCHMARK_MAIN();
