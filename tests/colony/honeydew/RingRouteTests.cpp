// The honeydew ants' walk round the ring of surface waypoints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "colony/honeydew/RingRoute.h"

namespace {

using glm::vec3;

TEST(RingRoute, TheShorterWayRoundWinsTiesGoBackwardsAndAnUnreachedDropIsLeftOut) {
    // A square ring P0..P3 and a triangle in a line.
    const std::vector<vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    const std::vector<vec3> line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    struct Case {
        const char* what;
        std::vector<vec3> ring;
        vec3 start, drop;
        std::vector<vec3> route;
    };
    const std::vector<Case> cases = {
        {"forward is shorter", square, {-1, 0, 0}, {10, 1, 0}, {{0, 0, 0}, {10, 0, 0}, {10, 1, 0}}},
        {"backward is shorter", square, {-1, 0, 0}, {1, 10, 0}, {{0, 10, 0}, {1, 10, 0}}},
        // Both ways take one ring point of the same distance: the backward walk.
        {"a tie goes backwards", square, {-1, 5, 0}, {5, 5, 0}, {{0, 10, 0}, {5, 5, 0}}},
        // The entry is the point after the nearest when the start lies beyond the nearest.
        {"entry after the nearest", square, {5, -0.5f, 0}, {10, 9, 0}, {{10, 0, 0}, {10, 9, 0}}},
        // Neither walk gets near within one lap; the shorter lap is taken without the drop.
        {"a drop beyond the ring", line, {-0.5f, 0, 0}, {100, 0, 0}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
        {"no ring", {}, {0, 0, 0}, {5, 5, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Moru::RingRoute::Compute(c.start, c.drop, c.ring), c.route);
    }
}

} // namespace
