/*
 * Runs the bag form: four tabs, each with a grid of item cards, badges for new items, and use of
 * an item by clicking its card. OnInit wires the tabs, OnOpen fills the grids from SaveBagMgr, and
 * after a use only one card or one group is refreshed. Ant and special items are used directly in
 * UseProp, while a resource item first opens another form and its result comes back as an event to
 * OnUseItem. Both ways end in UpdateProp, which lowers the count or removes the card.
 */
#include "meta/shop/UIBag.h"

#include <algorithm>

#include "core/Format.h"
#include "core/IdleNum.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "events/MetaEvents.h"
#include "meta/shop/ItemPickers.h"
#include "platform/WidgetTweens.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "shell/forms/FormCopies.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/GridLayouts.h"
#include "shell/forms/RedPointHelper.h"
#include "shell/forms/RewardFormData.h"
#include "shell/forms/TipForms.h"
#include "shell/forms/UIProp.h"
#include "tables/managers/TableManagers.h"

namespace Moru {

namespace {

// Tab n shows entry n - 1, so tab 3 gives ItemGroupType::Ant. The grids, toggles and badges in
// OnInit follow the same order, so change them together.
constexpr ItemGroupType BagGroups[UIBag::GroupCount] = {ItemGroupType::Resource, ItemGroupType::Accelerate,
                                                        ItemGroupType::Ant, ItemGroupType::Special};
const char* const BagBadges[UIBag::GroupCount] = {"bag01", "bag02", "bag03", "bag04"};

void ShowBagTip(const std::string& title, const std::string& msg) {
    UITipsData data;
    data.Name = title;
    data.Msg = msg;
    data.btnCount = 1;
    FormTips::Open(UIFormId::UITips, std::make_shared<UITipsData>(data));
}

// A grid of bag cards: its view's height, or half a row more than its cards once there
// are five or more, from the top edge.
void FitBagGrid(engine::GameObject* grid, int cards) {
    auto* rect = grid ? grid->Get<engine::RectTransform>() : nullptr;
    if (!rect || !rect->parentRect()) return;
    float height = rect->ParentRect().height;
    auto* layout = grid->Get<engine::GridLayout>();
    // Counts one card per row. With cells 150 high and a spacing of 10, six cards give 160 * 6.5 =
    // 1040, while four keep the parent's height.
    if (cards >= 5 && layout) height = (layout->cellSize.y + layout->spacing.y) * (float(cards) + 0.5f);
    rect->PinToParentEdge(engine::RectEdge::Top, 0.f, height);
}

} // namespace

void UIBag::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    m_Scroll = Widget(kMask);
    m_Grids = {Widget<engine::GameObject>(kResourceGrid), Widget<engine::GameObject>(kSpeedUpGrid),
               Widget<engine::GameObject>(kAntGrid), Widget<engine::GameObject>(kSpecialGrid)};
    m_Template = Widget<engine::GameObject>(kProp);
    FormWidgets::SetShown(m_Template.Get(), false);
    auto bindTab = [this](int tab, const auto& toggleWidget, const auto& badgeWidget) {
        if (auto* toggle = Widget(toggleWidget))
            toggle->OnChanged().Add([this, tab](bool on) {
                // The callback also receives false when a toggle goes off; acting on that would
                // open the tab being left.
                if (on) OnToggle(tab);
            });
        Port<IRedPoints>::Get().Init("bag", BagBadges[tab - 1], Widget<engine::GameObject>(badgeWidget));
    };
    bindTab(1, kToggle01, kRedPoint01);
    bindTab(2, kToggle02, kRedPoint02);
    bindTab(3, kToggle03, kRedPoint03);
    bindTab(4, kToggle04, kRedPoint04);
    if (auto* close = Widget(kClose)) close->OnClick().Add([this] { CloseBag(); });
    groupType = lastGroupType = ItemGroupType::Resource;
}

