/*
 * Selects the sprite atlas named by the collection path and looks sprites up in it by name, either
 * for a caller or directly for an image.
 */
#include "shell/forms/SpriteCollectionComponent.h"

#include "engine/SceneDocument.h"
#include "engine/SpriteAtlas.h"

namespace Moru {

void SpriteCollectionComponent::OnCreate() {
    engine::SpriteAtlas::Use(collectionPath);
}

engine::Sprite SpriteCollectionComponent::Find(const std::string& name) {
    // Selected again before each lookup, because ReadFields can change the path.
    engine::SpriteAtlas::Use(collectionPath);
    return engine::SpriteAtlas::Find(name);
}

void SpriteCollectionComponent::ReadFields(const engine::FieldReader& f) {
    collectionPath = f.String("collectionPath", collectionPath);
}

void SpriteCollectionComponent::SetSprite(engine::Image* image, const std::string& spriteName) {
    if (!image) return;
    image->SetSprite(Find(spriteName));
}

} // namespace Moru
