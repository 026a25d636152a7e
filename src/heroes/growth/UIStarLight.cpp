/*
 * Fills a scrolling list of star milestones and pays out the rewards in their slots. OnStarLight
 * reads the saved star total and the table rows, fits one row object to each table row and hands
 * it the threshold of the row before it, from which SetInfo works out the bar, the lock and the
 * slot states. A click on a slot runs Claim, which marks the slot finished in the save, pays it
 * and refreshes the row's badge. A slot's position j ties together the table entry, the slot
 * object and the saved state, so the order of entries in a row matters to existing saves. The
 * panel and its rows share one pointer to the saved star data.
 */
#include "heroes/growth/UIStarLight.h"

#include <memory>

#include "core/AsciiText.h"
#include "core/CommonUtility.h"
#include "core/Format.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "shell/ShellPorts.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/RedPointHelper.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SavePassData.h"
#include "shell/forms/FormCopies.h"
#include "shell/forms/UIGreySystem.h"
#include "shell/forms/WidgetPart.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

namespace {

// The result holds views into the string, not copies, so the string must outlive it.
std::vector<std::string_view> ListEntries(const std::string& list) {
    return Ascii::Split(list, "|", false);
}

// What a slot's amount reads as: as written, or a big number's short form.
std::string AmountText(const std::string& amount) {
    // An amount without an underscore, such as "250", is returned untouched and never parsed.
    if (amount.find('_') == std::string::npos) return amount;
    try {
        return IdleNum(amount).ToString();
    } catch (const std::exception&) {
        // The raw text is still shown, so a bad table value costs a log line and does not stop the
        // filling of the row.
        engine::Log::Error("star light: reward amount '" + amount + "' is not a number");
        return amount;
    }
}

} // namespace

// ---- a row --------------------------------------------------------------------------

size_t UIStarLightItem::RewardCount(const Rows::DRStarCollection& row) {
    // The id list alone sets the count. With ids "3|4|5" and amounts "10|20" the count is 3, and
    // RewardAt for entry 2 reports the missing amount.
    return ListEntries(row.AwardID()).size();
}

std::optional<UIStarLightItem::Reward> UIStarLightItem::RewardAt(const Rows::DRStarCollection& row,
                                                                 size_t j) {
    const auto ids = ListEntries(row.AwardID());
    const auto nums = ListEntries(row.AwardNum());
    // An index past the end gives none without a log; the failures further down are table errors
    // and are logged.
    if (j >= ids.size()) return std::nullopt;
    // Returning the empty value from the lambda lets each check log and leave in one statement.
    auto bad = [&](const char* why) {
        engine::Log::Error(Format("star light row {0}: reward {1} {2}", row.Id(), j, why));
        return std::nullopt;
    };
    if (j >= nums.size()) return bad("has no amount");
    // An id entry is an award id, or an award id and an item id: "12-305" splits into 12 and 305.
    // The second part is read only when the row of award 12 has the BagItem type.
    const auto parts = Ascii::Split(ids[j], "-", false);
    Reward r;
    r.amount = std::string(nums[j]);
    if (parts.empty() || !TryParseInt(parts[0], r.awardId)) return bad("has a bad award id");
    const auto* award = TableManagers::RowOf<Rows::DRAward>(r.awardId);
    if (!award) return bad("names no award row");
    r.awardType = award->AwardType();
    r.iconName = award->IconName();
    if (r.awardType == AwardType::BagItem) {
        if (parts.size() < 2 || !TryParseInt(parts[1], r.itemId)) return bad("names no bag item");
        const auto* item = TableManagers::RowOf<Rows::DRItem>(r.itemId);
        if (!item) return bad("names no item row");
        // A bag item shows its own icon in place of the award row's.
        r.iconName = item->Icon();
        // The number is parsed here just to check it. Claim parses the same text again and relies
        // on this check; amounts of other award types stay text and are not checked here.
        int count = 0;
        if (!TryParseInt(r.amount, count)) return bad("has a bag amount that is not a whole number");
    }
    return r;
}

// A clone of a bound row starts with the template's handles: each row binds its own.
void UIStarLightItem::OnCreate() {
    // Bind does nothing while the flag is set, so it has to be cleared before the call.
    m_Bound = false;
    Bind();
}

// Runs from OnCreate and from SetInfo, and whichever comes first does the lookups. A widget that
// was not found is not looked up again, which is why the handles are tested before use.
void UIStarLightItem::Bind() {
    if (m_Bound) return;
    m_Bound = true;
    engine::GameObject* root = gameObject();
    StarTextBG = WidgetPart<engine::GameObject>(root, kStarTextBG);
    StarText = WidgetPart(root, kStarText);
    StarNum_Text = WidgetPart(root, kStarNumText);
    lockMask = WidgetPart<engine::GameObject>(root, kLockMask);
    progressImg = WidgetPart(root, kProgress);
    redPointObj = WidgetPart<engine::GameObject>(root, kRedPoint);
    Grid = WidgetPart<engine::GameObject>(root, kGrid);
}

