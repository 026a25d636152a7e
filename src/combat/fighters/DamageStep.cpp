#include "combat/fighters/DamageStep.h"

#include "formulas/EquationUtility.h"

namespace Moru {

IdleNum DamageStep(const IdleNum& atk, const IdleNum& def, bool crit, const BlowScale& scale) {
    // The monster and the soldier forms of the formula are one and the same.
    IdleNum damage = EquationUtility::GetDamage_Monster(atk, def);
    switch (scale.kind) {
    case BlowScale::Kind::None:
        break;
    case BlowScale::Kind::Factor:
        damage = damage * scale.factor;
        break;
    case BlowScale::Kind::Percent:
        damage = damage * scale.percent / 100;
        break;
    }
    return crit ? damage * 2 : damage;
}

} // namespace Moru
