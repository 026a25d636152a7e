#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "save/records/SaveFightData.h"
#include "save/records/SaveRoomData.h"
#include "shell/ISystem.h"

namespace Moru {

// The medical room: its beds cure injured soldiers one each, the others wait in a queue
// for the bed that frees first. The colony's room issue brings its model, tips and form;
// the admission and the cure are here.
class RoomMedicalSystem : public BaseSystem<RoomMedicalSystem, SaveRoomMedicalData> {
public:
    struct Bed {
        std::shared_ptr<SaveSoldierAntDataBase> soldier;
        double finishTime = 0;
    };
    std::vector<Bed> beds;
    std::vector<std::shared_ptr<SaveSoldierAntDataBase>> waiting;

    void BuildScene(std::function<void(int)> callback) override;
    // The soldiers injured before the start are cured or admitted again.
    void Init() override { InitCureAnt(); }
    // Seconds a cure takes: 360 x (1 - cureRate / 100).
    float GetCureTime() const;
    // A free bed (the lowest) cures at once; else the soldier waits in the queue.
    void ProduceInjuredAnt(const std::shared_ptr<SaveSoldierAntDataBase>& soldier, float seconds);
    void InitCureAnt();
    void OnUpdate() override;

private:
    int BedCount() const;
    void PutInBed(size_t bed, const std::shared_ptr<SaveSoldierAntDataBase>& soldier, double finishTime);
    void Park(const std::shared_ptr<SaveSoldierAntDataBase>& soldier, bool inBed, int queueIndex);
    void LayQueue();
};

} // namespace Moru
