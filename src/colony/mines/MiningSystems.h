#pragma once
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "colony/ants/AntBaseSystem.h"
#include "shell/IAnt.h"
#include "colony/IFood.h"
#include "shell/IRoom.h"
#include "colony/plants/PlantModels.h"
#include "core/GameEnums.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "save/records/SaveRoomData.h"
#include "tables/rows/ProductionRows.h"

namespace engine {
class FieldReader;
class Text;
} // namespace engine

namespace Moru {

// A crystal mine: a room that is dug like the others and then holds one crystal model.
// Its ants bite pieces off it and carry them to the hall's pile of this mine's crystal.
// The last piece taken, the model goes and the mine cools down for `cd` seconds on the
// wall clock (the countdown shows on the room's marker); then a new crystal stands.
template <class TSystem>
class MiningBaseSystem : public StandardAntSystem<TSystem, SaveRoomMineData>,
                         public IRoom,
                         public IFragmentCarry,
                         public IConfig,
                         public IMine {
public:
    // Mine ants rest with the plant ants.
    static constexpr int RestNodeId = 99;

    int serialId = 0;
    RoomType roomType = RoomType::None;
    engine::Ref<engine::Text> cdText;
    // Scene values of each mine.
    int cd = 10;
    int mineEntityId = 1001;
    int mineItemId = 2001;
    int nodeId = 0;
    // Where the crystal stands in the room.
    glm::vec3 crystalPos{0.f};
    const Rows::DRMineCollection* curDrMineCollection = nullptr;

    IFood* i_MineBlock() const { return m_Mine.Get(); }
    PlantModelEntity* MineModel() const { return m_Mine.Get(); }

    void ReadFields(const engine::FieldReader& f) override;

    // ---- scene system ----
    void BuildScene(std::function<void(int)> callBack) override;
    void Init() override;
    void DelayStart() override;

    // ---- controller ----
    void AssiginAnt(EntityMoru* antEnt) override;
    void BackRest(EntityMoru* antEnt) override;
    void StartCollect(AntWorkEntity* ant);
    // Every held ant that rests or walks goes to work, when there is a piece left.
    void AssiginWork();

    // ---- room ----
    void InitDig() override;
    void StartDig(int digPosId) override;
    void RoomDigFinish(int digFloor) override;

    // ---- the piece source ----
    IFragment* GetCarryFragment(engine::Transform* antTF, int type) override;
    float GetCarryScale(IFragment* fc) override;
    void SetAreadyCollect(IFragment* fc) override;
    bool CanCollect() override;

    std::string GetConfigData() override;

    // Shows a new crystal unless the mine is cooling down.
    void ShowCrystal();
    // One second of the cooldown: counts down, or shows the next crystal once less than a
    // second is left.
    void CooldownTick();

private:
    engine::Routine WorkRoutine();
    engine::Routine CooldownRoutine();
    void ShowCdText(bool visible);

    engine::Ref<PlantModelEntity> m_Mine;
    std::string m_CdString; // the countdown's text, rewritten in place each second
};

class MiningSystem1_Fire : public MiningBaseSystem<MiningSystem1_Fire> {
public:
    static constexpr RoomType Type = RoomType::Mine1_Fire;
    static constexpr const char* DigFinishRecord = "FireMine_unlock_finish";
};

class MiningSystem2_Ice : public MiningBaseSystem<MiningSystem2_Ice> {
public:
    static constexpr RoomType Type = RoomType::Mine2_Ice;
    static constexpr const char* DigFinishRecord = "IceMine_unlock_finish";
};

class MiningSystem3_Poison : public MiningBaseSystem<MiningSystem3_Poison> {
public:
    static constexpr RoomType Type = RoomType::Mine3_Poison;
    static constexpr const char* DigFinishRecord = "PoisonMine_unlock_finish";
};

class MiningSystem4_Electric : public MiningBaseSystem<MiningSystem4_Electric> {
public:
    static constexpr RoomType Type = RoomType::Mine4_Electric;
    static constexpr const char* DigFinishRecord = "ElectricMine_unlock_finish";
};

class MiningSystem5_Physical : public MiningBaseSystem<MiningSystem5_Physical> {
public:
    static constexpr RoomType Type = RoomType::Mine5_Physical;
    static constexpr const char* DigFinishRecord = "PhysicalMine_unlock_finish";
};

// The mine system of a room type, or null (not a mine, or not in the scene).
IRoom* MineRoomOf(RoomType roomType);

} // namespace Moru
