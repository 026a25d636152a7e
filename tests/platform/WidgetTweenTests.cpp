/*
 * Runs a table of widget and camera tweens, each for its 1 s, and checks that the property ends on
 * the asked value and that the tween is counted under the object it changes. The fixture builds a
 * canvas root and hangs widgets with a rect transform below it. A second test covers whole-number
 * font sizes and a tween whose label is destroyed on the way.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/PlatformSystems.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/WidgetTweens.h"
#include "support/Harness.h"

namespace {
using namespace platform;

class WidgetTweens : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::GameObject::Create("ui");
        root->AddComponent<engine::Canvas>();
        root->UseTransform<engine::RectTransform>();
    }
    engine::GameObject* Widget(const std::string& name) {
        auto* o = engine::GameObject::Create(name, root);
        o->UseTransform<engine::RectTransform>();
        return o;
    }
    harness::Loop rt{platform::InstallPlatformSystems};
    engine::GameObject* root = nullptr;
};

TEST_F(WidgetTweens, EachShortcutDrivesItsPropertyToTheEndAndTargetsItsWidget) {
    auto* image = Widget("image")->AddComponent<engine::Image>();
    auto* label = Widget("label")->AddComponent<engine::Text>();
    auto* group = Widget("group")->AddComponent<engine::FadeGroup>();
    auto* rect = Widget("rect")->transform();
    // The cast relies on Widget having already switched the object to a rect transform.
    auto* rt2 = dynamic_cast<engine::RectTransform*>(rect);
    auto* cam = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
    // Start values must differ from the end values, or the check half-way through would find the
    // tween already at its end.
    label->fontSize = 20;
    image->SetFill(0.f);

    struct Case {
        const char* name;
        std::function<Tween()> make;
        std::function<bool()> atEnd;
        const engine::Object* target;
    } cases[] = {
        {"image alpha", [&] { return Tweens::ImageAlpha(image, 0.25f, 1.f); },
         [&] { return image->color.w == 0.25f; }, image},
        {"image colour",
         [&] {
             return Tweens::ImageColor(image, {1, 0, 0, 1}, 1.f);
         },
         [&] { return image->color == glm::vec4(1, 0, 0, 1); }, image},
        {"image fill", [&] { return Tweens::ImageFill(image, 0.75f, 1.f); },
         [&] { return image->fill() == 0.75f; }, image},
        {"text alpha", [&] { return Tweens::TextAlpha(label, 0.f, 1.f); },
         [&] { return label->color.w == 0.f; }, label},
        {"text colour",
         [&] {
             return Tweens::TextColor(label, {0, 1, 0, 1}, 1.f);
         },
         [&] { return label->color == glm::vec4(0, 1, 0, 1); }, label},
        {"font size", [&] { return Tweens::TextFontSize(label, 31, 1.f); },
         [&] { return label->fontSize == 31; }, label},
        {"fade group", [&] { return Tweens::FadeGroupAlpha(group, 0.f, 1.f); },
         [&] { return group->alpha == 0.f; }, group},
        {"anchor pos",
         [&] {
             // x stays at 10 after this case, and the next one, which moves y alone, expects to
             // find it there. The cases therefore depend on their order.
             return Tweens::AnchorPos(rt2, {10, -20}, 1.f);
         },
         [&] { return rt2->anchorPos() == glm::vec2(10, -20); }, rt2},
        {"anchor y", [&] { return Tweens::AnchorPosY(rt2, 9.5f, 1.f); },
         [&] { return rt2->anchorPos() == glm::vec2(10, 9.5f); }, rt2},
        {"width", [&] { return Tweens::Width(rt2, 240.f, 1.f); },
         [&] { return std::abs(rt2->Size().x - 240.f) < 1e-3f; }, rt2},
        {"field of view", [&] { return Tweens::FieldOfView(cam, 30.f, 1.f); },
         [&] { return cam->fov == 30.f; }, cam},
        {"ortho size", [&] { return Tweens::OrthoSize(cam, 9.f, 1.f); },
         [&] { return cam->orthoSize == 9.f; }, cam},
    };
    for (auto& c : cases) {
        Tween t = c.make();
        // Objects are shared between cases, so a count of 1 also shows that the tween of an
        // earlier case is gone.
        EXPECT_EQ(Tweens::CountTarget(c.target), 1) << c.name;
        rt->RunFrames(2, 0.25f);
        // Two frames are 0.5 s of 1 s, so the value must still be under way; the next two finish
        // it.
        EXPECT_FALSE(c.atEnd()) << c.name;
        rt->RunFrames(2, 0.25f);
        EXPECT_TRUE(c.atEnd()) << c.name;
        EXPECT_FALSE(t.IsActive()) << c.name;
    }
}

TEST_F(WidgetTweens, FontSizeStepsInWholeSizesAndDiesWithItsLabel) {
    auto* o = Widget("label");
    auto* label = o->AddComponent<engine::Text>();
    label->fontSize = 10;
    Tween t = Tweens::TextFontSize(label, 20, 1.f).Ease(Ease::Linear);
    rt->RunFrames(1, 0.3f);
    // 0.3 of the way from 10 to 20 is 13.
    EXPECT_EQ(label->fontSize, 13);
    engine::Destroy(o);
    // This brings the time to 0.9 s of 1 s, so the tween cannot have finished by itself; it went
    // with the label.
    rt->RunFrames(2, 0.3f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

} // namespace
