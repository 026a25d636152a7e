#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"

namespace Moru {

// Sets sprites on images by sprite name; the image resolves the name through the
// collection asset once it is loaded.
class SpriteCollectionComponent : public engine::ComponentT<SpriteCollectionComponent> {
public:
    std::string collectionPath = "Assets/GameMain/SpriteCollection/SpriteCollection.asset";

    void SetSprite(engine::Image* image, const std::string& spriteName) const {
        if (image) image->SetSpriteName(spriteName);
    }
    void ReadFields(const engine::FieldReader& f) override {
        collectionPath = f.String("collectionPath", collectionPath);
    }
};

} // namespace Moru
