/*
 * Holds the cards of a form that shows items in four groups, with a toggle, a grid and a red point
 * for each group. A group's card list and its grid belong together through Slot(), which turns the
 * group into the index that both arrays share. Cards are refreshed and used per group, and a
 * use-item event subscription reports back to the form. The widget macro ties each name to a node
 * path in the form's asset, so a node renamed in one place has to be renamed in the other.
 */
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"
#include "tables/TableEnums.h"

namespace engine {
class GameObject;
class ScrollView;
} // namespace engine

namespace Moru {

class UIProp;
class UseItemEventArgs;

// clang-format off
#define MORU_UI_BAG_WIDGETS(W)                                                                               \
    W(kMask, "BG/Mask", ScrollView)                                                                          \
    W(kResourceGrid, "BG/Mask/ResourceGrid", Rect)                                                           \
    W(kSpeedUpGrid, "BG/Mask/SpeedUpGrid", Rect)                                                             \
    W(kAntGrid, "BG/Mask/AntGrid", Rect)                                                                     \
    W(kSpecialGrid, "BG/Mask/SpecialGrid", Rect)                                                             \
    W(kProp, "BG/prop", Rect)                                                                                \
    W(kTogglePanel, "BG/TogglePanel", Rect)                                                                  \
    W(kToggle01, "BG/TogglePanel/Toggle01", Toggle)                                                          \
    W(kToggle02, "BG/TogglePanel/Toggle02", Toggle)                                                          \
    W(kToggle03, "BG/TogglePanel/Toggle03", Toggle)                                                          \
    W(kToggle04, "BG/TogglePanel/Toggle04", Toggle)                                                          \
    W(kRedPoint01, "BG/TogglePanel/Toggle01/RedPoint", Object)                                               \
    W(kRedPoint02, "BG/TogglePanel/Toggle02/RedPoint", Object)                                               \
    W(kRedPoint03, "BG/TogglePanel/Toggle03/RedPoint", Object)                                               \
    W(kRedPoint04, "BG/TogglePanel/Toggle04/RedPoint", Object)                                               \
    W(kClose, "BG/Close", Button)
// clang-format on

// The bag (252): the items held, one tab per item group. Resource items are used through
// the count picker, ant and special items one at a time from their card; a used-up card
// slides away. New marks clear when their tab is left.
class UIBag : public engine::ComponentT<UIBag, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_BAG_WIDGETS);
    // Sizes both arrays and is the divisor in Slot(), so a further group needs a new value here as
    // well as its own grid, toggle and red point in the widget list.
    static constexpr int GroupCount = 4;
    static constexpr float SlideX = -1000.f;

    ItemGroupType groupType = ItemGroupType::Resource;
    ItemGroupType lastGroupType = ItemGroupType::Resource;
    // One list per group, reached through Props() and not by the raw group value: Resource, which
    // is 1, has its cards at index 0.
    std::array<std::vector<engine::Ref<UIProp>>, GroupCount> propLists;

    // The cards of a group (Resource 1 to Special 4).
    std::vector<engine::Ref<UIProp>>& Props(ItemGroupType group) { return propLists[Slot(group)]; }
    void RefreshProps(ItemGroupType group);
    void UseProp(UIProp* prop, ItemGroupType group);
    void OnToggle(int tab);
    void CloseBag();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    // Groups count from 1 and the arrays from 0, so Resource (1) gives 0 and Special (4) gives 3.
    // The remainder keeps the index inside the arrays for other values too: 5 wraps to 0, while 0
    // turns into the largest size_t and wraps to 3.
    static size_t Slot(ItemGroupType group) { return size_t(int(group) - 1) % GroupCount; }
    engine::GameObject* Grid(ItemGroupType group) const { return m_Grids[Slot(group)].Get(); }
    // Only the group's grid shows, as the scroll view's content.
    void ShowGroup(ItemGroupType group);
    void OnUseItem(UseItemEventArgs& e);
    void UpdateProp(int itemId, ItemGroupType group, UIProp* prop);
    void MarkSeen(ItemGroupType group);
    void ShowBadge(UIProp* prop, bool on);
    // Kept in the same order as propLists, since Slot() indexes both.
    std::array<engine::Ref<engine::GameObject>, GroupCount> m_Grids;
    engine::Ref<engine::GameObject> m_Template;
    engine::Ref<engine::ScrollView> m_Scroll;
    EventSubscription m_OnUse;
};

} // namespace Moru
