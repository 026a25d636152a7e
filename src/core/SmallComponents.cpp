/*
 * Collects small scene components: a timed self-destroyer, a relay for animation events, a pass
 * over legacy clips and, in developer builds, two frame-rate overlays. RegisterSmallComponents
 * ties each class to the type name it is registered under. Each overlay measures in OnUpdate and
 * draws the stored result in OnDebugOverlay, so drawing never changes the figures. Both overlays
 * also write the engine's one shared frame-rate target when created.
 */
#include "core/SmallComponents.h"

#include "core/Format.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SceneDocument.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace Moru {

namespace {
// The object is passed in as a coroutine argument, so the routine keeps no reference to the
// component that started it.
engine::Routine DestroyAfter(engine::GameObject* object, float seconds) {
    co_await engine::Seconds(seconds);
    engine::Destroy(object);
}
} // namespace

void AutoDestroy::OnStart() {
    engine::StartRoutine(this, DestroyAfter(gameObject(), 2.f));
}

void AnimationEventTool::CallBack_Event_1() {
    // Calling an empty std::function throws std::bad_function_call, so an unset callback is tested
    // first and the event is dropped.
    if (CallBack_1) CallBack_1();
}
void AnimationEventTool::CallBack_Event_2() {
    if (CallBack_2) CallBack_2();
}
void AnimationEventTool::CallBack_Event_3() {
    if (CallBack_3) CallBack_3();
}
void AnimationEventTool::CallBack_Event_AniEnd(const std::string& data) {
    if (CallBack_AniEnd) CallBack_AniEnd(data);
}
void AnimationEventTool::OnCallChangeFace(const std::string&) {}

void AnimationEventTool::OnAnimationEvent(const std::string& function, const std::string& text) {
    // The function name from the clip event picks the handler, and an unknown name is ignored.
    // Only the last two handlers take the event's text.
    if (function == "CallBack_Event_1")
        CallBack_Event_1();
    else if (function == "CallBack_Event_2")
        CallBack_Event_2();
    else if (function == "CallBack_Event_3")
        CallBack_Event_3();
    else if (function == "CallBack_Event_AniEnd")
        CallBack_Event_AniEnd(text);
    else if (function == "OnCallChangeFace")
        OnCallChangeFace(text);
}

void SetAnimSpeedTool::OnStart() {
    auto* player = gameObject()->FindInChildren<engine::Animation>(true);
    if (!player) return;
    for ([[maybe_unused]] const auto& state : player->clips()) {
    }
}

#if ANT_DEVELOPER_TOOLS
void FpsTool::OnCreate() {
    // This is the same global that FPSDisplay::OnCreate sets to 60, so with both present the later
    // one decides.
    engine::Time::targetFps = targetFPS;
}

void FpsTool::OnStart() {
    m_LastUpdateShowTime = float(engine::Time::realSinceStart);
    fontStyle = {};
    fontStyle.background = false;
    fontStyle.color = {0.f, 0.f, 1.f, 1.f};
    fontStyle.fontSize = 40.f;
}

void FpsTool::OnUpdate() {
    if (!IsOpenFps) return;
    ++m_FrameUpdate;
    const float now = float(engine::Time::realSinceStart);
    const float elapsed = now - m_LastUpdateShowTime;
    if (elapsed >= m_UpdateShowDeltaTime) {
        // Dividing by the real elapsed time rather than the nominal window keeps the rate right
        // when the window overruns: 61 frames in 1.02 s show as 59.8.
        m_FPS = float(m_FrameUpdate) / elapsed;
        m_FrameUpdate = 0;
        m_LastUpdateShowTime = now;
    }
}

void FpsTool::OnDebugOverlay() {
    if (!IsOpenFps) return;
    // Starts 100 pixels right of the centre: 1060 on a screen 1920 wide.
    const float x = float(engine::Screen::Width() / 2 + 100);
    engine::DebugGui::Label({x, 0.f, 100.f, 100.f}, "FPS: " + Format("{0:0.0}", m_FPS), fontStyle);
}

void FpsTool::ReadFields(const engine::FieldReader& f) {
    IsOpenFps = f.Bool("IsOpenFps", IsOpenFps);
    targetFPS = f.Int("targetFPS", targetFPS);
}

void FPSDisplay::OnCreate() {
    engine::Time::targetFps = 60;
}

void FPSDisplay::OnUpdate() {
    // Each frame moves the average a tenth of the way to the newest frame time. From 0 with steady
    // 0.02 s frames it reads 0.002, then 0.0038, so it needs some frames to settle.
    if (IsDebug) deltaTime += (engine::Time::unscaledDt - deltaTime) * 0.1f;
}

std::string FPSDisplay::Label() const {
    return Format("{0:0.0} ms ({1:0.} fps)", deltaTime * 1000.f, 1.f / deltaTime);
}

void FPSDisplay::OnDebugOverlay() {
    if (!IsDebug) return;
    // Text height is 2 % of the screen height in whole pixels: 1080 gives 21.
    const int h = engine::Screen::Height() * 2 / 100;
    engine::DebugGui::Style style;
    style.background = false;
    style.topLeft = true;
    style.fontSize = float(h);
    engine::DebugGui::Label({0.f, 0.f, float(engine::Screen::Width()), float(h)}, Label(), style);
}

void FPSDisplay::ReadFields(const engine::FieldReader& f) {
    IsDebug = f.Bool("IsDebug", IsDebug);
    ly_Game = f.Int("ly_Game", ly_Game);
    isGameScene = f.Bool("isGameScene", isGameScene);
}
#endif

void RegisterSmallComponents() {
    engine::ComponentTypes::Register<AutoDestroy>("Moru.AutoDestroy");
    engine::ComponentTypes::Register<AnimationEventTool>("Moru.AnimationEventTool");
    engine::ComponentTypes::Register<SetAnimSpeedTool>("Moru.SetAnimSpeedTool");
#if ANT_DEVELOPER_TOOLS
    engine::ComponentTypes::Register<FpsTool>("Moru.FpsTool");
    engine::ComponentTypes::Register<FPSDisplay>("Moru.FPSDisplay");
#endif
}

} // namespace Moru
