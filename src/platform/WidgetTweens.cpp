/*
 * Builds tweens that move one property of a widget or camera to an end value over a duration. Each
 * function gives To or ToAxis the target, a getter, a setter, the end value and the duration, and
 * returns the Tween it gets back. The lambdas capture nothing and reach the object only through
 * their reference parameter, so they hold no pointer of their own. The image and text colour
 * functions share two helpers that work on engine::Graphic.
 */
#include "platform/WidgetTweens.h"

namespace platform::Tweens {
namespace {
using engine::RectTransform;

// Reads and writes only color.w, so red, green and blue keep whatever other code gives them
// meanwhile. Image and TextBase pointers convert to Graphic* at the call, so To receives the base
// pointer.
Tween Alpha(engine::Graphic* g, float alpha, float duration) {
    return To<engine::Graphic, float>(
        g, [](engine::Graphic& x) { return x.color.w; }, [](engine::Graphic& x, float a) { x.color.w = a; },
        alpha, duration);
}
// Writes all four components, alpha included, so it competes with an Alpha tween running on the
// same graphic.
Tween Color(engine::Graphic* g, glm::vec4 color, float duration) {
    return To<engine::Graphic, glm::vec4>(
        g, [](engine::Graphic& x) { return x.color; }, [](engine::Graphic& x, glm::vec4 c) { x.color = c; },
        color, duration);
}
// The lambdas carry the whole position; the axis travels only as the template argument, 0 for x
// and 1 for y as glm::vec2 indexes them.
template <int Axis> Tween AnchorAxis(RectTransform* r, float v, float duration) {
    return ToAxis<Axis>(
        r, [](RectTransform& x) { return x.anchorPos(); },
        [](RectTransform& x, glm::vec2 p) { x.SetAnchorPos(p); }, v, duration);
}
} // namespace

Tween AnchorPos(RectTransform* rect, glm::vec2 to, float duration) {
    return To<RectTransform, glm::vec2>(
        rect, [](RectTransform& x) { return x.anchorPos(); },
        [](RectTransform& x, glm::vec2 p) { x.SetAnchorPos(p); }, to, duration);
}
Tween AnchorPosX(RectTransform* rect, float x, float duration) {
    return AnchorAxis<0>(rect, x, duration);
}
Tween AnchorPosY(RectTransform* rect, float y, float duration) {
    return AnchorAxis<1>(rect, y, duration);
}
Tween SizeOffset(RectTransform* rect, glm::vec2 to, float duration) {
    return To<RectTransform, glm::vec2>(
        rect, [](RectTransform& x) { return x.sizeOffset(); },
        [](RectTransform& x, glm::vec2 s) { x.SetSizeOffset(s); }, to, duration);
}
// Works on the rect's Size().x through SetSize, where SizeOffset reads and writes the offset
// itself, so the end value here is a width and not an offset.
Tween Width(RectTransform* rect, float width, float duration) {
    return To<RectTransform, float>(
        rect, [](RectTransform& x) { return x.Size().x; },
        [](RectTransform& x, float w) { x.SetSize(engine::RectAxis::Horizontal, w); }, width, duration);
}

// Changes the group's own alpha field; the colours of the graphics are not written here.
Tween FadeGroupAlpha(engine::FadeGroup* group, float alpha, float duration) {
    return To<engine::FadeGroup, float>(
        group, [](engine::FadeGroup& g) { return g.alpha; },
        [](engine::FadeGroup& g, float a) { g.alpha = a; }, alpha, duration);
}
Tween ImageAlpha(engine::Image* image, float alpha, float duration) {
    return Alpha(image, alpha, duration);
}
Tween ImageColor(engine::Image* image, glm::vec4 color, float duration) {
    return Color(image, color, duration);
}
Tween ImageFill(engine::Image* image, float fill, float duration) {
    return To<engine::Image, float>(
        image, [](engine::Image& i) { return i.fill(); }, [](engine::Image& i, float f) { i.SetFill(f); },
        fill, duration);
}
Tween TextAlpha(engine::TextBase* text, float alpha, float duration) {
    return Alpha(text, alpha, duration);
}
Tween TextColor(engine::TextBase* text, glm::vec4 color, float duration) {
    return Color(text, color, duration);
}
// The value type is int, so going from 20 to 23 the setter can only be handed integers.
Tween TextFontSize(engine::TextBase* text, int size, float duration) {
    return To<engine::TextBase, int>(
        text, [](engine::TextBase& t) { return t.fontSize; },
        [](engine::TextBase& t, int s) { t.fontSize = s; }, size, duration);
}
Tween SliderValue(engine::Slider* slider, float value, float duration) {
    return To<engine::Slider, float>(
        slider, [](engine::Slider& s) { return s.value(); },
        [](engine::Slider& s, float v) { s.SetValue(v); }, value, duration);
}
Tween ScrollNormalizedPos(engine::ScrollView* view, glm::vec2 to, float duration) {
    return To<engine::ScrollView, glm::vec2>(
        view, [](engine::ScrollView& v) { return v.normalizedPos(); },
        [](engine::ScrollView& v, glm::vec2 p) { v.SetNormalizedPos(p); }, to, duration);
}

// Touches fov alone, as OrthoSize touches orthoSize alone, so the two do not overwrite each other
// on one camera.
Tween FieldOfView(engine::Camera* camera, float degrees, float duration) {
    return To<engine::Camera, float>(
        camera, [](engine::Camera& c) { return c.fov; }, [](engine::Camera& c, float f) { c.fov = f; },
        degrees, duration);
}
Tween OrthoSize(engine::Camera* camera, float size, float duration) {
    return To<engine::Camera, float>(
        camera, [](engine::Camera& c) { return c.orthoSize; },
        [](engine::Camera& c, float s) { c.orthoSize = s; }, size, duration);
}

} // namespace platform::Tweens
