/*
 * Declares the state and operations of a panel for raising a single hero, with a widget table that
 * ties each key to a hierarchy path and a control type. The hero record and its table rows are
 * kept as fields, so the separate refresh methods draw from the same current hero instead of
 * taking it as an argument. The saved multiple and the star row's level cap bound how far one
 * feeding may go. Paging, toggles and the star and property buttons enter through private
 * handlers, while the feeding and refresh methods are public for other code to call.
 */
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

// Forward declarations are enough here because the members and parameters below hold these types
// through pointers, shared_ptr or Ref. A source file that reads their fields has to include the
// full headers itself.
class SaveSpecialAntData;
class SaveSpecialAntInfo;
class UIPropertyPanelUp;
class UISpecial;
class UISpecialSkill;

// clang-format off
#define MORU_UI_SPECIAL_ANT_UP_WIDGETS(W)                                                                    \
    W(kAntType, "Type/AntType", Image)                                                                       \
    W(kQualityTxt, "Type/QualityTxt", Text)                                                                  \
    W(kFeedBtn, "BG/FeedBtn", Button)                                                                        \
    W(kAddLv, "BG/FeedBtn/AddLv", Text)                                                                      \
    W(kFeedRedPoint, "BG/FeedBtn/RedPoint", Image)                                                           \
    W(kCostTxt, "BG/Costs/NumTxt", Text)                                                                     \
    W(kNameTxt, "BG/NameTxt", Text)                                                                          \
    W(kClose, "BG/Close", Button)                                                                            \
    W(kMultiples, "BG/Multiples", Rect)                                                                      \
    W(kToggle01, "BG/Multiples/Toggle01", Toggle)                                                            \
    W(kToggle02, "BG/Multiples/Toggle02", Toggle)                                                            \
    W(kToggle03, "BG/Multiples/Toggle03", Toggle)                                                            \
    W(kRightBtn, "BG/RightBtn", Button)                                                                      \
    W(kLeftBtn, "BG/LeftBtn", Button)                                                                        \
    W(kInfo, "Info", Rect)                                                                                   \
    W(kDEFTxt01, "Info/Grid02/DEFTxt", Text)                                                                 \
    W(kATKTxt01, "Info/Grid02/ATKTxt", Text)                                                                 \
    W(kHPTxt01, "Info/Grid02/HPTxt", Text)                                                                   \
    W(kDEFTxt02, "Info/Grid03/DEFTxt", Text)                                                                 \
    W(kATKTxt02, "Info/Grid03/ATKTxt", Text)                                                                 \
    W(kHPTxt02, "Info/Grid03/HPTxt", Text)                                                                   \
    W(kSkillGrid, "SkillGrid", Rect)                                                                         \
    W(kNumTxt, "Num/NumTxt", Text)                                                                           \
    W(kNumIcon, "Num/NumIcon", Image)                                                                        \
    W(kNumFrame, "Num/Image (1)", Image)                                                                     \
    W(kLvTxt, "LvTxt", Text)                                                                                 \
    W(kWorkTxt, "WorkState/Text", Text)                                                                      \
    W(kHeadIcon, "Icon", RawImage)                                                                           \
    W(kStarGrid, "StarGrid", Rect)                                                                           \
    W(kStar1, "StarGrid/Star1", Image)                                                                       \
    W(kStar2, "StarGrid/Star2", Image)                                                                       \
    W(kStar3, "StarGrid/Star3", Image)                                                                       \
    W(kStar4, "StarGrid/Star4", Image)                                                                       \
    W(kStar5, "StarGrid/Star5", Image)                                                                       \
    W(kStarBtn, "StarBtn", Button)                                                                           \
    W(kStarRedPoint, "StarBtn/RedPoint", Image)                                                              \
    W(kPropertyBtn, "PropertyBtn", Button)                                                                   \
    W(kPropertyIcon, "PropertyBtn/Icon", Image)                                                              \
    W(kPropertyNum, "PropertyBtn/TextNum", Text)                                                             \
    W(kPropertyRedPoint, "PropertyBtn/RedPoint", Image)                                                      \
    W(kPropertyPanel, "PropertyPanel", Rect)
// clang-format on

// The hero upgrade panel (form 436): one hero's stats now and after the planned feeding,
// feeding by multiples up to its star's level cap, its stars and cards, skills, element
// property, and arrows through the row the hero was opened from.
class UISpecialAntUp : public engine::ComponentT<UISpecialAntUp, UGuiForm> {
public:
    // The table is passed by name, without arguments, so the receiving macro can apply its own W
    // to each row. Adding a widget means adding one row there; its key, path and control type then
    // stay together.
    MORU_FORM_WIDGETS(MORU_UI_SPECIAL_ANT_UP_WIDGETS);

