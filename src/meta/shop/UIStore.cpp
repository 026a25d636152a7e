/*
 * Runs a store form of seven panels that share one interface of init, open, update and close. A
 * tab click or a switch event goes through Select to OpenPanel, which closes every panel set up so
 * far, sets the chosen one up on its first use and then awaits its OnOpen. Apart from the treasure
 * panel, the panels clone cells from hidden templates when opened and destroy them when closed.
 * Which offers appear depends on the player's save and on the gift and store tables. The exchange
 * panel spreads its cells over frames, so its build has to be cancellable.
 */
#include "meta/shop/UIStore.h"

#include <algorithm>
#include <map>

#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/MetaEvents.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "shell/forms/FormTips.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

using FormWidgets::SetShown;
using FormWidgets::SetText;

// Returns null when the template or the layout is missing, and callers then skip the cell. The
// component is reused if the template already carries one and added otherwise, so a clone never
// gets a second ItemStore.
ItemStore* MakeStoreCell(engine::GameObject* tmpl, engine::GameObject* layout, int id, StoreItemType kind) {
    if (!tmpl || !layout) return nullptr;
    engine::GameObject* cell = engine::Clone(*tmpl, layout, false);
    cell->SetActive(true);
    ItemStore* item = cell->Get<ItemStore>();
    if (!item) item = cell->AddComponent<ItemStore>();
    item->OnInit(id, kind);
    return item;
}

