#pragma once
#include <memory>
#include <string>

#include "framework/Asset.h"

namespace Moru {

// Behaviour trees for the behaviour-tree runner, loaded by name from the built-in
// resources ("BehaviorTree/" + name).
class ResourcesLoadMgr {
public:
    // Null (with an error line) when there is no such asset.
    static std::shared_ptr<framework::Asset> LoadBehaviorTree(const std::string& name);
};

} // namespace Moru
