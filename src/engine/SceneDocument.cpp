/*
 * Parses JSON text into node documents, reads typed fields from them and builds trees of game
 * objects with their components. A scene load runs from ParsedDocument through BuildRoots, where
 * BuildInto recurses over each object, to PlaceRoots, which hands the finished roots to the scene
 * and activates them. Component types are found by name in a registry, so they must be registered
 * before a document that uses them is built; layer names come from a table filled on first use.
 * Broken structure throws, while the typed field getters fall back to the caller's default.
 */
#include "engine/SceneDocument.h"

#include <charconv>
#include <climits>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/EngineSystems.h"
#include "engine/KindTest.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/UiSystems.h"

namespace engine {

using nlohmann::json;

// ---- parsed documents ------------------------------------------------------------

std::shared_ptr<const ParsedDocument> ParsedDocument::FromText(std::string text, std::string& error) {
    std::shared_ptr<ParsedDocument> doc(new ParsedDocument());
    // Moved in before parsing, so that Parse reads the string this document keeps and not one that
    // dies with the caller.
    doc->m_Text = std::move(text);
    if (!doc->m_Doc.Parse(doc->m_Text, error, SceneDocument::kMaxTextDepth)) return nullptr;
    return doc;
}

std::shared_ptr<const ParsedDocument> ParsedDocument::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Unlike FromText, this reports failure by throwing, with the path in the message, so a
    // returned pointer is not null.
    if (!in) throw std::runtime_error("cannot open " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    auto doc = FromText(ss.str(), error);
    if (!doc) throw std::runtime_error("bad JSON in " + path + ": " + error);
    return doc;
}

namespace {

// A number as the document tree keeps it: whole numbers as 64-bit integers (unsigned past
// the signed range), the others (and whole numbers past both) as doubles.
json NumberOf(const JsonNode& n) {
    // The signed type is tried first: 42 fits it, 18446744073709551615 overflows it but fits the
    // unsigned one, and a longer whole number ends up as a double. Comparing the end pointer
    // refuses a parse that stopped partway through the text.
    const std::string_view t = n.text;
    if (n.integral) {
        int64_t i = 0;
        if (auto r = std::from_chars(t.data(), t.data() + t.size(), i);
            r.ec == std::errc() && r.ptr == t.data() + t.size())
            return json(i);
        uint64_t u = 0;
        if (auto r = std::from_chars(t.data(), t.data() + t.size(), u);
            r.ec == std::errc() && r.ptr == t.data() + t.size())
            return json(u);
    }
    double d = 0.0;
    std::from_chars(t.data(), t.data() + t.size(), d);
    return json(d);
}

// Makes the same attempts as NumberOf without building a tree value. Whole numbers pass through
// 64-bit integers, so 9007199254740993, which a double cannot hold exactly, reaches a 64-bit T
// intact.
template <class T> T NumberAs(const JsonNode& n) {
    const std::string_view t = n.text;
    if (n.integral) {
        int64_t i = 0;
        if (auto r = std::from_chars(t.data(), t.data() + t.size(), i);
            r.ec == std::errc() && r.ptr == t.data() + t.size())
            return static_cast<T>(i);
        uint64_t u = 0;
        if (auto r = std::from_chars(t.data(), t.data() + t.size(), u);
            r.ec == std::errc() && r.ptr == t.data() + t.size())
            return static_cast<T>(u);
    }
    double d = 0.0;
    std::from_chars(t.data(), t.data() + t.size(), d);
    return static_cast<T>(d);
}

// The tree of a node, for the few readers that want one.
json TreeOf(const JsonDoc& doc, const JsonNode& n) {
    switch (n.kind) {
    case JsonNode::Null:
        return nullptr;
    case JsonNode::False:
        return false;
    case JsonNode::True:
        return true;
    case JsonNode::Number:
        return NumberOf(n);
    case JsonNode::String:
        return std::string(n.text);
    case JsonNode::Array: {
        json a = json::array();
        for (const JsonNode* e = doc.First(n); e; e = doc.Next(*e))
            a.push_back(TreeOf(doc, *e));
        return a;
    }
    case JsonNode::Object: {
        json o = json::object();
        // Assignment lets a repeated key overwrite the earlier one, so the last one wins, the same
        // choice TextInto makes.
        for (const JsonNode* e = doc.First(n); e; e = doc.Next(*e))
            o[std::string(e->key)] = TreeOf(doc, *e);
        return o;
    }
    }
    return nullptr;
}

bool IsNumber(const JsonNode* n) {
    return n && n->kind == JsonNode::Number;
}

} // namespace

// ---- FieldReader -----------------------------------------------------------------

FieldReader::FieldReader(const nlohmann::json& fields) {
    // The tree is written out and parsed again so that both constructors end up reading the same
    // node form. This reader owns the resulting document, and m_Doc and m_Fields point into it.
    std::string error;
    m_Own = ParsedDocument::FromText(fields.dump(), error);
    if (!m_Own) throw std::runtime_error("bad fields: " + error);
    m_Doc = &m_Own->Doc();
    m_Fields = &m_Own->Root();
}

// Borrows both arguments, so the document must outlive the reader. BuildInto makes such readers as
// temporaries for a single ReadFields call, and a component that wants a value later has to copy
// it.
FieldReader::FieldReader(const JsonDoc& doc, const JsonNode& fields) : m_Doc(&doc), m_Fields(&fields) {}

FieldReader::~FieldReader() = default;

const JsonNode* FieldReader::Member(std::string_view key) const {
    return m_Doc->Member(*m_Fields, key);
}

// Treats an explicit null like a missing member, so the typed getters give their default for both.
// Has still answers true for such a key.
const JsonNode* FieldReader::Value(std::string_view key) const {
    const JsonNode* v = Member(key);
    return v && v->kind != JsonNode::Null ? v : nullptr;
}

bool FieldReader::Has(std::string_view key) const {
    return Member(key) != nullptr;
}

const json& FieldReader::Raw() const {
    // A deque, because adding at its end leaves references to earlier elements valid; a vector
    // could move the trees already handed out. They live as long as the reader.
    if (!m_Made) m_Made = std::make_unique<std::deque<json>>();
    return m_Made->emplace_back(TreeOf(*m_Doc, *m_Fields));
}

// Each call builds and stores another tree, even for the same key, so keep the pointer instead of
// asking again in a loop. A missing or null member gives nullptr.
const json* FieldReader::Find(std::string_view key) const {
    const JsonNode* v = Value(key);
    if (!v) return nullptr;
    if (!m_Made) m_Made = std::make_unique<std::deque<json>>();
    return &m_Made->emplace_back(TreeOf(*m_Doc, *v));
}

bool FieldReader::Bool(std::string_view key, bool def) const {
    const JsonNode* v = Value(key);
    if (!v) return def;
    // A number also counts, with 0 as false and anything else as true. Text such as "true" does
    // not, and gives the default.
    if (v->kind == JsonNode::True || v->kind == JsonNode::False) return v->kind == JsonNode::True;
    if (IsNumber(v)) return NumberAs<double>(*v) != 0.0;
    return def;
}
int FieldReader::Int(std::string_view key, int def) const {
    const JsonNode* v = Value(key);
    if (!IsNumber(v)) return def;
    // A number no int can hold is no value of the field (and converting it is undefined).
    const double d = NumberAs<double>(*v);
    // The bounds lie one outside the int range because the conversion drops the fraction:
    // 2147483647.5 is accepted and becomes 2147483647, while 2147483648 is refused. A double holds
    // both bounds exactly.
    if (!(d > double(INT_MIN) - 1.0 && d < double(INT_MAX) + 1.0)) {
        Log::Error("field \"" + std::string(key) + "\": " + NumberOf(*v).dump() +
                   " is beyond the range of a whole number");
        return def;
    }
    return int(d);
}
float FieldReader::Float(std::string_view key, float def) const {
    const JsonNode* v = Value(key);
    return IsNumber(v) ? NumberAs<float>(*v) : def;
}
std::string FieldReader::String(std::string_view key, const std::string& def) const {
    const JsonNode* v = Value(key);
    if (!v) return def;
    if (v->kind == JsonNode::String) return std::string(v->text);
    // Other kinds come back as their JSON text: 5 gives "5" and [1,2] gives "[1,2]". Only a
    // missing or null member gives the default.
    return TreeOf(*m_Doc, *v).dump();
}
namespace {
template <int N> bool ReadVec(const JsonDoc& doc, const JsonNode* v, float (&out)[N]) {
    // A longer list is accepted and its extra elements are ignored. On failure `out` may be partly
    // written, so callers use it only after true.
    if (!v || v->kind != JsonNode::Array || v->count < uint32_t(N)) return false;
    const JsonNode* e = doc.First(*v);
    for (int i = 0; i < N; ++i, e = doc.Next(*e)) {
        if (!IsNumber(e)) return false;
        out[i] = NumberAs<float>(*e);
    }
    return true;
}
} // namespace
glm::vec2 FieldReader::Vec2(std::string_view key, glm::vec2 def) const {
    float f[2];
    return ReadVec<2>(*m_Doc, Value(key), f) ? glm::vec2(f[0], f[1]) : def;
}
glm::vec3 FieldReader::Vec3(std::string_view key, glm::vec3 def) const {
    float f[3];
    return ReadVec<3>(*m_Doc, Value(key), f) ? glm::vec3(f[0], f[1], f[2]) : def;
}
glm::vec4 FieldReader::Vec4(std::string_view key, glm::vec4 def) const {
    float f[4];
    return ReadVec<4>(*m_Doc, Value(key), f) ? glm::vec4(f[0], f[1], f[2], f[3]) : def;
}
void FieldReader::UnknownName(const char* what, const std::string& name) const {
    Log::Error(std::string(what) + " \"" + name + "\"");
}
std::vector<std::string> FieldReader::Strings(std::string_view key) const {
    std::vector<std::string> out;
    if (const JsonNode* v = Value(key); v && v->kind == JsonNode::Array)
        for (const JsonNode* e = m_Doc->First(*v); e; e = m_Doc->Next(*e))
            if (e->kind == JsonNode::String) out.emplace_back(e->text);
    return out;
}
std::vector<float> FieldReader::Floats(std::string_view key) const {
    std::vector<float> out;
    if (const JsonNode* v = Value(key); v && v->kind == JsonNode::Array)
        for (const JsonNode* e = m_Doc->First(*v); e; e = m_Doc->Next(*e))
            if (IsNumber(e)) out.push_back(NumberAs<float>(*e));
    return out;
}

std::vector<glm::vec3> FieldReader::Vec3List(std::string_view key, size_t& refused) const {
    std::vector<glm::vec3> out;
    refused = 0;
    const JsonNode* v = Value(key);
    if (!v || v->kind != JsonNode::Array) return out;
    out.reserve(v->count);
    for (const JsonNode* e = m_Doc->First(*v); e; e = m_Doc->Next(*e)) {
        float f[3];
        // Stricter than Vec3, which takes the first three of a longer list.
        // [[1,2,3],[4,5],[6,7,8,9]] gives one vector and a `refused` of 2. When the member itself
        // is no list, `refused` stays 0.
        if (e->kind == JsonNode::Array && e->count == 3 && ReadVec<3>(*m_Doc, e, f))
            out.emplace_back(f[0], f[1], f[2]);
        else
            ++refused;
    }
    return out;
}

// ---- ComponentTypes ----------------------------------------------------------------

Registry<Component>& ComponentTypes::Get() {
    // Built on first use, so a registration made during static initialization finds it ready.
    static Registry<Component> r;
    return r;
}
std::string ComponentTypes::NameOf(const Component& c) {
    // typeid on the reference gives the object's real type, not Component, so a derived component
    // gets its own registered name.
    return Get().NameOf(std::type_index(typeid(c)));
}

// ---- Layers ----------------------------------------------------------------------------

namespace {
std::map<int, std::string>& LayerTable() {
    // An empty table means not yet filled; ByName, Name and Set then load the defaults. The map is
    // ordered by number, so ByName gives the lowest layer when two share a name.
    static std::map<int, std::string> t;
    return t;
}
} // namespace

void Layers::ResetDefaults() {
    auto& t = LayerTable();
    // Names given through Set are lost here. Layers 3, 6, 7 and 23 to 31 start without a name.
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
        // Unknown names come back as -1 and add no bit, so a misspelled one goes unnoticed. "Egg"
        // and "Ant" are 9 and 10 by default, giving 512 + 1024 = 1536.
        if (l >= 0 && l < 32) m |= 1u << l;
    }
    return m;
}
void Layers::Set(int layer, const std::string& name) {
    // The defaults must go in before the first name is set: afterwards the table is no longer
    // empty, and the other names would not be loaded.
    if (LayerTable().empty()) ResetDefaults();
    if (layer >= 0 && layer < 32) LayerTable()[layer] = name;
}

