#pragma once
#include <memory>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "shell/entities/EntityData.h"
#include "shell/entities/EntityMoru.h"

namespace engine {
class WorldText;
}

namespace Moru {

class SaveTreasureData;

// The data of a shown chest: its record with the rolled contents.
class TreasureData : public EntityData {
public:
    TreasureData(int serialId, int entityId, std::shared_ptr<SaveTreasureData> data)
        : EntityData(serialId, entityId), m_SaveData(std::move(data)) {}
    const std::shared_ptr<SaveTreasureData>& SaveData() const { return m_SaveData; }

private:
    std::shared_ptr<SaveTreasureData> m_SaveData;
};

// A loot chest on the ground; a stack of invasion chests shows its count.
class TreasureEntity : public engine::ComponentT<TreasureEntity, EntityMoru> {
public:
    engine::Ref<engine::Transform> UITF;
    engine::Ref<engine::Transform> infoTF;
    engine::Ref<engine::Transform> handerTF;
    engine::Ref<engine::WorldText> numTxt;

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void RemapReferences(const engine::CloneMap& map) override;

    void SetNumTxt(int num);
    void ChangeTreasureData(std::shared_ptr<SaveTreasureData> data) { m_SaveData = std::move(data); }
    const std::shared_ptr<SaveTreasureData>& SaveData() const { return m_SaveData; }

private:
    std::shared_ptr<SaveTreasureData> m_SaveData;
};

} // namespace Moru
