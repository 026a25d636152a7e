#pragma once
#include <deque>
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
#include "engine/JsonDoc.h"
#include "engine/Registry.h"

namespace engine {

class Scene;

// A JSON text and its parsed form, read without a document tree: the scene and template
// documents' builders walk it directly.
class ParsedDocument {
public:
    // Null, with the reason, when the text is not one JSON value.
    static std::shared_ptr<const ParsedDocument> FromText(std::string text, std::string& error);
    // Throws std::runtime_error naming the path when it cannot be read or parsed.
    static std::shared_ptr<const ParsedDocument> FromFile(const std::string& path);
    const JsonDoc& Doc() const { return m_Doc; }
    const JsonNode& Root() const { return m_Doc.Root(); }

    ParsedDocument(const ParsedDocument&) = delete;
    ParsedDocument& operator=(const ParsedDocument&) = delete;

private:
    ParsedDocument() = default;
    std::string m_Text; // the nodes point into it
    JsonDoc m_Doc;
};

// Read access to one component's fields in a scene or template document. Code that
// needs more than these accessors includes <nlohmann/json.hpp> for Find() and Raw(),
// which make the value as a document tree when they are first asked.
class FieldReader {
public:
    FieldReader(const JsonDoc& doc, const JsonNode& fields);
    // Fields made as a tree (code and tests), read through their text.
    explicit FieldReader(const nlohmann::json& fields);
    ~FieldReader();
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    bool Has(std::string_view key) const;
    const nlohmann::json& Raw() const;
    // Null when the field is absent or null.
    const nlohmann::json* Find(std::string_view key) const;

    bool Bool(std::string_view key, bool def = false) const;
    int Int(std::string_view key, int def = 0) const;
    float Float(std::string_view key, float def = 0.f) const;
    std::string String(std::string_view key, const std::string& def = {}) const;
    glm::vec2 Vec2(std::string_view key, glm::vec2 def = glm::vec2(0.f)) const;
    glm::vec3 Vec3(std::string_view key, glm::vec3 def = glm::vec3(0.f)) const;
    glm::vec4 Vec4(std::string_view key, glm::vec4 def = glm::vec4(0.f)) const;
    std::vector<std::string> Strings(std::string_view key) const;
    std::vector<float> Floats(std::string_view key) const;
    // The [x, y, z] elements of a list field, in order; `refused` counts the elements that
    // are not three numbers.
    std::vector<glm::vec3> Vec3List(std::string_view key, size_t& refused) const;
    // Reads an object-valued field in place through `read` (no tree made); false, and
    // `read` not called, when the field is absent, null or no object.
    template <class F> bool WithObject(std::string_view key, F&& read) const {
        const JsonNode* v = Value(key);
        if (!v || v->kind != JsonNode::Object) return false;
        read(FieldReader(*m_Doc, *v));
        return true;
    }
    // A value given by name: absent or empty keeps `def`; a name not in the list keeps
    // it too and logs "<what> \"<name>\"".
    template <class E>
    E Enum(std::string_view key, E def, std::initializer_list<std::pair<const char*, E>> names,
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
    // The member of that name (the last, as a tree keeps it), null or not; null when absent.
    const JsonNode* Member(std::string_view key) const;
    // The member when it is there and not null.
    const JsonNode* Value(std::string_view key) const;
    std::shared_ptr<const ParsedDocument> m_Own; // fields made as a tree, as text
    const JsonDoc* m_Doc = nullptr;
    const JsonNode* m_Fields = nullptr;
    mutable std::unique_ptr<std::deque<nlohmann::json>> m_Made; // trees Find and Raw made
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
    // Values in a document's text: enough for objects kMaxDepth deep (each level an
    // object and its list of children), so deeper objects fail with their own message.
    static constexpr int kMaxTextDepth = 2 * kMaxDepth + 8;
    // Builds a detached template tree (no callbacks run). Throws std::runtime_error.
    static std::unique_ptr<GameObject> BuildTemplate(const JsonDoc& doc, const JsonNode& root);
    static std::unique_ptr<GameObject> BuildTemplate(const ParsedDocument& doc) {
        return BuildTemplate(doc.Doc(), doc.Root());
    }
    // A document made as a tree (code and tests), read through its text.
    static std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& doc);
    // Builds the objects of a scene document as roots of scene and activates them.
    static void BuildScene(const ParsedDocument& doc, Scene* scene);
    static void BuildScene(const nlohmann::json& doc, Scene* scene);
    // The same in two steps: every root detached (throws, and nothing has run, on any
    // fault), then placed in the scene and activated.
    static std::vector<std::unique_ptr<GameObject>> BuildRoots(const ParsedDocument& doc);
    static void PlaceRoots(std::vector<std::unique_ptr<GameObject>> roots, Scene* scene);
    // Whether a document is a scene's ({"objects": ...}) rather than a template's.
    static bool IsScene(const ParsedDocument& doc);
};

void RegisterEngineTypes();

} // namespace engine
