#include "colony/ants/AntWorkMineStates.h"

#include <string>
#include <vector>

#include "colony/ants/AntWorkEntity.h"
#include "colony/rooms/RoomHallSystem.h"
#include "core/AsciiText.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "events/FireEvent.h"
#include "events/PlantEvents.h"

namespace Moru {

namespace {
// The parts of the ant's mine's configuration text; none when its controller has none.
std::vector<std::string> MineConfig(AntWorkEntity* ant, const char* state) {
    auto* config = dynamic_cast<IConfig*>(ant->IControl());
    if (!config) {
        engine::Log::Error(std::string(state) + ": the ant's controller is no mine (cast error)");
        return {};
    }
    const std::string text = config->GetConfigData();
    std::vector<std::string> parts;
    for (std::string_view part : Ascii::Split(text, "|", true))
        parts.emplace_back(part);
    if (parts.size() < 3) {
        engine::Log::Error(std::string(state) + ": bad mine configuration '" + text + "'");
        return {};
    }
    return parts;
}
} // namespace

void MineRayCollectState::EnterJob(AntWorkEntity* ant) {
    const std::vector<std::string> parts = MineConfig(ant, "MineRayCollectState");
    if (parts.empty()) {
        m_CarryControl = nullptr;
        return;
    }
    nodeId = ParseInt(parts[0]);
    oneCarryNum = IdleNum(parts[2]);
}

void MineRayCollectState::ToCarry(framework::StateMachine<AntWorkEntity>& fsm) {
    ChangeState<MineCarryState>(fsm);
}

void MineCarryState::EnterJob(AntWorkEntity* ant) {
    const std::vector<std::string> parts = MineConfig(ant, "MineCarryState");
    if (parts.empty()) {
        m_Carry = nullptr;
        return;
    }
    itemId = ParseInt(parts[1]);
}

void MineCarryState::Deliver(AntWorkEntity* ant) {
    // The crystal's own pile first: the hall knows it by its item.
    if (RoomHallSystem* hall = RoomHallSystem::Existing()) hall->AddMine(itemId, ant->carryFoodNum);
    PutDownPiece(ant);
    FireEventNow<PlantCollectEventAgrs>(this, ant->carryFoodNum);
}

void MineCarryState::BackToBite(framework::StateMachine<AntWorkEntity>& fsm) {
    ChangeState<MineRayCollectState>(fsm);
}

} // namespace Moru
