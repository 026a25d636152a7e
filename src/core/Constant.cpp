/*
 * Resolves the layer names declared in the header to engine layer numbers at call time, so no
 * number is cached here.
 */
#include "core/Constant.h"

#include <string>

#include "engine/SceneDocument.h"

namespace Moru {

int Constant::Layer::DefaultLayerId() {
    return engine::Layers::ByName(std::string(DefaultLayerName));
}
int Constant::Layer::UILayerId() {
    return engine::Layers::ByName(std::string(UILayerName));
}
int Constant::Layer::TargetableObjectLayerId() {
    return engine::Layers::ByName(std::string(TargetableObjectLayerName));
}

} // namespace Moru
