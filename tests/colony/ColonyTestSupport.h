#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "colony/ants/AntWorkEntity.h"
#include "save/records/RecordServices.h"
#include "shell/forms/UIFingerData.h"
#include "save/archive/SavePlayerData.h"
#include "save/records/SaveEggInfo.h"
#include "save/records/SaveMeatCollectData.h"
#include "save/records/SaveWorldData.h"
#include "support/GameHarness.h"

namespace Moru {
class UIFinger;
class WarehouseEntity;
} // namespace Moru

namespace colonytest {

// The analytics events a test hears, in order.
class Analytics : public Moru::IGameRecord {
public:
    std::vector<std::string> events;
    void NormalRecord(const std::string& eventName) override { events.push_back(eventName); }
};

// The requests the finger form (402) was opened with.
std::vector<Moru::UIFingerData>& FingerRequests();

// The game on our real data set, with the test's main forms and a finger form that notes
// what it is opened with; the save can be changed before the colony scene loads.
class ColonyTest : public harness::GameTest {
protected:
    using Edit = std::function<void(Moru::SavePlayerData&, Moru::SaveWorldData&)>;

    void SetUp() override;
    // Boots and runs until the colony has given its systems their delayed start.
    void StartColony(const Edit& edit = {});
    // The game's own finger form (402) instead of the one that notes its requests.
    bool realFinger = false;
    // The real finger form while it is open, or none.
    static Moru::UIFinger* OpenFinger();
    // Quits like the application and starts again on the same data folder.
    void RestartColony(const Edit& edit = {});

    static Moru::SaveWorldData& World();
    // The shown, living work ants of every job but the egg carriers, which the world's
    // work-ant count leaves out.
    static std::vector<Moru::AntWorkEntity*> LiveAnts();
    // The sum of the jobs' assigned numbers (honeydew included).
    static int AssignedSum();
    // A corpse of nest 1 at pos, recorded as a slain insect records it.
    static std::shared_ptr<Moru::SaveMonsterDeadData> NewCorpse(const glm::vec3& pos, int waitCD = 1000);
    // Steps game time until done or the time is up.
    bool RunSecondsUntil(const std::function<bool()>& done, float seconds);
    // Points the pointer at a world position through the main camera.
    void PointAt(const glm::vec3& world);
    // An egg record of a kind and state, as a save holds it.
    static std::shared_ptr<Moru::SaveEggInfo> NewEgg(Moru::AntType kind, Moru::EggState state, int id);
    // The food models a store's warehouse shows now.
    static int ShownFood(Moru::WarehouseEntity* warehouse);
    // Stands in for the nest map: heard is told of every room dug out.
    static void HearDugRooms(std::function<void(Moru::RoomType)> heard);
};

} // namespace colonytest
