/*
 * Passes the name on to BehaviorTreeAsset and keeps no cache itself.
 */
#include "core/ResourcesLoadMgr.h"

namespace Moru {

std::shared_ptr<const platform::BehaviorTreeAsset>
ResourcesLoadMgr::LoadBehaviorTree(const std::string& name) {
    return platform::BehaviorTreeAsset::Load(name);
}

} // namespace Moru
