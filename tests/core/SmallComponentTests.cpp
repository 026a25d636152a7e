// The small scene components content attaches: the effect that removes itself, the
// animation-event receiver and, in developer builds, the two frame-rate overlays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SmallComponents.h"
#include "engine/Animator.h"
#include "engine/DebugGui.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "support/Harness.h"

namespace {

// AutoDestroy is timed from its first frame, so that frame is run apart from the counted ones.
// With steps of 1/8 s, 15 more make 1.875 s and the last 2 make 2.125 s, which brackets the 2 s
// limit. At scale 0 the 400 frames would be 50 s of real time, yet the object must stay.
TEST(SmallComponents, AnEffectGoesTwoGameSecondsAfterItsFirstFrame) {
    struct Case {
        const char* name;
        float timeScale;
        int framesBefore; // of 1/8 s each, after the first frame
        bool goneAfter;   // ... and after 2 frames more
    };
    const Case cases[] = {
        {"at scale 1: there after 1.875 s, gone by 2.125 s", 1.f, 15, true},
        {"at scale 0: no game time passes", 0.f, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Loop rt{harness::EngineOnly, 0.125f};
        engine::Time::timeScale = c.timeScale;
        // The Ref, unlike a plain pointer, can still be asked after the object is destroyed.
        engine::Ref<engine::GameObject> effect(engine::GameObject::Create("Effect"));
        effect->AddComponent<Moru::AutoDestroy>();
        rt.Frames(1 + c.framesBefore);
        EXPECT_TRUE(effect.IsAlive());
        rt.Frames(2);
        EXPECT_EQ(!effect.IsAlive(), c.goneAfter);
        // The scale is a static shared with later tests, so it is put back by hand.
        engine::Time::timeScale = 1.f;
    }
}

// A controller whose one clip fires the given event with "x" at 0.25 s.
std::shared_ptr<engine::AnimatorController> ClipFiring(const std::string& function) {
    // The name is spliced into the JSON text unescaped, so it must hold no quotes or backslashes.
    return engine::AnimatorController::FromJson(nlohmann::json::parse(R"({"name": "tool",
        "clips": [{"name": "Play", "length": 1.0, "loop": false,
                   "events": [{"time": 0.25, "function": ")" + function +
                                                                      R"(", "text": "x"}]}],
        "states": [{"name": "Play", "clip": "Play"}], "defaultState": "Play"})"));
}

TEST(SmallComponents, AnimationEventsReachTheCallbacksThatAreSet) {
    struct Case {
        const char* function;
        bool setCallbacks;
        std::vector<std::string> calls;
    };
    // The first case gets the event's text and the third drops it. An event with no callback set
    // must pass quietly, and OnCallChangeFace must reach none of the four.
    const Case cases[] = {
        {"CallBack_Event_AniEnd", true, {"AniEnd:x"}},
        {"CallBack_Event_AniEnd", false, {}},
        {"CallBack_Event_2", true, {"2"}},
        {"OnCallChangeFace", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + (c.setCallbacks ? " with callbacks" : " without"));
        harness::Loop rt{harness::EngineOnly, 0.125f};
        auto* model = engine::GameObject::Create("Model");
        model->AddComponent<engine::Animator>()->SetController(ClipFiring(c.function));
        auto* tool = model->AddComponent<Moru::AnimationEventTool>();
        std::vector<std::string> calls;
        if (c.setCallbacks) {
            tool->CallBack_1 = [&] { calls.push_back("1"); };
            tool->CallBack_2 = [&] { calls.push_back("2"); };
            tool->CallBack_3 = [&] { calls.push_back("3"); };
            tool->CallBack_AniEnd = [&](const std::string& t) { calls.push_back("AniEnd:" + t); };
        }
        // Six steps make 0.75 s: past the event at 0.25 s, but short of the clip's end at 1 s.
        rt.Frames(6);
        EXPECT_EQ(calls, c.calls);
    }
}

#if ANT_DEVELOPER_TOOLS
// What the overlay drew this frame.
std::vector<engine::DebugGui::Widget> Drawn() {
    return engine::DebugGui::Widgets();
}

TEST(SmallComponents, TheFrameRateOverlaysMeasureRealTimeAndSetTheTarget) {
    struct Case {
        const char* name;
        float step;
        int frames;
        bool fpsTool; // else FPSDisplay
        int target;
        std::string label;
    };
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    // 250 frames of 1/50 s are 5 s of real time, and 1/50 s prints as 20.0 ms. For the other
    // overlay 61 frames of 1/30 s come to just over 2 s.
    const Case cases[] = {
        {"FPSDisplay at a steady 50 fps", 1.f / 50.f, 250, false, 60, "20.0 ms (50 fps)"},
        {"FpsTool at 30 fps, within two seconds", 1.f / 30.f, 61, true, 45, "FPS: 30.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Loop rt{harness::EngineOnly, c.step};
        engine::DebugGui::SetEnabled(true);
        // Cleared first, so that a target seen after activation must have been set by the overlay.
        engine::Time::targetFps = 0;
        engine::Time::timeScale = 0.f; // real time, not game time, is measured
        auto* host = engine::GameObject::Create("Fps");
        // Kept inactive while the fields are filled in, because the target is checked right after
        // activation, before a frame has run.
        host->SetActive(false);
        glm::vec4 rect;
        if (c.fpsTool) {
            auto* tool = host->AddComponent<Moru::FpsTool>();
            tool->IsOpenFps = true;
            tool->targetFPS = 45;
            rect = {float(w / 2 + 100), 0.f, 100.f, 100.f};
        } else {
            host->AddComponent<Moru::FPSDisplay>();
            // Whole-number arithmetic: a height of 1920 gives 1920 * 2 / 100 = 38, not 38.4.
            rect = {0.f, 0.f, float(w), float(h * 2 / 100)};
        }
        host->SetActive(true);
        EXPECT_EQ(engine::Time::targetFps, c.target);
        rt.Frames(c.frames);
        const auto drawn = Drawn();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].label, c.label);
        EXPECT_EQ(drawn[0].rect, rect);
        EXPECT_FALSE(drawn[0].style.background);
        // Both switches are global and would otherwise carry over into the next case.
        engine::DebugGui::SetEnabled(false);
        engine::Time::timeScale = 1.f;
    }
}
#endif

} // namespace
