/*
 * Moves agents in straight lines over flat rectangles, without any route search. InstallNavigation
 * creates one NavWorld and steps it in the navigation phase; areas and agents join its lists when
 * enabled and leave when disabled or destroyed. A step places an agent that is off the surface,
 * then Resolve takes in outside moves and turns a due request into a path end, and Move advances
 * toward it. The world is null before install and after shutdown, so the public calls test for it,
 * while Resolve and Move run only inside a step and rely on it.
 */
#include "engine/Navigation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {
namespace detail {

class NavWorld {
public:
    // Not owned: an area takes itself off in OnDisabled or its destructor, so no pointer here
    // outlives its area.
    std::vector<NavArea*> areas;
    LiveList<NavAgent> agents; // in the order they were enabled
    NavScript defaultScript;
    // Entries stay until ClearScripts, even when their agent is gone.
    std::map<int32_t, NavScript> scripts; // by agent instance id
    std::vector<int32_t> warnedOffMesh;

    // An agent's own script replaces the default whole, with no merging: one that sets only stuck
    // has a delay of 0 even if the default says 3.
    const NavScript& ScriptFor(const NavAgent* a) const {
        if (scripts.empty()) return defaultScript;
        auto it = scripts.find(a->InstanceId());
        return it == scripts.end() ? defaultScript : it->second;
    }

    // Nearest walkable point; `horizontal` measures in x/z only (ties: the nearest height).
    static const NavArea::WorldRect* WorldRectOf(const NavArea& a) {
        NavArea::WorldRect& w = a.m_World;
        // The transform it was computed from is the area's own (a copy starts without
        // one), so an unchanged one is checked without asking the area for it.
        if (w.transform && w.stamp == w.transform->Version() && w.size == a.m_Size) return &w;
        const Transform* t = a.transform();
        if (!t) return nullptr;
        if (w.stamp != t->Version() || w.transform != t || w.size != a.m_Size) {
            // Absolute values keep the half extents from going negative, which std::clamp in
            // Nearest needs. Size 10 x 4 under scale x 2, z -3 gives half extents 10 and 6.
            const glm::vec3 s = glm::abs(t->worldScale());
            w.center = t->position();
            w.half = glm::abs(a.m_Size) * 0.5f * glm::vec2(s.x, s.z);
            w.stamp = t->Version();
            w.transform = t;
            w.size = a.m_Size;
        }
        return &w;
    }

    // Leaves out untouched when it returns false.
    bool Nearest(const glm::vec3& p, float maxDistance, glm::vec3& out, bool horizontal = false) const {
        bool found = false;
        float best = 0.f, bestHeight = 0.f;
        for (NavArea* a : areas) {
            const NavArea::WorldRect* w = WorldRectOf(*a);
            if (!w) continue;
            const glm::vec3 c = w->center;
            const glm::vec2 half = w->half;
            glm::vec3 q{std::clamp(p.x, c.x - half.x, c.x + half.x), c.y,
                        std::clamp(p.z, c.z - half.y, c.z + half.y)};
            float d =
                horizontal ? glm::distance(glm::vec2(p.x, p.z), glm::vec2(q.x, q.z)) : glm::distance(p, q);
            float h = std::abs(p.y - q.y);
            // With floors at 0 and 3 under the same x/z, both are at horizontal distance 0; a
            // point at height 2.8 gets the upper one (0.2 against 2.8). On a full tie the area
            // earlier in the list stays.
            if (d <= maxDistance && (!found || d < best || (d == best && h < bestHeight))) {
                best = d;
                bestHeight = h;
                out = q;
                found = true;
            }
        }
        return found;
    }

    // Surface height under x/z: the area nearest to p decides (the one under it first).
    float HeightAt(const glm::vec3& p) const {
        glm::vec3 q;
        // With no distance limit this finds nothing only when there is no usable area; the point
        // then keeps its own height.
        return Nearest(p, std::numeric_limits<float>::infinity(), q, true) ? q.y : p.y;
    }

    void Step() {
        const float dt = Time::dt;
        agents.ForEach([&](NavAgent* a) {
            if (!a->IsEnabledCalled()) return;
            if (!a->m_OnMesh) {
                // An agent placed here goes on to Resolve and Move in the same pass.
                a->Place();
                if (!a->m_OnMesh) {
                    // One warning per instance id. Ids are not taken out again, so an agent that
                    // loses the surface later stays quiet.
                    if (std::find(warnedOffMesh.begin(), warnedOffMesh.end(), a->InstanceId()) ==
                        warnedOffMesh.end()) {
                        warnedOffMesh.push_back(a->InstanceId());
                        Log::Warn("NavAgent on '" + a->gameObject()->name() +
                                  "' is not near any walkable area");
                    }
                    return;
                }
            }
            // Resolve comes first so that a request falling due in this pass already moves the
            // agent in it.
            a->Resolve();
            a->Move(dt);
        });
    }
};

namespace {
std::unique_ptr<NavWorld>& NavState() {
    static std::unique_ptr<NavWorld> w;
    return w;
}
} // namespace

void InstallNavigation(Runtime& runtime) {
    NavState() = std::make_unique<NavWorld>();
    runtime.AddHook(
        Phase::Navigation, [] { NavState()->Step(); }, 0, "navigation");
    runtime.AddShutdownHook([] { NavState().reset(); });
}

} // namespace detail

