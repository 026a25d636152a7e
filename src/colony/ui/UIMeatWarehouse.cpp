/*
 * Runs a room's upgrade form from opening to the level gained. Opening binds the room's save
 * record, copies the current level's table row into fields and draws the conditions, the awards
 * and the progress to the next super reward. Member().ownUpgrade then splits the work: such a form
 * pays out the new level itself in UpgradeBonus, while the others hand the upgrade to
 * UIMapRoomLevelUp and redraw when RoomUpgradeEventArgs arrives. On both paths the fields still
 * describe the level being left until ReadTable loads the next row, so awards are flown or paid
 * before that call.
 */
#include "colony/ui/UIMeatWarehouse.h"

#include "shell/forms/FormTips.h"
#include "colony/ui/MapRoomOverlay.h"
#include "colony/ui/RoomCalls.h"
#include "combat/effects/AnimationSystem.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "events/WorldEvents.h"
#include "formulas/EquationUtility.h"
#include "formulas/StringMgr.h"
#include "shell/ShellPorts.h"
#include "shell/forms/RewardFormData.h"
#include "platform/WidgetTweens.h"
#include "save/condition/ConditionMgr.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveRoomData.h"
#include "save/records/SaveWorldMgr.h"
#include "save/records/RecordServices.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/managers/WorldTableMgrs.h"
#include "platform/Task.h"
#include "tables/rows/ColonyRows.h"
#include "tables/managers/TableManagers.h"

namespace Moru {

namespace {
using TableManagers::RowOf;
const char* Met(bool met) {
    return met ? "Common/icon_yiwancheng" : "Common/icon_weidacheng";
}
void Sprite(engine::Image* image, const std::string& name) {
    if (image) image->SetSpriteName(name);
}
using FormWidgets::SetText;
void Place(engine::GameObject* o, float x, float y) {
    if (auto* r = o ? o->Get<engine::RectTransform>() : nullptr) r->SetAnchorPos({x, y});
}
void Press(engine::Component* widget, float shrink, float time, int vibrato) {
    if (AnimationSystem* anim = AnimationSystem::Instance(); anim && widget)
        anim->UIShrinkRebound(widget->transform(), shrink, time, vibrato);
}
} // namespace

std::string RoomDisplayName(RoomType room) {
    // Room names: 47130 + the room's number, the mines 47150 + their place in the row.
    const int n = int(room);
    // A room numbered 3, below the mines, would read text 47133; Mine1_Fire itself reads 47150 and
    // the room numbered one above it 47151.
    const int key = n >= int(RoomType::Mine1_Fire) ? 47150 + n - int(RoomType::Mine1_Fire) : 47130 + n;
    return FormTips::Text(std::to_string(key));
}

std::string RoomTitle(RoomType room, int level) {
    return Format(FormTips::Text("47120"), RoomDisplayName(room), level);
}

void UIRoomUpgradeForm::ShowLevel() {
    SetText(Widget(kLevelNum), std::to_string(level));
    SetText(Widget(kTitle), RoomTitle(Room(), level));
}

// The default-built settings are those of the stores. The object is static because callers keep a
// reference to it.
const RoomFormMember& UIRoomUpgradeForm::Member() const {
    static const RoomFormMember stores;
    return stores;
}

// Without a world the record becomes null, which OnOpen answers by closing the form.
void UIRoomUpgradeForm::BindRecord() {
    m_World = SaveWorldMgr::Instance().SaveData();
    m_Record = m_World ? SaveWorldMgr::Instance().GetRoomUserData(Room()) : nullptr;
}

void UIRoomUpgradeForm::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    const RoomFormMember& member = Member();
    // A layout that lacks one of the buttons just goes without its handler, so forms with
    // different widgets can share this setup.
    auto bind = [this](const WidgetPath& p, std::function<void()> fn) {
        if (auto* b = Widget<engine::Button>(p)) b->OnClick().Add(std::move(fn));
    };
    bind(kUp, [this] { OnLevelUpClick(); });
    bind(kUpNow, [this] { OnUpNowClick(); });
    bind(kDecorate, [this] { OnDecorate(); });
    bind(kSpeedUpButton, [this] {
        if (GameUIMgr* ui = GameUIMgr::Instance())
            if (!ui->OpenUI(UIFormId::UISpeedUp, framework::UserData(Room())))
                engine::Log::Warn("the speed-up form did not open");
    });
    bind(kClose, [this] {
        if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
    });
    // The same add button serves two purposes: free food on the stores in developer builds, the
    // shop on the other forms. The stores' instant price is fixed, so its text is set once here;
    // the others reprice in RefreshCondition.
    if (member.ownUpgrade) {
        // The stores' free plant food is a developer aid.
#if ANT_DEVELOPER_TOOLS
        bind(kNumberAdd, [this] { OnAddFood(); });
#endif
        SetText(Widget(kUpNowText), std::to_string(UpNowDiamonds));
    } else {
        bind(kLevelJump, [this] { OnJumpClick(); });
        bind(kNumberAdd, [this] { OnShopClick(); });
        SetText(Widget(kUpText), FormTips::Text("23"));
    }
    // A form with this flag looks its record up here and not again in OnOpen; the others look it
    // up at each opening.
    if (member.boundAtCreation) BindRecord();
}

