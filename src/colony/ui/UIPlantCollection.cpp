/*
 * Runs the food form: a plant tab whose rows unlock, level up, break through and select plants,
 * next to a meat tab. UIPlantCollection attaches the tab components and opens the chosen one;
 * UIPlantNew matches table rows with saved records and hands them to the UIPlantItem rows, which
 * work out an offer and act on presses. A row holds a shared pointer to its saved record, so a
 * purchase edits the save in place, after which the tab is normally redrawn as a whole. In a
 * redraw SetUnlockInfo must come before SetPlantInfo, because it loads the id and top level that
 * the second one computes with.
 */
#include "colony/ui/UIPlantCollection.h"

#include <algorithm>

#include "colony/plants/PlantsCollectSystem.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "shell/forms/FormTips.h"
#include "colony/ui/UIMeat.h"
#include "combat/effects/AnimationSystem.h"
#include "combat/effects/Effect.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "events/PlantEvents.h"
#include "events/RecordEvents.h"
#include "formulas/EquationUtility.h"
#include "shell/forms/RedPointHelper.h"
#include "platform/WidgetTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveGuardMgr.h"
#include "save/records/SaveRoomData.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/forms/FormWidgets.h"
#include "shell/sound/SoundExtension.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/WorldTableMgrs.h"
#include "tables/rows/ProductionRows.h"
#include "tables/rows/ShellRows.h"

