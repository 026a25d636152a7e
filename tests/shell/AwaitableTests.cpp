// The awaitable wrappers: forms, tables, scenes, entities and web requests.
#include "framework/DataTable.h"
#include "framework/Entity.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/LoopbackServer.h"
#include "framework/ResourceService.h"
#include "framework/SceneService.h"
#include "framework/UIService.h"
#include "framework/WebRequest.h"
#include "shell/AwaitableExtensions.h"
#include "shell/GameEntry.h"
#include "shell/entities/EntityData.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/UIFormId.h"
#include "tables/rows/AllRows.h"
#include "support/GameHarness.h"

namespace shelltest {
using namespace harness;
namespace {

using Moru::GameEntry;
namespace AE = Moru::AwaitableExtensions;

// Runs the AwaitableExtensions wrappers against the services of a booted small game and checks how
// each returned task ends: finished on return, finished some frames later, or faulted. StartColony
// comes first in every test, because the services exist only once the game runs and the prepared
// content has to be in place before Boot. Wait then steps the game until a task has ended.
// Failures reach the caller in different ways: forms, scenes, entities and assets throw
// GameFrameworkException from Result(), a table load succeeds with null, and a web request returns
// a result whose IsError is set.
class ProbeEntity : public engine::ComponentT<ProbeEntity, framework::EntityLogic> {};

class AwaitableTest : public GameTest {
protected:
    // The small game with a form row whose template is missing and an entity row.
    void StartColony() {
        content->WriteSmallGame();
        // Appends to the generated table rather than replacing it, so the small game keeps its own
        // forms, UIMain among them. The UITips test needs this row: without a row the open would
        // end at once with null instead of faulting.
        content->Write("Assets/GameMain/DataTables/UIForm.txt",
                       content->Read("Assets/GameMain/DataTables/UIForm.txt") +
                           "\t428\ttips\tUITipsMissing\tDefault\tFalse\tFalse\tFalse\tNone\t\tNone\n");
        // Replaces the whole entity table. Row 5 gets its prefab just below, row 6 names a model
        // that no one writes. The two tabs after Effect hold the empty ChildrenPath column;
        // dropping one would shift ClassType and the columns behind it.
        content->Write("Assets/GameMain/DataTables/Entity.txt",
                       "#\tId\tComment\tAssetName\tGroup\tChildrenPath\tClassType\tPriority\tUICameraScale\n"
                       "\t5\tprobe\tProbe\tEffect\t\tProbeEntity\t0\t1\n"
                       "\t6\tmissing\tNoSuchModel\tEffect\t\tProbeEntity\t0\t1\n");
        content->WriteJson("Assets/GameMain/Prefabs/Entities/Probe.prefab", {{"name", "Probe"}});
        content->UseTestMainForms();
        // The name has to equal the ClassType column of the rows above, which is how a row finds
        // its logic.
        Moru::EntityExtension::RegisterLogic<ProbeEntity>("ProbeEntity");
        Boot();
        ASSERT_TRUE(RunToProcedure("ProcedureLevel"));
        Frames(5);
    }
    // True as soon as the task has ended, a fault included, so a test still has to ask whether it
    // succeeded. False means the limit of 300 ran out first.
    template <class T> bool Wait(const platform::Task<T>& task) {
        return RunUntil([&] { return task.IsCompleted(); }, 300);
    }
};

TEST_F(AwaitableTest, FormOpensCompleteWithTheFormAtOnceWithNullOrWithTheFailure) {
    StartColony();
    auto& ui = *framework::Svc<framework::UIService>();
    // A single-instance form that is open, and an id without a row: nothing starts.
    auto again = AE::OpenUIFormAsync(ui, Moru::UIFormId::UIMain);
    // No frame has run since the call, so this proves that the task was already complete when it
    // was returned.
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), nullptr);
    auto none = AE::OpenUIFormAsync(ui, static_cast<Moru::UIFormId>(999));
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_EQ(none.Result(), nullptr);

    auto missing = AE::OpenUIFormAsync(ui, Moru::UIFormId::UITips);
    ASSERT_TRUE(Wait(missing));
    // A row whose template cannot be loaded is a fault, while an id without a row, like 999 above,
    // is a plain null.
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_THROW(missing.Result(), Moru::GameFrameworkException);