void UIRoomUpgradeForm::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    if (!Member().boundAtCreation) BindRecord();
    SaveRoomBaseData* record = Record();
    if (!record) {
        engine::Log::Error(TypeName() + ": no room record of " + std::string(EnumName(Room())) + "; closing");
        if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        return;
    }
    // The order matters from here: ReadTable needs the level, the layout and the judging need the
    // fields ReadTable fills, and the traversal starts from the same level.
    level = record->levelNum();
    ReadTable();
    AssignmentUI();
    RefreshCondition();
    TraversalTable();
    ShowLevel();
    SwitchBlocks();
    if (auto* flame = Widget(kFlame)) flame->SetActive(!record->isClickSuperIcon);
    // A store applies its own level in UpgradeBonus, so the event only makes it judge its
    // conditions again. The other forms learn from it that their upgrade is done.
    if (Member().ownUpgrade)
        m_OnUpgrade.Subscribe<RoomUpgradeEventArgs>([this](RoomUpgradeEventArgs&) { RefreshCondition(); });
    else
        m_OnUpgrade.Subscribe<RoomUpgradeEventArgs>(
            [this](RoomUpgradeEventArgs& e) { UpgradeFinish(e.roomType); });
}

void UIRoomUpgradeForm::OnClose(bool isShutdown, const framework::UserData& userData) {
    m_OnUpgrade.Unsubscribe();
    UGuiForm::OnClose(isShutdown, userData);
}

bool UIRoomUpgradeForm::HasFirstCondition() const {
    // The stores judge the first slot only when both slots are named.
    if (Member().ownUpgrade) return isTwoCondition;
    return RowOf<Rows::DRCondition>(conditionId01) != nullptr;
}

// For the stores the second slot always counts as present, so judge02 comes from comparing the
// cost and is never simply taken as met.
bool UIRoomUpgradeForm::HasSecondCondition() const {
    if (Member().ownUpgrade) return true;
    return RowOf<Rows::DRCondition>(conditionId02) != nullptr;
}

void UIRoomUpgradeForm::ReachedMax() {
    isMaxLevel = true;
    const RoomFormMember& member = Member();
    SetText(Widget(kUpText), member.ownUpgrade ? std::string("Max") : FormTips::Text("28400"));
    // Clearing the listeners leaves the button pressable but without effect, while the other
    // choice disables it. The click handlers test isMaxLevel as well.
    if (auto* up = Widget(kUp)) {
        if (member.maxRemovesListeners)
            up->OnClick().Clear();
        else
            up->SetInteractable(false);
    }
    if (member.maxLocksUpNow)
        if (auto* upNow = Widget(kUpNow)) upNow->SetInteractable(false);
}

void UIRoomUpgradeForm::ReadTable() {
    // At the top level the fields keep what the last reading gave them.
    if (isMaxLevel) return;
    // The top level is the one with no row after it. Its own row is still read below, so the form
    // has conditions and awards to show.
    if (!Row(level + 1)) ReachedMax();
    auto row = Row(level);
    if (!row) return;
    upTime = row->UpTime;
    unlockCount = row->UnlockCount;
    conditionId01 = row->ConditionId01;
    conditionNum01 = row->ConditionNum01;
    conditionId02 = row->ConditionId02;
    conditionNum02 = row->ConditionNum02;
    awardId01 = row->AwardId01;
    awardNum01 = row->AwardNum01;
    awardId02 = row->AwardId02;
    awardNum02 = row->AwardNum02;
    isTwoCondition = conditionId01 != 0 && conditionId02 != 0;
    isTwoReward = awardId02 != 0;
    // The price is the amount of the second condition slot. UsePlant later takes this cost, after
    // any scaling, not the raw table number.
    cost = IdleNum(conditionNum02);
    if (Member().scaledCost)
        cost = cost * DTRebornAdditionMgr::Instance().GetConsumeAddition(SavePlayerMgr::Instance().WorldId(),
                                                                         RebornAdditionType::Plant);
    // Both readers look up rows by the ids copied above, so they have to come after them.
    ReadConditionRows();
    ReadAwards(*row);
}

