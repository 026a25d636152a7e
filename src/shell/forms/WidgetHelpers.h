#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "shell/entities/EntityData.h"

namespace Moru {

// Cycles an image through its sprites, one every `duration` seconds of game time; the
// first frame switches at once.
class ImageAni : public engine::ComponentT<ImageAni> {
public:
    std::vector<std::string> sprites;
    float duration = 0.5f;
    float curTime = 0.f;
    engine::Ref<engine::Image> image;
    int index = 0;

    void OnCreate() override;
    void OnUpdate() override;
    void ReadFields(const engine::FieldReader& f) override;
};

// Switches its image through the first n - 1 of its n sprites every durationTime,
// counted in fixed steps.
class SpriteSwitchTool : public engine::ComponentT<SpriteSwitchTool> {
public:
    std::vector<std::string> allSp;
    float speed = 0.f;
    float durationTime = 0.05f;
    engine::Ref<engine::Image> curImg;
    int curIndex = 0;
    float timer = 0.f;

    void OnStart() override;
    void OnUpdate() override;
    void ReadFields(const engine::FieldReader& f) override;
};

// Moves a button down by offSetY on squat screens (height / width at most 1.35).
class ButtonAdaptation : public engine::ComponentT<ButtonAdaptation> {
public:
    int offSetY = -50;
    void OnCreate() override;
    void ReadFields(const engine::FieldReader& f) override;
};

// Layer numbers of the engine's built-in layers and the masks the ray casts use.
namespace LayerUtils {
inline constexpr int Default = 0;
inline constexpr int TransparentFx = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int PostProcessing = 8;
// Only the layer's bit.
constexpr uint32_t getOpenLayer(int layerIndex) {
    return layerIndex >= 0 && layerIndex < 32 ? uint32_t(1) << layerIndex : 0u;
}
// The empty mask, whatever the layer.
constexpr uint32_t getCloseLayer(int) {
    return 0u;
}
} // namespace LayerUtils

// The entity data of simple shown objects: how long they stay, a record and a text.
class CommonData : public EntityData {
public:
    CommonData(int serialId, int entityId) : EntityData(serialId, entityId) {}
    float m_KeepTime = 0.f;
    std::any m_SaveData;
    std::string strData;
    const std::any& SaveData() const { return m_SaveData; }
    void SetSaveData(std::any value) { m_SaveData = std::move(value); }
};

} // namespace Moru
