/*
 * Binds component classes to the names that scene documents use, so these strings must keep
 * matching the scene data; two helper functions register the remaining types.
 */
#include "core/CoreTypes.h"

#include "core/BezierPath.h"
#include "core/CombineMesh.h"
#include "core/SmallComponents.h"
#include "core/TSRandom.h"
#include "core/TimerTool.h"
#include "engine/SceneDocument.h"

namespace Moru {

void RegisterCoreTypes() {
    engine::ComponentTypes::Register<BezierPath>("Moru.BezierPath");
    engine::ComponentTypes::Register<TSRandom>("Moru.TSRandom");
    engine::ComponentTypes::Register<TimerTool>("Moru.TimerTool");
    RegisterCombineMeshTypes();
    RegisterSmallComponents();
}

} // namespace Moru
