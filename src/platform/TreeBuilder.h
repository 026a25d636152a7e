#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/BehaviorTreeAsset.h"
#include "platform/TreeNode.h"

namespace platform {

// Makes node objects from an asset's node definitions: the asset loader checks each
// registered node this way, and each tree makes its own nodes the same way.
class TreeBuilder {
public:
    // Where bindings lead; each throws a std::runtime_error with the cause.
    class Binder {
    public:
        virtual ~Binder() = default;
        virtual TreeSlot* Variable(const std::string& name) = 0;
        virtual TreeSlot* Global(const std::string& name, VarType type) = 0;
    };

    // Makes def and its children (pre-order into `out`) with their fields set; returns
    // the node, or null for a task left unchecked. Throws TreeLoadError naming the tree
    // and the node.
    static TreeNode* Make(const std::string& treeName, const TreeNodeDef& def, BehaviorTree* tree,
                          TreeNode* parent, Binder& binder, std::vector<std::unique_ptr<TreeNode>>& out,
                          TreeCheck check);
    // Runs OnLoad on every node of a made tree, in tree order.
    static void Load(const std::vector<std::unique_ptr<TreeNode>>& nodes);
};

} // namespace platform
