/*
 * Fills the upgrade forms of the work-ant room and the soldier room, and the garrison row both of
 * them show. Both forms build on UIRoomTimedForm and supply what differs: the price and award of
 * the next level, the payment, the bar toward the next special level and the display once a level
 * is finished. The work-ant form takes its numbers from table rows, while the soldier form
 * computes prices by formula and can buy several levels at once. There ReadTable must have run
 * before SwitchToggle, which turns the counted levels and prices into labels. The soldier form
 * also compares the colony's strength with its enemies on two arrow scales.
 */
#include "colony/ui/UIRoomAntForms.h"

#include <algorithm>

#include "colony/rooms/RoomSoldierSystem.h"
#include "shell/forms/FormTips.h"
#include "combat/CombatPorts.h"
#include "combat/effects/AnimationSystem.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierData.h"
#include "combat/fighters/SoldierSystem.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "formulas/EquationUtility.h"
#include "formulas/StringMgr.h"
#include "colony/ColonyPorts.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/condition/ConditionMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveMonsterMgr.h"
#include "save/records/SaveRoomData.h"
#include "save/records/SaveSpecialAntData.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/camera/UICameraControl.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/managers/WorldTableMgrs.h"

namespace Moru {

namespace {
using FormWidgets::SetText;
void SetRoomSprite(engine::Image* image, const std::string& name) {
    if (image) image->SetSpriteName(name);
}
void ShowRoomPart(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
// A bar of no length is full: a zero denominator never shows as an empty or broken bar.
float Share(float part, float whole) {
    return whole > 0.f ? part / whole : 1.f;
}
void HideModels() {
    if (UICameraControl* preview = UICameraControl::Instance()) preview->HideAllUIModel();
}
const char* MetIcon(bool met) {
    return met ? "Common/icon_yiwancheng" : "Common/icon_weidacheng";
}
} // namespace

// ---- garrison row ----------------------------------------------------------------------------------------

std::shared_ptr<SaveSpecialAntInfo> UIRoomGarrison::GuardOf(int garrisonIndex) {
    const auto& player = SavePlayerMgr::Instance().SaveData();
    if (!player) return nullptr;
    // The first guard in list order with this index wins, and null entries are passed over.
    // Without a match the result is null, which Refresh takes as an empty garrison.
    for (const auto& hero : player->specialAntData.antInfoList)
        if (hero && hero->isGuard && hero->garrisonIndex == garrisonIndex) return hero;
    return nullptr;
}

// Rebuilds the grid from nothing: old rows go first, then one copy of place is added for the
// guard. A null result can therefore mean that the grid has just been emptied, not that it was
// left alone.
engine::GameObject* UIRoomGarrison::Refresh(engine::GameObject* grid, engine::GameObject* place,
                                            int garrisonIndex) {
    if (!grid || !place) return nullptr;
    for (size_t i = 0; i < grid->ChildCount(); ++i)
        if (engine::GameObject* row = grid->Child(i); row && !row->IsDestroyQueued()) {
            // A destroyed row lingers until the frame ends: hide it so the grid shows only the new one.
            row->SetActive(false);
            engine::Destroy(row);
        }
    auto hero = GuardOf(garrisonIndex);
    if (!hero) return nullptr;
    engine::GameObject* row = engine::Clone(*place, grid, false);
    if (!row) return nullptr;
    // The forms hide the template in OnInit, so the copy has to be switched on here.
    row->SetActive(true);
    Port<IHeroCards>::Get().ShowGuardCard(*row, hero);
    return row;
}

// ---- work-ant room ---------------------------------------------------------------------------------------

std::string UIRoomWorkAnt::RateText(float capacity) {
    // The cast drops the fraction instead of rounding: 1.5 gives x150%, and a capacity of 1.239
    // gives x123%.
    return "x" + std::to_string(int(capacity * 100.f)) + "%";
}

bool UIRoomWorkAnt::IsHaveRoomWorkSuper(int lv) const {
    auto row = Row(lv);
    return row && !row->SuperRewardId.empty();
}

void UIRoomWorkAnt::OnInit(const framework::UserData& userData) {
    UIRoomTimedForm::OnInit(userData);
    SetText(Widget(kPowerUpLabel), FormTips::Text("20292"));
    ShowRoomPart(Widget<engine::GameObject>(UIRoomGarrison::kPlace), false);
}

void UIRoomWorkAnt::OnOpen(const framework::UserData& userData) {
    UIRoomTimedForm::OnOpen(userData);
    if (!Record()) return;
    SetText(Widget(kRateTxt), RateText(EquationUtility::GetCapacityByLevel(level, true)));
    // Closing the form during showPowerUpView can leave the moving copy or the panel on, so each
    // opening hides both.
    ShowRoomPart(Widget<engine::GameObject>(kAniTxt), false);
    ShowRoomPart(Widget<engine::GameObject>(kPowerUpView), false);
    RefreshGarrison();
}

void UIRoomWorkAnt::OnClose(bool isShutdown, const framework::UserData& userData) {
    UIRoomTimedForm::OnClose(isShutdown, userData);
    HideModels();
}

void UIRoomWorkAnt::RefreshGarrison() {
    UIRoomGarrison::Refresh(Widget<engine::GameObject>(UIRoomGarrison::kGrid),
                            Widget<engine::GameObject>(UIRoomGarrison::kPlace), GarrisonIndex);
}

// The level has reached its top when no row exists for level + 1. Otherwise price and time come
// from the present level's row, but the award needs both rows: with AwardNum01 at 1.20 now and
// 1.35 next, the award shown is 0.15. Without a row for the present level the upgrade time falls
// back to 1.
void UIRoomWorkAnt::ReadTable() {
    if (isMaxLevel) return;
    auto next = Row(level + 1);
    if (!next) {
        ReachedMax();
        return;
    }
    auto row = Row(level);
    upTime = row ? row->UpTime : 1;
    if (row) {
        conditionId01 = row->ConditionId01;
        conditionNum01 = row->ConditionNum01;
        awardId01 = row->AwardId01;
        conditionId02 = row->ConditionId02;
        conditionNum02 = row->ConditionNum02;
        // PayCost charges this value and not the raw conditionNum02, so the world's factor has to
        // be applied here.
        cost = IdleNum(conditionNum02) * DTRebornAdditionMgr::Instance().GetConsumeAddition(
                                             SavePlayerMgr::Instance().WorldId(), RebornAdditionType::Plant);
        // The award is what the next level adds to the capacity.
        awardNum01 = Format("{0:F2}", ParseFloat(next->AwardNum01) - ParseFloat(row->AwardNum01));
    }
    awardId02 = 0;
    isTwoReward = false;
    isTwoCondition = conditionId01 != 0 && conditionId02 != 0;
    ReadConditionRows();
    if (row) ReadAwards(*row);
}

void UIRoomWorkAnt::AssignmentUI() {
    UIRoomTimedForm::AssignmentUI();
    if (HasSecondCondition()) SetRoomSprite(Widget(kUseIcon), c_IconName02);
    SetText(Widget(kReward1Num), StringMgr::GetNumberStr(awardType01, awardNum01, true));
}

// Looks one level ahead, because the special reward belongs to the level being bought. With no
// next row the bar and labels stay as they are, and only isHaveSuRe is cleared.
void UIRoomWorkAnt::TraversalTable() {
    if (!Row(level + 1)) {
        isHaveSuRe = false;
        return;
    }
    const bool super = IsHaveRoomWorkSuper(level + 1);
    GetProgressbar(level);
    SetText(Widget(kUpText), FormTips::Text(super ? "28209" : "28201"));
    isHaveSuRe = super;
}

// The steps run from 1 to 10 and are measured against 11, so the bar does not fill below level
// 502: level 10 shows 10/11 and level 11 starts again at 1/11. From level 502 on both numbers are
// 0, and Share turns that into a full bar.
void UIRoomWorkAnt::GetProgressbar(int L) {
    const int a = L > 501 ? 0 : (L % 10 == 0 ? 10 : L % 10);
    const int b = L < 502 ? 11 : 0;
    if (auto* bar = Widget(kSuperBar)) platform::Tweens::ImageFill(bar, Share(float(a), float(b)), 0.5f);
    SetText(Widget(kProgressText), Format("{0}/{1}", a, b));
    SetRoomSprite(Widget(kSuperIcon), "Award/icon_yunshunengli");
    SetText(Widget(kSuperText), Format("x{0}%", 150));
    if (auto* decorate = Widget(kDecorate))
        SetRoomSprite(decorate->gameObject()->Get<engine::Image>(), "SuperReward/gongyiqixidi");
}

bool UIRoomWorkAnt::PayCost() {
    // Row 1 of the conditions is plant food; any other price is meat.
    return conditionId02 == 1 ? SaveBagMgr::Instance().UsePlant(cost, true)
                              : SaveBagMgr::Instance().UseMeat(cost, true);
}

std::vector<int> UIRoomWorkAnt::DecorateLevels() const {
    return EquationUtility::GetWorkBTLv();
}

// The level is taken from the record first, so the capacity is that of the finished level. The
// flying award and the choice of branch use awardNum01 and isHaveSuRe as they were last read,
// which is why ReadLevelAgain comes at the end. The branch with a special reward writes the rate
// at once; the other leaves that to the end of showPowerUpView.
void UIRoomWorkAnt::ShowFinishedLevel() {
    SaveRoomBaseData* record = Record();
    if (!record) return;
    level = record->levelNum();
    ShowLevel();
    AnimationSystem* anim = AnimationSystem::Instance();
    if (anim)
        anim->NumbersFlyUp(Widget(kReward1Num), Widget(kReward1Icon),
                           StringMgr::GetAddNumStr(awardType01, awardNum01), nullptr, 0.f);
    if (isHaveSuRe) {
        ShowSuperReached(-140.f);
        SetText(Widget(kRateTxt), RateText(EquationUtility::GetCapacityByLevel(level, true)));
    } else {
        showPowerUpView();
    }
    ReadLevelAgain();
}

// Plays the gain as one sequence: the panel slides in, its text counts up from 0 to the new rate,
// and a moving copy then flies to the rate label and hands over the value. All four widgets are
// needed, so if one is missing nothing plays at all.
void UIRoomWorkAnt::showPowerUpView() {
    auto* view = Widget<engine::GameObject>(kPowerUpView);
    auto* ce = Widget(kCETxt02);
    auto* ani = Widget(kAniTxt);
    auto* rate = Widget(kRateTxt);
    if (!view || !ce || !ani || !rate) return;
    const float r = EquationUtility::GetCapacityByLevel(level, true) * 100.f;
    // A sequence still running is finished before the panel is reset, so that two of them never
    // move the same widgets.
    if (m_PowerUp.IsActive()) m_PowerUp.Complete(true);
    view->SetActive(true);
    view->transform()->SetLocalPosition(glm::vec3(0.f, -150.f, 0.f));
    ce->SetText("x0%");
    // The steps run long after this method has returned. They hold references that are asked again
    // at each use, because the form's widgets may be gone by then.
    engine::Ref<engine::Text> ceRef(ce), aniRef(ani), rateRef(rate);
    engine::Ref<engine::GameObject> viewRef(view);
    // The getter and the setter share this number. It lives on the heap because both outlast this
    // call.
    auto counted = std::make_shared<float>(0.f);
    auto count = platform::Tweens::To([counted] { return *counted; },
                                      [counted, ceRef](float v) {
                                          *counted = v;
                                          if (auto* t = ceRef.Get())
                                              t->SetText("x" + std::to_string(int(v)) + "%");
                                      },
                                      r, 0.5f);
    m_PowerUp = platform::Tweens::Sequence();
    // Appended steps follow one another, while the joined ones run together with the size change,
    // so the copy shrinks or grows, recolours and moves in the same half second. The yoyo loops
    // are even in number, which brings the scale back to where it began. The goal of the move is
    // the rate label's position now, when the sequence is built.
    m_PowerUp.Append(platform::Tweens::LocalMoveY(view->transform(), 0.f, 0.2f))
        .Append(count)
        .Append(platform::Tweens::Scale(ce->transform(), 1.1f, 0.2f).Loops(4, platform::LoopType::Yoyo))
        .AppendWait(0.8f)
        .AppendCall([viewRef, ceRef, aniRef] {
            engine::Text* from = ceRef.Get();
            engine::Text* to = aniRef.Get();
            if (auto* v = viewRef.Get()) v->SetActive(false);
            if (!from || !to) return;
            // The moving copy starts where the counted text stood, as it looked.
            to->gameObject()->SetActive(true);
            to->SetText(from->text());
            to->color = from->color;
            to->fontSize = from->fontSize;
            to->transform()->SetPosition(from->transform()->position());
        })
        .Append(platform::Tweens::TextFontSize(ani, rate->fontSize, 0.5f))
        .Join(platform::Tweens::TextColor(ani, rate->color, 0.5f))
        .Join(platform::Tweens::Move(ani->transform(), rate->transform()->position(), 0.5f))
        .AppendCall([aniRef, rateRef, r] {
            if (auto* a = aniRef.Get()) a->gameObject()->SetActive(false);
            // The old rate stays on the label until the copy has landed.
            if (auto* t = rateRef.Get()) t->SetText(Format("x{0}%", r));
        })
        .Append(platform::Tweens::Scale(rate->transform(), 1.1f, 0.2f).Loops(2, platform::LoopType::Yoyo));
}

// ---- soldier room ----------------------------------------------------------------------------------------

namespace {
const auto& Breaks() {
    return Constant::Ant::breakThroughSoldierAntLv;
}
// The breakthrough levels passing the test: how many, the last of them (0 for none) and
// the gap to the next one (0 past the last).
struct BreakSpan {
    int a = 0, d = 0;
};
// Relies on the breakthrough levels being in rising order, since it stops at the first one that
// fails the test. If they were 10, 25 and 50 and the test passed up to 25, a would be 25 and d 25.
// If none passes, a is 0 and d is the first level; if all pass, d is 0.
template <class Pred> BreakSpan SpanOf(Pred counts) {
    const auto& bt = Breaks();
    size_t i = 0;
    while (i < bt.size() && counts(bt[i]))
        ++i;
    BreakSpan s;
    s.a = i == 0 ? 0 : bt[i - 1];
    s.d = i < bt.size() ? bt[i] - s.a : 0;
    return s;
}
IdleNum LevelPrice(int lv) {
    return EquationUtility::GetPriceUpgradeSoldierAntRoom(lv);
}
// Text that does not parse is logged and meant to count as 0, a price that PayCost refuses.
int WholeNumber(const std::string& text) {
    int n = 0;
    if (!TryParseInt(text, n))
        engine::Log::Error("soldier room: the honeydew price '" + text + "' is no whole number");
    return n;
}
} // namespace

void UIRoomSoldierAnt::OnInit(const framework::UserData& userData) {
    UIRoomTimedForm::OnInit(userData);
    SetText(Widget(kWarning), FormTips::Text("20291"));
    SetText(Widget(kHuntingText), FormTips::Text("75"));
    SetText(Widget(kDefenseText), FormTips::Text("76"));
    SetText(Widget(kHuntingTips1), FormTips::Text("77"));
    SetText(Widget(kDefenseTips1), FormTips::Text("77"));
    SetText(Widget(kHuntingTips2), FormTips::Text("78"));
    SetText(Widget(kDefenseTips2), FormTips::Text("78"));
    ShowRoomPart(Widget<engine::GameObject>(UIRoomGarrison::kPlace), false);
    auto* x1 = Widget(kToggleX1);
    auto* max = Widget(kToggleMax);
    if (auto* holder = Widget<engine::GameObject>(kToggleGroup)) {
        // The group makes the two toggles exclude each other; the holder is given one if it has
        // none.
        auto* group = holder->Get<engine::ToggleGroup>();
        if (!group) group = holder->AddComponent<engine::ToggleGroup>();
        if (x1) x1->SetGroup(group);
        if (max) max->SetGroup(group);
    }
    if (x1) x1->OnChanged().Add([this](bool on) { SwitchToggle(0, on); });
    if (max) {
        max->OnChanged().Add([this](bool on) { SwitchToggle(1, on); });
        // Only the toggle's look is set here. The labels and prices follow in OnOpen, which calls
        // SwitchToggle itself.
        max->SetOnSilently(true);
    }
}

void UIRoomSoldierAnt::OnOpen(const framework::UserData& userData) {
    UIRoomTimedForm::OnOpen(userData);
    if (!Record()) return;
    // Called by hand because opening the form changes no toggle, yet the labels and the price must
    // follow the level just read.
    SwitchToggle(selectType, true);
    MoveTipsArrow();
    RefreshGarrison();
}

void UIRoomSoldierAnt::OnClose(bool isShutdown, const framework::UserData& userData) {
    UIRoomTimedForm::OnClose(isShutdown, userData);
    HideModels();
}

// Runs the repeated pulse of the warning. MoveTipsArrow decides whether it is wanted; while it is
// not, the countdown stands still and goes on later from where it stopped.
void UIRoomSoldierAnt::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UIRoomTimedForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!isShowFewTips) return;
    waitTime -= elapseSeconds;
    if (waitTime > 0.f) return;
    waitTime = maxWaitTime;
    if (auto* warning = Widget<engine::GameObject>(kWarning)) {
        // Finishing the old pulse first puts the scale back to rest. A new one started halfway
        // would take the enlarged size as its base.
        if (m_Pulse.IsActive()) m_Pulse.Complete();
        m_Pulse =
            platform::Tweens::Scale(warning->transform(), 1.1f, 0.2f).Loops(4, platform::LoopType::Yoyo);
    }
}

