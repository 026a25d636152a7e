/*
 * Animates badges and decides whether a hero deserves one. The two animation helpers share the
 * badge's rotation and both clear its running tweens before touching it. The three checks only
 * read the save and the tables: each rules out missing rows and reached caps first, then compares
 * what the player owns with the cost.
 */
#include "shell/forms/RedPointHelper.h"

#include "core/Constant.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "formulas/EquationUtility.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/MergedTableMgrs.h"

namespace Moru {

namespace {
constexpr int FeedBadgeLevels = 10;
}

void RedPointHelper::PlayRedAni(engine::GameObject* badge, float duration, int vibrato, float elasticity) {
    if (!badge) return;
    engine::Transform* t = badge->transform();
    // Without the kill and the reset, a restart in mid-swing would take a tilted angle as its rest
    // position.
    platform::Tweens::KillTarget(t);
    t->SetLocalEuler(glm::vec3(0.f));
    platform::Tweens::PunchRotation(t, glm::vec3(0.f, 0.f, 20.f), duration, vibrato, elasticity)
        .Loops(-1, platform::LoopType::Yoyo);
}

void RedPointHelper::StopRedAni(engine::GameObject* badge) {
    if (!badge) return;
    engine::Transform* t = badge->transform();
    platform::Tweens::KillTarget(t);
    t->SetLocalEuler(glm::vec3(0.f));
}

bool RedPointHelper::CheckFeed(const SaveSpecialAntInfo& info) {
    const auto* star = DTStarUpgradeMgr::Instance().GetDataById(info.starNum);
    // With a level cap of 50, a hero at level 40 passes and one at 41 does not, as only nine
    // levels remain.
    if (!star || star->LevelMax() - info.lv < FeedBadgeLevels) return false;
    IdleNum sum;
    // Prices are summed per level reached: from level 40 the loop adds those of 41 to 50.
    for (int k = 1; k <= FeedBadgeLevels; ++k)
        sum = sum + EquationUtility::UpSpecialAntPrice(info.lv + k);
    return SaveBagMgr::Instance().GetMeat() >= sum;
}

bool RedPointHelper::CheckStarUp(const SaveSpecialAntInfo& info) {
    const int q = int(info.qualityType);
    const auto& caps = Constant::Config::MaxStar;
    // Quality counts from 1 while the cap list counts from 0, so quality 1 reads entry 0; the
    // range test must come before the lookup.
    if (q < 1 || q > int(caps.size()) || info.starNum >= caps[size_t(q - 1)]) return false;
    const auto* star = DTStarUpgradeMgr::Instance().GetDataById(info.starNum);
    if (!star) return false;
    int cards = 0;
    // Material type 0 means the hero's own cards pay; another value selects the heroes whose cards
    // are added up.
    if (star->MatType() == 0) {
        cards = info.cardCount;
    } else {
        for (const auto& hero : SaveSpecialAntMgr::Instance().GetStarUpMaterials(star->MatType()))
            cards += hero->cardCount;
    }
    return cards >= star->UpGradeCardCount();
}

bool RedPointHelper::CheckPropertype(const SaveSpecialAntInfo& info) {
    const auto* row = DTSpecialAntMgr::Instance().GetDataById(info.Id);
    if (!row || row->AttachedpropertyType() == AttachedpropertyType::None) return false;
    // A maximum of 0 skips this cap; otherwise level 5 of 5 has nothing left to buy.
    if (info.propertyMaxLevel != 0 && info.propertyMaxLevel <= info.propertyLevel) return false;
    // The price comes from the row of the level to be reached, so a missing next row also ends the
    // upgrades.
    const auto* next =
        DTCrystalPropertyMgr::Instance().GetDataById(info.propertyLevel + 1, row->AttachedpropertyType());
    const auto* element =
        DTSpecialAntPropertyMgr::Instance().GetDataByPropertype(row->AttachedpropertyType());
    if (!next || !element) return false;
    return SaveBagMgr::Instance().GetItem(element->ItemID(), false)->bigNum >= IdleNum(next->MatNum());
}

} // namespace Moru
