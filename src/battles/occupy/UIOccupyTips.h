#pragma once
#include <memory>
#include <vector>

#include "battles/fight/StageData.h"
#include "core/IdleNum.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "shell/forms/FormWidgets.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Moru {

class SaveSpecialAntInfo;
class UIOccupy;

// One entry of an enemy list: portrait, level text and star row.
class UIOccupyInsect : public engine::ComponentT<UIOccupyInsect> {
public:
    static constexpr int StarImages = 5;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> starGrid;
    engine::Ref<engine::Text> lvTxt;

    void SetInfo(const SaveSpecialAntInfo& hero);
    void SetInfo(const SpecialAntData& hero);
    void SetInfo(const BossInsectData& boss);
    void SetInfo(const SoldierData& soldier);
    // 1 to 5 stars, then 1 to 5 diamonds, then super diamonds cycling by five; from 81
    // on every image is lit.
    void SetStarNum(int n);
    // The sprite and the number of lit images for a star count.
    static std::pair<const char*, int> StarRule(int n);

    void OnCreate() override;

private:
    void Bind();
    void SetHero(int id, int lv, int starNum);
};

// clang-format off
#define MORU_UI_OCCUPY_TIPS_WIDGETS(W)                                                                       \
    W(kPanel, "Tips", Object)                                                                                \
    W(kGrid, "Tips/Mask/Grid", Rect)                                                                         \
    W(kInsect, "Tips/Insect", Rect)                                                                          \
    W(kInsectIcon, "Tips/Insect/Icon", Image)                                                                \
    W(kInsectStar1, "Tips/Insect/starGrid/Star1", Image)                                                     \
    W(kInsectStar2, "Tips/Insect/starGrid/Star2", Image)                                                     \
    W(kInsectStar3, "Tips/Insect/starGrid/Star3", Image)                                                     \
    W(kInsectStar4, "Tips/Insect/starGrid/Star4", Image)                                                     \
    W(kInsectStar5, "Tips/Insect/starGrid/Star5", Image)                                                     \
    W(kInsectLv, "Tips/Insect/LvTxt", Text)                                                                  \
    W(kName, "Tips/NameTxt", Text)                                                                           \
    W(kCE01, "Tips/CETxt01", Text)                                                                           \
    W(kCE02, "Tips/CETxt02", Text)                                                                           \
    W(kButton, "Tips/Button", Button)                                                                        \
    W(kButtonText, "Tips/Button/Text", Text)                                                                 \
    W(kClose, "Tips/Close", Button)
// clang-format on

// The enemy tips of one level on the occupy map: the enemies, both sides' combat power
// and a start button for the current stage. It sits on the map form's object "Tips".
class UIOccupyTips : public engine::ComponentT<UIOccupyTips> {
public:
    MORU_FORM_WIDGETS(MORU_UI_OCCUPY_TIPS_WIDGETS);

    engine::Ref<engine::GameObject> grid;
    engine::Ref<engine::GameObject> insect;
    engine::Ref<engine::Text> nameTxt, ceTxt01, ceTxt02;
    engine::Ref<engine::Button> button;
    UIOccupy* uIOccupy = nullptr;
    std::vector<engine::Ref<UIOccupyInsect>> insectLst;
    std::shared_ptr<StageData> stageData;

    void OpenTips(UIOccupy* occupy, const std::shared_ptr<StageData>& stage, const LevelData& level,
                  int levelNum);
    // The line-up's power: heroes whose occupy fighter record is not healthy stay out,
    // healthy card units count.
    static IdleNum OwnPower();
    static IdleNum EnemyPower(const LevelData& level);

    void OnCreate() override;

private:
    void OnStart() override;
};

// A list of pass rewards (icon and count); a tap on one shows its message, a tap on the
// panel hides it.
class UIOccupyAwardTips : public engine::ComponentT<UIOccupyAwardTips> {
public:
    engine::Ref<engine::GameObject> grid;
    engine::Ref<engine::GameObject> award;
    engine::Ref<engine::Text> msgTxt;

    void OpenTips(const std::vector<PassReward>& rewards);

    void OnCreate() override;
};

} // namespace Moru
