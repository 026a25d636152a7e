#pragma once
#include <vector>

#include <glm/vec3.hpp>

namespace Moru {

// The walk of a honeydew ant over the ring of waypoints on the surface: from a start,
// round the ring in whichever direction reaches the drop sooner, the drop last.
class RingRoute {
public:
    // Best distances the search starts from: the ants' own and the hint line's.
    static constexpr float AntSearch = 10000000.f;
    static constexpr float HintSearch = 100000.f;

    // The route from start to drop over ring (the last point followed by the first), not
    // counting the start. Ring points farther from the start than `searchFrom` are never
    // taken as the entry. Each direction walks at most one lap; a walk that does not reach
    // the drop within it leaves the drop out. The shorter walk wins, ties go backwards
    // (lengths without the last leg to the drop).
    static std::vector<glm::vec3> Compute(const glm::vec3& start, const glm::vec3& drop,
                                          const std::vector<glm::vec3>& ring, float searchFrom = AntSearch);
};

} // namespace Moru
