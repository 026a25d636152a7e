#include "engine/SceneDocument.h"

#include <climits>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/EngineSystems.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/UiSystems.h"

namespace engine {

using nlohmann::json;

// ---- FieldReader -----------------------------------------------------------------

bool FieldReader::Has(const std::string& key) const {
    return m_Fields.is_object() && m_Fields.contains(key);
}

const json* FieldReader::Find(const std::string& key) const {
    if (!m_Fields.is_object()) return nullptr;
    auto it = m_Fields.find(key);
    return it == m_Fields.end() || it->is_null() ? nullptr : &*it;
}
bool FieldReader::Bool(const std::string& key, bool def) const {
    const json* v = Find(key);
    if (!v) return def;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0.0;
    return def;
}
int FieldReader::Int(const std::string& key, int def) const {
    const json* v = Find(key);
    if (!v || !v->is_number()) return def;
    // A number no int can hold is no value of the field (and converting it is undefined).
    const double d = v->get<double>();
    if (!(d > double(INT_MIN) - 1.0 && d < double(INT_MAX) + 1.0)) {
        Log::Error("field \"" + key + "\": " + v->dump() + " is beyond the range of a whole number");
        return def;
    }
    return int(d);
}
float FieldReader::Float(const std::string& key, float def) const {
    const json* v = Find(key);
    return v && v->is_number() ? v->get<float>() : def;
}
std::string FieldReader::String(const std::string& key, const std::string& def) const {
    const json* v = Find(key);
    if (!v) return def;
    if (v->is_string()) return v->get<std::string>();
    return v->dump();
}
namespace {
template <int N> bool ReadVec(const json* v, float (&out)[N]) {
    if (!v || !v->is_array() || v->size() < size_t(N)) return false;
    for (int i = 0; i < N; ++i) {
        if (!(*v)[i].is_number()) return false;
        out[i] = (*v)[i].get<float>();
    }
    return true;
}
} // namespace
glm::vec2 FieldReader::Vec2(const std::string& key, glm::vec2 def) const {
    float f[2];
    return ReadVec<2>(Find(key), f) ? glm::vec2(f[0], f[1]) : def;
}
glm::vec3 FieldReader::Vec3(const std::string& key, glm::vec3 def) const {
    float f[3];
    return ReadVec<3>(Find(key), f) ? glm::vec3(f[0], f[1], f[2]) : def;
}
glm::vec4 FieldReader::Vec4(const std::string& key, glm::vec4 def) const {
    float f[4];
    return ReadVec<4>(Find(key), f) ? glm::vec4(f[0], f[1], f[2], f[3]) : def;
}
void FieldReader::UnknownName(const char* what, const std::string& name) const {
    Log::Error(std::string(what) + " \"" + name + "\"");
}
std::vector<std::string> FieldReader::Strings(const std::string& key) const {
    std::vector<std::string> out;
    if (const json* v = Find(key); v && v->is_array())
        for (auto& e : *v)
            if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}
std::vector<float> FieldReader::Floats(const std::string& key) const {
    std::vector<float> out;
    if (const json* v = Find(key); v && v->is_array())
        for (auto& e : *v)
            if (e.is_number()) out.push_back(e.get<float>());
    return out;
}

// ---- ComponentTypes ----------------------------------------------------------------

Registry<Component>& ComponentTypes::Get() {
    static Registry<Component> r;
    return r;
}
std::string ComponentTypes::NameOf(const Component& c) {
    return Get().NameOf(std::type_index(typeid(c)));
}

// ---- Layers ----------------------------------------------------------------------------

namespace {
std::map<int, std::string>& LayerTable() {
    static std::map<int, std::string> t;
    return t;
}
} // namespace

void Layers::ResetDefaults() {
    auto& t = LayerTable();
    t.clear();
    // Our own numbering; layer 10 carries the ants (dig markers react to it).
    const std::pair<int, const char*> defaults[] = {
        {0, "Default"},
        {1, "TransparentFX"},
        {2, "Ignore Raycast"},
        {4, "Water"},
        {5, "UI"},
        {8, "Targetable Object"},
        {9, "Egg"},
        {10, "Ant"},
        {11, "PGY"},
        {12, "Land"},
        {13, "Soil"},
        {14, "Plant"},
        {15, "Mine"},
        {16, "Meat"},
        {17, "MineLand"},
        {18, "CollectPlane"},
        {19, "RayHit"},
        {20, "HallFood"},
        {21, "Monster"},
        {22, "Treasure"},
    };
    for (auto& [n, name] : defaults)
        t[n] = name;
}
int Layers::ByName(const std::string& name) {
    if (LayerTable().empty()) ResetDefaults();
    for (auto& [n, s] : LayerTable())
        if (s == name) return n;
    return -1;
}
std::string Layers::Name(int layer) {
    if (LayerTable().empty()) ResetDefaults();
    auto it = LayerTable().find(layer);
    return it == LayerTable().end() ? std::string() : it->second;
}
uint32_t Layers::Mask(std::initializer_list<std::string> names) {
    uint32_t m = 0;
    for (auto& n : names) {
        int l = ByName(n);
        if (l >= 0 && l < 32) m |= 1u << l;
    }
    return m;
}
void Layers::Set(int layer, const std::string& name) {
    if (LayerTable().empty()) ResetDefaults();
    if (layer >= 0 && layer < 32) LayerTable()[layer] = name;
}

// ---- SceneDocument -----------------------------------------------------------------

namespace {
void ApplyObjectFields(GameObject& o, const json& d) {
    if (auto it = d.find("tag"); it != d.end() && it->is_string()) o.SetTag(it->get<std::string>());
    if (auto it = d.find("layer"); it != d.end()) {
        if (it->is_number_integer()) {
            o.SetLayer(it->get<int>());
        } else if (it->is_string()) {
            int l = Layers::ByName(it->get<std::string>());
            if (l < 0)
                throw std::runtime_error("unknown layer \"" + it->get<std::string>() + "\" on object " +
                                         o.name());
            o.SetLayer(l);
        }
    }
    FieldReader f(d);
    Transform* t = o.transform();
    if (f.Has("position")) t->SetLocalPosition(f.Vec3("position"));
    if (f.Has("euler")) t->SetLocalEuler(f.Vec3("euler"));
    if (f.Has("scale")) t->SetLocalScale(f.Vec3("scale", glm::vec3(1.f)));
}

// Builds the object (inactive) with its components and children; callers activate.
// `depth` counts the object's own level, the document's top object being 1.
void BuildInto(GameObject& o, const json& d, int depth) {
    if (depth > SceneDocument::kMaxDepth)
        throw std::runtime_error("objects are nested more than " + std::to_string(SceneDocument::kMaxDepth) +
                                 " levels deep (below \"" + (o.parent() ? o.parent()->name() : o.name()) +
                                 "\")");
    if (!d.is_object()) throw std::runtime_error("object entry is not a JSON object");
    ApplyObjectFields(o, d);
    if (auto it = d.find("components"); it != d.end()) {
        if (!it->is_array()) throw std::runtime_error("\"components\" of " + o.name() + " is not a list");
        for (auto& cd : *it) {
            std::string type = cd.value("type", "");
            if (type.empty()) throw std::runtime_error("a component of " + o.name() + " has no \"type\"");
            auto c = ComponentTypes::Get().TryCreate(type);
            if (!c) throw std::runtime_error("unknown component type \"" + type + "\" on object " + o.name());
            // A transform kind (a rect transform) replaces the object's transform.
            if (dynamic_cast<Transform*>(c.get())) {
                Component* t =
                    o.ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(c.release())));
                t->ReadFields(FieldReader(cd));
                continue;
            }
            c->ReadFields(FieldReader(cd));
            // Any component may start switched off.
            if (auto e = cd.find("enabled"); e != cd.end() && e->is_boolean()) c->SetEnabled(e->get<bool>());
            o.Attach(std::move(c));
        }
    }
    if (auto it = d.find("children"); it != d.end()) {
        if (!it->is_array()) throw std::runtime_error("\"children\" of " + o.name() + " is not a list");
        for (auto& ch : *it) {
            std::string name = ch.value("name", "GameObject");
            // Children are created inactive-in-tree because the root is not placed yet.
            GameObject* child = GameObject::Create(name, &o);
            BuildInto(*child, ch, depth + 1);
        }
    }
    for (size_t i = 0; i < o.Components().size(); ++i)
        o.Components()[i]->OnDocumentBuilt();
    // "active" last, so a deactivated object's subtree is complete.
    if (auto it = d.find("active"); it != d.end() && it->is_boolean() && !it->get<bool>()) o.SetActive(false);
}
} // namespace

