#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Registry.h"

namespace engine {

class Scene;

// Read access to one component's fields in a scene or template document. The document
// tree itself is the reader's own: code that needs more than these accessors includes
// <nlohmann/json.hpp> for Raw().
class FieldReader {
public:
    explicit FieldReader(const nlohmann::json& fields) : m_Fields(fields) {}
    bool Has(const std::string& key) const;
    const nlohmann::json& Raw() const { return m_Fields; }
    const nlohmann::json* Find(const std::string& key) const;

    bool Bool(const std::string& key, bool def = false) const;
    int Int(const std::string& key, int def = 0) const;
    float Float(const std::string& key, float def = 0.f) const;
    std::string String(const std::string& key, const std::string& def = {}) const;
    glm::vec2 Vec2(const std::string& key, glm::vec2 def = glm::vec2(0.f)) const;
    glm::vec3 Vec3(const std::string& key, glm::vec3 def = glm::vec3(0.f)) const;
    glm::vec4 Vec4(const std::string& key, glm::vec4 def = glm::vec4(0.f)) const;
    std::vector<std::string> Strings(const std::string& key) const;
    std::vector<float> Floats(const std::string& key) const;
    // A value given by name: absent or empty keeps `def`; a name not in the list keeps
    // it too and logs "<what> \"<name>\"".
    template <class E>
    E Enum(const std::string& key, E def, std::initializer_list<std::pair<const char*, E>> names,
           const char* what) const {
        std::string s = String(key);
        if (s.empty()) return def;
        for (auto& [name, value] : names)
            if (s == name) return value;
        UnknownName(what, s);
        return def;
    }

private:
    void UnknownName(const char* what, const std::string& name) const;
    const nlohmann::json& m_Fields;
};

// Components that documents may name, by type name ("Moru.GameMgr").
class ComponentTypes {
public:
    static Registry<Component>& Get();
    template <class T> static void Register(const std::string& name) { Get().Register<T>(name); }
    static std::string NameOf(const Component& c);
};

// Layer names and numbers, from content (or the built-in defaults).
class Layers {
public:
    static int ByName(const std::string& name); // -1 when unknown
    static std::string Name(int layer);
    static uint32_t Mask(std::initializer_list<std::string> names);
    static void Set(int layer, const std::string& name);
    static void ResetDefaults();
};

// Scene and template documents: a JSON tree of named objects with components by type
// name and their fields:
//   {"name": "...", "tag": "...", "layer": "Default", "active": true,
//    "position": [x, y, z], "euler": [x, y, z], "scale": [x, y, z],
//    "components": [{"type": "TypeName", ...fields}], "children": [ ... ]}
// A scene document is {"name": "...", "objects": [ ... ]}.
// An unknown component type fails the whole document with a message naming it, and so
// do objects nested deeper than kMaxDepth levels.
class SceneDocument {
public:
    static constexpr int kMaxDepth = 256;
    // Builds a detached template tree (no callbacks run). Throws std::runtime_error.
    static std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& doc);
    // Builds the objects of a scene document as roots of scene and activates them.
    static void BuildScene(const nlohmann::json& doc, Scene* scene);
    // The same in two steps: every root detached (throws, and nothing has run, on any
    // fault), then placed in the scene and activated.
    static std::vector<std::unique_ptr<GameObject>> BuildRoots(const nlohmann::json& doc);
    static void PlaceRoots(std::vector<std::unique_ptr<GameObject>> roots, Scene* scene);
    static nlohmann::json ParseFile(const std::string& path); // throws with the path in the message
};

void RegisterEngineTypes();

} // namespace engine