    // The filter toggles in UISpecialAnt_new::OnInit play the same id as a literal, so a change
    // here does not carry over to them.
    static constexpr int MultipleSoundId = 10014;

    int lastLv = 0;
    IdleNum lastCE;
    engine::Ref<engine::Image> antTypeImg;
    engine::Ref<engine::Button> feedBtn;
    engine::Ref<engine::GameObject> InfoTF;
    engine::Ref<engine::GameObject> skillGrid;
    // In the widget table the keys ending in 01 lie under Info/Grid02 and those ending in 02 under
    // Info/Grid03, so the suffix is one less than the grid number. Take care not to match them by
    // digit when moving a label.
    engine::Ref<engine::Text> DEFTxt01, ATKTxt01, HPTxt01, DEFTxt02, ATKTxt02, HPTxt02;
    engine::Ref<engine::Text> qualityTxt, feedNumTxt, addLvTxt, antNumTxt, nameTxt, lvTxt, workTxt;
    engine::Ref<engine::ToggleGroup> tgGroup;
    // One toggle for each entry of selectLv, in the same order as the widget keys kToggle01 to
    // kToggle03.
    engine::Ref<engine::Toggle> toggle01, toggle02, toggle03;
    engine::Ref<engine::Button> arrowRight, arrowLeft;
    engine::Ref<engine::RawImage> headIcon;
    engine::Ref<engine::GameObject> starGridTr;
    // Ref handles to the skill cells. RefreshSkillLstCount takes a list like this by non-const
    // reference, so it can change the list's length in place.
    std::vector<engine::Ref<UISpecialSkill>> skillLst;
    // Shared ownership keeps the hero record alive while the panel shows it, even if the save list
    // drops its own pointer in the meantime.
    std::shared_ptr<SaveSpecialAntInfo> saveDataInfo;
    // Non-owning pointers to table rows, null until a hero is set. A missing star row is an
    // expected case, which LevelCap covers by falling back to the hero's own level, so other
    // readers need a null check too.
    const Rows::DRStarUpGrade* curDrStarUpGrade = nullptr;
    const Rows::DRSpecialAnt* curDrSpecialAnt = nullptr;
    std::shared_ptr<SaveSpecialAntData> saveSpecialAntData;
    int curAntSerialId = 0;
    // Levels per feeding, picked by the position MultipleIndex returns. A stored 3 reads as
    // position 2 and gives 50, and a negative value reads as position 0 and gives 1. The array
    // length must stay in step with the 0..2 range of that method.
    std::array<int, 3> selectLv{1, 10, 50};
    int upNum = 0;
    IdleNum needNum;
    int pageBothends = 0;
    engine::Ref<engine::GameObject> propertyPanel;
    engine::Ref<engine::Button> propertyBtn;
    engine::Ref<engine::Image> antNumIcon;
    // The table types these badges as Image, but they are held as GameObject, the type whose
    // SetActive shows or hides the whole node.
    engine::Ref<engine::GameObject> propertyRedPoint, feedRedPoint, starRedPoint;

    // The multiple the saved index picks. The showcase shares the index and stores a
    // fourth position (3, its x50); any value outside 0..2 reads as the nearest multiple.
    int MultipleIndex() const;
    // The star row's level cap; the hero's own level when the row is missing.
    int LevelCap() const;

    // The card comes in as a raw pointer, so the panel takes no ownership of it through this call.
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
    // Static, so it touches no panel state: the wanted count, the list to adjust and the parent
    // object all come from the caller, and the list passed in is the one changed.
    static void RefreshSkillLstCount(int count, std::vector<engine::Ref<UISpecialSkill>>& list,
                                     engine::GameObject* parent);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    // Changing the choice in a toggle group turns one toggle off and another on, so isOn is needed
    // to tell the new choice from the one being left.
    void OnToggle(bool isOn);
    // A single handler for moving either way through the row; dir carries the direction.
    void OnPage(int dir);
    void OnStarButton();
    void OnPropertyButton();
    // The skill ids of the hero row that have a skill row, owned ones first.
    std::vector<int> SkillOrder() const;
    void RefreshSkills();
    bool Unlocked() const;

    // Held as members instead of locals so the subscription handles outlive the method that fills
    // them.
    EventSubscription m_OnStarUp;
    EventSubscription m_OnItemChange;
};

} // namespace Moru
