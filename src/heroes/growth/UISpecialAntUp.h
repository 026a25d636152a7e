#pragma once
#include <array>
#include <memory>
#include <vector>

#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"
#include "tables/rows/HeroRows.h"

namespace Moru {

class SaveSpecialAntData;
class SaveSpecialAntInfo;
class UIPropertyPanelUp;
class UISpecial;
class UISpecialSkill;

// The hero upgrade panel (form 436): one hero's stats now and after the planned feeding,
// feeding by multiples up to its star's level cap, its stars and cards, skills, element
// property, and arrows through the row the hero was opened from.
class UISpecialAntUp : public engine::ComponentT<UISpecialAntUp, UGuiForm> {
public:
    static constexpr WidgetPath kAntType{"Type/AntType", WidgetKind::Image};
    static constexpr WidgetPath kQualityTxt{"Type/QualityTxt", WidgetKind::Text};
    static constexpr WidgetPath kFeedBtn{"BG/FeedBtn", WidgetKind::Button};
    static constexpr WidgetPath kAddLv{"BG/FeedBtn/AddLv", WidgetKind::Text};
    static constexpr WidgetPath kFeedRedPoint{"BG/FeedBtn/RedPoint", WidgetKind::Image};
    static constexpr WidgetPath kCostTxt{"BG/Costs/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kNameTxt{"BG/NameTxt", WidgetKind::Text};
    static constexpr WidgetPath kClose{"BG/Close", WidgetKind::Button};
    static constexpr WidgetPath kMultiples{"BG/Multiples", WidgetKind::Rect};
    static constexpr WidgetPath kToggle01{"BG/Multiples/Toggle01", WidgetKind::Toggle};
    static constexpr WidgetPath kToggle02{"BG/Multiples/Toggle02", WidgetKind::Toggle};
    static constexpr WidgetPath kToggle03{"BG/Multiples/Toggle03", WidgetKind::Toggle};
    static constexpr WidgetPath kRightBtn{"BG/RightBtn", WidgetKind::Button};
    static constexpr WidgetPath kLeftBtn{"BG/LeftBtn", WidgetKind::Button};
    static constexpr WidgetPath kInfo{"Info", WidgetKind::Rect};
    static constexpr WidgetPath kDEFTxt01{"Info/Grid02/DEFTxt", WidgetKind::Text};
    static constexpr WidgetPath kATKTxt01{"Info/Grid02/ATKTxt", WidgetKind::Text};
    static constexpr WidgetPath kHPTxt01{"Info/Grid02/HPTxt", WidgetKind::Text};
    static constexpr WidgetPath kDEFTxt02{"Info/Grid03/DEFTxt", WidgetKind::Text};
    static constexpr WidgetPath kATKTxt02{"Info/Grid03/ATKTxt", WidgetKind::Text};
    static constexpr WidgetPath kHPTxt02{"Info/Grid03/HPTxt", WidgetKind::Text};
    static constexpr WidgetPath kSkillGrid{"SkillGrid", WidgetKind::Rect};
    static constexpr WidgetPath kNumTxt{"Num/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kNumIcon{"Num/NumIcon", WidgetKind::Image};
    static constexpr WidgetPath kNumFrame{"Num/Image (1)", WidgetKind::Image};
    static constexpr WidgetPath kLvTxt{"LvTxt", WidgetKind::Text};
    static constexpr WidgetPath kWorkTxt{"WorkState/Text", WidgetKind::Text};
    static constexpr WidgetPath kHeadIcon{"Icon", WidgetKind::RawImage};
    static constexpr WidgetPath kStarGrid{"StarGrid", WidgetKind::Rect};
    static constexpr WidgetPath kStar1{"StarGrid/Star1", WidgetKind::Image};
    static constexpr WidgetPath kStar2{"StarGrid/Star2", WidgetKind::Image};
    static constexpr WidgetPath kStar3{"StarGrid/Star3", WidgetKind::Image};
    static constexpr WidgetPath kStar4{"StarGrid/Star4", WidgetKind::Image};
    static constexpr WidgetPath kStar5{"StarGrid/Star5", WidgetKind::Image};
    static constexpr WidgetPath kStarBtn{"StarBtn", WidgetKind::Button};
    static constexpr WidgetPath kStarRedPoint{"StarBtn/RedPoint", WidgetKind::Image};
    static constexpr WidgetPath kPropertyBtn{"PropertyBtn", WidgetKind::Button};
    static constexpr WidgetPath kPropertyIcon{"PropertyBtn/Icon", WidgetKind::Image};
    static constexpr WidgetPath kPropertyNum{"PropertyBtn/TextNum", WidgetKind::Text};
    static constexpr WidgetPath kPropertyRedPoint{"PropertyBtn/RedPoint", WidgetKind::Image};
    static constexpr WidgetPath kPropertyPanel{"PropertyPanel", WidgetKind::Rect};
    static const std::vector<WidgetPath>& WidgetPaths();

    static constexpr int MultipleSoundId = 10014;

    int lastLv = 0;
    IdleNum lastCE;
    engine::Ref<engine::Image> antTypeImg;
    engine::Ref<engine::Button> feedBtn;
    engine::Ref<engine::GameObject> InfoTF;
    engine::Ref<engine::GameObject> skillGrid;
    engine::Ref<engine::Text> DEFTxt01, ATKTxt01, HPTxt01, DEFTxt02, ATKTxt02, HPTxt02;
    engine::Ref<engine::Text> qualityTxt, feedNumTxt, addLvTxt, antNumTxt, nameTxt, lvTxt, workTxt;
    engine::Ref<engine::ToggleGroup> tgGroup;
    engine::Ref<engine::Toggle> toggle01, toggle02, toggle03;
    engine::Ref<engine::Button> arrowRight, arrowLeft;
    engine::Ref<engine::RawImage> headIcon;
    engine::Ref<engine::GameObject> starGridTr;
    std::vector<engine::Ref<UISpecialSkill>> skillLst;
    std::shared_ptr<SaveSpecialAntInfo> saveDataInfo;
    const Rows::DRStarUpGrade* curDrStarUpGrade = nullptr;
    const Rows::DRSpecialAnt* curDrSpecialAnt = nullptr;
    std::shared_ptr<SaveSpecialAntData> saveSpecialAntData;
    int curAntSerialId = 0;
    std::array<int, 3> selectLv{1, 10, 50};
    int upNum = 0;
    IdleNum needNum;
    int pageBothends = 0;
    engine::Ref<engine::GameObject> propertyPanel;
    engine::Ref<engine::Button> propertyBtn;
    engine::Ref<engine::Image> antNumIcon;
    engine::Ref<engine::GameObject> propertyRedPoint, feedRedPoint, starRedPoint;

    // The multiple the saved index picks. The showcase shares the index and stores a
    // fourth position (3, its x50); any value outside 0..2 reads as the nearest multiple.
    int MultipleIndex() const;
    // The star row's level cap; the hero's own level when the row is missing.
    int LevelCap() const;

    void InitUI(UISpecial* card);
    void Refresh();
    bool OnFeed();
    void DisplayCEChange();
    void RefreshCurLvInfo();
    void RefreshNextLvInfo();
    void RefreshFeedButton();
    void RefreshStarGrid();
    void RefreshCardNum();
    void RefreshRedPoint();
    void RefreshPropertypeLv();
    void RefreshArrow();
    static void RefreshSkillLstCount(int count, std::vector<engine::Ref<UISpecialSkill>>& list,
                                     engine::GameObject* parent);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void OnToggle(bool isOn);
    void OnPage(int dir);
    void OnStarButton();
    void OnPropertyButton();
    // The skill ids of the hero row that have a skill row, owned ones first.
    std::vector<int> SkillOrder() const;
    void RefreshSkills();
    bool Unlocked() const;

    EventSubscription m_OnStarUp;
    EventSubscription m_OnItemChange;
};

} // namespace Moru
