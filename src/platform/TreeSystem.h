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
// parsed assets. One per runtime, installed with it (InstallPlatformSystems) into the
// behaviour-tree phase and torn down with it.
struct TreeSystem {
    // The running runtime's, or null when none is installed in it.
    static TreeSystem* Current();
    // The running runtime's system has been torn down (the runtime is going).
    static bool TearingDown();

    std::vector<BehaviorTree*> trees;
    std::map<std::string, std::shared_ptr<TreeSlot>> globals;
    std::map<std::string, std::shared_ptr<const BehaviorTreeAsset>> assets;

    engine::Runtime* runtime = nullptr;
    bool tornDown = false;
    std::vector<engine::Ref<BehaviorTree>> snapshot; // kept for its capacity
};

// Hooks a new tree system into the runtime; called by InstallPlatformSystems.
void InstallBehaviorTrees(engine::Runtime& runtime);

} // namespace detail
} // namespace platform