void UIBag::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // All groups are filled up front, so changing tabs only has to swap the visible grid.
    for (ItemGroupType group : BagGroups)
        RefreshProps(group);
    // groupType is not reset on closing, so a reopened form shows the tab that was last chosen.
    ShowGroup(groupType);
    m_OnUse.Subscribe<UseItemEventArgs>([this](UseItemEventArgs& e) { OnUseItem(e); });
}

void UIBag::OnClose(bool isShutdown, const framework::UserData& userData) {
    // CloseBag unsubscribes as well; this call covers a close that does not come from the close
    // button.
    m_OnUse.Unsubscribe();
    UGuiForm::OnClose(isShutdown, userData);
}

void UIBag::RefreshProps(ItemGroupType group) {
    auto& bag = SaveBagMgr::Instance();
    std::vector<SaveBagMgr::ItemPtr> items = bag.GetItemsByGroup(group);
    auto& props = Props(group);
    engine::GameObject* grid = Grid(group);
    FitCopies(props, items.size(), m_Template.Get(), grid,
              [](engine::GameObject* card) { return engine::Ref<UIProp>(card->Get<UIProp>()); });
    FitBagGrid(grid, int(props.size()));
    // Card i shows item i, so sorting by id before the loop gives the cards a stable order from
    // one refresh to the next.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
    for (size_t i = 0; i < items.size() && i < props.size(); ++i) {
        UIProp* prop = props[i].Get();
        if (!prop) continue;
        const auto* row = TableManagers::RowOf<Rows::DRItem>(items[i]->Id);
        if (!row) {
            engine::Log::Error("UIBag: no item row " + std::to_string(items[i]->Id));
            continue;
        }
        ShowBadge(prop, items[i]->isNew);
        prop->SetPropInfo(*row, bag.GetNum(*items[i]));
        if (row->IsBagUse()) {
            // The click may come after the card is destroyed, so the handler holds a Ref and tests
            // it instead of keeping the raw pointer.
            engine::Ref<UIProp> card(prop);
            prop->ButtonEvent([this, card, group] {
                if (card) UseProp(card.Get(), group);
            });
        } else {
            // Cards are reused for other items. Without this, a card that once held a usable item
            // would keep its old click handler.
            prop->ButtonEvent(nullptr);
        }
    }
}

void UIBag::ShowBadge(UIProp* prop, bool on) {
    prop->IsRedPoint(on);
    engine::GameObject* badge = prop->gameObject()->FindChild("RedPoint");
    if (!badge) return;
    if (on)
        RedPointHelper::PlayRedAni(badge, 2.f);
    else
        RedPointHelper::StopRedAni(badge);
}

void UIBag::UseProp(UIProp* prop, ItemGroupType group) {
    // The id is read at click time, because a refresh may have given this card another item since
    // the handler was set.
    const int id = prop->ItemId;
    const auto* row = TableManagers::RowOf<Rows::DRItem>(id);
    if (!row) return;
    auto& bag = SaveBagMgr::Instance();
    switch (group) {
    case ItemGroupType::Resource: {
        UIUseTipsData data;
        data.itemId = id;
        // Nothing is used up yet, so the card stays as it is until OnUseItem hears of the use.
        FormTips::Open(UIFormId::UIUseTips, framework::UserData(data));
        return;
    }
    case ItemGroupType::Ant: {
        // A refused use ends here, with no tip and the card unchanged.
        if (!bag.UseItem(id, 1)) return;
        // Integer division drops the rest: a CD of 5400 gives 90 minutes, and 100 gives 1.
        const int minutes = row->CD() / 60;
        std::string msg;
        if (row->ItemType() == ItemType::AntWorkCarryCapacity)
            msg = Format(FormTips::Text("21003"), minutes);
        else if (row->ItemType() == ItemType::AntWorkMoveAccelerate)
            msg = Format(FormTips::Text("21002"), minutes);
        ShowBagTip("", msg);
        UpdateProp(id, group, prop);
        return;
    }
    case ItemGroupType::Special: {
        if (!bag.UseItem(id, 1)) return;
        const std::string msg = row->ItemType() == ItemType::TMPCarryEggAnt
                                    ? Format(FormTips::Text("21004"), row->CD() / 60)
                                    : std::string();
        ShowBagTip(FormTips::Text("30009"), msg);
        UpdateProp(id, group, prop);
        return;
    }
    default:
        // Speed-up items are used from the room's speed-up form.
        return;
    }
}

