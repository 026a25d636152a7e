#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Texture.h"
#include "engine/ui/Graphic.h"

namespace Moru {

// The game's sprite collection: the art set's atlas asset (its pages, each sprite's
// rectangle and 9-slice borders, and the folder of the models), read once through the
// engine's sprite atlas. Images that name a sprite find it there when drawn; this sets
// one at once.
class SpriteCollectionComponent : public engine::ComponentT<SpriteCollectionComponent> {
public:
    SpriteCollectionComponent() = default;
    SpriteCollectionComponent(const SpriteCollectionComponent& o)
        : engine::ComponentT<SpriteCollectionComponent>(o), collectionPath(o.collectionPath) {}

    // The art set's collection unless the launcher names another.
    static constexpr const char* DefaultPath = "Assets/GameMain/SpriteCollection/SpriteCollection.asset";
    std::string collectionPath = DefaultPath;

    void SetSprite(engine::Image* image, const std::string& spriteName);
    // The sprite a name gives (`missing` set when the collection has none of that name).
    engine::Sprite Find(const std::string& spriteName);
    void OnCreate() override;
    void ReadFields(const engine::FieldReader& f) override;
};

} // namespace Moru