void UIStarLightItem::IsRedPoint(bool shown) {
    engine::GameObject* badge = redPointObj.Get();
    if (!badge) return;
    // Callers switch the badge off and then on again within one refresh, so its tweens are paused
    // on each call before a new animation may start.
    platform::Tweens::PauseTarget(badge->transform());
    badge->SetActive(shown);
    if (shown) RedPointHelper::PlayRedAni(badge, 2.f, 5, 0.8f);
}

// Asks the whole tree: a badge that is switched on under a hidden panel reads as not shown.
bool UIStarLightItem::IsRedPoint() const {
    return redPointObj && redPointObj->IsActiveInTree();
}

void UIStarLightItem::OnClickEvent(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    // SetInfo runs again on the same slots at each filling. Without the clear, a slot filled three
    // times would call Claim three times per click.
    button->OnClick().Clear();
    button->OnClick().Add(std::move(action));
}

// Shows one of the two markers and hides the other. It suits open rows; for a locked row SetInfo
// hides both itself.
void UIStarLightItem::ShowSlotState(engine::GameObject* slot, TaskState state) {
    const bool claimed = state == TaskState::Finish;
    FormWidgets::SetShown(WidgetPart(slot, UIStarLightSlot::kComplete), !claimed);
    FormWidgets::SetShown(WidgetPart(slot, UIStarLightSlot::kFinish), claimed);
}

// Fills the row for the stretch between previousStarNum, the threshold before it, and its own
// threshold. A null row is stored as well, which makes Claim and RefreshBadge stop early, while
// the visuals keep their last state.
void UIStarLightItem::SetInfo(int previousStarNum, const Rows::DRStarCollection* row) {
    itemData = row;
    Bind();
    // The panel sets the pointer before it calls this; the lookup serves a row that is filled
    // without it.
    if (!saveData) saveData = &SavePlayerMgr::Instance().SaveData()->starCollectData;
    if (!row) return;
    const int total = saveData->StarNum, prev = previousStarNum, start = row->StartNum();
    if (StarNum_Text) StarNum_Text->SetText(DictionaryText("76022") + std::to_string(start));

    // With prev 10 and start 20, a total up to 10 leaves the bar empty, 11 to 20 fills part or all
    // of it with the total beside it, and 21 or more shows it full without the label.
    if (total <= prev) {
        if (progressImg) progressImg->SetFill(0.f);
        FormWidgets::SetShown(StarTextBG.Get(), false);
        Islock = true;
    } else if (start < total) {
        FormWidgets::SetShown(StarTextBG.Get(), false);
        if (progressImg) progressImg->SetFill(1.f);
        Islock = false;
    } else {
        FormWidgets::SetShown(StarTextBG.Get(), true);
        if (StarText) StarText->SetText(std::to_string(total));
        // The earlier branches leave prev < total <= start, so the divisor is at least 1 and f
        // lies above 0 and up to 1. With prev 10, start 20 and total 15, f is 0.5.
        const float f = float(total - prev) / float(start - prev);
        if (progressImg) progressImg->SetFill(f);
        auto* bar = progressImg ? progressImg->gameObject()->Get<engine::RectTransform>() : nullptr;
        auto* label = StarTextBG ? StarTextBG->Get<engine::RectTransform>() : nullptr;
        // Shifts the label with the fill level: f 0.5 gives offset 0, f 1 gives half the bar's
        // height and f 0.25 minus a quarter of it.
        if (bar && label) label->SetAnchorPos({label->anchorPos().x, (f - 0.5f) * bar->Size().y});
        // A total equal to the threshold ends up in this branch and unlocks the row.
        Islock = total < start;
    }

    // Cleared first, then switched on by the first slot in the loop that is open and unclaimed.
    IsRedPoint(false);
    FormWidgets::SetShown(lockMask.Get(), Islock);
    engine::Transform* slots = Grid ? Grid->transform() : nullptr;
    const size_t count = RewardCount(*row);
    // Runs over the slot objects, not the table entries: a slot without a valid entry is hidden
    // and its saved state is left alone.
    for (size_t j = 0; slots && j < slots->ChildCount(); ++j) {
        engine::GameObject* slot = slots->Child(j)->gameObject();
        const auto reward = j < count ? RewardAt(*row, j) : std::nullopt;
        slot->SetActive(reward.has_value());
        if (!reward) continue;
        if (auto* image = WidgetPart(slot, UIStarLightSlot::kReward)) image->SetSpriteName(reward->iconName);
        const int slotId = int(j);
        if (Islock) {
            // A locked slot shows neither the claim button nor the claimed mark, just the icon and
            // the amount.
            FormWidgets::SetShown(WidgetPart(slot, UIStarLightSlot::kComplete), false);
            FormWidgets::SetShown(WidgetPart(slot, UIStarLightSlot::kFinish), false);
            saveData->SetStarStates(row->Id(), slotId, TaskState::Start);
        } else {
            saveData->SetStarStates(row->Id(), slotId, TaskState::Complete);
            // The state is read back, not assumed to be Complete. A slot that still reads Finish
            // shows its claimed mark and does not light the badge.
            const TaskState state = saveData->GetStarStates(row->Id(), slotId);
            if (state != TaskState::Finish) IsRedPoint(true);
            ShowSlotState(slot, state);
        }
        // Locked slots get the handler too; Claim tests Islock itself.
        if (auto* complete = WidgetPart(slot, UIStarLightSlot::kComplete))
            OnClickEvent(complete, [this, j] { Claim(j); });
        if (auto* text = WidgetPart(slot, UIStarLightSlot::kNumText))
            text->SetText(AmountText(reward->amount));
    }
    // Once every slot shows its state, so what turned visible is greyed or cleared too.
    if (UIGreySystem* grey = UIGreySystem::Instance()) grey->SetImageGrey(gameObject(), Islock);
}

