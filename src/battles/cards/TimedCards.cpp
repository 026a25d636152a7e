/*
 * Runs the cards that work on a countdown: healing during fights, shields renewed at a fixed
 * interval, and fire and tornado strikes on the enemies outside fights. Each Update lowers
 * remainTime and acts when it runs out. Effects report back through callbacks that may outlast the
 * card or its target, so these hold weak handles and test them first. The shield card also keeps
 * state per unit: the strength left and the effect shown, both keyed by unit id and dropped
 * together when a shield breaks.
 */
#include "battles/cards/TimedCards.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battles/adventure/AdventureFightSystem.h"
#include "combat/effects/Effect.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/monsters/MonsterMoves.h"
#include "core/MathUtils.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "platform/TransformTweens.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

namespace {

framework::EntityService* EffectService() {
    return framework::Svc<framework::EntityService>();
}

bool Fighting() {
    AdventureFightSystem* run = CardRun();
    // Without a run this is false: the healing card then keeps its countdown full, while the two
    // strike cards count down and stop at EnemyCentre.
    return run && run->fightState() == FightState::fighting;
}

// One step of a countdown: true when it ran out (and was set again).
bool TickDown(float& remainTime, float interval, float deltaTime) {
    remainTime -= deltaTime;
    if (remainTime > 0.f) return false;
    // Starts from the full interval and drops any overshoot: with 0.1 left, a step of 0.3 and an
    // interval of 5, the next countdown is 5, not 4.8. A long frame therefore fires once at most.
    remainTime = interval;
    return true;
}

float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    // Left squared to spare the root; callers compare it with Range * Range.
    return glm::dot(d, d);
}

} // namespace

bool EnemyCentre(glm::vec3& centre) {
    AdventureFightSystem* run = CardRun();
    if (!run) return false;
    glm::vec3 sum(0.f);
    int n = 0;
    for (const auto& entry : *run->GetEnemys())
        if (engine::Transform* t = FightBaseCore::LiveUnit(entry)) {
            sum += t->position();
            ++n;
        }
    // With no live enemy the output stays untouched, so a caller must test the result before
    // reading centre. Two enemies at x 0 and 6 give x 3.
    if (n == 0) return false;
    centre = sum / float(n);
    return true;
}

// ---------------------------------------------------------------- natural feedback

void CardNaturalFeedback::Update(float deltaTime) {
    if (isPause || !Fighting()) {
        // Refilled for as long as the card is held, so each fight begins with a whole interval
        // before the first heal.
        remainTime = interval;
        return;
    }
    if (TickDown(remainTime, interval, deltaTime)) UseCard();
}

void CardNaturalFeedback::UseCard() {
    OccupyCard::UseCard();
    // A cell of 5 gives 0.05, so a healthy unit with 2000 maximum health gains 100 at each
    // interval.
    const float share = FloatOf(HeroSkills::Cell::Value) / 100.f;
    if (AdventureFightSystem* run = CardRun())
        MonsterMoves::Pass(run->GetAnts(), [share](InsectBaseEntity& unit) {
            if (unit.IsHealth()) unit.HpChange(unit.m_InsectBaseData->MaxHP() * share, 1, true);
        });
}

// ---------------------------------------------------------------- shield

void CardMaxHPShield::Init() {
    OccupyCard::Init();
    // The first shields come after a full CD, not on the pick: the use below merely loads their
    // strength.
    remainTime = CD;
    UseCard();
}

void CardMaxHPShield::UseCard() {
    OccupyCard::UseCard();
    percent = float(IntOf(HeroSkills::Cell::Value));
}

void CardMaxHPShield::Update(float deltaTime) {
    // Fight state is not asked, so shields are also renewed between fights.
    if (TickDown(remainTime, CD, deltaTime)) CreateShield();
}

void CardMaxHPShield::CreateShield() {
    AdventureFightSystem* run = CardRun();
    if (!run) return;
    MonsterMoves::Pass(run->GetAnts(), [this](InsectBaseEntity& unit) {
        if (!unit.IsHealth()) return;
        // A new shield, or the old one whole again.
        shieldDic[unit.Id()] = {HeldUnit(&unit), percent};
        engine::Log::Debug("创建护盾");
        // A renewed shield keeps the effect it already shows; asking for another would lose track
        // of the first.
        if (!effectDic.count(unit.Id())) ShowEffect(unit);
    });
}

