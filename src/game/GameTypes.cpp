#include "game/GameTypes.h"

#include "battles/fight/BattleTypes.h"
#include "colony/ColonyTypes.h"
#include "colony/ui/ColonyUITypes.h"
#include "combat/CombatRegistry.h"
#include "core/CoreTypes.h"
#include "heroes/HeroGrowthTypes.h"
#include "heroes/battle/HeroBattleRegistry.h"
#include "engine/SceneDocument.h"
#include "meta/rewards/UIReward.h"
#include "meta/rewards/UITreasureReward.h"
#include "save/records/SaveRecordTypes.h"
#include "shell/ShellTypes.h"
#include "shell/forms/FormTypes.h"
#include "tables/DataTableExtension.h"

namespace Moru {

void RegisterGameTypes() {
    RegisterCoreTypes();
    DataRowClasses::RegisterAll();
    RegisterShellTypes();
    RegisterSaveRecordTypes();
    RegisterColonyTypes();
    RegisterCombatTypes();
    RegisterBattleTypes();
    RegisterHeroBattleTypes();
    RegisterColonyUITypes();
    RegisterHeroGrowthTypes();
    // The rewards: the reward form and its cell.
    RegisterForm<UIReward>("Moru.UIReward");
    engine::ComponentTypes::Register<UITreasureReward>("Moru.UITreasureReward");
    // Last, as the start-popup queue keeps the order of its registrations.
    RegisterShellEntryTypes();
}

} // namespace Moru
