/*
 * Builds a five-tab shop once, in OnInit, and afterwards only switches which tab's grid is shown.
 * Table items go to tabs 1 to 4 by their group and diamond packs to tab 0; each new cell is
 * filled, given its button action and followed by Extent, which resizes the grid. A toggle that
 * turns on leads to SelectTab, which points the scroll view at the matching grid. Items open a
 * purchase form, while packs go straight to the platform's purchase call and are granted in its
 * callback. The small prompt at the end only closes itself or leads on to the shop.
 */
#include "meta/shop/UIShopClassic.h"

#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "events/MetaEvents.h"
#include "meta/shop/ShopRules.h"
#include "platform/TransformTweens.h"
#include "save/platform/PlatformHelper.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/TipForms.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

using FormWidgets::SetShown;
using FormWidgets::SetText;

// ---- cell ----

void UIShopProp::SetPropInfo(const Rows::DRItem& row) {
    // A table item is shown as a single piece; SetDiamond puts the pack size in the same field.
    NumTextStr("1");
    if (auto* icon = Part(kIcon)) icon->SetSpriteName(row.Icon());
    // The row names a text key, and that text is the pattern which the award is filled into.
    SetText(Part(kMsg), Format(FormTips::Text(row.Msg()), row.Award()));
    SetText(Part(kName), FormTips::Text(row.Name()));
}

void UIShopProp::SetDiamond(int n) {
    SetText(Part(kMsg), Format(FormTips::Text("30001"), n));
    NumTextStr(std::to_string(n));
    SetText(Part(kName), Format("{0} x{1}", FormTips::Text("30003"), n));
}

// The money flag chooses between two looks: a real-money price shows the text label, a diamond
// price shows the diamond icon. The position counts only for money and picks the cell's picture
// from 0 to 7. The first pack passes 1 and gets icon_zuanshi_2, the seventh passes 7 and gets
// icon_zuanshi_8. Table items pass false, so they keep the icon that SetPropInfo gave them.
void UIShopProp::SetPrice(const std::string& price, bool money, int position) {
    if (auto* button = WidgetPart<engine::Image>(gameObject(), kButton))
        button->SetSpriteName(money ? "Common/button_chengse" : "Common/button_lanse_2");
    SetShown(Part(kPriceIcon), !money);
    SetShown(Part(kPriceLabel), money);
    SetText(Part(kPriceNum), price);
    static const char* const icons[] = {
        "Common/icon_zuanshi_1", "Common/icon_zuanshi_2", "Common/icon_zuanshi_3", "Common/icon_zuanshi_4",
        "Common/icon_zuanshi_5", "Common/icon_zuanshi_6", "Common/icon_zuanshi_7", "Common/icon_zuanshi_8"};
    if (money && position >= 0 && position <= 7)
        if (auto* icon = Part(kIcon)) icon->SetSpriteName(icons[position]);
}

// Replaces the button's action instead of adding to it, so one click runs one action however often
// the cell is set up. An empty function hides the button.
void UIShopProp::ButtonEvent(std::function<void()> action) {
    auto* button = Part(kButton);
    if (!button) return;
    SetShown(button, bool(action));
    button->OnClick().Clear();
    if (action) button->OnClick().Add(std::move(action));
}

void UIShopProp::NumTextStr(const std::string& text) {
    SetText(Part(kNum), "x" + text);
}

// ---- form ----

const std::array<UIShop::DiamondPack, 7>& UIShop::Packs() {
    static const std::array<DiamondPack, 7> packs = {{{60, 0.99f, IapID::antzuanshi1},
                                                      {300, 4.99f, IapID::antzuanshi2},
                                                      {680, 9.99f, IapID::antzuanshi3},
                                                      {1280, 19.99f, IapID::antzuanshi4},
                                                      {1980, 29.99f, IapID::antzuanshi5},
                                                      {3280, 49.99f, IapID::antzuanshi6},
                                                      {6480, 99.99f, IapID::antzuanshi7}}};
    return packs;
}

// Static, so a purchase result can be handled without a living shop form.
void UIShop::GrantDiamonds(IapID product, int diamonds) {
    SaveBagMgr::Instance().AddItem(Shop::DiamondItem, diamonds, true);
    const std::string name(platform::EnumName(product));
    Port<IGameRecord>::Get().NormalRecord(Format("Purchase_finish_{0}", name));
    Port<IGameRecord>::Get().NormalRecord(Format("Purchase_Get_{0}", name));
}

