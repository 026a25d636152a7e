#pragma once
// The one test harness, the framework's tables: the text of table rows and the one way a
// test fills a table of the store, from lines or from a file.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "framework/DataTable.h"
#include "support/Harness.h"

namespace harness {

// One text line of a table row: marker, Id, comment, then the columns.
inline std::string Row(int id, std::initializer_list<std::string> columns) {
    std::string out = "\t" + std::to_string(id) + "\t";
    for (const auto& c : columns)
        out += "\t" + c;
    return out;
}

// Table text: the lines, each ended by LF.
inline std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

// Reads the text into the row class's table of the store (made when missing); a parse
// error fails the test, named by what.
template <class TRow>
framework::DataTable<TRow>& FillTable(framework::DataTableService& store, const std::string& text,
                                      const std::string& variant = "", const std::string& what = "") {
    auto* table = store.GetDataTable<TRow>(variant);
    if (!table) table = store.CreateTable<TRow>(variant);
    std::string error;
    EXPECT_TRUE(table->ParseData(text, {}, &error)) << what << (what.empty() ? "" : ": ") << error;
    return *table;
}

// A table file read into the store; a missing file fails the test.
template <class TRow>
framework::DataTable<TRow>& FillTableFile(framework::DataTableService& store, const std::string& path,
                                          const std::string& variant = "") {
    const std::string text = ReadFile(path);
    EXPECT_FALSE(text.empty()) << "no table " << path;
    return FillTable<TRow>(store, text, variant, path);
}

} // namespace harness