void UIRoomSoldierAnt::RefreshGarrison() {
    UIRoomGarrison::Refresh(Widget<engine::GameObject>(UIRoomGarrison::kGrid),
                            Widget<engine::GameObject>(UIRoomGarrison::kPlace), GarrisonIndex);
}

// Picks one of three cases: past TopLevel there is nothing to buy, a step into a breakthrough
// level has its own price, and any other step costs the formula price. There is no first
// condition, so conditionId01 is cleared and RefreshCondition counts it as met.
void UIRoomSoldierAnt::ReadTable() {
    if (isMaxLevel) return;
    const int L = level;
    conditionId01 = 0;
    if (L > TopLevel) {
        ReachedMax();
        conditionId_Btn = 1;
    } else if (EquationUtility::IsHaveSoldierSuper(L + 1)) {
        conditionId02 = 28;
        // The factor changes at level 1000: level 99 gives 198, and level 1000 gives 3000.
        conditionNum02 = std::to_string(L < 1000 ? L * 2 : L * 3);
        conditionId_Btn = 28;
    } else {
        conditionId02 = 1;
        conditionNum02 = LevelPrice(L).ToStringFormat();
        conditionId_Btn = 1;
    }
    auto row = Row(L);
    upTime = row ? row->UpTime : 1;
    unlockCount = row ? row->UnlockCount : std::string();
    // The award rows are not read: the award is the soldiers' combat power.
    ReadConditionRows();
    // Comes last, because it branches on conditionId_Btn and tests sums against conditionType02.
    CountLevelMax();
}