namespace Moru {

namespace {
// Levels at which a plant must break through before it can go on. Span and the search in
// SetPlantInfo take them as sorted in ascending order.
constexpr auto& kBreakLevels = Constant::Game::plantBreakThroughLv;

using FormWidgets::SetText;
// The index of a breakthrough level, or -1.
int BreakIndex(int lv) {
    for (size_t k = 0; k < kBreakLevels.size(); ++k)
        if (kBreakLevels[k] == lv) return int(k);
    return -1;
}
// Multiplier for the player's current world; it scales the unlock and breakthrough prices read
// from the plant table.
float WorldFactor(RebornAdditionType type) {
    return DTRebornAdditionMgr::Instance().GetConsumeAddition(SavePlayerMgr::Instance().WorldId(), type);
}
void PlantTip(const char* key) {
    FormTips::AtTouch(key, 0.25f, 2.5f);
}
// "|"-joined big numbers, as the breakthrough prices are written.
std::vector<std::string> SplitPrices(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t start = 0;
    // "5|20" gives "5" and "20"; a trailing bar adds an empty last entry. Empty text has already
    // returned no entries at all, which NeedBreakthrough treats as a missing price.
    while (true) {
        const size_t bar = text.find('|', start);
        out.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return out;
        start = bar + 1;
    }
}
} // namespace

// ================================================================ UIPlantItem

void UIPlantItem::OnCreate() {
    // Checks all declared paths once at creation and logs those the row lacks, so a renamed child
    // shows up here and not as a label that silently never changes.
    for (const WidgetPath& p : WidgetPaths())
        if (!gameObject()->FindChild(p.path))
            engine::Log::Error("UIPlantItem: the row " + gameObject()->name() + " has no child '" + p.path +
                               "'");
    breachLv.assign(kBreakLevels.begin(), kBreakLevels.end());
    if (engine::GameObject* button = WidgetPart<engine::GameObject>(gameObject(), kLvUpBtn)) {
        // Separate Down and Up events are used in place of a click, because a press can be either
        // a tap or a hold and the two are told apart by time.
        auto* hooks = button->Get<engine::PointerHooks>();
        if (!hooks) hooks = button->AddComponent<engine::PointerHooks>();
        hooks->Add(engine::PointerEventKind::Down, [this](engine::PointerEvent&) { PointerDown(); });
        hooks->Add(engine::PointerEventKind::Up, [this](engine::PointerEvent&) { PointerUp(); });
    }
    if (auto* collect = WidgetPart(gameObject(), kCollectBtn))
        collect->OnClick().Add([this] { CollectPlant(); });
    if (auto* label = WidgetPart(gameObject(), kBarText)) {
        label->SetText("x120%");
        label->fontSize = 28;
    }
}

void UIPlantItem::OnEnabled() {
    saveData = SaveWorldMgr::Instance().SaveData();
}

// Null until OnEnabled has stored the save, so callers test the result.
SavePlantCollectionData* UIPlantItem::Collection() const {
    return saveData ? &saveData->savePlantCollectionData : nullptr;
}

const Rows::DRPlantCollection* UIPlantItem::TableRow() const {
    return DTPlantCollectMgr::Instance().GetDataById(id);
}

UIPlantNew* UIPlantItem::Tab() const {
    // Row, grid, mask, tab.
    engine::GameObject* o = gameObject();
    // Climbs three parents. If the chain is shorter or the component is absent the result is null,
    // and the purchase code then refreshes just this row.
    for (int i = 0; i < 3 && o; ++i)
        o = o->parent();
    return o ? o->Get<UIPlantNew>() : nullptr;
}

// Run for each row when the tab opens. Dropping info matters most: SetUnlockInfo never touches it,
// so a row now showing a locked plant would otherwise keep an old record and take a press for a
// breakthrough.
void UIPlantItem::Clear() {
    info.reset();
    CD = 0;
    isUnlock = false;
    isMax = false;
    isPointDown = false;
}

void UIPlantItem::Span(int& prev, int& next) const {
    // breachCount picks the stretch between two breakthrough levels. With levels starting 10, 25,
    // a count of 0 gives 0 to 10 and a count of 1 gives 10 to 25; a count past the end stays on
    // the last stretch.
    const int breach = info ? std::clamp(info->breachCount, 0, int(kBreakLevels.size()) - 1) : 0;
    prev = breach == 0 ? 0 : kBreakLevels[size_t(breach - 1)];
    next = kBreakLevels[size_t(breach)];
}

float UIPlantItem::Fill(int lv) const {
    int prev = 0, next = 0;
    Span(prev, next);
    // The extra 1 keeps the bar short of full at the breakthrough level itself: on a stretch from
    // 0 to 10, level 10 fills 10/11. After the breakthrough, level 11 on the stretch 10 to 25
    // starts again at 1/16.
    return float(lv - prev) / float(next + 1 - prev);
}

void UIPlantItem::SetBar(engine::Image* bar, float fill, bool tween) {
    if (!bar) return;
    if (tween)
        platform::Tweens::ImageFill(bar, fill, 0.5f);
    else
        bar->SetFill(fill);
}

void UIPlantItem::SetUnlockInfo(bool unlocked, int plantId, int maxLevel) {
    levelUpMaxLv = maxLevel;
    // The id has to be stored before TableRow is called, since that looks the row up by this
    // field.
    id = plantId;
    isUnlock = unlocked;
    // ShowTop and NeedBreakthrough may have set isMax and disabled the button on an earlier draw,
    // so both are restored here before the new state is worked out.
    isMax = false;
    const Rows::DRPlantCollection* row = TableRow();
    if (!row) {
        engine::Log::Error("UIPlantItem: no plant row " + std::to_string(plantId));
        return;
    }
    maxLv = row->LvNum();
    CD = row->CD();
    SetText(WidgetPart(gameObject(), kCDTxt), GetDownTimeStr(CD, FormTips::Text("28200")));
    SetText(WidgetPart(gameObject(), kName), FormTips::Text(row->PlantName()));
    auto* icon = WidgetPart(gameObject(), kPlantIcon);
    if (icon) icon->SetSpriteName(row->IconName());
    if (auto* button = WidgetPart(gameObject(), kLvUpBtn)) button->SetInteractable(true);
    if (unlocked) {
        FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kShelterImg), false);
        if (icon) icon->color = {1.f, 1.f, 1.f, 1.f};
        FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kAddTxt), true);
        FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kCollectBtn), true);
        FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kLvTxt), true);
        FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kBar), true);
        FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kBarNext), true);
        FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kBtnText), true);
        FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kUnlockTxt), false);
        SetText(WidgetPart(gameObject(), kBtnText), FormTips::Text("28201"));
        // NeedBreakthrough may have left the meat icon on this button.
        if (auto* price = WidgetPart(gameObject(), kPriceIcon)) price->SetSpriteName(PlantIcon);
        return;
    }
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kShelterImg), true);
    if (icon) icon->color = {0.3f, 0.3f, 0.3f, 0.7f};
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kLvTxt), false);
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kAddTxt), false);
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kBtnText), false);
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kProImg), false);
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kCollectBtn), false);
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kBar), false);
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kBarNext), false);
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kUnlockTxt), true);
    SetText(WidgetPart(gameObject(), kUnlockTxt), FormTips::Text("28202"));
    if (auto* price = WidgetPart(gameObject(), kPriceIcon)) price->SetSpriteName(PlantIcon);
    // btnNum is more than display text: the press handlers compare it with the bag and spend
    // exactly this amount.
    btnNum = IdleNum(row->UnlockPrice()) * WorldFactor(RebornAdditionType::Plant);
    SetText(WidgetPart(gameObject(), kNumTxt), btnNum.ToStringOnePoint());
    // Shows the capacity at level 1. While info is null no green gain is appended.
    SetFoodNum(1, plantId, false, false);
}

