#pragma once
#include "core/GameEnums.h"

namespace Moru {

// Hands out and takes back the fighters' element properties. The fight entry and exit
// rules come with the element fights; the projectile of each element is fixed.
class FightPropertyHelper {
public:
    // The element attack's projectile entity row; 0 for None and unknown values.
    static int GetIdAttackEffect(AttachedpropertyType element) {
        switch (element) {
        case AttachedpropertyType::Fire: return 91102;
        case AttachedpropertyType::Ice: return 91103;
        case AttachedpropertyType::Poison: return 91101;
        case AttachedpropertyType::Physical: return 91100;
        case AttachedpropertyType::Electric: return 91104;
        default: return 0;
        }
    }
};

} // namespace Moru
