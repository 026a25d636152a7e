#pragma once
#include <memory>
#include <string>

#include "platform/BehaviorTreeAsset.h"

namespace Moru {

// Behaviour trees for the behaviour-tree runner, loaded by name from the built-in
// resources ("BehaviorTree/" + name).
class ResourcesLoadMgr {
public:
    // None (with an error line) when there is no such tree.
    static std::shared_ptr<const platform::BehaviorTreeAsset> LoadBehaviorTree(const std::string& name);
};

} // namespace Moru