void UIPlantItem::SetPlantInfo(std::shared_ptr<SavePlantInfo> record, int maxLevel) {
    btnNum = IdleNum::zero();
    // Replaces the step limit that SetUnlockInfo stored; RefreshPlant passes a mere 1 there for
    // owned plants.
    levelUpMaxLv = maxLevel;
    info = std::move(record);
    if (!info) return;
    const int lv = info->lv;
    if (lv >= maxLv) {
        // A saved level at the top: nothing more to buy, not even a breakthrough past it.
        ShowTop();
        return;
    }
    bool due = false;
    int nextBreak = 0;
    // Looks for the first breakthrough level not below lv. An equal one means a breakthrough is
    // due now; a higher one limits the batch; if neither is found nextBreak stays 0 and the top
    // level is the limit.
    for (int b : breachLv) {
        if (b == lv) {
            due = true;
            break;
        }
        if (b > lv) {
            nextBreak = b;
            break;
        }
    }
    if (due) {
        canLevelUp = 1;
        // A provisional food price; NeedBreakthrough at the end of this method replaces it with
        // the meat price.
        btnNum = EquationUtility::GetPriceUpgradeCollect(id, lv);
    } else {
        // Levels one press may buy: up to the next breakthrough, the mode and the top
        // level, added level by level while the bag covers the sum.
        int cap = std::min(nextBreak > 0 ? nextBreak - lv : maxLv - lv, levelUpMaxLv);
        // Keeps at least one level on offer. At level 7 with the next breakthrough at 10, a step
        // of 50 and a top level of 100, the cap is 3, so a batch stops at level 10 and cannot jump
        // the breakthrough.
        cap = std::max(1, std::min(cap, maxLv - lv));
        const IdleNum food = SaveBagMgr::Instance().GetPlant();
        canLevelUp = 1;
        // The first level is priced even when the bag cannot cover it, so the button still shows a
        // cost; OnLevelUpPlant refuses it at the press.
        btnNum = EquationUtility::GetPriceUpgradeCollect(id, lv);
        // Each further level adds the price of the level it starts from: from level 7 the sum runs
        // over the prices at 7, 8 and 9. The loop ends at the first sum the bag cannot cover, so
        // btnNum and canLevelUp always describe the same batch.
        for (int n = 2; n <= cap; ++n) {
            const IdleNum sum = btnNum + EquationUtility::GetPriceUpgradeCollect(id, lv + n - 1);
            if (food < sum) break;
            btnNum = sum;
            canLevelUp = n;
        }
    }
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kSelectImg), false);
    SetText(WidgetPart(gameObject(), kBtnText), FormTips::Text("28201"));
    SetText(WidgetPart(gameObject(), kNumTxt), btnNum.ToString());
    SetText(WidgetPart(gameObject(), kLvTxt), FormTips::Text("28203") + std::to_string(lv));
    SetText(WidgetPart(gameObject(), kAddTxt), "+" + std::to_string(canLevelUp));
    SetBar(WidgetPart(gameObject(), kBar), Fill(lv), true);
    // The second bar previews where the offered batch would bring the plant.
    SetBar(WidgetPart(gameObject(), kBarNext), Fill(lv + canLevelUp), true);
    SetFoodNum(lv, id, false, false);
    if (!info->isCD) FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kProImg), false);
    SavePlantCollectionData* collection = Collection();
    // The plant being collected carries the selection mark and needs no collect button, unless it
    // is cooling down.
    if (collection && collection->collectId == id && !info->isCD) {
        FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kSelectImg), true);
        FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kCollectBtn), false);
    }
    // Has to come last, since for a due breakthrough it overwrites the button text, price and
    // isUnlock set up before it.
    NeedBreakthrough();
}

void UIPlantItem::ShowTop() {
    // Disabling the button is not relied on alone: purchases come in through the pointer hooks,
    // and isMax is what makes OnLevelUpPlant and the breakthrough path turn back.
    isMax = true;
    canLevelUp = 0;
    SetText(WidgetPart(gameObject(), kBtnText), FormTips::Text("28208"));
    SetText(WidgetPart(gameObject(), kNumTxt), "");
    SetText(WidgetPart(gameObject(), kAddTxt), "+0");
    if (auto* button = WidgetPart(gameObject(), kLvUpBtn)) button->SetInteractable(false);
    if (info) {
        SetText(WidgetPart(gameObject(), kLvTxt), FormTips::Text("28203") + std::to_string(info->lv));
        SetFoodNum(info->lv, id, false, false);
        SavePlantCollectionData* collection = Collection();
        const bool collected = collection && collection->collectId == id && !info->isCD;
        FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kSelectImg), collected);
        if (collected)
            FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kCollectBtn), false);
    }
}

bool UIPlantItem::NeedBreakthrough() {
    if (!info) return false;
    const int k = BreakIndex(info->lv);
    if (k < 0) return false;
    // For an owned plant, isUnlock false means that the next press is a breakthrough. OnClickLvUp
    // tells this from a plant not yet bought by whether info is set.
    isUnlock = false;
    canLevelUp = 1;
    SetText(WidgetPart(gameObject(), kBtnText), FormTips::Text("28209"));
    if (auto* price = WidgetPart(gameObject(), kPriceIcon)) price->SetSpriteName(MeatIcon);
    const Rows::DRPlantCollection* row = TableRow();
    const std::vector<std::string> prices = row ? SplitPrices(row->BreachNum()) : std::vector<std::string>{};
    if (size_t(k) >= prices.size()) {
        // The table lists fewer breakthrough prices than this plant reaches: offer nothing.
        engine::Log::Error("UIPlantItem: plant " + std::to_string(id) + " has no breakthrough price " +
                           std::to_string(k + 1) + " (BreachNum lists " + std::to_string(prices.size()) +
                           ")");
        btnNum = IdleNum::zero();
        SetText(WidgetPart(gameObject(), kNumTxt), "");
        if (auto* button = WidgetPart(gameObject(), kLvUpBtn)) button->SetInteractable(false);
        // Blocks presses although the plant is below its top level; the next SetUnlockInfo clears
        // the flag and the check is made afresh.
        isMax = true;
        return true;
    }
    // Prices pair with breakthrough levels by position, so the first listed price belongs to the
    // first breakthrough level.
    btnNum = IdleNum(prices[size_t(k)]) * WorldFactor(RebornAdditionType::Meat);
    SetText(WidgetPart(gameObject(), kNumTxt), btnNum.ToString());
    return true;
}

