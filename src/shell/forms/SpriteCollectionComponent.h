#pragma once
#include <map>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Texture.h"
#include "engine/ui/Graphic.h"

namespace Moru {

// Sets sprites on images by sprite name from the collection asset: a JSON atlas with its
// texture, its named rectangles and the rectangle of the stock image that answers any
// other name (there is no art yet, so most names land there and the window writes the
// name on it). The asset is read once, on first use.
class SpriteCollectionComponent : public engine::ComponentT<SpriteCollectionComponent> {
public:
    SpriteCollectionComponent() = default;
    SpriteCollectionComponent(const SpriteCollectionComponent& o)
        : engine::ComponentT<SpriteCollectionComponent>(o), collectionPath(o.collectionPath) {}

    std::string collectionPath = "Assets/GameMain/SpriteCollection/SpriteCollection.asset";

    void SetSprite(engine::Image* image, const std::string& spriteName);
    // The sprite a name gives; only the name when the collection cannot be read.
    engine::Sprite Find(const std::string& spriteName);
    void ReadFields(const engine::FieldReader& f) override;

private:
    void Load();
    bool m_Loaded = false;
    std::unique_ptr<engine::Texture> m_Texture;
    glm::vec4 m_Placeholder{0.f};
    std::map<std::string, glm::vec4> m_Rects;
};

} // namespace Moru
