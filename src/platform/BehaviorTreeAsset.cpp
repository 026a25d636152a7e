/*
 * Builds a checked behaviour tree definition from JSON and hands out one shared copy per name.
 * Load tests the name, looks in the current TreeSystem's cache, fetches the JSON asset and passes
 * it to Parse. Parse reads the variables first and the nodes second, because Parser::Field refuses
 * a binding to a variable name it has not yet seen. It then makes the nodes once through
 * TreeBuilder with a CheckBinder, which supplies slots without a running tree. Malformed JSON
 * structure ends in Fail, whose TreeLoadError Load turns into a log line and a null result.
 */
#include "platform/BehaviorTreeAsset.h"

#include <cctype>
#include <limits>
#include <map>
#include <set>

#include "engine/Log.h"
#include "framework/Asset.h"
#include "framework/ResourceService.h"
#include "platform/BehaviorTree.h"
#include "platform/TreeBuilder.h"
#include "platform/TreeSystem.h"

namespace platform {

using TreeJson = nlohmann::json;

namespace {

// An empty path means the fault belongs to the asset as a whole, and the node part is left out.
// Since this never returns, callers use the checked value on the very next line.
[[noreturn]] void Fail(const std::string& tree, const std::string& path, const std::string& cause) {
    throw TreeLoadError("Behaviour tree \"" + tree + "\"" +
                        (path.empty() ? std::string() : ", node " + path) + ": " + cause);
}

bool NumberArray(const TreeJson& j, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    return true;
}

// Tests the shape only, because the field's type is not known while parsing. A list of numbers
// passes at any length, even empty; null and nested lists do not.
bool IsLiteral(const TreeJson& j) {
    if (j.is_boolean() || j.is_number() || j.is_string()) return true;
    if (!j.is_array()) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    return true;
}

struct Parser {
    const std::string& tree;
    // Parse fills this before it calls Node, and uses the same set to notice a name declared
    // twice.
    std::set<std::string> variables;

    // Recurses depth first. The parameter where holds the parent's path and the child index; the
    // type is appended once it is known. A Queue as second child of a root Sequence arrives as
    // "root(Sequence)/1" and gets the path "root(Sequence)/1(Queue)", while an error before its
    // type is read shows only the former.
    TreeNodeDef Node(const TreeJson& j, const std::string& where) {
        if (!j.is_object()) Fail(tree, where, "a node is not a JSON object");
        TreeNodeDef def;
        auto type = j.find("type");
        if (type == j.end() || !type->is_string() || type->get<std::string>().empty())
            Fail(tree, where, "a node needs a \"type\"");
        def.type = type->get<std::string>();
        def.path = where + "(" + def.type + ")";
        // A misspelt key fails here; ignored, it would silently drop the fields or children below
        // it.
        for (auto& [key, value] : j.items())
            if (key != "type" && key != "fields" && key != "children")
                Fail(tree, def.path, "unknown key \"" + key + "\"");
        // The JSON library keeps object keys sorted by default, so the fields are stored in name
        // order, not in the order of the document.
        if (auto fields = j.find("fields"); fields != j.end()) {
            if (!fields->is_object()) Fail(tree, def.path, "\"fields\" is not a JSON object");
            for (auto& [name, value] : fields->items())
                def.fields.push_back(Field(def.path, name, value));
        }
        if (auto children = j.find("children"); children != j.end()) {
            if (!children->is_array()) Fail(tree, def.path, "\"children\" is not a list");
            for (size_t i = 0; i < children->size(); ++i)
                def.children.push_back(Node((*children)[i], def.path + "/" + std::to_string(i)));
        }
        return def;
    }

