#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/Constant.h"
#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/FormWidgets.h"
#include "tables/TableEnums.h"

namespace Moru {

class SaveIllustratedData;
class UICollectSpiritItem;

namespace Rows {
class DRSpecialAnt;
class DRSpecialAntSkill;
} // namespace Rows

// clang-format off
#define MORU_UI_COLLECT_SKILL_ITEM_WIDGETS(W)                                                                \
    W(kIcon, "icon", Image)                                                                                  \
    W(kButton, "Button", Button)
// clang-format on

// One skill icon of the hero info view; a tap opens the skill's panel.
class UICollectSkillItem : public engine::ComponentT<UICollectSkillItem> {
public:
    // Below the item's own object.
    MORU_FORM_WIDGETS(MORU_UI_COLLECT_SKILL_ITEM_WIDGETS);

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> button;

    void SetItemInfo(int skillId);
    void OnClickEvent(std::function<void()> action);

private:
    void FindParts();
};

// clang-format off
#define MORU_UI_COLLECT_SPIRIT_INFO_VIEW_WIDGETS(W)                                                          \
    W(kInfoView, "BG/AntInfoView/InfoView", Rect)                                                            \
    W(kQualityTxt, "BG/AntInfoView/InfoView/AntInfo/Quality/QualityTxt", Text)                               \
    W(kNameTxt, "BG/AntInfoView/InfoView/AntInfo/NameTxt", Text)                                             \
    W(kRawImage, "BG/AntInfoView/InfoView/AntBox/RawImage", RawImage)                                        \
    W(kStarGrid, "BG/AntInfoView/InfoView/AntInfo/StarGrid", Rect)                                           \
    W(kStar1, "BG/AntInfoView/InfoView/AntInfo/StarGrid/Star1", Image)                                       \
    W(kStar2, "BG/AntInfoView/InfoView/AntInfo/StarGrid/Star2", Image)                                       \
    W(kStar3, "BG/AntInfoView/InfoView/AntInfo/StarGrid/Star3", Image)                                       \
    W(kStar4, "BG/AntInfoView/InfoView/AntInfo/StarGrid/Star4", Image)                                       \
    W(kStar5, "BG/AntInfoView/InfoView/AntInfo/StarGrid/Star5", Image)                                       \
    W(kLvTxt, "BG/AntInfoView/InfoView/AntInfo/LvTxt", Text)                                                 \
    W(kATKTxt, "BG/AntInfoView/InfoView/AntInfo/Info/AtkInfo/ATKTxt", Text)                                  \
    W(kDEFTxt, "BG/AntInfoView/InfoView/AntInfo/Info/DefInfo/DEFTxt", Text)                                  \
    W(kHPTxt, "BG/AntInfoView/InfoView/AntInfo/Info/HpInfo/HPTxt", Text)                                     \
    W(kCPTxt, "BG/AntInfoView/InfoView/AntInfo/CPBox/CPTxt", Text)                                           \
    W(kSkillGrid, "BG/AntInfoView/InfoView/SkillGrid", Rect)                                                 \
    W(kClose, "BG/AntInfoView/InfoView/Close", Button)                                                       \
    W(kRewardBtn, "BG/AntInfoView/InfoView/rewardBtn", Button)                                               \
    W(kRewardImg, "BG/AntInfoView/InfoView/rewardBtn/Icon", Image)                                           \
    W(kRewardNum, "BG/AntInfoView/InfoView/rewardBtn/rewardNumTxt", Text)                                   \
    W(kSkillPanel, "BG/AntInfoView/InfoView/SkillPanel", Button)                                             \
    W(kSkillName, "BG/AntInfoView/InfoView/SkillPanel/Skill/NameTxt", Text)                                  \
    W(kSkillMsg, "BG/AntInfoView/InfoView/SkillPanel/Skill/MsgTxt", Text)                                    \
    W(kSkillLvMsg, "BG/AntInfoView/InfoView/SkillPanel/Skill/LvMsgTxt", Text)                                \
    W(kSkillMsgGrid, "BG/AntInfoView/InfoView/SkillPanel/Skill/Mask/MsgGrid", Rect)
// clang-format on

// The hero info view of the collection book (its "AntInfoView" object): the hero's model
// to turn and tap, its name and quality, its stats at the highest level and star its
// quality allows, its skills with a text per level, and its one-time collection reward.
// Its widgets are declared from the book's root; it finds them below its own object.
class UICollectSpiritInfoView : public engine::ComponentT<UICollectSpiritInfoView> {
public:
    MORU_FORM_WIDGETS(MORU_UI_COLLECT_SPIRIT_INFO_VIEW_WIDGETS);

    // The preview shows this entity row; a press this long at most is a tap.
    static constexpr int PreviewEntityId = 3;
    static constexpr double TapSeconds = 0.4;
    // Degrees the model turns per pixel of pointer travel and second of frame time.
    static constexpr float TurnRate = -5.f;

    int id = 0;
    bool isPointDown = false;
    float clickTime = 0.f;
    glm::vec2 offset{0.f};
    glm::vec2 lastInputPos{0.f};
    engine::Ref<engine::RawImage> antRawImg;
    engine::Ref<engine::Transform> antModel;
    engine::Ref<engine::Text> qualityTxt, NameTxt, LVTxt, DEFTxt, ATKTxt, HPTxt, CETxt;
    engine::Ref<engine::GameObject> StarGrid;
    engine::Ref<engine::GameObject> SkillGrid;
    engine::Ref<engine::Button> SkillPanel;
    engine::Ref<engine::Text> skillNameTxt, skillMsgTxt;
    engine::Ref<engine::Text> skillLvMsgTxt;
    engine::Ref<engine::GameObject> skillMsgGrid;
    int rewardNum = 5;
    engine::Ref<engine::Button> rewardBtn;
    engine::Ref<engine::Image> rewardImg;
    engine::Ref<engine::Text> rewardNumTxt;
    std::vector<engine::Ref<UICollectSkillItem>> skillLst;
    static constexpr const std::array<int, 4>& qualityMaxStar = Constant::Ant::qualityMaxStar;
    int maxLevel = 10000;
    engine::Ref<UICollectSpiritItem> collectItem;
    SaveIllustratedData* saveAntCollectData = nullptr;
    TaskState state = TaskState::None;

    // The level lines of a skill, Lv1 first: each names its level and that level's text.
    // Entries a list of the row lacks show as empty texts (and are logged).
    static std::vector<std::string> SkillLevelLines(const Rows::DRSpecialAntSkill& skill);

    void SetSpriteInfo(const Rows::DRSpecialAnt& data, UICollectSpiritItem* item);
    void SetQualityTypeTxt(QualityType quality, const std::string& name);
    void SetGridStarImage(engine::GameObject* grid, int starNum);
    void RefreshSkillLstCount(const std::vector<std::string>& skillIds,
                              std::vector<engine::Ref<UICollectSkillItem>>& items, engine::GameObject* grid);
    void ShowSkillPanel(int skillId);
    void ExtendedPicture(engine::GameObject* grid, int childCount, int minCount, int rowCount);
    void GetReward();
    void CloseView();
    void PointerDown();
    void PointerUp();

    void OnCreate() override;
    void OnUpdate() override;

private:
    template <WidgetKind K> typename DeclaredWidget<K>::Component* Part(const DeclaredWidget<K>& w) const;
    engine::Ref<engine::GameObject> m_InfoView;
    std::vector<engine::Ref<engine::GameObject>> m_LevelLines;
};

} // namespace Moru
