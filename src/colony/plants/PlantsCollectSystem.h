#pragma once
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "colony/ants/AntBaseSystem.h"
#include "colony/IFood.h"
#include "colony/plants/PlantModels.h"
#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"
#include "save/records/SaveRoomData.h"

namespace Moru {

// The plant job: one plant model stands in the plant area at a time; its ants bite a
// piece off at a time and carry it to the hall. When the last piece is taken the model
// goes and the plant regrows after its cooldown, which runs on the wall clock while the
// game is closed.
class PlantsCollectSystem : public StandardAntSystem<PlantsCollectSystem, SavePlantCollectionData>,
                            public IFragmentCarry {
public:
    static constexpr int PlantNodeId = 99;
    // Stands until the player chooses a plant; it never regrows.
    static constexpr int PlaceholderEntityId = 20016;
    static constexpr glm::vec3 PlaceholderPos{-7.11f, 27.23f, 4.96f};
    // What a bite carries when the growing plant has no entry in the plant list.
    static constexpr int DefaultLoad = 10;

    int serialId = 0;
    int plantCD = 0;
    engine::Ref<engine::WorldText> cdText;

    // The shown model, or null while none is shown.
    IFood* i_PlantBlock() const { return m_Plant.Get(); }
    PlantModelEntity* PlantModel() const { return m_Plant.Get(); }

    // ---- scene system ----
    void BuildScene(std::function<void(int)> callBack) override;
    void Init() override;
    void DelayStart() override {}
    void CreatePlantWorkAnt(std::function<void(AntWorkEntity*)> action, int serialId);

    // ---- the plant ----
    // Makes plant id the growing plant and shows its model at once.
    void ReplacePlants(int id);
    // The model is used up: the monsters' question.
    bool CollectFinish();
    // The amount one bite carries, read when a piece is targeted.
    IdleNum CalculateLoadCapacity() const;

    // ---- the job ----
    void AssiginWork();
    void StartCollect(AntWorkEntity* ant);
    // Places every held ant at pos (each within 0.5 in x and z), turned to angle, on node landNodeID.
    void SetAntPos(const glm::vec3& pos, const glm::vec3& angle, int landNodeID);

    // ---- controller ----
    void AssiginAnt(EntityMoru* antEnt) override;
    void BackRest(EntityMoru* antEnt) override;

    // ---- the piece source ----
    IFragment* GetCarryFragment(engine::Transform* antTF, int type) override;
    float GetCarryScale(IFragment* fc) override;
    void SetAreadyCollect(IFragment* fc) override;
    bool CanCollect() override;

private:
    void ShowPlantAtStart();
    void ShowPlaceholder();
    // Shows a model in the plant area; it becomes the shown plant, then shownThen runs.
    void ShowModel(std::shared_ptr<EntityData> data, bool trackLoad,
                   std::function<void(PlantsCollectSystem*)> shownThen);
    // What a model's shown callback needs waits here, by the show's serial id: the callback
    // then holds only the system's identity and the id, which a std::function keeps in
    // place (a regrowth in play takes no heap block for it).
    struct PendingShow {
        int id = 0;
        int rowId = 0;
        bool trackLoad = false;
        std::function<void(PlantsCollectSystem*)> shownThen;
    };
    std::vector<PendingShow> m_PendingShows;
    void ModelShown(int id, framework::Entity* entity);
    SavePlantInfo* GrowingInfo() const;
    engine::Routine WorkRoutine();
    engine::Routine CountdownRoutine();
    void ShowCountdown(bool visible);

    engine::Ref<PlantModelEntity> m_Plant;
    std::string m_CdString; // the countdown's text, rewritten in place each second
};

} // namespace Moru
