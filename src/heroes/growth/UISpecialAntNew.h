/*
 * Declares the hero collection page and the row component it is built from. The form keeps its
 * rows in collectViewList and each row keeps its hero cards in gridLst, with parentUI leading back
 * from a row to the form. A row gets its heroes as shared records through InitCollect or
 * RefreshAnt, while item, feed, page and star-up events reach it through its own four handlers.
 * Height() gives a row's extent, and RowGap is the space that goes with it when rows are stacked.
 */
#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "events/EventSubscription.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/UGuiForm.h"
#include "tables/TableEnums.h"
#include "tables/rows/HeroRows.h"

namespace Moru {

// Declarations are enough here because the members reach these types through references, pointers,
// Ref or shared_ptr. UISpecialAntNew must be named early, since the row points at the form that is
// defined after it.
class ItemChangeEventArgs;
class PageEventArgs;
class SaveIllustratedData;
class SaveSpecialAntInfo;
class SpecialAntFeedEventArgs;
class SpecialAntStarUpEventArgs;
class UISpecial;
class UISpecialAntNew;

// clang-format off
#define MORU_UI_COLLECT_VIEW_ITEM_NEW_WIDGETS(W)                                                             \
    W(kTitle, "Title", Text)                                                                                 \
    W(kSubTitle, "SubTitle_Text", Text)                                                                      \
    W(kTitleBG, "TitleBG", Image)                                                                            \
    W(kGrid, "Grid", Rect)                                                                                   \
    W(kCard, "Grid/Card", Image)
// clang-format on

// One row of the hero collection page: a title, and a grid of hero cards that open the
// upgrade panel and follow its feedings, star-ups and page turns.
class UICollectViewItemNew : public engine::ComponentT<UICollectViewItemNew> {
public:
    // Below the row's own object.
    MORU_FORM_WIDGETS(MORU_UI_COLLECT_VIEW_ITEM_NEW_WIDGETS);

    using HeroList = std::vector<std::shared_ptr<SaveSpecialAntInfo>>;

    engine::Ref<engine::GameObject> grid;
    engine::Ref<engine::Text> title;
    engine::Ref<UISpecial> spiritItem;
    std::vector<engine::Ref<UISpecial>> gridLst;
    // A plain pointer, unlike the Refs around it: it neither owns the form nor turns null when the
    // form goes away, so it must not be followed after that.
    UISpecialAntNew* parentUI = nullptr;
    glm::vec2 oriSubTilePos{0.f};
    glm::vec2 oriGridPos{0.f};
    int rowNum = 1;
    float height = 0.f;
    QualityType qualityType = QualityType::None;
    engine::Ref<engine::GameObject> subTitle;
    bool unLockState = false;

    float Height() const { return height; }
    // The list is taken by value, so the row may reorder or trim it without touching the caller's
    // list. The hero records inside stay shared.
    void InitCollect(HeroList heroes, bool isUnlock);
    void RefreshAnt(const HeroList& heroes);
    void RefreshRedPoint(UISpecial* card);
    void SetTitleTxt(QualityType quality, bool isFirstLock);
    void ExtendedPicture();

    void ItemChangeEvent(const void* sender, ItemChangeEventArgs& e);
    void SpecialAntFeedEvent(const void* sender, SpecialAntFeedEventArgs& e);
    void PageEvent(const void* sender, PageEventArgs& e);
    void StarUpEvent(const void* sender, SpecialAntStarUpEventArgs& e);

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnCard(UISpecial* card);
    // Held as members so that a subscription outlives the method that makes it.
    EventSubscription m_OnItem, m_OnFeed, m_OnPage, m_OnStarUp;
};

// clang-format off
#define MORU_UI_SPECIAL_ANT_NEW_WIDGETS(W)                                                                   \
    W(kBG, "BG", Rect)                                                                                       \
    W(kCollectView, "BG/CollectView", Rect)                                                                  \
    W(kContent, "BG/CollectView/Mask/ScrollView/Content", Rect)                                              \
    W(kRowTemplate, "BG/CollectView/CollectViewItem", Rect)
// clang-format on

// The hero collection page (form 405, asset "UISpecialAntNew"): the heroes owned, then
// previews of those still to collect in a Rare, an Epic and a Legend row.
class UISpecialAntNew : public engine::ComponentT<UISpecialAntNew, UGuiForm> {
public:
    // The paths share the "BG" prefix, so renaming that object in the asset breaks all four
    // lookups at once.
    MORU_FORM_WIDGETS(MORU_UI_SPECIAL_ANT_NEW_WIDGETS);

    // Space between rows, and below the last one.
    static constexpr float RowGap = 150.f;
    static constexpr float ContentMargin = 200.f;

    int nowCollectNum = 0;
    int nextCollectNum = 50;
    engine::Ref<engine::GameObject> BG;
    engine::Ref<engine::GameObject> CollectView;
    engine::Ref<engine::GameObject> CollectViec_Content;
    // Borrowed, read-only table rows; the page must not delete them.
    std::vector<const Rows::DRSpecialAnt*> drs;
    engine::Ref<UICollectViewItemNew> CollectViewItem;
    std::vector<engine::Ref<UICollectViewItemNew>> collectViewList;
    SaveIllustratedData* saveAntCollectData = nullptr;

    void RefreshCollect();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
};

} // namespace Moru