// Counts every cell as one row, and only those beyond GridRows add height. With a mask of 600,
// cells of 100 and spacing of 10, seven cells give 600 + 110 * 2 = 820, while five or fewer stay
// at 600.
float UIShop::GridHeight(float mask, float cellHeight, float spacing, size_t cells) {
    return cells > size_t(GridRows) ? mask + (cellHeight + spacing) * float(cells - size_t(GridRows)) : mask;
}

engine::Toggle* UIShop::ToggleOf(int i) const {
    const DeclaredWidget<WidgetKind::Toggle> toggles[] = {kToggle01, kToggle02, kToggle03, kToggle04,
                                                          kToggle05};
    return i >= 0 && i < Tabs ? Widget(toggles[i]) : nullptr;
}

// Must keep the order of ToggleOf: the same index names a toggle, its grid and its list, with
// diamonds at 0 and the item groups at 1 to 4.
engine::GameObject* UIShop::GridOf(int i) const {
    const WidgetPath grids[] = {kDiamondGrid, kResourceGrid, kSpeedUpGrid, kAntGrid, kSpecialGrid};
    return i >= 0 && i < Tabs ? Widget<engine::GameObject>(grids[i]) : nullptr;
}

// Gives null, with nothing cloned or listed, when the template or the grid is missing; both loops
// in OnInit stop on that.
engine::GameObject* UIShop::AddCell(int tab) {
    auto* tmpl = Widget<engine::GameObject>(kProp);
    auto* grid = GridOf(tab);
    if (!tmpl || !grid) return nullptr;
    engine::GameObject* cell = engine::Clone(*tmpl, grid, false);
    // The template was hidden in OnInit, so its clone has to be switched on.
    cell->SetActive(true);
    if (!cell->Get<UIShopProp>()) cell->AddComponent<UIShopProp>();
    lists[size_t(tab)].push_back(cell);
    return cell;
}

// Reads the list's size, so it has to run after AddCell has put the new cell in.
void UIShop::Extent(int tab) {
    auto* grid = GridOf(tab);
    if (!grid) return;
    auto* rect = grid->Get<engine::RectTransform>();
    const auto* layout = grid->Get<engine::GridLayout>();
    // A grid without a layout component is measured with cells 100 high and no spacing.
    const float cell = layout ? layout->cellSize.y : 100.f, spacing = layout ? layout->spacing.y : 0.f;
    // Top edge on the scroll view's top edge; the grid grows downwards.
    rect->SetAnchors(glm::vec2(0.5f, 1.f), glm::vec2(0.5f, 1.f));
    rect->SetPivot(glm::vec2(0.5f, 1.f));
    rect->SetAnchorPos(glm::vec2(0.f));
    // Only the height is replaced; the grid keeps its width.
    glm::vec2 size = rect->sizeOffset();
    size.y = GridHeight(maskLength, cell, spacing, lists[size_t(tab)].size());
    rect->SetSizeOffset(size);
}

void UIShop::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    SetShown(Widget<engine::GameObject>(kProp), false);
    // Taken before the first SelectTab, which lowers a toggle; read later, the resting height
    // could already include that shift.
    if (auto* first = ToggleOf(0)) oriPosY = first->transform()->localPosition().y;
    // Needed before any cell is added, because Extent uses it as the smallest grid height.
    if (auto* mask = Widget<engine::RectTransform>(kMask)) maskLength = mask->Size().y;
    for (int i = 0; i < Tabs; ++i)
        if (auto* t = ToggleOf(i))
            t->OnChanged().Add([this](bool on) {
                // The toggle that goes off needs no work, as SelectTab resets all the tabs itself.
                if (on) SelectTab();
            });
    if (auto* b = Widget(kClose)) b->OnClick().Add([this] { Shop::CloseForm(*this); });
    for (const auto* row : DTItemMgr::Instance().GetDataAll()) {
        const int group = int(row->Group());
        // The group doubles as the tab number, which leaves tab 0 free for the diamond packs.
        if (group < 1 || group > 4) continue;
        engine::GameObject* cell = AddCell(group);
        if (!cell) break;
        auto* prop = cell->Get<UIShopProp>();
        prop->SetPropInfo(*row);
        prop->SetPrice(row->Price(), false, 1);
        // The handler copies the id, so it doesn't depend on the row or the loop variable later.
        const int id = row->Id();
        prop->ButtonEvent([id] { FormTips::Open(UIFormId::UIBuyTips, id); });
        Extent(group);
    }
    for (size_t p = 0; p < Packs().size(); ++p) {
        engine::GameObject* cell = AddCell(0);
        if (!cell) break;
        auto* prop = cell->Get<UIShopProp>();
        const DiamondPack pack = Packs()[p];
        prop->SetDiamond(pack.diamonds);
        prop->SetPrice(Shop::PriceText(pack.price), true, int(p) + 1);
        prop->ButtonEvent([this, pack] { BuyDiamonds(pack); });
        Extent(0);
    }
    SelectTab();
}

