/*
 * Declares the store form and the contract its panels follow. A widget list pairs constants with
 * paths and kinds, and the form looks them up through Find and Object, which are public so that
 * panels can reach the form's widgets. Each of the seven entries in m_Tabs ties a tab's button and
 * selection mark to a panel object and the IStorePanel that drives it. A panel receives the store
 * in OnInit and is then worked through OnOpen, OnUpdate and OnClose. The panel number is the
 * shared key: it indexes m_Tabs, is held in m_Current and is what Select, OpenPanel and Panel
 * take.
 */
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "meta/shop/EndlessTreasure.h"
#include "meta/shop/StoreCells.h"
#include "platform/Task.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

// Declared ahead of its definition because IStorePanel::OnInit takes the store by reference, while
// UIStore in turn holds pointers to IStorePanel.
class UIStore;

// clang-format off
#define MORU_UI_STORE_WIDGETS(W)                                                                             \
    W(kTabList, "BG/Btns/Scroll View/Viewport/Content", Rect)                                                \
    W(kTabPeriodic, "BG/Btns/Scroll View/Viewport/Content/btnPeriodic", Button)                          \
    W(kTabPeriodicSelect, "BG/Btns/Scroll View/Viewport/Content/btnPeriodic/imgSelect", Image)           \
    W(kTabAntsClub, "BG/Btns/Scroll View/Viewport/Content/btnAntsClub", Button)                          \
    W(kTabAntsClubSelect, "BG/Btns/Scroll View/Viewport/Content/btnAntsClub/imgSelect", Image)           \
    W(kTabDiamond, "BG/Btns/Scroll View/Viewport/Content/btnDiamond", Button)                            \
    W(kTabDiamondSelect, "BG/Btns/Scroll View/Viewport/Content/btnDiamond/imgSelect", Image)             \
    W(kTabExchange, "BG/Btns/Scroll View/Viewport/Content/btnExchange", Button)                          \
    W(kTabExchangeSelect, "BG/Btns/Scroll View/Viewport/Content/btnExchange/imgSelect", Image)           \
    W(kExchangeBadge, "BG/Btns/Scroll View/Viewport/Content/btnExchange/RedPoint", Image)                    \
    W(kTabBoost, "BG/Btns/Scroll View/Viewport/Content/btnBoost", Button)                                \
    W(kTabBoostSelect, "BG/Btns/Scroll View/Viewport/Content/btnBoost/imgSelect", Image)                 \
    W(kTabTreasure, "BG/Btns/Scroll View/Viewport/Content/btnTreasure", Button)                          \
    W(kTabTreasureSelect, "BG/Btns/Scroll View/Viewport/Content/btnTreasure/imgSelect", Image)           \
    W(kTabSpecial, "BG/Btns/btnSpecial", Button)                                                             \
    W(kTabSpecialSelect, "BG/Btns/btnSpecial/imgSelect", Image)                                              \
    W(kPeriodic, "BG/Panels/PanelPeriodic", Rect)                                                            \
    W(kPeriodicCell, "BG/Panels/PanelPeriodic/itemStore", Button)                                            \
    W(kDaily, "BG/Panels/PanelPeriodic/Scroll View/Viewport/Content/DailyOffer/Layout", Rect)                \
    W(kWeekly, "BG/Panels/PanelPeriodic/Scroll View/Viewport/Content/WeeklyOffer/Layout", Rect)              \
    W(kSpecial, "BG/Panels/PanelSpecial", Rect)                                                              \
    W(kSpecialCell, "BG/Panels/PanelSpecial/itemStore", Button)                                              \
    W(kSpecialContent, "BG/Panels/PanelSpecial/Scroll View/Viewport/Content", Rect)                          \
    W(kNewbie, "BG/Panels/PanelSpecial/Scroll View/Viewport/Content/NewbieOffer", Rect)                      \
    W(kNewbieLayout, "BG/Panels/PanelSpecial/Scroll View/Viewport/Content/NewbieOffer/Layout", Rect)         \
    W(kLimited, "BG/Panels/PanelSpecial/Scroll View/Viewport/Content/LimitedTimeOffer", Rect)                \
    W(kLimitedLayout, "BG/Panels/PanelSpecial/Scroll View/Viewport/Content/LimitedTimeOffer/Layout", Rect)   \
    W(kBoost, "BG/Panels/PanelBoost", Rect)                                                                  \
    W(kBoostCell, "BG/Panels/PanelBoost/itemStore", Button)                                                  \
    W(kBoostContent, "BG/Panels/PanelBoost/Scroll View/Viewport/Content", Rect)                              \
    W(kBoostDes, "BG/Panels/PanelBoost/txtDes", Text)                                                        \
    W(kDiamonds, "BG/Panels/PanelDiamonds", Rect)                                                            \
    W(kDiamondCell, "BG/Panels/PanelDiamonds/itemDiamond", Rect)                                             \
    W(kDiamondContent, "BG/Panels/PanelDiamonds/Scroll View/Viewport/Content", Rect)                         \
    W(kDiamondTitle, "BG/Panels/PanelDiamonds/imgTitle", Image)                                              \
    W(kAntsClub, "BG/Panels/PanelAntsClub", Rect)                                                            \
    W(kCard, "BG/Panels/PanelAntsClub/Card", Image)                                                          \
    W(kCardLayout, "BG/Panels/PanelAntsClub/Layout", Rect)                                                   \
    W(kExchange, "BG/Panels/PanelExchange", Rect)                                                            \
    W(kExchangeCell, "BG/Panels/PanelExchange/itemStore", Button)                                            \
    W(kEggBasic, "BG/Panels/PanelExchange/Scroll View/Viewport/Content/EggBar/Layout/eggBasci", Rect)        \
    W(kEggAdvanced, "BG/Panels/PanelExchange/Scroll View/Viewport/Content/EggBar/Layout/eggAdvanced", Rect)  \
    W(kEggPremium, "BG/Panels/PanelExchange/Scroll View/Viewport/Content/EggBar/Layout/eggPremium", Rect)    \
    W(kResBar, "BG/Panels/PanelExchange/Scroll View/Viewport/Content/ResBar/Layout", Rect)                   \
    W(kAntSpeedBar, "BG/Panels/PanelExchange/Scroll View/Viewport/Content/AntSpeedBar/Layout", Rect)         \
    W(kUpgradeSpeedBar, "BG/Panels/PanelExchange/Scroll View/Viewport/Content/UpgradeSpeedBar/Layout", Rect) \
    W(kCarryBar, "BG/Panels/PanelExchange/Scroll View/Viewport/Content/DoubleCarryCapaciyBar/Layout", Rect)  \
    W(kTreasure, "BG/Panels/PanelEndlessTreasure", Rect)                                                     \
    W(kTreasureLayout, "BG/Panels/PanelEndlessTreasure/Layout", Rect)