using detail::NavState;

// ---------------------------------------------------------------- areas

NavArea::~NavArea() {
    m_InList.Leave(NavState() ? &NavState()->areas : nullptr, this);
}
void NavArea::OnEnabled() {
    m_InList.Join(NavState() ? &NavState()->areas : nullptr, this);
}
void NavArea::OnDisabled() {
    m_InList.Leave(NavState() ? &NavState()->areas : nullptr, this);
}
void NavArea::ReadFields(const FieldReader& f) {
    m_Size = f.Vec2("size", m_Size);
}

// ---------------------------------------------------------------- queries and scripts

bool Navigation::NearestPoint(const glm::vec3& p, float maxDistance, glm::vec3& point) {
    return NavState() && NavState()->Nearest(p, maxDistance, point);
}
void Navigation::SetDefaultScript(const NavScript& script) {
    if (NavState()) NavState()->defaultScript = script;
}
// noPath is read when a request resolves and stuck at each move, so both act on requests already
// made; pathDelayFrames is read in SetDestination and changes only later requests.
void Navigation::SetScript(const NavAgent* agent, const NavScript& script) {
    if (NavState() && agent) NavState()->scripts[agent->InstanceId()] = script;
}
void Navigation::ClearScripts() {
    if (!NavState()) return;
    NavState()->scripts.clear();
    NavState()->defaultScript = {};
}

// ---------------------------------------------------------------- agent

NavAgent::NavAgent(const NavAgent& o)
    : ComponentT<NavAgent>(o), speed(o.speed), angularSpeed(o.angularSpeed),
      stoppingDistance(o.stoppingDistance), radius(o.radius), height(o.height),
      updateRotation(o.updateRotation), isStopped(o.isStopped) {}

NavAgent::~NavAgent() {
    m_InList.Leave(NavState() ? &NavState()->agents : nullptr, this);
}

bool NavAgent::IsActive() const {
    return m_OnMesh && IsActiveAndEnabled();
}

void NavAgent::OnEnabled() {
    if (!m_InList.Join(NavState() ? &NavState()->agents : nullptr, this)) return;
    ResetPath();
    Place();
}

// Clearing m_OnMesh makes the agent find the surface anew when it is next enabled, wherever its
// transform has gone meanwhile.
void NavAgent::OnDisabled() {
    ResetPath();
    m_OnMesh = false;
    m_Velocity = glm::vec3(0.f);
    m_InList.Leave(NavState() ? &NavState()->agents : nullptr, this);
}

void NavAgent::ReadFields(const FieldReader& f) {
    speed = f.Float("speed", speed);
    angularSpeed = f.Float("angularSpeed", angularSpeed);
    stoppingDistance = f.Float("stoppingDistance", stoppingDistance);
    radius = f.Float("radius", radius);
    height = f.Float("height", height);
    updateRotation = f.Bool("updateRotation", updateRotation);
    isStopped = f.Bool("isStopped", isStopped);
}

// Both copies are written together because Resolve compares them: a move written to the transform
// alone would look like someone else's.
void NavAgent::WritePosition(const glm::vec3& p) {
    m_Position = p;
    if (Transform* t = transform()) t->SetPosition(p);
}

// Measured in x/z only, so height does not matter: a body far above an area drops onto it, and one
// 3 units beside the edge is put on the edge (placementRadius starts at 5).
void NavAgent::Place() {
    Transform* t = transform();
    glm::vec3 q;
    if (!t || !NavState() || !NavState()->Nearest(t->position(), Navigation::placementRadius, q, true)) {
        m_OnMesh = false;
        return;
    }
    m_OnMesh = true;
    WritePosition(q);
}

