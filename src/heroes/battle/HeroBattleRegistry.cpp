/*
 * Ties each hero class to its text name, so that logic can be looked up by a string; a class
 * without a line here is not registered by this function.
 */
#include "heroes/battle/HeroBattleRegistry.h"

#include "heroes/battle/EpicMeleeHeroes.h"
#include "heroes/battle/LegendMeleeHeroes.h"
#include "heroes/battle/GarrisonHeroes.h"
#include "heroes/battle/LegendGarrisonHeroes.h"
#include "heroes/battle/LegendRangedHeroes.h"
#include "heroes/battle/MeleeHeroes.h"
#include "heroes/battle/RangedHeroes.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

// Each entry needs a complete class type, which is why the headers of all hero groups are included
// above.
void RegisterHeroBattleTypes() {
// The id is pasted into the class name and turned into text for the key: 10101 gives the type
// SpecialAnt10101Entity and the string "SpecialAnt10101Entity". The two can't drift apart, but
// renaming a class also changes its key.
#define MORU_REGISTER_HERO_(id)                                                                              \
    EntityExtension::RegisterLogic<SpecialAnt##id##Entity>("SpecialAnt" #id "Entity");
    // A new hero takes one more line in this list, before the macro is undefined.
    MORU_REGISTER_HERO_(10101)
    MORU_REGISTER_HERO_(10102)
    MORU_REGISTER_HERO_(10103)
    MORU_REGISTER_HERO_(10104)
    MORU_REGISTER_HERO_(10201)
    MORU_REGISTER_HERO_(10202)
    MORU_REGISTER_HERO_(10203)
    MORU_REGISTER_HERO_(10301)
    MORU_REGISTER_HERO_(10302)
    MORU_REGISTER_HERO_(10303)
    MORU_REGISTER_HERO_(10304)
    MORU_REGISTER_HERO_(10305)
    MORU_REGISTER_HERO_(20101)
    MORU_REGISTER_HERO_(20102)
    MORU_REGISTER_HERO_(20103)
    MORU_REGISTER_HERO_(20104)
    MORU_REGISTER_HERO_(20201)
    MORU_REGISTER_HERO_(20202)
    MORU_REGISTER_HERO_(20203)
    MORU_REGISTER_HERO_(20204)
    MORU_REGISTER_HERO_(20301)
    MORU_REGISTER_HERO_(20302)
    MORU_REGISTER_HERO_(20303)
    MORU_REGISTER_HERO_(20304)
    MORU_REGISTER_HERO_(20305)
    MORU_REGISTER_HERO_(20306)
    MORU_REGISTER_HERO_(30101)
    MORU_REGISTER_HERO_(30102)
    MORU_REGISTER_HERO_(30103)
    MORU_REGISTER_HERO_(30201)
    MORU_REGISTER_HERO_(30202)
    MORU_REGISTER_HERO_(30203)
    MORU_REGISTER_HERO_(30204)
    MORU_REGISTER_HERO_(30205)
    MORU_REGISTER_HERO_(30301)
    MORU_REGISTER_HERO_(30302)
    MORU_REGISTER_HERO_(30303)
    MORU_REGISTER_HERO_(30304)
    MORU_REGISTER_HERO_(30305)
    MORU_REGISTER_HERO_(30306)
#undef MORU_REGISTER_HERO_
}

} // namespace Moru
