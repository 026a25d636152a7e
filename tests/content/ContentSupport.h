#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "framework/Config.h"
#include "framework/DataTable.h"
#include "framework/Localization.h"
#include "support/Harness.h"

// Our content under content/, loaded once per test program the way start-up loads it:
// the configuration, every table of the load list and the dictionary, all requested at
// once through the real services and read on later frames.
class Content {
public:
    static Content& Get();
    // Quits the runtime and drops everything; run once after the last test.
    static void Release();

    struct Outcome {
        int succeeded = 0;
        std::vector<std::string> failures; // asset and message of every failed load
        std::vector<std::string> errors;   // error lines logged while loading
    };
    const Outcome& Load() const { return m_Outcome; }

    framework::DataTableService& Store() const { return *m_Store; }
    framework::Config& Config() const { return *m_Config; }
    framework::Localization& Dictionary() const { return *m_Dictionary; }
    engine::Runtime& Runtime() const { return *m_Runtime; }

    // Rows of a table in file order, with their cells as text (lists joined by ',',
    // enumerations as numbers).
    struct Row {
        int id = 0;
        std::map<std::string, std::string> cells;
        const std::string& operator[](const std::string& column) const;
    };
    const std::vector<Row>& Rows(const std::string& table) const;
    const Row* Find(const std::string& table, int id) const;
    bool Has(const std::string& table, int id) const { return Find(table, id) != nullptr; }
    std::set<int> Ids(const std::string& table) const;

    // A world scene loaded through the scene service, as the level change loads it.
    engine::Scene* LoadScene(const std::string& sceneName) const;
    // The error lines logged while that scene loaded.
    const std::vector<std::string>& SceneErrors(const std::string& sceneName) const {
        return m_SceneErrors[sceneName];
    }

    // The dictionary file read by the dictionary reader for one language.
    const std::map<std::string, std::string>& Texts(framework::Language language) const;

    static std::string Path(const std::string& relative); // under content/Assets/GameMain/
    static std::string ReadFile(const std::string& path);

private:
    Content();
    ~Content();
    void LoadAll();

    harness::Folders m_Folders;
    harness::Loop m_Runtime;
    framework::DataTableService* m_Store = nullptr;
    framework::Config* m_Config = nullptr;
    framework::Localization* m_Dictionary = nullptr;
    Outcome m_Outcome;
    mutable std::map<std::string, std::vector<Row>> m_Rows;
    mutable std::map<std::string, std::vector<std::string>> m_SceneErrors;
    mutable std::map<framework::Language, std::map<std::string, std::string>> m_Texts;
};

// Text helpers for structured cells: split keeping empty pieces, integer parse.
std::vector<std::string> Split(const std::string& text, char separator);
bool ParseInt(const std::string& text, int& out);

// Collects the violations of a rule table and reports them all at once.
class Violations {
public:
    void Add(const std::string& message) { m_List.push_back(message); }
    bool Empty() const { return m_List.empty(); }
    std::string Text() const;
    size_t Count() const { return m_List.size(); }

private:
    std::vector<std::string> m_List;
};
