#include "core/ResourcesLoadMgr.h"

#include "engine/Log.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"

namespace Moru {

std::shared_ptr<framework::Asset> ResourcesLoadMgr::LoadBehaviorTree(const std::string& name) {
    auto* resources = framework::Svc<framework::ResourceService>();
    if (!resources) {
        engine::Log::Error("Behaviour tree " + name + ": the resource service is not running");
        return nullptr;
    }
    return resources->LoadBuiltin("BehaviorTree/" + name, framework::AssetType::Json);
}

} // namespace Moru
