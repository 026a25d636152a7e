/*
 * Loads the game's content once for a test program and offers it to the tests as rows of text,
 * dictionary maps and scenes. The first Content::Get builds the one instance, whose constructor
 * starts a runtime, installs the services, sends the load requests and runs until each has
 * succeeded or failed. Rows, Texts and LoadScene do their work on first use; the rows and texts
 * they build stay in caches, so references to them hold until Release. Release runs after the last
 * test through a global test environment.
 */
#include "content/ContentSupport.h"

#include "core/Singleton.h"
#include "shell/procedures/GameDataHelpers.h"
#include "support/GameHarness.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/Singleton.h"
#include "engine/App.h"
#include "engine/Prefs.h"
#include "engine/SceneDocument.h"
#include "framework/AssetEvents.h"
#include "framework/CoreEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "framework/SceneService.h"
#include "platform/PlatformSystems.h"
#include "platform/PlatformTypes.h"
#include "tables/DataTableExtension.h"
#include "tables/managers/TableLocalizationHelper.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/AllRows.h"

namespace {
const std::string kGameMain = std::string(ANT_CONTENT_DIR) + "/Assets/GameMain/";

// The column gives the address of its field inside the row, and the stored type decides how those
// bytes are read. The spelling chosen here is what the tests compare with, such as "True" for a
// bool.
std::string CellText(const Moru::ColumnInfo& column, const void* row) {
    const void* v = column.get(row);
    const std::type_index type = column.type;
    if (type == typeid(int32_t)) return std::to_string(*static_cast<const int32_t*>(v));
    if (type == typeid(bool)) return *static_cast<const bool*>(v) ? "True" : "False";
    if (type == typeid(std::string)) return *static_cast<const std::string*>(v);
    if (type == typeid(float)) {
        char buf[32];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // float, so 0.1f becomes "0.1". It adds no terminator, which is why the string is cut at
        // r.ptr.
        auto r = std::to_chars(buf, buf + sizeof buf, *static_cast<const float*>(v));
        return std::string(buf, r.ptr);
    }
    if (type == typeid(std::vector<int32_t>)) {
        std::string out;
        for (int32_t i : *static_cast<const std::vector<int32_t>*>(v))
            out += (out.empty() ? "" : ",") + std::to_string(i);
        return out;
    }
    if (type == typeid(std::vector<std::string>)) {
        std::string out;
        // A flag is needed here, where the integer list can test for empty output: a first element
        // that is empty leaves out empty, and {"", "a"} must still give ",a".
        bool first = true;
        for (const auto& s : *static_cast<const std::vector<std::string>*>(v)) {
            out += (first ? "" : ",") + s;
            first = false;
        }
        return out;
    }
    // Every other column kind is an enumeration over int.
    int32_t value = 0;
    // Copying the bytes avoids reading an enumeration through a pointer to another type. It relies
    // on the enumeration being as large as int32_t.
    std::memcpy(&value, v, sizeof value);
    return std::to_string(value);
}
} // namespace

// Returns one piece more than there are separators: "a||b" gives "a", "" and "b". Empty text gives
// one empty piece, so the result has at least one element and callers may read [0] without a
// check.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// The whole text has to be a number in int's range: "12a", " 5" and "+5" all fail. A failed call
// can still change out, since "12a" leaves 12 in it, so only the return value tells whether it may
// be used.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

std::string Violations::Text() const {
    std::string out;
    for (const auto& m : m_List)
        out += "  " + m + "\n";
    return out;
}

std::string Content::Path(const std::string& relative) {
    return kGameMain + relative;
}

// Binary mode keeps the line ends as they are in the file. A file that does not open throws, so it
// cannot pass for an empty one.
std::string Content::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {
Content* g_Content = nullptr;

// Shuts the loaded content down after the last test, before static objects go.
class ContentEnvironment : public ::testing::Environment {
public:
    void TearDown() override { Content::Release(); }
};
// Initialising this constant registers the environment before main runs the tests. Googletest
// takes ownership of the object, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new ContentEnvironment);
} // namespace

