/*
 * Keeps the list of live renderers, manages their materials, and loads renderers, lines, sprites
 * and labels from scene fields. Materials stay shared until Materials() is first called, which
 * swaps copies into the same vector; m_Instanced records which state the vector is in. The
 * ReadFields overrides run the base version first, then pass current values as fallbacks, so a
 * field that is absent generally leaves its member as it was.
 */
#include "engine/Renderer.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"

namespace engine {

// A copy starts from the source's materials as shared ones and makes its own
// instances again on first write access.
Renderer::Renderer(const Renderer& other)
    : ComponentT<Renderer>(other), sortOrder(other.sortOrder), hasBounds(other.hasBounds),
      boundsCenter(other.boundsCenter), boundsSize(other.boundsSize), m_Materials(other.m_Materials) {}

// A function-local static is built on first call, so it exists even if a renderer is enabled
// during static initialisation.
std::vector<Ref<Renderer>>& Renderer::LiveList() {
    static std::vector<Ref<Renderer>> list;
    return list;
}

void Renderer::OnEnabled() {
    LiveList().emplace_back(this);
}

void Renderer::OnDisabled() {
    // Also drops entries whose object is gone; the survivors keep their enable order.
    std::erase_if(LiveList(), [this](const Ref<Renderer>& r) { return !r || r.Is(this); });
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>> materials) {
    m_Materials = std::move(materials);
    // Makes the next Materials() call copy the new assets instead of handing them out for writing.
    m_Instanced = false;
}

void Renderer::SetSharedMaterial(std::shared_ptr<engine::Material> material) {
    if (m_Materials.empty())
        m_Materials.push_back(std::move(material));
    else
        m_Materials[0] = std::move(material);
    m_Instanced = false;
}

void Renderer::SetMaterialAt(size_t index, std::shared_ptr<engine::Material> material) {
    // Growing past the end leaves null slots: index 3 on a one-entry list gives four slots, with 1
    // and 2 null. m_Instanced is untouched, so after instancing the given material is used as is,
    // uncopied.
    if (index >= m_Materials.size()) m_Materials.resize(index + 1);
    m_Materials[index] = std::move(material);
}

const std::vector<std::shared_ptr<engine::Material>>& Renderer::Materials() {
    if (!m_Instanced) {
        for (auto& m : m_Materials) {
            // Null slots stay in place so indices still match the shared list.
            if (!m) continue;
            auto copy = std::make_shared<engine::Material>(*m);
            copy->SetName(m->name() + " (Instance)");
            m = std::move(copy);
        }
        m_Instanced = true;
    }
    return m_Materials;
}

// Instances every slot, not just the first. The result is null for an empty list or empty first
// slot, and the renderer keeps ownership.
engine::Material* Renderer::Material() {
    auto& all = Materials();
    return all.empty() ? nullptr : all[0].get();
}

void Renderer::ReadFields(const FieldReader& f) {
    sortOrder = f.Int("sortOrder", sortOrder);
    if (f.Has("materials")) {
        std::vector<std::shared_ptr<engine::Material>> mats;
        for (auto& name : f.Strings("materials"))
            mats.push_back(Materials::Get(name));
        SetSharedMaterials(std::move(mats));
    }
    if (f.Has("enabled")) SetEnabled(f.Bool("enabled", true));
    if (f.WithObject("bounds", [&](const FieldReader& box) {
            boundsCenter = box.Vec3("center", boundsCenter);
            boundsSize = box.Vec3("size", boundsSize);
        }))
        hasBounds = true;
}

void MeshRenderer::ReadFields(const FieldReader& f) {
    Renderer::ReadFields(f);
    mesh = f.String("mesh", mesh);
}

void SkinnedMeshRenderer::ReadFields(const FieldReader& f) {
    Renderer::ReadFields(f);
    mesh = f.String("mesh", mesh);
}

void SpriteView::ReadFields(const FieldReader& f) {
    Renderer::ReadFields(f);
    if (f.Has("sprite")) SetSpriteName(f.String("sprite"));
    color = f.Vec4("color", color);
    flipX = f.Bool("flipX", flipX);
    flipY = f.Bool("flipY", flipY);
}

void Line::SetPointCount(int n) {
    // A negative count becomes 0, since a cast to size_t would make it huge. Growing keeps
    // existing points and adds zeros.
    m_Points.resize(size_t(n < 0 ? 0 : n), glm::vec3(0.f));
}

void Line::SetPoint(int i, const glm::vec3& p) {
    if (i < 0 || i >= PointCount()) {
        Log::Error("line: point " + std::to_string(i) + " is outside 0.." + std::to_string(PointCount() - 1));
        return;
    }
    m_Points[size_t(i)] = p;
}

glm::vec3 Line::Point(int i) const {
    return i >= 0 && i < PointCount() ? m_Points[size_t(i)] : glm::vec3(0.f);
}

std::vector<glm::vec3> Line::WorldPoints() const {
    // World-space points, or those of a line with no transform, are returned as stored.
    if (worldSpace || !transform()) return m_Points;
    std::vector<glm::vec3> out;
    out.reserve(m_Points.size());
    for (auto& p : m_Points)
        out.push_back(transform()->LocalToWorld(p));
    return out;
}

void Line::ReadFields(const FieldReader& f) {
    Renderer::ReadFields(f);
    worldSpace = f.Bool("worldSpace", worldSpace);
    // The specific key wins over "width", which wins over the current value: width 3 with endWidth
    // 1 gives 3 and 1.
    startWidth = f.Float("startWidth", f.Float("width", startWidth));
    endWidth = f.Float("endWidth", f.Float("width", endWidth));
    startColor = f.Vec4("startColor", startColor);
    endColor = f.Vec4("endColor", endColor);
    loop = f.Bool("loop", loop);
    // A missing key keeps the old points, while an empty array clears them. Entries without
    // exactly three elements are skipped, so later points move up.
    if (auto* pts = f.Find("points"); pts && pts->is_array()) {
        m_Points.clear();
        for (auto& p : *pts)
            if (p.is_array() && p.size() == 3)
                m_Points.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    }
}

TextAlign ParseTextAlign(const std::string& t, TextAlign def) {
    // Must stay in TextAlign's order, because the index is cast to the enum: "MiddleCenter" is at
    // 4, as is TextAlign::MiddleCenter.
    static const char* const names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                        "LowerLeft",  "LowerCenter",  "LowerRight"};
    for (int i = 0; i < 9; ++i)
        if (t == names[i]) return TextAlign(i);
    // Empty text counts as unset and yields def without an error.
    if (!t.empty()) Log::Error("unknown text alignment \"" + t + "\"");
    return def;
}

void WorldText::ReadFields(const FieldReader& f) {
    Renderer::ReadFields(f);
    text = f.String("text", text);
    fontSize = f.Float("fontSize", fontSize);
    color = f.Vec4("color", color);
    alignment = ParseTextAlign(f.String("alignment"), alignment);
    richText = f.Bool("richText", richText);
    font = f.String("font", font);
}

} // namespace engine