// An id without a row leaves the type, message and icon of the previous reading in place, so those
// fields mean something only while the row exists.
void UIRoomUpgradeForm::ReadConditionRows() {
    if (const auto* c = RowOf<Rows::DRCondition>(conditionId01)) {
        conditionType01 = c->ConditionType();
        conditionMsg01 = c->Msg();
        c_IconName01 = c->IconName();
    }
    if (const auto* c = RowOf<Rows::DRCondition>(conditionId02)) {
        conditionType02 = c->ConditionType();
        conditionMsg02 = c->Msg();
        c_IconName02 = c->IconName();
    }
}

// The level row goes unused here because ReadTable has already copied the award ids and amounts.
void UIRoomUpgradeForm::ReadAwards(const LevelRow&) {
    if (const auto* a = RowOf<Rows::DRAward>(awardId01)) {
        awardType01 = a->AwardType();
        awardMsg01 = a->Msg();
        a_IconName01 = a->IconName();
    }
    if (const auto* a = RowOf<Rows::DRAward>(awardId02)) {
        awardType02 = a->AwardType();
        awardMsg02 = a->Msg();
        a_IconName02 = a->IconName();
    }
}

void UIRoomUpgradeForm::LayConditionRows() {
    auto* levelRow = Widget<engine::GameObject>(kLevelRow);
    auto* numberRow = Widget<engine::GameObject>(kNumberRow);
    const bool first = HasFirstCondition(), second = HasSecondCondition();
    // Two conditions stand at heights 10 and -93, a single one between them at -33. With neither,
    // both rows stay as they are.
    if (first && second) {
        Sprite(Widget(kLevelIcon), c_IconName01);
        Sprite(Widget(kNumberIcon), c_IconName02);
        if (levelRow) levelRow->SetActive(true);
        if (numberRow) numberRow->SetActive(true);
        Place(levelRow, -47, 10);
        Place(numberRow, -47, -93);
    } else if (first || second) {
        // The one condition takes the single row's place.
        Sprite(Widget<engine::Image>(first ? kLevelIcon : kNumberIcon), first ? c_IconName01 : c_IconName02);
        if (levelRow) levelRow->SetActive(first);
        if (numberRow) numberRow->SetActive(second);
        Place(first ? levelRow : numberRow, -47, -33);
    }
}

void UIRoomUpgradeForm::AssignmentUI() {
    LayConditionRows();
    AssignAwards();
}

void UIRoomUpgradeForm::AssignAwards() {
    auto* reward1 = Widget<engine::GameObject>(kReward1);
    auto* reward2 = Widget<engine::GameObject>(kReward2);
    auto fill = [this](const WidgetPath& icon, const WidgetPath& text, const WidgetPath& num,
                       const std::string& iconName, const std::string& msg, AwardType type,
                       const std::string& amount) {
        Sprite(Widget<engine::Image>(icon), iconName);
        // The award's text is a format of its amount ("Hatch speed +{0}").
        const std::string number = StringMgr::GetNumberStr(type, amount, false);
        SetText(Widget<engine::Text>(text), Format(FormTips::Text(msg), number));
        SetText(Widget<engine::Text>(num), number);
    };
    // Two awards need both ids, since isTwoReward looks only at the second one.
    if (isTwoReward && awardId01 != 0) {
        fill(kReward1Icon, kReward1Text, kReward1Num, a_IconName01, awardMsg01, awardType01, awardNum01);
        fill(kReward2Icon, kReward2Text, kReward2Num, a_IconName02, awardMsg02, awardType02, awardNum02);
        Place(reward1, -12, 16);
        Place(reward2, -12, -78);
        if (reward2) reward2->SetActive(true);
    } else {
        // A single award is drawn in the first block whichever slot it comes from, and the second
        // block is hidden.
        if (awardId01 != 0)
            fill(kReward1Icon, kReward1Text, kReward1Num, a_IconName01, awardMsg01, awardType01, awardNum01);
        else
            fill(kReward1Icon, kReward1Text, kReward1Num, a_IconName02, awardMsg02, awardType02, awardNum02);
        Place(reward1, -12, -34);
        if (reward2) reward2->SetActive(false);
    }
}

