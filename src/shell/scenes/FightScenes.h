#pragma once
#include "core/GameEnums.h"
#include "framework/Asset.h"
#include "framework/EventPool.h"
#include "tables/TableEnums.h"

namespace Moru {

// Entering and leaving a battle, each with what goes with it. The events only carry the
// news; these do the work first and then raise them, now or at the event pool's next
// update. With no event pool running nothing happens and the answer is false, as with
// FireEvent.
namespace FightScenes {

// Starts loading, beside the scenes already open, the scene of the first scene row of
// that kind (none for None or a kind no row has), then raises EnterFightEventArgs. A boxed
// int in userData is the nest position id.
bool Enter(framework::EventMode mode, const void* sender, SceneType sceneType,
           const framework::UserData& userData = {});

// Saves the game (an ordinary save), then raises ExitFightSceneEventArgs: whoever hears
// it finds the save done. userData holds the winning side (a boxed CampType).
bool Leave(framework::EventMode mode, const void* sender, const framework::UserData& userData);

} // namespace FightScenes
} // namespace Moru
