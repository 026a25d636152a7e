/*
 * Declares the fragment panel, its grid item and the interface through which the panel notifies
 * its host. The widget macros list child paths, which OnCreate resolves into weak references, and
 * the methods test those before use. UIFragment owns the flow from list to popup to synthesis,
 * while UIFragmentAnt just displays one entry and forwards clicks to the action it was given. Both
 * work on entries shared with the save, not on copies.
 */
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

// Forward declarations are enough here, since the header uses these types through pointers and
// references.
class SaveAntFragmentInfo;
class SaveSpecialAntFragmentData;

// The roster that hosts the fragment panel: it rebuilds its cards when the panel closes.
class IFragmentHost {
public:
    virtual ~IFragmentHost() = default;
    // Called by the close button just before the panel hides itself.
    virtual void RefreshAnt() = 0;
};

// clang-format off
#define MORU_UI_FRAGMENT_ANT_WIDGETS(W)                                                                      \
    W(kIcon, "Icon", Button)                                                                                 \
    W(kNameTxt, "NameTxt", Text)                                                                             \
    W(kNumTxt, "NumTxt", Text)                                                                               \
    W(kStarGrid, "StarGrid", Rect)                                                                           \
    W(kStar1, "StarGrid/Star1", Image)                                                                       \
    W(kStar2, "StarGrid/Star2", Image)                                                                       \
    W(kStar3, "StarGrid/Star3", Image)                                                                       \
    W(kStar4, "StarGrid/Star4", Image)                                                                       \
    W(kStar5, "StarGrid/Star5", Image)                                                                       \
    W(kMsgTxt, "MsgTxt", Text)                                                                               \
    W(kRedPoint, "RedPoint", Image)                                                                          \
    W(kRedPointTxt, "RedPoint/NumTxt", Text)
// clang-format on

// One fragment entry shown as an item: hero piece icon, name, count and star row.
class UIFragmentAnt : public engine::ComponentT<UIFragmentAnt> {
public:
    // Below the item's own object; "MsgTxt" may be missing.
    MORU_FORM_WIDGETS(MORU_UI_FRAGMENT_ANT_WIDGETS);

    engine::Ref<engine::Image> icon;
    // Each of these may be null if its widget is absent, and SetInfo then skips that text.
    engine::Ref<engine::Text> nameTxt, numTxt, msgTxt;
    engine::Ref<engine::GameObject> starGrid, redPointObj;
    engine::Ref<engine::Button> button;
    // Stays null when the item has no button, because OnCreate returns before looking for it.
    engine::Ref<engine::PointerHooks> eventTrigger;
    // Shared with the save's fragment list, so it can outlive its place in that list.
    std::shared_ptr<SaveAntFragmentInfo> info;

    const std::shared_ptr<SaveAntFragmentInfo>& Info() const { return info; }
    void SetInfo(std::shared_ptr<SaveAntFragmentInfo> entry);
    void SetStarNum(int stars);
    // The count is the number of heroes that can be made, not the number of fragments.
    void SetRedPoint(bool shown, int count);
    // Replaces the former action, so an item has one action at a time.
    void OnButtonEvent(std::function<void()> action);

    void OnCreate() override;
};

// clang-format off
#define MORU_UI_FRAGMENT_WIDGETS(W)                                                                          \
    W(kGrid, "BG01/Mask/Grid", Rect)                                                                         \
    W(kTemplate, "BG01/UIFragmentAnt", Image)                                                                \
    W(kClose, "BG01/Close", Button)                                                                          \
    W(kBG02, "BG02", Button)                                                                                 \
    W(kPanelAnt, "BG02/Info/UIFragmentAnt", Image)                                                           \
    W(kButton, "BG02/Info/Button", Button)                                                                   \
    W(kNumTxt, "BG02/Info/NumTxt", RichText)                                                                 \
    W(kMsg, "BG02/Msg", Text)                                                                                \
    W(kTips, "BG02/Tips", Text)
// clang-format on

// The fragment panel of the hero roster: every fragment entry, ready ones first, and the
// synthesis that turns enough fragments into a hero.
class UIFragment : public engine::ComponentT<UIFragment> {
public:
    MORU_FORM_WIDGETS(MORU_UI_FRAGMENT_WIDGETS);

    // Fragment cost of the entry last opened in the popup. It is 0 until OpenSynthetisePanel sets
    // it, and both the count text and the spending read it.
    int num = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> BG02, grid;
    // uiAnt is the hidden template that the grid items are copied from; uiAnt02 is the fixed item
    // inside the popup and is not part of uiAntList.
    engine::Ref<UIFragmentAnt> uiAnt, uiAnt02;
    engine::Ref<engine::RichText> numTxt;
    engine::Ref<engine::Text> msgTxt, tipsTxt;
    // Built by Refresh in the order of the save's list. A synthesis that uses up an entry removes
    // its item from here and the entry from the list together.
    std::vector<engine::Ref<UIFragmentAnt>> uiAntList;
    // Borrowed from the hero manager in OnCreate. OnEnabled does nothing while it is null, but
    // Refresh and SortFragment expect it to be set.
    SaveSpecialAntFragmentData* saveData = nullptr;
    // Not owned and not set by this class; null is allowed and means nobody is told when the panel
    // closes.
    IFragmentHost* uiSpecialAnt_new = nullptr;

    void SortFragment();
    // Rebuilds the items from the list as it stands, without sorting it.
    void Refresh();
    static bool IsCanSyn(const SaveAntFragmentInfo& entry);
    static int SynNum(const SaveAntFragmentInfo& entry);
    // a ranks before b: synthesizable, then quality, star, count (higher first), id (lower).
    static bool RanksBefore(const SaveAntFragmentInfo& a, const SaveAntFragmentInfo& b);
    void OpenSynthetisePanel(UIFragmentAnt* item, std::shared_ptr<SaveAntFragmentInfo> entry);
    // Expects OpenSynthetisePanel to have run for the same entry, because it charges num. A null
    // item is accepted and skips the updates of the grid item.
    void OnSynthetise(UIFragmentAnt* item, std::shared_ptr<SaveAntFragmentInfo> entry);
    void GetSwapIndex(const std::shared_ptr<SaveAntFragmentInfo>& entry);

    void OnCreate() override;
    void OnEnabled() override;

private:
    void CountText(const SaveAntFragmentInfo& entry);
    void FloatTip(const std::string& text, const glm::vec4& colour);
};

} // namespace Moru
