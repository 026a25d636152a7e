#include "game/GameTypes.h"

#include "battles/fight/BattleTypes.h"
#include "colony/ColonyTypes.h"
#include "colony/ui/ColonyUITypes.h"
#include "combat/CombatRegistry.h"
#include "core/CoreTypes.h"
#include "heroes/HeroGrowthTypes.h"
#include "heroes/battle/HeroBattleRegistry.h"
#include "meta/shop/ShopTypes.h"
#include "save/records/SaveRecordTypes.h"
#include "shell/ShellTypes.h"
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
    RegisterShopTypes();
    // Last, as the start-popup queue keeps the order of its registrations.
    RegisterShellEntryTypes();
}

} // namespace Moru
