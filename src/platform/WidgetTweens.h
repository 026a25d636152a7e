/*
 * Declares the functions that make tweens for rects, graphics, controls, scroll views and cameras.
 * Each takes the target, an end value and a duration, and returns a Tween; no start value is
 * passed, since the implementation supplies a getter that reads the property from the target.
 */
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "platform/Tween.h"

// Tweens of widgets and cameras; the widget (or camera) is the tween's target.
namespace platform::Tweens {

Tween AnchorPos(engine::RectTransform* rect, glm::vec2 to, float duration);
// Takes the end value of one coordinate, where AnchorPos takes both.
Tween AnchorPosX(engine::RectTransform* rect, float x, float duration);
Tween AnchorPosY(engine::RectTransform* rect, float y, float duration);
Tween SizeOffset(engine::RectTransform* rect, glm::vec2 to, float duration);
// The rect's width, anchors kept.
Tween Width(engine::RectTransform* rect, float width, float duration);

Tween FadeGroupAlpha(engine::FadeGroup* group, float alpha, float duration);
Tween ImageAlpha(engine::Image* image, float alpha, float duration);
// The end colour includes alpha in w; use ImageAlpha to leave red, green and blue alone.
Tween ImageColor(engine::Image* image, glm::vec4 color, float duration);
Tween ImageFill(engine::Image* image, float fill, float duration);
Tween TextAlpha(engine::TextBase* text, float alpha, float duration);
// Sets alpha too, as ImageColor does.
Tween TextColor(engine::TextBase* text, glm::vec4 color, float duration);
// Whole font sizes only.
Tween TextFontSize(engine::TextBase* text, int size, float duration);
Tween SliderValue(engine::Slider* slider, float value, float duration);
Tween ScrollNormalizedPos(engine::ScrollView* view, glm::vec2 to, float duration);

Tween FieldOfView(engine::Camera* camera, float degrees, float duration);
Tween OrthoSize(engine::Camera* camera, float size, float duration);

} // namespace platform::Tweens