void UIStarLightItem::Claim(size_t j) {
    if (!itemData || !saveData || Islock) return;
    const int slotId = int(j);
    if (saveData->GetStarStates(itemData->Id(), slotId) == TaskState::Finish) return;
    // A malformed entry pays nothing, so it is not marked as paid either.
    const auto reward = RewardAt(*itemData, j);
    if (!reward) return;
    Port<IGameRecord>::Get().NormalRecord(Format("Pass_Star_Claim_{0}", slotId));
    // Saved before the payout, so a repeated call stops at the Finish check above and cannot pay
    // twice.
    saveData->SetStarStates(itemData->Id(), slotId, TaskState::Finish);
    engine::Transform* slots = Grid ? Grid->transform() : nullptr;
    if (slots && j < slots->ChildCount()) ShowSlotState(slots->Child(j)->gameObject(), TaskState::Finish);

    auto data = std::make_shared<UIRewardData>();
    if (reward->awardType == AwardType::BagItem) {
        int count = 0;
        // The result can be ignored because RewardAt has already parsed this same text for a bag
        // item.
        TryParseInt(reward->amount, count);
        SaveBagMgr::Instance().AddItem(reward->itemId, count, true);
        data->itemDic[reward->itemId] = reward->amount;
    } else {
        Port<IAwardMgr>::Get().PutAward(reward->awardType, reward->amount);
        // The reward form takes amounts as written, keyed by award id here and by item id in the
        // bag branch.
        data->awardDic[reward->awardId] = reward->amount;
    }
    FormTips::Open(UIFormId::UIReward, data);
    RefreshBadge();
}

// Goes by the saved states, so after a claim the badge stays lit while another slot of the row is
// still Complete. A slot in the Start state does not light it.
void UIStarLightItem::RefreshBadge() {
    IsRedPoint(false);
    if (!itemData || !saveData) return;
    const size_t count = RewardCount(*itemData);
    for (size_t j = 0; j < count; ++j)
        if (saveData->GetStarStates(itemData->Id(), int(j)) == TaskState::Complete) {
            IsRedPoint(true);
            return;
        }
}

// ---- the panel ----------------------------------------------------------------------

void UIStarLight::OnCreate() {
    Bind();
}

// Also on the first filling, should it come before the panel was ever shown.
void UIStarLight::Bind() {
    if (m_Bound) return;
    m_Bound = true;
    engine::GameObject* root = gameObject();
    BG = WidgetPart<engine::GameObject>(root, kBG);
    Grid = WidgetPart<engine::GameObject>(root, kGrid);
    requireItem = WidgetPart<engine::GameObject>(root, kRequireItem);
    closeBtn = WidgetPart<engine::GameObject>(root, kClose);
    ScrollView = WidgetPart(root, kScrollView);
    itemText = WidgetPart(root, kItemText);
    if (ScrollView) {
        if (auto* view = WidgetPart(root, kViewport)) ScrollView->viewport = view;
        // The grid that holds the rows is the scrolled content, so its height, set in OnStarLight,
        // decides how far the list can move.
        if (Grid) ScrollView->SetContent(Grid->Get<engine::RectTransform>());
        ScrollView->horizontal = false;
        ScrollView->vertical = true;
    }
    // This object is the template the rows are copied from, so it stays hidden itself.
    if (requireItem) requireItem->SetActive(false);
    // Added without a Clear before it; the m_Bound guard keeps it to one handler.
    if (auto* close = WidgetPart(root, kClose)) close->OnClick().Add([this] { ClosePanel(); });
    saveData = &SavePlayerMgr::Instance().SaveData()->starCollectData;
}

