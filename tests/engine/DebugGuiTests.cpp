// The developer overlay: its callback runs only while the overlay is on, its buttons
// answer a release over them in top-left screen pixels, and the frame draws them last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DebugGui.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Screen.h"
#include "engine/Time.h"

using namespace engine;

namespace {

struct Panel : ComponentT<Panel> {
    int calls = 0;
    int presses = 0;
    bool label = false;
    void OnDebugOverlay() override {
        ++calls;
        if (DebugGui::Button({100.f, 50.f, 150.f, 120.f}, "Go")) ++presses;
        if (label) DebugGui::Label({0.f, 0.f, 400.f, 40.f}, "FPS", {{0.f, 0.f, 1.f, 1.f}, 40.f, false, true});
    }
};

class DebugOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        backend = new NullBackend(1080, 1920);
        rt.SetBackend(std::unique_ptr<IRenderBackend>(backend));
        panel = GameObject::Create("Tools")->AddComponent<Panel>();
    }
    void TearDown() override { DebugGui::SetEnabled(false); }
    void Frame() { rt.Step(1.f / 60.f); }
    int64_t Next() const { return Time::frame + 1; }
    // A top-left overlay point as the engine's bottom-left screen point.
    static glm::vec2 Screen(float x, float yFromTop) { return {x, float(Screen::Height()) - yFromTop}; }

    Runtime rt;
    NullBackend* backend = nullptr;
    Panel* panel = nullptr;
};

TEST_F(DebugOverlay, OnlyAnOverlayThatIsOnCallsItsComponents) {
    Frame();
    EXPECT_EQ(panel->calls, 0);
    DebugGui::SetEnabled(true);
    Frame();
    Frame();
    EXPECT_EQ(panel->calls, 2);
    panel->SetEnabled(false);
    Frame();
    EXPECT_EQ(panel->calls, 2);
}

TEST_F(DebugOverlay, AButtonAnswersAReleaseOverItOnly) {
    DebugGui::SetEnabled(true);
    struct Case {
        const char* name;
        glm::vec2 at; // top-left pixels
        bool release;
        int presses;
    };
    const Case cases[] = {
        {"release inside", {175.f, 110.f}, true, 1},
        {"held down inside", {175.f, 110.f}, false, 0},
        {"release below the button", {175.f, 171.f}, true, 0},
        {"release left of it", {99.f, 110.f}, true, 0},
        // The same point with the engine's bottom-left origin would be inside.
        {"release at the mirrored height", {175.f, 1920.f - 110.f}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->presses = 0;
        const glm::vec2 p = Screen(c.at.x, c.at.y);
        if (c.release)
            Input::Script().Tap(Next(), p, 0);
        else
            Input::Script().Press(Next(), p);
        Frame();
        Frame();
        EXPECT_EQ(panel->presses, c.presses);
        if (!c.release) {
            Input::Script().Release(Next(), p);
            Frame();
        }
    }
}

TEST_F(DebugOverlay, TheFrameDrawsTheButtonsAfterEverythingElse) {
    backend->RecordPrimitives(true);
    Frame();
    EXPECT_EQ(backend->LastPrimitives().CountOf(DrawOp::Text), 0u) << "off: nothing drawn";
    DebugGui::SetEnabled(true);
    Frame();
    const RenderList& out = backend->LastPrimitives();
    ASSERT_GE(out.cmds.size(), 2u);
    const DrawCmd& box = out.cmds[out.cmds.size() - 2];
    const DrawCmd& label = out.cmds.back();
    ASSERT_EQ(box.op, DrawOp::Polygon);
    ASSERT_EQ(label.op, DrawOp::Text);
    EXPECT_EQ(label.text, "Go");
    // 50 pixels from the top, 120 high: 1750 to 1870 from the bottom.
    EXPECT_EQ(label.rect, glm::vec4(100.f, 1750.f, 150.f, 120.f));
    EXPECT_EQ(out.points[box.first], glm::vec2(100.f, 1750.f));
    EXPECT_EQ(out.points[box.first + 2], glm::vec2(250.f, 1870.f));
}

// A label draws its text in its own colour, size and alignment, with no box when asked,
// and a release over it presses nothing.
TEST_F(DebugOverlay, ALabelDrawsItsStyleAndIsNoButton) {
    backend->RecordPrimitives(true);
    DebugGui::SetEnabled(true);
    panel->label = true;
    Input::Script().Tap(Next(), Screen(20.f, 20.f), 0);
    Frame();
    Frame();
    EXPECT_EQ(panel->presses, 0);
    const RenderList& out = backend->LastPrimitives();
    const DrawCmd& text = out.cmds.back();
    ASSERT_EQ(text.op, DrawOp::Text);
    EXPECT_EQ(text.text, "FPS");
    EXPECT_EQ(text.align, TextAlign::UpperLeft);
    EXPECT_EQ(text.fontSize, 40.f);
    EXPECT_EQ(text.color, glm::vec4(0.f, 0.f, 1.f, 1.f));
    EXPECT_EQ(out.cmds[out.cmds.size() - 2].op, DrawOp::Text)
        << "no box behind it; the button's text before it";
    ASSERT_EQ(DebugGui::Widgets().size(), 2u);
    EXPECT_FALSE(DebugGui::Widgets()[1].button);
}

} // namespace
