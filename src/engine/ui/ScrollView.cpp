/*
 * Scrolls a content rect behind a view rect by dragging, coasting and springing back. Positions
 * and bounds are compared in the view's local space, and moves go through MoveContentTo, which
 * drops the axes that are switched off. Drag events place the content directly; the late update
 * then handles motion after release, measures the drag speed and reports a changed position.
 * Offset is the shared edge test: it gives the correction that would bring the content back over
 * the view.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RefRemap.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/ui/UiMath.h"

namespace engine {

namespace {
// How far elastic content follows a pull past its edge: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    // Also keeps the division below from a zero view size. The result nears viewSize but does not
    // reach it: a pull of 100 in a view of 200 gives about 43.
    if (viewSize <= 0.f) return 0.f;
    float sign = overStretch < 0.f ? -1.f : 1.f;
    return (1.f - 1.f / (std::abs(overStretch) * 0.55f / viewSize + 1.f)) * viewSize * sign;
}

// Critically damped approach to a target over roughly smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step passed the target; landing exactly on it with no speed prevents a swing
    // to the other side.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = 0.f;
    }
    return out;
}
} // namespace

RectTransform* ScrollView::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

ScrollView::Bounds ScrollView::ViewBounds() const {
    RectTransform* v = View();
    if (!v) return {};
    Rect r = v->rect();
    return {r.min(), r.max()};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
    RectTransform* v = View();
    RectTransform* c = content.Get();
    if (!v || !c) return {};
    Bounds b{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    // Taking all four corners through world space accounts for scale and rotation between content
    // and view.
    for (auto& corner : c->WorldCorners()) {
        glm::vec2 p(v->WorldToLocal(corner));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    // Content smaller than the view behaves as if it filled the view around its pivot.
    glm::vec2 excess = ViewBounds().size() - b.size();
    // Content 60 high in a view of 100 with pivot y 1 has an excess of 40, all added below, so the
    // content rests at the top. It also means the bounds are at least as large as the view, which
    // Offset relies on to correct one edge at a time.
    glm::vec2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0.f) {
            b.min[a] -= excess[a] * pivot[a];
            b.max[a] += excess[a] * (1.f - pivot[a]);
        }
    return b;
}

glm::vec2 ScrollView::Offset(glm::vec2 delta) const {
    glm::vec2 off(0.f);
    if (movement == ScrollMovement::Unrestricted) return off;
    Bounds c = ContentBounds(), v = ViewBounds();
    c.min += delta;
    c.max += delta;
    bool axis[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axis[a]) continue;
        // A gap at the low edge. View 0 to 100 and content 20 to 320 give -20, the move that
        // closes it.
        if (c.min[a] > v.min[a])
            off[a] = v.min[a] - c.min[a];
        else if (c.max[a] < v.max[a])
            off[a] = v.max[a] - c.max[a];
    }
    return off;
}

glm::vec2 ScrollView::ContentPosition() const {
    RectTransform* v = View();
    RectTransform* c = content.Get();
    if (!v || !c) return glm::vec2(0.f);
    return glm::vec2(v->WorldToLocal(c->position()));
}

void ScrollView::MoveContentTo(glm::vec2 target) {
    RectTransform* v = View();
    RectTransform* c = content.Get();
    if (!v || !c) return;
    glm::vec2 delta = target - ContentPosition();
    if (!horizontal) delta.x = 0.f;
    if (!vertical) delta.y = 0.f;
    if (delta == glm::vec2(0.f)) return;
    glm::vec3 d(delta, 0.f);
    // The anchor position lives in the parent's space, so under another parent the move is turned
    // from view space through world space first.
    if (c->parent() != v) {
        glm::vec3 world = v->LocalToWorldDir(d);
        d = c->parent() ? c->parent()->WorldToLocalDir(world) : world;
    }
    c->SetAnchorPos(c->anchorPos() + glm::vec2(d));
}

glm::vec2 ScrollView::normalizedPos() const {
    Bounds c = ContentBounds(), v = ViewBounds();
    glm::vec2 n(0.f);
    for (int a = 0; a < 2; ++a) {
        float hidden = c.size()[a] - v.size()[a];
        // 0 means the low edges meet, 1 the high edges. View 0 to 100 and content -150 to 250 hide
        // 300, giving 150 / 300 = 0.5. An elastic pull can take it outside 0 to 1, and content
        // with nothing hidden reports 0.
        n[a] = hidden <= 0.001f ? 0.f : (v.min[a] - c.min[a]) / hidden;
    }
    return n;
}

void ScrollView::SetNormalizedPos(glm::vec2 p) {
    Bounds c = ContentBounds(), v = ViewBounds();
    glm::vec2 delta(0.f);
    for (int a = 0; a < 2; ++a) {
        float hidden = c.size()[a] - v.size()[a];
        if (hidden <= 0.001f) continue;
        // The inverse of normalizedPos: find where the content's low edge must lie, then take the
        // distance from where it is now.
        delta[a] = (v.min[a] - p[a] * hidden) - c.min[a];
    }
    MoveContentTo(ContentPosition() + delta);
}

void ScrollView::SetContent(RectTransform* c) {
    content = c;
    velocity = glm::vec2(0.f);
    // The next late update then starts from the new content's position, so the swap itself is not
    // reported as a scroll.
    m_HasPrev = false;
}

bool ScrollView::PointerInView(const PointerEvent& e, glm::vec2& local) const {
    RectTransform* v = View();
    if (!v) return false;
    const Camera* cam = e.camera ? e.camera : UiMath::CameraFor(gameObject());
    return UiMath::ScreenToLocal(*v, e.position, cam, local);
}

void ScrollView::OnDragStart(PointerEvent& e) {
    if (!content || !PointerInView(e, m_PointerStart)) return;
    m_ContentStart = ContentPosition();
    velocity = glm::vec2(0.f);
    m_Dragging = true;
}

void ScrollView::OnDragMove(PointerEvent& e) {
    glm::vec2 local;
    if (!m_Dragging || !PointerInView(e, local)) return;
    glm::vec2 current = ContentPosition();
    // Measured from the start of the drag, not added up per event, so the resistance applied below
    // does not build up from move to move.
    glm::vec2 target = m_ContentStart + (local - m_PointerStart);
    if (!horizontal) target.x = current.x;
    if (!vertical) target.y = current.y;
    glm::vec2 off = Offset(target - current);
    if (movement == ScrollMovement::Clamped) {
        target += off;
    } else if (movement == ScrollMovement::Elastic) {
        glm::vec2 viewSize = ViewBounds().size();
        // Undo the whole overshoot, then give back the softened part: 100 past the edge of a 200
        // view shows as about 43.
        for (int a = 0; a < 2; ++a)
            if (off[a] != 0.f) target[a] += off[a] - RubberDelta(off[a], viewSize[a]);
    }
    MoveContentTo(target);
}

void ScrollView::OnDragEnd(PointerEvent&) {
    // The velocity is kept on purpose: the late update coasts on it.
    m_Dragging = false;
}

void ScrollView::OnLateUpdate() {
    if (!content || !View()) return;
    // Unscaled time keeps scrolling independent of the game's time scale.
    float dt = Time::unscaledDt;
    glm::vec2 pos = ContentPosition();
    if (!m_HasPrev) {
        m_PrevPosition = pos;
        m_HasPrev = true;
    }
    glm::vec2 off = Offset(glm::vec2(0.f));
    if (!m_Dragging && dt > 0.f && (off != glm::vec2(0.f) || velocity != glm::vec2(0.f))) {
        glm::vec2 target = pos;
        bool axis[2] = {horizontal, vertical};
        for (int a = 0; a < 2; ++a) {
            if (!axis[a]) {
                velocity[a] = 0.f;
                continue;
            }
            // Springing back takes precedence over coasting, and the spring starts from the
            // current velocity, so a fling past the edge slows and returns smoothly.
            if (movement == ScrollMovement::Elastic && off[a] != 0.f) {
                float speed = velocity[a];
                target[a] = SmoothDamp(pos[a], pos[a] + off[a], speed, elasticity, dt);
                velocity[a] = std::abs(speed) < 1.f ? 0.f : speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // 0.25 over half a second halves it. Decay alone would not reach zero, so slow
                // motion is cut off.
                velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[a]) < 1.f) velocity[a] = 0.f;
                target[a] += velocity[a] * dt;
            } else {
                velocity[a] = 0.f;
            }
        }
        if (movement == ScrollMovement::Clamped) {
            // Tests the position about to be written, so clamped content stops at the edge in this
            // same frame and loses its speed on that axis.
            glm::vec2 stop = Offset(target - pos);
            target += stop;
            for (int a = 0; a < 2; ++a)
                if (stop[a] != 0.f) velocity[a] = 0.f;
        }
        MoveContentTo(target);
    }
    glm::vec2 now = ContentPosition();
    if (m_Dragging && inertia && dt > 0.f) {
        glm::vec2 measured = (now - m_PrevPosition) / dt;
        // Blends the drag speed in over several frames: a frame of 0.02 s counts for 20 percent,
        // one of 0.1 s or more replaces the old value. Holding still before release therefore lets
        // the speed fade.
        velocity = glm::mix(velocity, measured, std::min(dt * 10.f, 1.f));
    }
    if (now != m_PrevPosition) {
        // Stored before the callbacks, so a listener that scrolls again is noticed by the next
        // update. Moves made by other code since the last update are reported here too.
        m_PrevPosition = now;
        m_OnChanged.Invoke(normalizedPos());
    }
}

void ScrollView::OnDisabled() {
    m_Dragging = false;
    velocity = glm::vec2(0.f);
}

void ScrollView::RemapReferences(const CloneMap& map) {
    RemapRef(content, map);
    RemapRef(viewport, map);
}

void ScrollView::ReadFields(const FieldReader& f) {
    horizontal = f.Bool("horizontal", horizontal);
    vertical = f.Bool("vertical", vertical);
    movement = f.Enum("movement", movement,
                      {{"Unrestricted", ScrollMovement::Unrestricted},
                       {"Elastic", ScrollMovement::Elastic},
                       {"Clamped", ScrollMovement::Clamped}},
                      "scroll view: unknown movement");
    elasticity = f.Float("elasticity", elasticity);
    inertia = f.Bool("inertia", inertia);
    decelerationRate = f.Float("decelerationRate", decelerationRate);
    // Only the paths are read here; OnEnabled turns them into references.
    m_ContentPath = f.String("content", m_ContentPath);
    m_ViewportPath = f.String("viewport", m_ViewportPath);
}

void ScrollView::OnEnabled() {
    ResolvePath(content, gameObject(), m_ContentPath, "content");
    ResolvePath(viewport, gameObject(), m_ViewportPath, "viewport");
}

} // namespace engine