void UIShop::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // A payload that isn't a std::string gives a null pointer here, and the shop then opens on tab
    // 0.
    const auto* text = std::any_cast<std::string>(&userData);
    const std::string tab = text ? *text : "0";
    static const char* const numbers[] = {"0", "1", "2", "3"};
    for (int i = 0; i < 4; ++i)
        if (tab == numbers[i])
            if (auto* t = ToggleOf(i)) t->SetOn(true);
    m_OnBuy.Subscribe<BuyItemEventArgs>([this](BuyItemEventArgs& e) { OnItemBought(e); });
}

void UIShop::OnClose(bool isShutdown, const framework::UserData& userData) {
    // Assigning an empty subscription drops the one made in OnOpen, so purchases are answered only
    // while the form is open.
    m_OnBuy = {};
    UGuiForm::OnClose(isShutdown, userData);
}

// Works in two passes: the first puts every toggle back at its resting height and hides every
// grid, the second treats the first toggle that is on as the chosen one. With a resting height of
// 40, that toggle slides to 30 in 0.1 seconds.
void UIShop::SelectTab() {
    FormTips::UISound(10014);
    auto* scroll = Widget(kMask);
    for (int i = 0; i < Tabs; ++i) {
        engine::Toggle* t = ToggleOf(i);
        if (!t) continue;
        glm::vec3 p = t->transform()->localPosition();
        p.y = oriPosY;
        t->transform()->SetLocalPosition(p);
        SetShown(GridOf(i), false);
    }
    for (int i = 0; i < Tabs; ++i) {
        engine::Toggle* t = ToggleOf(i);
        if (!t || !t->on()) continue;
        m_Tab = i;
        engine::GameObject* grid = GridOf(i);
        SetShown(grid, true);
        // The scroll view has to follow the visible grid, or dragging would move a hidden one.
        if (scroll && grid)
            scroll->content = engine::Ref<engine::RectTransform>(grid->Get<engine::RectTransform>());
        platform::Tweens::LocalMoveY(t->transform(), oriPosY - 10.f, 0.1f);
        break;
    }
}

void UIShop::BuyDiamonds(const DiamondPack& pack) {
    engine::Log::Debug(">>>>>> buying diamonds");
    // The callback holds a copy of the pack and no pointer to the form, because the result can
    // arrive after the shop has gone. Results other than success grant nothing.
    PlatformHelper::Instance()->DoIapPurchase(pack.product, pack.price,
                                              [pack](IapResultType result, const PurchaseInfo&) {
                                                  if (result == IapResultType::success)
                                                      GrantDiamonds(pack.product, pack.diamonds);
                                              });
}

void UIShop::OnItemBought(BuyItemEventArgs& e) {
    UITipsData data;
    data.Name = FormTips::Text("30009");
    // Special ant eggs and sweep tickets have their own message; other item types share the
    // general one.
    const char* key = e.itemType == int(ItemType::SpecialAntEgg) ? "30013"
                      : e.itemType == int(ItemType::SweepTicket) ? "30014"
                                                                 : "30000";
    data.Msg = FormTips::Text(key);
    data.btnCount = 1;
    FormTips::Open(UIFormId::UITips, std::make_shared<UITipsData>(data));
    Port<IGameRecord>::Get().NormalRecord(Format("Duse_Shop_buy_{0}_{1}", e.price, e.count));
}

// ---- prompt ----

void UIShopTips::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    auto close = [this] { Shop::CloseForm(*this); };
    if (auto* b = Widget(kClose)) b->OnClick().Add(close);
    if (auto* b = Widget(kNo)) b->OnClick().Add(close);
    if (auto* b = Widget(kGo))
        b->OnClick().Add([close] {
            close();
            FormTips::Open(UIFormId::UIShop);
        });
}

} // namespace Moru
