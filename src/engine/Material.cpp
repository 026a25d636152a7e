#include "engine/Material.h"

#include "engine/Log.h"

namespace engine {

namespace {
struct ShaderState {
    std::map<std::string, std::unique_ptr<Shader>> shaders;
    std::set<std::string> known;
    std::set<std::string> warned; // unknown names already logged in this run
    std::map<std::string, std::shared_ptr<Material>> materials;
    bool builtIns = false;
};
ShaderState& MaterialStore() {
    static ShaderState s;
    return s;
}

const char* const kBuiltInShaders[] = {"Standard",     "Unlit/Color",     "Unlit/Texture",
                                       "UI/Default",   "Sprites/Default", "Particles/Standard",
                                       "Text/Default", kHoleMaskShader};

// The flag is set before the work because ByName below calls back into this function; set
// afterwards, it would recurse without end. The names go in before the editor materials, so
// looking up "Unlit/Color" logs no warning.
void EnsureBuiltIns() {
    auto& s = MaterialStore();
    if (s.builtIns) return;
    s.builtIns = true;
    for (auto* n : kBuiltInShaders)
        s.known.insert(n);
    struct Editor {
        const char* name;
        glm::vec4 color;
    };
    const Editor editors[] = {{"Material/Editor/Mat_Green", {0.f, 1.f, 0.f, 1.f}},
                              {"Material/Editor/Mat_Red", {1.f, 0.f, 0.f, 1.f}},
                              {"Material/Editor/Mat_Black", {0.f, 0.f, 0.f, 1.f}},
                              {"Material/Editor/Mat_Gray", {0.5f, 0.5f, 0.5f, 1.f}}};
    for (auto& e : editors) {
        auto m = std::make_shared<Material>(Shaders::ByName("Unlit/Color"), e.name);
        m->SetColor("_Color", e.color);
        s.materials[e.name] = m;
    }
}
} // namespace

const Shader* Shaders::ByName(const std::string& name) {
    auto& s = MaterialStore();
    EnsureBuiltIns();
    // A known name never reaches the insert, and an unknown one is inserted, and so logged, only
    // the first time.
    if (!s.known.count(name) && s.warned.insert(name).second)
        Log::Warn("shader \"" + name + "\" is unknown; drawn as the default");
    auto& slot = s.shaders[name];
    if (!slot) slot = std::make_unique<Shader>(name);
    return slot.get();
}

void Shaders::Register(const std::string& name) {
    EnsureBuiltIns();
    MaterialStore().known.insert(name);
}

// Asks without side effects on the name: one that ByName has already served still counts as
// unknown until it is registered.
bool Shaders::IsKnown(const std::string& name) {
    EnsureBuiltIns();
    return MaterialStore().known.count(name) != 0;
}

// Shaders stay (materials elsewhere may still point at them); known names, the
// once-per-name warnings and the material assets go back to the start of a run.
void Shaders::Reset() {
    auto& s = MaterialStore();
    s.known.clear();
    s.warned.clear();
    // Drops only the store's share. A material held elsewhere lives on, but the next lookup of a
    // built-in name gives a new object.
    s.materials.clear();
    s.builtIns = false;
}

Material::Material(const Shader* shader, std::string name)
    : m_Name(std::move(name)), m_Shader(shader ? shader : Shaders::ByName("Standard")) {}

// The properties and keywords are copied, so later changes to one material do not show in the
// other; both still refer to the same shader and textures.
Material::Material(const Material& other)
    : Object(other), renderQueue(other.renderQueue), m_Name(other.m_Name), m_Shader(other.m_Shader),
      m_Props(other.m_Props), m_Keywords(other.m_Keywords) {}

// Nothing is converted: after SetFloat("x", 2), GetInt("x", 5) gives 5. Checking the kind first
// also keeps std::get from throwing on another alternative.
int Material::GetInt(const std::string& n, int def) const {
    auto it = m_Props.find(n);
    return it != m_Props.end() && it->second.kind == Kind::Int ? std::get<int>(it->second.value) : def;
}
float Material::GetFloat(const std::string& n, float def) const {
    auto it = m_Props.find(n);
    return it != m_Props.end() && it->second.kind == Kind::Float ? std::get<float>(it->second.value) : def;
}
// Colours and vectors are both stored as vec4, so only the kind tells them apart: a value set by
// SetVector reads here as the default.
glm::vec4 Material::GetColor(const std::string& n, glm::vec4 def) const {
    auto it = m_Props.find(n);
    return it != m_Props.end() && it->second.kind == Kind::Color ? std::get<glm::vec4>(it->second.value)
                                                                 : def;
}
glm::vec4 Material::GetVector(const std::string& n, glm::vec4 def) const {
    auto it = m_Props.find(n);
    return it != m_Props.end() && it->second.kind == Kind::Vector ? std::get<glm::vec4>(it->second.value)
                                                                  : def;
}
Texture* Material::GetTexture(const std::string& n) const {
    auto it = m_Props.find(n);
    return it != m_Props.end() && it->second.kind == Kind::Texture
               ? std::get<Ref<Texture>>(it->second.value).Get()
               : nullptr;
}

std::shared_ptr<Material> Materials::Find(const std::string& name) {
    EnsureBuiltIns();
    auto it = MaterialStore().materials.find(name);
    return it == MaterialStore().materials.end() ? nullptr : it->second;
}

std::shared_ptr<Material> Materials::Get(const std::string& name) {
    if (auto m = Find(name)) return m;
    Log::Error("material \"" + name + "\" is unknown; using a default material of that name");
    auto m = std::make_shared<Material>(Shaders::ByName("Standard"), name);
    MaterialStore().materials[name] = m;
    return m;
}

// Replaces an entry of the same name; whoever holds the earlier material keeps it.
void Materials::Add(const std::string& name, std::shared_ptr<Material> material) {
    EnsureBuiltIns();
    MaterialStore().materials[name] = std::move(material);
}

// The store is shared, so this also forgets names made known through Shaders::Register.
void Materials::Reset() {
    Shaders::Reset();
}

} // namespace engine
