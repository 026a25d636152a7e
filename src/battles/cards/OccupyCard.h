#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TimerTool.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "heroes/battle/HeroSkills.h"
#include "tables/TableEnums.h"

namespace Moru {

class InsectBaseEntity;
class AdventureFightSystem;

// A buff card of the adventure run: made by class name from its row of the skill table,
// it changes the player's units, the enemies or the course of the run while the run
// lasts. The card system calls the slots by the row's trigger kind.
class OccupyCard : public std::enable_shared_from_this<OccupyCard> {
public:
    OccupyCard() = default;
    OccupyCard(const OccupyCard&) = delete;
    OccupyCard& operator=(const OccupyCard&) = delete;
    // A card that goes takes its pending timers with it.
    virtual ~OccupyCard();

    int skillId = 0;
    int lv = 1;
    OccupyCardType cardType = OccupyCardType::None;
    QualityType cardQualityType = QualityType::None;
    std::vector<engine::Ref<TimerTool>> timerLst;

    virtual void Init() {}
    // The per-frame step of a CD card, with the frame's scaled time.
    virtual void Update(float deltaTime) { (void)deltaTime; }
    virtual void Clear() {}
    virtual void UseCard() {}
    virtual void RemoveCard() {}
    virtual void TimeOpenOnce(float time, std::function<void()> act);

    // The card's entry of a per-level cell at its level: the last entry for a short list,
    // 0 for a text that is no number (both logged with row, cell and level).
    float FloatOf(HeroSkills::Cell cell) const;
    int IntOf(HeroSkills::Cell cell) const;

protected:
    // For the callbacks of effects and tweens, which may come after the card has gone.
    std::weak_ptr<OccupyCard> Self() { return weak_from_this(); }
};

// The base of the stat cards: a bonus in percent for a group of the player's units, also
// handed to every hero that joins later.
class CardBaseUp : public OccupyCard {
public:
    float percent = 0.f;

    void Init() override;
    float GetPercent() const { return FloatOf(HeroSkills::Cell::Value); }
    virtual void SetInsectAdd(InsectBaseEntity& ent) { (void)ent; }
};

// The card classes by name: "Moru." and the row's CardClassName. Closed: only the
// registered names make a card.
class OccupyCardTypes {
public:
    static engine::Registry<OccupyCard>& Get();
    static void RegisterAll();
};

// The run the cards act on, or null.
AdventureFightSystem* CardRun();

} // namespace Moru