// Judges both slots and redraws their marks, texts and the instant price. It is called again
// whenever goods or another room's level may have changed, as judge01 and judge02 are only as
// fresh as the last call.
void UIRoomUpgradeForm::RefreshCondition() {
    ConditionMgr& cond = ConditionMgr::Instance();
    if (!Member().ownUpgrade) {
        upNowNum = EquationUtility::UseDiamondByPlantCount(cost);
        SetText(Widget(kUpNowText), std::to_string(upNowNum));
    }
    if (HasFirstCondition()) {
        judge01 = cond.JudgeConditions(conditionType01, conditionNum01);
        Sprite(Widget(kLevelJudge), Met(judge01));
        SetText(Widget(kLevelText),
                cond.GetConditionString(conditionType01, judge01, conditionMsg01, conditionNum01));
    } else {
        // A slot without a condition counts as met; otherwise JudgeAgain could never pass for a
        // level with one condition.
        judge01 = true;
    }
    if (HasSecondCondition()) {
        // Judged against cost and not conditionNum02, so the mark agrees with the scaled price
        // that will be charged.
        judge02 = cond.JudgeConditions(conditionType02, cost.ToStringFormat());
        Sprite(Widget(kNumberJudge), Met(judge02));
        SetText(Widget(kNumberText),
                cond.GetConditionString(conditionType02, judge02, conditionMsg02, cost.ToString()));
    } else {
        judge02 = true;
    }
    // False exactly when an unmet condition is of the Honeydew type; RefuseUnmet negates it to
    // choose the honeydew tip.
    honeyNotEnough = !((!judge01 && conditionType01 == ConditionType::Honeydew) ||
                       (!judge02 && conditionType02 == ConditionType::Honeydew));
    if (auto* jump = Widget(kLevelJump))
        if (GameUIMgr* ui = GameUIMgr::Instance()) jump->SetInteractable(ui->JudgeJump(conditionType01));
}

// Works out the progress between two super rewards by walking the level rows, back to the previous
// super row and then forward to the next one. With super rows 3 and 6, levels 4, 5 and 6 show 1/4,
// 2/4 and 3/4; the upgrade out of level 6 then brings the reward.
void UIRoomUpgradeForm::TraversalTable() {
    if (!Row(level)) {
        isHaveSuRe = false;
        return;
    }
    // Tells whether the upgrade out of the current level brings a super reward; UpgradeBonus and
    // ShowFinishedLevel rely on it.
    isHaveSuRe = !Row(level)->SuperRewardId.empty();
    currentValue = 1.f;
    totalValue = 2.f;
    std::string endIcon, endDecorate;
    auto superOf = [](const LevelRow& r) { return !r.SuperRewardId.empty(); };
    int L = level;
    // Each step back without a super reward adds one to currentValue. From level 5 with a super
    // row at 3 the walk steps over row 4 and stops with currentValue 2 and L at 4. The icon and
    // decoration found are kept for the case where no further reward follows.
    while (L != 1) {
        auto prev = Row(L - 1);
        if (prev && superOf(*prev)) {
            endIcon = SuperIcon(*prev);
            endDecorate = prev->UnlockDecorate;
            break;
        }
        if (!prev) break;
        currentValue += 1.f;
        --L;
    }
    auto* bar = Widget(kSuperBar);
    auto* text = Widget(kSuperText);
    auto* done = Widget(kSuperDone);
    auto* icon = Widget(kSuperIcon);
    auto* decorate = Widget(kDecorate);
    auto* decorateImage = decorate ? decorate->gameObject()->Get<engine::Image>() : nullptr;
    if (done) done->SetActive(false);
    // The forward scan starts from where the backward walk left L, not from level, so totalValue
    // spans the whole stretch between the rewards. In the same example it is 3 at row 5 and 4 at
    // row 6.
    while (true) {
        totalValue += 1.f;
        auto next = Row(L + 1);
        if (!Row(L + 2)) {
            // No later super reward: the bar is full and gives nothing more.
            SetText(text, "+0");
            if (Member().ownUpgrade) {
                if (bar) bar->SetFill(1.f);
            } else {
                if (bar) platform::Tweens::ImageFill(bar, 1.f, 0.5f);
                SetText(Widget(kProgressText), "0/0");
            }
            if (done) done->SetActive(true);
            Sprite(decorateImage, endDecorate);
            Sprite(icon, endIcon);
            return;
        }
        if (next && superOf(*next)) {
            ShowNextSuper(*next);
            if (!Member().ownUpgrade)
                SetText(Widget(kProgressText), Format("{0}/{1}", int(currentValue), int(totalValue)));
            Sprite(decorateImage, next->UnlockDecorate);
            if (bar) platform::Tweens::ImageFill(bar, currentValue / totalValue, 0.5f);
            return;
        }
        ++L;
    }
}

