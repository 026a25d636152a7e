#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/vec2.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"
#include "framework/UIForm.h"

namespace uitest {

// Plays the player at the screen: finds a widget by its path below a form or a marker,
// presses and releases at its screen point through the scripted pointer (the engine's
// event system and the world-space input see exactly what a finger would do), drags,
// moves sliders, and reads what the widget shows. Frames run through the real loop.
class UiDriver {
public:
    UiDriver(engine::Runtime& runtime, float step) : m_Runtime(runtime), m_Step(step) {}

    static engine::GameObject* Find(engine::GameObject* root, const std::string& path) {
        engine::GameObject* o = root ? (path.empty() ? root : root->FindChild(path)) : nullptr;
        EXPECT_NE(o, nullptr) << "no widget '" << path << "' below " << (root ? root->name() : "(none)");
        return o;
    }
    static engine::GameObject* Find(framework::UIFormLogic* form, const std::string& path) {
        EXPECT_NE(form, nullptr) << "no form open for '" << path << "'";
        return form ? Find(form->gameObject(), path) : nullptr;
    }

    // The centre of a widget's rect on the screen, through its canvas's camera.
    static glm::vec2 ScreenPoint(engine::GameObject* widget) {
        auto* rect = widget ? widget->Get<engine::RectTransform>() : nullptr;
        if (!rect) {
            ADD_FAILURE() << "not a widget: " << (widget ? widget->name() : "(none)");
            return {};
        }
        auto corners = rect->WorldCorners();
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        return engine::UiMath::WorldToScreen(engine::UiMath::CameraFor(widget), centre);
    }

    // A down in one frame and an up in the next at the widget's point; then one more
    // frame, so that what the tap changed has been drawn.
    void Click(engine::GameObject* widget) {
        if (!widget) return;
        ClickAt(ScreenPoint(widget));
    }
    template <class Root> void Click(Root root, const std::string& path) { Click(Find(root, path)); }
    void ClickAt(glm::vec2 point) {
        const int64_t f = engine::Time::frame + 1;
        engine::Input::Script().Press(f, point).Release(f + 1, point);
        Frames(3);
    }
    // Press on the widget, move by `by` pixels over some frames, release there.
    void Drag(engine::GameObject* widget, glm::vec2 by, int frames = 6) {
        if (!widget) return;
        const glm::vec2 from = ScreenPoint(widget);
        engine::Input::Script().Drag(engine::Time::frame + 1, from, from + by, frames);
        Frames(frames + 2);
    }

    // Drags a slider's handle to a value: the pointer goes down at the slider and moves
    // to the point of that value along its rect.
    void MoveSlider(engine::GameObject* widget, float normalized) {
        auto* slider = widget ? widget->Get<engine::Slider>() : nullptr;
        ASSERT_NE(slider, nullptr) << "not a slider";
        auto* rect = widget->Get<engine::RectTransform>();
        auto c = rect->WorldCorners();
        auto* cam = engine::UiMath::CameraFor(widget);
        const glm::vec2 left = engine::UiMath::WorldToScreen(cam, (c[0] + c[1]) * 0.5f);
        const glm::vec2 right = engine::UiMath::WorldToScreen(cam, (c[2] + c[3]) * 0.5f);
        const glm::vec2 start = left + (right - left) * slider->normalizedValue();
        const glm::vec2 end = left + (right - left) * normalized;
        // Away first, past the drag threshold, then to the value.
        const glm::vec2 away = start + glm::vec2(0.f, 40.f);
        const int64_t f = engine::Time::frame + 1;
        engine::Input::Script().Press(f, start).Move(f + 1, away).Move(f + 2, end).Release(f + 3, end);
        Frames(5);
    }

    static std::string TextOf(engine::GameObject* widget) {
        if (!widget) return {};
        if (auto* t = widget->Get<engine::Text>()) return t->text();
        if (auto* r = widget->Get<engine::RichText>()) return r->text();
        ADD_FAILURE() << widget->name() << " shows no text";
        return {};
    }
    static float FillOf(engine::GameObject* widget) {
        auto* image = widget ? widget->Get<engine::Image>() : nullptr;
        if (!image) {
            ADD_FAILURE() << "no image";
            return NAN;
        }
        return image->fill();
    }
    static std::string SpriteOf(engine::GameObject* widget) {
        auto* image = widget ? widget->Get<engine::Image>() : nullptr;
        return image ? image->spriteName() : std::string();
    }
    static bool Shown(engine::GameObject* widget) { return widget && widget->IsActiveInTree(); }
    static bool Interactable(engine::GameObject* widget) {
        auto* button = widget ? widget->Get<engine::Button>() : nullptr;
        return button && button->interactable();
    }

    void Frames(int n) { m_Runtime.RunFrames(n, m_Step); }

private:
    engine::Runtime& m_Runtime;
    float m_Step;
};

} // namespace uitest