void UIPlantItem::SetFoodNum(int lv, int plantId, bool isFlyNumber, bool isLongPress) {
    const int breach = info ? info->breachCount : 0;
    const IdleNum current = EquationUtility::CalculateLoadCapacity(plantId, lv, breach, true, true);
    std::string label = Format(FormTips::Text("28204"), "<color=#323232>" + current.ToString() + "</color>");
    if (lv < maxLv && info) {
        // The gain is measured over the whole offered batch, held to the top level.
        const int to = std::min(lv + canLevelUp, maxLv);
        // At a breakthrough level the next step also raises the breach count, so the preview
        // includes that bonus.
        const int toBreach = breach + (BreakIndex(lv) >= 0 ? 1 : 0);
        const IdleNum next = EquationUtility::CalculateLoadCapacity(plantId, to, toBreach, true, true);
        label += "<color=#1B9F08>+" + (next - current).ToString() + "</color>";
    }
    auto* text = WidgetPart(gameObject(), kFoodNum);
    SetText(text, label);
    // Level 1 has no level below it to measure a gain against.
    if (!isFlyNumber || lv <= 1) return;
    // Rebuilds the state one level earlier. At level 11 with a breach count of 1, just after
    // breaking through at 10, the comparison is with level 10 and count 0.
    const int prevBreach = breach - (BreakIndex(lv - 1) >= 0 ? 1 : 0);
    const IdleNum prev =
        EquationUtility::CalculateLoadCapacity(plantId, lv - 1, std::max(0, prevBreach), true, true);
    if (AnimationSystem* anim = AnimationSystem::Instance(); anim && text)
        anim->NumbersFlyUp(text, "+" + (current - prev).ToString(), isLongPress ? 0.1f : 0.5f,
                           {270.f, 0.f, 0.f}, 30.f, {0.f, 0.6f, 0.f, 1.f}, isLongPress ? 0.1f : 1.f);
}

void UIPlantItem::PointerDown() {
    clickTime = engine::Time::realSinceStart;
    // Arms the hold only for an owned plant with an affordable food upgrade. Unlocks and
    // breakthroughs are therefore reachable by a tap alone, which PointerUp judges from clickTime
    // and not from this flag.
    isPointDown = isUnlock && info && !isMax && SaveBagMgr::Instance().GetPlant() >= btnNum;
}

void UIPlantItem::PointerUp() {
    isPointDown = false;
    // A release later than TapSeconds buys nothing by itself, so ending a long hold does not add
    // another purchase.
    if (engine::Time::realSinceStart - clickTime <= double(TapSeconds)) OnClickLvUp();
}

void UIPlantItem::OnUpdate() {
    // Once HoldSeconds have passed, a batch is bought on each update until OnLevelUpPlant returns
    // false because of the price, the top level or a due breakthrough.
    if (isPointDown && engine::Time::realSinceStart - clickTime > double(HoldSeconds))
        if (!OnLevelUpPlant(true)) isPointDown = false;
    RefreshCD();
}

bool UIPlantItem::OnLevelUpPlant(bool isLongPress) {
    // False tells the hold loop in OnUpdate to stop; a tap ignores the result.
    if (isMax || !info) return false;
    SaveBagMgr& bag = SaveBagMgr::Instance();
    // Judged at the press itself: the bag may have changed since the offer was drawn.
    if (bag.GetPlant() < btnNum || !bag.UsePlant(btnNum, true)) {
        PlantTip("25112");
        return false;
    }
    FormTips::UISound(10004);
    const int gained = canLevelUp;
    info->lv += gained;
    SetText(WidgetPart(gameObject(), kLvTxt), FormTips::Text("28203") + std::to_string(info->lv));
    Port<IGameRecord>::Get().NormalRecord(Format("Plant_LVUP_{0}_{1}", id, info->lv));
    FireEventNow<PlantUpgradeEventAgrs>(this, id, gained);
    if (isLongPress) {
        SetBar(WidgetPart(gameObject(), kBar), Fill(info->lv), false);
        FireEventNow<OfflineNumChangeEventArgs>(this);
    }
    if (info->lv < maxLv) {
        // All rows are redrawn, not just this one: the food spent may shrink the batches the
        // others can offer. Without a tab this row alone gets its next offer.
        if (UIPlantNew* tab = Tab())
            tab->RefreshAllPlant();
        else
            SetPlantInfo(info, levelUpMaxLv);
        // A breakthrough now due switched the button over: the long press stops there.
        return isUnlock;
    }
    ShowTop();
    return false;
}