void UIBag::OnUseItem(UseItemEventArgs& e) {
    // Ant and special cards are already updated by UseProp, so handling them here would bring a
    // second tip and a second update.
    if (e.groupType != ItemGroupType::Resource) return;
    const auto* row = TableManagers::RowOf<Rows::DRItem>(e.itemId);
    if (!row) return;
    std::string msg;
    IdleNum gain;
    bool plant = false;
    if (ResourceUseGain(*row, e.num, gain, plant))
        msg = FormTips::Text(plant ? "21000" : "21001") + " +" + gain.ToString();
    ShowBagTip("", msg);
    auto& props = Props(ItemGroupType::Resource);
    // Stops at the first match from the end. UpdateProp can lead to changes in this list, so the
    // iterator must not be used after it.
    for (auto it = props.rbegin(); it != props.rend(); ++it)
        if (*it && (*it)->ItemId == e.itemId) {
            UpdateProp(e.itemId, ItemGroupType::Resource, it->Get());
            break;
        }
}

void UIBag::UpdateProp(int itemId, ItemGroupType group, UIProp* prop) {
    auto& bag = SaveBagMgr::Instance();
    // An item that is no longer in the bag counts as "0", the same as one whose number has run
    // out.
    auto item = bag.GetItem(itemId, false);
    const std::string left = item ? bag.GetNum(*item) : std::string("0");
    if (left != "0") {
        prop->NumTextStr(left);
        ShowBadge(prop, false);
        return;
    }
    // The last of a kind slides away, then its tab closes up.
    engine::Ref<UIProp> card(prop);
    auto* rect = prop->gameObject()->Get<engine::RectTransform>();
    if (!rect) return;
    platform::Tweens::AnchorPosX(rect, SlideX, 0.5f).OnComplete([this, card, group] {
        if (!card) return;
        // The card leaves the list before it is destroyed and before RefreshProps runs, so the
        // refresh counts only cards that still exist.
        std::erase_if(Props(group), [&](const engine::Ref<UIProp>& p) { return p.Get() == card.Get(); });
        engine::Destroy(card->gameObject());
        RefreshProps(group);
    });
}

void UIBag::ShowGroup(ItemGroupType group) {
    for (auto& grid : m_Grids)
        FormWidgets::SetShown(grid.Get(), false);
    engine::GameObject* grid = Grid(group);
    // The grids share one scroll view, so its content must follow the visible grid or scrolling
    // would move a hidden one.
    if (m_Scroll && grid) m_Scroll->SetContent(grid->Get<engine::RectTransform>());
    FormWidgets::SetShown(grid, true);
}

void UIBag::OnToggle(int tab) {
    FormTips::UISound(10014);
    // Must be saved before groupType is overwritten, since MarkSeen below clears the tab being
    // left. New items thus keep their badges while their tab is open.
    lastGroupType = groupType;
    groupType = BagGroups[(tab - 1) % GroupCount];
    ShowGroup(groupType);
    MarkSeen(lastGroupType);
}

void UIBag::MarkSeen(ItemGroupType group) {
    for (const auto& item : SaveBagMgr::Instance().GetItemsByGroup(group))
        item->isNew = false;
    // Runs after the isNew flags are cleared, so that the check no longer finds these items new.
    Port<IRedPoints>::Get().CheckBagNewItem();
    for (auto& prop : Props(group))
        if (prop) ShowBadge(prop.Get(), false);
}

void UIBag::CloseBag() {
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
    // Closing does not pass through OnToggle, so the tab still open is marked as seen here.
    MarkSeen(groupType);
    m_OnUse.Unsubscribe();
}

} // namespace Moru
