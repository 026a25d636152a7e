#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/TreeValues.h"

namespace platform {

// A tree asset that cannot be used; the message names the tree, the node and the cause.
class TreeLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A declared variable: its name, type and default value.
using TreeVariableDef = TreeSlot;

struct TreeFieldDef {
    enum class Source { Literal, Variable, Global };
    std::string name;
    Source source = Source::Literal;
    std::string varName;    // Variable, Global
    nlohmann::json literal; // Literal
};

struct TreeNodeDef {
    std::string type;
    std::string path; // "root(Repeater)/0(Sequence)/2(SeekMonster)", for messages
    std::vector<TreeFieldDef> fields;
    std::vector<TreeNodeDef> children;
};

// How much of an asset is checked: everything, or everything but the tasks that are not
// registered yet (their fields and bindings are still checked against the variables).
enum class TreeCheck { Full, AllowUnregisteredTasks };

// A parsed tree asset, shared by every tree that uses it:
//   {"variables": [{"name": "AllEnemy", "type": "transformList"},
//                  {"name": "FightRect", "type": "rect", "default": [0, 0, 0, 0]}],
//    "root": {"type": "Sequence", "fields": {"abort": "lower"}, "children": [
//       {"type": "HavaEnemy", "fields": {"targets": {"var": "AllEnemy"}}},
//       {"type": "SoldierAntDef", "fields": {"AddDef": true}},
//       {"type": "Queue", "fields": {"AgentsLst": {"global": "AllHealthSoldiers"}}}]}}
// Variable types: transform, transformList, vector3, rect ([x, y, width, height]), float,
// int, bool, object; the first two and object have no default. A node's "type" is a
// registered node class; each field is a literal or a binding {"var": name} to a declared
// variable or {"global": name} to a global variable.
class BehaviorTreeAsset {
public:
    // Throws TreeLoadError.
    static std::shared_ptr<const BehaviorTreeAsset> Parse(const std::string& name, const nlohmann::json& doc,
                                                          TreeCheck check = TreeCheck::Full);
    // The built-in asset "BehaviorTree/<name>", parsed once per name in a run. Only plain
    // names are taken (no separators, no ".."); a refused name, a missing asset or one
    // that does not parse gives none and an error line.
    static std::shared_ptr<const BehaviorTreeAsset> Load(const std::string& name);
    static bool IsPlainName(const std::string& name);

    const std::string& Name() const { return m_Name; }
    const std::vector<TreeVariableDef>& Variables() const { return m_Variables; }
    const TreeNodeDef& Root() const { return m_Root; }
    // Names of the task classes the asset uses that are not registered.
    std::vector<std::string> UnregisteredTypes() const;

private:
    std::string m_Name;
    std::vector<TreeVariableDef> m_Variables;
    TreeNodeDef m_Root;
};

// Converts an asset literal to a value of the type; false when it is not one.
bool LiteralValue(const nlohmann::json& literal, VarType type, TreeValue& out);

} // namespace platform