void UIPlantItem::OnClickLvUp() {
    SaveBagMgr& bag = SaveBagMgr::Instance();
    SavePlantCollectionData* collection = Collection();
    // Three cases share the button: isUnlock means an ordinary level-up; otherwise a row with a
    // record breaks through, and a row without one unlocks its plant.
    if (isUnlock) {
        OnLevelUpPlant(false);
    } else {
        if (isMax || !collection) return;
        if (info) {
            // The breakthrough, paid in meat.
            if (bag.GetMeat() < btnNum || !bag.UseMeat(btnNum, true)) {
                PlantTip("25111");
                return;
            }
            FormTips::UISound(BreakSoundId);
            // Level and breach count rise together, because the bar's stretch and the capacity are
            // both worked out from the pair.
            info->lv += 1;
            info->breachCount += 1;
            SetFoodNum(info->lv, id, true, false);
            Breakthrough();
            FireEventNow<PlantBreachEventAgrs>(this, id, 1);
        } else {
            // The unlock, paid in plant food, in table order.
            if (bag.GetPlant() < btnNum) {
                PlantTip("25112");
                return;
            }
            auto& list = collection->plantList;
            // Plants open one after another by id: plant 4 needs plant 3 in the list, and plant 1
            // needs nothing. This is settled before UsePlant, so a refused unlock costs no food.
            const bool previousOwned = id <= 1 || std::any_of(list.begin(), list.end(), [this](auto& p) {
                                           return p && p->id == id - 1;
                                       });
            if (!previousOwned) {
                PlantTip("28221");
                return;
            }
            if (!bag.UsePlant(btnNum, true)) {
                PlantTip("25112");
                return;
            }
            FormTips::UISound(BreakSoundId);
            SetUnlockInfo(true, id, levelUpMaxLv);
            // The same record is shared by this row and the saved list, so later changes through
            // info reach the save without being copied back.
            info = std::make_shared<SavePlantInfo>();
            info->id = id;
            info->lv = 1;
            // Inserting before the first id that is not smaller keeps the list in ascending order;
            // with 1 and 2 owned, plant 3 goes to the end.
            auto at = std::find_if(list.begin(), list.end(), [this](auto& p) { return p && p->id >= id; });
            list.insert(at, info);
            Port<IGameRecord>::Get().NormalRecord(Format("Plant_unlock_{0}", id));
            FireEventNow<PlantUnlockEventArgs>(this, id, framework::UserData(1));
            if (id != 1)
                if (UIPlantNew* tab = Tab()) tab->SetFingerAni(gameObject(), true);
        }
        // Common end of an unlock and a breakthrough.
        isUnlock = true;
        if (auto* price = WidgetPart(gameObject(), kPriceIcon)) price->SetSpriteName(PlantIcon);
        if (UIPlantNew* tab = Tab())
            tab->RefreshAllPlant();
        else
            SetPlantInfo(info, levelUpMaxLv);
        // A collectId of 0 means that nothing is being collected yet, so this plant is put to use
        // without a separate press on the collect button.
        if (collection->collectId == 0) {
            collection->collectId = id;
            FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kSelectImg), true);
            FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kCollectBtn), false);
            if (PlantsCollectSystem* plants = PlantsCollectSystem::Existing()) plants->ReplacePlants(id);
        }
        FireEventNow<PlantUpgradeEventAgrs>(this, id, 1);
        FireEventNow<OfflineNumChangeEventArgs>(this);
    }
    if (info) SetBar(WidgetPart(gameObject(), kBar), Fill(info->lv), true);
}

void UIPlantItem::CollectPlant() {
    Breakthrough();
    UIPlantNew* tab = Tab();
    // The tab goes first because OnCollect finds the outgoing plant through collectId, which the
    // steps below replace. In the other order it would see the new id and start no cooldown.
    if (tab) tab->OnCollect(id);
    if (PlantsCollectSystem* plants = PlantsCollectSystem::Existing())
        plants->ReplacePlants(id);
    else if (SavePlantCollectionData* collection = Collection())
        collection->collectId = id;
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kSelectImg), true);
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kCollectBtn), false);
    if (tab) tab->SetFingerAni(nullptr, false);
}

void UIPlantItem::Breakthrough() {
    auto* entity = framework::Svc<framework::EntityService>();
    // Plays an effect and a sound and changes no level or count, which is why CollectPlant can
    // call it as well. Without the entity service it does nothing.
    if (!entity) return;
    // Static storage lets the callback below use the position without capturing it, even after
    // this method has returned.
    static constexpr glm::vec3 at{-7.11f, 27.23f, 5.46f};
    auto data = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), BreakEffectId);
    EntityExtension::ShowEffect(
        *entity,
        [](framework::Entity* shown) {
            if (shown) shown->transform()->SetPosition(at);
            if (auto* sound = framework::Svc<framework::SoundService>())
                SoundExtension::PlaySound(*sound, BreakSoundId, at);
        },
        data);
}

void UIPlantItem::SetInCD(bool inCD) {
    if (!info) return;
    if (!inCD) {
        info->isCD = false;
        return;
    }
    // A cooldown already running keeps its finish time; setting it again would push the end back.
    if (info->isCD) return;
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kSelectImg), false);
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kCollectBtn), false);
    info->isCD = true;
    info->CDFinishTime = GameDataUtils::GetCurDayTotalSeconds() + CD;
}

void UIPlantItem::SetSelect(bool isSelect) {
    // Ends a cooldown whichever way the selection goes, so a row leaving the selection through
    // here can be collected again at once, unlike one that goes through SetInCD.
    if (info) info->isCD = false;
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kSelectImg), isSelect);
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kProImg), false);
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kCollectBtn), !isSelect);
}

