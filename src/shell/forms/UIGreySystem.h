#pragma once
#include <map>
#include <memory>
#include <utility>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Material.h"

namespace Moru {

// Greys images: locked buttons, dead heroes, defeated stages. The art's shader reads the
// integer "_IsGray".
class UIGreySystem : public SingletonOfMono<UIGreySystem> {
public:
    // Every active image on and below target that has a material gets the grey (or the
    // plain) material of its shader; images without a material are left alone.
    void SetImageGrey(engine::GameObject* target, bool isGrey);

    // The materials handed out so far: one grey and one plain material per shader, shared
    // by every image of that shader.
    size_t MaterialCount() const { return m_Materials.size(); }

private:
    std::shared_ptr<engine::Material> MaterialFor(const engine::Shader* shader, bool isGrey);
    std::map<std::pair<const engine::Shader*, bool>, std::shared_ptr<engine::Material>> m_Materials;
};

} // namespace Moru
