/*
 * Makes the run's cards from rows of the skill table and drives them: a step per frame for CD
 * cards, uses at fight start and finish, bonuses for new heroes, and the effects tied to a hit.
 * The cards sit in one list and are picked by trigger kind, skill id or exact class. Most passes
 * work on a copy or by index, because a card's own code may add cards or clean the list meanwhile.
 * Init switches the system on and CleanAllCard switches it off, which also stops a frame pass
 * under way.
 */
#include "battles/cards/OccupyCardSystem.h"

#include "battles/adventure/AdventureFightSystem.h"
#include "battles/cards/HitCards.h"
#include "battles/cards/StatCards.h"
#include "battles/cards/TimedCards.h"
#include "battles/fight/IOccupyMode.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "core/Format.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/FightRewardTypes.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {

namespace {
// The cards of one trigger kind as they stand now.
std::vector<std::shared_ptr<OccupyCard>> Snapshot(const std::vector<std::shared_ptr<OccupyCard>>& cards,
                                                  OccupyCardType kind) {
    // A card added while the copy is being worked through is not in it and waits for the next
    // trigger.
    std::vector<std::shared_ptr<OccupyCard>> out;
    for (const auto& card : cards)
        if (card && card->cardType == kind) out.push_back(card);
    return out;
}
} // namespace

void OccupyCardSystem::Init() {
    isInit = true;
    const auto& root = SavePlayerMgr::Instance().SaveData();
    // Points at the adventure part but shares ownership of the whole save, so that part can't
    // vanish while the system holds it. The root must exist, as it is dereferenced here.
    saveData = std::shared_ptr<SaveAdventureData>(root, &root->adventureData);
    // A copy: a card made here may not change the list it comes from.
    const auto saved = saveData->cardLst;
    for (const auto& record : saved)
        if (record && record->cardAwardType == LevelCardAwardType::skillBuff)
            CreateCard(record->Id, record->lv);
}

OccupyCard* OccupyCardSystem::CreateCard(int skillId, int lv) {
    const Rows::DRSpecialAntSkill* row = DTSpecialAntSkillMgr::Instance().GetDataById(skillId);
    if (!row) {
        engine::Log::Error(Format("OccupyCardSystem: no card: SpecialAntSkill has no row {0}", skillId));
        return nullptr;
    }
    std::unique_ptr<OccupyCard> made = OccupyCardTypes::Get().TryCreate("Moru." + row->CardClassName());
    if (!made) {
        engine::Log::Error(
            Format("OccupyCardSystem: no card: SpecialAntSkill row {0} names \"{1}\", no card class", skillId,
                   row->CardClassName()));
        return nullptr;
    }
    // The fields are filled before Init because Init may read table cells through them: with
    // skillId still 0, a stat card would look up row 0. The card also joins the list first, so it
    // can already be found during its own Init.
    std::shared_ptr<OccupyCard> card = std::move(made);
    card->cardType = row->CardType();
    card->skillId = skillId;
    card->lv = lv;
    card->cardQualityType = row->CardQualityType();
    cardLst.push_back(card);
    card->Init();
    // Borrowed from cardLst: the pointer holds good while the list or a snapshot keeps the card.
    return card.get();
}

void OccupyCardSystem::GetCard(const LevelCardReward& levelCard) {
    // The battle mode hears of every offer, whatever its award type; the filter for buff cards
    // comes after it.
    if (IOccupyMode* mode = IOccupyMode::Running()) mode->GetCard(levelCard);
    if (levelCard.awardType != LevelCardAwardType::skillBuff) return;
    // Level 1 whatever the offer carries.
    if (OccupyCard* card = CreateCard(levelCard.Id, 1); card && card->cardType == OccupyCardType::None)
        card->UseCard();
}

OccupyCard* OccupyCardSystem::GetCard(int skillId) const {
    // With several cards of one skill the earliest made wins. Unlike the search by class, this one
    // also answers while the system is idle.
    for (const auto& card : cardLst)
        if (card && card->skillId == skillId) return card.get();
    return nullptr;
}

void OccupyCardSystem::OnUpdate() {
    if (!isInit) return;
    // By index: a card's step may add cards.
    for (size_t i = 0; i < cardLst.size(); ++i) {
        // The shared copy keeps the card alive through its step, even if that step grows or
        // empties the list.
        std::shared_ptr<OccupyCard> card = cardLst[i];
        if (card && card->cardType == OccupyCardType::CD) card->Update(engine::Time::dt);
        // The step may have called CleanAllCard; the pass then ends here.
        if (!isInit) return;
    }
}

void OccupyCardSystem::FightStart() {
    if (cardLst.empty()) return;
    for (const auto& card : Snapshot(cardLst, OccupyCardType::FightStart))
        card->UseCard();
    for (const auto& card : Snapshot(cardLst, OccupyCardType::ResetFightStart)) {
        // Removal comes first so that a share already given is replaced, not doubled: with 10
        // percent given at Init, 10 is taken back and 10 added, which leaves 10. In the other
        // order the counts would pass through 20.
        card->RemoveCard();
        card->UseCard();
    }
}

void OccupyCardSystem::FightFinish() {
    if (cardLst.empty()) return;
    for (const auto& card : Snapshot(cardLst, OccupyCardType::FightFinish))
        card->UseCard();
    // Runs after the uses, so a timer that a FightFinish card has just opened is closed too.
    for (const auto& card : cardLst) {
        if (!card) continue;
        for (auto& timer : card->timerLst)
            if (TimerTool* t = timer.Get()) t->Close();
        card->timerLst.clear();
    }
}

void OccupyCardSystem::SetInsectInit(InsectBaseEntity& ent) {
    const auto cards = cardLst;
    for (const auto& card : cards)
        if (auto* stat = dynamic_cast<CardBaseUp*>(card.get())) stat->SetInsectAdd(ent);
}

void OccupyCardSystem::CleanAllCard() {
    isInit = false;
    // The list is emptied before any Clear runs, so a card that searches the system during its
    // Clear finds nothing. The local copy keeps the cards alive until the function ends.
    const auto cards = std::move(cardLst);
    cardLst.clear();
    for (const auto& card : cards)
        if (card) card->Clear();
}

IdleNum OccupyCardSystem::ApplyDamage(CampType type, engine::Transform* attacker, engine::Transform* tf,
                                      const IdleNum& damageHP) {
    IdleNum damage = damageHP;
    if (type == CampType::Player) {
        if (auto* shield = GetCard<CardMaxHPShield>())
            damage = shield->UesShield(InsectBaseEntity::Of(tf), damage);
        // Thorns work from what the shield let through: of 30 damage with 20 absorbed, they are
        // given 10.
        if (auto* thorns = GetCard<CardThorns>()) thorns->Thorns(attacker, tf, damage);
        return damage;
    }
    if (auto* mark = GetCard<CardReplyReduced>()) mark->ReplyReduced(tf);
    if (auto* steal = GetCard<CardSuckBlood>()) steal->SuckBlood(attacker, damage);
    return damage;
}

} // namespace Moru