void UIPlantItem::RefreshCD() {
    if (!info || !info->isCD) return;
    auto* fill = WidgetPart(gameObject(), kProImg);
    FormWidgets::SetShown(fill, true);
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kCollectBtn), false);
    FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kSelectImg), false);
    // The finish time is absolute, so the remainder comes from the clock and stays right when
    // updates are missed. With a finish of 5120 and a clock of 5030, 90 seconds are left, and a CD
    // of 120 gives a fill of 0.75.
    remainTime = float(double(info->CDFinishTime) - GameDataUtils::GetCurDayTotalSecondsDouble());
    if (fill) fill->SetFill(CD > 0 ? remainTime / float(CD) : 0.f);
    std::string text;
    // Adding 0.9 before cutting to whole seconds nearly rounds up: 4.3 seconds left show as 5, so
    // the label does not reach 0 well before the end.
    GameDataUtils::GetDownTimeStr(int64_t(remainTime + 0.9f), text);
    SetText(WidgetPart(gameObject(), kProText), text);
    if (remainTime > 0.f) return;
    info->isCD = false;
    FormWidgets::SetShown(fill, false);
    SavePlantCollectionData* collection = Collection();
    // When the time is up the button comes back, except on the plant now being collected.
    if (!collection || collection->collectId != id)
        FormWidgets::SetShown(WidgetPart<engine::GameObject>(gameObject(), kCollectBtn), true);
}

std::string UIPlantItem::GetDownTimeStr(int seconds, const std::string& prefix) {
    // 3725 seconds split into 1 hour, 2 minutes and 5 seconds. Zero hours or minutes are left out,
    // so 3605 shows just 1 hour and 5 seconds, while seconds are written even when they are 0.
    const int hours = seconds / 3600, minutes = seconds % 3600 / 60, secs = seconds % 60;
    std::string out = prefix;
    if (seconds >= 3600) out += std::to_string(hours) + FormTips::Text("28205");
    if (minutes > 0) out += std::to_string(minutes) + FormTips::Text("28206");
    out += std::to_string(secs) + FormTips::Text("28207");
    return out;
}

// ================================================================ UIPlantNew

void UIPlantNew::OnCreate() {
    engine::GameObject* root = gameObject();
    fingerAni = WidgetPart(root, kFinger, this);
    FormWidgets::SetShown(fingerAni.Get(), false);
    guardRedpoint = WidgetPart(root, kGuardRedpoint, this);
    // The badge shows only while a hero could guard the empty post.
    FormWidgets::SetShown(guardRedpoint.Get(), false);
    if (engine::GameObject* image = WidgetPart<engine::GameObject>(root, kGuardButtonImage, this))
        guard.emptyImage = engine::Ref<engine::GameObject>(image);
    guard.rawImage = WidgetPart(root, kGuardRawImage, this);
    engine::GameObject* panel = WidgetPart<engine::GameObject>(root, kTogglePanel, this);
    engine::ToggleGroup* group = nullptr;
    if (panel) {
        group = panel->Get<engine::ToggleGroup>();
        if (!group) group = panel->AddComponent<engine::ToggleGroup>();
    }
    // The position of a toggle here is the raiseIndex that gets saved, and it also selects the
    // entry of upNums and the record name, so the three orders must agree.
    const DeclaredWidget<WidgetKind::Toggle>* paths[] = {&kToggle01, &kToggle02, &kToggle03, &kToggle04};
    for (size_t i = 0; i < toggles.size(); ++i) {
        engine::Toggle* toggle = WidgetPart(root, *paths[i], this);
        toggles[i] = engine::Ref<engine::Toggle>(toggle);
        if (!toggle) continue;
        if (group) toggle->SetGroup(group);
        toggle->OnChanged().Add([this](bool on) {
            // The toggle being switched off reports a change too; ignoring it avoids a second
            // refresh for one switch.
            if (on) FindToggle_IsOn();
        });
    }
    if (auto* button = WidgetPart(root, kGuardButton, this))
        button->OnClick().Add([] {
            FormTips::UISound(10003);
            Port<IGameRecord>::Get().NormalRecord("Food_GuardButton");
            if (GameUIMgr* ui = GameUIMgr::Instance())
                if (!ui->OpenUI(UIFormId::UIGuardView, framework::UserData(GuardPosType::plant)))
                    engine::Log::Warn("the guard view did not open");
        });
}

void UIPlantNew::OnEnabled() {
    m_OnGuard.Subscribe<GuardEventAgrs>([this](GuardEventAgrs& e) { GuardEvent(e); });
}

void UIPlantNew::OnDisabled() {
    m_OnGuard.Unsubscribe();
    if (UICameraControl* preview = UICameraControl::Instance()) preview->HideAllUIModel();
    guard.heroSerialId = 0;
}

SavePlantCollectionData* UIPlantNew::Collection() const {
    return saveData ? &saveData->savePlantCollectionData : nullptr;
}

