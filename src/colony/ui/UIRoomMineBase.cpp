/*
 * Fills the shared room upgrade form with a mine's crystal rewards, super reward and guard.
 * ReadAwards takes the multiplier and item data from a level row, and AssignAwards later turns
 * them into the yields shown, so a row must be read before it is drawn. The guard is shown on
 * opening and followed by a subscription that lasts until OnClose. A change at this mine's own
 * post redraws the form, because the guard affects the yields.
 */
#include "colony/ui/UIRoomMineBase.h"

#include "shell/forms/FormTips.h"
#include "core/Format.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/GameEvents.h"
#include "formulas/EquationUtility.h"
#include "formulas/StringMgr.h"
#include "framework/DataTable.h"
#include "framework/Framework.h"
#include "save/records/SaveGuardMgr.h"
#include "save/records/SaveRoomData.h"
#include "save/records/RecordServices.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/managers/MergedTableMgrs.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

namespace {
// Id 0 stands for no item. The callers take a null result as "no such reward" and do not tell it
// from a missing table.
const Rows::DRItem* MineItemRow(int id) {
    auto* tables = framework::Svc<framework::DataTableService>();
    auto* table = tables ? tables->GetDataTable<Rows::DRItem>() : nullptr;
    return table && id != 0 ? table->GetDataRow(id) : nullptr;
}
} // namespace

// Reference up-now order, a started notice without the queen's hint, scaled cost, "Up"
// loses its listeners at the top, the shop closes the form, names carry the mine.
const RoomFormMember UIRoomMineBase::kMember = [] {
    RoomFormMember m;
    m.ownUpgrade = false;
    m.scaledCost = true;
    m.startedNotice = true;
    m.maxRemovesListeners = true;
    m.shopClosesForm = true;
    // Goes with the extra leading placeholder in both event names: the mine takes {0}, which moves
    // the other values up by one.
    m.recordsRoomName = true;
    m.levelUpEvent = "Miner_{0}_LVUP_{1}";
    m.upNowEvent = "Miner_{0}_skip_{1}_{2}";
    return m;
}();

void UIRoomMineBase::ReadAwards(const LevelRow& row) {
    // Reset for each row, so that a row without DoubleReward does not inherit the multiplier of
    // the one before. The column holds a percentage: "150" gives 1.5. Text that is no number is
    // logged and leaves 1.
    doubleTimes = 1.f;
    if (!row.DoubleReward.empty()) {
        float percent = 0.f;
        if (TryParseFloat(row.DoubleReward, percent))
            doubleTimes = percent / 100.f;
        else
            engine::Log::Error(TypeName() + ": DoubleReward '" + row.DoubleReward + "' is no number");
    }
    // Without an item row the earlier id, text and icon stay in place; AssignAwards looks the row
    // up again before it uses them.
    if (const auto* item = MineItemRow(awardId01)) {
        awardItemId01 = awardId01;
        awardMsg01 = item->Msg();
        a_IconName01 = item->Icon();
    }
    if (const auto* item = MineItemRow(awardId02)) {
        awardItemId02 = awardId02;
        awardMsg02 = item->Msg();
        a_IconName02 = item->Icon();
    }
}

void UIRoomMineBase::AssignAwards() {
    // With no record, or one that is not a mine's, the current yield falls back to a default
    // IdleNum instead of stopping the display.
    auto* record = dynamic_cast<SaveRoomMineData*>(Record());
    const IdleNum current =
        record ? EquationUtility::GetMineNumAddtion(Room(), record->oneCarryNum) : IdleNum();
    // The super multiplier is applied before the mine's additions: an amount of 200 with
    // doubleTimes 1.5 passes 300 to GetMineNumAddtion. The current yield above goes in without it.
    auto gainOf = [this](const std::string& amount) {
        return EquationUtility::GetMineNumAddtion(Room(), IdleNum(amount) * doubleTimes);
    };
    // Writes one reward slot, with the current yield beside the one the row would give.
    auto fill = [&](const WidgetPath& iconPath, const WidgetPath& textPath, const WidgetPath& numPath,
                    int itemId, const std::string& iconName, const std::string& amount) {
        if (auto* icon = Widget<engine::Image>(iconPath)) icon->SetSpriteName(iconName);
        if (auto* text = Widget<engine::Text>(textPath)) text->SetText(FormTips::Text("96210"));
        if (auto* num = Widget<engine::Text>(numPath))
            num->SetText(
                StringMgr::GetNumberStr(itemId, current.ToStringFormat(), gainOf(amount).ToStringFormat()));
    };
    auto place = [this](const WidgetPath& p, float x, float y) {
        if (auto* rect = Widget<engine::RectTransform>(p)) rect->SetAnchorPos({x, y});
    };
    auto* reward2 = Widget<engine::GameObject>(kReward2);
    const bool one = MineItemRow(awardId01) != nullptr, two = MineItemRow(awardId02) != nullptr;
    // With two rewards only the first slot carries the numbers. The second shows its icon and
    // caption, and its number is blanked to remove any earlier text.
    if (one && two) {
        fill(kReward1Icon, kReward1Text, kReward1Num, awardItemId01, a_IconName01, awardNum01);
        if (auto* icon = Widget(kReward2Icon)) icon->SetSpriteName(a_IconName02);
        if (auto* text = Widget(kReward2Text)) text->SetText(FormTips::Text("96210"));
        if (auto* num = Widget(kReward2Num)) num->SetText("");
        place(kReward1, -12, 16);
        place(kReward2, -12, -78);
        if (reward2) reward2->SetActive(true);
        return;
    }
    // A single reward goes into the first slot whichever column it comes from, so the second slot
    // can be hidden.
    if (one)
        fill(kReward1Icon, kReward1Text, kReward1Num, awardItemId01, a_IconName01, awardNum01);
    else if (two)
        fill(kReward1Icon, kReward1Text, kReward1Num, awardItemId02, a_IconName02, awardNum02);
    // One slot sits at y -34, between the 16 and -78 used for two.
    place(kReward1, -12, -34);
    if (reward2) reward2->SetActive(false);
}