namespace {

using Cells = std::vector<engine::Ref<ItemStore>>;

// A cell may already be gone, which leaves its Ref empty, so each is checked first. Clearing the
// list makes a repeated call harmless, and the store does close panels that are already closed.
void DestroyCells(Cells& cells) {
    for (auto& c : cells)
        if (c) engine::Destroy(c->gameObject());
    cells.clear();
}

// A task with nothing to wait for, for panels that finish their work inside OnOpen but still have
// to return one.
platform::Task<void> Done() {
    co_return;
}

// Daily offers (gift rows 9 to 11) and weekly offers (12 to 14).
class PanelPeriodic : public IStorePanel {
public:
    void OnInit(UIStore& store) override {
        if (m_Store) return;
        m_Store = &store;
        SetShown(store.Object(UIStore::kPeriodicCell), false);
    }
    platform::Task<void> OnOpen() override {
        SavePlayerData& player = SavePlayerMgr::Root();
        // On the very first opening both flags are forced on, so all six offers become available
        // whatever the stored dates say.
        if (player.isOfferInit) {
            player.isNewDay = true;
            player.isNewWeek = true;
            player.isOfferInit = false;
            GameDataUtils::SetSecondsStamp("lastWeekTime", GameDataUtils::GetCurDayTotalSeconds());
            // The panel's own day starts now too.
            GameDataUtils::IsNewDay(DayKey());
        } else {
            player.isNewDay = GameDataUtils::IsNewDay(DayKey());
            player.isNewWeek = GameDataUtils::isNewWeek();
        }
        engine::GameObject* tmpl = m_Store->Object(UIStore::kPeriodicCell);
        for (int id = 9; id <= 11; ++id) {
            // Written only on a new day; otherwise the saved value stands, so an offer already
            // taken today stays taken. The flag is set before its cell is made, so the cell can
            // read the new state from the start.
            if (player.isNewDay) player.periodicOfferPackcanGet[id] = true;
            if (auto* c = MakeStoreCell(tmpl, m_Store->Object(UIStore::kDaily), id, StoreItemType::ItemGift))
                m_Cells.emplace_back(c);
        }
        for (int id = 12; id <= 14; ++id) {
            // A new week also sets the purchase count back to zero, which the daily offers above
            // don't do.
            if (player.isNewWeek) {
                player.weeklyOfferGetNum[id] = 0;
                player.periodicOfferPackcanGet[id] = true;
            }
            if (auto* c = MakeStoreCell(tmpl, m_Store->Object(UIStore::kWeekly), id, StoreItemType::ItemGift))
                m_Cells.emplace_back(c);
        }
        return Done();
    }
    // The store calls this only while the panel is the current one, so the cells are refreshed
    // each frame as long as they show.
    void OnUpdate(float) override {
        for (auto& c : m_Cells)
            if (c) c->UpdateUI();
    }
    void OnClose() override { DestroyCells(m_Cells); }

private:
    // The key under which the day check remembers its last day. An object named Shop gives "Shop
    // (Moru.PanelPeriodic)". Renaming the object or changing the suffix changes the key, so the
    // day remembered under the old one no longer counts.
    std::string DayKey() const {
        engine::GameObject* panel = m_Store->Object(UIStore::kPeriodic);
        return (panel ? panel->name() : std::string("PanelPeriodic")) + " (Moru.PanelPeriodic)";
    }
    UIStore* m_Store = nullptr;
    Cells m_Cells;
};

// Net-gift packs, newbie offers and limited offers, unlocked by the occupy war.
class PanelSpecial : public IStorePanel {
public:
    void OnInit(UIStore& store) override {
        if (m_Store) return;
        m_Store = &store;
        SetShown(store.Object(UIStore::kSpecialCell), false);
        // The full size, read once before anything shortens the content; SetHeight and OnClose
        // both work from it.
        if (auto* content = store.Find(UIStore::kSpecialContent)) m_Height = content->sizeOffset();
        // A special offer bought while the panel is open rebuilds it.
        m_OnUpdate.Subscribe<StoreItemUpdateArgs>([this](StoreItemUpdateArgs&) {
            // The subscription outlives each closing, so updates that come while the panel is shut
            // are ignored; the next opening reads the save anyway. Closing first keeps the rebuild
            // from adding a second set of cells. OnOpen is a plain function that has done its work
            // by the time it returns, so its task can be dropped here.
            if (!m_Open) return;
            OnClose();
            OnOpen();
        });
    }
    platform::Task<void> OnOpen() override {
        const SavePlayerData& player = SavePlayerMgr::Root();
        const SaveOccupyData& occupy = player.occupyData;
        engine::GameObject* tmpl = m_Store->Object(UIStore::kSpecialCell);
        engine::GameObject* newbie = m_Store->Object(UIStore::kNewbieLayout);
        engine::GameObject* limited = m_Store->Object(UIStore::kLimitedLayout);
        auto add = [&](Cells& cells, engine::GameObject* layout, int id) {
            if (auto* c = MakeStoreCell(tmpl, layout, id, StoreItemType::ItemGift)) cells.emplace_back(c);
        };
        // The first war stage unlocks the net gifts. States 1 to 3 stand for gift rows 25 to 27,
        // and a row whose state is already set gets no cell.
        if (occupy.maxLevel >= 0 && occupy.smallLevel >= 1) {
            SetShown(m_Store->Object(UIStore::kNewbie), true);
            for (int k = 1; k <= 3; ++k)
                if (!player.netGiftData.GetStates(k)) add(m_Newbie, newbie, 24 + k);
        }
        // A higher war level adds rows 15 to 18 to the newbie section and opens the limited
        // section with rows 19 to 24. Only rows with a purchase count of zero get a cell.
        if (occupy.maxLevel >= 2 && occupy.smallLevel >= 1) {
            SetShown(m_Store->Object(UIStore::kNewbie), true);
            for (int id = 15; id <= 18; ++id)
                if (Count(player, id) == 0) add(m_Newbie, newbie, id);
            SetShown(m_Store->Object(UIStore::kLimited), true);
            for (int id = 19; id <= 24; ++id)
                if (Count(player, id) == 0) add(m_Limited, limited, id);
        } else {
            SetShown(m_Store->Object(UIStore::kLimited), false);
            SetHeight(UIStore::LimitedHeight);
        }
        // Decided after all cells are made, because a section can be unlocked and still be empty
        // once its offers are bought.
        if (m_Newbie.empty()) {
            SetShown(m_Store->Object(UIStore::kNewbie), false);
            SetHeight(UIStore::NewbieAndLimitedHeight);
        } else if (m_Limited.empty()) {
            SetShown(m_Store->Object(UIStore::kLimited), false);
            SetHeight(UIStore::LimitedHeight);
        }
        m_Open = true;
        return Done();
    }
    void OnClose() override {
        DestroyCells(m_Newbie);
        DestroyCells(m_Limited);
        // Back to the full size, so the next opening doesn't inherit a shortened content.
        if (auto* content = m_Store->Find(UIStore::kSpecialContent)) content->SetSizeOffset(m_Height);
        m_Open = false;
    }

private:
    // The save is const here, so a missing id can't be inserted by lookup; it counts as zero
    // purchases and the offer is shown.
    static int Count(const SavePlayerData& player, int id) {
        const auto& counts = player.specialPanelGiftGetNum;
        return counts.contains(id) ? counts.at(id) : 0;
    }
    // Cuts from the full height and not from the current one, so a later call replaces an earlier
    // one. With a full height of 1000, a cut of 200 and then one of 500 leave 500, not 300.
    void SetHeight(float shorter) {
        if (auto* content = m_Store->Find(UIStore::kSpecialContent))
            content->SetSizeOffset(glm::vec2(m_Height.x, m_Height.y - shorter));
    }
    UIStore* m_Store = nullptr;
    Cells m_Newbie, m_Limited;
    glm::vec2 m_Height{0.f};
    bool m_Open = false;
    EventSubscription m_OnUpdate;
};

// Every gift row of one kind, in table order, as store cells.
class PanelBoost : public IStorePanel {
public:
    void OnInit(UIStore& store) override {
        if (m_Store) return;
        m_Store = &store;
        SetShown(store.Object(UIStore::kBoostCell), false);
        SetText(store.Find(UIStore::kBoostDes), FormTips::Text("98494"));
    }
    platform::Task<void> OnOpen() override {
        // The table is walked again on each opening, since closing has destroyed the earlier
        // cells.
        for (const auto* row : DTGiftMgr::Instance().GetDataAll())
            if (row->ProductsType() == ProductsType::BoostPack)
                if (auto* c = MakeStoreCell(m_Store->Object(UIStore::kBoostCell),
                                            m_Store->Object(UIStore::kBoostContent), row->Id(),
                                            StoreItemType::ItemGift))
                    m_Cells.emplace_back(c);
        return Done();
    }
    void OnClose() override { DestroyCells(m_Cells); }

private:
    UIStore* m_Store = nullptr;
    Cells m_Cells;
};

// Every diamond row of the gift table, in table order, as an ItemDiamond cell.
class PanelDiamonds : public IStorePanel {
public:
    void OnInit(UIStore& store) override {
        if (m_Store) return;
        m_Store = &store;
        SetShown(store.Object(UIStore::kDiamondCell), false);
        if (auto* title = store.Find(UIStore::kDiamondTitle)) {
            // The title is a picture whose sprite name comes from the text table. It is resized
            // only when that sprite was found, and otherwise keeps the size from the asset.
            title->SetSpriteName(FormTips::Text("98432"));
            if (title->HasResolvedSprite()) title->SizeToSprite();
        }
    }
    platform::Task<void> OnOpen() override {
        engine::GameObject* tmpl = m_Store->Object(UIStore::kDiamondCell);
        engine::GameObject* content = m_Store->Object(UIStore::kDiamondContent);
        if (tmpl && content)
            for (const auto* row : DTGiftMgr::Instance().GetDataAll()) {
                if (row->ProductsType() != ProductsType::Diamond) continue;
                engine::GameObject* cell = engine::Clone(*tmpl, content, false);
                cell->SetActive(true);
                auto* item = cell->Get<ItemDiamond>();
                if (!item) item = cell->AddComponent<ItemDiamond>();
                item->OnInit(*row);
                item->UpdateUI();
                m_Cells.push_back(cell);
            }
        return Done();
    }
    void OnClose() override {
        for (auto* c : m_Cells)
            engine::Destroy(c);
        // The pointers are raw, so they have to go together with their objects; the store may call
        // OnClose again before the next opening.
        m_Cells.clear();
    }

private:
    UIStore* m_Store = nullptr;
    std::vector<engine::GameObject*> m_Cells;
};

// The two monthly cards, the premium one first.
class PanelAntsClub : public IStorePanel {
public:
    void OnInit(UIStore& store) override {
        if (m_Store) return;
        m_Store = &store;
        SetShown(store.Object(UIStore::kCard), false);
    }
    platform::Task<void> OnOpen() override {
        engine::GameObject* tmpl = m_Store->Object(UIStore::kCard);
        engine::GameObject* layout = m_Store->Object(UIStore::kCardLayout);
        if (tmpl && layout)
            for (int id : {8, 7}) {
                engine::GameObject* cell = engine::Clone(*tmpl, layout, false);
                cell->SetActive(true);
                auto* card = cell->Get<MonthlyCard>();
                if (!card) card = cell->AddComponent<MonthlyCard>();
                card->OnInit(id);
                card->UpdateUI();
                m_Cards.emplace_back(card);
            }
        return Done();
    }
    // The store calls this about once a second, even while another panel shows. The list is empty
    // then, because closing clears it.
    void UpdateCards() {
        for (auto& c : m_Cards)
            if (c) c->UpdateCard();
    }
    void OnClose() override {
        for (auto& c : m_Cards)
            if (c) engine::Destroy(c->gameObject());
        m_Cards.clear();
    }

private:
    UIStore* m_Store = nullptr;
    std::vector<engine::Ref<MonthlyCard>> m_Cards;
};

// The three egg cells and the Store table's goods, one cell a frame.
class PanelExchange : public IStorePanel {
public:
    void OnInit(UIStore& store) override {
        if (m_Store) return;
        m_Store = &store;
        SetShown(store.Object(UIStore::kExchangeCell), false);
        const WidgetPath eggs[] = {UIStore::kEggBasic, UIStore::kEggAdvanced, UIStore::kEggPremium};
        // The egg cells are fixed parts of the form, numbered 0 to 2 in the order of the paths
        // above. They are set up once and kept, so closing the panel tells them to close but
        // doesn't destroy them.
        for (int i = 0; i < 3; ++i)
            if (engine::GameObject* o = store.Object(eggs[i])) {
                ItemEgg* egg = o->Get<ItemEgg>();
                if (!egg) egg = o->AddComponent<ItemEgg>();
                egg->OnInit(i);
                m_Eggs.emplace_back(egg);
            }
        // The bar that each kind of goods goes to. Plants and meat share one bar, and Build leaves
        // out a kind that has no entry here.
        m_Layouts = {{ProductsType::OffLinePlant, UIStore::kResBar},
                     {ProductsType::OffLineMeat, UIStore::kResBar},
                     {ProductsType::AntSpeed, UIStore::kAntSpeedBar},
                     {ProductsType::UpgradeSpeed, UIStore::kUpgradeSpeedBar},
                     {ProductsType::DoubleCarryCapacity, UIStore::kCarryBar}};
    }
    platform::Task<void> OnOpen() override {
        // Stops a build left from an earlier opening. The source is then replaced, because a token
        // from a cancelled one would end the new build at its first check.
        m_Cancel.Cancel();
        m_Cancel = platform::CancelSource();
        platform::Task<void> task = Build(m_Cancel.Token());
        // Build goes back to the store after each wait, so its task is tied to the store.
        task.BindTo(engine::Ref<UIStore>(m_Store));
        return task;
    }
    void OnUpdate(float dt) override {
        for (auto& egg : m_Eggs)
            if (egg) egg->OnUpdate(dt);
    }
    void OnClose() override {
        // A build still running stops before its next cell.
        m_Cancel.Cancel();
        DestroyCells(m_Cells);
        for (auto& egg : m_Eggs)
            if (egg) egg->OnClose();
    }
    size_t CellCount() const { return m_Cells.size(); }

private:
    // Groups the table first and then makes one cell per frame, so a long list doesn't hold up a
    // single frame. The token is taken by value because the coroutine goes on after OnOpen has
    // returned and m_Cancel may have been replaced.
    platform::Task<void> Build(platform::CancelToken token) {
        for (auto& egg : m_Eggs)
            if (egg) egg->OnOpen();
        // Ids by kind, kinds by their first row, rows in table order.
        std::vector<std::pair<ProductsType, std::vector<int>>> byKind;
        // Rows 1, 2 and 3 of kinds A, B and A give A with 1 and 3, then B with 2. A list searched
        // in order keeps the kinds as they first appear, where a map would sort them by enum
        // value.
        for (const auto* row : DTStoreMgr::Instance().GetDataAll()) {
            auto it = std::find_if(byKind.begin(), byKind.end(),
                                   [&](auto& e) { return e.first == row->ProductsType(); });
            if (it == byKind.end()) it = byKind.insert(byKind.end(), {row->ProductsType(), {}});
            it->second.push_back(row->Id());
        }
        for (const auto& [kind, ids] : byKind) {
            auto layout = m_Layouts.find(kind);
            // Skipped before any wait, so a kind without a bar costs no frames.
            if (layout == m_Layouts.end()) continue;
            for (int id : ids) {
                co_await platform::Tasks::NextFrame(token);
                // Checked after the wait and before the cell is made. Without it, a cell could be
                // added after OnClose had emptied the list, and it would stay in the bar.
                if (token.IsCancellationRequested()) co_return;
                if (auto* c = MakeStoreCell(m_Store->Object(UIStore::kExchangeCell),
                                            m_Store->Object(layout->second), id, StoreItemType::ItemStore))
                    m_Cells.emplace_back(c);
            }
        }
    }
    UIStore* m_Store = nullptr;
    std::vector<engine::Ref<ItemEgg>> m_Eggs;
    std::map<ProductsType, WidgetPath> m_Layouts;
    Cells m_Cells;
    platform::CancelSource m_Cancel;
};

// Passes the interface on to PanelEndlessTreasure, which gets its layout object in OnInit and is
// told of each opening.
class PanelTreasure : public IStorePanel {
public:
    void OnInit(UIStore& store) override { m_Panel.OnInit(store.Object(UIStore::kTreasureLayout)); }
    platform::Task<void> OnOpen() override {
        m_Panel.OnOpen();
        return Done();
    }
    // This wrapper makes no cells, so it has none to destroy.
    void OnClose() override {}

private:
    PanelEndlessTreasure m_Panel;
};

} // namespace

