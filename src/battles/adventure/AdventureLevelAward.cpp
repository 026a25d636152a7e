// The step between a won level and the next one.
//
// FinishFight hands every won level to PopPassLevelAward, started in the background and
// bound to the run (it stops when the run goes; ClearScene cancels it through
// passLevelAwardCancellationTokenSource, and every wait below carries its token, so a
// cleared scene stops at the wait it is in and no later step runs).
//
// The offer form's pick comes back to the run in this order:
//   1. the pick's save record appended to saveData->cardLst;
//   2. saveData->level raised by 1;
//   3. OccupyCardSystem::GetCard(pick): a buff card is made (and used when its kind is None);
//   4. SelectCard(pick): CreateCardInsect, FightContinue, and PauseAntList(2) unless the
//      pick is a buff card (the new units settle first).
// The offer form calls ClearDownState just before the pick is carried out.
#include <cstdint>
#include <exception>

#include "battles/adventure/AdventureFightSystem.h"
#include "battles/cards/OccupyCardSystem.h"
#include "battles/fight/BattleCameras.h"
#include "battles/occupy/OccupyCommon.h"
#include "core/AsciiText.h"
#include "core/Format.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "formulas/EquationUtility.h"
#include "framework/Framework.h"
#include "framework/UIForm.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/AwaitableExtensions.h"
#include "shell/forms/AwaitedForm.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/scenes/FightScenes.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/RewardRows.h"