// Finds how many levels the Max toggle buys and their total price. It adds one level's price at a
// time while the sum can still be paid: with prices of 10, 12 and 14 and a stock of 25 it stops at
// 2 levels for 22, as 36 is too much.
void UIRoomSoldierAnt::CountLevelMax() {
    const int L = level;
    if (conditionId_Btn == 28) {
        levelUpMax = 1;
        conditionbNum_Max = std::to_string(L > 50 ? EquationUtility::UpGradeRoomHoney(L) : L);
        return;
    }
    const ConditionMgr& cond = ConditionMgr::Instance();
    // The first level is counted without a test, so Max stands for at least one level even when
    // that cannot be paid. RefreshCondition then shows the price as unmet.
    int m = 1;
    IdleNum total = LevelPrice(L);
    while (true) {
        const IdleNum next = total + LevelPrice(L + m);
        // Max never runs into a breakthrough: that level is bought alone, in honeydew.
        if (!cond.JudgeConditions(conditionType02, next.ToStringFormat()) ||
            EquationUtility::IsHaveSoldierSuper(L + m + 1) || m >= 10000)
            break;
        total = next;
        ++m;
    }
    levelUpMax = m;
    conditionbNum_Max = total.ToStringFormat();
}

// The text shows one remote soldier's combat power and, in green, what the next level adds: 120
// now and 126 next read as 120+6. Without a soldier room in the scene the condition rows are still
// laid out, but the award text stays as it was.
void UIRoomSoldierAnt::AssignmentUI() {
    LayConditionRows();
    RoomSoldierSystem* room = RoomSoldierSystem::Existing();
    if (!room) {
        engine::Log::Warn("soldier room form: no soldier room in the scene for the combat power");
        return;
    }
    const IdleNum now = room->GetOneAntCE(true, 0);
    const IdleNum next = room->GetOneAntCE(true, level + 1);
    SetText(Widget(kAwardText),
            Format("{0}<color=#428e19>+{1}</color>", now.ToString(), (next - now).ToString()));
}

