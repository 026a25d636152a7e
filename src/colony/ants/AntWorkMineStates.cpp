/*
 * Fits the plant bite and carry states to mines by reading each mine's numbers from its
 * controller's configuration text on entry. The biting state takes the node and the amount, the
 * carrying state the item, and ToCarry and BackToBite switch between the two.
 */
#include "colony/ants/AntWorkMineStates.h"

#include <string>
#include <string_view>

#include "colony/ants/AntWorkEntity.h"
#include "colony/rooms/RoomHallSystem.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "events/FireEvent.h"
#include "events/PlantEvents.h"

namespace Moru {

namespace {
// The first three parts of the ant's mine's configuration text ("node|item|amount"), as
// views into `text`; false, with the reason in the log, when its controller has none.
bool MineConfig(AntWorkEntity* ant, const char* state, std::string& text, std::string_view (&parts)[3]) {
    auto* config = dynamic_cast<IConfig*>(ant->IControl());
    if (!config) {
        engine::Log::Error(std::string(state) + ": the ant's controller is no mine (cast error)");
        return false;
    }
    text = config->GetConfigData();
    std::string_view rest = text;
    // "12|7|50|x" yields "12", "7" and "50": the third part ends at the next bar, or at the end of
    // the text. "12|7" fails on the second pass, where no bar follows the 7.
    for (size_t i = 0; i < 3; ++i) {
        const size_t bar = rest.find('|');
        parts[i] = rest.substr(0, bar);
        if (bar == std::string_view::npos) {
            if (i < 2) {
                engine::Log::Error(std::string(state) + ": bad mine configuration '" + text + "'");
                return false;
            }
            break;
        }
        rest.remove_prefix(bar + 1);
    }
    return true;
}
} // namespace

void MineRayCollectState::EnterJob(AntWorkEntity* ant) {
    // Declared beside the parts because they point into it; it must live until they have been
    // parsed.
    std::string text;
    std::string_view parts[3];
    if (!MineConfig(ant, "MineRayCollectState", text, parts)) {
        m_CarryControl = nullptr;
        return;
    }
    nodeId = ParseInt(parts[0]);
    oneCarryNum = IdleNum(parts[2]);
}

void MineRayCollectState::ToCarry(framework::StateMachine<AntWorkEntity>& fsm) {
    ChangeState<MineCarryState>(fsm);
}

// Reads the text afresh, as the two states share no fields. A failed read clears m_Carry and
// leaves itemId as it was.
void MineCarryState::EnterJob(AntWorkEntity* ant) {
    std::string text;
    std::string_view parts[3];
    if (!MineConfig(ant, "MineCarryState", text, parts)) {
        m_Carry = nullptr;
        return;
    }
    itemId = ParseInt(parts[1]);
}

// Without a hall nothing is banked, but the piece is still put down and the event still fired.
// Both amounts come from the ant, not from the configuration.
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
