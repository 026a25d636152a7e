// The start-up procedures before the scene change: language, variant and sound settings,
// the way through the resource modes, the table loading's bar and its user data, and the
// hand-over to the scene change.
#include "core/Constant.h"
#include "engine/App.h"
#include "engine/ui/Graphic.h"
#include "framework/AssetEvents.h"
#include "framework/Base.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/Procedure.h"
#include "framework/ResourceService.h"
#include "framework/SceneService.h"
#include "framework/Setting.h"
#include "framework/SoundService.h"
#include "save/archive/SavePlayerMgr.h"
#include "shell/GameEntry.h"
#include "shell/ShellPorts.h"
#include "shell/forms/LoadUICompoment.h"
#include "shell/procedures/ProcedureLoadConfig.h"
#include "support/GameHarness.h"

namespace shelltest {
using namespace harness;
namespace {

using framework::Language;
using Moru::GameEntry;

// ---- language and variant ----

struct LanguageCase {
    const char* name;
    const char* systemLanguage;
    const char* stored; // "Setting.Language" before the start, null for none
    // When true, the editor resource mode is on and Japanese is set in both the base and the
    // localization before the first frame. A stored language then has no effect and stays as it
    // was.
    bool editorLanguage;
    Language language;
    const char* variant;
    const char* storedAfter; // null: the key stays as it was
};

class LanguageTest : public GameTest, public ::testing::WithParamInterface<LanguageCase> {};

// After Boot the services can be reached, but the launch procedure has not run yet, so what is
// written between Boot and the first frame is what it finds. An earlier frame would let it pick a
// language before the stored one is in place.
TEST_P(LanguageTest, LaunchPicksLanguageAndVariant) {
    const LanguageCase& c = GetParam();
    content->WriteSmallGame();
    engine::App::systemLanguage = c.systemLanguage;
    Boot();
    auto* fw = framework::Framework::Instance();
    if (c.stored) fw->Get<framework::Setting>()->SetString("Setting.Language", c.stored);
    if (c.editorLanguage) {
        fw->Get<framework::Base>()->SetEditorResourceMode(true);
        fw->Get<framework::Base>()->SetEditorLanguage(Language::Japanese);
        fw->Get<framework::Localization>()->SetLanguage(Language::Japanese);
    }
    Frames(1);
    EXPECT_EQ(framework::Svc<framework::Localization>()->Language(), c.language);
    EXPECT_EQ(framework::Svc<framework::ResourceService>()->CurrentVariant(), c.variant);
    auto* setting = framework::Svc<framework::Setting>();
    if (c.storedAfter)
        EXPECT_EQ(setting->GetString("Setting.Language", ""), c.storedAfter);
    else
        EXPECT_EQ(setting->HasSetting("Setting.Language"), c.stored != nullptr);
}

// Without a stored language the device decides and the choice is written back: Japanese falls to
// English with en-us, and both Chinese names become ChineseSimplified with zh-cn. A stored
// language beats the device, so Korean on an English device gives ko-kr. Language and variant are
// separate results: French is kept as the language while the variant is zh-cn.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageTest,
    ::testing::Values(
        LanguageCase{"JapaneseDevice", "Japanese", nullptr, false, Language::English, "en-us", "English"},
        LanguageCase{"TraditionalChineseDevice", "ChineseTraditional", nullptr, false,
                     Language::ChineseSimplified, "zh-cn", "ChineseSimplified"},
        LanguageCase{"PlainChineseDevice", "Chinese", nullptr, false, Language::ChineseSimplified, "zh-cn",
                     "ChineseSimplified"},
        LanguageCase{"UnknownDeviceLanguage", "Klingon", nullptr, false, Language::English, "en-us",
                     "English"},
        LanguageCase{"StoredKorean", "English", "Korean", false, Language::Korean, "ko-kr", "Korean"},
        LanguageCase{"StoredFrench", "English", "French", false, Language::French, "zh-cn", "French"},
        // A name that is no language keeps the current one and is not rewritten.
        LanguageCase{"StoredNonsense", "English", "Elvish", false, Language::Unspecified, "zh-cn", "Elvish"},
        // The editor's language wins and no variant is set in editor mode.
        LanguageCase{"EditorLanguage", "English", "Korean", true, Language::Japanese, "", "Korean"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- sound settings of a first launch ----

class LaunchTest : public GameTest {};

// No sound setting is stored beforehand, so the values seen are the launch defaults. Mute and
// volume are independent: the music is muted, yet its volume is already 0.3 for the time it is
// unmuted.
TEST_F(LaunchTest, FirstLaunchMutesTheMusicAndStoresEverySoundSetting) {
    content->WriteSmallGame();
    Boot();
    Frames(1);
    auto* sound = framework::Svc<framework::SoundService>();
    EXPECT_TRUE(sound->Group("Music")->Mute());
    EXPECT_FLOAT_EQ(sound->Group("Music")->Volume(), 0.3f);
    for (const char* group : {"Sound", "UISound"}) {
        EXPECT_FALSE(sound->Group(group)->Mute()) << group;
        EXPECT_FLOAT_EQ(sound->Group(group)->Volume(), 1.f) << group;
    }
    for (const char* key : {"Setting.MusicMuted", "Setting.MusicVolume", "Setting.SoundMuted",
                            "Setting.SoundVolume", "Setting.UISoundMuted", "Setting.UISoundVolume"})
        EXPECT_TRUE(framework::Svc<framework::Setting>()->HasSetting(key)) << key;
}

// ---- the way through the resource modes ----

struct ModeCase {
    const char* name;
    // Takes precedence over mode: the Editor row also names Package, yet it does not pass through
    // ProcedureInitResources.
    bool editor;
    framework::ResourceMode mode;
    bool throughInitResources;
};

class SplashTest : public GameTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SplashTest, SplashGoesTheWayOfTheResourceMode) {
    const ModeCase& c = GetParam();
    content->WriteSmallGame();
    Boot();
    auto* fw = framework::Framework::Instance();
    // Both switches are set before the first frame, so they are in place when the splash picks the
    // next procedure.
    fw->Get<framework::Base>()->SetEditorResourceMode(c.editor);
    fw->Get<framework::ResourceService>()->SetMode(c.mode);
    std::vector<std::string> seen;
    // A procedure is noted when it differs from the last one noted, so many frames in it give one
    // entry. Noting comes before the stop condition, which puts ProcedureLoadConfig itself in the
    // list. If the goal is missed, the comparison below fails, so the result of the wait needs no
    // check.
    RunUntil([&] {
        auto p = CurrentProcedure();
        if (!p.empty() && (seen.empty() || seen.back() != p)) seen.push_back(p);
        return p == "ProcedureLoadConfig";
    });
    std::vector<std::string> expected = {"ProcedureLaunch", "ProcedureSplash"};
    if (c.throughInitResources) expected.push_back("ProcedureInitResources");
    // With no version address set the version check goes on with the installed resources.
    if (c.mode == framework::ResourceMode::Updatable) expected.push_back("ProcedureCheckVersion");
    expected.push_back("ProcedureLoadConfig");
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashTest,
                         ::testing::Values(ModeCase{"Editor", true, framework::ResourceMode::Package, false},
                                           ModeCase{"Package", false, framework::ResourceMode::Package, true},
                                           ModeCase{"Updatable", false, framework::ResourceMode::Updatable,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- table loading ----

class LoadConfigTest : public GameTest {};

TEST_F(LoadConfigTest, BarCountsOnlyItsOwnLoadsAndTheViewClosesAfterTheLast) {
    content->WriteSmallGame();
    Boot();
    // The configuration answers first; every table and the dictionary much later.
    auto* resources = framework::Framework::Instance()->Get<framework::ResourceService>();
    // The general delay is set first, then overridden for one asset. The gap between 40 and 1 lets
    // the 20 frames below end with exactly one load finished; bringing the two closer would upset
    // the count and the bar's value.
    resources->SetDefaultDelay(40);
    resources->SetAssetDelay("Assets/GameMain/Configs/DefaultConfig.txt", 1);
    ASSERT_TRUE(RunToProcedure("ProcedureLoadConfig"));
    auto* procedure =
        framework::Svc<framework::ProcedureManager>()->GetProcedure<Moru::ProcedureLoadConfig>();
    // The two added to the tables are the configuration and the dictionary. A new kind of load in
    // the procedure must be counted here too.
    const size_t loads = Moru::ProcedureLoadConfig::DataTableNames().size() + 2;
    ASSERT_EQ(procedure->m_LoadedFlag.size(), loads);

    // A table loaded by someone else says nothing to the procedure.
    auto* other = framework::LoadDataTableSuccessEventArgs::Acquire();
    // The procedure waits for this very asset, so the name cannot tell the two loads apart; the
    // user data must. FireNow is needed because the count is checked straight afterwards, with no
    // frame in between for a queued event.
    other->assetName = "Assets/GameMain/DataTables/Scene.txt";
    other->userData = std::string("someone else");
    framework::Svc<framework::EventPool>()->FireNow(nullptr, other);
    EXPECT_EQ(procedure->m_CurLoadCount, 0);
    EXPECT_FALSE(procedure->m_LoadedFlag["Assets/GameMain/DataTables/Scene.txt"]);

    Frames(20); // the configuration has arrived, the bar has finished its move
    EXPECT_EQ(procedure->m_CurLoadCount, 1);
    // Held as a Ref so that the test can still ask whether the view is alive after it has been
    // destroyed.
    engine::Ref<Moru::UILoadingView> view = procedure->m_UILoadingView;
    ASSERT_TRUE(view.IsAlive());
    // One finished load fills 1/loads of the bar. The text shows whole percents, so 1% fits while
    // a single load is about a hundredth of the total; a much shorter or longer table list changes
    // it.
    EXPECT_NEAR(view->bar->fill(), 1.f / float(loads), 1e-4f);
    EXPECT_EQ(view->progressTxt->text(), "Loading resources 1%");

    // Its next update after the last success closes the view and moves on.
    ASSERT_TRUE(RunUntil([&] { return procedure->m_CurLoadCount == int(loads); }));
    // The view may be gone already, or still exist and be marked closed. Asking IsAlive first
    // keeps IsClosed from being called on a destroyed view.
    EXPECT_TRUE(!view.IsAlive() || view->IsClosed());
    EXPECT_EQ(CurrentProcedure(), "ProcedureLogin") << "the server login follows the tables";
}

// ---- preload ----

class PreloadTest : public GameTest {};

TEST_F(PreloadTest, PreloadInitialisesTheMainTasksAndNamesThePlayersWorld) {
    content->WriteSmallGame();
    struct Tasks : Moru::ITaskMainMgr {
        int initialised = 0;
        void Init() override { ++initialised; }
    };
    auto tasks = std::make_shared<Tasks>();
    Moru::Port<Moru::ITaskMainMgr>::Install(tasks);
    Boot();
    // Set before the procedures run, because preload turns the world into the next scene's id: the
    // machine's data then holds 2, and the level loaded from it is Level01_World2.
    Moru::SavePlayerMgr::Instance().SetWorldId(2);
    ASSERT_TRUE(RunToProcedure("ProcedureChangeScene"));
    EXPECT_EQ(tasks->initialised, 1);
    EXPECT_EQ(framework::Svc<framework::ProcedureManager>()->Machine()->GetData<int>(
                  std::string(Moru::Constant::Game::NextSceneId)),
              2);
    ASSERT_TRUE(RunToProcedure("ProcedureLevel"));
    EXPECT_TRUE(
        framework::Svc<framework::SceneService>()->IsLoaded("Assets/GameMain/Scenes/Level01_World2.scene"));
}

} // namespace
} // namespace shelltest
