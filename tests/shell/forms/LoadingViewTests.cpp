// The loading view: its bar and label, who closes it, and the load-time events.
#include <cmath>

#include "engine/ui/Graphic.h"
#include "framework/Framework.h"
#include "framework/SceneService.h"
#include "save/records/RecordServices.h"
#include "shell/GameEntry.h"
#include "shell/forms/LoadUICompoment.h"
#include "support/GameHarness.h"

namespace shelltest {
using namespace harness;
namespace {

using Moru::GameEntry;

// Takes the place of the game's record service and keeps the event names in the order they arrive.
struct Recorder : Moru::IGameRecord {
    std::vector<std::string> events;
    void NormalRecord(const std::string& eventName) override { events.push_back(eventName); }
};

class LoadingViewTest : public GameTest {
protected:
    // The content is written before the boot that reads it. A failed ASSERT_TRUE leaves this
    // helper alone, not the test that called it.
    void BootTo(const char* procedure) {
        content->WriteSmallGame();
        Boot();
        ASSERT_TRUE(RunToProcedure(procedure));
    }
};

TEST_F(LoadingViewTest, BarMovesToTheProgressAndFillsFromNinetyPercent) {
    BootTo("ProcedureLevel");
    struct Case {
        float progress;
        float fill;
        const char* label;
    };
    // Below 0.9 the fill equals the progress; 0.9 and 0.95 both give a full bar. The label follows
    // the fill, so progress 0.9 reads 100%.
    for (const Case& c : {Case{0.45f, 0.45f, "Loading 45%"}, Case{0.2f, 0.2f, "Loading 20%"},
                          Case{0.9f, 1.f, "Loading 100%"}, Case{0.95f, 1.f, "Loading 100%"}}) {
        SCOPED_TRACE(c.progress);
        auto* view = GameEntry::LoadUI()->OpenLoadingView();
        ASSERT_NE(view, nullptr);
        view->Init("Loading {0}");
        EXPECT_EQ(view->bar->fill(), 0.f);
        GameEntry::LoadUI()->UpdateBar(c.progress);
        // The bar moves over time, so the check waits until it has reached its target.
        GameSeconds(0.6f);
        EXPECT_NEAR(view->bar->fill(), c.fill, 1e-5f);
        EXPECT_EQ(view->progressTxt->text(), c.label);
        // Closing here lets the next case open a view that starts from an empty bar, even when its
        // progress is lower than the last one.
        GameEntry::LoadUI()->CloseUILoad();
    }
}

TEST_F(LoadingViewTest, SceneLoadClosesOpenViewsAndOnlyColonyScenesReportTheirLoadTime) {
    BootTo("ProcedureLevel");
    auto recorder = std::make_shared<Recorder>();
    // Installed after the boot, so nothing reported during start-up is in the list.
    Moru::Port<Moru::IGameRecord>::Install(recorder);
    auto* loadUI = GameEntry::LoadUI();

    // Closed views destroy themselves at the end of the frame: follow them by handle.
    auto closed = [](const engine::Ref<Moru::UILoadingView>& v) { return !v.IsAlive() || v->IsClosed(); };

    // A view with no scene loading stays until its owner closes it; closing reports.
    engine::Ref<Moru::UILoadingView> own = loadUI->OpenLoadingView();
    Frames(30);
    EXPECT_FALSE(closed(own));
    loadUI->CloseUILoad();
    EXPECT_TRUE(closed(own));
    // Comparing the whole list also proves that closing reported exactly once.
    EXPECT_EQ(recorder->events, std::vector<std::string>{"GameLoadtime_0"});

    // Any scene that finishes loading closes the open views; a battle reports nothing.
    recorder->events.clear();
    engine::Ref<Moru::UILoadingView> first = loadUI->OpenLoadingView();
    engine::Ref<Moru::UILoadingView> second = loadUI->OpenLoadingView();
    framework::Svc<framework::SceneService>()->LoadScene("Assets/GameMain/Scenes/Level05-Boss.scene");
    // Waits for the first view alone; the second is then checked without another frame, so one
    // finished load must close both together.
    ASSERT_TRUE(RunUntil([&] { return closed(first); }));
    EXPECT_TRUE(closed(second));
    // Gives the closed views the frame end at which they are destroyed, so that the container is
    // empty.
    Frames(1);
    EXPECT_EQ(loadUI->gameObject()->FindChild("Loading Instances")->ChildCount(), 0u);
    EXPECT_TRUE(recorder->events.empty());

    engine::Ref<Moru::UILoadingView> third = loadUI->OpenLoadingView();
    framework::Svc<framework::SceneService>()->LoadScene("Assets/GameMain/Scenes/Level01_World2.scene");
    ASSERT_TRUE(RunUntil([&] { return closed(third); }));
    ASSERT_EQ(recorder->events.size(), 1u);
    // Tests the prefix alone, as the number after it depends on how long the load took.
    EXPECT_EQ(recorder->events[0].rfind("GameLoadtime_", 0), 0u);
}

} // namespace
} // namespace shelltest