// Judges the same Price() that PayCost later takes, so the icon and the payment agree on the
// amount. Despite its name, honeyNotEnough starts true and turns false only when a honeydew price
// cannot be met.
void UIRoomSoldierAnt::RefreshCondition() {
    honeyNotEnough = true;
    judge01 = true;
    const ConditionMgr& cond = ConditionMgr::Instance();
    if (HasSecondCondition()) {
        const std::string& target = Price();
        judge02 = cond.JudgeConditions(conditionType02, target);
        SetRoomSprite(Widget(kNumberJudge), MetIcon(judge02));
        SetText(Widget(kNumberText), cond.GetConditionString(conditionType02, judge02, conditionMsg02,
                                                             IdleNum(target).ToString()));
        if (!judge02 && conditionType02 == ConditionType::Honeydew) honeyNotEnough = false;
    } else {
        judge02 = true;
    }
    if (auto* jump = Widget(kLevelJump))
        if (GameUIMgr* ui = GameUIMgr::Instance()) jump->SetInteractable(ui->JudgeJump(conditionType01));
}

// Sets isHaveSuRe, which SwitchToggle and ShowFinishedLevel read later. At the top level there is
// no next breakthrough to measure, so a full bar and 0/0 are written directly instead of calling
// GetProgressbar.
void UIRoomSoldierAnt::TraversalTable() {
    const bool super = EquationUtility::IsHaveSoldierSuper(level + 1);
    if (!isMaxLevel) GetProgressbar(level);
    SetRoomSprite(Widget(kSuperIcon), "Award/icon_zhandouli");
    if (auto* decorate = Widget(kDecorate))
        SetRoomSprite(decorate->gameObject()->Get<engine::Image>(), "SuperReward/bingyifangjian_2");
    if (isMaxLevel) {
        SetText(Widget(kSuperText), "+0");
        if (auto* bar = Widget(kSuperBar)) platform::Tweens::ImageFill(bar, 1.f, 0.5f);
        SetText(Widget(kProgressText), "0/0");
        ShowRoomPart(Widget(kSuperDone), true);
        SetText(Widget(kUpText), "Max");
    } else {
        SetText(Widget(kUpText), FormTips::Text(super ? "28209" : "28201"));
    }
    isHaveSuRe = super;
}

