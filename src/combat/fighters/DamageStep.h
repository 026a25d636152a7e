#pragma once
#include <cstdint>

#include "core/IdleNum.h"

namespace Moru {

// How a blow is scaled before a critical hit doubles it. The two kinds round differently
// in single precision, and each move keeps the one it deals.
struct BlowScale {
    enum class Kind : uint8_t { None, Factor, Percent };
    Kind kind = Kind::None;
    float factor = 1.f;
    int percent = 100;

    // Times f as a float (a monster move's multiplier, a card's percent / 100).
    static BlowScale Times(float f) { return {Kind::Factor, f, 100}; }
    // A percent of the blow: times the integer p, then divided by 100.
    static BlowScale Percent(int p) { return {Kind::Percent, 1.f, p}; }
};

// The damage step of every striker (monsters, soldier ants, heroes, cards): the attack
// against the defence, ATK x (1 - DEF / (ATK + DEF)) with the ratio a float and a zero
// result raised to 1, then scaled, then doubled on a critical hit.
IdleNum DamageStep(const IdleNum& atk, const IdleNum& def, bool crit = false, const BlowScale& scale = {});

} // namespace Moru
