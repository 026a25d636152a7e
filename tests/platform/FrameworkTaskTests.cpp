/*
 * Runs the awaitable framework calls against a real loop and fixture files, checking when they
 * resume and how failures arrive. SetUp builds the services the tasks rely on; each test then
 * starts coroutines and steps the loop until they finish. The coroutines write to a log or an
 * error list, and the test reads it afterwards. Loads, forms and entities report failure by
 * throwing FrameworkError into the awaiter, while a web request completes normally with an error
 * in its result.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "framework/Entity.h"
#include "framework/EntityService.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "framework/SceneService.h"
#include "framework/UIForm.h"
#include "framework/UIService.h"
#include "framework/WebRequest.h"
#include "platform/PlatformSystems.h"
#include "platform/FrameworkTasks.h"
#include "platform/PlatformTestSupport.h"
#include "platform/PlatformTypes.h"
#include "platform/SplinePath.h"
#include "support/Harness.h"

namespace {
using namespace platform;

// The logic classes are empty because only their type matters: LogicAs<ShopForm> succeeds only if
// the form got the logic registered under its name.
class ShopForm : public engine::ComponentT<ShopForm, framework::UIFormLogic> {};
class EggLogic : public engine::ComponentT<EggLogic, framework::EntityLogic> {};

const std::string kShop = "Assets/GameMain/Prefabs/UI/UIShop.prefab";
const std::string kEgg = "Assets/GameMain/Prefabs/Entities/Egg.prefab";
const std::string kNest = "Assets/GameMain/Scenes/Nest.scene";
const std::string kNote = "Assets/GameMain/Configs/Note.txt";

using platformtest::Where;

class FrameworkTasks : public ::testing::Test {
protected:
    void SetUp() override {
        folders.UseFixture("platform");
        rt.Start(platform::InstallPlatformSystems);
        engine::RegisterEngineTypes();
        RegisterPlatformTypes();
        framework::RegisterUIFormLogic<ShopForm>("Test.ShopForm");
        framework::EntityLogicTypes::Register<EggLogic>("Test.EggLogic");
        auto& fw = framework::Framework::Install(*rt);
        fw.Add<framework::EventPool>();
        fw.Add<framework::ResourceService>();
        fw.Add<framework::SceneService>();
        // The groups must exist before a test opens a form or shows an entity in them; opening a
        // form in an unknown group throws std::logic_error.
        fw.Add<framework::UIService>().AddGroup("Default");
        fw.Add<framework::EntityService>().AddGroup("Eggs");
        fw.Add<framework::WebRequest>();
        rt->Step(0.1f);
    }
    void TearDown() override {
        rt.Stop();
        // Reachability is static and one test changes it. Restoring it here also covers a test
        // that an ASSERT ended early.
        engine::App::reachability = engine::NetworkReachability::ViaLocalAreaNetwork;
    }
    harness::Folders folders;
    harness::Loop rt;
    std::vector<std::string> log;
};

TEST_F(FrameworkTasks, AwaitedLoadsResumeOnALaterFrameWithTheirResult) {
    // The coroutine reaches its captures through the closure object, so body must be a named local
    // that outlives the task; calling a temporary lambda would leave the captures dangling after
    // the first suspension.
    auto body = [&]() -> Task<void> {
        auto asset = co_await Tasks::LoadAsset(kNote, framework::AssetType::Text);
        // A null asset makes the cast give null too, so a failed load logs "?" and not a crash.
        auto* text = dynamic_cast<framework::TextAsset*>(asset.get());
        log.push_back((text ? text->Text() : "?") + " " + Where());
        framework::UIForm* form = co_await Tasks::OpenUIForm(kShop, "Default");
        log.push_back(
            std::string(form && form->IsOpen() && form->LogicAs<ShopForm>() ? "shop open " : "no shop ") +
            Where());
        framework::Entity* egg = co_await Tasks::ShowEntity(7, "Test.EggLogic", kEgg, "Eggs");
        log.push_back(std::string(egg && egg->IsShown() ? "egg shown " : "no egg ") + Where());
        engine::Scene* nest = co_await Tasks::LoadScene(kNest);
        auto* paths = nest ? engine::Query::FindComponent<SplinePath>() : nullptr;
        log.push_back(std::string(paths && paths->Length() == 3.f ? "nest with path " : "no nest ") +
                      Where());
    };
    int64_t start = engine::Time::frame;
    Task<void> t = body();
    // An empty log shows that the first load did not finish inside the call itself.
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(rt->RunUntil([&] { return t.IsCompleted(); }, 20));
    ASSERT_TRUE(t.IsSucceeded());
    ASSERT_EQ(log.size(), 4u);
    // Each step resumed in the routines phase of a frame after the one that asked.
    int64_t last = start;
    for (auto& line : log) {
        // The marker " routines@" is 10 characters long, so at + 10 is the first digit of the
        // frame number: "egg shown routines@12" gives 12. A line logged in another phase lacks the
        // marker and stops the test.
        auto at = line.find(" routines@");
        ASSERT_NE(at, std::string::npos) << line;
        int64_t frame = std::stoll(line.substr(at + 10));
        // Strictly greater, so two steps that resume in the same frame fail.
        EXPECT_GT(frame, last) << line;
        last = frame;
    }
    // The 12 characters include the space added before Where(), so the note's text must be exactly
    // "queen ready" with no trailing newline.
    EXPECT_EQ(log[0].substr(0, 12), "queen ready ");
}

TEST_F(FrameworkTasks, FailuresReachTheAwaiter) {
    std::vector<std::string> errors;
    auto expectFailure = [&](auto makeTask) -> Task<void> {
        try {
            // The task is made inside the try, so a FrameworkError is caught whether the call
            // throws it or the await does. Any other exception adds no entry, and the count of 4
            // below then fails.
            co_await makeTask();
            errors.push_back("no error");
        } catch (const FrameworkError& e) {
            errors.push_back(e.what());
        }
    };
    auto a = expectFailure([] { return Tasks::LoadAsset("Assets/GameMain/Configs/Missing.txt"); });
    auto b = expectFailure([] { return Tasks::LoadScene("Assets/GameMain/Scenes/Missing.scene"); });
    auto c =
        expectFailure([] { return Tasks::ShowEntity(8, "Test.EggLogic", "Assets/None.prefab", "Eggs"); });
    auto d = expectFailure([] { return Tasks::OpenUIForm("Assets/None.prefab", "Default"); });
    rt->RunFrames(6);
    ASSERT_EQ(errors.size(), 4u);
    for (auto& e : errors)
        EXPECT_NE(e, "no error");
    // Entries are added in the order the tasks fail, so this also expects the missing text asset
    // to fail first.
    EXPECT_NE(errors[0].find("Missing.txt"), std::string::npos) << errors[0];

    // Caller errors are thrown at once.
    EXPECT_THROW(Tasks::OpenUIForm(kShop, "NoSuchGroup"), std::logic_error);
}

TEST_F(FrameworkTasks, AFailedWebRequestCompletesWithItsError) {
    engine::App::reachability = engine::NetworkReachability::NotReachable;
    Task<WebResult> t = Tasks::WebRequest("http://127.0.0.1:9/none");
    rt->RunFrames(3);
    // The task itself succeeds although the request failed, and this is checked before Result() is
    // read.
    ASSERT_TRUE(t.IsSucceeded());
    EXPECT_TRUE(t.Result().isError);
    EXPECT_FALSE(t.Result().errorMessage.empty());
}

} // namespace