Content& Content::Get() {
    // Loaded once: every test of the program reads the same content.
    if (!g_Content) g_Content = new Content();
    return *g_Content;
}

// Deleting null does nothing, so this also works when no test ever called Get. With the pointer
// cleared, a later Get would load everything afresh.
void Content::Release() {
    delete g_Content;
    g_Content = nullptr;
}

Content::Content() {
    LoadAll();
}

Content::~Content() {
    // The body runs before any member is destroyed. Afterwards the members go in reverse order of
    // declaration, so m_Runtime goes before m_Folders.
    m_Runtime.Quit();
    // The scenes' game components made the game's singletons: drop them while the
    // registries they live in still exist.
    harness::ResetGame();
}

void Content::LoadAll() {
    m_Folders.UseGameContent();
    // The scenes' game components save and keep day keys: in a folder of the test's own.
    m_Folders.UseFreshData("moru_content_data");
    m_Runtime.Start(platform::InstallPlatformSystems);
    harness::ComposeGame();
    auto& fw = framework::Framework::Install(*m_Runtime);
    auto& events = fw.Add<framework::EventPool>();
    fw.Add<framework::ResourceService>();
    fw.Add<framework::SceneService>();
    // The framework hands out references to the services it adds. Content keeps plain pointers to
    // three of them and does not delete them.
    m_Store = &fw.Add<framework::DataTableService>();
    m_Config = &fw.Add<framework::Config>();
    m_Config->SetHelper(std::make_unique<Moru::GameConfigHelper>()); // as the game entry installs it
    m_Dictionary = &fw.Add<framework::Localization>();
    m_Dictionary->SetHelper(std::make_unique<Moru::TableLocalizationHelper>());
    m_Dictionary->SetLanguage(framework::Language::English);
    Moru::DataRowClasses::RegisterAll();
    Moru::ResetSingletonsForTests();

    // Capturing begins after the set-up, so m_Outcome.errors holds only what is logged from here
    // until the loads are done.
    engine::LogCapture log;
    using namespace framework;
    // One handler serves the three success events because it takes their common base. The failure
    // handlers are separate, since each event names its asset in a field of its own.
    auto ok = [this](const void*, GameEventArgs&) { ++m_Outcome.succeeded; };
    events.Subscribe<LoadConfigSuccessEventArgs>(ok);
    events.Subscribe<LoadDataTableSuccessEventArgs>(ok);
    events.Subscribe<LoadDictionarySuccessEventArgs>(ok);
    events.Subscribe<LoadConfigFailureEventArgs>([this](LoadConfigFailureEventArgs& f) {
        m_Outcome.failures.push_back(f.configAssetName + ": " + f.errorMessage);
    });
    events.Subscribe<LoadDataTableFailureEventArgs>([this](LoadDataTableFailureEventArgs& f) {
        m_Outcome.failures.push_back(f.assetName + ": " + f.errorMessage);
    });
    events.Subscribe<LoadDictionaryFailureEventArgs>([this](LoadDictionaryFailureEventArgs& f) {
        m_Outcome.failures.push_back(f.dictionaryAssetName + ": " + f.errorMessage);
    });

    // Every request goes out in one frame, as start-up sends them.
    const auto& names = Moru::DataTableExtension::DataTableNames();
    // The two extra requests are the configuration and the dictionary: with 60 table names, 62
    // answers are awaited.
    const int expected = int(names.size()) + 2;
    m_Config->Load("Assets/GameMain/Configs/DefaultConfig.txt", 0, std::any(1));
    for (const auto& name : names)
        Moru::DataTableExtension::LoadDataTable(*m_Store, name, "Assets/GameMain/DataTables/" + name + ".txt",
                                                std::any(1));
    m_Dictionary->LoadDictionary("Assets/GameMain/DataTables/ExcelLanguage.txt", 0, std::any(1));
    // A failure counts as an answer just like a success, so one broken file does not hold up the
    // wait for the rest.
    m_Runtime->RunUntil([&] { return m_Outcome.succeeded + int(m_Outcome.failures.size()) >= expected; },
                        600);
    for (const auto& e : log.Entries())
        if (e.type == engine::LogType::Error || e.type == engine::LogType::Exception)
            m_Outcome.errors.push_back(e.message);
}