void UIStore::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    struct Row {
        const WidgetPath& button;
        const WidgetPath& select;
        const WidgetPath& panel;
        const char* record;
    };
    // By panel number; the treasure has none and comes last.
    const Row rows[Panels] = {{kTabPeriodic, kTabPeriodicSelect, kPeriodic, "OpenPanelPeriodic"},
                              {kTabBoost, kTabBoostSelect, kBoost, "OpenPanelBoost"},
                              {kTabAntsClub, kTabAntsClubSelect, kAntsClub, "OpenPanelAntsClub"},
                              {kTabExchange, kTabExchangeSelect, kExchange, "OpenPanelExchange"},
                              {kTabDiamond, kTabDiamondSelect, kDiamonds, "OpenPanelDimaond"},
                              {kTabSpecial, kTabSpecialSelect, kSpecial, "OpenPanelSpecial"},
                              {kTabTreasure, kTabTreasureSelect, kTreasure, "OpenPanelEndlessTreasure"}};
    // The order must match the rows above and the fixed numbers in OnUpdate, which expects the
    // periodic panel at 0, the monthly cards at 2 and the exchange at 3.
    m_Tabs[0].logic = std::make_shared<PanelPeriodic>();
    m_Tabs[1].logic = std::make_shared<PanelBoost>();
    m_Tabs[2].logic = std::make_shared<PanelAntsClub>();
    m_Tabs[3].logic = std::make_shared<PanelExchange>();
    m_Tabs[4].logic = std::make_shared<PanelDiamonds>();
    m_Tabs[5].logic = std::make_shared<PanelSpecial>();
    m_Tabs[6].logic = std::make_shared<PanelTreasure>();
    for (int i = 0; i < Panels; ++i) {
        Tab& tab = m_Tabs[size_t(i)];
        tab.button = engine::Ref<engine::Button>(Widget<engine::Button>(rows[i].button));
        tab.select = engine::Ref<engine::Image>(Widget<engine::Image>(rows[i].select));
        tab.panel = engine::Ref<engine::GameObject>(Widget<engine::GameObject>(rows[i].panel));
        tab.record = rows[i].record;
        // The index is captured by value, so each button keeps its own panel number.
        if (tab.button) tab.button->OnClick().Add([this, i] { Select(i); });
        // Nothing is selected until the store opens on a panel.
        SetShown(tab.select.Get(), false);
        SetShown(tab.panel.Get(), false);
    }
    if (auto* badge = Widget<engine::GameObject>(kExchangeBadge)) {
        badge->SetActive(false);
        Port<IRedPoints>::Get().Init("shopMainBtn", "freeEgg", badge);
    }
    // The width as designed, from which OnOpen widens the list and to which OnClose returns it.
    if (auto* list = Widget(kTabList)) m_TabListSize = list->sizeOffset();
}