std::string UIRoomUpgradeForm::SuperIcon(const LevelRow& row) const {
    int id = 0;
    // An id that is not a number, or that has no award row, gives an empty icon name instead of an
    // error.
    const Rows::DRAward* a = TryParseInt(row.SuperRewardId, id) ? RowOf<Rows::DRAward>(id) : nullptr;
    return a ? a->IconName() : std::string();
}

// Not only drawing: superType and superRewardNum set here are what UpgradeBonus later pays out, so
// the traversal must have run for the current level before that.
void UIRoomUpgradeForm::ShowNextSuper(const LevelRow& row) {
    int id = 0;
    if (const Rows::DRAward* a = TryParseInt(row.SuperRewardId, id) ? RowOf<Rows::DRAward>(id) : nullptr) {
        Sprite(Widget(kSuperIcon), a->IconName());
        superType = a->AwardType();
    }
    superRewardNum = row.SuperReward;
    SetText(Widget(kSuperText), Member().plusSuperText
                                    ? "+" + superRewardNum
                                    : StringMgr::GetAddSuperNumber(superType, superRewardNum));
}

// Slot 1 means the first award and any other value the second. With plusAwardFly an amount of 5
// reads "+5"; otherwise the text depends on the award's type.
std::string UIRoomUpgradeForm::AwardFlyLabel(int slot) const {
    const AwardType type = slot == 1 ? awardType01 : awardType02;
    const std::string& amount = slot == 1 ? awardNum01 : awardNum02;
    return Member().plusAwardFly ? "+" + amount : StringMgr::GetAddNumStr(type, amount);
}

std::string UIRoomUpgradeForm::RecordName(const char* pattern, int next, int paid) const {
    // The room's name shifts the pattern's places: {0} is then the room, {1} the level and {2} the
    // sum paid, where a pattern without it has the level at {0} and the sum at {1}.
    if (Member().recordsRoomName) return Format(pattern, std::string(EnumName(Room())), next, paid);
    return Format(pattern, next, paid);
}

void UIRoomUpgradeForm::SwitchBlocks() {
    SaveRoomBaseData* record = Record();
    // A missing record counts as not upgrading, so the level-up block is the one shown.
    const bool upgrading = record && record->roomState == RoomState::Upgrading;
    if (auto* block = Widget<engine::GameObject>(kLevelUp)) block->SetActive(!upgrading);
    if (auto* block = Widget<engine::GameObject>(kSpeedUp)) block->SetActive(upgrading);
}

bool UIRoomUpgradeForm::JudgeAgain() {
    RefreshCondition();
    return judge01 && judge02;
}

void UIRoomUpgradeForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    SaveRoomBaseData* record = Record();
    if (!record || record->roomState != RoomState::Upgrading) return;
    timeNow = GameDataUtils::GetCurDayTotalSecondsDouble();
    remainTime = record->roomFinishTime - timeNow;
    // With an upTime of 60 and 15 seconds left the bar stands at 0.75. An upTime of 0 would divide
    // by zero, so the bar is shown full.
    if (auto* bar = Widget(kSpeedUpBar))
        bar->SetFill(upTime > 0 ? 1.f - float(remainTime) / float(upTime) : 1.f);
    std::string text;
    // Adding 0.9 before cutting to whole seconds rounds most fractions up: 12.3 seconds left reads
    // as 13, and the display does not fall to 0 while a good part of a second remains.
    GameDataUtils::GetDownTimeStr(int64_t(remainTime + 0.9), text);
    SetText(Widget(kSpeedUpTime), text);
    // Only the stores finish their own upgrade; the others wait for the map's timer.
    if (Member().ownUpgrade && remainTime < 0) {
        UpgradeBonus();
        // Leaving the Upgrading state makes the next frame return early, so the bonus is paid
        // once.
        record->roomState = RoomState::UpgradeFinish;
        SwitchBlocks();
    }
}