// A breakthrough level already reached opens the next span. If the levels were 10, 25 and 50,
// level 30 would show 5/25 and level 25 would show 0/25. Past the last one the span is 0, and
// Share makes the bar full.
void UIRoomSoldierAnt::GetProgressbar(int L) {
    const BreakSpan s = SpanOf([L](int b) { return b <= L; });
    const int x = L - s.a;
    if (auto* bar = Widget(kSuperBar)) platform::Tweens::ImageFill(bar, Share(float(x), float(s.d)), 0.5f);
    SetText(Widget(kProgressText), Format("{0}/{1}", x, s.d));
    SetText(Widget(kSuperText), Format("x{0}%", 110));
}

// Draws the second bar, for the level the player would have after buying. With breakthroughs at
// 10, 25 and 50 a target of 30 fills 5 of 25, or 0.2. The test for d keeps the remainder from
// dividing by zero past the last breakthrough.
void UIRoomSoldierAnt::GetNextProgressbar(int target) {
    const BreakSpan s = SpanOf([target](int b) { return b < target; });
    const float fill = s.d > 0 ? float((target - s.a) % s.d) / float(s.d) : 1.f;
    if (auto* bar = Widget(kNextBar)) platform::Tweens::ImageFill(bar, fill, 0.5f);
}

