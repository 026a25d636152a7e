#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "platform/Tween.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

class SaveSpecialAntData;
class SaveSpecialAntInfo;
class UISpecial;
class UIStarUp_new;

// clang-format off
#define MORU_UI_SPECIAL_ANT_WIDGETS_NEW(W)                                                                   \
    W(kClose, "BG/Close", Button)                                                                            \
    W(kAnt, "BG/Ant", Image)                                                                                 \
    W(kMask, "BG/List/Mask", Rect)                                                                           \
    W(kGrid, "BG/List/Mask/Grid", Rect)                                                                      \
    W(kSelectImg, "BG/SelectImg", Image)                                                                     \
    W(kInfo, "BG/Info", Rect)                                                                                \
    W(kRawImg, "BG/Info/RawImage", RawImage)                                                                 \
    W(kFeedBtn, "BG/Info/FeedBtn", Button)                                                                   \
    W(kFeedNumTxt, "BG/Info/FeedBtn/NumTxt", Text)                                                           \
    W(kFragmentBtn, "BG/Info/FragmentBtn", Button)                                                           \
    W(kFragmentRedPoint, "BG/Info/FragmentBtn/RedPoint", Image)                                              \
    W(kFragmentRedNum, "BG/Info/FragmentBtn/RedPoint/NumTxt", Text)                                          \
    W(kStarBtn, "BG/Info/StarBtn", Button)                                                                   \
    W(kStarRedPoint, "BG/Info/StarBtn/RedPoint", Image)                                                      \
    W(kNameTxt, "BG/Info/NameTxt", Text)                                                                     \
    W(kDEFTxt, "BG/Info/DEFTxt", Text)                                                                       \
    W(kATKTxt, "BG/Info/ATKTxt", Text)                                                                       \
    W(kHPTxt, "BG/Info/HPTxt", Text)                                                                         \
    W(kCETxt, "BG/Info/CETxt", Text)                                                                         \
    W(kQualityTxt, "BG/Info/QualityTxt", RichText)                                                           \
    W(kTogglePanel, "BG/TogglePanel", Rect)                                                                  \
    W(kToggle01, "BG/TogglePanel/Toggle01", Toggle)                                                          \
    W(kToggle02, "BG/TogglePanel/Toggle02", Toggle)                                                          \
    W(kToggle03, "BG/TogglePanel/Toggle03", Toggle)                                                          \
    W(kToggle04, "BG/TogglePanel/Toggle04", Toggle)                                                          \
    W(kFragment, "Fragment", Rect)                                                                           \
    W(kStar, "Star", Rect)                                                                                   \
    W(kBreakStar, "BreakStar", Rect)                                                                         \
    W(kStarLight, "StarLight", Rect)
// clang-format on

// The older hero roster: one card per hero kind with its copy count, a class filter, the
// selected hero's stats and the host of the fragment, merge star-up, star-up result and
// star-light panels. No form id names it; it opens by its asset name (kAsset) through the
// form service, as tests and developer builds do.
class UISpecialAnt_new : public engine::ComponentT<UISpecialAnt_new, UGuiForm> {
public:
    static constexpr const char* kAsset = "UISpecialAnt_new";

    MORU_FORM_WIDGETS(MORU_UI_SPECIAL_ANT_WIDGETS_NEW);

    // A release this soon after the press counts as a tap on the feed button.
    static constexpr double TapSeconds = 0.4;
    // The grid shows this many rows of this many cards before it grows.
    static constexpr int MinRows = 3, RowCount = 4;

    using HeroList = std::vector<std::shared_ptr<SaveSpecialAntInfo>>;

    bool isPointDown = false;
    double clickTime = 0.0;
    engine::Ref<engine::RawImage> antRawImg;
    engine::Ref<engine::Button> feedBtn, fragmentBtn, starBtn;
    engine::Ref<UISpecial> ant;
    engine::Ref<engine::GameObject> mask, grid;
    engine::Ref<engine::GameObject> selectImg;
    engine::Ref<engine::GameObject> antInfoTF;
    engine::Ref<engine::GameObject> starRedPoint;
    engine::Ref<engine::Toggle> toggle01, toggle02, toggle03, toggle04;
    engine::Ref<engine::Text> nameTxt, DEFTxt, ATKTxt, HPTxt, CETxt, feedNumTxt;
    engine::Ref<engine::RichText> qualityTxt;
    std::shared_ptr<SaveSpecialAntInfo> selectInfo;
    engine::Ref<UISpecial> selectUIAnt;
    engine::Ref<engine::GameObject> fragment, starUp, breakStar, starLight;
    std::vector<engine::Ref<UISpecial>> uiAntList;
    SaveSpecialAntData* saveData = nullptr;
    std::vector<HeroList> AntLists;
    int touchTime = 0;

    // The merge star-up panel's entry, handed the groups and the selected hero; until that
    // panel is attached the roster only shows its child.
    std::function<void(const std::vector<HeroList>&, const std::shared_ptr<SaveSpecialAntInfo>&)> onStarUp;

    // The star-up result panel's entry: the hero, whether it is a top-star result and what
    // runs when the panel closes. Until that panel is attached the closing runs at once.
    std::function<void(const std::shared_ptr<SaveSpecialAntInfo>&, bool, std::function<void()>)> onBreakStar;
    // The star-light panel's entry (the panel on "StarLight" fills itself).
    std::function<void()> onStarLight;

    void ShowBreakStar(const std::shared_ptr<SaveSpecialAntInfo>& info, bool isMaxStar,
                       std::function<void()> cb);
    void ShowStarLight();
    void RefreshAnt();
    void SelectAnt(UISpecial* card, const std::shared_ptr<SaveSpecialAntInfo>& info);
    void SelectAnt(const std::shared_ptr<SaveSpecialAntInfo>& info);
    void SetFragmentShown(bool shown);
    void OpenStarUp();
    void OpenFeed();
    void PointerDown();
    void PointerUp();
    void ApplyFilter();
    int ShownCards() const;

    // Orders the save list in place and cuts it into groups of one hero each, best copy first.
    static std::vector<HeroList> SortAntLists(HeroList& antList);
    static void SortAntList(HeroList& antList);
    // A merge is possible in the group: a copy below its quality's top star shares its star.
    static bool CanMerge(const HeroList& group);
    static void ExtendedPicture(engine::GameObject* grid, int childCount, int minCount, int rowCount);
    static void ExtendedPictureH(engine::GameObject* grid, int childCount, int minCount, int lenCount);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void RefreshBadges();
    platform::Tween m_StarPunch;
};

} // namespace Moru
