#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "platform/Tween.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

class SaveSpecialAntData;
class SaveSpecialAntInfo;
class SaveStarCollectData;
class UISpecial;
class UISpecialAnt_new;

// clang-format off
#define MORU_UI_STAR_UP_WIDGETS_NEW(W)                                                                       \
    W(kBG, "BG", Rect)                                                                                       \
    W(kClose, "BG/Close", Button)                                                                            \
    W(kGrid, "BG/Mask/ScrollView/Viewport/Content", Rect)                                                    \
    W(kAnt, "BG/Ant", Image)                                                                                 \
    W(kSelectImg, "BG/SelectImg", Image)                                                                     \
    W(kSelectImg2, "BG/SelectImg_2", Image)                                                                  \
    W(kNameTxt, "BG/TopInfo/NameTxt", Text)                                                                  \
    W(kQuality, "BG/TopInfo/Quality", Image)                                                                 \
    W(kQualityTxt, "BG/TopInfo/Quality/Text", RichText)                                                      \
    W(kScrollView, "BG/Mask/ScrollView", ScrollView)                                                         \
    W(kCurrent, "BG/TopInfo/Current", Image)                                                                 \
    W(kAtkInfo, "BG/TopInfo/Info/AtkInfo", Rect)                                                             \
    W(kATKTxt, "BG/TopInfo/Info/AtkInfo/ATKTxt", Text)                                                       \
    W(kNextATKTxt, "BG/TopInfo/Info/AtkInfo/NextATKTxt", Text)                                               \
    W(kDefInfo, "BG/TopInfo/Info/DefInfo", Rect)                                                             \
    W(kDEFTxt, "BG/TopInfo/Info/DefInfo/DEFTxt", Text)                                                       \
    W(kNextDEFTxt, "BG/TopInfo/Info/DefInfo/NextDEFTxt", Text)                                               \
    W(kHpInfo, "BG/TopInfo/Info/HpInfo", Rect)                                                               \
    W(kHPTxt, "BG/TopInfo/Info/HpInfo/HPTxt", Text)                                                          \
    W(kNextHPTxt, "BG/TopInfo/Info/HpInfo/NextHPTxt", Text)                                                  \
    W(kStarGrid, "BG/TopInfo/StarBG/StarGrid", Rect)                                                         \
    W(kStar1, "BG/TopInfo/StarBG/StarGrid/Star1", Image)                                                     \
    W(kStar2, "BG/TopInfo/StarBG/StarGrid/Star2", Image)                                                     \
    W(kStar3, "BG/TopInfo/StarBG/StarGrid/Star3", Image)                                                     \
    W(kStar4, "BG/TopInfo/StarBG/StarGrid/Star4", Image)                                                     \
    W(kStar5, "BG/TopInfo/StarBG/StarGrid/Star5", Image)                                                     \
    W(kNextStarGrid, "BG/TopInfo/StarBG/NextStarGrid", Rect)                                                 \
    W(kNextStar1, "BG/TopInfo/StarBG/NextStarGrid/Star1", Image)                                             \
    W(kNextStar2, "BG/TopInfo/StarBG/NextStarGrid/Star2", Image)                                             \
    W(kNextStar3, "BG/TopInfo/StarBG/NextStarGrid/Star3", Image)                                             \
    W(kNextStar4, "BG/TopInfo/StarBG/NextStarGrid/Star4", Image)                                             \
    W(kNextStar5, "BG/TopInfo/StarBG/NextStarGrid/Star5", Image)                                             \
    W(kGridArrow, "BG/TopInfo/StarBG/Arrow", Image)                                                          \
    W(kPowerTxt, "BG/TopInfo/StarBG/powerTxt", Text)                                                         \
    W(kArrowImage, "BG/ArrowImage", Image)                                                                   \
    W(kMiddleShow, "BG/MiddleShow", Rect)                                                                    \
    W(kMoveStar, "MoveStar", Image)                                                                          \
    W(kStarLightIcon, "StarLightProgress/Icon", Rect)                                                        \
    W(kStarLightRedPoint, "StarLightProgress/StarLightBtn/RedPoint", Image)                                  \
    W(kLeft, "BG/LeftButton", Button)                                                                        \
    W(kRight, "BG/RightButton", Button)                                                                      \
    W(kStarLightBtn, "StarLightProgress/StarLightBtn", Button)                                               \
    W(kStarLightBar, "StarLightProgress/StarLightBar", Image)                                                \
    W(kStarLightTxt, "StarLightProgress/StarLightTxt", Text)
// clang-format on

