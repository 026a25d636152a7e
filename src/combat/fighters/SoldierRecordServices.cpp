/*
 * Adapts the running soldier system, the scene's points and the UI manager to the narrow
 * interfaces the save code calls. Each adapter looks up its target on every call and keeps no
 * pointer to it, so a target that is absent gives a logged error, a zero point or false.
 * Installing fills three port slots and uninstalling empties the same three, so the two lists must
 * stay in step.
 */
#include "combat/fighters/SoldierRecordServices.h"

#include <memory>

#include "shell/scenes/PointMgr.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveFightData.h"
#include "shell/forms/GameUIMgr.h"

namespace Moru {
namespace {

class ShownSoldier : public ISoldierEntity {
public:
    explicit ShownSoldier(SoldierBaseEntity& soldier) : soldier(soldier) {}
    void StopMove(bool stop) override { soldier.Stop(stop); }
    void BornMoveLand(const glm::vec3& target) override { soldier.BornMoveLand(target); }

private:
    SoldierBaseEntity& soldier;
};

class SoldierService : public ISoldierSystem {
public:
    void CreateShortAnt(ShownCallback onShown, int serialId, std::shared_ptr<SaveSoldierAntDataBase> record,
                        int nodeId) override {
        // The interface takes the base record, while the system needs the melee type. A null
        // record or one of the other kind gives null here, and then onShown is not called.
        auto shortRecord = std::dynamic_pointer_cast<SaveShortAntData>(record);
        SoldierSystem* system = SoldierSystem::Existing();
        if (!system || !shortRecord) {
            engine::Log::Error("Soldier service: no melee soldier can be shown for this record");
            return;
        }
        system->CreateShortAnt(Wrap(std::move(onShown)), serialId, std::move(shortRecord), nodeId);
    }
    void CreateRemoteAnt(ShownCallback onShown, int serialId, std::shared_ptr<SaveSoldierAntDataBase> record,
                         int nodeId) override {
        auto remoteRecord = std::dynamic_pointer_cast<SaveRemoteAntData>(record);
        SoldierSystem* system = SoldierSystem::Existing();
        if (!system || !remoteRecord) {
            engine::Log::Error("Soldier service: no ranged soldier can be shown for this record");
            return;
        }
        system->CreateRemoteAnt(Wrap(std::move(onShown)), serialId, std::move(remoteRecord), nodeId);
    }

private:
    static SoldierSystem::ShownFn Wrap(ShownCallback onShown) {
        return [onShown = std::move(onShown)](SoldierBaseEntity* soldier) {
            // A failed show arrives as a null soldier and ends here, so the receiver of onShown
            // can count on a real one.
            if (!soldier || !onShown) return;
            // The adapter lives on the stack and only borrows the soldier. It is valid during the
            // onShown call, so the receiver must not keep its address.
            ShownSoldier shown(*soldier);
            onShown(shown);
        };
    }
};

class ColonyPoints : public IColonyPoints {
public:
    glm::vec3 AntSoulPoint() const override {
        PointMgr* points = PointMgr::Existing();
        // Has to come before antSoulPoint is read, so that the lookup does not depend on who used
        // the points first.
        if (points) points->EnsureResolved();
        engine::Transform* point = points ? points->antSoulPoint.Get() : nullptr;
        return point ? point->position() : glm::vec3(0.f);
    }
    glm::vec3 GetRemoteSoldierRandomPoint() override {
        PointMgr* points = PointMgr::Existing();
        return points ? points->GetRemoteSoldierRandomPoint() : glm::vec3(0.f);
    }
};

class RoomJumps : public IRoomJumps {
public:
    bool JudgeJumpOfRoom(RoomType roomType) override {
        GameUIMgr* ui = GameUIMgr::Instance();
        return ui && ui->JudgeJumpOfRoom(roomType);
    }
};

} // namespace

void InstallSoldierRecordServices() {
    Port<ISoldierSystem>::Install(std::make_shared<SoldierService>());
    Port<IColonyPoints>::Install(std::make_shared<ColonyPoints>());
    Port<IRoomJumps>::Install(std::make_shared<RoomJumps>());
}

void UninstallSoldierRecordServices() {
    Port<ISoldierSystem>::Install(nullptr);
    Port<IColonyPoints>::Install(nullptr);
    Port<IRoomJumps>::Install(nullptr);
}

} // namespace Moru
