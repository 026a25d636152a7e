#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/RuntimeList.h"
#include "platform/BehaviorTreeAsset.h"
#include "platform/TreeNode.h"
#include "platform/TreeValues.h"

namespace platform {

class EventReceived;

// Global tree variables, shared by every tree of the run. A global takes its type from
// its first value (or from the first field bound to it); setting a value of another
// type throws InvalidCast.
class Globals {
public:
    static void Set(const std::string& name, TreeValue value);
    // None when no such global exists.
    static const TreeValue* Get(const std::string& name);
    template <class T> static const T* GetAs(const std::string& name) {
        const TreeValue* v = Get(name);
        return v ? std::get_if<T>(v) : nullptr;
    }
};

// Runs a tree asset on a scene object. Ticks once per frame in the behaviour-tree phase
// while enabled, running and on an active object; within a tick it keeps going until a
// task answers Running or the root finishes, so a search that succeeds and the approach
// after it start in the same tick.
// - A finished root starts again on the next tick with restartOnFinish; else the tree
//   stops.
// - Disabling the component stops the tree (pauses it with pauseOnDisable); deactivating
//   the object always stops it. Enabling starts it with startOnEnable. A stopped tree
//   starts again from the root with every task begun anew; variables keep their values.
class BehaviorTree : public engine::ComponentT<BehaviorTree> {
public:
    BehaviorTree() = default;
    BehaviorTree(const BehaviorTree& other);
    ~BehaviorTree() override;

    bool startOnEnable = true;
    bool pauseOnDisable = false;
    bool restartOnFinish = false;

    // Makes the asset's nodes (each tree its own) and runs their OnLoad. The asset of
    // the current name again changes nothing; none removes the tree.
    void SetTreeAsset(std::shared_ptr<const BehaviorTreeAsset> asset);
    const std::string& TreeAssetName() const;
    bool HasTree() const { return m_Root != nullptr; }

    // Starts, or resumes a paused tree.
    void Start();
    // Running tasks get OnEnd and the tree goes back to its root; with pause it keeps
    // its place and nothing ends.
    void Stop(bool pause = false);
    bool IsRunning() const { return m_State == State::Running; }
    bool IsPaused() const { return m_State == State::Paused; }

    // The tree's declared variables: none when undeclared.
    const TreeValue* Variable(const std::string& name) const;
    template <class T> const T* VariableAs(const std::string& name) const {
        const TreeValue* v = Variable(name);
        return v ? std::get_if<T>(v) : nullptr;
    }
    // Throws InvalidCast for a value of another type; an undeclared name is logged.
    void SetVariable(const std::string& name, TreeValue value);

    // Delivers to the event conditions listening for the name.
    void Send(const std::string& name, std::initializer_list<TreeValue> args = {});

    // The tree's nodes of a class, in tree order.
    template <class T> std::vector<T*> FindTasks() const {
        std::vector<T*> out;
        for (auto& n : m_Nodes)
            if (auto* t = dynamic_cast<T*>(n.get())) out.push_back(t);
        return out;
    }

    // One tree tick (the behaviour-tree phase calls it).
    void Tick();
    uint64_t TickCount() const { return m_Ticks; }

    void OnEnabled() override;
    void OnDisabled() override;
    void ReadFields(const engine::FieldReader& f) override;

private:
    friend class TreeNode;
    friend class EventReceived;
    friend class TreeBuilder;
    enum class State { Stopped, Running, Paused };

    TreeStatus Run(TreeNode& node);
    void Finish(TreeNode& node);
    void EndSubtree(TreeNode& node);
    void Abandon();
    void Build();
    void Clear();
    void AddListener(EventReceived* e);
    void RemoveListener(EventReceived* e);

    std::shared_ptr<const BehaviorTreeAsset> m_Asset;
    std::string m_AssetName; // from a document, loaded when first enabled
    std::vector<std::unique_ptr<TreeNode>> m_Nodes;
    TreeNode* m_Root = nullptr;
    std::vector<TreeSlot> m_Variables;
    std::vector<std::shared_ptr<TreeSlot>> m_Globals;
    std::vector<EventReceived*> m_Listeners;
    // Nodes replaced while a tick was running them; dropped when it has unwound.
    std::vector<std::unique_ptr<TreeNode>> m_Retired;
    State m_State = State::Stopped;
    bool m_InTick = false;
    bool m_Abandoned = false;
    uint64_t m_Ticks = 0;
    engine::ListMembership<BehaviorTree> m_InList;
};

} // namespace platform