// The older star-up: two copies of one hero at the same star merge into one a star
// higher; the other copy goes, with the guard buffs it carried. Each merge adds star
// light. Lives on the roster's child "Star".
class UIStarUp_new : public engine::ComponentT<UIStarUp_new> {
public:
    // Below the panel's own object.
    MORU_FORM_WIDGETS(MORU_UI_STAR_UP_WIDGETS_NEW);

    using HeroList = std::vector<std::shared_ptr<SaveSpecialAntInfo>>;

    // The merge animation, then the rebuild after it.
    static constexpr float MergeSeconds = 0.4f, RebuildSeconds = 0.2f;
    // The clip the merge hint's arrow plays.
    static constexpr const char* ArrowClip = "UIArrowDefualtAni";

    int needNum = 0;
    bool isAddAnt = false;
    engine::Ref<engine::GameObject> BG;
    engine::Ref<engine::ScrollView> ScrollView;
    engine::Ref<engine::GameObject> grid;
    engine::Ref<engine::GameObject> AtkInfo, DefInfo, HpInfo;
    engine::Ref<UISpecial> current, uiAnt;
    engine::Ref<engine::GameObject> starGrid, nextStarGrid;
    engine::Ref<engine::Image> gridArrow;
    engine::Ref<engine::GameObject> selectImg, selectImg2;
    engine::Ref<engine::RichText> qualityTxt;
    engine::Ref<engine::Text> nameTxt, powerTxt;
    engine::Ref<engine::Text> ATKTxt, DEFTxt, HPTxt, NextATKTxt, NextDEFTxt, NextHPTxt;
    std::shared_ptr<SaveSpecialAntInfo> maxStarAnt, selectInfo;
    SaveSpecialAntData* specialAntData = nullptr;
    SaveStarCollectData* saveStarCollectData = nullptr;
    HeroList starAntList;
    UISpecialAnt_new* uiSpecialAnt = nullptr;
    std::vector<engine::Ref<UISpecial>> uiAntList;
    engine::Ref<UISpecial> selectUIAnt, selectUIAnt2;
    int nowStarLightNum = 0, nextStarLightNum = 50;
    engine::Ref<engine::Image> StarLightBar;
    engine::Ref<engine::GameObject> StarLightIcon;
    engine::Ref<engine::Text> StarLightTxt;
    engine::Ref<engine::GameObject> moveStar;
    float waitFingerTime = 3.f, maxWaitFingerTime = 10.f;
    engine::Ref<engine::GameObject> ArrowImage;
    float waitInfoTime = 3.f, maxWaitInfoTime = 3.f;
    bool isSynthesisAnt_Lock = false;
    bool isDotweenAni_Lock = false;
    engine::Ref<engine::GameObject> MiddleShow;
    bool enAbleShowAni = false;
    std::vector<HeroList> SpecialAni_AntLists;
    float RearrangeTime = 0.1f;
    bool isMax = false;
    // From the layout: the two-tap mode, where the copy tapped last is kept.
    bool isDoubleSelect = false;

    void OnStarUp(const std::vector<HeroList>& antLists, const std::shared_ptr<SaveSpecialAntInfo>& info);
    void SelectAnt(UISpecial* card, const std::shared_ptr<SaveSpecialAntInfo>& info);
    void CloseStarPanel();
    void OnSwitch_AniLists(bool isLeft);
    void BuildAntList();
    void AddStarNum();
    void RefreshStarItem();
    void RefreshStarLightBar();
    void RefreshInfo();
    void ShowInfoAni();
    // The hint: the first copy that can pair with the next one is selected and pointed at.
    void ShowMergeHint();
    // Lights a star row for star s: ((s - 1) mod 5) + 1 images (s - 10 above 80 stars), in
    // the sprite of the band; 0 stands for the selected copy's own star.
    void SetStarRow(engine::GameObject* row, int s) const;
    // Where the scroll view goes so that a card at this local height comes into view in a
    // grid this tall: a normalised position in whole hundredths, halves to the even one.
    static float ScrollTarget(float cardLocalY, float gridHeight);
    // The copies of the selected hero, best first (quality, star, level; the first found wins ties).
    HeroList SortAntList() const;
    // Light a merge adds, by the kept copy's quality.
    static int StarLightOf(const SaveSpecialAntInfo& kept);

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisabled() override;

private:
    void SynthesisAnt_2(bool showResult);
    void Merge(bool showResult);
    void Mark(engine::GameObject* marker, UISpecial* card);
    void HideHint();
    void FlyStars(int count);
    platform::Sequence m_Merge, m_Rebuild, m_Rearrange, m_InfoAni;
    platform::Tween m_BarFill;
    std::vector<platform::Sequence> m_Flights;
    bool m_CardsRemoved = false;
};

} // namespace Moru