// Value 1 is Max and 0 is a single level. The toggle that goes off reports too, and is ignored, so
// that only the chosen one sets the labels.
void UIRoomSoldierAnt::SwitchToggle(int value, bool on) {
    if (!on) return;
    selectType = value;
    const bool max = value == 1;
    const std::string count = max ? "+" + std::to_string(levelUpMax) : std::string("+1");
    SetText(Widget(kBarCount), count);
    SetText(Widget(kUpCount), count);
    // The diamond price is worked out from the price it replaces: honeydew, parsed as a whole
    // number, for a breakthrough, and otherwise plant food, summed over the counted levels when
    // Max is on.
    if (isHaveSuRe)
        upNowNum = EquationUtility::UseDiamondByHoneyCount(WholeNumber(conditionNum02));
    else
        upNowNum = EquationUtility::UseDiamondByPlantCount(IdleNum(max ? conditionbNum_Max : conditionNum02));
    SetText(Widget(kUpNowText), std::to_string(upNowNum));
    GetNextProgressbar(level + (max ? levelUpMax : 1));
    RefreshCondition();
}

// The stock is compared before the honeydew is used, and a price of 0, as from unreadable text, is
// refused instead of giving the level for nothing.
bool UIRoomSoldierAnt::PayCost() {
    const std::string& amount = Price();
    if (conditionType02 == ConditionType::Honeydew) {
        const int n = WholeNumber(amount);
        return n > 0 && SavePlayerMgr::Instance().HoneydewNum() >= n &&
               SaveBagMgr::Instance().UseItem(SaveBagMgr::Honeydew, n);
    }
    return SaveBagMgr::Instance().UsePlant(IdleNum(amount), true);
}

