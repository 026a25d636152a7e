#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Registry.h"
#include "platform/TreeValues.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace platform {

class BehaviorTree;
class TreeNode;

// What a node's tick returns.
enum class TreeStatus { Failure = 1, Success = 2, Running = 3 };

// The kinds of field a node may declare for its asset to set.
enum class FieldKind { Bool, Int, Float, String, Vector3, Rect, IntList, Var, AnyVar };

struct FieldRef {
    FieldKind kind;
    void* ptr;
    VarType varType = VarType::Float; // for Var
};
inline FieldRef FieldOf(bool& v) {
    return {FieldKind::Bool, &v};
}
inline FieldRef FieldOf(int& v) {
    return {FieldKind::Int, &v};
}
inline FieldRef FieldOf(float& v) {
    return {FieldKind::Float, &v};
}
inline FieldRef FieldOf(std::string& v) {
    return {FieldKind::String, &v};
}
inline FieldRef FieldOf(glm::vec3& v) {
    return {FieldKind::Vector3, &v};
}
inline FieldRef FieldOf(Rect& v) {
    return {FieldKind::Rect, &v};
}
inline FieldRef FieldOf(std::vector<int>& v) {
    return {FieldKind::IntList, &v};
}
template <class T> FieldRef FieldOf(TreeVar<T>& v) {
    return {FieldKind::Var, &v, TreeVar<T>::type};
}
inline FieldRef FieldOf(AnyTreeVar& v) {
    return {FieldKind::AnyVar, &v};
}

// Walks a node's fields: each node lists them once, in its Fields(), and the asset
// loader sets them from there.
class TreeFields {
public:
    virtual ~TreeFields() = default;
    template <class T> void operator()(const char* name, T& field) { Visit(name, FieldOf(field)); }

protected:
    virtual void Visit(const char* name, FieldRef field) = 0;
};

// Base of every node of a tree: the runner's composites and decorators and the game's
// tasks. Each tree makes its own node objects from its asset.
//
// Life of a task: OnDefaults when made (before the asset's values are set), OnLoad once
// the whole tree is made, then per run OnStart, OnTick once per tree tick until it
// returns Success or Failure, and OnEnd (finished or interrupted).
class TreeNode {
public:
    virtual ~TreeNode() = default;
    TreeNode() = default;
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    virtual void Fields(TreeFields&) {}
    virtual void OnDefaults() {}
    virtual void OnLoad() {}
    virtual void OnStart() {}
    virtual TreeStatus OnTick() { return TreeStatus::Success; }
    virtual void OnEnd() {}
    // A condition answers Success or Failure on every tick; composites with conditional
    // aborts watch the conditions among their children.
    virtual bool IsCondition() const { return false; }
    // After the asset's values are set: the reason they are unusable, or empty.
    virtual std::string CheckFields() const { return {}; }
    // How many children the node takes.
    virtual int MinChildren() const { return 0; }
    virtual int MaxChildren() const { return 0; }

    BehaviorTree* tree() const { return m_Tree; }
    engine::GameObject* gameObject() const;
    engine::Transform* transform() const;
    // Between OnStart and OnEnd.
    bool IsStarted() const { return m_Started; }
    const std::string& TypeName() const { return m_TypeName; }
    TreeNode* parent() const { return m_Parent; }
    const std::vector<TreeNode*>& children() const { return m_Children; }

protected:
    // For composites: runs a child for this tick (OnStart when it is not running, then
    // OnTick, then OnEnd when it has finished). After it returns, check Abandoned().
    TreeStatus RunChild(TreeNode& child);
    // Ends every node that is running below and at `node`, deepest first.
    void EndSubtree(TreeNode& node);
    // The tree was stopped, paused or restarted from inside this tick: stop at once.
    bool Abandoned() const;
    // Whether the node's run began in the current tree tick.
    bool BeganThisTick(const TreeNode& node) const;
    // Finished conditions among this node's children stay started while it watches them.
    virtual bool WatchesConditions() const { return false; }
    // ... and stay started after it has finished (it aborts lower priorities).
    virtual bool WatchesAfterFinish() const { return false; }

private:
    friend class BehaviorTree;
    friend class TreeBuilder;
    friend class TreeComposite;
    BehaviorTree* m_Tree = nullptr;
    TreeNode* m_Parent = nullptr;
    std::vector<TreeNode*> m_Children;
    std::string m_TypeName;
    bool m_Started = false;
    TreeStatus m_LastStatus = TreeStatus::Failure; // a condition's last answer
    uint64_t m_StartTick = 0;
};

// A task that acts (may run over several ticks).
class TreeAction : public TreeNode {};

// A task that answers Success or Failure on every tick.
class TreeCondition : public TreeNode {
public:
    bool IsCondition() const override { return true; }
};

// Node classes by the name tree assets give: the runner's own nodes and the game's tasks.
class TreeNodeTypes {
public:
    static engine::Registry<TreeNode>& Get();
    template <class T> static void Register(const std::string& name) { Get().Register<T>(name); }
    static bool Has(const std::string& name) { return Get().Has(name); }
};

// The runner's composites, decorators and event condition.
void RegisterTreeNodes();

} // namespace platform
