/*
 * Fills the entity system's logic table with the monsters: one RegisterLogic call ties a C++ class
 * to the text key under which entity rows name it. Nothing is created or initialised here; the
 * calls only make the classes known. The key is a plain string beside the template argument, so
 * the compiler does not check that the two agree. The species come first, then the invaders, whose
 * keys end in "Invade".
 */
#include "combat/monsters/MonsterTypes.h"

#include "combat/monsters/AntlionEntity.h"
#include "combat/monsters/BrawlerSpecies.h"
#include "combat/monsters/ChargingLeapers.h"
#include "combat/monsters/FieldStrikeSpecies.h"
#include "combat/monsters/FlyingSpecies.h"
#include "combat/monsters/InvadingMonsters.h"
#include "combat/monsters/LeapingSpecies.h"
#include "combat/monsters/ScorpionEntity.h"
#include "combat/monsters/SeizingSpecies.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

// Must have run before an entity row naming one of these classes is shown. A new species needs its
// header included above and a line here. When a class is renamed, its key has to stay as the rows
// spell it, or the rows have to change with it.
void RegisterMonsterTypes() {
    EntityExtension::RegisterLogic<MantisEntity>("MantisEntity");
    EntityExtension::RegisterLogic<WaspEntity>("WaspEntity");
    EntityExtension::RegisterLogic<BeatleEntity>("BeatleEntity");
    EntityExtension::RegisterLogic<LocustEntity>("LocustEntity");
    EntityExtension::RegisterLogic<SpiderMEntity>("SpiderMEntity");
    EntityExtension::RegisterLogic<WaterbugEntity>("WaterbugEntity");
    EntityExtension::RegisterLogic<StickEntity>("StickEntity");
    EntityExtension::RegisterLogic<NotodontidaeEntity>("NotodontidaeEntity");
    EntityExtension::RegisterLogic<PyropsEntity>("PyropsEntity");
    EntityExtension::RegisterLogic<ReduviidaeEntity>("ReduviidaeEntity");
    EntityExtension::RegisterLogic<ActiasEntity>("ActiasEntity");
    EntityExtension::RegisterLogic<AnisocelisEntity>("AnisocelisEntity");
    EntityExtension::RegisterLogic<CarabusEntity>("CarabusEntity");
    EntityExtension::RegisterLogic<EupatorusEntity>("EupatorusEntity");
    EntityExtension::RegisterLogic<ThornbugEntity>("ThornbugEntity");
    EntityExtension::RegisterLogic<NemopteridaeEntity>("NemopteridaeEntity");
    EntityExtension::RegisterLogic<AtractomorphaEntity>("AtractomorphaEntity");
    EntityExtension::RegisterLogic<EarwigsEntity>("EarwigsEntity");
    EntityExtension::RegisterLogic<AlcimocorisEntity>("AlcimocorisEntity");
    EntityExtension::RegisterLogic<LongicornEntity>("LongicornEntity");
    EntityExtension::RegisterLogic<GryllusEntity>("GryllusEntity");
    EntityExtension::RegisterLogic<AntlionEntity>("AntlionEntity");
    EntityExtension::RegisterLogic<Mantis02Entity>("Mantis02Entity");
    EntityExtension::RegisterLogic<Scorpion02Entity>("Scorpion02Entity");
    EntityExtension::RegisterLogic<ButterflyEntity>("ButterflyEntity");
    EntityExtension::RegisterLogic<DragonflyEntity>("DragonflyEntity");
    EntityExtension::RegisterLogic<ScorpionEntity>("ScorpionEntity");
    // An invader is a class of its own with its own key: "MantisEntity" and "MantisEntityInvade"
    // are separate entries, and a row picks one by the exact text.
    EntityExtension::RegisterLogic<MantisEntityInvade>("MantisEntityInvade");
    EntityExtension::RegisterLogic<ScorpionEntityInvade>("ScorpionEntityInvade");
    EntityExtension::RegisterLogic<LocustEntityInvade>("LocustEntityInvade");
    EntityExtension::RegisterLogic<WaspEntityInvade>("WaspEntityInvade");
    EntityExtension::RegisterLogic<BeatleEntityInvade>("BeatleEntityInvade");
    EntityExtension::RegisterLogic<SpiderMEntityInvade>("SpiderMEntityInvade");
    EntityExtension::RegisterLogic<AntlionEntityInvade>("AntlionEntityInvade");
    EntityExtension::RegisterLogic<ButterflyEntityInvade>("ButterflyEntityInvade");
    EntityExtension::RegisterLogic<DragonflyEntityInvade>("DragonflyEntityInvade");
}

} // namespace Moru