    // UIMain allows one instance, so the open one must be closed before a new open can start;
    // otherwise this would end with null like the first call.
    ui.CloseUIForm(ui.GetUIForm(std::string("Assets/GameMain/Prefabs/UI/UIMain.prefab")));
    auto reopened = AE::OpenUIFormAsync(ui, Moru::UIFormId::UIMain);
    EXPECT_FALSE(reopened.IsCompleted()); // the form service opens on a later frame
    ASSERT_TRUE(Wait(reopened));
    ASSERT_NE(reopened.Result(), nullptr);
    EXPECT_EQ(reopened.Result()->Form()->UIFormAssetName(), "Assets/GameMain/Prefabs/UI/UIMain.prefab");
    // All four calls, the faulted one too, have left no waiting entry behind.
    EXPECT_EQ(AE::PendingCount(), 0u);
}

TEST_F(AwaitableTest, TableLoadsCompleteAtOnceForALoadedTableAndWithNullOnFailure) {
    StartColony();
    auto& tables = *framework::Svc<framework::DataTableService>();
    // Taken before the call and compared after it: an equal count shows that a table already
    // loaded causes no new resource request.
    const size_t requests = framework::Svc<framework::ResourceService>()->Requests().size();
    auto loaded = AE::LoadDataTableAsync<Moru::Rows::DRScene>(tables, "Scene", false);
    ASSERT_TRUE(loaded.IsCompleted());
    EXPECT_EQ(loaded.Result(), tables.GetDataTable<Moru::Rows::DRScene>());
    EXPECT_EQ(framework::Svc<framework::ResourceService>()->Requests().size(), requests);

    // A header without rows is still a valid table, so the load must give an empty table and not
    // null.
    content->Write("Assets/GameMain/DataTables/Spider.txt", "#\tId\tComment\n");
    auto fresh = AE::LoadDataTableAsync<Moru::Rows::DRSpider>(tables, "Spider", false);
    ASSERT_TRUE(Wait(fresh));
    EXPECT_NE(fresh.Result(), nullptr);

    auto absent = AE::LoadDataTableAsync<Moru::Rows::DRLineup>(tables, "Lineup", false);
    ASSERT_TRUE(Wait(absent));
    // The failed load does not throw; null is the only sign of it, so a caller has to test the
    // result.
    EXPECT_TRUE(absent.IsSucceeded());
    EXPECT_EQ(absent.Result(), nullptr);
}

TEST_F(AwaitableTest, SceneAndEntityCompleteOnTheirEventsAndFailWithTheMessage) {
    StartColony();
    // All four requests are started before a frame runs, so successes and failures are pending
    // together and each task must get its own answer.
    auto scene = AE::LoadSceneAsync(*framework::Svc<framework::SceneService>(),
                                    "Assets/GameMain/Scenes/Level05-Boss.scene");
    auto noScene = AE::LoadSceneAsync(*framework::Svc<framework::SceneService>(),
                                      "Assets/GameMain/Scenes/Nowhere.scene");
    auto shown = AE::ShowEntityAsync(*framework::Svc<framework::EntityService>(),
                                     std::make_shared<Moru::EntityData>(-900, 5));
    auto noModel = AE::ShowEntityAsync(*framework::Svc<framework::EntityService>(),
                                       std::make_shared<Moru::EntityData>(-901, 6));
    ASSERT_TRUE(Wait(scene) && Wait(noScene) && Wait(shown) && Wait(noModel));
    EXPECT_TRUE(scene.Result());
    EXPECT_THROW(noScene.Result(), Moru::GameFrameworkException);
    ASSERT_NE(shown.Result(), nullptr);
    // The first argument of EntityData is the serial id that the shown entity carries, the second
    // the table row, here 5.
    EXPECT_EQ(shown.Result()->Id(), -900);
    // A failed load is reported through the task, but the repeated serial id below throws
    // std::logic_error from the call itself, with no Result() read.
    EXPECT_THROW(noModel.Result(), Moru::GameFrameworkException);
    // The same serial id twice is the caller's mistake.
    EXPECT_THROW(AE::ShowEntityAsync(*framework::Svc<framework::EntityService>(),
                                     std::make_shared<Moru::EntityData>(-902, 5));
                 AE::ShowEntityAsync(*framework::Svc<framework::EntityService>(),
                                     std::make_shared<Moru::EntityData>(-902, 5)),
                 std::logic_error);
}