void UIStarLight::OnDisabled() {
    // Drops a scroll still waiting out its delay, so it does not start on a hidden list.
    m_Scroll.Kill();
}

void UIStarLight::ClosePanel() {
    gameObject()->SetActive(false);
}

std::string UIStarLight::TotalText(int total) {
    // With a total of 12, the pattern "A{0}" and the plain text "A" both give "A12".
    const std::string pattern = DictionaryText("76022");
    // The key is also a plain prefix elsewhere; a text without the slot is followed by the total.
    if (pattern.find("{0}") == std::string::npos) return pattern + std::to_string(total);
    try {
        return Format(pattern, total);
    } catch (const std::exception&) {
        engine::Log::Error("star light: text 76022 is not a pattern: " + pattern);
        return pattern + std::to_string(total);
    }
}

// With 8 rows and the first unclaimed slot in the row at position 3, the result is (3 - 1) / 8 =
// 0.25. A locked slot is unclaimed too, so once the open rows are done the list goes to the first
// locked one. A row without entries is passed over.
float UIStarLight::ScrollTarget(const std::vector<const Rows::DRStarCollection*>& rows,
                                const SaveStarCollectData& save) {
    const size_t n = rows.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t count = UIStarLightItem::RewardCount(*rows[i]);
        for (size_t j = 0; j < count; ++j)
            if (save.GetStarStates(rows[i]->Id(), int(j)) != TaskState::Finish)
                return i == 0 ? 0.f : float(i - 1) / float(n);
    }
    return 0.f;
}

void UIStarLight::OnStarLight() {
    Bind();
    if (!saveData) saveData = &SavePlayerMgr::Instance().SaveData()->starCollectData;
    const auto rows = DTStarCollectMgr::Instance().AllDataRows();
    const int total = saveData->StarNum;
    const size_t n = rows.size();
    // Past the last milestone the total reads against that last one.
    int next = n ? rows.back()->StartNum() : 0;
    // Takes the first threshold strictly above the total, which needs the rows in ascending order.
    // With thresholds 10, 20 and 30, a total of 20 reads against 30.
    for (const auto* row : rows)
        if (row->StartNum() > total) {
            next = row->StartNum();
            break;
        }
    scrollTarget = ScrollTarget(rows, *saveData);

    FitCopies(itemList, n, requireItem.Get(), Grid.Get(), [](engine::GameObject* o) {
        // A copy that does not carry the row component yet gets one here.
        auto* item = o->Get<UIStarLightItem>();
        if (!item) item = o->AddComponent<UIStarLightItem>();
        return engine::Ref<UIStarLightItem>(item);
    });
    // Rows are read by the position in itemList, so that list must not be longer than the table.
    for (size_t i = 0; i < itemList.size(); ++i) {
        itemList[i]->saveData = saveData;
        // The first row counts from 0, each later one from the threshold of the row before it.
        itemList[i]->SetInfo(i == 0 ? 0 : rows[i - 1]->StartNum(), rows[i]);
        itemList[i]->index = int(i) + 1;
    }
    if (itemText) itemText->SetText(TotalText(total) + "/" + std::to_string(next));

    auto* list = Grid ? Grid->Get<engine::RectTransform>() : nullptr;
    auto* row = requireItem ? requireItem->Get<engine::RectTransform>() : nullptr;
    // The content is as high as its rows together: 6 rows of height 120 give 720.
    if (list && row) list->SetSize(engine::RectAxis::Vertical, row->Size().y * float(n));

    m_Scroll.Kill();
    if (!ScrollView) return;
    // The normalised position depends on the content's size, so the layout is brought up to date
    // before the position is set.
    engine::Layout::RebuildNow(list);
    ScrollView->StopMovement();
    ScrollView->SetNormalizedPos({ScrollView->normalizedPos().x, 0.f});
    // The delayed call holds a handle and a copy of the target, not the panel, and tests the
    // handle because the view may be gone by then.
    engine::Ref<engine::ScrollView> view = ScrollView;
    const float target = scrollTarget;
    m_Scroll = platform::Tweens::Sequence();
    m_Scroll.AppendWait(ScrollDelaySeconds).AppendCall([view, target] {
        if (view)
            platform::Tweens::ScrollNormalizedPos(view.Get(), {view->normalizedPos().x, target},
                                                  ScrollSeconds);
    });
}

} // namespace Moru
