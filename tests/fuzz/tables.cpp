// Data tables in both forms. An input is a first line naming the row class ("DRRoomHall",
// or "DRRoomHall.bytes" for the byte form), then the file as the loader hands it over.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/DataTable.h"
#include "framework/TextLines.h"
#include "fuzz/FuzzCheck.h"
#include "tables/DataRow.h"
#include "tables/rows/AllRows.h"

namespace {

// The byte form of a table's rows: each row's length, then the row.
template <class Row> std::vector<uint8_t> ByteForm(const framework::DataTable<Row>& table) {
    Moru::BinaryWriter out;
    for (const Row* row : table.AllRows()) {
        Moru::BinaryWriter one;
        Moru::RowReader::WriteBytes(row, Row::Schema(), one);
        out.Write7BitEncodedInt32(int32_t(one.Bytes().size()));
        out.WriteBytes(one.Bytes());
    }
    return out.Take();
}

template <class Row> void ReadTable(const char* name, std::string_view file, bool bytes) {
    framework::DataTable<Row> table(name, "");
    std::string error;
    bool ok;
    if (bytes) {
        ok = table.ParseData(std::vector<uint8_t>(file.begin(), file.end()), {}, &error);
    } else {
        // As the resource loader does for every text asset.
        ok = table.ParseData(std::string(framework::WithoutByteOrderMark(file)), {}, &error);
    }
    if (!ok) {
        // All rows or none.
        FUZZ_CHECK(table.Count() == 0 && !error.empty());
        return;
    }
    // Whatever either form read, the byte form carries: written out, it reads back to
    // the same rows, written the same way.
    const std::vector<uint8_t> written = ByteForm(table);
    framework::DataTable<Row> again(name, "");
    FUZZ_CHECK(again.ParseData(written, {}, &error));
    FUZZ_CHECK(again.Count() == table.Count());
    FUZZ_CHECK(ByteForm(again) == written);
}

struct RowClass {
    std::string_view name;
    void (*read)(const char* name, std::string_view file, bool bytes);
};
#define FUZZ_ROW_CLASS_(Cls, LIST) RowClass{#Cls, &ReadTable<Moru::Rows::Cls>},
const RowClass kRowClasses[] = {MORU_ALL_DATA_ROWS(FUZZ_ROW_CLASS_)};
#undef FUZZ_ROW_CLASS_

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t eol = input.find('\n');
    if (eol == std::string_view::npos) return 0;
    std::string_view name = input.substr(0, eol);
    const std::string_view file = input.substr(eol + 1);
    constexpr std::string_view kBytes = ".bytes";
    const bool bytes = name.size() > kBytes.size() && name.substr(name.size() - kBytes.size()) == kBytes;
    if (bytes) name.remove_suffix(kBytes.size());
    // A name that is no row class still picks one, so no input is wasted.
    const RowClass* rowClass = nullptr;
    size_t hash = 0;
    for (const RowClass& c : kRowClasses)
        if (c.name == name) rowClass = &c;
    for (char ch : name)
        hash = hash * 31 + uint8_t(ch);
    if (!rowClass) rowClass = &kRowClasses[hash % std::size(kRowClasses)];
    rowClass->read(rowClass->name.data(), file, bytes);
    return 0;
}