TEST_F(AwaitableTest, AssetLoadsCompleteWithTheAssetOrSayWhichKindItWas) {
    StartColony();
    auto& resources = *framework::Svc<framework::ResourceService>();
    auto text =
        AE::LoadAssetAsync<framework::TextAsset>(resources, "Assets/GameMain/Configs/DefaultConfig.txt");
    // The same file as above, asked for as another kind: the file can be loaded, and only the kind
    // makes this task fail.
    auto wrongKind =
        AE::LoadAssetAsync<framework::TemplateAsset>(resources, "Assets/GameMain/Configs/DefaultConfig.txt");
    // One name that exists and one that does not: a single failure faults the whole batch.
    const std::vector<std::string> names = {"Assets/GameMain/Prefabs/Entities/Probe.prefab",
                                            "Assets/GameMain/Configs/Nothing.txt"};
    auto several = AE::LoadAssetsAsync<framework::Asset>(resources, &names);
    ASSERT_TRUE(Wait(text) && Wait(wrongKind) && Wait(several));
    EXPECT_FALSE(text.Result()->Text().empty());
    // A try block instead of EXPECT_THROW, because the text of the message is compared too;
    // ADD_FAILURE covers the case that nothing is thrown.
    try {
        wrongKind.Result();
        ADD_FAILURE() << "a text is no template";
    } catch (const Moru::GameFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Load asset failure load type is text but asset type is template.");
    }
    EXPECT_TRUE(several.IsFaulted()); // the second is missing
    // A null list counts as an empty one and completes without a frame, so Result() can be read
    // straight away.
    EXPECT_TRUE(AE::LoadAssetsAsync<framework::Asset>(resources, nullptr).Result().empty());
}

// Two answers delivered in one frame: each caller reads its own, the failure as a failure.
TEST_F(AwaitableTest, EachWebCallerReadsItsOwnAnswerEvenWhenBothArriveTogether) {
    StartColony();
    LoopbackServer server;
    server.server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("fine", "text/plain");
    });
    server.server.Get("/bad", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    auto& web = *framework::Svc<framework::WebRequest>();

    struct Seen {
        bool done = false;
        bool isError = false;
        std::string message, bytes, tag;
    };
    Seen bad, ok;
    // Captures nothing on purpose of lifetime: parameters are copied into the coroutine frame,
    // whereas captures would stay in the lambda object. The out pointers refer to bad and ok,
    // which outlive both tasks.
    auto read = [](platform::Task<Moru::WebResult> request, Seen* out) -> platform::Task<void> {
        // A status of 500 resumes here normally with IsError set; it does not throw, so the copy
        // below runs for both answers.
        Moru::WebResult r = co_await request;
        *out = {true, r.IsError, r.ErrorMessage, r.Bytes, std::any_cast<std::string>(r.UserData)};
    };
    auto a = read(AE::AddWebRequestAsync(web, server.Url("/bad"), framework::UserData(std::string("first"))),
                  &bad);
    auto b =
        read(AE::AddWebRequestAsync(web, server.Url("/ok"), framework::UserData(std::string("second"))), &ok);
    // Both answers are in before the next update takes them in, so both events come in
    // one drain and both callers read afterwards.
    web.WaitForWorkerForTests();
    ASSERT_TRUE(RunUntil([&] { return bad.done || ok.done; }, 300));
    // The wait above stops at the first finished caller. Asking for both without another frame
    // proves that they were served in the same step.
    ASSERT_TRUE(bad.done && ok.done);
    EXPECT_TRUE(bad.isError);
    EXPECT_NE(bad.message.find("500"), std::string::npos) << bad.message;
    // The tag travels with the request as user data, so a mix-up of the two answers would show
    // here.
    EXPECT_EQ(bad.tag, "first");
    EXPECT_FALSE(ok.isError);
    EXPECT_EQ(ok.bytes, "fine");
    EXPECT_EQ(ok.tag, "second");
}

} // namespace
} // namespace shelltest
