#pragma once
#include <any>
#include <array>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "framework/Entity.h"
#include "shell/entities/EntityData.h"

namespace Moru {

class DebrisData : public EntityData {
public:
    using EntityData::EntityData;
    std::any m_SaveData;
    std::string iconName;
    int lv = 1; // 1 to 3
    bool isBoss = false;
    glm::vec3 preFightPos{0.f};
    glm::vec3 deathPos{0.f};
    const std::any& SaveData() const { return m_SaveData; }
    void SetSaveData(std::any value) { m_SaveData = std::move(value); }
};

// An insect debris model: one of its level children "LV1".."LV3" shows, at the scale it
// was made with (a boss's at scale one).
class DebrisEntity : public engine::ComponentT<DebrisEntity, framework::EntityLogic> {
public:
    std::shared_ptr<DebrisData> m_EntityData;
    float m_ElapseSeconds = 0.f;
    std::array<glm::vec3, 3> m_OriScaleArr{glm::vec3(1.f), glm::vec3(1.f), glm::vec3(1.f)};

    const std::shared_ptr<DebrisData>& EntityData() const { return m_EntityData; }

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
};

} // namespace Moru