void UIRoomUpgradeForm::OnLevelUpClick() {
    if (!Member().ownUpgrade) {
        StartByTimer();
        return;
    }
    Press(Widget(kUp), 0.1f, 0.3f, 1);
    SaveRoomBaseData* record = Record();
    if (!record || isMaxLevel || record->roomState == RoomState::Upgrading) return;
    // The goods may have changed since the form opened: judge again now.
    if (!JudgeAgain() || !SaveBagMgr::Instance().UsePlant(cost, true)) {
        FormTips::AtTouch("25102", 0.25f, 2.5f);
        return;
    }
    FormTips::UISound(10003);
    // Without the scene's timer the record is written directly; OnUpdate needs just the finish
    // time and the state to count down and finish.
    if (UIMapRoomLevelUp* timer = UIMapRoomLevelUp::Existing()) {
        timer->SetRoomLevelUp(Room(), upTime);
    } else {
        record->roomFinishTime = GameDataUtils::GetCurDayTotalSecondsDouble() + upTime;
        record->roomState = RoomState::Upgrading;
    }
    // An upgrade of one second or less keeps the level-up block on screen instead of flashing the
    // countdown.
    if (upTime > 1) SwitchBlocks();
    if (!unlockCount.empty())
        if (UIMapRoomLevelUp* timer = UIMapRoomLevelUp::Existing())
            timer->PlayCleanSunEffect(Room(), RoomCalls::CleanSunPoint(Room()), float(upTime));
}

void UIRoomUpgradeForm::OnUpNowClick() {
    if (!Member().ownUpgrade) {
        BuyByTimer();
        return;
    }
    // Only the first condition is asked for here: the diamonds stand in for the plant price of the
    // second slot.
    if (!ConditionMgr::Instance().MasonryJudge(conditionType01, conditionNum01)) {
        FormTips::AtTouch("25119", 0.25f, 2.5f);
        return;
    }
    Press(Widget(kUpNow), 0.1f, 0.3f, 1);
    SaveRoomBaseData* record = Record();
    if (!record || isMaxLevel || record->roomState == RoomState::Upgrading) return;
    if (SaveBagMgr::Instance().GetDiamond() < UpNowDiamonds) {
        FormTips::AtTouch("25103", 0.25f, 2.5f);
        return;
    }
    // The balance was compared with the same fixed price just above, and the level is applied at
    // once without passing through the Upgrading state.
    SaveBagMgr::Instance().UseItem(DiamondItem, UpNowDiamonds);
    UpgradeBonus();
    FormTips::UISound(10004);
}

// False means the price was not taken, and StartByTimer then starts nothing.
bool UIRoomUpgradeForm::PayCost() {
    return SaveBagMgr::Instance().UsePlant(cost, true);
}

void UIRoomUpgradeForm::RefuseUnmet() {
    if (Member().honeydewTip && !honeyNotEnough)
        FormTips::AtTouch("25147", 0.25f, 3.f);
    else
        FormTips::AtTouch("25102", 0.25f, 2.5f);
}

// The upgrade path of forms that do not finish their own level. All refusals come before the
// record or the timer is touched, and the payment is the last check, so a refused press costs
// nothing.
void UIRoomUpgradeForm::StartByTimer() {
    const RoomFormMember& member = Member();
    FormTips::UISound(member.levelUpSound);
    Press(Widget(kUp), 0.1f, 0.3f, 1);
    SaveRoomBaseData* record = Record();
    UIMapRoomLevelUp* timer = UIMapRoomLevelUp::Existing();
    if (!record || isMaxLevel || record->roomState == RoomState::Upgrading) return;
    if (!timer) {
        engine::Log::Error(TypeName() + ": no upgrade timer in the scene");
        return;
    }
    // The goods may have changed since the form opened: judge again, and start nothing
    // unless the price was really paid.
    if (!JudgeAgain() || !PayCost()) {
        RefuseUnmet();
        return;
    }
    // Zero from LevelsBought leaves upNum as it was. The number is stored before the timer gets
    // the upgrade.
    if (int n = LevelsBought()) record->upNum = n;
    if (member.levelUpEvent)
        Port<IGameRecord>::Get().NormalRecord(RecordName(member.levelUpEvent, level + 1));
    timer->SetRoomLevelUp(Room(), upTime);
    if (member.startedNotice) FireEvent<RoomUpgradeEventAgrs>(this, Room(), 1);
    if (upTime > 1) SwitchBlocks();
    if (!unlockCount.empty())
        timer->PlayCleanSunEffect(Room(), RoomCalls::CleanSunPoint(Room()), float(upTime));
}

