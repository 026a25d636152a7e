#pragma once
#include "core/GameEnums.h"
#include "platform/TreeValues.h"

namespace Moru {

// Hands out the fighters' element properties when a fight starts and takes them back when
// it is about to finish: each element holder gets its volley, and every fighter of its
// side a defence entry against its element.
class FightPropertyHelper {
public:
    // The heroes of the ants' side, by their hero rows and records.
    static void AddHeroProperty(const platform::TransformListPtr& ants);
    // The nest monsters of the enemies' side, by their nest rows and the crystal levels.
    static void AddEnemyProperty(const platform::TransformListPtr& enemies);
    static void ClearProperty(const platform::TransformListPtr& ants,
                              const platform::TransformListPtr& enemies);

    // The element attack's projectile entity row; 0 for None and unknown values.
    static int GetIdAttackEffect(AttachedpropertyType element) {
        switch (element) {
        case AttachedpropertyType::Fire:
            return 91102;
        case AttachedpropertyType::Ice:
            return 91103;
        case AttachedpropertyType::Poison:
            return 91101;
        case AttachedpropertyType::Physical:
            return 91100;
        case AttachedpropertyType::Electric:
            return 91104;
        default:
            return 0;
        }
    }
};

} // namespace Moru
