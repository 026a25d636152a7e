/*
 * Sets up, runs and takes down the whole game for a test. ContentFolder holds the content on disk,
 * either a copy of the real game or a small one written here, and can swap in test forms and
 * systems. GameHarness clears the process-wide state before and after a test; GameTest adds the
 * content, the log capture, the running engine and the type registration. Content has to be
 * written before Boot, after which frames are run until a condition holds. The fixture forms and
 * systems append to one shared Journal, from which the order of events can be read.
 */
#include "support/GameHarness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "engine/App.h"
#include "engine/Prefs.h"
#include "engine/Rng.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "framework/DataTable.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/WebRequest.h"
#include "framework/Procedure.h"
#include "framework/UIForm.h"
#include "platform/AdNetwork.h"
#include "platform/DeviceHost.h"
#include "platform/PlatformSystems.h"
#include "platform/StoreService.h"
#include "platform/PlatformTypes.h"
#include "save/records/RecordServices.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "game/Game.h"
#include "shell/ISystem.h"
#include "shell/Launcher.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/procedures/ProcedureBase.h"
#include "shell/procedures/ProcedureLoadConfig.h"
#include "tables/managers/TableManagers.h"

namespace fs = std::filesystem;

namespace harness {

// The list lives as long as the process, so GameTest::SetUp empties it for each test.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Shared by all probe forms, whichever asset they stand for; Register empties it.
std::vector<ProbeForm::Opening>& ProbeForm::Openings() {
    static std::vector<Opening> openings;
    return openings;
}

void ProbeForm::Register() {
    Openings().clear();
    framework::RegisterUIFormLogic<ProbeForm>("Test.ProbeForm");
}

// Writes a prefab whose root carries the asset's name and the probe component. The name matters:
// OnOpen reads it back from the game object to record which form was opened. Register must have
// run for the component type to be known.
void ProbeForm::Use(const ContentFolder& content, const std::string& asset) {
    content.WriteJson(
        "Assets/GameMain/Prefabs/UI/" + asset + ".prefab",
        {{"name", asset}, {"components", {{{"type", "RectTransform"}}, {{"type", "Test.ProbeForm"}}}}});
}

// Searches from the back, so a form opened twice gives its latest opening, and one that was not
// opened gives null. The pointer is into the list and may dangle once another form opens.
const ProbeForm::Opening* ProbeForm::Last(const std::string& asset) {
    for (auto it = Openings().rbegin(); it != Openings().rend(); ++it)
        if (it->asset == asset) return &*it;
    return nullptr;
}

std::vector<std::string> ProbeForm::Opened() {
    std::vector<std::string> out;
    for (const auto& o : Openings())
        out.push_back(o.asset);
    return out;
}

void ProbeForm::OnOpen(const framework::UserData& userData) {
    framework::UIFormLogic::OnOpen(userData);
    const std::string name = gameObject()->name();
    // An instance is named after its prefab with "(Clone)" added, which is cut off here. Without
    // that suffix find gives npos and substr keeps the whole name.
    Openings().push_back({name.substr(0, name.find("(Clone)")), userData});
}

ContentFolder::ContentFolder() : m_Dir("moru_content") {}

// One table stands for the whole content. With the error code, a path that cannot be read counts
// as absent instead of throwing.
bool ContentFolder::HasRealContent() const {
    std::error_code ec;
    return fs::exists(fs::path(ANT_CONTENT_DIR) / "Assets/GameMain/DataTables/Scene.txt", ec);
}

// Returns false and changes nothing when the real content is absent. The test works on a copy, so
// it may edit files freely. keepTutorial is read here and must be set before the call.
bool ContentFolder::CopyGameContent() {
    if (!HasRealContent()) return false;
    fs::copy(ANT_CONTENT_DIR, Root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (!keepTutorial) {
        // The trigger table's two heading lines only: no group ever starts.
        const std::string triggers = "Assets/GameMain/DataTables/GuideTrigger.txt";
        std::string text = Read(triggers), kept;
        // Copies at most two lines, each with its line break: "a\nb\nc\n" becomes "a\nb\n". A last
        // line without a break ends at the end of the text.
        for (size_t at = 0, lines = 0; at < text.size() && lines < 2; ++lines) {
            size_t end = text.find('\n', at);
            end = end == std::string::npos ? text.size() : end + 1;
            kept += text.substr(at, end - at);
            at = end;
        }
        Write(triggers, kept);
    }
    return true;
}

void ContentFolder::Write(const std::string& relative, const std::string& text) const {
    WriteFile((fs::path(Root()) / relative).string(), text);
}

std::string ContentFolder::Read(const std::string& relative) const {
    return ReadFile((fs::path(Root()) / relative).string());
}

nlohmann::json ContentFolder::ReadJson(const std::string& relative) const {
    return nlohmann::json::parse(Read(relative));
}

void ContentFolder::WriteJson(const std::string& relative, const nlohmann::json& doc) const {
    Write(relative, doc.dump(1));
}

namespace {
// Searches depth first and returns the first match, a parent before its children. The pointer is
// into the document, so changes through it are saved with it, but it is valid only until the list
// holding the object grows.
nlohmann::json* FindObject(nlohmann::json& list, const std::string& name) {
    for (auto& o : list) {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            if (auto* found = FindObject(o["children"], name)) return found;
    }
    return nullptr;
}
} // namespace

void ContentFolder::AddSystems(const std::string& sceneRelative,
                               const std::vector<std::string>& types) const {
    auto doc = ReadJson(sceneRelative);
    auto* system = FindObject(doc["objects"], "System");
    // A failed ASSERT leaves this function only; the caller carries on with the scene unchanged.
    ASSERT_NE(system, nullptr) << sceneRelative << " has no System object";
    for (const auto& t : types) {
        // "Test.ProbeSystem" journals as "Probe".
        std::string label = t.substr(t.find('.') + 1);
        if (auto at = label.rfind("System"); at != std::string::npos) label.erase(at);
        (*system)["components"].push_back({{"type", t}, {"label", label}});
    }
    WriteJson(sceneRelative, doc);
}

// Returns an empty string when no row has the id or the row is too short. Data lines begin with a
// tab, so cell 0 is blank and the id is cell 1: in "\t100\tmain\tUIMain" cell 3 is UIMain. Lines
// starting with # are headings.
std::string ContentFolder::CellOf(const std::string& table, int id, size_t cell) const {
    std::istringstream in(Read("Assets/GameMain/DataTables/" + table + ".txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::stringstream ls(line);
        std::string c;
        // An empty cell at the very end of a line is not produced by getline, so such a row counts
        // as one cell shorter.
        while (std::getline(ls, c, '\t'))
            cells.push_back(c);
        if (cells.size() > cell && cells.size() > 1 && cells[1] == std::to_string(id)) return cells[cell];
    }
    return {};
}

// Takes the asset names from the form table and overwrites those prefabs, so it works on the real
// content and on the small one, but must run after either has been written.
void ContentFolder::UseTestMainForms() const {
    // Column 3 of a form row is its asset name.
    for (auto [id, slot] : {std::pair{100, "main"}, std::pair{101, "low"}}) {
        std::string asset = CellOf("UIForm", id, 3);
        ASSERT_FALSE(asset.empty()) << "no form row " << id;
        nlohmann::json form = {
            {"name", asset},
            {"components", nlohmann::json::array({{{"type", "Test.MainForm"}, {"slot", slot}}})}};
        WriteJson("Assets/GameMain/Prefabs/UI/" + asset + ".prefab", form);
    }
}

void ContentFolder::WriteSmallGame() {
    // Each table the game loads first gets a heading and no rows, so that no load fails for want
    // of a file. The tables that need rows are overwritten below and must therefore come after
    // this loop.
    for (const auto& name : Moru::ProcedureLoadConfig::DataTableNames())
        Write("Assets/GameMain/DataTables/" + name + ".txt", "#\tId\tComment\n");
    Write("Assets/GameMain/DataTables/Scene.txt",
          "#\tId\tComment\tAssetName\tBackgroundMusicId\tSceneEType\tSceneGroup\tWorldName\n"
          "\t1\tworld 1\tLevel01_World1\t1\tWorld01\t1\t1000\n"
          "\t2\tworld 2\tLevel01_World2\t1\tWorld02\t1\t1001\n"
          "\t50\tnest boss\tLevel05-Boss\t2\tBoss\t2\t1002\n");
    Write("Assets/GameMain/DataTables/UIForm.txt",
          "#\tId\tComment\tAssetName\tUIGroupName\tAllowMultiInstance\tPauseCoveredUIForm\tPauseCamera\t"
          "FocusCameraMoveType\tFocusCameraInfo\tMainUIAniType\n"
          "\t100\tmain\tUIMain\tDefault\tFalse\tFalse\tFalse\tNone\t\tNone\n"
          "\t101\tmain low\tUIMainLow\tDefault\tFalse\tFalse\tFalse\tNone\t\tNone\n");
    Write("Assets/GameMain/DataTables/Music.txt",
          "#\tId\tComment\tAssetName\n\t1\tcolony\tcolony\n\t2\tbattle\tbattle\n");
    Write("Assets/GameMain/DataTables/UISound.txt", "#\tId\tComment\tAssetName\tPriority\tVolume\n\t10003\tcl"
                                                    "ick\tclick\t1\t1\n\t10021\tunlock\tunlock\t1\t1\n");
    Write("Assets/GameMain/DataTables/ExcelLanguage.txt",
          "#\tExcelLanguage\n#\tKey\tChineseSimplified\tEnglish\n\t1000\t世界 {0}\tWorld {0}\n");
    Write("Assets/GameMain/Configs/DefaultConfig.txt", "#\tDefaultConfig\n\tContentVersion\t\t1\n");
    Write("Builtin/Prefabs/Load/UILoadingView.json",
          R"({"name": "UILoadingView", "children": [{"name": "barBg", "children": [)"
          R"({"name": "progressText", "components": [{"type": "Text"}]},)"
          R"({"name": "bar", "components": [{"type": "Image"}]}]}]})");
    // The System object starts with no components; AddSystems looks it up by name and fills it.
    nlohmann::json world = {
        {"name", "Level01_World1"},
        {"objects",
         {{{"name", "Lighting"}},
          {{"name", "System"}, {"components", nlohmann::json::array()}},
          {{"name", "MainMap"}, {"tag", "MainMap"}, {"children", {{{"name", "Paths"}}}}},
          {{"name", "Managers"},
           {"components",
            {{{"type", "Moru.GameMgr"}}, {{"type", "Moru.GameUIMgr"}}, {{"type", "Moru.SystemMgr"}}}}}}}};
    WriteJson("Assets/GameMain/Scenes/Level01_World1.scene", world);
    // The second world is the same document under another name.
    world["name"] = "Level01_World2";
    WriteJson("Assets/GameMain/Scenes/Level01_World2.scene", world);
    WriteJson("Assets/GameMain/Scenes/Level05-Boss.scene",
              {{"name", "Level05-Boss"}, {"objects", {{{"name", "Arena"}}}}});
}

// ---- fixture components ------------------------------------------------------------

namespace {

// The test's main forms: they store themselves in the form manager as the game's do.
class MainForm : public engine::ComponentT<MainForm, framework::UIFormLogic> {
public:
    std::string slot;
    void ReadFields(const engine::FieldReader& f) override { slot = f.String("slot"); }
    void OnOpen(const framework::UserData& userData) override {
        framework::UIFormLogic::OnOpen(userData);
        Journal().push_back("form:" + slot);
        // The slot decides which of the manager's two fields is filled. Without a manager the
        // opening is still in the journal.
        if (auto* mgr = Moru::GameUIMgr::Instance()) (slot == "main" ? mgr->uiMain : mgr->uiMainLow) = this;
    }
    void OnClose(bool isShutdown, const framework::UserData& userData) override {
        Journal().push_back("close:" + slot);
        framework::UIFormLogic::OnClose(isShutdown, userData);
    }
};

// A system with one load of its own that completes three frames after it starts.
class ProbeSystem : public Moru::BaseSystem<ProbeSystem, int> {
public:
    std::string label = "Probe";
    void ReadFields(const engine::FieldReader& f) override { label = f.String("label", label); }
    // The entry is set to false before the routine starts and before the wait begins, so the wait
    // finds a load that is still open. Load turns it to true three frames later, after which
    // ".Built" is journaled and the callback passed on.
    void BuildScene(std::function<void(int)> callback) override {
        Journal().push_back(label + ".BuildScene");
        // A new key for each build keeps a second build from sharing the entry of the first.
        const int key = ++createSceneCallbackIndex;
        m_FinishLoadAssets[key] = false;
        engine::StartRoutine(this, Load(key));
        StartWaitLoad([this, callback](int n) {
            Journal().push_back(label + ".Built");
            callback(n);
        });
    }
    void Init() override { Journal().push_back(label + ".Init"); }
    void DelayStart() override { Journal().push_back(label + ".DelayStart"); }

private:
    // The key is taken by value, so the coroutine keeps its own copy across the frames it waits.
    engine::Routine Load(int key) {
        for (int i = 0; i < 3; ++i)
            co_await engine::NextFrame();
        m_FinishLoadAssets[key] = true;
    }
};

// A system that has nothing to load.
class QuickSystem : public Moru::BaseSystem<QuickSystem, int> {
public:
    std::string label = "Quick";
    void ReadFields(const engine::FieldReader& f) override { label = f.String("label", label); }
    // Registers no load before waiting. The journal line carries the frame number, which shows how
    // soon the wait ends when there is nothing to wait for.
    void BuildScene(std::function<void(int)> callback) override {
        Journal().push_back(label + ".BuildScene");
        StartWaitLoad([this, callback](int n) {
            Journal().push_back(label + ".Built@" + std::to_string(engine::Time::frame));
            callback(n);
        });
    }
    void Init() override { Journal().push_back(label + ".Init"); }
    void DelayStart() override { Journal().push_back(label + ".DelayStart"); }
};

// A system whose assets never arrive.
class SilentSystem : public engine::ComponentT<SilentSystem>, public Moru::ISystem {
public:
    // Drops the callback without calling it, so the game sees a system that does not finish
    // building.
    void BuildScene(std::function<void(int)>) override { Journal().push_back("Silent.BuildScene"); }
    void Init() override { Journal().push_back("Silent.Init"); }
    void DelayStart() override { Journal().push_back("Silent.DelayStart"); }
    // AddSystems writes a label for this type as well; it is ignored, and the journal lines use
    // the fixed name.
    void ReadFields(const engine::FieldReader&) override {}
};

// These names must match the ones written into the prefabs by UseTestMainForms and passed to
// AddSystems, or the scene cannot make the components.
void RegisterFixtureTypes() {
    framework::RegisterUIFormLogic<MainForm>("Test.MainForm");
    engine::ComponentTypes::Register<ProbeSystem>("Test.ProbeSystem");
    engine::ComponentTypes::Register<QuickSystem>("Test.QuickSystem");
    engine::ComponentTypes::Register<SilentSystem>("Test.SilentSystem");
}

} // namespace

// Drops the state that a new process would not have. The entity logic and data row registries are
// emptied too, so ComposeGame has to run again before the next start.
void ResetGame() {
    Moru::ResetSingletonsForTests();
    Moru::EntityExtension::ResetForTests();
    Moru::GameEntry::ClearAll();
    engine::Prefs::Close();
    framework::EntityLogicTypes::Clear();
    framework::DataRowTypes::Clear();
}

namespace {
// The phone's store, advert network and host outlive a restart of the game, as a
// phone's do; each test starts with fresh ones.
void ResetPhoneStandIns() {
    // Kept out of ResetGame because Shutdown calls that one in the middle of a test, where the
    // state of the phone has to survive.
    platform::StoreService::Instance().ResetForTests();
    platform::AdNetwork::Instance().ResetForTests();
    platform::DeviceHost::Instance().ResetForTests();
}
} // namespace

void ComposeGame() {
    engine::RegisterEngineTypes();
    platform::RegisterPlatformTypes();
    // The qualified name reaches the game's own function; without it this function would call
    // itself without end.
    Moru::ComposeGame();
}

GameHarness::GameHarness() {
    // Before the fixture's own members are made: they may take a singleton.
    engine::App::Reset();
    ResetGame();
    ResetPhoneStandIns();
}

void GameHarness::TearDown() {
    // The runtime stops first, while the singletons that its components may use still exist. The
    // random source and the clocks are put back last, so that a test which replaced them does not
    // affect the next.
    runtime.Stop();
    ResetGame();
    ResetPhoneStandIns();
    engine::Rng::SetSource(nullptr);
    engine::WallClock::Reset();
    engine::Time::Reset();
}

// The order matters: the folders are set before the runtime starts, so that it uses this test's
// content and empty save data, and the log capture opens before it, so that start-up messages are
// caught. The types are registered last but ahead of Boot, which needs them.
void GameTest::SetUp() {
    GameHarness::SetUp();
    content = std::make_unique<ContentFolder>();
    folders.UseContent(content->Root());
    folders.UseFreshData();
    Journal().clear();
    log = std::make_unique<engine::LogCapture>();
    runtime.Start(platform::InstallPlatformSystems, kStep);
    ComposeGame();
    RegisterFixtureTypes();
}

void GameTest::TearDown() {
    GameHarness::TearDown();
    // Released after the runtime has stopped, so that messages logged on the way down are still
    // captured.
    log.reset();
}

void GameTest::Boot() {
    ASSERT_NE(Moru::Launcher::Build(), nullptr);
}

// Does nothing when no runtime is up. The phone's services and the data folder are left alone, so
// purchases and saves are there for the next start.
void GameTest::Shutdown() {
    if (!runtime) return;
    runtime.Quit();
    ResetGame();
    // The next start is a new process: the reset dropped the ports it installs.
    ComposeGame();
}

void GameTest::Relaunch() {
    // Shutdown has already composed the game again, so the runtime can restart directly. Fixture
    // state such as the journal and the log capture carries on across the restart.
    Shutdown();
    runtime.Restart();
}

// Gives an empty string while there is no procedure manager, so RunToProcedure can be waiting
// before the game is up.
std::string GameTest::CurrentProcedure() {
    auto* procedures = framework::Svc<framework::ProcedureManager>();
    return procedures ? Moru::ProcedureTypes::NameOf(procedures->CurrentProcedure()) : std::string();
}

// The steps depend on each other: the forms are looked up in the table that WriteSmallGame writes,
// the systems go into its first world, and Boot comes after all files are in place. Systems are
// added to Level01_World1 alone.
void GameTest::StartSmallColony(const std::vector<std::string>& systems) {
    content->WriteSmallGame();
    content->UseTestMainForms();
    if (!systems.empty()) content->AddSystems("Assets/GameMain/Scenes/Level01_World1.scene", systems);
    Boot();
    ASSERT_TRUE(RunToColonyStart());
}

bool GameTest::RunToProcedure(const std::string& name, int maxFrames) {
    return RunUntil([&] { return CurrentProcedure() == name; }, maxFrames);
}

// Lets the web and download workers finish before each frame, so their results are ready when the
// frame runs and the number of frames needed does not depend on thread timing. Either service may
// be absent.
bool GameTest::RunServed(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
        if (auto* web = framework::Svc<framework::WebRequest>()) web->WaitForWorkerForTests();
        if (auto* downloads = framework::Svc<framework::DownloadManager>())
            downloads->WaitForWorkerForTests();
        Frames(1);
    }
    // Asked once more, so that a condition met by the last allowed frame still counts.
    return done();
}

bool GameTest::RunToColonyStart(int maxFrames) {
    return RunUntil(
        [] {
            // Looked up anew on each check, because the manager comes with the scene and does not
            // exist until that has loaded.
            auto* mgr = engine::Query::FindComponent<Moru::GameMgr>();
            return mgr && mgr->IsStarted();
        },
        maxFrames);
}

} // namespace harness
