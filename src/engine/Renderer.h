#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Texture.h"

namespace engine {

struct Mesh;
class Transform;

// Something that draws with materials. SharedMaterials() are the assets as assigned;
// Materials() hands out this renderer's own copies, made on first use, so a write
// through them changes only this renderer.
class Renderer : public ComponentT<Renderer> {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    const std::vector<std::shared_ptr<engine::Material>>& SharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>> materials);
    const std::vector<std::shared_ptr<engine::Material>>& Materials();
    engine::Material* SharedMaterial() const { return m_Materials.empty() ? nullptr : m_Materials[0].get(); }
    engine::Material* Material(); // first instance
    void SetSharedMaterial(std::shared_ptr<engine::Material> material);
    void SetMaterialAt(size_t index, std::shared_ptr<engine::Material> material);
    bool HasInstances() const { return m_Instanced; }

    int sortOrder = 0;
    // The local box the renderer covers, for the window's outline of it; without one the
    // object's box collider or a unit box stands in.
    bool hasBounds = false;
    glm::vec3 boundsCenter{0.f};
    glm::vec3 boundsSize{1.f};

    void OnEnabled() override;
    void OnDisabled() override;
    void ReadFields(const FieldReader& f) override;

    // Enabled renderers on active objects, in enable order; f must not enable or
    // disable renderers.
    template <class F> static void EachEnabled(F&& f) {
        for (auto& r : LiveList())
            if (Renderer* c = r.Get()) f(c);
    }

private:
    static std::vector<Ref<Renderer>>& LiveList();
    std::vector<std::shared_ptr<engine::Material>> m_Materials;
    bool m_Instanced = false;
};

class MeshRenderer : public ComponentT<MeshRenderer, Renderer> {
public:
    std::string mesh; // mesh asset name
    void ReadFields(const FieldReader& f) override;
};

class SkinnedMeshRenderer : public ComponentT<SkinnedMeshRenderer, Renderer> {
public:
    std::string mesh;
    // The vertex data and the bones it is skinned to (headless: data only).
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    void ReadFields(const FieldReader& f) override;
};

// A sprite drawn in the world (progress bars over units).
class SpriteView : public ComponentT<SpriteView, Renderer> {
public:
    Sprite sprite;
    glm::vec4 color{1.f};
    bool flipX = false, flipY = false;
    void SetSpriteName(const std::string& name) { sprite = Sprite{name, {}, {}}; }
    void ReadFields(const FieldReader& f) override;
};

// A polyline in world or local space.
class Line : public ComponentT<Line, Renderer> {
public:
    bool worldSpace = true;
    float startWidth = 1.f, endWidth = 1.f;
    glm::vec4 startColor{1.f}, endColor{1.f};
    bool loop = false;

    void SetPointCount(int n);
    int PointCount() const { return int(m_Points.size()); }
    void SetPoint(int i, const glm::vec3& p);
    glm::vec3 Point(int i) const;
    void SetPoints(const std::vector<glm::vec3>& points) { m_Points = points; }
    const std::vector<glm::vec3>& Points() const { return m_Points; }
    // Points as the renderer draws them, in world space.
    std::vector<glm::vec3> WorldPoints() const;

    void ReadFields(const FieldReader& f) override;

private:
    std::vector<glm::vec3> m_Points;
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
TextAlign ParseTextAlign(const std::string& text, TextAlign def);

// A label in the world (cool-down counters, floating numbers); facing the camera is up
// to the game.
class WorldText : public ComponentT<WorldText, Renderer> {
public:
    std::string text;
    float fontSize = 1.f;
    glm::vec4 color{1.f};
    TextAlign alignment = TextAlign::MiddleCenter;
    bool richText = true;
    std::string font;
    void ReadFields(const FieldReader& f) override;
};

void RegisterRenderTypes();

} // namespace engine
