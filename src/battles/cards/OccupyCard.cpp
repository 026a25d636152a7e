/*
 * Holds what the cards share: table values read at the card's level, timers bound to the card's
 * life, and the registry that turns a class name into a card object. RegisterAll has to run before
 * the first card is made by name, since the registry starts empty. The table readers go by the
 * card's own skillId and lv, so both must be set before Init is called. Cards reach the current
 * run through CardRun and test it for null before use.
 */
#include "battles/cards/OccupyCard.h"

#include "battles/adventure/AdventureFightSystem.h"
#include "battles/cards/HitCards.h"
#include "battles/cards/RecoveryCards.h"
#include "battles/cards/StatCards.h"
#include "battles/cards/TimedCards.h"

namespace Moru {

OccupyCard::~OccupyCard() {
    // A timer that has already gone gives null and is passed over; closing the others stops their
    // actions from running after the card.
    for (auto& timer : timerLst)
        if (TimerTool* t = timer.Get()) t->Close();
}

void OccupyCard::TimeOpenOnce(float time, std::function<void()> act) {
    // The handle is kept so that the destructor and the end of a fight can close an action that is
    // still waiting.
    timerLst.push_back(TimerTool::OpenOnce(time, std::move(act), false));
}

float OccupyCard::FloatOf(HeroSkills::Cell cell) const {
    return HeroSkills::LevelFloat(skillId, cell, lv).value_or(0.f);
}

int OccupyCard::IntOf(HeroSkills::Cell cell) const {
    return HeroSkills::LevelInt(skillId, cell, lv).value_or(0);
}

void CardBaseUp::Init() {
    OccupyCard::Init();
    percent = GetPercent();
    // The call is virtual, so the derived card's bonus lands on the present units at once, for a
    // picked card and for one restored from the save alike.
    UseCard();
}

AdventureFightSystem* CardRun() {
    return AdventureFightSystem::instance();
}

engine::Registry<OccupyCard>& OccupyCardTypes::Get() {
    // Built on the first call, so it can be used whatever the order in which static objects of
    // other files are set up.
    static engine::Registry<OccupyCard> registry;
    return registry;
}

void OccupyCardTypes::RegisterAll() {
    // A new card class needs its own entry here, or CreateCard logs its name and makes nothing.
    auto& r = Get();
    r.Register<CardUpATKA>("Moru.CardUpATKA");
    r.Register<CardUpATKB>("Moru.CardUpATKB");
    r.Register<CardUpATKC>("Moru.CardUpATKC");
    r.Register<CardUpATKD>("Moru.CardUpATKD");
    r.Register<CardUpDEFA>("Moru.CardUpDEFA");
    r.Register<CardUpDEFB>("Moru.CardUpDEFB");
    r.Register<CardUpDEFC>("Moru.CardUpDEFC");
    r.Register<CardUpDEFD>("Moru.CardUpDEFD");
    r.Register<CardUpAgile>("Moru.CardUpAgile");
    r.Register<CardUpConstitution>("Moru.CardUpConstitution");
    r.Register<CardUpCrit>("Moru.CardUpCrit");
    r.Register<CardUpDamageReduce>("Moru.CardUpDamageReduce");
    r.Register<CardReviveA>("Moru.CardReviveA");
    r.Register<CardReviveB>("Moru.CardReviveB");
    r.Register<CardReviveC>("Moru.CardReviveC");
    r.Register<CardReviveAll>("Moru.CardReviveAll");
    r.Register<CardRecoveryA>("Moru.CardRecoveryA");
    r.Register<CardRecoveryB>("Moru.CardRecoveryB");
    r.Register<CardRecoveryC>("Moru.CardRecoveryC");
    r.Register<CardRecoveryD>("Moru.CardRecoveryD");
    r.Register<CardRecoveryRare>("Moru.CardRecoveryRare");
    r.Register<CardRecoveryEpic>("Moru.CardRecoveryEpic");
    r.Register<CardRecoveryLegend>("Moru.CardRecoveryLegend");
    r.Register<CardNaturalFeedback>("Moru.CardNaturalFeedback");
    r.Register<CardMaxHPShield>("Moru.CardMaxHPShield");
    r.Register<CardSkyfire>("Moru.CardSkyfire");
    r.Register<CardTornado>("Moru.CardTornado");
    r.Register<CardSuckBlood>("Moru.CardSuckBlood");
    r.Register<CardThorns>("Moru.CardThorns");
    r.Register<CardReplyReduced>("Moru.CardReplyReduced");
    r.Register<CardSpatter>("Moru.CardSpatter");
    r.Register<CardAultipleAttack>("Moru.CardAultipleAttack");
    r.Register<CardCallMonster>("Moru.CardCallMonster");
    r.Register<CardCallSpecialAnt>("Moru.CardCallSpecialAnt");
    // The two bases make a card without effect.
    r.Register<CardBaseUp>("Moru.CardBaseUp");
    r.Register<OccupyCard>("Moru.OccupyCard");
}

} // namespace Moru
