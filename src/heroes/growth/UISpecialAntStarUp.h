#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

namespace Rows {
class DRSpecialAnt;
class DRStarUpGrade;
} // namespace Rows

class SaveSpecialAntInfo;
class UISpecial;
class UISpecialAntStarUp;

enum class StarHeadType { condition = 0, material = 1 };

// clang-format off
#define MORU_UP_STAR_HEAD_WIDGETS(W)                                                                         \
    W(kNumText, "NumText", Text)                                                                             \
    W(kButton, "Button", Button)                                                                             \
    W(kSpecialAntInfo, "SpecialAntInfo", Image)
// clang-format on

// One hero's stack of cards: the hero's card with a number. A condition head reads its
// count alone, a material head its count over the cards the hero holds.
class UpStarHead : public engine::ComponentT<UpStarHead> {
public:
    MORU_FORM_WIDGETS(MORU_UP_STAR_HEAD_WIDGETS);

    engine::Ref<engine::Text> txt;
    engine::Ref<engine::Image> icon;
    int heroId = 0;
    int num = 0;
    std::function<void(int, StarHeadType)> callBack;
    StarHeadType starHeadType = StarHeadType::condition;
    int maxNum = 0;
    engine::Ref<UISpecial> uiSpecial;

    void InitUI(int heroId, int num, StarHeadType type, std::function<void(int, StarHeadType)> callBack,
                int maxNum);
    void UpdateUI();
    void AddNum(int n);
    // False, and nothing taken, when the stack is empty.
    bool SubNum(int n);

    void OnCreate() override;
};

// The cards placed for the next star.
class UIStarUpConditionGrid : public engine::ComponentT<UIStarUpConditionGrid> {
public:
    std::shared_ptr<SaveSpecialAntInfo> info;
    engine::Ref<engine::GameObject> headInitTr;
    UISpecialAntStarUp* uiSpecialAntStarUp = nullptr;
    std::map<int, engine::Ref<UpStarHead>> gridDic;
    const Rows::DRStarUpGrade* drStarUpGrade = nullptr;

    void InitUI(UISpecialAntStarUp* form, std::shared_ptr<SaveSpecialAntInfo> hero);
    void UpdateUI();
    void AddMaterial(int heroId, int addNum);
    void CheckDestory(int heroId);
    int GetCountMaterial() const;
    // Spends the placed cards from their heroes.
    void StarUpFinish();
    // The cards of one hero placed now.
    int Placed(int heroId) const;

private:
    void OnHead(int heroId, StarHeadType type);
};

// The panel the player moves other heroes' cards from, one at a time.
class UIStarUpSelectCard : public engine::ComponentT<UIStarUpSelectCard> {
public:
    std::shared_ptr<SaveSpecialAntInfo> info;
    UISpecialAntStarUp* uiSpecialAntStarUp = nullptr;
    std::map<int, engine::Ref<UpStarHead>> gridDic;

    void InitUI(UISpecialAntStarUp* form, std::shared_ptr<SaveSpecialAntInfo> hero);
    void AddMaterial(int heroId, int addNum);

private:
    void OnHead(int heroId, StarHeadType type);
};

// clang-format off
#define MORU_UI_SPECIAL_ANT_STAR_UP_WIDGETS(W)                                                               \
    W(kLvTxt01, "Info/Grid01/LvTxt", Text)                                                                   \
    W(kLvTxt02, "Info/Grid02/LvTxt", Text)                                                                   \
    W(kATKTxt01, "Info/Grid01/ATKTxt", Text)                                                                 \
    W(kATKTxt02, "Info/Grid02/ATKTxt", Text)                                                                 \
    W(kHPTxt01, "Info/Grid01/HPTxt", Text)                                                                   \
    W(kHPTxt02, "Info/Grid02/HPTxt", Text)                                                                   \
    W(kDEFTxt01, "Info/Grid01/DEFTxt", Text)                                                                 \
    W(kDEFTxt02, "Info/Grid02/DEFTxt", Text)                                                                 \
    W(kAddition, "UpAdditinoText", Text)                                                                     \
    W(kUpButton, "UpButton", Button)                                                                         \
    W(kConditionNum, "UpButton/NumTxt", Text)                                                                \
    W(kStarGrid, "StarGrid", Rect)                                                                           \
    W(kNextStarGrid, "NextStarGrid", Rect)                                                                   \
    W(kConditionScroll, "ConditionScroll", Rect)                                                             \
    W(kConditionGrid, "ConditionScroll/ConditionCardGrid", Rect)                                             \
    W(kHeadInit, "ConditionScroll/HeadInit", Rect)                                                           \
    W(kHeadInitButton, "ConditionScroll/HeadInit/Button", Button)                                            \
    W(kSelectCard, "SelectCard", Rect)                                                                       \
    W(kSelectScroll, "SelectCard/Scroll", ScrollView)                                                        \
    W(kSelectGrid, "SelectCard/Scroll/SelectCardGrid", Rect)                                                 \
    W(kSelectClose, "SelectCard/CloseBtn", Button)                                                           \
    W(kHead, "UpStarHead", Image)                                                                            \
    W(kConditionMsg, "ConditionMsg", Text)                                                                   \
    W(kClose, "Close", Button)
// clang-format on

// The card star-up form (438), opened with a hero record: one star for the cards the
// star row asks for, the hero's own or those of heroes with enough stars.
class UISpecialAntStarUp : public engine::ComponentT<UISpecialAntStarUp, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_SPECIAL_ANT_STAR_UP_WIDGETS);

    static constexpr int StarUpSoundId = 10009;
    // The star button rests this long after a star-up.
    static constexpr float PauseSeconds = 1.f;

    bool isPause = false;
    std::shared_ptr<SaveSpecialAntInfo> saveDataInfo;
    engine::Ref<engine::Text> lvTxt01, lvTxt02, ATKTxt01, ATKTxt02, HPTxt01, HPTxt02, DEFTxt01, DEFTxt02;
    engine::Ref<engine::Text> additionTxt, conditionNumTxt, conditionMsg;
    engine::Ref<engine::GameObject> starGrid, nextStarGrid;
    const Rows::DRSpecialAnt* drSpecialAnt = nullptr;
    std::map<int, engine::Ref<engine::Transform>> conditionHeadDic;
    engine::Ref<engine::GameObject> selectCardTr;
    engine::Ref<UIStarUpSelectCard> uiStarUpSelectCard;
    engine::Ref<engine::GameObject> starUpConditionGridTr;
    engine::Ref<UIStarUpConditionGrid> uiStarUpConditionGrid;
    engine::Ref<engine::GameObject> headIconOriTr;

    void RefreshUI();
    void OnStarUp();
    void OpenMaterialSelectCardUI();
    void RefreshUpstarBtn();
    // The star row of the record's current star, or none.
    const Rows::DRStarUpGrade* CurrentRow() const;
    // A new head under parent, from the template.
    UpStarHead* NewHead(engine::GameObject* parent);
    static void Tip(const char* key);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    bool AtCap() const;
};

} // namespace Moru