// ---- SceneDocument -----------------------------------------------------------------

namespace {

// The tree's names for the kinds of value, as its messages give them.
const char* KindName(const JsonNode& n) {
    switch (n.kind) {
    case JsonNode::Null:
        return "null";
    case JsonNode::False:
    case JsonNode::True:
        return "boolean";
    case JsonNode::Number:
        return "number";
    case JsonNode::String:
        return "string";
    case JsonNode::Array:
        return "array";
    case JsonNode::Object:
        return "object";
    }
    return "?";
}

// A text member with a default, failing as the document tree does on anything else.
// Written into `out`, so that building thousands of objects reuses one string's storage.
void TextInto(const JsonDoc& doc, const JsonNode& object, std::string_view key, const char* def,
              std::string& out) {
    if (object.kind != JsonNode::Object)
        throw std::runtime_error(std::string("[json.exception.type_error.306] cannot use value() with ") +
                                 KindName(object));
    const JsonNode* found = nullptr;
    // The loop runs to the end, so the last of several equal keys wins. The default stands in only
    // for a missing key; an explicit null throws below like any other kind that is not text.
    for (const JsonNode* e = doc.First(object); e; e = doc.Next(*e))
        if (e->key == key) found = e;
    if (!found) {
        out.assign(def);
        return;
    }
    if (found->kind != JsonNode::String)
        throw std::runtime_error(std::string("[json.exception.type_error.302] type must be string, but is ") +
                                 KindName(*found));
    out.assign(found->text);
}
std::string TextOr(const JsonDoc& doc, const JsonNode& object, std::string_view key, const char* def) {
    std::string out;
    TextInto(doc, object, key, def, out);
    return out;
}

void ApplyObjectFields(GameObject& o, const JsonDoc& doc, const JsonNode& d) {
    if (const JsonNode* tag = doc.Member(d, "tag"); tag && tag->kind == JsonNode::String)
        o.SetTag(std::string(tag->text));
    // A layer is given by number or by name. An unknown name stops the build, while a fractional
    // number or another kind leaves the layer as it was.
    if (const JsonNode* layer = doc.Member(d, "layer")) {
        if (layer->kind == JsonNode::Number && layer->integral) {
            o.SetLayer(NumberAs<int>(*layer));
        } else if (layer->kind == JsonNode::String) {
            const std::string name(layer->text);
            int l = Layers::ByName(name);
            if (l < 0) throw std::runtime_error("unknown layer \"" + name + "\" on object " + o.name());
            o.SetLayer(l);
        }
    }
    FieldReader f(doc, d);
    Transform* t = o.transform();
    // Has is asked first so that a missing member leaves the transform alone. A member that is
    // present but unreadable still sets the default: "scale" as null or [2,2] gives 1,1,1.
    if (f.Has("position")) t->SetLocalPosition(f.Vec3("position"));
    if (f.Has("euler")) t->SetLocalEuler(f.Vec3("euler"));
    if (f.Has("scale")) t->SetLocalScale(f.Vec3("scale", glm::vec3(1.f)));
}

// Builds the object (inactive) with its components and children; callers activate.
// `depth` counts the object's own level, the document's top object being 1.
void BuildInto(GameObject& o, const JsonDoc& doc, const JsonNode& d, int depth) {
    // Checked before this level reads or builds anything, which bounds the recursion and the stack
    // it takes. The message names the parent where there is one, as this object is the one being
    // refused.
    if (depth > SceneDocument::kMaxDepth)
        throw std::runtime_error("objects are nested more than " + std::to_string(SceneDocument::kMaxDepth) +
                                 " levels deep (below \"" + (o.parent() ? o.parent()->name() : o.name()) +
                                 "\")");
    if (d.kind != JsonNode::Object) throw std::runtime_error("object entry is not a JSON object");
    ApplyObjectFields(o, doc, d);
    if (const JsonNode* list = doc.Member(d, "components")) {
        if (list->kind != JsonNode::Array)
            throw std::runtime_error("\"components\" of " + o.name() + " is not a list");
        // Used only before the component reads its fields (which may build a document).
        thread_local std::string type;
        for (const JsonNode* cd = doc.First(*list); cd; cd = doc.Next(*cd)) {
            // An entry that is not an object, or whose "type" is not text, throws here. A missing
            // "type" comes back empty and is refused on the next line.
            TextInto(doc, *cd, "type", "", type);
            if (type.empty()) throw std::runtime_error("a component of " + o.name() + " has no \"type\"");
            auto c = ComponentTypes::Get().TryCreate(type);
            if (!c) throw std::runtime_error("unknown component type \"" + type + "\" on object " + o.name());
            // A transform kind (a rect transform) replaces the object's transform.
            if (IsKindOf<Transform>(*c)) {
                // Ownership moves to the object before the fields are read, so `c` is empty from
                // here on and `t` is the pointer to use. "enabled" is not looked at for a
                // transform.
                Component* t =
                    o.ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(c.release())));
                t->ReadFields(FieldReader(doc, *cd));
                continue;
            }
            c->ReadFields(FieldReader(doc, *cd));
            // Any component may start switched off.
            if (const JsonNode* e = doc.Member(*cd, "enabled");
                e && (e->kind == JsonNode::True || e->kind == JsonNode::False))
                c->SetEnabled(e->kind == JsonNode::True);
            // Attached last, so the object receives a component whose fields and enabled state are
            // already set.
            o.Attach(std::move(c));
        }
    }
    if (const JsonNode* list = doc.Member(d, "children")) {
        if (list->kind != JsonNode::Array)
            throw std::runtime_error("\"children\" of " + o.name() + " is not a list");
        thread_local std::string name; // used only until the child is made
        for (const JsonNode* ch = doc.First(*list); ch; ch = doc.Next(*ch)) {
            TextInto(doc, *ch, "name", "GameObject", name);
            // Children are created inactive-in-tree because the root is not placed yet.
            GameObject* child = GameObject::Create(name, &o);
            BuildInto(*child, doc, *ch, depth + 1);
        }
    }
    // The children have been built by now, so their components get this call before the parent's.
    // The size is read again on each pass, so a component added by one of these calls is reached
    // too.
    for (size_t i = 0; i < o.Components().size(); ++i)
        o.Components()[i]->OnDocumentBuilt();
    // "active" last, so a deactivated object's subtree is complete.
    if (const JsonNode* active = doc.Member(d, "active"); active && active->kind == JsonNode::False)
        o.SetActive(false);
}
} // namespace