std::vector<int> UIRoomSoldierAnt::DecorateLevels() const {
    return {Breaks().begin(), Breaks().end()};
}

// The special reward is shown before ReadLevelAgain, while isHaveSuRe still speaks of the level
// just bought. SwitchToggle follows the reading, because its counts and prices must be those of
// the new level.
void UIRoomSoldierAnt::ShowFinishedLevel() {
    SaveRoomBaseData* record = Record();
    if (!record) return;
    level = record->levelNum();
    ShowLevel();
    if (isHaveSuRe) ShowSuperReached(-140.f);
    ReadLevelAgain();
    SwitchToggle(selectType, true);
    if (AnimationSystem* anim = AnimationSystem::Instance())
        if (auto* award = Widget(kAwardText)) {
            const IdleNum gain =
                EquationUtility::GetATK_Remote(level) - EquationUtility::GetATK_Remote(level - 1);
            anim->NumbersFlyUp(award, "+" + gain.ToString(), 0.5f, glm::vec3(200.f, 0.f, 0.f), 10.f,
                               glm::vec4(0.f), 1.f);
        }
    MoveTipsArrow();
}

// Exactly half is enough: 4 soldiers of 10 places warn, 5 of 10 do not.
bool UIRoomSoldierAnt::FewSoldiers(int soldiers, int limits) {
    // No places at all is no shortage to warn of.
    return limits > 0 && float(soldiers) / float(limits) < 0.5f;
}

// Maps the strength ratio onto the scale. Own 210 against 200 is 1.05, and 1.05 / 2.1 puts the
// arrow in the middle; from 2.1 times the enemy on it stays at the right end. With no enemy, or
// one of no power, nothing is divided: any own power puts it right, none puts it left.
float UIRoomSoldierAnt::ArrowX(const IdleNum& own, const std::optional<IdleNum>& enemy) {
    const bool hasOwn = IdleNum::zero() < own;
    if (!enemy || !(IdleNum::zero() < *enemy)) return hasOwn ? ArrowRight : ArrowLeft;
    const float ratio = own / *enemy;
    return std::clamp(ratio / 2.1f, 0.f, 1.f) * (ArrowRight - ArrowLeft) + ArrowLeft;
}

