#pragma once
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/GameObject.h"
#include "platform/Tween.h"

namespace Moru {

// Tween presets for masks, pop-ins and flying icons.
namespace TweenerUtils {

using Callback = std::function<void()>;

// A black (or white) cover over the object "Canvas": after delay it fades in over
// closeTimeDelta and out again over openTimeDelta, then goes and calls callBack.
engine::GameObject* OpenGradualChangeMask(float delay, float closeTimeDelta, float openTimeDelta,
                                          bool isWhite, Callback callBack);
// A clear cover over "Canvas" that swallows presses for closeTime seconds.
engine::GameObject* OpenUIMask(float closeTime, Callback closeCallBack);
engine::Transform* ShowUpTips(engine::Transform* targetTr, float showTime);
// Fades in from 0 while shrinking from 1.5 to 1; the sequence is kept after it ends.
platform::Sequence ShowUIPrope(engine::Transform* targetTr, float durtion);

// Icons burst from their start, hop to a random point within exploreDes and fly to the
// target, where EndCallBack runs once per icon and the icon hides.
void PlayExploreUI(const std::vector<engine::GameObject*>& objs, const glm::vec3& startPos,
                   const glm::vec3& targetPos, float exploreDes, const Callback& EndCallBack);
void PlayExploreUIEvent(engine::GameObject* obj, const glm::vec3& targetPos, float exploreDes,
                        Callback EndCallBack);
// One straight flight to the target.
void PlayExploreUI2(const std::vector<engine::GameObject*>& objs, const glm::vec3& startPos,
                    const glm::vec3& targetPos, const Callback& EndCallBack);
void PlayExploreUIEvent2(engine::GameObject* obj, const glm::vec3& targetPos, Callback EndCallBack);
// The world version: the hop goes to a random point near the world origin and the
// objects stay shown.
void PlayExplore3D(const std::vector<engine::GameObject*>& objs, const glm::vec3& startPos,
                   const glm::vec3& targetPos, float exploreDes, const Callback& EndCallBack);
void PlayExplore3DEvent(engine::GameObject* obj, const glm::vec3& targetPos, float exploreDes,
                        Callback EndCallBack);

// A throw from start to end peaking height above the straight line at t = 0.5.
glm::vec3 Parabola(const glm::vec3& start, const glm::vec3& end, float height, float t);
glm::vec2 Parabola(const glm::vec2& start, const glm::vec2& end, float height, float t);

} // namespace TweenerUtils
} // namespace Moru