std::unique_ptr<GameObject> SceneDocument::BuildTemplate(const JsonDoc& doc, const JsonNode& root) {
    if (root.kind != JsonNode::Object) throw std::runtime_error("template document is not a JSON object");
    // The unique_ptr holds the root during the build, so an exception from BuildInto destroys the
    // half-built object. The result belongs to no scene until PlaceRoots or another owner takes
    // it.
    auto object = GameObject::CreateDetached(TextOr(doc, root, "name", "GameObject"));
    BuildInto(*object, doc, root, 1);
    return object;
}

namespace {
std::shared_ptr<const ParsedDocument> TextOfTree(const json& doc) {
    std::string error;
    // Goes through text so that trees and files are built by the same node-based code, with the
    // same depth limit on the text.
    auto parsed = ParsedDocument::FromText(doc.dump(), error);
    if (!parsed) throw std::runtime_error("bad document: " + error);
    return parsed;
}
} // namespace

std::unique_ptr<GameObject> SceneDocument::BuildTemplate(const json& doc) {
    // The parsed document is a temporary that lives until this call returns, so its nodes stay
    // valid for the whole build.
    return BuildTemplate(*TextOfTree(doc));
}

bool SceneDocument::IsScene(const ParsedDocument& doc) {
    // Asks only whether "objects" is present. One that is not a list passes here and then throws
    // in BuildRoots.
    return doc.Root().kind == JsonNode::Object && doc.Doc().Member(doc.Root(), "objects");
}