void UIPlantNew::OnOpen() {
    // The rows are gathered again on each opening and cleared before the refresh, so nothing from
    // an earlier save or opening stays in them.
    plantList.clear();
    if (engine::GameObject* grid = WidgetPart<engine::GameObject>(gameObject(), kGrid))
        for (size_t i = 0; i < grid->ChildCount(); ++i)
            if (UIPlantItem* row = grid->Child(i)->Get<UIPlantItem>()) {
                row->Clear();
                plantList.emplace_back(row);
            }
    saveData = SaveWorldMgr::Instance().SaveData();
    SavePlantCollectionData* collection = Collection();
    if (!collection) return;
    // The saved index is clamped before it is used for toggles and upNums, so a value out of range
    // falls back to the nearest step.
    const int index = std::clamp(collection->raiseIndex, 0, int(upNums.size()) - 1);
    // The toggle is set silently and its handler called directly below, so the refresh happens
    // even if this toggle was already on.
    if (engine::Toggle* toggle = toggles[size_t(index)].Get()) toggle->SetOnSilently(true);
    FindToggle_IsOn();
    auto hero = SaveGuardMgr::Instance().GetGuardHeroInfo(GuardPosType::plant);
    // A hero id of 0 stands for an empty post, here and in CheckGuardRedPoint.
    SetGuardName(hero ? hero->Id : 0);
}

void UIPlantNew::FindToggle_IsOn() {
    static constexpr const char* records[] = {"Food_Toggle_X1", "Food_Toggle_X10", "Food_Toggle_X50",
                                              "Food_Toggle_X MAx"};
    SavePlantCollectionData* collection = Collection();
    if (!collection) return;
    // The first toggle found on decides the step. If none is on, the saved raiseIndex stays as it
    // was and the rows are still refreshed.
    for (size_t i = 0; i < toggles.size(); ++i)
        if (engine::Toggle* toggle = toggles[i].Get(); toggle && toggle->on()) {
            collection->raiseIndex = int(i);
            Port<IGameRecord>::Get().NormalRecord(records[i]);
            break;
        }
    RefreshAllPlant();
}

void UIPlantNew::RefreshAllPlant() {
    SavePlantCollectionData* collection = Collection();
    if (!collection) return;
    RefreshPlant(upNums[size_t(std::clamp(collection->raiseIndex, 0, int(upNums.size()) - 1))]);
}

void UIPlantNew::RefreshPlant(int maxLevel) {
    SavePlantCollectionData* collection = Collection();
    if (!collection) return;
    const auto rows = DTPlantCollectMgr::Instance().GetDataAll();
    if (rows.size() > plantList.size())
        engine::Log::Error("UIPlantNew: the grid has " + std::to_string(plantList.size()) + " rows for " +
                           std::to_string(rows.size()) + " plants; the rest are not shown");
    // Table rows and grid rows are paired by position, so the table's order decides where a plant
    // appears. Grid rows beyond the table are left untouched.
    for (size_t i = 0; i < rows.size() && i < plantList.size(); ++i) {
        UIPlantItem* item = plantList[i].Get();
        if (!item) continue;
        const int plantId = rows[i]->Id();
        std::shared_ptr<SavePlantInfo> record;
        for (auto& p : collection->plantList)
            if (p && p->id == plantId) record = p;
        if (record) {
            // The 1 is a filler for owned plants; SetPlantInfo on the next line stores the real
            // step.
            item->SetUnlockInfo(true, plantId, 1);
            item->SetPlantInfo(record, maxLevel);
        } else {
            // A locked row keeps the real step, because the unlock in OnClickLvUp passes it on
            // from levelUpMaxLv.
            item->SetUnlockInfo(false, plantId, maxLevel);
        }
    }
}

UIPlantItem* UIPlantNew::RowOf(int plantId) const {
    for (const auto& row : plantList)
        if (row && row->id == plantId) return row.Get();
    return nullptr;
}

void UIPlantNew::OnCollect(int plantId) {
    SavePlantCollectionData* collection = Collection();
    // Choosing the plant already in use must not put it on cooldown, so this returns before the
    // old row is looked up.
    if (!collection || collection->collectId == plantId) return;
    if (UIPlantItem* last = RowOf(collection->collectId)) last->SetInCD(true);
}

void UIPlantNew::ReplacePlants(int plantId, int lastId) {
    // Moves the mark from one row to the other without a cooldown, then tells the collecting
    // system if one exists. Either row may be missing from the grid.
    if (UIPlantItem* last = RowOf(lastId)) last->SetSelect(false);
    if (UIPlantItem* row = RowOf(plantId)) row->SetSelect(true);
    if (PlantsCollectSystem* plants = PlantsCollectSystem::Existing()) plants->ReplacePlants(plantId);
}

void UIPlantNew::SetFingerAni(engine::GameObject* parent, bool show) {
    engine::GameObject* finger = fingerAni.Get();
    if (!finger) return;
    // One finger object serves all rows and is moved under the row it points at. Hiding it needs
    // no parent, which is why CollectPlant passes null.
    if (show && parent) {
        finger->transform()->SetParent(parent->transform(), false);
        if (auto* rect = finger->Get<engine::RectTransform>()) rect->SetAnchorPos({FingerX, FingerY});
    }
    finger->SetActive(show);
}

void UIPlantNew::SetGuardName(int heroId) {
    guard.SetGuardName(heroId);
    CheckGuardRedPoint(heroId);
}

