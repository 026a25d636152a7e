#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include <glm/vec4.hpp>

#include "engine/Ref.h"
#include "engine/Texture.h"

namespace engine {

// A shader is only a name headless; materials refer to it for their keywords and
// properties to mean something to a window back end.
class Shader {
public:
    explicit Shader(std::string name) : m_Name(std::move(name)) {}
    const std::string& name() const { return m_Name; }

private:
    std::string m_Name;
};

// The built-in darkening shader of a raw image: the whole rect in "_Color" but for a clear
// hole. "_MaskType" 0: a circle, "_Origin" (centre x, centre y, radius) in the rect's local
// space; 1: a rectangle, "_Origin" (lower-left x, y, upper-right x, y), all zero for none.
inline constexpr const char* kHoleMaskShader = "UI/HoleMask";

class Shaders {
public:
    // Any name is accepted (content may name shaders we do not know); an unknown one is
    // logged once. The same name always gives the same shader.
    static const Shader* ByName(const std::string& name);
    static void Register(const std::string& name); // makes a name known (no log)
    static bool IsKnown(const std::string& name);
    static void Reset();
};

// Shader plus property values and keywords. Identity matters: a shared material is one
// object seen by every renderer using it; an instance is a copy of its own.
class Material : public Object {
public:
    using Property = std::variant<int, float, glm::vec4, Ref<Texture>>;
    enum class Kind { Int, Float, Color, Vector, Texture };

    explicit Material(const Shader* shader, std::string name = {});
    Material(const Material& other); // a copy: same values, new identity

    const std::string& name() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    const Shader* shader() const { return m_Shader; }
    void SetShader(const Shader* shader) { m_Shader = shader; }
    int renderQueue = 2000;

    void SetInt(const std::string& n, int v) { m_Props[n] = {Kind::Int, v}; }
    void SetFloat(const std::string& n, float v) { m_Props[n] = {Kind::Float, v}; }
    void SetColor(const std::string& n, const glm::vec4& v) { m_Props[n] = {Kind::Color, v}; }
    void SetVector(const std::string& n, const glm::vec4& v) { m_Props[n] = {Kind::Vector, v}; }
    void SetTexture(const std::string& n, Texture* t) { m_Props[n] = {Kind::Texture, Ref<Texture>(t)}; }
    // Reading a property of another kind, or one never set, gives the default.
    int GetInt(const std::string& n, int def = 0) const;
    float GetFloat(const std::string& n, float def = 0.f) const;
    glm::vec4 GetColor(const std::string& n, glm::vec4 def = glm::vec4(1.f)) const;
    glm::vec4 GetVector(const std::string& n, glm::vec4 def = glm::vec4(0.f)) const;
    Texture* GetTexture(const std::string& n) const;
    bool HasProperty(const std::string& n) const { return m_Props.count(n) != 0; }

    void EnableKeyword(const std::string& k) { m_Keywords.insert(k); }
    void DisableKeyword(const std::string& k) { m_Keywords.erase(k); }
    bool HasKeyword(const std::string& k) const { return m_Keywords.count(k) != 0; }
    const std::set<std::string>& Keywords() const { return m_Keywords; }

private:
    struct Slot {
        Kind kind;
        Property value;
    };
    std::string m_Name;
    const Shader* m_Shader;
    std::map<std::string, Slot> m_Props;
    std::set<std::string> m_Keywords;
};

// Shared material assets by name. The editor colour materials are built in; other names
// are created on first use (logged, so a typo in content shows).
class Materials {
public:
    static std::shared_ptr<Material> Get(const std::string& name);
    static std::shared_ptr<Material> Find(const std::string& name);
    static void Add(const std::string& name, std::shared_ptr<Material> material);
    static void Reset();
};

} // namespace engine