void SceneDocument::BuildScene(const ParsedDocument& doc, Scene* scene) {
    // OnLoaded is not raised here; the caller follows up with Scenes::MarkLoaded once the objects
    // are in place.
    PlaceRoots(BuildRoots(doc), scene);
}

void SceneDocument::BuildScene(const json& doc, Scene* scene) {
    BuildScene(*TextOfTree(doc), scene);
}

std::vector<std::unique_ptr<GameObject>> SceneDocument::BuildRoots(const ParsedDocument& parsed) {
    const JsonDoc& doc = parsed.Doc();
    const JsonNode& root = parsed.Root();
    if (root.kind != JsonNode::Object) throw std::runtime_error("scene document is not a JSON object");
    const JsonNode* list = doc.Member(root, "objects");
    if (!list || list->kind != JsonNode::Array)
        throw std::runtime_error("scene document has no \"objects\" list");
    // Every root detached first, so an error leaves the scene empty and no callback has
    // run.
    std::vector<std::unique_ptr<GameObject>> roots;
    // Every root starts again at depth 1, so the nesting limit applies to each tree by itself.
    for (const JsonNode* od = doc.First(*list); od; od = doc.Next(*od))
        roots.push_back(BuildTemplate(doc, *od));
    return roots;
}

void SceneDocument::PlaceRoots(std::vector<std::unique_ptr<GameObject>> roots, Scene* scene) {
    for (auto& r : roots) {
        // Taken before the move, which leaves `r` empty.
        GameObject* raw = r.get();
        // The scene pointer, the ownership and the hierarchy notice come before the active state
        // is worked out, and Activate comes last, so code it runs finds the object already listed
        // in its scene. Roots are placed one at a time in document order: while the first is
        // activated, the second is not in the scene yet and a Query does not find it.
        raw->m_Scene = scene;
        scene->m_Roots.push_back(std::move(r));
        GameObject::HierarchyChanged();
        raw->RefreshActiveInTree();
        if (raw->IsActiveInTree()) World::Activate(*raw);
    }
}

// Run this before building documents: the strings registered are what "type" is matched against,
// and BuildInto throws on one it does not know.
void RegisterEngineTypes() {
    ComponentTypes::Register<Transform>("Transform");
    RegisterEngineSystemTypes();
    RegisterUiTypes();
}

} // namespace engine
