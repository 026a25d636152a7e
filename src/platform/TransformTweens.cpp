/*
 * Builds tweens that move, scale and turn a transform. Tweens with a plain end value pass a
 * getter, a setter and that end on to To or ToAxis. Punches and shakes go through Offset instead,
 * which captures the start value and then writes start plus an offset worked out from the
 * progress. A shake first draws a list of waypoints in its prepare step, and its offsets are read
 * from that list. Offset and LookAt hold the transform through a Ref and check it for null at each
 * use, since it may be gone by then.
 */
#include "platform/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Rng.h"

namespace platform {
namespace detail {

// With vibrato 1 the sine makes two half-waves: at u = 0.25 the result is 0.75 * 1 = 0.75, and at
// u = 0.75 with elasticity 0.5 it is 0.25 * -0.5 = -0.125. Both ends return an exact 0, which
// Offset takes as rest.
float PunchCurve(float u, int vibrato, float elasticity) {
    if (u <= 0.f || u >= 1.f) return 0.f;
    // Half-waves: the first swings out to the punch, the rest alternate, all under a
    // linear decay that reaches zero at the end.
    float wave = std::sin(3.14159265f * float(std::max(0, vibrato) + 1) * u);
    // Scales just the swings past the start, so elasticity 0 flattens them and leaves the outward
    // swings whole.
    if (wave < 0.f) wave *= std::clamp(elasticity, 0.f, 1.f);
    return (1.f - u) * wave;
}

} // namespace detail

namespace Tweens {
namespace {
using engine::Transform;

// Callers name the value type V alone; the getter and setter types are deduced from the lambdas.
template <class V, class G, class S> Tween On(Transform* t, G get, S set, V end, float duration) {
    return To<Transform, V>(t, get, set, end, duration);
}

// Axis is the component index: 0 for x, 1 for y, 2 for z. The accessors still read and write the
// whole vector.
template <int Axis> Tween WorldAxis(Transform* t, float v, float duration) {
    return ToAxis<Axis>(
        t, [](Transform& x) { return x.position(); }, [](Transform& x, glm::vec3 p) { x.SetPosition(p); }, v,
        duration);
}
template <int Axis> Tween LocalAxis(Transform* t, float v, float duration) {
    return ToAxis<Axis>(
        t, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, glm::vec3 p) { x.SetLocalPosition(p); }, v, duration);
}
template <int Axis> Tween ScaleAxis(Transform* t, float v, float duration) {
    return ToAxis<Axis>(
        t, [](Transform& x) { return x.localScale(); }, [](Transform& x, glm::vec3 s) { x.SetLocalScale(s); },
        v, duration);
}

enum class Part { Position, Scale, Rotation };

// A punch or shake: offsets added to the local position, scale or rotation (degrees).
Tween Offset(Transform* t, Part part, float duration, std::function<glm::vec3(float)> offsetAt,
             std::function<void()> prepare = {}) {
    auto core = detail::MakeCore<detail::OffsetCore>();
    engine::Ref<Transform> ref(t);
    // Shared because capture writes the start value and apply reads it, from two separate lambdas.
    // A rotation uses startQ, the other parts startV.
    auto startV = std::make_shared<glm::vec3>(0.f);
    auto startQ = std::make_shared<glm::quat>(1.f, 0.f, 0.f, 0.f);
    core->capture = [ref, part, startV, startQ] {
        Transform* x = ref.Get();
        if (!x) return;
        if (part == Part::Position) *startV = x->localPosition();
        if (part == Part::Scale) *startV = x->localScale();
        if (part == Part::Rotation) *startQ = x->localRotation();
    };
    // Works from the captured value, not the current one, so offsets never add up from step to
    // step; other changes made to the same part meanwhile are overwritten.
    core->apply = [ref, part, startV, startQ](const glm::vec3& off) {
        Transform* x = ref.Get();
        if (!x) return;
        // An exact zero writes the captured value itself, so coming to rest leaves no rounding
        // error behind.
        bool rest = off == glm::vec3(0.f);
        if (part == Part::Position) x->SetLocalPosition(rest ? *startV : *startV + off);
        if (part == Part::Scale) x->SetLocalScale(rest ? *startV : *startV + off);
        // The offset is multiplied on the right, so it turns about the transform's own axes as
        // they stood at the start.
        if (part == Part::Rotation) x->SetLocalRotation(rest ? *startQ : *startQ * engine::Quat::Euler(off));
    };
    core->offsetAt = std::move(offsetAt);
    core->prepare = std::move(prepare);
    core->duration = std::max(0.f, duration);
    core->ease = Ease::Linear; // the curve has its own decay
    return Adopt(core).Target(t);
}

// Passes no prepare step, as the curve depends on u and the captured arguments alone. For a
// rotation the scaled vector is in degrees.
Tween Punch(Transform* t, Part part, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return Offset(t, part, duration, [punch, vibrato, elasticity](float u) {
        return punch * detail::PunchCurve(u, vibrato, elasticity);
    });
}

glm::vec3 RandomDirection() {
    for (int i = 0; i < 8; ++i) {
        glm::vec3 v(engine::Rng::Float(-1.f, 1.f), engine::Rng::Float(-1.f, 1.f),
                    engine::Rng::Float(-1.f, 1.f));
        float l = glm::length(v);
        // Points outside the unit sphere are refused so that the cube's corners do not draw extra
        // directions, and very short ones because their direction is mostly rounding error.
        if (l > 1e-3f && l <= 1.f) return v / l;
    }
    // Reached after eight refused draws; a fixed unit vector keeps the length at 1.
    return glm::vec3(1.f, 0.f, 0.f);
}

Tween Shake(Transform* t, Part part, float duration, glm::vec3 strength, int vibrato, float randomness,
            bool snapping, bool fadeOut) {
    auto points = std::make_shared<std::vector<glm::vec3>>();
    // A vibrato of 10 over 0.5 seconds gives 5 offsets. The minimum of 1 keeps the division by
    // count in the fade from meeting zero.
    int count = std::max(1, int(std::lround(double(std::max(0, vibrato)) * double(std::max(0.f, duration)))));
    // Waypoints are drawn when the shake starts (so each run shakes anew): rest, count
    // offsets, rest again.
    auto prepare = [points, count, strength, randomness, snapping, fadeOut] {
        // Also throws away the waypoints of an earlier run.
        points->assign(1, glm::vec3(0.f));
        glm::vec3 dir = RandomDirection();
        for (int i = 1; i <= count; ++i) {
            if (i > 1) {
                // The axis must be perpendicular to dir for the turn to tilt it by the full angle.
                // If the random direction is parallel to dir, z is tried, and if dir lies along z
                // itself, y serves.
                glm::vec3 axis = glm::cross(dir, RandomDirection());
                if (glm::length(axis) < 1e-3f) axis = glm::cross(dir, glm::vec3(0.f, 0.f, 1.f));
                if (glm::length(axis) < 1e-3f) axis = glm::vec3(0.f, 1.f, 0.f);
                float turn = engine::Rng::Float(-randomness, randomness);
                // Reverses first, then turns: randomness 0 swings back and forth along one line,
                // and 90 lets a jump go as far as sideways.
                dir = glm::angleAxis(glm::radians(turn), glm::normalize(axis)) * -dir;
            }
            // With count 4 the factors are 1, 0.75, 0.5 and 0.25; the closing rest point brings
            // the zero.
            float fade = fadeOut ? float(count - i + 1) / float(count) : 1.f;
            glm::vec3 off = dir * strength * fade;
            // Rounding follows the fade, so components that have shrunk below half a unit become
            // 0.
            if (snapping) off = glm::round(off);
            points->push_back(off);
        }
        points->push_back(glm::vec3(0.f));
    };
    auto offsetAt = [points](float u) {
        // Until prepare has run the list is empty, and size() - 2 below would wrap around.
        if (points->size() < 2) return glm::vec3(0.f);
        float seg = std::clamp(u, 0.f, 1.f) * float(points->size() - 1);
        // With 5 offsets there are 7 points and 6 segments, so u = 0.5 gives seg = 3, the third
        // offset. The cap turns u = 1 into the end of the last segment (k = 5, f = 1) instead of
        // reading past the list.
        size_t k = std::min(size_t(seg), points->size() - 2);
        float f = seg - float(k);
        const glm::vec3& a = (*points)[k];
        const glm::vec3& b = (*points)[k + 1];
        return a + (b - a) * f;
    };
    return Offset(t, part, duration, offsetAt, prepare);
}

glm::quat FacingAt(const Transform& x, glm::vec3 point, bool verticalOnly) {
    glm::vec3 d = point - x.position();
    if (verticalOnly) d.y = 0.f;
    // A zero vector cannot be normalized, so the current rotation is kept. With verticalOnly this
    // also covers a point straight above or below.
    if (glm::length(d) < 1e-6f) return x.rotation();
    return engine::Quat::LookRotation(glm::normalize(d));
}
} // namespace

Tween Move(Transform* t, glm::vec3 to, float duration) {
    return On<glm::vec3>(
        t, [](Transform& x) { return x.position(); }, [](Transform& x, glm::vec3 v) { x.SetPosition(v); }, to,
        duration);
}
Tween MoveX(Transform* t, float x, float duration) {
    return WorldAxis<0>(t, x, duration);
}
Tween MoveY(Transform* t, float y, float duration) {
    return WorldAxis<1>(t, y, duration);
}
Tween MoveZ(Transform* t, float z, float duration) {
    return WorldAxis<2>(t, z, duration);
}
Tween LocalMove(Transform* t, glm::vec3 to, float duration) {
    return On<glm::vec3>(
        t, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, glm::vec3 v) { x.SetLocalPosition(v); }, to, duration);
}
Tween LocalMoveX(Transform* t, float x, float duration) {
    return LocalAxis<0>(t, x, duration);
}
Tween LocalMoveY(Transform* t, float y, float duration) {
    return LocalAxis<1>(t, y, duration);
}
Tween LocalMoveZ(Transform* t, float z, float duration) {
    return LocalAxis<2>(t, z, duration);
}