void UIRoomSoldierAnt::PlaceArrow(const WidgetPath& arrow, float x) {
    if (auto* image = Widget<engine::Image>(arrow))
        if (auto* rect = image->gameObject()->Get<engine::RectTransform>())
            platform::Tweens::AnchorPosX(rect, x, 0.5f);
}

// Updates the shortage warning, then the hunting and defence arrows. The warning compares living
// numbers in the save with the queen's places for both kinds of soldier, while the arrows add up
// the power of the soldiers in the scene. Lists or systems that are absent count as zero power.
void UIRoomSoldierAnt::MoveTipsArrow() {
    int soldiers = 0;
    SavePlayerMgr& player = SavePlayerMgr::Instance();
    if (player.SaveData()) soldiers = player.GetRemoteSoldierNum() + player.GetShortSoldierNum();
    int limits = 0;
    if (const auto& world = SaveWorldMgr::Instance().SaveData())
        limits = world->roomQueen.shortLimit + world->roomQueen.remoteLimit;
    isShowFewTips = FewSoldiers(soldiers, limits);
    ShowRoomPart(Widget<engine::GameObject>(kWarning), isShowFewTips);

    RoomSoldierSystem* room = RoomSoldierSystem::Existing();
    // Adds the power of each healthy soldier in the list; entries that are gone or carry no
    // soldier are skipped. Without the soldier room there is nothing to ask for power, so the sum
    // is zero.
    auto powerOf = [room](const platform::TransformListPtr& list) {
        IdleNum sum;
        if (!list || !room) return sum;
        for (const auto& ref : *list) {
            auto* soldier = ref.Get() && ref.Get()->gameObject()
                                ? ref.Get()->gameObject()->Get<SoldierBaseEntity>()
                                : nullptr;
            if (!soldier || !soldier->IsHealth()) continue;
            // The type of the data tells the two kinds apart: whatever is not RemoteAntData is
            // rated as the other kind.
            const bool remote = dynamic_cast<RemoteAntData*>(soldier->SoldierData().get()) != nullptr;
            sum = sum + room->GetOneAntCE(remote, 0);
        }
        return sum;
    };
    SoldierSystem* soldiersAtHome = SoldierSystem::Existing();
    // The hunters are the soldiers out on a hunt and those following the colony.
    const IdleNum huntOwn = powerOf(Port<IBattleModes>::Get().HuntingTeam()) +
                            (soldiersAtHome ? powerOf(soldiersAtHome->FollowLst()) : IdleNum());
    const IdleNum defOwn = soldiersAtHome ? powerOf(soldiersAtHome->DefLst()) : IdleNum();

    SaveMonsterMgr& monsters = SaveMonsterMgr::Instance();
    // Stays empty when no nest is found, which ArrowX treats differently from a ratio. Nest 2 is
    // preferred and nest 1 stands in for it; the power of one monster is multiplied by the number
    // in the nest.
    std::optional<IdleNum> huntEnemy;
    auto nest = monsters.GetTempNest(2);
    if (!nest) nest = monsters.GetTempNest(1);
    if (nest && monsters.saveData) {
        const MonsterInfo info = monsters.GetMonsterInfo(*nest);
        huntEnemy = EquationUtility::GetCE(info.ATK, info.DEF, info.HP) * nest->monsterNum;
    }
    // The defence is measured against three of a random invader of the nests reached.
    std::optional<IdleNum> defEnemy;
    if (monsters.saveData)
        if (const Rows::DRInsectNest* invader = DTInsectNestMgr::Instance().GetInvadeRandomNestID(
                SavePlayerMgr::Instance().WorldId(), monsters.saveData->curHighestNestIndex)) {
            auto invade = monsters.CreateInvadeData(*invader, monsters.saveData->invadeLv);
            const MonsterInfo info = monsters.GetMonsterInfo(*invade);
            defEnemy = EquationUtility::GetCE(info.ATK, info.DEF, info.HP) * 3;
        }
    PlaceArrow(kHuntingArrow, ArrowX(huntOwn, huntEnemy));
    PlaceArrow(kDefenseArrow, ArrowX(defOwn, defEnemy));
}

} // namespace Moru