void UIStore::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    const SaveOccupyData& occupy = SavePlayerMgr::Root().occupyData;
    engine::GameObject* special = Widget<engine::GameObject>(kTabSpecial);
    engine::GameObject* list = Widget<engine::GameObject>(kTabList);
    // The same condition that unlocks the first section of the special panel, so its tab appears
    // once there is something to unlock behind it.
    if (occupy.maxLevel >= 0 && occupy.smallLevel >= 1) {
        SetShown(special, true);
        if (special && list) {
            // Moved under the tab list before the count below, so that it is counted and comes
            // first.
            special->transform()->SetParent(list->transform(), false);
            special->transform()->MakeFirstSibling();
        }
    } else {
        SetShown(special, false);
        if (SavePlayerMgr::Instance().isLimitedOfferGetOver())
            SetShown(Widget<engine::GameObject>(kSpecial), false);
    }
    int visible = 0;
    if (list)
        for (size_t i = 0; i < list->ChildCount(); ++i)
            if (list->Child(i)->IsActiveSelf()) ++visible;
    // Six tabs fit the designed width, and each further one adds TabWidth: seven visible tabs add
    // one, eight add two. The sum starts from the stored size, so repeated openings don't add up.
    if (auto* rect = Widget(kTabList); rect && visible >= 7) {
        rect->SetSizeOffset(m_TabListSize + glm::vec2(float(visible) * TabWidth - 6.f * TabWidth, 0.f));
        m_Widened = true;
    }
    // A payload that isn't a std::string gives a null pointer, and the store then opens on panel
    // 0.
    const auto* index = std::any_cast<std::string>(&userData);
    SetDefualToggle(index ? *index : std::string("0"));
    m_OnSwitch.Subscribe<StorePanelSwitchEventArgs>(
        [this](StorePanelSwitchEventArgs& e) { SetDefualToggle(e.index); });
}

