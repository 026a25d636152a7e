/*
 * Turns the primary pointer's state for one frame into handler calls on widgets. Process hit-tests
 * the pointer position against a freshly built draw list, updates the hover chain, then runs
 * Press, Move and Release in that order. Press fills the targets, Move and Release read them, and
 * ClearPress empties them. Calls go out through Execute, which holds targets as Ref handles
 * because a handler may destroy or deactivate what comes next.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include <glm/geometric.hpp>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiMath.h"

namespace engine {

namespace {
// A function-local static exists from its first use, whatever the initialisation order of other
// statics. Entries stay in the order they were enabled, which decides what Current returns.
std::vector<Ref<EventSystem>>& LiveEventSystems() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}

// A component that does not implement the filter takes every kind of event.
bool Accepts(const Component* c, PointerEventKind kind) {
    auto* f = dynamic_cast<const IPointerKindFilter*>(c);
    return !f || f->AcceptsPointer(kind);
}

// A handler that is disabled or refuses this kind does not count, so the search in FindHandler
// carries on to the parent.
template <class I> bool HasHandler(const GameObject* o, PointerEventKind kind) {
    for (I* h : o->GetAll<I>()) {
        auto* c = dynamic_cast<Component*>(h);
        if (c && c->IsActiveAndEnabled() && Accepts(c, kind)) return true;
    }
    return false;
}

template <class I> GameObject* FindHandler(GameObject* from, PointerEventKind kind) {
    for (GameObject* o = from; o; o = o->parent())
        if (HasHandler<I>(o, kind)) return o;
    return nullptr;
}

// A move handler alone is enough, so an object can be dragged without listening for the start.
GameObject* FindDragHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        if (HasHandler<IDragStartHandler>(o, PointerEventKind::DragStart) ||
            HasHandler<IDragMoveHandler>(o, PointerEventKind::DragMove))
            return o;
    return nullptr;
}

// Calls every handler on the target, re-checking before each call that the target and
// the handler survived the calls before it.
template <class I, class F> void Execute(const Ref<GameObject>& target, PointerEventKind kind, F&& call) {
    GameObject* o = EventSystem::Usable(target);
    if (!o) return;
    // Handlers are gathered before the first call because a handler may add or remove components
    // while the loop runs. Disabled ones are gathered too and tested at their turn, so one enabled
    // by an earlier handler is still called.
    std::vector<Ref<Component>> handlers;
    for (I* h : o->GetAll<I>())
        if (auto* c = dynamic_cast<Component*>(h); c && Accepts(c, kind)) handlers.emplace_back(c);
    for (auto& r : handlers) {
        if (!EventSystem::Usable(target)) return;
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // A std::exception from one handler is logged and the remaining handlers still run.
        try {
            call(*dynamic_cast<I*>(c));
        } catch (const std::exception& e) {
            Log::Exception(std::string("pointer handler on \"") + o->name() + "\" threw: " + e.what());
        }
    }
}

bool IsSelfOrBelow(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Writes the camera only when a usable hit is found; otherwise the caller's value stays as it was.
Ref<GameObject> FirstUsable(const std::vector<WidgetHit>& hits, Ref<Camera>* camera = nullptr) {
    for (auto& h : hits)
        if (EventSystem::Usable(h.object)) {
            if (camera) *camera = h.camera;
            return h.object;
        }
    return {};
}
} // namespace

GameObject* EventSystem::Usable(const Ref<GameObject>& r) {
    GameObject* o = r.Get();
    if (!o || !o->IsActiveInTree()) return nullptr;
    // A destroy queued on an ancestor takes the whole subtree with it, so the walk goes up to the
    // root.
    for (GameObject* p = o; p; p = p->parent())
        if (p->IsDestroyQueued()) return nullptr;
    return o;
}

EventSystem* EventSystem::Current() {
    for (auto& r : LiveEventSystems())
        if (EventSystem* e = r.Get(); e && e->IsActiveAndEnabled()) return e;
    return nullptr;
}

// The draw list runs back to front, so canvases and graphics are both walked in reverse to put the
// top-most hit first.
std::vector<WidgetHit> EventSystem::HitTestAll(glm::vec2 screen) {
    std::vector<WidgetHit> hits;
    // One list kept between calls; a filter that hit-tests again gets one of its own.
    static DrawList shared;
    static bool inUse = false;
    DrawList own;
    DrawList& list = inUse ? own : shared;
    // Gives the shared list back on return or exception. Only the outermost call saw inUse as
    // false, so a nested call leaves the flag set for the call still walking the list.
    struct Claim {
        bool outer;
        ~Claim() {
            if (outer) inUse = false;
        }
    } claim{!inUse};
    inUse = true;
    BuildDrawList(list);
    for (auto b = list.canvases.rbegin(); b != list.canvases.rend(); ++b) {
        Camera* cam = b->camera;
        if (cam) {
            glm::vec4 r = cam->PixelRect();
            // z and w are width and height, and the edges count as inside: a rect of (100, 0, 200,
            // 50) takes x from 100 to 300. An overlay canvas has no camera and skips this test.
            if (screen.x < r.x || screen.y < r.y || screen.x > r.x + r.z || screen.y > r.y + r.w) continue;
        }
        auto graphics = list.Graphics(*b);
        for (auto d = graphics.rbegin(); d != graphics.rend(); ++d) {
            Graphic* g = d->graphic;
            // These flags are cheap, so they come before the transform work below.
            if (!d->hitTested || !d->hitsAllowed || !g->hitTarget) continue;
            RectTransform* rt = g->rectTransform();
            glm::vec2 local;
            if (!rt || !UiMath::ScreenToLocal(*rt, screen, cam, local) || !g->ContainsLocal(local)) continue;
            // One refusal from an enclosing mask or filter is enough to drop the graphic.
            if (!list.EachFilter(*d, [&](const IHitFilter& f) { return f.AcceptsHit(screen, cam); }))
                continue;
            // Hits are kept as Refs because the list's raw pointers are not valid once handlers
            // have run.
            hits.push_back({g->gameObject(), g, b->canvas, cam});
        }
    }
    return hits;
}

bool EventSystem::PointerOverWidget() {
    return Input::HasPointer() && !HitTestAll(Input::PointerPosition()).empty();
}

// A finger id that is not among the current touches gives false.
bool EventSystem::PointerOverWidget(int fingerId) {
    for (auto& t : Input::Touches())
        if (t.fingerId == fingerId) return !HitTestAll(t.position).empty();
    return false;
}

// Takes a snapshot of the press fields, so it must run before ClearPress if the event is to
// describe the press.
PointerEvent EventSystem::MakeEvent(const Ref<GameObject>& currentHit) const {
    PointerEvent e;
    e.position = Input::PointerPosition();
    e.pressPosition = m_PressPosition;
    e.delta = Input::PointerDelta();
    e.pointerId = Input::PointerIsTouch() ? 0 : -1;
    e.pressedObject = m_Press;
    e.currentHit = currentHit;
    e.dragging = m_Dragging;
    e.camera = m_PressCamera.Get();
    return e;
}

void EventSystem::Process() {
    if (!Input::HasPointer()) return;
    glm::vec2 pos = Input::PointerPosition();
    bool touch = Input::PointerIsTouch();
    bool pressed = Input::PressedThisFrame(), released = Input::ReleasedThisFrame();
    // A mouse is present all the time, a touch only while it is held or on the frame it begins or
    // ends. Without a pointer the hit list stays empty and hover is left alone.
    bool pointerPresent = !touch || Input::Held() || pressed || released;

    std::vector<WidgetHit> hits;
    if (pointerPresent) hits = HitTestAll(pos);
    Ref<Camera> hitCamera;
    Ref<GameObject> top = FirstUsable(hits, &hitCamera);

    // Hover goes first, so enter handlers run before the down handler of the same frame.
    if (pointerPresent) UpdateHover(Usable(top));
    if (pressed) {
        Press(hits);
        if (released) hits = HitTestAll(pos); // the down handlers may have changed what lies here
    }
    // Move must come before Release: a last jump beyond the threshold has to cancel the click
    // before Release decides on it.
    if (m_Pressing) Move();
    if (released && m_Pressing) Release(hits);
    if (touch && released) UpdateHover(nullptr); // a lifted finger hovers nothing
}

void EventSystem::UpdateHover(GameObject* top) {
    if (top && !m_Hover.empty() && m_Hover.front().Is(top)) return;
    if (!top && m_Hover.empty()) return;
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = top; o; o = o->parent())
        chain.emplace_back(o);
    auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& r) {
        return std::find(list.begin(), list.end(), r) != list.end();
    };
    auto old = m_Hover;
    // The new chain is stored before any handler runs, so Hovered() called from one already
    // answers with the new object. Exits go out before enters, each innermost first. Moving from
    // button B to button C in the same panel exits B and enters C; the panel is in both chains and
    // hears nothing.
    m_Hover = chain;
    for (auto& r : old)
        if (!contains(chain, r)) {
            PointerEvent e = MakeEvent(top);
            Execute<IPointerExitHandler>(r, PointerEventKind::Exit,
                                         [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        }
    for (auto& r : chain)
        if (!contains(old, r)) {
            PointerEvent e = MakeEvent(top);
            Execute<IPointerEnterHandler>(r, PointerEventKind::Enter,
                                          [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
        }
}

void EventSystem::Press(const std::vector<WidgetHit>& hits) {
    // Drops whatever is left of an earlier press that never saw its release.
    ClearPress();
    Ref<Camera> camera;
    Ref<GameObject> topRef = FirstUsable(hits, &camera);
    GameObject* top = Usable(topRef);
    // Set even when nothing was hit. Move and Release then run with empty targets, on which
    // Execute does nothing.
    m_Pressing = true;
    m_PressPosition = Input::PointerPosition();
    m_ClickEligible = true;
    m_PressCamera = camera;
    if (!top) return;
    // The three targets are found separately, so a label's press may give down to one ancestor and
    // click to another. They are all settled before OnPointerDown runs, since that handler may
    // change the hierarchy.
    GameObject* down = FindHandler<IPointerDownHandler>(top, PointerEventKind::Down);
    GameObject* click = FindHandler<IPointerClickHandler>(top, PointerEventKind::Click);
    GameObject* drag = FindDragHandler(top);
    m_Press = down ? down : click;
    m_ClickTarget = click;
    m_DragTarget = drag;
    if (down) {
        PointerEvent e = MakeEvent(topRef);
        Execute<IPointerDownHandler>(m_Press, PointerEventKind::Down,
                                     [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    }
}

void EventSystem::Move() {
    glm::vec2 pos = Input::PointerPosition();
    // The distance is measured straight from the press position, not along the path. With a
    // threshold of 10, a move of exactly 10 pixels can still click and 10.5 starts a drag.
    // Crossing it ends the click even where there is no drag handler.
    if (!m_Dragging && glm::length(pos - m_PressPosition) > dragThreshold) {
        m_Dragging = true;
        m_ClickEligible = false;
        PointerEvent e = MakeEvent({});
        Execute<IDragStartHandler>(m_DragTarget, PointerEventKind::DragStart,
                                   [&](IDragStartHandler& h) { h.OnDragStart(e); });
    }
    // Also runs on the frame the drag starts, so the start is followed at once by its first move.
    if (m_Dragging && Input::PointerDelta() != glm::vec2(0.f)) {
        PointerEvent e = MakeEvent({});
        Execute<IDragMoveHandler>(m_DragTarget, PointerEventKind::DragMove,
                                  [&](IDragMoveHandler& h) { h.OnDragMove(e); });
    }
}

void EventSystem::Release(const std::vector<WidgetHit>& hits) {
    Ref<GameObject> top = FirstUsable(hits);
    PointerEvent e = MakeEvent(top);
    // The targets are copied out and the press cleared before any handler runs, so a handler that
    // asks sees no press or drag in progress.
    Ref<GameObject> press = m_Press, click = m_ClickTarget, drag = m_DragTarget;
    bool eligible = m_ClickEligible, dragging = m_Dragging;
    ClearPress();
    e.pressedObject = press;
    Execute<IPointerUpHandler>(press, PointerEventKind::Up, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // Looked up again after the up handlers, which may have closed the form.
    GameObject* over = Usable(top);
    GameObject* target = Usable(click);
    // With a click handler on a button, a press on its label and a release on its icon still
    // click, as the icon lies below the button. Click and drag end exclude each other, because
    // Move clears eligibility when it starts a drag.
    if (eligible && target && over && IsSelfOrBelow(over, target))
        Execute<IPointerClickHandler>(click, PointerEventKind::Click,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (dragging)
        Execute<IDragEndHandler>(drag, PointerEventKind::DragEnd,
                                 [&](IDragEndHandler& h) { h.OnDragEnd(e); });
}

void EventSystem::ClearPress() {
    m_Press.Reset();
    m_ClickTarget.Reset();
    m_DragTarget.Reset();
    m_PressCamera.Reset();
    m_Pressing = false;
    m_Dragging = false;
    m_ClickEligible = false;
}

// Appending keeps an event system that is already active as the current one.
void EventSystem::OnEnabled() {
    LiveEventSystems().emplace_back(this);
}

// Entries whose object is gone are removed along the way. Press and hover are dropped silently,
// with no up, drag end or exit calls.
void EventSystem::OnDisabled() {
    std::erase_if(LiveEventSystems(), [this](const Ref<EventSystem>& r) { return !r || r.Is(this); });
    ClearPress();
    m_Hover.clear();
}

void EventSystem::ReadFields(const FieldReader& f) {
    dragThreshold = f.Float("dragThreshold", dragThreshold);
}

} // namespace engine
