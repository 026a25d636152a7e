#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "save/records/SaveMeatCollectData.h"
#include "shell/entities/EntityData.h"
#include "shell/entities/EntityMoru.h"
#include "shell/ISystem.h"

namespace engine {
class GameObject;
class Transform;
class WorldText;
} // namespace engine

namespace Moru {

class HoneydewData : public EntityData {
public:
    using EntityData::EntityData;
    // What its show callback needs, carried in the request so the callback fits in place.
    std::shared_ptr<SaveHoneydewInfo> info;
    bool isInit = false;
};

// A honeydew drop: a small marker facing the camera, with a hint that it waits for an
// ant and the amount it gave once collected.
class HoneydewEntity : public engine::ComponentT<HoneydewEntity, EntityMoru> {
public:
    static constexpr int EntityId = 61000;

    bool isClick = false;
    engine::Ref<engine::WorldText> numTxt;
    engine::Ref<engine::GameObject> collectTips;
    std::shared_ptr<SaveHoneydewInfo> info;
    engine::Ref<engine::Transform> cameraTF;

    SaveHoneydewInfo* Info() const { return info.get(); }

    void OnInit(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // "x" and the amount; the hint goes.
    void SetNumTxt(int num);
    void SetCollectTips(CollectType collectType);
};

// The honeydew drops of the world: five at each honeydew anchor of a room when its
// digging first starts, and now and then one on a free land anchor. A drop stays in the
// world's record until an ant has collected it; then its honeydew goes into the bag.
class HoneydewSystem : public BaseSystem<HoneydewSystem, SaveHoneydewData> {
public:
    static constexpr int HoneydewItemId = 401;
    static constexpr int RoomDropAmount = 5;
    static constexpr float LandInterval = 5.f;
    // Out of 100 draws 0..99, those at most this make a land drop.
    static constexpr int LandChance = 19;

    void BuildScene(std::function<void(int)> callBack) override;
    void Init() override {}
    void DelayStart() override;

    // Every 5 s, with a chance of 1 in 5, a drop on a free land anchor.
    engine::Routine UpdateHoneydew();
    // One 5-s pass of it over the given land anchors.
    void LandDropPass(const std::vector<glm::vec3>& landPositions);
    void ShowEntity(std::shared_ptr<SaveHoneydewInfo> info, bool isInit);
    // A room's drops at its honeydew anchors (land drops come by themselves).
    void ProduceHoneydew(bool isLand, RoomType roomType);
    // Credits a collected drop and sends it off.
    void ReceiveHoneydew(HoneydewEntity* entity);
    // What a drop gives: its share of the hall's honeydew amount (land), or 5 (room).
    static int AmountOf(const SaveHoneydewInfo& info, int hondewNum);
};

} // namespace Moru
