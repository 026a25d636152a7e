/*
 * Computes a walk by trying the ring in both directions from one entry point. Each direction hops
 * from waypoint to waypoint until the drop is at least as near as the next one, and the shorter
 * walk is returned.
 */
#include "colony/honeydew/RingRoute.h"

#include <glm/geometric.hpp>

namespace Moru {

std::vector<glm::vec3> RingRoute::Compute(const glm::vec3& start, const glm::vec3& drop,
                                          const std::vector<glm::vec3>& ring, float searchFrom) {
    const int m = int(ring.size());
    if (m == 0) return {};
    int d = 0;
    float best = searchFrom;
    for (int i = 0; i < m; ++i) {
        const float dist = glm::distance(ring[i], start);
        if (dist < best) {
            best = dist;
            d = i;
        }
    }
    const int f = (d + 1) % m;
    // If f lies nearer to d than to the start, d is still ahead and becomes the entry; otherwise
    // the walk goes straight to f.
    const int o = glm::distance(ring[f], ring[d]) < glm::distance(ring[f], start) ? d : f;

    auto walk = [&](int step, std::vector<glm::vec3>& out) {
        glm::vec3 c = start;
        int r = o;
        float length = 0.f;
        for (int k = 0; k < m; ++k) {
            // Backwards steps before looking: with m = 4 and o = 0, it first tries (0 - 1 + 4) % 4
            // = 3.
            if (step < 0) r = (r - 1 + m) % m;
            const float toDrop = glm::distance(c, drop);
            const float toNext = glm::distance(c, ring[r]);
            if (toDrop > toNext) {
                out.push_back(ring[r]);
                length += toNext;
                c = ring[r];
                if (step > 0) r = (r + 1) % m;
            } else {
                out.push_back(drop);
                break;
            }
        }
        return length;
    };
    std::vector<glm::vec3> forward, backward;
    const float forwardLength = walk(1, forward);
    const float backwardLength = walk(-1, backward);
    return forwardLength < backwardLength ? forward : backward;
}

} // namespace Moru
