#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/vec2.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"
#include "framework/UIForm.h"
#include "support/Harness.h"

namespace harness {

// The one form driver: plays the player at the screen. It finds a widget by its path below
// a form or a marker, presses and releases at its screen point through the scripted
// pointer (the engine's event system and the world-space input see exactly what a finger
// would do), drags, moves sliders, and reads what the widget shows; it never calls a
// handler. Frames run through the test's loop, on its step, across restarts.
class UiDriver {
public:
    explicit UiDriver(const Loop& loop) : m_Loop(loop) {}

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
        Hold(point, 1);
        Frames(3);
    }
    // Down at the point in the next frame, up `frames` frames later and `moved` away from it.
    // Runs no frames: the test looks while the finger is down, or runs them on its own step.
    void Hold(glm::vec2 at, int frames, glm::vec2 moved = {}) const {
        const int64_t f = engine::Time::frame + 1;
        engine::Input::Script().Press(f, at).Release(f + frames, at + moved);
    }
    // A finger kept down, for checks while something is held: Press, then MoveTo (a
    // straight leg, a step each frame), then Release where it is. Each runs its frames.
    void Press(glm::vec2 at, int frames = 1) {
        m_Held = at;
        engine::Input::Script().Press(engine::Time::frame + 1, at);
        Frames(frames);
    }
    void MoveTo(glm::vec2 to, int frames = 8) {
        auto& script = engine::Input::Script(); // one script for the whole leg: each call makes a fresh one
        for (int k = 1; k <= frames; ++k)
            script.Move(engine::Time::frame + k, m_Held + (to - m_Held) * (float(k) / float(frames)));
        Frames(frames);
        m_Held = to;
    }
    void Release(int frames = 1) {
        engine::Input::Script().Release(engine::Time::frame + 1, m_Held);
        Frames(frames);
    }
    // Press on the widget, move by `by` pixels over some frames, release there.
    void Drag(engine::GameObject* widget, glm::vec2 by, int frames = 6) {
        if (!widget) return;
        const glm::vec2 from = ScreenPoint(widget);
        DragBetween(from, from + by, frames);
    }
    // Press at one screen point, move to the other over some frames, release there.
    void DragBetween(glm::vec2 from, glm::vec2 to, int frames = 6) {
        engine::Input::Script().Drag(engine::Time::frame + 1, from, to, frames);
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

    // Types into a text field as a player does: a tap to focus it, backspace until it is
    // empty, the text, then Enter.
    void Type(engine::GameObject* field, const std::string& text) {
        Click(field);
        auto* input = field ? field->Get<engine::InputField>() : nullptr;
        const int64_t erase = input ? int64_t(input->text().size()) : 0;
        const int64_t f = engine::Time::frame + 1;
        auto& script = engine::Input::Script(); // one script: each call makes a fresh one
        for (int64_t k = 0; k < erase; ++k)
            script.KeyDown(f + 2 * k, "backspace").KeyUp(f + 2 * k + 1, "backspace");
        const int64_t typed = f + 2 * erase;
        script.Type(typed, text).KeyDown(typed + 1, "return").KeyUp(typed + 2, "return");
        Frames(int(2 * erase) + 4);
    }
    template <class Root> void Type(Root root, const std::string& path, const std::string& text) {
        Type(Find(root, path), text);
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

    void Frames(int n) { m_Loop.Frames(n); }

private:
    const Loop& m_Loop;
    glm::vec2 m_Held{0.f};
};

} // namespace harness
