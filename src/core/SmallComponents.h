#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/DebugGui.h"

namespace Moru {

// Short-lived effect objects: gone 2 s of game time after their first frame.
class AutoDestroy : public engine::ComponentT<AutoDestroy> {
public:
    void OnStart() override;
};

// Receives the animation events of a model. Nothing sets the callbacks, so the events
// the model's clips fire arrive here and are dropped.
class AnimationEventTool : public engine::ComponentT<AnimationEventTool> {
public:
    std::function<void()> CallBack_1;
    std::function<void()> CallBack_2;
    std::function<void()> CallBack_3;
    std::function<void(const std::string&)> CallBack_AniEnd;

    void CallBack_Event_1();
    void CallBack_Event_2();
    void CallBack_Event_3();
    void CallBack_Event_AniEnd(const std::string& data);
    void OnCallChangeFace(const std::string& data);

    void OnAnimationEvent(const std::string& function, const std::string& text) override;
};

// Asset data still names it; it looks at the legacy player's states and leaves them.
class SetAnimSpeedTool : public engine::ComponentT<SetAnimSpeedTool> {
public:
    void OnStart() override;
};

#if ANT_DEVELOPER_TOOLS
// Frame rate over one-second windows of real time, drawn at the top right of centre.
class FpsTool : public engine::ComponentT<FpsTool> {
public:
    bool IsOpenFps = false;
    int targetFPS = 0;
    float m_LastUpdateShowTime = 0.f;
    float m_UpdateShowDeltaTime = 1.f;
    int m_FrameUpdate = 0;
    float m_FPS = 0.f;
    engine::DebugGui::Style fontStyle;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDebugOverlay() override;
    void ReadFields(const engine::FieldReader& f) override;
};

// Smoothed unscaled frame time and its rate along the top of the screen.
class FPSDisplay : public engine::ComponentT<FPSDisplay> {
public:
    float deltaTime = 0.f;
    int ly_Game = 0;
    bool IsDebug = true;
    bool isGameScene = false;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDebugOverlay() override;
    void ReadFields(const engine::FieldReader& f) override;
    // What the overlay shows now.
    std::string Label() const;
};
#endif

// Registered in every build (content may attach the first three); the frame-rate
// overlays only in developer builds.
void RegisterSmallComponents();

} // namespace Moru
