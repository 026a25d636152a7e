/*
 * Joins meshes into one, lays textures out on an atlas and reads a mesh from scene data. The two
 * free functions keep the order of their inputs, so a caller can match results to inputs by index.
 * The scene reader builds its mesh aside and hands it over only once the data has been checked.
 */
#include "engine/Mesh.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "engine/Texture.h"
#include "engine/Transform.h"

namespace engine {

std::shared_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& inputs, bool mergeSubMeshes,
                                    bool applyTransforms) {
    auto out = std::make_shared<Mesh>();
    // When merging, this one sub-mesh takes the triangles of every input, and it exists even if
    // there are none.
    if (mergeSubMeshes) out->subMeshes.emplace_back();
    for (const auto& in : inputs) {
        if (!in.mesh) continue;
        const int base = int(out->vertices.size());
        const Transform* t = applyTransforms ? in.transform.Get() : nullptr;
        const Transform* space = applyTransforms ? in.space.Get() : nullptr;
        for (const auto& v : in.mesh->vertices) {
            const glm::vec3 world = t ? t->LocalToWorld(v) : v;
            out->vertices.push_back(space ? space->WorldToLocal(world) : world);
        }
        // Missing coordinates are filled with zero, so uv stays as long as vertices and later
        // inputs keep their coordinates on the right vertices.
        for (size_t i = 0; i < in.mesh->vertices.size(); ++i)
            out->uv.push_back(i < in.mesh->uv.size() ? in.mesh->uv[i] : glm::vec2(0.f));
        for (const auto& sub : in.mesh->subMeshes) {
            if (!mergeSubMeshes) out->subMeshes.emplace_back();
            auto& dst = out->subMeshes.back();
            // Indices count from the input's own first vertex. If 4 vertices came before, base is
            // 4 and index 2 becomes 6.
            for (int index : sub)
                dst.push_back(base + index);
        }
    }
    return out;
}

std::vector<glm::vec4> PackTextures(const std::vector<const Texture*>& textures, int padding, int size,
                                    int maxSize, int& usedSize) {
    std::vector<glm::ivec4> placed(textures.size());
    auto fits = [&](int side) {
        int x = 0, y = 0, rowHeight = 0;
        for (size_t i = 0; i < textures.size(); ++i) {
            // A null texture takes no area but keeps its place, so rectangles still match the
            // inputs by index.
            const int w = textures[i] ? textures[i]->width() : 0;
            const int h = textures[i] ? textures[i]->height() : 0;
            // Padding lies between neighbours only, so a texture may end exactly at the edge. The
            // x > 0 test keeps a row from being closed while it is still empty.
            if (x > 0 && x + w > side) {
                x = 0;
                y += rowHeight + padding;
                rowHeight = 0;
            }
            if (w > side || y + h > side) return false;
            placed[i] = {x, y, w, h};
            x += w + padding;
            rowHeight = std::max(rowHeight, h);
        }
        return true;
    };
    // At least 1, since 0 would stay 0 when doubled and is the divisor below. Two 64x64 textures
    // without padding at size 64 put the second at y = 64, which does not fit; at 128 it goes to x
    // = 64, giving the rectangle (0.5, 0, 0.5, 0.5).
    int side = std::max(1, size);
    while (!fits(side) && side < maxSize)
        side = std::min(side * 2, maxSize);
    usedSize = side;
    std::vector<glm::vec4> rects;
    for (const auto& p : placed)
        rects.push_back(glm::vec4(p) / float(side));
    return rects;
}

void MeshFilter::ReadFields(const FieldReader& f) {
    const auto& raw = f.Raw();
    if (!raw.contains("vertices")) return;
    auto number = [](const nlohmann::json& j) { return j.is_number(); };
    auto mesh = std::make_shared<Mesh>();
    bool ok = raw["vertices"].is_array();
    if (ok)
        for (const auto& v : raw["vertices"]) {
            ok = v.is_array() && v.size() == 3 && number(v[0]) && number(v[1]) && number(v[2]);
            if (!ok) break;
            mesh->vertices.emplace_back(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        }
    if (ok && raw.contains("uv")) {
        ok = raw["uv"].is_array();
        // When the value is not an array, the loop runs over an empty one and ok stays false.
        for (const auto& v : ok ? raw["uv"] : nlohmann::json::array()) {
            ok = v.is_array() && v.size() == 2 && number(v[0]) && number(v[1]);
            if (!ok) break;
            mesh->uv.emplace_back(v[0].get<float>(), v[1].get<float>());
        }
    }
    // Added even without "triangles", so a mesh read here has exactly one sub-mesh.
    mesh->subMeshes.emplace_back();
    if (ok && raw.contains("triangles")) {
        ok = raw["triangles"].is_array();
        for (const auto& i : ok ? raw["triangles"] : nlohmann::json::array()) {
            // The range check needs the final vertex count, so triangles are read after the
            // vertices.
            ok = i.is_number_integer() && i.get<int>() >= 0 && i.get<int>() < int(mesh->vertices.size());
            if (!ok) break;
            mesh->subMeshes.back().push_back(i.get<int>());
        }
    }
    if (!ok) {
        Log::Error("MeshFilter: malformed vertices, uv or triangles; the mesh is left empty");
        return;
    }
    sharedMesh = std::move(mesh);
}

} // namespace engine
