#pragma once
#include <functional>
#include <map>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "meta/passes/UICollectSpiritInfoView.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/UGuiForm.h"
#include "tables/TableEnums.h"
#include "tables/rows/HeroRows.h"

namespace Moru {

class SaveIllustratedData;
class UIIllustrated;

// clang-format off
#define MORU_UI_COLLECT_SPIRIT_ITEM_WIDGETS(W)                                                               \
    W(kIcon, "Icon", Image)                                                                                  \
    W(kNameTxt, "NameTxt", Text)                                                                             \
    W(kTypeBG, "TypeBG", Image)                                                                              \
    W(kTypeIcon, "TypeBG/TypeIcon", Image)                                                                   \
    W(kNewTips, "newTips", Image)                                                                            \
    W(kLockMask, "lockMask", Image)                                                                          \
    W(kLockTxt, "lockMask/lockTxt", Text)
// clang-format on

// One hero card of the collection book: its portrait and name in colour once the hero
// was ever owned, greyed under a lock before; a badge while its reward waits.
class UICollectSpiritItem : public engine::ComponentT<UICollectSpiritItem> {
public:
    // Below the card's own object, whose image is the card's background and whose button
    // is its tap.
    MORU_FORM_WIDGETS(MORU_UI_COLLECT_SPIRIT_ITEM_WIDGETS);

    int Id = 0;
    engine::Ref<engine::Image> ant_BG;
    engine::Ref<engine::Image> ant_Icon;
    engine::Ref<engine::Text> NameTxt;
    engine::Ref<engine::Image> antType_Icon;
    engine::Ref<engine::GameObject> newTips;
    engine::Ref<engine::GameObject> lockMash;
    engine::Ref<engine::Text> lockText;
    engine::Ref<engine::Button> button;
    SaveIllustratedData* saveAntCollectData = nullptr;
    TaskState state = TaskState::None;

    void SetItemInfo(const Rows::DRSpecialAnt& data);
    void SetQualityType(QualityType quality, const std::string& name);
    void SetSpecialAntType(SpecialAntType type);
    void RefreshRedPoint();
    void OnClickEvent(std::function<void()> action);

    void OnCreate() override;
};

// clang-format off
#define MORU_UI_COLLECT_VIEW_ITEM_WIDGETS(W)                                                                 \
    W(kTitle, "Title", Text)                                                                                 \
    W(kGrid, "Grid", Rect)                                                                                   \
    W(kCard, "Grid/Card", Button)
// clang-format on

// One quality group of the book: its title and a grid of its heroes' cards, as tall as
// its rows of cards.
class UICollectViewItem : public engine::ComponentT<UICollectViewItem> {
public:
    // Below the group's own object.
    MORU_FORM_WIDGETS(MORU_UI_COLLECT_VIEW_ITEM_WIDGETS);

    engine::Ref<engine::GameObject> grid;
    engine::Ref<engine::Text> title;
    engine::Ref<UICollectSpiritItem> spiritItem;
    std::vector<engine::Ref<UICollectSpiritItem>> items;
    int rowNum = 1;

    void SetUiIllustrated(UIIllustrated* form) { _uiIllustrated = form; }
    float Height() const { return height; }

    void SetItemInfo(QualityType type, const std::vector<const Rows::DRSpecialAnt*>& drsList);
    void SetQualityTypeTxt(QualityType type);
    void RefreshAnt(const std::vector<const Rows::DRSpecialAnt*>& drsList);
    void ExtendedPicture();

    // Cards per row of a grid: as many cells and spacings as its width holds inside its
    // margins, at least one.
    static int CardsPerRow(float width, float left, float right, float cell, float spacing);

    void OnCreate() override;

private:
    engine::Ref<UIIllustrated> _uiIllustrated;
    float height = 0.f;
};

// clang-format off
#define MORU_UI_ILLUSTRATED_WIDGETS(W)                                                                       \
    W(kBG, "BG", Rect)                                                                                       \
    W(kClose, "BG/Close", Button)                                                                            \
    W(kRewardView, "rewardView", Rect)                                                                       \
    W(kCollectBar, "BG/CollectProgress/CollectBar", Image)                                                   \
    W(kCollectTxt, "BG/CollectProgress/CollectTxt", Text)                                                    \
    W(kCollectIcon, "BG/CollectProgress/Icon", Image)                                                        \
    W(kCollectBtn, "BG/CollectProgress/CollectBtn", Button)                                                  \
    W(kCollectRedPoint, "BG/CollectProgress/CollectBtn/RedPoint", Image)                                     \
    W(kCollectView, "BG/CollectView", Rect)                                                                  \
    W(kScrollView, "BG/CollectView/Mask/ScrollView", ScrollView)                                             \
    W(kContent, "BG/CollectView/Mask/ScrollView/Content", Rect)                                              \
    W(kGroupTemplate, "BG/CollectView/CollectViewItem", Rect)                                                \
    W(kAntInfoView, "BG/AntInfoView", Rect)
// clang-format on

// The hero collection book (form 429): every hero of the table as a card, grouped by
// quality from Myth down to Rare, a bar of heroes collected towards the next step of the
// collection pass, and the hero info view a card opens.
class UIIllustrated : public engine::ComponentT<UIIllustrated, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_ILLUSTRATED_WIDGETS, UICollectSpiritInfoView::WidgetPaths());

    int nowCollectNum = 0;
    int nextCollectNum = 50;
    engine::Ref<engine::GameObject> BG;
    engine::Ref<engine::Image> CollectBar;
    engine::Ref<engine::Image> CollectIcon;
    engine::Ref<engine::Text> CollectTxt;
    engine::Ref<engine::GameObject> CollectView;
    engine::Ref<engine::GameObject> CollectViec_Content;
    std::vector<const Rows::DRSpecialAnt*> drs;
    engine::Ref<UICollectViewItem> CollectViewItem;
    std::vector<engine::Ref<UICollectViewItem>> collectViewList;
    std::map<QualityType, std::vector<const Rows::DRSpecialAnt*>> drsDic;
    engine::Ref<UICollectSpiritInfoView> AntInfoView;
    engine::Ref<engine::GameObject> rewardView;
    SaveIllustratedData* saveAntCollectData = nullptr;

    // The bar's fill between the threshold reached and the next: full from the next on.
    static float CollectFill(int now, int pre, int next);

    void RefreshCollect();
    void RefreshCollectNum();
    void ShowAntInfoView(const Rows::DRSpecialAnt& data, UICollectSpiritItem* collectItem);
    void showRewardView();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
};

} // namespace Moru