// An id that does not parse and an id without an item both give an empty name.
std::string UIRoomMineBase::SuperIcon(const LevelRow& row) const {
    int id = 0;
    const auto* item = TryParseInt(row.SuperRewardId, id) ? MineItemRow(id) : nullptr;
    return item ? item->Icon() : std::string();
}

void UIRoomMineBase::ShowNextSuper(const LevelRow& row) {
    int id = 0;
    TryParseInt(row.SuperRewardId, id);
    superItemIdType = id;
    superRewardNum = row.SuperReward;
    if (const auto* item = MineItemRow(id))
        if (auto* icon = Widget(kSuperIcon)) icon->SetSpriteName(item->Icon());
    // The label takes the row's percentage text as written, not the parsed doubleTimes, which
    // belongs to the row last given to ReadAwards.
    if (auto* text = Widget(kSuperText)) text->SetText(StringMgr::GetAddSuperNumber(id, row.DoubleReward));
}

std::string UIRoomMineBase::AwardFlyLabel(int slot) const {
    // The plain amount, without the boosts.
    return StringMgr::GetAddNumStr(slot == 1 ? awardItemId01 : awardItemId02,
                                   IdleNum(slot == 1 ? awardNum01 : awardNum02).ToString());
}

void UIRoomMineBase::OnInit(const framework::UserData& userData) {
    UIRoomTimedForm::OnInit(userData);
    // The preview's targets must be set before OnOpen, which already shows a guard through them.
    guard.emptyImage = engine::Ref<engine::GameObject>(Widget<engine::GameObject>(kGuardButtonImage));
    guard.rawImage = engine::Ref<engine::RawImage>(Widget(kGuardRawImage));
    // Added here and not in OnOpen, so that reopening the form does not stack a second listener.
    if (auto* button = Widget(kGuardButton))
        button->OnClick().Add([this] {
            FormTips::UISound(10003);
            if (GameUIMgr* ui = GameUIMgr::Instance())
                if (!ui->OpenUI(UIFormId::UIGuardView, framework::UserData(GuardPos())))
                    engine::Log::Warn("the guard view did not open");
        });
}

void UIRoomMineBase::OnOpen(const framework::UserData& userData) {
    Port<IGameRecord>::Get().NormalRecord(Format("Room_{0} Open", std::string(EnumName(Room()))));
    UIRoomTimedForm::OnOpen(userData);
    // Without a record the form neither shows a guard nor listens for guard events.
    if (!Record()) return;
    auto hero = SaveGuardMgr::Instance().GetGuardHeroInfo(GuardPos());
    // Hero id 0 means an unguarded post, here and in GuardEvent.
    SetGuardName(hero ? hero->Id : 0);
    // The handler captures this, so the subscription must not outlive the form; OnClose ends it.
    m_OnGuard.Subscribe<GuardEventAgrs>([this](GuardEventAgrs& e) { GuardEvent(e); });
}

void UIRoomMineBase::OnClose(bool isShutdown, const framework::UserData& userData) {
    // Ended before the base closes, so that no guard event redraws a form that is being shut.
    m_OnGuard.Unsubscribe();
    // The guard's model stays: the slot hides it when it takes the next one.
    UIRoomTimedForm::OnClose(isShutdown, userData);
}

void UIRoomMineBase::SetGuardName(int heroId) {
    guard.SetGuardName(heroId);
}

void UIRoomMineBase::GuardEvent(const GuardEventAgrs& e) {
    // The event is raised for other posts too; only this mine's own matters here.
    if (e.guardPosType != GuardPos()) return;
    // When a hero is taken off, the event's heroId is ignored and the post is shown empty.
    SetGuardName(e.isUnload ? 0 : e.heroId);
    // The guard's buff changes the yields shown.
    AssignmentUI();
}

} // namespace Moru