void UIStore::OnClose(bool isShutdown, const framework::UserData& userData) {
    for (Tab& tab : m_Tabs) {
        // A panel that was never shown has no store pointer yet, and closing it would use that
        // pointer.
        if (tab.inited) tab.logic->OnClose();
        SetShown(tab.select.Get(), false);
        SetShown(tab.panel.Get(), false);
    }
    // No panel is current any more, which also stops the periodic panel's updates.
    m_Current = -1;
    if (auto* rect = Widget(kTabList); rect && m_Widened) rect->SetSizeOffset(m_TabListSize);
    m_Widened = false;
    m_OnSwitch = {};
    UGuiForm::OnClose(isShutdown, userData);
}

// Accepts the texts 0 to 5; any other text leaves the current selection alone. The treasure,
// number 6, is reached by its button.
void UIStore::SetDefualToggle(const std::string& index) {
    static const char* const numbers[] = {"0", "1", "2", "3", "4", "5"};
    for (int i = 0; i < 6; ++i)
        if (index == numbers[i]) {
            Select(i);
            return;
        }
}

// Null for a number outside the seven panels.
IStorePanel* UIStore::Panel(int number) const {
    return number >= 0 && number < Panels ? m_Tabs[size_t(number)].logic.get() : nullptr;
}

// OpenPanel is a coroutine that uses the form after its wait, so its task is tied to the form.
void UIStore::Select(int number) {
    OpenPanel(number).BindTo(engine::Ref<UIStore>(this));
}