    // An object is read as a binding and anything else as a literal, so a literal can never be an
    // object. A literal leaves source at its default, Literal.
    TreeFieldDef Field(const std::string& path, const std::string& name, const TreeJson& value) {
        TreeFieldDef f;
        f.name = name;
        if (value.is_object()) {
            // The size test also refuses an object that gives both "var" and "global", which would
            // leave the choice open.
            if (value.size() != 1 || !(value.contains("var") || value.contains("global")))
                Fail(tree, path,
                     "field \"" + name + "\": a binding is {\"var\": name} or {\"global\": name}");
            const bool isVar = value.contains("var");
            const TreeJson& target = isVar ? value["var"] : value["global"];
            if (!target.is_string() || target.get<std::string>().empty())
                Fail(tree, path, "field \"" + name + "\": the binding needs a variable name");
            f.source = isVar ? TreeFieldDef::Source::Variable : TreeFieldDef::Source::Global;
            f.varName = target.get<std::string>();
            // Only variables are checked against a declaration; an asset does not declare the
            // globals it uses.
            if (isVar && !variables.count(f.varName))
                Fail(tree, path,
                     "field \"" + name + "\" is bound to the undeclared variable \"" + f.varName + "\"");
            return f;
        }
        if (!IsLiteral(value)) Fail(tree, path, "field \"" + name + "\" is neither a value nor a binding");
        f.literal = value;
        return f;
    }
};

// Bindings while an asset is checked: the declared variables, and globals as the fields
// first ask for them.
class CheckBinder : public TreeBuilder::Binder {
public:
    explicit CheckBinder(const std::vector<TreeVariableDef>& vars) : m_Vars(vars) {}
    // The pointer leads into m_Vars, which keeps its size after construction, so it stays good as
    // long as the binder lives.
    TreeSlot* Variable(const std::string& name) override {
        for (auto& s : m_Vars)
            if (s.name == name) return &s;
        throw std::runtime_error("undeclared variable \"" + name + "\"");
    }
    // The first request for a global fixes its type, and a later one must agree: asked for as
    // Float and then as Int, it throws. Map entries do not move when others are added, so slots
    // already handed out stay valid.
    TreeSlot* Global(const std::string& name, VarType type) override {
        auto [it, added] = m_Globals.try_emplace(name, TreeSlot{name, type, DefaultValue(type)});
        if (!added && it->second.type != type)
            throw std::runtime_error("the global \"" + name + "\" is bound both as " +
                                     VarTypeName(it->second.type) + " and as " + VarTypeName(type));
        return &it->second;
    }

private:
    std::vector<TreeSlot> m_Vars;
    std::map<std::string, TreeSlot> m_Globals;
};

void CollectUnregistered(const TreeNodeDef& def, std::set<std::string>& out) {
    if (!TreeNodeTypes::Has(def.type)) out.insert(def.type);
    for (auto& c : def.children)
        CollectUnregistered(c, out);
}

} // namespace

// Strict about types: 3 is taken for Float and Int, 3.0 for Float but not for Int, and 1 is no
// Bool. When it returns false, out is unchanged.
bool LiteralValue(const TreeJson& j, VarType type, TreeValue& out) {
    switch (type) {
    case VarType::Float:
        if (!j.is_number()) return false;
        out = j.get<float>();
        return true;
    case VarType::Int: {
        if (!j.is_number_integer()) return false;
        // Read in 64 bits so that the range can be tested before narrowing: 3000000000 is refused
        // instead of wrapping to another int.
        const auto v = j.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = int(v);
        return true;
    }
    case VarType::Bool:
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    case VarType::Vector3:
        if (!NumberArray(j, 3)) return false;
        out = glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
        return true;
    case VarType::Rect:
        if (!NumberArray(j, 4)) return false;
        out = Rect{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
        return true;
    // No JSON literal stands for these types, so a non-null default for such a variable makes
    // Parse fail.
    case VarType::Transform:
    case VarType::TransformList:
    case VarType::Object:
        return false;
    }
    return false;
}

std::shared_ptr<const BehaviorTreeAsset> BehaviorTreeAsset::Parse(const std::string& name,
                                                                  const TreeJson& doc, TreeCheck check) {
    if (!doc.is_object()) Fail(name, "", "the asset is not a JSON object");
    auto asset = std::make_shared<BehaviorTreeAsset>();
    asset->m_Name = name;
    for (auto& [key, value] : doc.items())
        if (key != "variables" && key != "root") Fail(name, "", "unknown key \"" + key + "\"");

    Parser parser{name, {}};
    if (auto vars = doc.find("variables"); vars != doc.end()) {
        if (!vars->is_array()) Fail(name, "", "\"variables\" is not a list");
        for (auto& v : *vars) {
            if (!v.is_object() || !v.contains("name") || !v["name"].is_string() ||
                v["name"].get<std::string>().empty())
                Fail(name, "", "a variable needs a \"name\"");
            TreeVariableDef def;
            def.name = v["name"].get<std::string>();
            const std::string where = "variable \"" + def.name + "\": ";
            if (!parser.variables.insert(def.name).second) Fail(name, "", where + "declared twice");
            if (!v.contains("type") || !v["type"].is_string() ||
                !ParseVarType(v["type"].get<std::string>(), def.type))
                Fail(name, "",
                     where + "needs a \"type\" of transform, transformList, vector3, rect, float, int, "
                             "bool or object");
            for (auto& [key, value] : v.items())
                if (key != "name" && key != "type" && key != "default")
                    Fail(name, "", where + "unknown key \"" + key + "\"");
            // Set first, so that a missing or null "default" leaves the type's own default in
            // place.
            def.value = DefaultValue(def.type);
            if (auto d = v.find("default"); d != v.end() && !d->is_null())
                if (!LiteralValue(*d, def.type, def.value))
                    Fail(name, "", where + "the default is not of type " + VarTypeName(def.type));
            asset->m_Variables.push_back(std::move(def));
        }
    }
    auto root = doc.find("root");
    if (root == doc.end()) Fail(name, "", "the asset has no \"root\"");
    asset->m_Root = parser.Node(*root, "root");

    // Every registered node is made once here, so a tree made from the asset later
    // cannot fail on its fields.
    CheckBinder binder(asset->m_Variables);
    // Declared after binder, so the trial nodes are destroyed first, while the slots they were
    // bound to still exist.
    std::vector<std::unique_ptr<TreeNode>> nodes;
    TreeBuilder::Make(name, asset->m_Root, nullptr, nullptr, binder, nodes, check);
    return asset;
}

// Asks the registry at each call, so the answer can change as classes are registered. The set
// makes the names unique and sorted.
std::vector<std::string> BehaviorTreeAsset::UnregisteredTypes() const {
    std::set<std::string> names;
    CollectUnregistered(m_Root, names);
    return {names.begin(), names.end()};
}

// Single dots inside a name are allowed: "Ant.v2" passes, while ".Ant", "Ant..v2" and "a/b" do
// not.
bool BehaviorTreeAsset::IsPlainName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.find("..") != std::string::npos) return false;
    // unsigned char, because isalnum is undefined for the negative values a plain char may hold.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

std::shared_ptr<const BehaviorTreeAsset> BehaviorTreeAsset::Load(const std::string& name) {
    if (!IsPlainName(name)) {
        engine::Log::Error("Behaviour tree name \"" + name +
                           "\" is refused: only a plain name is a tree asset");
        return nullptr;
    }
    // Without a current system the asset still loads, but nothing is cached and each call parses
    // again.
    detail::TreeSystem* system = detail::TreeSystem::Current();
    if (system)
        if (auto it = system->assets.find(name); it != system->assets.end()) return it->second;
    auto* resources = framework::Svc<framework::ResourceService>();
    if (!resources) {
        engine::Log::Error("Behaviour tree \"" + name + "\": the resource service is not running");
        return nullptr;
    }
    auto doc =
        resources->LoadBuiltin<framework::JsonAsset>("BehaviorTree/" + name, framework::AssetType::Json);
    if (!doc) return nullptr; // the resource service has said why
    std::shared_ptr<const BehaviorTreeAsset> asset;
    // Parse runs with the full check here. A failure is not cached, so the next call for the name
    // tries again and logs again.
    try {
        asset = Parse(name, doc->Doc());
    } catch (const TreeLoadError& e) {
        engine::Log::Error(e.what());
        return nullptr;
    }
    if (system) system->assets[name] = asset;
    return asset;
}

} // namespace platform
