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

// The older hero roster: one card per hero kind with its copy count, a class filter, the
// selected hero's stats and the host of the fragment, merge star-up, star-up result and
// star-light panels. No form id names it; it opens by its asset name (kAsset) through the
// form service, as tests and developer builds do.
class UISpecialAnt_new : public engine::ComponentT<UISpecialAnt_new, UGuiForm> {
public:
    static constexpr const char* kAsset = "UISpecialAnt_new";

    static constexpr WidgetPath kClose{"BG/Close", WidgetKind::Button};
    static constexpr WidgetPath kAnt{"BG/Ant", WidgetKind::Image};
    static constexpr WidgetPath kMask{"BG/List/Mask", WidgetKind::Rect};
    static constexpr WidgetPath kGrid{"BG/List/Mask/Grid", WidgetKind::Rect};
    static constexpr WidgetPath kSelectImg{"BG/SelectImg", WidgetKind::Image};
    static constexpr WidgetPath kInfo{"BG/Info", WidgetKind::Rect};
    static constexpr WidgetPath kRawImg{"BG/Info/RawImage", WidgetKind::RawImage};
    static constexpr WidgetPath kFeedBtn{"BG/Info/FeedBtn", WidgetKind::Button};
    static constexpr WidgetPath kFeedNumTxt{"BG/Info/FeedBtn/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kFragmentBtn{"BG/Info/FragmentBtn", WidgetKind::Button};
    static constexpr WidgetPath kFragmentRedPoint{"BG/Info/FragmentBtn/RedPoint", WidgetKind::Image};
    static constexpr WidgetPath kFragmentRedNum{"BG/Info/FragmentBtn/RedPoint/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kStarBtn{"BG/Info/StarBtn", WidgetKind::Button};
    static constexpr WidgetPath kStarRedPoint{"BG/Info/StarBtn/RedPoint", WidgetKind::Image};
    static constexpr WidgetPath kNameTxt{"BG/Info/NameTxt", WidgetKind::Text};
    static constexpr WidgetPath kDEFTxt{"BG/Info/DEFTxt", WidgetKind::Text};
    static constexpr WidgetPath kATKTxt{"BG/Info/ATKTxt", WidgetKind::Text};
    static constexpr WidgetPath kHPTxt{"BG/Info/HPTxt", WidgetKind::Text};
    static constexpr WidgetPath kCETxt{"BG/Info/CETxt", WidgetKind::Text};
    static constexpr WidgetPath kQualityTxt{"BG/Info/QualityTxt", WidgetKind::RichText};
    static constexpr WidgetPath kTogglePanel{"BG/TogglePanel", WidgetKind::Rect};
    static constexpr WidgetPath kToggle01{"BG/TogglePanel/Toggle01", WidgetKind::Toggle};
    static constexpr WidgetPath kToggle02{"BG/TogglePanel/Toggle02", WidgetKind::Toggle};
    static constexpr WidgetPath kToggle03{"BG/TogglePanel/Toggle03", WidgetKind::Toggle};
    static constexpr WidgetPath kToggle04{"BG/TogglePanel/Toggle04", WidgetKind::Toggle};
    static constexpr WidgetPath kFragment{"Fragment", WidgetKind::Rect};
    static constexpr WidgetPath kStar{"Star", WidgetKind::Rect};
    static constexpr WidgetPath kBreakStar{"BreakStar", WidgetKind::Rect};
    static constexpr WidgetPath kStarLight{"StarLight", WidgetKind::Rect};
    static const std::vector<WidgetPath>& WidgetPaths();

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
