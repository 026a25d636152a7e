/*
 * Steps a scene service through single frames and compares what happened, line by line, with an
 * exact sequence. One log collects three sources: the framework's scene events, the engine's
 * loaded and unloaded callbacks, and a probe component inside the scenes. Its lines start with the
 * frame number, so the tests fix both the order and the frame of a step. A load shows progress 90
 * in its first frame and finishes in the second; an unload takes its objects at the end of a frame
 * and reports its event in the next.
 */
#include "AssetTestSupport.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/AssetEvents.h"
#include "framework/SceneService.h"

using namespace framework;

namespace {

// Points at the running test's log and is null outside a test, so a probe created or destroyed
// then writes nothing.
std::vector<std::string>* g_Probe = nullptr;

class SceneProbe : public engine::ComponentT<SceneProbe> {
public:
    void OnCreate() override { Put("create " + gameObject()->scene()->name()); }
    void OnDestroyed() override { Put("destroyed"); }
    static void Put(const std::string& s) {
        if (g_Probe) g_Probe->push_back(std::to_string(engine::Time::frame) + ":" + s);
    }
};

const std::string kWorld = "Assets/GameMain/Scenes/World.scene";
const std::string kBattle = "Assets/GameMain/Scenes/Battle.scene";

class Scenes : public AssetServiceTest {
protected:
    void SetUp() override {
        AssetServiceTest::SetUp();
        // Scenes name their components by registered type name and an unknown one fails the load,
        // so this comes before the first LoadScene.
        engine::ComponentTypes::Register<SceneProbe>("Test.SceneProbe");
        g_Probe = &log;
        scenes = &fw->Add<SceneService>();
        auto ud = [](const UserData& u) { return u.has_value() ? " " + std::any_cast<std::string>(u) : ""; };
        Record<LoadSceneUpdateEventArgs>([](auto& e) {
            return "progress " + SceneService::SceneNameOf(e.assetName) + " " +
                   std::to_string(int(e.progress * 100));
        });
        Record<LoadSceneSuccessEventArgs>(
            [ud](auto& e) { return "loaded " + SceneService::SceneNameOf(e.assetName) + ud(e.userData); });
        Record<LoadSceneFailureEventArgs>([](auto& e) {
            return "load failed " + SceneService::SceneNameOf(e.assetName) + ": " + e.errorMessage;
        });
        Record<UnloadSceneSuccessEventArgs>(
            [ud](auto& e) { return "unloaded " + SceneService::SceneNameOf(e.assetName) + ud(e.userData); });
        Record<UnloadSceneFailureEventArgs>(
            [](auto& e) { return "unload failed " + SceneService::SceneNameOf(e.assetName); });
        engine::Scenes::OnLoaded().Add([this](engine::Scene* s) { Note("engine loaded " + s->name()); });
        // Notes the active scene at the moment of the callback, which shows that the role has
        // passed on by then.
        engine::Scenes::OnUnloaded().Add([this](engine::Scene* s) {
            Note("engine unloaded " + s->name() + ", active " + engine::Scenes::Active()->name());
        });
    }
    void TearDown() override {
        // Cleared before the base tears down, so scene objects destroyed there do not write to the
        // log.
        g_Probe = nullptr;
        AssetServiceTest::TearDown();
    }
    static std::string Active() { return engine::Scenes::Active()->name(); }
    SceneService* scenes = nullptr;
};

TEST_F(Scenes, LoadAndUnloadWithEventsAndActiveOrder) {
    scenes->LoadScene(kWorld, 0, std::string("procedure"));
    EXPECT_TRUE(scenes->IsLoading(kWorld));
    Frame(2);
    EXPECT_EQ(log, (Lines{"1:progress World 90", "2:create World", "2:engine loaded World",
                          "2:progress World 100", "2:loaded World procedure"}));
    EXPECT_TRUE(scenes->IsLoaded(kWorld));
    EXPECT_EQ(Active(), "World");
    EXPECT_EQ(scenes->LoadedSceneNames(), (std::vector<std::string>{kWorld}));

    // A battle loads beside the world with order 10 set while it is still loading.
    log.clear();
    scenes->LoadScene(kBattle);
    scenes->SetSceneOrder(kBattle, 10);
    Frame();
    EXPECT_EQ(Active(), "World");
    Frame();
    EXPECT_EQ(Active(), "Battle");
    // The reference does not keep the object alive: it turns false once the scene's objects are
    // destroyed.
    engine::Ref<engine::GameObject> arena = engine::Scenes::Active()->Roots().front();
    EXPECT_EQ(scenes->LoadedSceneNames(), (std::vector<std::string>{kWorld, kBattle}));

    // Lowering the battle's order below the world hands the world the active role;
    // equal orders go to the scene loaded last.
    scenes->SetSceneOrder(kBattle, -1);
    EXPECT_EQ(Active(), "World");
    scenes->SetSceneOrder(kBattle, 0);
    EXPECT_EQ(Active(), "Battle");
    // Battle becomes active again, so the unload has to hand the role back to World.
    scenes->SetSceneOrder(kBattle, 10);

    log.clear();
    scenes->UnloadScene(kBattle, std::string("battle system"));
    EXPECT_TRUE(scenes->IsUnloading(kBattle));
    EXPECT_TRUE(arena);
    // The objects stay reachable through the frame that carries the unload out and go at
    // its end, with the other destroys; the unloaded event comes after that.
    int probe = runtime->AddHook(engine::Phase::LateUpdate, [&] {
        // Looks the object up by name and compares pointers, since a reference that still holds
        // would not show that queries find it.
        if (arena && engine::Query::FindByName(arena->name()) == arena.Get()) Note("battle reachable");
    });
    Frame();
    // The hook refers to locals of this test and is removed before the next frame, so it notes
    // frame 5 alone.
    runtime->RemoveHook(probe);
    EXPECT_EQ(log, (Lines{"5:battle reachable", "5:destroyed", "5:engine unloaded Battle, active World"}));
    EXPECT_FALSE(arena);
    Frame();
    EXPECT_EQ(log.back(), "6:unloaded Battle battle system");
    EXPECT_FALSE(scenes->IsLoaded(kBattle));
    EXPECT_EQ(Active(), "World");
}

TEST_F(Scenes, RefusedAndBrokenLoads) {
    scenes->LoadScene(kWorld);
    scenes->LoadScene(kWorld); // loading
    Frame(2);
    scenes->LoadScene(kWorld); // loaded
    scenes->UnloadScene("Assets/GameMain/Scenes/Nowhere.scene");
    // Launcher is active when no other scene is loaded, but it was not loaded through this
    // service, so the unload is refused.
    scenes->UnloadScene("Launcher");
    engine::LogCapture capture;
    // Broken gets as far as progress 90 and fails a frame later at its unknown component; Missing
    // already fails in frame 3.
    scenes->LoadScene("Assets/GameMain/Scenes/Broken.scene");
    scenes->LoadScene("Assets/GameMain/Scenes/Missing.scene");
    Frame(2);
    const Lines expected = {
        "1:progress World 90",
        "1:load failed World: the scene is being loaded.",
        "2:create World",
        "2:engine loaded World",
        "2:progress World 100",
        "2:loaded World",
        "3:load failed World: the scene is already loaded.",
        "3:unload failed Nowhere",
        "3:unload failed Launcher",
        "3:progress Broken 90",
        "3:load failed Missing: not exist: Asset 'Assets/GameMain/Scenes/Missing.scene' does "
        "not exist.",
        "4:load failed Broken: unknown component type \"No.SuchComponent\""};
    // Stops here on a different count, as the loop below indexes both vectors. The loop compares
    // beginnings, so a message may go on after the expected text.
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(log[i].substr(0, expected[i].size()), expected[i]) << log[i];
    // The broken document never became an engine scene.
    EXPECT_EQ(engine::Scenes::Find("Broken"), nullptr);
    EXPECT_EQ(scenes->LoadedSceneNames(), (std::vector<std::string>{kWorld}));
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "No.SuchComponent"));
}

