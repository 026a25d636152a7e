#pragma once
#include "battles/cards/OccupyCard.h"
#include "core/GameEnums.h"

namespace Moru {

// A revive card heals the healthy units of its group by its percent of their maximum
// health; injured and fallen units get nothing.
class ReviveCard : public OccupyCard {
public:
    float GetPercent() const { return FloatOf(HeroSkills::Cell::Value); }
    void UseCard() override;

protected:
    virtual bool Heals(const InsectBaseEntity& unit) const {
        (void)unit;
        return true;
    }
};
// The shooters: remote and garrison heroes and remote soldiers.
bool IsShooter(const InsectBaseEntity& unit);

class CardReviveA : public ReviveCard {};
class CardReviveAll : public ReviveCard {};
class CardReviveB : public ReviveCard {
protected:
    bool Heals(const InsectBaseEntity& unit) const override { return IsShooter(unit); }
};
class CardReviveC : public ReviveCard {
protected:
    bool Heals(const InsectBaseEntity& unit) const override { return !IsShooter(unit); }
};

// A recovery card brings fallen units of the run back at full health: line-up heroes,
// and the won units of the groups it accepts; revives of `count` different ones, then a
// hold of the player's side. Nothing fallen: nothing happens, not even the hold.
class RecoveryCard : public OccupyCard {
public:
    void UseCard() override;

protected:
    virtual bool Accepts(InsectGroupType group) const { return group == InsectGroupType::SpecialAnt; }
    virtual int Revivals() const { return 1; }
    // Whether the fallen line-up heroes are written to the log.
    virtual bool Lists() const { return true; }
};
class CardRecoveryRare : public RecoveryCard {};
class CardRecoveryEpic : public RecoveryCard {
protected:
    bool Accepts(InsectGroupType group) const override {
        return group == InsectGroupType::SpecialAnt || group == InsectGroupType::Boss;
    }
};
class CardRecoveryLegend : public RecoveryCard {
protected:
    int Revivals() const override { return 2; }
    bool Lists() const override { return false; }
};
// Cards without an effect.
class CardRecoveryA : public OccupyCard {};
class CardRecoveryB : public OccupyCard {};
class CardRecoveryC : public OccupyCard {};
class CardRecoveryD : public OccupyCard {};

} // namespace Moru