void CardMaxHPShield::ShowEffect(InsectBaseEntity& unit) {
    auto* entities = EffectService();
    if (!entities) return;
    const int serialId = EntityExtension::GenerateSerialId();
    const int unitId = unit.Id();
    // Noted before the effect is requested, so the callback can tell whether it is still wanted.
    // If the shield breaks and is made again meanwhile, the entry carries a newer serial and the
    // older effect hides itself.
    effectDic[unitId] = serialId;
    HeldUnit held(&unit);
    // Held weakly so that a pending effect doesn't keep a dropped card alive.
    std::weak_ptr<OccupyCard> self = Self();
    EntityExtension::ShowEffect(
        *entities,
        [self, held, unitId, serialId](framework::Entity* shown) {
            auto card = std::static_pointer_cast<CardMaxHPShield>(self.lock());
            auto* service = EffectService();
            if (!shown || !service) return;
            // Without a card there is no map to search; the empty iterator made instead is never
            // compared, because the test below asks for the card first.
            auto it = card ? card->effectDic.find(unitId) : decltype(card->effectDic.end()){};
            InsectBaseEntity* owner = held.Get();
            // The shield went (or its card, or its unit) before the effect came up.
            if (!card || it == card->effectDic.end() || it->second != serialId || !owner) {
                service->HideEntity(shown);
                return;
            }
            service->Attach(serialId, unitId, owner->transform());
            // Local values count from the parent, so they are zeroed after the attach to put the
            // effect on the unit's own origin.
            shown->transform()->SetLocalPosition(glm::vec3(0.f));
            shown->transform()->SetLocalEuler(glm::vec3(0.f));
        },
        std::make_shared<EffectData>(serialId, ShieldEffectId, -1.f));
}

void CardMaxHPShield::DropShield(int unitId) {
    shieldDic.erase(unitId);
    auto it = effectDic.find(unitId);
    if (it == effectDic.end()) return;
    // The effect may not be up yet. Erasing its entry is then enough, as the callback finds no
    // match and hides it.
    if (auto* entities = EffectService(); entities && entities->HasEntity(it->second))
        entities->HideEntity(it->second);
    effectDic.erase(it);
}

IdleNum CardMaxHPShield::UesShield(InsectBaseEntity* ent, const IdleNum& damage) {
    if (!ent || !ent->m_InsectBaseData) return damage;
    auto it = shieldDic.find(ent->Id());
    // An entry whose unit handle has gone empty shields nothing, and the damage passes unchanged.
    if (it == shieldDic.end() || !it->second.unit) return damage;
    const IdleNum maxHP = ent->m_InsectBaseData->MaxHP();
    // Strength is stored as a percent of maximum health and turned into points at each hit. With
    // 1000 maximum health and 20 percent the shield is worth 200: a hit of 150 leaves 50, stored
    // as 5 percent; a hit of 250 breaks it and 50 gets through.
    const IdleNum shield = maxHP * (it->second.percent / 100.f);
    if (shield >= damage) {
        const IdleNum left = shield - damage;
        // A maximum of zero would divide by zero; the share is set to 0 instead, which drops the
        // shield.
        const float share = maxHP > IdleNum() ? left / maxHP * 100.f : 0.f;
        // A remainder below one percent is thrown away: 195 damage against 200 leaves 0.5 percent,
        // so the shield goes, though this hit is still fully absorbed.
        if (share >= 1.f)
            it->second.percent = share;
        else
            DropShield(ent->Id());
        return IdleNum();
    }
    DropShield(ent->Id());
    return damage - shield;
}

void CardMaxHPShield::Clear() {
    // Effects are hidden while effectDic still knows their serials. One still on its way finds the
    // map empty later and hides itself.
    if (auto* entities = EffectService())
        for (const auto& [unitId, serialId] : effectDic)
            if (entities->HasEntity(serialId)) entities->HideEntity(serialId);
    shieldDic.clear();
    effectDic.clear();
}

// ---------------------------------------------------------------- skyfire

void CardSkyfire::Init() {
    OccupyCard::Init();
    SetInterval();
}

void CardSkyfire::Update(float deltaTime) {
    if (Fighting()) {
        // The reverse of the healing card: a running fight keeps the countdown full, so the strike
        // comes a whole interval after the fight at the earliest.
        remainTime = interval;
        return;
    }
    if (TickDown(remainTime, interval, deltaTime)) UseCard();
}

