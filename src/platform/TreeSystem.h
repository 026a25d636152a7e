#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "platform/BehaviorTreeAsset.h"
#include "platform/TreeValues.h"

namespace engine {
class Runtime;
}

namespace platform {
class BehaviorTree;

namespace detail {

// What the trees of one run share: the enabled trees, the global variables and the
// parsed assets. Lives while its runtime does.
struct TreeSystem {
    // The current runtime's, made and hooked into the behaviour-tree phase on first use;
    // null without a runtime.
    static TreeSystem* Get();
    // As Get, but never makes one.
    static TreeSystem* Existing();

    std::vector<BehaviorTree*> trees;
    std::map<std::string, std::shared_ptr<TreeSlot>> globals;
    std::map<std::string, std::shared_ptr<const BehaviorTreeAsset>> assets;

    engine::Runtime* runtime = nullptr;
    int hook = 0;
    std::vector<engine::Ref<BehaviorTree>> snapshot; // kept for its capacity
};

} // namespace detail
} // namespace platform