// Buys the level with diamonds and lets the timer finish it on the spot. The price is upNowNum,
// which RefreshCondition derives from the plant cost.
void UIRoomUpgradeForm::BuyByTimer() {
    const RoomFormMember& member = Member();
    // A quiet form sounds at every press and gives no tip while an upgrade runs; the others give
    // that tip and sound only after the diamonds are spent.
    if (member.quietUpNow) FormTips::UISound(10004);
    Press(Widget(kUpNow), 0.1f, 0.3f, 1);
    SaveRoomBaseData* record = Record();
    UIMapRoomLevelUp* timer = UIMapRoomLevelUp::Existing();
    if (!record) return;
    if (isMaxLevel) {
        FormTips::AtTouch("25100", 0.25f, 2.5f);
        return;
    }
    if (record->roomState == RoomState::Upgrading) {
        if (!member.quietUpNow) FormTips::AtTouch("25101", 0.25f, 2.5f);
        return;
    }
    if (!timer) {
        engine::Log::Error(TypeName() + ": no upgrade timer in the scene");
        return;
    }
    if (SaveBagMgr::Instance().GetDiamond() < upNowNum) {
        FormTips::AtTouch("25103", 0.25f, 2.5f);
        return;
    }
    // The sum is copied so that the charge and the record name the same price, whatever a later
    // refresh does to upNowNum.
    const int paid = upNowNum;
    SaveBagMgr::Instance().UseItem(DiamondItem, paid);
    if (!member.quietUpNow) FormTips::UISound(10004);
    if (int n = LevelsBought()) record->upNum = n;
    if (member.upNowEvent)
        Port<IGameRecord>::Get().NormalRecord(RecordName(member.upNowEvent, UpNowEventLevel(), paid));
    // The finish event reaches this form inside the call: it has redrawn on return.
    timer->RoomLvUpFinish(Room());
    if (member.startedNotice) FireEvent<RoomUpgradeEventAgrs>(this, Room(), 1);
    if (member.queenHintOnUpNow) RoomCalls::QueenCanTips();
}

// Runs for the upgrade of any room, because the event carries no filter of its own.
void UIRoomUpgradeForm::UpgradeFinish(RoomType room) {
    if (room != Room()) {
        // Another room's level may meet a condition now.
        RefreshCondition();
        return;
    }
    ShowFinishedLevel();
    SwitchBlocks();
    if (Member().queenHintOnFinish) RoomCalls::QueenCanTips();
}

// Only shows the result: the level comes from the record and no award is put here. The labels fly
// first because ReadLevelAgain replaces the award fields with those of the new level.
void UIRoomUpgradeForm::ShowFinishedLevel() {
    SaveRoomBaseData* record = Record();
    if (!record) return;
    level = record->levelNum();
    ShowLevel();
    AnimationSystem* anim = AnimationSystem::Instance();
    auto fly = [&](const WidgetPath& num, const WidgetPath& iconPath, int slot) {
        if (anim)
            anim->NumbersFlyUp(Widget<engine::Text>(num), Widget<engine::Image>(iconPath),
                               AwardFlyLabel(slot), nullptr, 0.f);
    };
    fly(kReward1Num, kReward1Icon, 1);
    if (isTwoReward) fly(kReward2Num, kReward2Icon, 2);
    if (isHaveSuRe) ShowSuperReached(-60.f);
    ReadLevelAgain();
}

void UIRoomUpgradeForm::ShowSuperReached(float xOffset) {
    if (auto* flame = Widget(kFlame)) flame->SetActive(true);
    auto* superText = Widget(kSuperText);
    // Flies the text now on the widget, so it has to run before the traversal writes the next
    // reward there.
    if (AnimationSystem* anim = AnimationSystem::Instance(); anim && superText)
        anim->NumbersFlyUp(superText, Widget(kSuperIcon), superText->text(), nullptr, xOffset);
    Press(Widget(kDecorate), 0.5f, 0.5f, 3);
}

void UIRoomUpgradeForm::ReadLevelAgain() {
    ReadTable();
    RefreshCondition();
    AssignmentUI();
    TraversalTable();
}