// A misspelled column throws here. The map's own operator[] would add an empty cell instead, and
// is not available on a const row.
const std::string& Content::Row::operator[](const std::string& column) const {
    auto it = cells.find(column);
    if (it == cells.end()) throw std::out_of_range("no column " + column);
    return it->second;
}

const std::vector<Content::Row>& Content::Rows(const std::string& table) const {
    // The cache is a std::map, whose elements do not move when others are added. That is why the
    // returned reference stays good while further tables are read.
    auto cached = m_Rows.find(table);
    if (cached != m_Rows.end()) return cached->second;
    std::vector<Row> out;
    const std::string cls = "DR" + table;
    const Moru::DataRowClass* rowClass = Moru::DataRowClasses::Find(cls);
    // "EggPrice" looks for the class "DREggPrice". An unknown table throws, so a typing error in a
    // test cannot pass as a table without rows.
    if (!rowClass) throw std::out_of_range("no row class " + cls);
    const Moru::RowSchema& schema = rowClass->schema();
    auto add = [&](int id, const void* row) {
        Row r;
        r.id = id;
        for (const auto& c : schema.Columns())
            r.cells[c.name] = CellText(c, row);
        out.push_back(std::move(r));
    };
// The tables are typed by row class, while the name is known only at run time. The list macro
// below expands this once per row class, and the comparison lets just the matching block add its
// rows.
#define MORU_CONTENT_ROWS_(Cls, LIST)                                                                        \
    if (cls == #Cls) {                                                                                       \
        if (auto* t = m_Store->GetDataTable<Moru::Rows::Cls>())                                              \
            for (auto* row : t->AllRows())                                                                   \
                add(row->Id(), row);                                                                         \
    }
    MORU_ALL_DATA_ROWS(MORU_CONTENT_ROWS_)
#undef MORU_CONTENT_ROWS_
    return m_Rows.emplace(table, std::move(out)).first->second;
}

engine::Scene* Content::LoadScene(const std::string& sceneName) const {
    auto* scenes = framework::Svc<framework::SceneService>();
    const std::string path = "Assets/GameMain/Scenes/" + sceneName + ".scene";
    if (!scenes->IsLoaded(path)) {
        // A capture of its own keeps apart the errors of each scene. A scene that is already
        // loaded skips this block, so its errors stay those of its first loading.
        engine::LogCapture log;
        scenes->LoadScene(path);
        m_Runtime->RunUntil([&] { return scenes->IsLoaded(path); }, 60);
        auto& errors = m_SceneErrors[sceneName];
        for (const auto& e : log.Entries())
            if (e.type == engine::LogType::Error || e.type == engine::LogType::Exception)
                errors.push_back(e.message);
    }
    return scenes->GetScene(path);
}

// Searches from the top of the table and returns the first row with this id, or null if there is
// none. An unknown table still throws, through Rows.
const Content::Row* Content::Find(const std::string& table, int id) const {
    for (const auto& r : Rows(table))
        if (r.id == id) return &r;
    return nullptr;
}

// A set holds an id once, so two rows with the same id look like one to anyone who compares only
// the ids.
std::set<int> Content::Ids(const std::string& table) const {
    std::set<int> ids;
    for (const auto& r : Rows(table))
        ids.insert(r.id);
    return ids;
}

const std::map<std::string, std::string>& Content::Texts(framework::Language language) const {
    auto cached = m_Texts.find(language);
    if (cached != m_Texts.end()) return cached->second;
    std::map<std::string, std::string> texts;
    const std::string file = ReadFile(Path("DataTables/ExcelLanguage.txt"));
    // The callback returns false when a key has already been stored, which is how the reader
    // learns of a repeated key. The first text is kept.
    bool ok = Moru::TableLocalizationHelper::ParseData(
        framework::LanguageName(language), file,
        [&](const std::string& key, const std::string& text) { return texts.emplace(key, text).second; });
    if (!ok) throw std::runtime_error("the dictionary does not parse");
    return m_Texts.emplace(language, std::move(texts)).first->second;
}