void UIPlantNew::CheckGuardRedPoint(int heroId) {
    engine::GameObject* badge = guardRedpoint.Get();
    if (!badge) return;
    if (heroId != 0) {
        badge->SetActive(false);
        return;
    }
    // A badge already showing is left alone, so repeated refreshes do not start its animation
    // again.
    if (!badge->IsActiveSelf() && !SaveGuardMgr::Instance().GetCanGuardHeros(GuardPosType::plant).empty()) {
        badge->SetActive(true);
        RedPointHelper::PlayRedAni(badge);
    }
}

void UIPlantNew::GuardEvent(const GuardEventAgrs& e) {
    if (e.guardPosType != GuardPosType::plant) return;
    // An unload event is turned into hero 0, which brings the name and badge back to the empty
    // post whatever hero id the event carries.
    SetGuardName(e.isUnload ? 0 : e.heroId);
    // The guard's bonus enters the food figures.
    RefreshAllPlant();
}

// ================================================================ UIPlantCollection

void UIPlantCollection::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* close = Widget(kClosePanel)) close->OnClick().Add([this] { OnClose(); });
    if (auto* root = Widget<engine::GameObject>(kPlantRoot)) {
        UIPlantNew* tab = root->Get<UIPlantNew>();
        // A tab component already on the root is reused; adding a second one would give the same
        // widgets two sets of handlers.
        plantNew = engine::Ref<UIPlantNew>(tab ? tab : root->AddComponent<UIPlantNew>());
    }
    if (auto* root = Widget<engine::GameObject>(kMeatRoot)) {
        UIMeat* tab = root->Get<UIMeat>();
        meat = engine::Ref<UIMeat>(tab ? tab : root->AddComponent<UIMeat>());
    }
    engine::ToggleGroup* group = nullptr;
    if (auto* o = Widget<engine::GameObject>(kToggleGroup)) {
        group = o->Get<engine::ToggleGroup>();
        if (!group) group = o->AddComponent<engine::ToggleGroup>();
    }
    if (auto* plant = Widget(kTogglePlant)) {
        if (group) plant->SetGroup(group);
        plant->OnChanged().Add([this](bool on) { OpenPlantToggle(on); });
    }
    if (auto* meatToggle = Widget(kToggleMeat)) {
        if (group) meatToggle->SetGroup(group);
        meatToggle->OnChanged().Add([this](bool on) { OpenMeatToggle(on); });
    }
    if (auto* ads = Widget(kAdsButton))
        ads->OnClick().Add([] {
            Port<IGameRecord>::Get().NormalRecord("Food_AdsButton");
            if (GameUIMgr* ui = GameUIMgr::Instance())
                if (!ui->OpenUI(UIFormId::UIDoubleAdsView))
                    engine::Log::Warn("the double-reward advert did not open");
        });
    Port<IRedPoints>::Get().Init("foodMainBtn", "plantToggle", Widget(kRedpointPlant));
}

void UIPlantCollection::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    firstEnter = true;
    drPlantcollection = UIExtension::GetUIFormRow(int(UIFormId::UIPlantCollection));
    if (auto* plant = Widget(kTogglePlant)) plant->SetOn(true);
    OpenPlantToggle(true);
}

void UIPlantCollection::ShowTab(bool plant) {
    // The two roots are switched as a pair, so one call leaves exactly one tab requested visible
    // and its title white.
    FormWidgets::SetShown(Widget<engine::GameObject>(kPlantRoot), plant);
    FormWidgets::SetShown(Widget<engine::GameObject>(kMeatRoot), !plant);
    const glm::vec4 white{1.f, 1.f, 1.f, 1.f}, grey{0.4f, 0.4f, 0.4f, 1.f};
    if (auto* t = Widget(kPlantTitle)) t->color = plant ? white : grey;
    if (auto* t = Widget(kMeatTitle)) t->color = plant ? grey : white;
}

void UIPlantCollection::OpenPlantToggle(bool isOn) {
    Port<IGameRecord>::Get().NormalRecord("Food_SwitchPlant");
    ShowTab(true);
    if (isOn) {
        // firstEnter is cleared at the end of the first call after opening, so the camera moves
        // for later switches to this tab and not for that first one.
        if (!firstEnter && drPlantcollection)
            if (AntCameraRangeControl* camera = AntCameraRangeControl::Existing())
                camera->MoveAndRotate(CameraMoveType::dragMouseXZ, drPlantcollection->FocusCameraInfo(), 0.5f,
                                      0.5f);
        if (UIPlantNew* tab = plantNew.Get()) tab->OnOpen();
    }
    firstEnter = false;
}

void UIPlantCollection::OpenMeatToggle(bool isOn) {
    Port<IGameRecord>::Get().NormalRecord("Food_SwitchMeat");
    ShowTab(false);
    if (isOn)
        if (UIMeat* tab = meat.Get()) tab->OnOpen(this);
}

void UIPlantCollection::OnClose() {
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
}

void UIPlantCollection::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Read anew on each update, so the countdown follows the buff without an event. A missing or
    // expired buff leaves the text at zeros.
    auto buff = SaveBuffMgr::Instance().GetBuff(BuffType::AdsDoubleReward);
    std::string text = "00:00:00";
    if (buff && buff->CD > 0) GameDataUtils::GetDownTimeStr(int64_t(buff->CD), text);
    if (auto* t = Widget(kAdsTime)) t->SetText(text);
}

} // namespace Moru
