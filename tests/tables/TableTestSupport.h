#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "framework/DataTable.h"
#include "framework/Framework.h"
#include "tables/DataTableExtension.h"

// One text line of a table: the cells joined by tabs.
inline std::string Line(std::initializer_list<std::string> cells) {
    std::string out;
    bool first = true;
    for (const auto& c : cells) {
        if (!first) out += '\t';
        out += c;
        first = false;
    }
    return out;
}

// Joins lines with LF.
inline std::string Text(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

template <class Row> Row ParseRow(const std::string& line) {
    Row row;
    row.ParseDataRow(line, {});
    return row;
}

// The message of the error that parsing the line raises, or "" when it parses.
template <class Row> std::string ParseError(const std::string& line) {
    try {
        Row row;
        row.ParseDataRow(line, {});
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A runtime with the framework's table store, the game's row classes registered and the
// table managers dropped before and after each test.
class TableStoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the table of a row class and reads the text into it; fails the test on error.
    template <class Row>
    framework::DataTable<Row>& Fill(const std::string& text, const std::string& variant = "") {
        auto* table = store->GetDataTable<Row>(variant);
        if (!table) table = store->CreateTable<Row>(variant);
        std::string error;
        EXPECT_TRUE(table->ParseData(text, {}, &error)) << error;
        return *table;
    }

    std::unique_ptr<engine::Runtime> runtime;
    framework::DataTableService* store = nullptr;

private:
    std::string m_OldContent;
};