// Lists the levels whose row has a super reward, counting from 1 to the first missing row: six
// rows with rewards at 3 and 6 give 3 and 6. A gap in the table would end the list early.
std::vector<int> UIRoomUpgradeForm::DecorateLevels() const {
    std::vector<int> levels;
    for (int lv = 1; auto row = Row(lv); ++lv)
        if (!row->SuperRewardId.empty()) levels.push_back(lv);
    return levels;
}

void UIRoomUpgradeForm::OnJumpClick() {
    GameUIMgr* ui = GameUIMgr::Instance();
    if (!ui) return;
    // Copied before the form closes, so the jump does not read a field of a closed form.
    const ConditionType target = conditionType01;
    ui->CloseUI(this);
    platform::Tasks::Run(ui->RoomJumpTo(target), "room jump");
}

void UIRoomUpgradeForm::OnShopClick() {
    GameUIMgr* ui = GameUIMgr::Instance();
    if (!ui) return;
    // Closing comes first, so the shop is not opened over a form that is meant to go away.
    if (Member().shopClosesForm) ui->CloseUI(this);
    if (!ui->OpenUI(UIFormId::UIShop)) engine::Log::Warn("the shop did not open");
}

// Applies one finished level for a form that does its own upgrade: it raises the saved level, puts
// the awards and redraws. It neither charges nor checks anything, so callers must have paid and
// judged before.
void UIRoomUpgradeForm::UpgradeBonus() {
    SaveRoomBaseData* record = Record();
    if (!record) return;
    ++level;
    ShowLevel();
    record->SetLevelNum(level);
    AnimationSystem* anim = AnimationSystem::Instance();
    auto fly = [&](const WidgetPath& num, const WidgetPath& iconPath, AwardType type,
                   const std::string& amount, float xOffset) {
        if (anim)
            anim->NumbersFlyUp(Widget<engine::Text>(num), Widget<engine::Image>(iconPath),
                               StringMgr::GetAddNumStr(type, amount), nullptr, xOffset);
    };
    // The award fields still belong to the level just left, which is the row that names this
    // upgrade's awards.
    Port<IAwardMgr>::Get().PutAward(awardType01, awardNum01);
    fly(kReward1Num, kReward1Icon, awardType01, awardNum01, 0.f);
    if (isTwoReward) {
        Port<IAwardMgr>::Get().PutAward(awardType02, awardNum02);
        fly(kReward2Num, kReward2Icon, awardType02, awardNum02, 0.f);
    }
    if (isHaveSuRe) {
        // Resetting the flag lights the flame again at later openings until the decorate button is
        // pressed.
        record->isClickSuperIcon = false;
        if (auto* flame = Widget(kFlame)) flame->SetActive(true);
        Port<IAwardMgr>::Get().PutAward(superType, superRewardNum);
        fly(kSuperText, kSuperIcon, superType, superRewardNum, -140.f);
        Press(Widget(kDecorate), 0.5f, 0.5f, 3);
    }
    // Must come before ReadTable: the hook may use unlockCount of the finished level, as the meat
    // store does below, and ReadTable overwrites it.
    OnLevelApplied();
    ReadTable();
    RefreshCondition();
    AssignmentUI();
    TraversalTable();
}

void UIRoomUpgradeForm::OnAddFood() {
    FormTips::UISound(10003);
    SaveBagMgr::Instance().AddPlant(IdleNum("100"), true);
    // Judging again lets the marks follow the added food at once.
    RefreshCondition();
}

void UIRoomUpgradeForm::OnDecorate() {
    // Kept in the record, so OnOpen leaves the flame off until UpgradeBonus brings another super
    // reward.
    if (SaveRoomBaseData* record = Record()) record->isClickSuperIcon = true;
    if (auto* flame = Widget(kFlame)) flame->SetActive(false);
    UISuperRewardData data;
    data.roomType = Room();
    data.lv = level;
    data.lvList = DecorateLevels();
    if (GameUIMgr* ui = GameUIMgr::Instance())
        if (!ui->OpenUI(UIFormId::UISuperReward, framework::UserData(data)))
            engine::Log::Warn("the super-reward list did not open");
}

// An empty unlockCount means this level clears nothing away, but the ants are sent back to work
// after each level either way.
void UIMeatWarehouse::OnLevelApplied() {
    if (!unlockCount.empty()) RoomCalls::HideStoreSundries(Room(), unlockCount);
    RoomCalls::MeatAntsBackToWork();
}

} // namespace Moru