namespace Moru {

namespace {

constexpr float kRewardGap = 1.5f;
constexpr float kEndTipRaise = 200.f;
constexpr float kEndTipTime = 2.5f;
// Half a second longer than the tip's 2.5, so the tip has run its time before the scene is left.
constexpr float kEndLeaveDelay = 3.f;
// A Legend boss insect offer is this much stronger.
constexpr float kLegendBossFactor = 3.f;

// Opens a form and waits for it to open and, when it reports one, for its completion;
// a canceled token stops at either wait.
platform::Task<void> OpenAndAwait(UIFormId id, framework::UserData data, platform::CancelToken token) {
    // The form manager is preferred and the plain UI service is the fallback; with neither, the
    // step counts as done and the award moves on.
    platform::Task<framework::UIFormLogic*> opening;
    if (GameUIMgr* forms = GameUIMgr::Instance())
        opening = forms->OpenUIAsync(id, std::move(data));
    else if (auto* ui = framework::Svc<framework::UIService>())
        opening = AwaitableExtensions::OpenUIFormAsync(*ui, id, std::move(data));
    else
        co_return;
    auto opened = platform::Tasks::Ended(opening, token);
    co_await opened;
    if (opening.IsFaulted()) {
        // A form that fails to open is passed over; the pay-out goes on.
        try {
            // The result is asked for only to rethrow the stored exception, so that its message
            // can be logged.
            opening.Result();
        } catch (const std::exception& e) {
            engine::Log::Warn(Format("AdventureFightSystem: form {0} did not open: {1}", int(id), e.what()));
        }
        co_return;
    }
    // Neither failed nor succeeded means the wait was cancelled, and there is no form to take from
    // the task.
    if (!opening.IsSucceeded()) co_return;
    auto* awaited = dynamic_cast<IAwaitedForm*>(opening.Result());
    // A form that reports no completion counts as finished once it is open, so the caller does not
    // wait for it to close.
    if (!awaited) co_return;
    platform::Task<void> done = awaited->Completion();
    auto completed = platform::Tasks::Ended(done, token);
    co_await completed;
}

// One reward cell: item id, least and greatest, three whole numbers with least <= greatest.
bool ParseRewardCell(std::string_view cell, int& item, int& least, int& greatest) {
    // A cell of 5|2|4 gives item 5 with 2 to 4 pieces, while 5|2 and 5|4|2 are refused. The
    // outputs may be partly written when parsing fails, so use them only after a true result.
    const auto parts = Ascii::Split(cell, "|", true);
    return parts.size() == 3 && TryParseInt(parts[0], item) && TryParseInt(parts[1], least) &&
           TryParseInt(parts[2], greatest) && least >= 0 && least <= greatest;
}

} // namespace

// The count goes to the box form only. The items drawn depend on the level, so three boxes at
// level 20 do not triple the pay.
int AdventureFightSystem::BoxCount(int level) {
    if (level == MaxLevel) return 3;
    if (level == 5 || level == 10 || level == 15) return 2;
    return 1;
}

platform::Task<void> AdventureFightSystem::PopPassLevelAward() {
    // Each won level gets a fresh source, because a cancelled one stays cancelled and would stop
    // the next award at its first wait.
    passLevelAwardCancellationTokenSource = std::make_shared<platform::CancelSource>();
    const platform::CancelToken token = passLevelAwardCancellationTokenSource->Token();
    if (saveData->level > MaxLevel && cameraControl) cameraControl->isPause = true;
    if (OccupyCardSystem* cards = OccupyCardSystem::Instance()) cards->FightFinish();

    const int boxes = BoxCount(saveData->level);
    co_await OpenAndAwait(UIFormId::UIAdventureReward, boxes, token);

    // Drawing also books the items into the run's total, so this must happen once per won level.
    // It comes after the box form, which means that a cancel during that form books nothing.
    UIRewardData reward = SetPassLevelRewardData(boxes);
    // The data is moved into the form's argument and must not be read afterwards. A level that
    // pays nothing shows no reward form.
    if (reward.itemDic.size() > 0)
        co_await OpenAndAwait(UIFormId::UIReward, std::make_shared<UIRewardData>(std::move(reward)), token);
    co_await platform::Tasks::Delay(kRewardGap, token);

    // Up to level 19 the task ends with the offer form open, and the level is not raised here. The
    // next level comes from the player's pick, which leads to SelectCard.
    if (saveData->level < MaxLevel) {
        std::vector<LevelCardReward> offers;
        CreateSelectCard(offers);
        OccupyCommon::OpenForm(UIFormId::UIOccupyCardSelect, offers);
        co_return;
    }
    // Only level 20 gets this far. Storing 21 puts the record past the last level, which marks the
    // run as completed.
    saveData->level = MaxLevel + 1;
    saveData->canRewards = true;
    FormTips::AtTouchPixels("20297", kEndTipRaise, kEndTipTime);
    co_await platform::Tasks::Delay(kEndLeaveDelay, token);
    // Leaving saves first and brings the colony's main forms back once the scene is gone.
    FightScenes::Leave(framework::EventMode::Now, this, CampType::Player);
}

// Draws each cell at random and adds the outcome to rewardItemDic; the returned data serves the
// display. A bad cell is logged and skipped by itself, so the other cells of the row still pay.
UIRewardData AdventureFightSystem::SetPassLevelRewardData(int boxType) {
    (void)boxType; // the items follow the level alone
    UIRewardData data;
    const int level = saveData->level;
    const auto* row = DTAdventureRewardMgr::Instance().GetDataById(level);
    if (!row) {
        engine::Log::Error(
            Format("AdventureFightSystem: no AdventureReward row for level {0}; it pays nothing", level));
    } else {
        const std::pair<const char*, std::string> cells[] = {{"Award01", row->Award01()},
                                                             {"Award02", row->Award02()},
                                                             {"Award03", row->Award03()},
                                                             {"Award04", row->Award04()}};
        for (const auto& [column, cell] : cells) {
            if (cell.empty()) continue;
            int item = 0, least = 0, greatest = 0;
            if (!ParseRewardCell(cell, item, least, greatest)) {
                engine::Log::Error(Format("AdventureFightSystem: AdventureReward row {0} {1}: '{2}' is no "
                                          "'item|least|greatest'; it pays nothing",
                                          level, column, cell));
                continue;
            }
            // The added 1 makes the greatest amount reachable: least 2 and greatest 4 can give 2,
            // 3 or 4. A cell whose least is 0 may draw 0 and then pays nothing.
            const int count = engine::Rng::Int(least, greatest + 1);
            if (count == 0) continue;
            const auto* itemRow = TableManagers::RowOf<Rows::DRItem>(item);
            if (!itemRow) {
                engine::Log::Error(
                    Format("AdventureFightSystem: AdventureReward row {0} {1}: no item {2}; it "
                           "pays nothing",
                           level, column, item));
                continue;
            }
            int key = item;
            std::string amount = std::to_string(count);
            // A direct reward is not paid under its own id. Its Award text names the item paid
            // instead, and the amount is worked out for that item from the drawn count. The named
            // item must have a table row of its own.
            if (itemRow->ItemType() == ItemType::DirectReward) {
                if (!TryParseInt(itemRow->Award(), key) || !TableManagers::RowOf<Rows::DRItem>(key)) {
                    engine::Log::Error(Format("AdventureFightSystem: AdventureReward row {0} {1}: item {2} "
                                              "pays an unknown item '{3}'",
                                              level, column, item, itemRow->Award()));
                    continue;
                }
                amount = EquationUtility::GetDirectRewardNum(key, count).ToStringFormat();
            }
            // A second cell paying the same id adds to the first.
            if (const std::string* held = data.itemDic.TryGet(key))
                amount = SumItemAmounts(key, *held, amount);
            // This overwrites the entry, so the sum with an earlier cell has to be made before it.
            // Amounts are kept as text, which is why SumItemAmounts does the adding.
            data.itemDic.insert_or_assign(key, amount);
        }
    }
    for (const auto& [id, amount] : data.itemDic) {
        std::optional<std::string>* held = saveData->rewardItemDic.TryGet(id);
        // A key can be present with an empty value. There is nothing to add to in that case, so
        // the new amount replaces it.
        if (held && held->has_value())
            **held = SumItemAmounts(id, **held, amount);
        else
            saveData->rewardItemDic.insert_or_assign(id, std::optional<std::string>(amount));
    }
    // Without a HUD that offers the button, the fly target stays as the reward data was created.
    if (auto* hud = dynamic_cast<IAdventureFightHud*>(uiAdventureFight.Get()))
        data.FlyTaget = hud->CheckButton();
    return data;
}

void AdventureFightSystem::CreateSelectCard(std::vector<LevelCardReward>& cardLst) {
    const int level = saveData->level;
    // These are the levels just before each fifth one, so the stronger offers come right ahead of
    // the nest monster levels 5, 10, 15 and 20.
    const bool legend = level == 4 || level == 9 || level == 14 || level == 19;
    auto& skills = DTSpecialAntSkillMgr::Instance();
    const auto rows = legend ? skills.GetRandomLegendCardSkill(3) : skills.GetPblCardSkill();
    auto& heroes = SaveSpecialAntMgr::Instance();
    // Level and star are worked out once for all offers of this round, so the units offered differ
    // by kind and quality, not by level.
    const int selectLevel = heroes.CalculateAdventrueSelectLevel(level, saveData->levelAdd);
    const int star = heroes.CalculateAdventrueEnemyStarInit(0);
    for (const Rows::DRSpecialAntSkill* row : rows) {
        if (!row) continue;
        LevelCardReward card;
        card.awardType = row->LevelCardAwardType();
        card.qualityType = row->CardQualityType();
        card.name = row->Name();
        card.msg = row->Msg();
        card.lv = 1;
        // Inside these cases, continue goes on with the next row and drops the offer, while break
        // leads to the push at the end of the loop. The list can therefore be shorter than the
        // rows, or empty.
        switch (card.awardType) {
        case LevelCardAwardType::specialAnt: {
            card.lv = selectLevel;
            // The hero is drawn by the card's quality, but its stats use the hero row's own
            // quality and factors. They are stored as text.
            const auto* hero =
                DTSpecialAntMgr::Instance().GetRandomSpecialAntByQuality(int(card.qualityType));
            if (!hero) {
                engine::Log::Error(Format("AdventureFightSystem: no hero of quality {0} for card {1}; offer "
                                          "dropped",
                                          int(card.qualityType), row->Id()));
                continue;
            }
            card.Id = hero->Id();
            card.atk = EquationUtility::GetATK_SpecialAnt(OccupyCommon::Big(hero->ATK()), selectLevel, star,
                                                          0, hero->QualityType(), hero->ATKFactor(), -1.f)
                           .ToStringFormat();
            card.def = EquationUtility::GetDEF_SpecialAnt(OccupyCommon::Big(hero->DEF()), selectLevel, star,
                                                          0, hero->QualityType(), hero->DEFFactor(), -1.f)
                           .ToStringFormat();
            card.hp = EquationUtility::GetHP_SpecialAnt(OccupyCommon::Big(hero->HP()), selectLevel, star, 0,
                                                        hero->QualityType(), hero->HPFactor(), -1.f)
                          .ToStringFormat();
            break;
        }
        case LevelCardAwardType::bossInsect: {
            card.lv = selectLevel;
            const auto* nest = DTInsectNestMgr::Instance().GetAdventureInsect(level);
            if (!nest) {
                engine::Log::Error(Format("AdventureFightSystem: no nest row for the boss card {0} at level "
                                          "{1}; offer dropped",
                                          row->Id(), level));
                continue;
            }
            // What Id refers to depends on the award type: a nest row here, a hero row for
            // specialAnt and the skill row itself for skillBuff.
            card.Id = nest->Id();
            // The factor multiplies the nest's own parameter before the formula, so a parameter of
            // 2 goes in as 6 for a Legend card and as 2 for any other.
            const float m = card.qualityType == QualityType::Legend ? kLegendBossFactor : 1.f;
            card.atk = EquationUtility::GetATK_SpecialAnt(IdleNum(MonsterBaseATK, 0, 0, 0), selectLevel, star,
                                                          0, card.qualityType, m * nest->Parm1_Adv(), -1.f)
                           .ToStringFormat();
            // The parameter order differs from the stat order: defence takes Parm3_Adv and health
            // takes Parm2_Adv.
            card.def = EquationUtility::GetDEF_SpecialAnt(IdleNum(MonsterBaseDEF, 0, 0, 0), selectLevel, star,
                                                          0, card.qualityType, m * nest->Parm3_Adv(), -1.f)
                           .ToStringFormat();
            card.hp = EquationUtility::GetHP_SpecialAnt(IdleNum(MonsterBaseHP, 0, 0, 0), selectLevel, star, 0,
                                                        card.qualityType, m * nest->Parm2_Adv(), -1.f)
                          .ToStringFormat();
            break;
        }
        case LevelCardAwardType::skillBuff:
            card.Id = row->Id();
            break;
        // Other kinds are still offered, with name, message and level 1; their Id and stats are
        // not filled here.
        default:
            break;
        }
        cardLst.push_back(std::move(card));
    }
}

// The caller has recorded the pick and raised the level before this, since FightContinue builds
// the enemies for the current level. The hold comes last: its flag is read when the loads end and
// delays the battle for the new units. A buff card brings no unit, so it needs no hold.
void AdventureFightSystem::SelectCard(const LevelCardReward& card) {
    CreateCardInsect(card);
    FightContinue();
    if (card.awardType != LevelCardAwardType::skillBuff) PauseAntList(HoldTime);
}

} // namespace Moru
