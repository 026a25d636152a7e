/*
 * Lends the preview slots under "SpecialAnt" to entities that forms show as pictures. ShowUIModel
 * reserves a slot under a serial id, requests the entity and returns the slot's texture;
 * OnModelShown puts the entity in place when it arrives. Both maps are keyed by serial id and gain
 * and lose their entries together. The entry in entiytDic also tells a late arrival whether its
 * slot was released in the meantime.
 */
#include "shell/camera/UICameraControl.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "shell/entities/EntityExtension.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

namespace {

struct Pose {
    glm::vec3 position;
    glm::vec3 euler;
};

// Where the model stands in its slot, by the caller's play type.
Pose PoseOf(int playType) {
    switch (playType) {
    case 3:
        return {{0.f, -0.34f, 2.5f}, {0.f, -130.f, 0.f}};
    case 4:
        return {{0.169f, -0.25f, 2.66f}, {4.44f, -91.5f, 37.f}};
    case 5:
        return {{0.04280758f, -0.3038f, 2.3f}, {-25.85794f, 75.04939f, -38.04941f}};
    case 6:
        return {{0.08941269f, -0.2447205f, 2.367868f}, {26.23872f, -136.2503f, 26.68209f}};
    case 7:
        return {{-0.09f, -2.07f, 15.35f}, {6.759998f, -114.27f, 29.45f}};
    // Play type 2, the one that can get an aura, takes this pose too.
    default:
        return {{0.1f, -0.3f, 2.3f}, {6.76f, -114.27f, 29.45f}};
    }
}

// The aura of a hero of that quality: epic and legendary ones glow.
int AuraEntityId(QualityType quality) {
    switch (quality) {
    case QualityType::Epic:
        return 47010;
    case QualityType::Legend:
        return 47011;
    default:
        return 0;
    }
}

} // namespace

void UICameraControl::OnCreate() {
    ClaimInstance();
    engine::Transform* parent = transform()->FindChild("SpecialAnt");
    cameraParentTr = parent ? parent->gameObject() : nullptr;
    if (!parent) {
        engine::Log::Error("UICameraControl: no child \"SpecialAnt\" holds the preview slots");
        return;
    }
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::Transform* cameraTr = parent->Child(i)->FindChild("Camera");
        engine::Camera* camera = cameraTr ? cameraTr->gameObject()->Get<engine::Camera>() : nullptr;
        if (!camera) continue;
        // Slots count from 0 but texture names from 1, so slot 0 draws into
        // "RenderTexture/SpecialAnt1".
        const std::string name = "RenderTexture/SpecialAnt" + std::to_string(i + 1);
        engine::RenderTexture* texture = engine::RenderTextures::Find(name);
        // The built-in preview textures are made on first use, at the preview size.
        if (!texture) texture = engine::RenderTextures::Create(name, 512, 512);
        camera->target = texture;
    }
}

void UICameraControl::OnDestroyed() {
    ReleaseInstance();
}

engine::Transform* UICameraControl::Slot(int index) const {
    engine::GameObject* parent = cameraParentTr.Get();
    return parent ? parent->transform()->Child(size_t(index)) : nullptr;
}

// Follows the same path from slot to camera as OnCreate and gives null when a link is missing.
engine::RenderTexture* UICameraControl::SlotTexture(int index) const {
    engine::Transform* slot = Slot(index);
    engine::Transform* cameraTr = slot ? slot->FindChild("Camera") : nullptr;
    engine::Camera* camera = cameraTr ? cameraTr->gameObject()->Get<engine::Camera>() : nullptr;
    return camera ? camera->target.Get() : nullptr;
}

engine::RenderTexture* UICameraControl::ShowUIModel(int serialId, int entiyId, int playTpye, int specialId) {
    engine::GameObject* parent = cameraParentTr.Get();
    if (!parent) return nullptr;
    // HideAllUIModel switches the whole parent off, so it has to be switched on again before a
    // slot is used.
    parent->SetActive(true);
    const int slots = int(parent->ChildCount());
    int slot = -1;
    // Takes the lowest index that no serial id holds: with slots 0 and 2 in use, the search stops
    // at 1.
    for (int i = 0; i < slots && slot < 0; ++i) {
        bool held = false;
        for (const auto& [id, index] : areadyUseCameraDic)
            held = held || index == i;
        if (!held) slot = i;
    }
    // Nothing has been recorded or requested yet, so a caller that gets null here has nothing to
    // release.
    if (slot < 0) return nullptr;
    if (entiytDic.count(serialId) || areadyUseCameraDic.count(serialId))
        throw std::logic_error("UICameraControl: serial id " + std::to_string(serialId) +
                               " already holds a slot");
    // Both entries must exist before the show request. OnModelShown treats an id without an entry
    // as released and would hide the entity.
    entiytDic[serialId] = engine::Ref<EntityMoru>();
    areadyUseCameraDic[serialId] = slot;
    engine::Log::Debug(">>>>>>>serialId:" + std::to_string(serialId));

    framework::EntityService* entities = framework::Svc<framework::EntityService>();
    if (entities) {
        // The entity can arrive after this control is gone. The callback therefore asks the Ref
        // for the control first, and hides the entity itself when there is none.
        engine::Ref<UICameraControl> self(this);
        EntityExtension::ShowEntityCallBack(
            *entities, DTEntityMgr::Instance().GetDataById(entiyId),
            [self, entiyId, playTpye, specialId](framework::Entity* entity) {
                if (UICameraControl* control = self.Get())
                    control->OnModelShown(entity, entiyId, playTpye, specialId);
                else if (auto* service = framework::Svc<framework::EntityService>())
                    service->HideEntity(entity);
            },
            modelData(serialId, entiyId));
    }
    return SlotTexture(slot);
}