TEST_F(Scenes, SceneChangeUnloadsAllAndLoadsTheNextInOneFrame) {
    scenes->LoadScene(kWorld);
    scenes->LoadScene(kBattle);
    Frame(2);
    log.clear();
    // The change reloads the same world: the unload goes first, the launcher is active
    // in between, and the new load is not refused.
    for (auto& name : scenes->LoadedSceneNames())
        scenes->UnloadScene(name);
    // Asked for after the unload of the same scene, in the same frame. The new World is created in
    // frame 4 before the old one's unloaded event arrives, so a handler of that event may find the
    // next World already there.
    scenes->LoadScene(kWorld, 0, std::string("change"));
    Frame();
    EXPECT_EQ(Active(), "Launcher");
    Frame();
    EXPECT_EQ(log, (Lines{"3:progress World 90", "3:destroyed", "3:engine unloaded World, active Launcher",
                          "3:destroyed", "3:engine unloaded Battle, active Launcher", "4:create World",
                          "4:engine loaded World", "4:unloaded World", "4:unloaded Battle",
                          "4:progress World 100", "4:loaded World change"}));
    EXPECT_EQ(Active(), "World");
    EXPECT_EQ(scenes->LoadedSceneNames(), (std::vector<std::string>{kWorld}));
}

} // namespace
