/*
 * Heals the player's standing units and brings fallen ones back into the run. A revive card passes
 * once over the present units; a recovery card first gathers fallen records from the save and from
 * the run's own death lists, then draws at random from that single pool. Each revival updates the
 * record, creates the unit and strikes it from its death list, so that the three agree afterwards.
 */
#include "battles/cards/RecoveryCards.h"

#include <algorithm>

#include "battles/adventure/AdventureFightSystem.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/monsters/MonsterMoves.h"
#include "core/Format.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "heroes/battle/SpecialAntBaseEntity.h"

namespace Moru {

bool IsShooter(const InsectBaseEntity& unit) {
    // Short-range heroes and all other units give false, so CardReviveB and CardReviveC split the
    // player's units between them without overlap.
    return dynamic_cast<const SpecialAntRemoteEntity*>(&unit) ||
           dynamic_cast<const SpecialAntGarrisonEntity*>(&unit) ||
           dynamic_cast<const AntRemoteSoldierEntity*>(&unit);
}

void ReviveCard::UseCard() {
    OccupyCard::UseCard();
    // A table value of 20 becomes 0.2, so a unit with 500 maximum health is healed by 100.
    const float share = GetPercent() / 100.f;
    AdventureFightSystem* run = CardRun();
    if (!run) return;
    MonsterMoves::Pass(run->GetAnts(), [&](InsectBaseEntity& unit) {
        // HpChange heals only a healthy unit.
        if (Heals(unit) && unit.m_InsectBaseData)
            unit.HpChange(unit.m_InsectBaseData->MaxHP() * share, 1, true);
    });
}

void RecoveryCard::UseCard() {
    OccupyCard::UseCard();
    AdventureFightSystem* run = CardRun();
    if (!run || !run->saveData) return;
    const auto& lineUp = run->saveData->playerSpecialInfoLst;
    // One pool of shared records. The same unit can turn up in several sources, and a second entry
    // would raise its odds and let it be revived twice.
    std::vector<std::shared_ptr<SaveOccupyAntInfo>> candidates;
    auto isCandidate = [&](const std::shared_ptr<SaveOccupyAntInfo>& r) {
        return std::find(candidates.begin(), candidates.end(), r) != candidates.end();
    };
    // A line-up record is revived through its roster hero: one that left the roster has
    // nothing to show.
    auto addHero = [&](const std::shared_ptr<SaveOccupyAntInfo>& r) {
        if (isCandidate(r)) return;
        if (!AdventureFightSystem::RosterHero(r->InstanceId)) {
            engine::Log::Warn(
                Format("{0}: fallen hero {1} is no longer in the roster", skillId, r->InstanceId));
            return;
        }
        if (Lists()) engine::Log::Debug(Format("id:{0}", r->InstanceId));
        candidates.push_back(r);
    };
    // Line-up heroes count for every recovery card; Accepts is asked for won units alone.
    for (const auto& r : lineUp)
        if (r && r->healthState == HealthState::Die) addHero(r);
    for (const auto& r : run->saveData->cardInsectInfoLst)
        if (r && Accepts(r->groupType) && r->healthState == HealthState::Die && !isCandidate(r))
            candidates.push_back(r);
    // This list holds ids, not records, so duplicates are compared by InstanceId. An id without a
    // line-up record is passed over.
    for (int instanceId : run->deathPlayerSpecialIDLst) {
        if (std::any_of(candidates.begin(), candidates.end(),
                        [instanceId](const auto& c) { return c->InstanceId == instanceId; }))
            continue;
        auto r = std::find_if(lineUp.begin(), lineUp.end(),
                              [instanceId](const auto& x) { return x && x->InstanceId == instanceId; });
        if (r != lineUp.end()) addHero(*r);
    }
    // No health state is asked here: being in the list is enough to count as fallen.
    for (const auto& r : run->deathCardInsectLst)
        if (r && !isCandidate(r) && Accepts(r->groupType)) candidates.push_back(r);
    if (candidates.empty()) return;

    // Stops early when the pool runs dry: a card with two revivals and one fallen unit revives
    // that one.
    for (int n = 0; n < Revivals() && !candidates.empty(); ++n) {
        // The result is used as an index, so this relies on Int leaving out its upper bound.
        const size_t pick = size_t(engine::Rng::Int(0, int(candidates.size())));
        const std::shared_ptr<SaveOccupyAntInfo> record = candidates[pick];
        // Two revivals of one use are never of the same record.
        candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
        record->healthState = HealthState::Health;
        record->ratio = 1.f;
        const glm::vec3 pos = run->GetCardInsectCreatePos();
        // Membership in the line-up decides the way back: a hero is built from its roster entry,
        // which addHero has already checked, and a won unit from its record.
        if (std::find(lineUp.begin(), lineUp.end(), record) != lineUp.end()) {
            run->CreateSpecialAnt(AdventureFightSystem::RosterHero(record->InstanceId), 1.f, pos, nullptr,
                                  true, false);
            // Without this the next use would find the id again and offer a hero that already
            // stands in the field.
            std::erase(run->deathPlayerSpecialIDLst, record->InstanceId);
        } else {
            run->CreateCard(record, pos, 1.f, true, false);
            // The same holds for won units, as the gathering above trusts this list without
            // looking at the health state.
            std::erase(run->deathCardInsectLst, record);
        }
    }
    run->PauseAntList(2.f);
}

} // namespace Moru