// clang-format on

// One panel of the store: set up once, built on opening, refreshed each frame while
// open, emptied on closing.
class IStorePanel {
public:
    // Lets a panel be destroyed through a pointer to this interface, whatever its concrete class.
    virtual ~IStorePanel() = default;
    // The later calls do not pass the store again, so a panel that needs widgets while open must
    // keep this reference or what it looked up here.
    virtual void OnInit(UIStore& store) = 0;
    // Being a task, the build need not be finished when the call returns. Neither OnUpdate nor
    // OnClose is told whether it has finished, so an override that waits must cope with being
    // updated or closed half built.
    virtual platform::Task<void> OnOpen() = 0;
    // Not pure, unlike its neighbours: a panel with nothing that changes over time can leave it
    // out. The cast only quiets the unused parameter warning.
    virtual void OnUpdate(float deltaTime) { (void)deltaTime; }
    // Pure, so a concrete panel has to say how it gives back what OnOpen built, even if that is
    // nothing.
    virtual void OnClose() = 0;
};

// The store (asset "UIStore", opened as form 447 with an optional panel number as text):
// seven tabs, each showing a panel of offers.
class UIStore : public engine::ComponentT<UIStore, UGuiForm> {
public:
    // Turns the list above into the form's widget constants. The paths are plain text naming
    // objects in the asset, so odd spellings such as eggBasci or DoubleCarryCapaciyBar have to
    // change in both places or not at all. The kind in the third column decides which component
    // type a lookup returns.
    MORU_FORM_WIDGETS(MORU_UI_STORE_WIDGETS);
    // Fixes the size of m_Tabs, so valid panel numbers run from 0 to 6. A new panel needs this
    // raised together with its tab.
    static constexpr int Panels = 7;
    static constexpr float TabWidth = 200.f;
    // The heights of the special panel's two sections.
    static constexpr float LimitedHeight = 1087.2f, NewbieAndLimitedHeight = 1581.2f;

    // "0" to "5" select the panel of that number; other texts select none.
    void SetDefualToggle(const std::string& index);
    // The panel shown now (its number, 6 for the treasure), or -1.
    int CurrentPanel() const { return m_Current; }
    // The pointer is borrowed: the tab's shared_ptr owns the panel, so callers must not delete it.
    IStorePanel* Panel(int number) const;

    // For a plain path the caller names the component type. UIStorePopup tests what the same kind
    // of lookup returns for null before dereferencing it, and users of this one should too.
    template <class T> T* Find(const WidgetPath& w) const { return Widget<T>(w); }
    // For a declared widget the kind K is deduced from the constant, so the return type follows
    // the list: kBoostDes gives a text, kCard an image.
    template <WidgetKind K> auto* Find(const DeclaredWidget<K>& w) const { return Widget(w); }
    // Gives the object itself instead of one of its components, which is the type MakeStoreCell
    // takes for both its template and its layout.
    engine::GameObject* Object(const WidgetPath& w) const { return Widget<engine::GameObject>(w); }

    void OnInit(const framework::UserData& userData) override;
    // The optional panel number travels in userData; it is text, the same form SetDefualToggle
    // takes.
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    // What one panel number stands for. The engine objects are held by Ref, which tests false once
    // its object is gone, whereas the panel logic is owned.
    struct Tab {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> select;
        engine::Ref<engine::GameObject> panel;
        std::shared_ptr<IStorePanel> logic;
        // Kept per tab, because panels are set up one by one and the set-up of one says nothing
        // about the others.
        bool inited = false;
        // A bare pointer without an initial value: it must be set before it is read, and to text
        // that outlives the tab, such as a string literal.
        const char* record;
    };
    void Select(int number);
    // Takes the number as an argument instead of relying on m_Current, which another selection can
    // change while this task is waiting.
    platform::Task<void> OpenPanel(int number);

    std::array<Tab, Panels> m_Tabs; // by panel number, the treasure last
    // Starts at -1, meaning no panel, so it has to be checked before it is used as an index into
    // m_Tabs.
    int m_Current = -1;
    float m_CardTimer = 1.f;
    glm::vec2 m_TabListSize{0.f};
    bool m_Widened = false;
    EventSubscription m_OnSwitch;
};

// A store cell cloned from a panel's hidden template into a layout.
ItemStore* MakeStoreCell(engine::GameObject* tmpl, engine::GameObject* layout, int id, StoreItemType kind);

} // namespace Moru