void UICameraControl::OnModelShown(framework::Entity* entity, int entiyId, int playTpye, int specialId) {
    framework::EntityService* entities = framework::Svc<framework::EntityService>();
    const int id = entity->Id();
    // The entity's id is the serial id given to ShowUIModel, since EntityExtension passes that id
    // on to the entity service.
    auto held = entiytDic.find(id);
    if (held == entiytDic.end()) {
        // Released while it was loading.
        if (entities) entities->HideEntity(entity);
        return;
    }
    engine::Log::Debug(">>>>>>>entity Id:" + std::to_string(id));
    const Pose pose = PoseOf(playTpye);
    engine::Transform* model = entity->transform();
    // The slot becomes the parent first, because the position, angles and scale set below are
    // relative to it.
    if (engine::Transform* slot = Slot(areadyUseCameraDic[id])) model->SetParent(slot, false);
    model->SetLocalPosition(pose.position);
    model->SetLocalEuler(pose.euler);
    const Rows::DREntity* row = DTEntityMgr::Instance().GetDataById(entiyId);
    model->SetLocalScale(glm::vec3(row ? row->UICameraScale() : 1.f));
    // Only logic classes that implement IUIModel get this step; for others the cast gives null.
    if (auto* preview = dynamic_cast<IUIModel*>(entity->Logic())) preview->PrepareUIModel(entiyId);
    auto* logic = dynamic_cast<EntityMoru*>(entity->Logic());
    if (logic) logic->PlayAnimationInteger(AnimConditionId::IdleId);
    // From here on GetUIModel and HideUIModel can reach the model; until now the handle was empty.
    held->second = logic;

    if (playTpye != 2 || specialId == 0 || !entities) return;
    const Rows::DRSpecialAnt* hero = DTSpecialAntMgr::Instance().GetDataById(specialId);
    const int aura = hero ? AuraEntityId(hero->QualityType()) : 0;
    // Qualities other than Epic and Legend, and a special id without a row, end here without an
    // aura.
    if (aura == 0) return;
    // The aura arrives through a callback of its own, by which time the model may be gone, so the
    // callback checks the handle before using it.
    engine::Ref<engine::Transform> owner(model);
    // The aura is a separate entity with a newly generated serial id, so it takes no slot and
    // enters neither map.
    EntityExtension::ShowEffect(
        *entities,
        [owner](framework::Entity* effect) {
            engine::Transform* parent = owner.Get();
            if (!parent) return;
            effect->transform()->SetParent(parent, false);
            effect->transform()->SetLocalScale({1.1f, 0.7f, 1.f});
            effect->transform()->SetLocalPosition({0.f, 0.4f, 0.f});
        },
        auraData(EntityExtension::GenerateSerialId(), aura));
}

void UICameraControl::HideUIModel(int serialId) {
    auto it = entiytDic.find(serialId);
    if (it == entiytDic.end()) return;
    // A model still loading is hidden when it arrives, since its id is gone by then.
    if (EntityMoru* model = it->second.Get()) {
        if (auto* entities = framework::Svc<framework::EntityService>())
            EntityExtension::HideEntity(*entities, model);
    }
    // Erasing both entries is what frees the slot, as ShowUIModel looks for free indices in
    // areadyUseCameraDic. A repeated call finds no entry and returns early.
    entiytDic.erase(it);
    areadyUseCameraDic.erase(serialId);
}

void UICameraControl::HideAllUIModel() {
    if (engine::GameObject* parent = cameraParentTr.Get()) parent->SetActive(false);
    framework::EntityService* entities = framework::Svc<framework::EntityService>();
    for (auto& [id, model] : entiytDic) {
        if (!model.Get() || !entities) continue;
        // The service is asked by id first, so a model it no longer holds is skipped.
        if (entities->HasEntity(model->Id())) EntityExtension::HideEntity(*entities, model.Get());
    }
    // This also covers models still loading: on arrival they find no entry and are hidden by
    // OnModelShown.
    entiytDic.clear();
    areadyUseCameraDic.clear();
}

engine::Transform* UICameraControl::GetUIModel(int serialId) {
    auto it = entiytDic.find(serialId);
    if (it == entiytDic.end()) return nullptr;
    EntityMoru* model = it->second.Get();
    return model ? model->transform() : nullptr;
}

} // namespace Moru
