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

// The older star-up: two copies of one hero at the same star merge into one a star
// higher; the other copy goes, with the guard buffs it carried. Each merge adds star
// light. Lives on the roster's child "Star".
class UIStarUp_new : public engine::ComponentT<UIStarUp_new> {
public:
    // Below the panel's own object.
    static constexpr WidgetPath kBG{"BG", WidgetKind::Rect};
    static constexpr WidgetPath kClose{"BG/Close", WidgetKind::Button};
    static constexpr WidgetPath kGrid{"BG/Mask/ScrollView/Viewport/Content", WidgetKind::Rect};
    static constexpr WidgetPath kAnt{"BG/Ant", WidgetKind::Image};
    static constexpr WidgetPath kSelectImg{"BG/SelectImg", WidgetKind::Image};
    static constexpr WidgetPath kSelectImg2{"BG/SelectImg_2", WidgetKind::Image};
    static constexpr WidgetPath kNameTxt{"BG/TopInfo/NameTxt", WidgetKind::Text};
    static constexpr WidgetPath kQuality{"BG/TopInfo/Quality", WidgetKind::Image};
    static constexpr WidgetPath kQualityTxt{"BG/TopInfo/Quality/Text", WidgetKind::RichText};
    static constexpr WidgetPath kScrollView{"BG/Mask/ScrollView", WidgetKind::ScrollView};
    static constexpr WidgetPath kCurrent{"BG/TopInfo/Current", WidgetKind::Image};
    static constexpr WidgetPath kAtkInfo{"BG/TopInfo/Info/AtkInfo", WidgetKind::Rect};
    static constexpr WidgetPath kATKTxt{"BG/TopInfo/Info/AtkInfo/ATKTxt", WidgetKind::Text};
    static constexpr WidgetPath kNextATKTxt{"BG/TopInfo/Info/AtkInfo/NextATKTxt", WidgetKind::Text};
    static constexpr WidgetPath kDefInfo{"BG/TopInfo/Info/DefInfo", WidgetKind::Rect};
    static constexpr WidgetPath kDEFTxt{"BG/TopInfo/Info/DefInfo/DEFTxt", WidgetKind::Text};
    static constexpr WidgetPath kNextDEFTxt{"BG/TopInfo/Info/DefInfo/NextDEFTxt", WidgetKind::Text};
    static constexpr WidgetPath kHpInfo{"BG/TopInfo/Info/HpInfo", WidgetKind::Rect};
    static constexpr WidgetPath kHPTxt{"BG/TopInfo/Info/HpInfo/HPTxt", WidgetKind::Text};
    static constexpr WidgetPath kNextHPTxt{"BG/TopInfo/Info/HpInfo/NextHPTxt", WidgetKind::Text};
    static constexpr WidgetPath kStarGrid{"BG/TopInfo/StarBG/StarGrid", WidgetKind::Rect};
    static constexpr WidgetPath kStar1{"BG/TopInfo/StarBG/StarGrid/Star1", WidgetKind::Image};
    static constexpr WidgetPath kStar2{"BG/TopInfo/StarBG/StarGrid/Star2", WidgetKind::Image};
    static constexpr WidgetPath kStar3{"BG/TopInfo/StarBG/StarGrid/Star3", WidgetKind::Image};
    static constexpr WidgetPath kStar4{"BG/TopInfo/StarBG/StarGrid/Star4", WidgetKind::Image};
    static constexpr WidgetPath kStar5{"BG/TopInfo/StarBG/StarGrid/Star5", WidgetKind::Image};
    static constexpr WidgetPath kNextStarGrid{"BG/TopInfo/StarBG/NextStarGrid", WidgetKind::Rect};
    static constexpr WidgetPath kNextStar1{"BG/TopInfo/StarBG/NextStarGrid/Star1", WidgetKind::Image};
    static constexpr WidgetPath kNextStar2{"BG/TopInfo/StarBG/NextStarGrid/Star2", WidgetKind::Image};
    static constexpr WidgetPath kNextStar3{"BG/TopInfo/StarBG/NextStarGrid/Star3", WidgetKind::Image};
    static constexpr WidgetPath kNextStar4{"BG/TopInfo/StarBG/NextStarGrid/Star4", WidgetKind::Image};
    static constexpr WidgetPath kNextStar5{"BG/TopInfo/StarBG/NextStarGrid/Star5", WidgetKind::Image};
    static constexpr WidgetPath kGridArrow{"BG/TopInfo/StarBG/Arrow", WidgetKind::Image};
    static constexpr WidgetPath kPowerTxt{"BG/TopInfo/StarBG/powerTxt", WidgetKind::Text};
    static constexpr WidgetPath kArrowImage{"BG/ArrowImage", WidgetKind::Image};
    static constexpr WidgetPath kMiddleShow{"BG/MiddleShow", WidgetKind::Rect};
    static constexpr WidgetPath kMoveStar{"MoveStar", WidgetKind::Image};
    static constexpr WidgetPath kStarLightIcon{"StarLightProgress/Icon", WidgetKind::Rect};
    static constexpr WidgetPath kStarLightRedPoint{"StarLightProgress/StarLightBtn/RedPoint",
                                                   WidgetKind::Image};
    static constexpr WidgetPath kLeft{"BG/LeftButton", WidgetKind::Button};
    static constexpr WidgetPath kRight{"BG/RightButton", WidgetKind::Button};
    static constexpr WidgetPath kStarLightBtn{"StarLightProgress/StarLightBtn", WidgetKind::Button};
    static constexpr WidgetPath kStarLightBar{"StarLightProgress/StarLightBar", WidgetKind::Image};
    static constexpr WidgetPath kStarLightTxt{"StarLightProgress/StarLightTxt", WidgetKind::Text};
    static const std::vector<WidgetPath>& WidgetPaths();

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