std::unique_ptr<GameObject> SceneDocument::BuildTemplate(const json& doc) {
    if (!doc.is_object()) throw std::runtime_error("template document is not a JSON object");
    auto root = GameObject::CreateDetached(doc.value("name", "GameObject"));
    BuildInto(*root, doc, 1);
    return root;
}

void SceneDocument::BuildScene(const json& doc, Scene* scene) {
    PlaceRoots(BuildRoots(doc), scene);
}

std::vector<std::unique_ptr<GameObject>> SceneDocument::BuildRoots(const json& doc) {
    if (!doc.is_object()) throw std::runtime_error("scene document is not a JSON object");
    auto it = doc.find("objects");
    if (it == doc.end() || !it->is_array())
        throw std::runtime_error("scene document has no \"objects\" list");
    // Every root detached first, so an error leaves the scene empty and no callback has
    // run.
    std::vector<std::unique_ptr<GameObject>> roots;
    for (auto& od : *it)
        roots.push_back(BuildTemplate(od));
    return roots;
}

void SceneDocument::PlaceRoots(std::vector<std::unique_ptr<GameObject>> roots, Scene* scene) {
    for (auto& r : roots) {
        GameObject* raw = r.get();
        raw->m_Scene = scene;
        scene->m_Roots.push_back(std::move(r));
        GameObject::HierarchyChanged();
        raw->RefreshActiveInTree();
        if (raw->IsActiveInTree()) World::Activate(*raw);
    }
}

json SceneDocument::ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return json::parse(ss.str());
    } catch (const json::exception& e) {
        throw std::runtime_error("bad JSON in " + path + ": " + e.what());
    }
}

void RegisterEngineTypes() {
    ComponentTypes::Register<Transform>("Transform");
    RegisterEngineSystemTypes();
    RegisterUiTypes();
}

} // namespace engine
