#pragma once
#include <functional>
#include <map>
#include <memory>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "shell/entities/EntityData.h"
#include "shell/entities/EntityMoru.h"

namespace Moru {

// What a model shown in a preview slot does once it arrives: a hero display model puts
// on the mesh of that entity id, fighters stop and switch their behaviour off.
class IUIModel {
public:
    virtual ~IUIModel() = default;
    virtual void PrepareUIModel(int entityId) = 0;
};

// Shows 3D models of heroes, monsters and soldiers inside forms: each model is an
// entity in front of one preview camera (a child of "SpecialAnt" with a child "Camera"),
// each camera draws into its own render texture. A slot is free, loading (serial id
// held, model pending) or showing.
class UICameraControl : public SingletonOfMono<UICameraControl, SceneInstance::PlacedOnly> {
public:
    using DataFactory = std::function<std::shared_ptr<EntityData>(int serialId, int entityId)>;

    void OnCreate() override;
    void OnDestroyed() override;

    // The render texture of the slot taken, or null when every slot is in use.
    engine::RenderTexture* ShowUIModel(int serialId, int entiyId, int playTpye, int specialId);
    // Frees the slot of that serial id, also while its model is still loading (the model
    // is then hidden as soon as it arrives).
    void HideUIModel(int serialId);
    void HideAllUIModel();
    // The transform of that shown model, or null (also while it is loading).
    engine::Transform* GetUIModel(int serialId);

    // The records handed to the shown model (a fighter record of fight type None) and to
    // its quality aura (an effect record); whoever owns those record kinds installs them.
    static inline DataFactory modelData = [](int serialId, int entityId) {
        return std::make_shared<EntityData>(serialId, entityId);
    };
    static inline DataFactory auraData = [](int serialId, int entityId) {
        return std::make_shared<EntityData>(serialId, entityId);
    };

    engine::Ref<engine::GameObject> cameraParentTr;
    // A model per slot in use; an empty handle while it loads.
    std::map<int, engine::Ref<EntityMoru>> entiytDic;
    std::map<int, int> areadyUseCameraDic; // serial id -> slot index

private:
    void OnModelShown(framework::Entity* entity, int entiyId, int playTpye, int specialId);
    engine::Transform* Slot(int index) const;
    engine::RenderTexture* SlotTexture(int index) const;
};

} // namespace Moru
