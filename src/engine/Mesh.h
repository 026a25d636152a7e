#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Texture;
class Transform;

// Vertex data headless: positions, the first texture coordinates and the triangles of
// each sub-mesh (indices into the vertices).
struct Mesh {
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<std::vector<int>> subMeshes;
    int subMeshCount() const { return int(subMeshes.size()); }
};

// One input of a combination: a mesh and the transform whose local-to-world placement
// applies to it (none: as it is), then, when given, the world-to-local placement of
// `space` (a parent gathering its pieces in its own space).
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    Ref<Transform> transform;
    Ref<Transform> space;
};

// A new mesh of the inputs in order: one sub-mesh when merged (else one per input
// sub-mesh); with applyTransforms the vertices are put in world space.
std::shared_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& inputs, bool mergeSubMeshes,
                                    bool applyTransforms);

// Places textures side by side in rows on a square atlas of `size`, doubled up to
// maxSize while they do not fit, padding pixels apart; answers each texture's
// rectangle in atlas fractions (x, y, width, height) and the size used.
std::vector<glm::vec4> PackTextures(const std::vector<const Texture*>& textures, int padding, int size,
                                    int maxSize, int& usedSize);

// The mesh a mesh renderer on the same object draws.
class MeshFilter : public ComponentT<MeshFilter> {
public:
    std::shared_ptr<Mesh> sharedMesh;
    // Scene data: {"vertices": [[x, y, z], ...], "uv": [[u, v], ...], "triangles": [i, ...]}.
    void ReadFields(const FieldReader& f) override;
};

} // namespace engine