void CardSkyfire::UseCard() {
    OccupyCard::UseCard();
    glm::vec3 centre;
    auto* entities = EffectService();
    // The countdown was already refilled by TickDown, so a use without enemies waits another
    // interval before it tries again.
    if (!EnemyCentre(centre) || !entities) return;
    std::weak_ptr<OccupyCard> self = Self();
    EntityExtension::ShowEffect(
        *entities,
        [self, centre](framework::Entity* shown) {
            auto card = self.lock();
            if (!card || !shown) return;
            shown->transform()->SetPosition(centre);
            const float share = card->FloatOf(HeroSkills::Cell::BuffValue01) / 100.f;
            engine::Ref<engine::Transform> fire(shown->transform());
            // Opened through the card, so the end of a fight or the loss of the card cancels a
            // strike that has not landed. The action captures plain values and a weak handle, not
            // the card.
            card->TimeOpenOnce(Delay, [fire, centre, share] {
                AdventureFightSystem* run = CardRun();
                if (!run) return;
                engine::Transform* at = fire.Get();
                // If the effect has gone by then, the strike lands where it was first placed.
                const glm::vec3 where = at ? at->position() : centre;
                MonsterMoves::Pass(run->GetEnemys(), [&](InsectBaseEntity& enemy) {
                    // An enemy exactly at Range is still hit.
                    if (SquaredDistance(enemy.transform()->position(), where) > Range * Range) return;
                    if (!enemy.m_InsectBaseData) return;
                    // The share is taken from each enemy's own maximum: at 0.1, one with 3000
                    // takes 300 and one with 500 takes 50.
                    enemy.ApplyDamage(at, enemy.m_InsectBaseData->MaxHP() * share, 0.5f, false, true,
                                      FlyHpType::soldierAttackHp);
                });
            });
        },
        std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), EffectId));
    SetInterval();
}

// ---------------------------------------------------------------- tornado

void CardTornado::Init() {
    OccupyCard::Init();
    SetInterval();
}

void CardTornado::Update(float deltaTime) {
    // isPause holds while a tornado is in flight, so one card never has two of them out.
    if (isPause || Fighting()) {
        remainTime = interval;
        return;
    }
    if (TickDown(remainTime, interval, deltaTime)) UseCard();
}

void CardTornado::UseCard() {
    OccupyCard::UseCard();
    glm::vec3 centre;
    auto* entities = EffectService();
    if (!EnemyCentre(centre) || !entities) return;
    // Set after the early return, which has no landing to lift the pause again; set sooner, a use
    // without enemies would stop the card for good.
    isPause = true;
    const float angle = float(engine::Rng::Int(0, 360));
    const glm::vec3 dir = MathUtils::SetRotationMatrix(glm::vec3(0.f, 0.f, 1.f), angle);
    const float distance = engine::Rng::Float(3.f, 6.f);
    // The tornado begins 3 to 6 units from the enemies' centre, in a random direction, and travels
    // onto that centre.
    const glm::vec3 start = centre + dir * distance;
    SetInterval();
    std::weak_ptr<OccupyCard> self = Self();
    // Lifts the pause. It is tied to a finished flight, a killed one and an effect that failed to
    // show, so that each of these lets the countdown run again.
    auto land = [self] {
        if (auto card = std::static_pointer_cast<CardTornado>(self.lock())) card->isPause = false;
    };
    EntityExtension::ShowEffect(
        *entities,
        [self, start, centre, land](framework::Entity* shown) {
            auto card = std::static_pointer_cast<CardTornado>(self.lock());
            if (!card || !shown) return land();
            engine::Transform* t = shown->transform();
            t->SetPosition(start);
            t->SetLocalScale(glm::vec3(2.f));
            MonsterMoves::PlaySound(SoundId, start);
            // Copied out so that the flight steps need no card: a tornado under way goes on
            // hitting if its card is dropped.
            const int chance = card->IntOf(HeroSkills::Cell::Value);
            const int skillId = card->skillId;
            const int lv = card->lv;
            // One list for the whole flight, shared by its steps. Without it an enemy in range
            // would be hurt again at every step.
            auto hit = std::make_shared<std::vector<int>>();
            engine::Ref<engine::Transform> tornado(t);
            platform::Tweens::Move(t, centre, Flight)
                .OnStep([tornado, hit, chance, skillId, lv] {
                    AdventureFightSystem* run = CardRun();
                    engine::Transform* at = tornado.Get();
                    if (!run || !at) return;
                    MonsterMoves::Pass(run->GetEnemys(), [&](InsectBaseEntity& enemy) {
                        if (std::find(hit->begin(), hit->end(), enemy.Id()) != hit->end()) return;
                        // Measured from where the tornado is now; an enemy still out of reach
                        // stays unlisted and can be hit by a later step.
                        if (SquaredDistance(enemy.transform()->position(), at->position()) > Range * Range)
                            return;
                        if (!enemy.m_InsectBaseData) return;
                        hit->push_back(enemy.Id());
                        // The damage share is a constant of the class; this card's Value cell
                        // serves as the buff chance instead.
                        enemy.ApplyDamage(at, enemy.m_InsectBaseData->MaxHP() * Share, 0.5f, false, true,
                                          FlyHpType::soldierAttackHp);
                        // Rolled once per enemy and flight. A chance of 30 wins on rolls from 0 to
                        // 29, and a chance of 0 never does.
                        if (chance > engine::Rng::Int(0, 100) && enemy.m_FightBuff)
                            enemy.m_FightBuff->AddBuff(skillId, lv);
                    });
                })
                .OnComplete(land)
                .OnKill(land);
        },
        std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), EffectId));
}

} // namespace Moru
