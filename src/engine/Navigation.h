#pragma once
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/RuntimeList.h"

namespace engine {

class NavAgent;
class Runtime;

namespace detail {
class NavWorld;
}

// One walkable rectangle of the planar navigation stand-in: size (x, z) centred on the
// object's position, at the object's height; rotation is ignored. The walkable surface
// is every enabled area on an active object, in all loaded scenes.
class NavArea : public ComponentT<NavArea> {
public:
    NavArea() = default;
    NavArea(const NavArea& o) : ComponentT<NavArea>(o), m_Size(o.m_Size) {}
    ~NavArea() override;

    glm::vec2 size() const { return m_Size; }
    void SetSize(const glm::vec2& s) { m_Size = s; }

    void OnEnabled() override;
    void OnDisabled() override;
    void ReadFields(const FieldReader& f) override;

private:
    friend class detail::NavWorld;
    glm::vec2 m_Size{10.f, 10.f};
    ListMembership<NavArea> m_InList;
    // The centre and x/z half extents in the world, kept while the transform and the size
    // stay as they were: every agent asks for them every frame.
    struct WorldRect {
        uint64_t stamp = ~0ull;
        const Transform* transform = nullptr;
        glm::vec2 size{0.f};
        glm::vec3 center{0.f};
        glm::vec2 half{0.f};
    };
    mutable WorldRect m_World;
};

// What the stand-in back end does with an agent's path requests (test hooks).
struct NavScript {
    bool noPath = false;     // requests resolve with no path
    bool stuck = false;      // paths resolve but the agent does not move
    int pathDelayFrames = 0; // extra navigation passes before a request resolves
};

class Navigation {
public:
    // Nearest point on any walkable area within maxDistance of p.
    static bool NearestPoint(const glm::vec3& p, float maxDistance, glm::vec3& point);
    // How far (in x/z) from the surface an agent may be when it is enabled and placed,
    // and (in space) from the point given to Warp.
    static inline float placementRadius = 5.f;

    // Test hooks: the script for every agent, and per agent (overrides the default).
    static void SetDefaultScript(const NavScript& script);
    static void SetScript(const NavAgent* agent, const NavScript& script);
    static void ClearScripts();
};

// A navigation agent on the planar stand-in: paths are straight lines to the nearest
// walkable point of the destination, heights come from the area under the agent.
//
// - SetDestination is resolved in the next navigation phase; until then pathPending is
//   true and remainingDistance keeps the previous path's value. Setting the destination
//   it already has changes nothing.
// - The path is kept after arrival (hasPath stays true, remainingDistance is what is
//   left, at most stoppingDistance) until a new destination, ResetPath, Warp or disable.
// - Movement: toward the path end at speed x dt (scaled: frozen at time scale 0), turning
//   at angularSpeed when updateRotation; velocity is the last step's displacement / dt.
// - Moved from outside while enabled (a tween, a re-parent): at its next step the agent
//   takes the transform's x/z as its position and puts the body back on the surface
//   height there, keeping its path. A tween that raises the body therefore has to write
//   the height each frame after navigation (tweens run later in the frame, so a body
//   tweened upward shows the tweened height; between navigation and tweens it reads as
//   standing on the surface).
// - Disabled: does not move and leaves the transform alone; enabling places the agent
//   on the surface below or above the transform's current position (within Navigation::
//   placementRadius in x/z; otherwise it stays off the mesh, ignores destinations and
//   tries again each navigation phase).
// Subclasses that override OnEnabled/OnDisabled must call these versions.
class NavAgent : public ComponentT<NavAgent> {
public:
    NavAgent() = default;
    NavAgent(const NavAgent& o);
    ~NavAgent() override;

    float speed = 3.5f;
    float angularSpeed = 120.f;
    float stoppingDistance = 0.f;
    float radius = 0.5f;
    float height = 2.f;
    bool updateRotation = true;
    bool isStopped = false;

    bool IsActive() const; // enabled on an active object and placed on the surface
    bool onMesh() const { return m_OnMesh; }
    glm::vec3 destination() const { return m_Destination; }
    // False (and logged) when the agent is not active on the surface.
    bool SetDestination(const glm::vec3& p);
    bool pathPending() const { return m_Pending; }
    bool hasPath() const { return m_HasPath; }
    float remainingDistance() const { return m_HasPath ? m_Remaining : 0.f; }
    glm::vec3 velocity() const { return m_Velocity; }
    // Moves to the nearest surface point to p and clears the path; false when there is none.
    bool Warp(const glm::vec3& p);
    void ResetPath();

    void OnEnabled() override;
    void OnDisabled() override;
    void ReadFields(const FieldReader& f) override;

private:
    friend class detail::NavWorld;
    void Place();
    void Resolve();
    void Move(float dt);
    void WritePosition(const glm::vec3& p);

    ListMembership<NavAgent> m_InList;
    bool m_OnMesh = false;
    bool m_Pending = false;
    int m_PendingFrames = 0;
    bool m_HasPath = false;
    glm::vec3 m_Requested{0.f};   // the destination asked for
    glm::vec3 m_Destination{0.f}; // as reported: requested, then the resolved end
    glm::vec3 m_PathEnd{0.f};
    float m_Remaining = 0.f;
    glm::vec3 m_Velocity{0.f};
    glm::vec3 m_Position{0.f}; // where the agent last put (or found) the body
    glm::vec3 m_Heading{0.f};  // the last heading turned toward, and its rotation
    glm::quat m_HeadingRotation{1.f, 0.f, 0.f, 0.f};
};

namespace detail {
void InstallNavigation(Runtime& runtime);
}

} // namespace engine