Tween Scale(Transform* t, glm::vec3 to, float duration) {
    return On<glm::vec3>(
        t, [](Transform& x) { return x.localScale(); }, [](Transform& x, glm::vec3 v) { x.SetLocalScale(v); },
        to, duration);
}
Tween Scale(Transform* t, float uniform, float duration) {
    return Scale(t, glm::vec3(uniform), duration);
}
Tween ScaleX(Transform* t, float x, float duration) {
    return ScaleAxis<0>(t, x, duration);
}
Tween ScaleY(Transform* t, float y, float duration) {
    return ScaleAxis<1>(t, y, duration);
}
Tween ScaleZ(Transform* t, float z, float duration) {
    return ScaleAxis<2>(t, z, duration);
}

Tween Rotate(Transform* t, glm::quat to, float duration) {
    return On<glm::quat>(
        t, [](Transform& x) { return x.rotation(); }, [](Transform& x, glm::quat q) { x.SetRotation(q); }, to,
        duration);
}
// The angles become an orientation before the tween is made, so whole turns are lost: 370 degrees
// about one axis ends like 10.
Tween Rotate(Transform* t, glm::vec3 eulerDegrees, float duration) {
    return Rotate(t, engine::Quat::Euler(eulerDegrees), duration);
}
Tween LocalRotate(Transform* t, glm::quat to, float duration) {
    return On<glm::quat>(
        t, [](Transform& x) { return x.localRotation(); },
        [](Transform& x, glm::quat q) { x.SetLocalRotation(q); }, to, duration);
}
Tween LocalRotate(Transform* t, glm::vec3 eulerDegrees, float duration) {
    return LocalRotate(t, engine::Quat::Euler(eulerDegrees), duration);
}
Tween LookAt(Transform* t, glm::vec3 point, float duration, bool verticalAxisOnly) {
    // The identity merely fills the argument; endAtStart below works out the end from the
    // transform's position.
    Tween tw = Rotate(t, glm::quat(1.f, 0.f, 0.f, 0.f), duration);
    engine::Ref<Transform> ref(t);
    // The cast relies on Rotate making a ValueCore of glm::quat; a change of value type there must
    // be followed here.
    auto* core = static_cast<detail::ValueCore<glm::quat>*>(tw.Core().get());
    core->endAtStart = [ref, point, verticalAxisOnly] {
        Transform* x = ref.Get();
        return x ? FacingAt(*x, point, verticalAxisOnly) : glm::quat(1.f, 0.f, 0.f, 0.f);
    };
    return tw;
}

Tween PunchPosition(Transform* t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Part::Position, punch, duration, vibrato, elasticity);
}
Tween PunchScale(Transform* t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Part::Scale, punch, duration, vibrato, elasticity);
}
Tween PunchRotation(Transform* t, glm::vec3 punchDegrees, float duration, int vibrato, float elasticity) {
    return Punch(t, Part::Rotation, punchDegrees, duration, vibrato, elasticity);
}

Tween ShakePosition(Transform* t, float duration, glm::vec3 strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    return Shake(t, Part::Position, duration, strength, vibrato, randomness, snapping, fadeOut);
}
// Gives the three axes the same strength; the direction of each offset is still random.
Tween ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    return ShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}
Tween ShakeRotation(Transform* t, float duration, glm::vec3 strengthDegrees, int vibrato, float randomness,
                    bool fadeOut) {
    // Passes false for snapping, so angles are not rounded to whole degrees.
    return Shake(t, Part::Rotation, duration, strengthDegrees, vibrato, randomness, false, fadeOut);
}

} // namespace Tweens
} // namespace platform
