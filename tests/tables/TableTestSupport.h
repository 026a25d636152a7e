#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameStateView.h"
#include "core/Singleton.h"
#include "engine/App.h"
#include "engine/Rng.h"
#include "engine/Runtime.h"
#include "framework/DataTable.h"
#include "framework/Framework.h"
#include "tables/DataTableExtension.h"
#include "tables/managers/TableManagers.h"
#include "support/GameHarness.h"
#include "support/Tables.h"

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

// Table text from lines joined by LF.
inline std::string Text(std::initializer_list<std::string> lines) {
    return harness::Lines(lines);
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

// A runtime with the framework's table store and the game's row classes; table managers
// are dropped around each test, the random source is scripted and the saved state is a
// fixed one that tests fill in.
class TableStoreTest : public harness::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        runtime.Start(harness::EngineOnly);
        auto& fw = framework::Framework::Install(*runtime);
        store = &fw.Add<framework::DataTableService>();
        Moru::DataRowClasses::RegisterAll();
        random = std::make_shared<engine::ScriptedRandom>();
        engine::Rng::SetSource(random);
        Moru::GameStateView::Install(&state);
    }
    void TearDown() override {
        Moru::GameStateView::Install(nullptr);
        GameHarness::TearDown();
    }

    // Reads the text into the row class's table (made when missing); fails the test on error.
    template <class Row>
    framework::DataTable<Row>& Fill(const std::string& text, const std::string& variant = "") {
        return harness::FillTable<Row>(*store, text, variant);
    }
    // A fixture table of tests/fixtures/tables/Assets/GameMain/DataTables.
    template <class Row> framework::DataTable<Row>& FillFixture(const std::string& tableName) {
        return harness::FillTableFile<Row>(*store, harness::Folders::FixtureDir("tables") +
                                                       "/Assets/GameMain/DataTables/" + tableName + ".txt");
    }
    // Makes the next engine::Rng::Int(low, high) answer value.
    void NextInt(int value, int low, int high) {
        random->Push((double(value - low) + 0.5) / double(high - low));
    }

    framework::DataTableService* store = nullptr;
    std::shared_ptr<engine::ScriptedRandom> random;
    Moru::FixedGameState state;
};