bool NavAgent::SetDestination(const glm::vec3& p) {
    // An agent enabled before the walkable areas of its scene existed is placed now.
    if (!m_OnMesh && m_InList.Joined()) Place();
    if (!IsActive()) {
        Log::Error("NavAgent.SetDestination on '" + (gameObject() ? gameObject()->name() : std::string()) +
                   "': the agent is not active on the walkable surface");
        return false;
    }
    // Compared with m_Requested, since m_Destination is overwritten by the resolved end. Without
    // this, a caller repeating its target every frame would restart the delay each time.
    if ((m_Pending || m_HasPath) && p == m_Requested) return true;
    m_Requested = p;
    m_Destination = p;
    // m_HasPath and m_PathEnd are left alone, so the agent keeps walking its old path while the
    // new request waits.
    m_Pending = true;
    // A delay of 2 lets two passes count down and resolves in the third; a negative one counts as
    // 0.
    m_PendingFrames = NavState() ? std::max(0, NavState()->ScriptFor(this).pathDelayFrames) : 0;
    return true;
}

bool NavAgent::Warp(const glm::vec3& p) {
    glm::vec3 q;
    // Measured in space, unlike Place, so height counts here. A refused warp changes neither path
    // nor position.
    if (!IsActiveAndEnabled() || !NavState() || !NavState()->Nearest(p, Navigation::placementRadius, q))
        return false;
    m_OnMesh = true;
    ResetPath();
    m_Velocity = glm::vec3(0.f);
    WritePosition(q);
    return true;
}

void NavAgent::ResetPath() {
    m_Pending = false;
    m_PendingFrames = 0;
    m_HasPath = false;
    m_Remaining = 0.f;
}

void NavAgent::Resolve() {
    Transform* t = transform();
    // Someone else moved the body: keep their x/z, stand it on the surface.
    if (t && glm::distance(t->position(), m_Position) > 1e-4f) {
        glm::vec3 p = t->position();
        // p still has the height the body was moved to, so among stacked areas the floor nearest
        // that height wins.
        p.y = NavState()->HeightAt(p);
        WritePosition(p);
        if (m_HasPath) m_Remaining = glm::distance(m_Position, m_PathEnd);
    }
    if (!m_Pending) return;
    if (m_PendingFrames > 0) {
        --m_PendingFrames;
        return;
    }
    // Cleared whatever the outcome. After a failure neither flag is set, so asking for the same
    // point again starts a new request.
    m_Pending = false;
    const NavScript& script = NavState()->ScriptFor(this);
    glm::vec3 end;
    if (script.noPath || !NavState()->Nearest(m_Requested, std::numeric_limits<float>::infinity(), end)) {
        m_HasPath = false;
        m_Remaining = 0.f;
        return;
    }
    m_HasPath = true;
    m_PathEnd = end;
    m_Destination = end;
    m_Remaining = glm::distance(m_Position, end);
}

void NavAgent::Move(float dt) {
    // Zeroed first, so each early return below reports an agent standing still.
    m_Velocity = glm::vec3(0.f);
    // The dt test also guards the division by dt that gives the velocity.
    if (!m_HasPath || isStopped || dt <= 0.f || NavState()->ScriptFor(this).stuck) return;
    float dist = glm::distance(m_Position, m_PathEnd);
    // Capped so the step ends at the stopping distance: speed 3.5 at dt 0.02 allows 0.07, but 0.5
    // from the end with stoppingDistance 0.45 only 0.05 is taken.
    float step = std::min(speed * dt, dist - stoppingDistance);
    // With a stoppingDistance of 0 or more, this also catches dist 0 before the division below.
    if (step <= 0.f) {
        m_Remaining = dist;
        return;
    }
    glm::vec3 dir = (m_PathEnd - m_Position) / dist;
    glm::vec3 p = m_Position + dir * step;
    // The height comes from the area under the new x/z, not from the line to the path end, so a
    // change of floor height happens in one step.
    p.y = NavState()->HeightAt(p);
    glm::vec3 moved = p - m_Position;
    Transform* t = transform();
    // Read before the position is written (a position does not change it), while the
    // rotation computed earlier in the frame is still current.
    const glm::quat facing = t ? t->rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    m_Remaining = glm::distance(p, m_PathEnd);
    m_Velocity = moved / dt;
    glm::vec3 flat{moved.x, 0.f, moved.z};
    // The length test keeps normalize away from a zero vector when the step was purely vertical.
    if (updateRotation && t && glm::length(flat) > 1e-6f) {
        const glm::vec3 heading = glm::normalize(flat);
        // Walking straight on: the same heading gives the same target.
        if (heading != m_Heading) {
            m_Heading = heading;
            m_HeadingRotation = Quat::LookRotation(heading);
        }
        // Place and turn in one write (as a position write, then a turn, would set them).
        m_Position = p;
        // This bypasses WritePosition, so m_Position is set by hand above; otherwise Resolve would
        // take the agent's own step for an outside move.
        t->SetPose(p, Quat::RotateTowards(facing, m_HeadingRotation, angularSpeed * dt));
    } else {
        WritePosition(p);
    }
}

} // namespace engine