// Closes every panel that was set up, the current one included, so choosing the same tab again
// rebuilds it from the present save. The number is used as an index unchecked and has to be from 0
// to 6, which both callers of Select keep to.
platform::Task<void> UIStore::OpenPanel(int number) {
    for (Tab& tab : m_Tabs) {
        SetShown(tab.select.Get(), false);
        SetShown(tab.panel.Get(), false);
        if (tab.inited) tab.logic->OnClose();
    }
    Tab& tab = m_Tabs[size_t(number)];
    m_Current = number;
    SetShown(tab.select.Get(), true);
    SetShown(tab.panel.Get(), true);
    // Setup waits for the first visit and has to come before OnOpen, which relies on the store
    // pointer and the hidden template.
    if (!tab.inited) {
        tab.logic->OnInit(*this);
        tab.inited = true;
    }
    // The record is written once the panel's task has finished. For the exchange that comes after
    // its frame-by-frame build; the other panels finish within the call.
    co_await tab.logic->OnOpen();
    Port<IGameRecord>::Get().NormalRecord(tab.record);
}

void UIStore::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    m_CardTimer -= elapseSeconds;
    if (m_CardTimer <= 0.f) {
        // Set back to a full second and not added to, so one long frame causes a single update and
        // no burst to catch up.
        m_CardTimer = 1.f;
        // The cast relies on OnInit putting PanelAntsClub at index 2.
        if (m_Tabs[2].inited) static_cast<PanelAntsClub*>(m_Tabs[2].logic.get())->UpdateCards();
    }
    // Runs from the first visit on, even while another tab is open, so the egg cells keep
    // receiving time.
    if (m_Tabs[3].inited) m_Tabs[3].logic->OnUpdate(elapseSeconds);
    if (m_Current == 0) m_Tabs[0].logic->OnUpdate(elapseSeconds);
}

} // namespace Moru
