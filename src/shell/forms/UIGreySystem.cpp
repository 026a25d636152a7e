#include "shell/forms/UIGreySystem.h"

#include "engine/ui/Graphic.h"

namespace Moru {

std::shared_ptr<engine::Material> UIGreySystem::MaterialFor(const engine::Shader* shader, bool isGrey) {
    auto& material = m_Materials[{shader, isGrey}];
    if (!material) {
        material = std::make_shared<engine::Material>(shader);
        material->SetInt("_IsGray", isGrey ? 1 : 0);
    }
    return material;
}

void UIGreySystem::SetImageGrey(engine::GameObject* target, bool isGrey) {
    if (!target) return;
    // Shared materials: a fresh one per image and call would pile up each time a list
    // that greys its cells refreshes.
    for (engine::Image* image : target->FindAllInChildren<engine::Image>(false)) {
        if (!image->material) continue;
        image->material = MaterialFor(image->material->shader(), isGrey);
    }
}

} // namespace Moru
