#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colony/ui/UIRoomForms.h"
#include "platform/Tween.h"

namespace Moru {

class SaveSpecialAntInfo;

// clang-format off
#define MORU_UI_ROOM_GARRISON_WIDGETS(W)                                                                     \
    W(kGrid, "BG/Garrison/Grid", Rect)                                                                       \
    W(kPlace, "BG/Garrison/Place", Rect)
// clang-format on

// The row of a room form that shows the hero guarding the room: a hidden template row
// copied under the grid and filled with the hero's card.
class UIRoomGarrison {
public:
    MORU_FORM_WIDGETS(MORU_UI_ROOM_GARRISON_WIDGETS);

    // The first hero of the roster that guards the slot, or none.
    static std::shared_ptr<SaveSpecialAntInfo> GuardOf(int garrisonIndex);
    // Empties the grid; with a guard, copies the template row under it, shows it and
    // fills its card (the heroes' card, through IHeroCards). Returns the row, or none.
    static engine::GameObject* Refresh(engine::GameObject* grid, engine::GameObject* place,
                                       int garrisonIndex);
};

// clang-format off
#define MORU_UI_ROOM_WORK_ANT_WIDGETS(W)                                                                     \
    W(kRateTxt, "BG/Reword/rateTxt", Text)                                                                   \
    W(kUseIcon, "BG/LevelUp/Up/numberTxt/Image/btnUseIcon", Image)                                           \
    W(kPowerUpView, "powerUpViewMask/powerUpView", Rect)                                                     \
    W(kPowerUpLabel, "powerUpViewMask/powerUpView/Text", Text)                                               \
    W(kCETxt02, "powerUpViewMask/powerUpView/CETxt02", Text)                                                 \
    W(kAniTxt, "aniTxt", Text)
// clang-format on

// The work-ant room's form: the award is the gain in carrying capacity, the room's rate
// is shown and counted up when it rises, a super reward comes every ten levels, the
// price may be meat.
class UIRoomWorkAnt : public UIRoomTimedMember<UIRoomWorkAnt, RoomType::WorkAnt> {
public:
    MORU_FORM_WIDGETS(MORU_UI_ROOM_WORK_ANT_WIDGETS, UIRoomTimedForm::WidgetPaths(),
                      UIRoomGarrison::WidgetPaths());
    static const RoomFormMember kMember;
    static constexpr int GarrisonIndex = 1;

    // The level's row exists and grants a super reward on reaching it.
    bool IsHaveRoomWorkSuper(int lv) const;
    // "x" and the capacity in percent.
    static std::string RateText(float capacity);
    void showPowerUpView();
    void RefreshGarrison();

    void ReadTable() override;
    void AssignmentUI() override;
    void TraversalTable() override;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

protected:
    bool PayCost() override;
    int LevelsBought() const override { return 1; }
    int UpNowEventLevel() const override { return level; }
    std::vector<int> DecorateLevels() const override;
    void ShowFinishedLevel() override;

private:
    void GetProgressbar(int L);
    platform::Sequence m_PowerUp;
};

// clang-format off
#define MORU_UI_ROOM_SOLDIER_ANT_WIDGETS(W)                                                                  \
    W(kAwardText, "BG/Reword/reward/Text01", RichText)                                                       \
    W(kToggleGroup, "BG/LevelUp/UpToggleGroup", Rect)                                                        \
    W(kToggleX1, "BG/LevelUp/UpToggleGroup/toggleX1", Toggle)                                                \
    W(kToggleMax, "BG/LevelUp/UpToggleGroup/toggleMax", Toggle)                                              \
    W(kBarCount, "BG/progressBar/ProImg/levelUpNumTxt", Text)                                                \
    W(kUpCount, "BG/LevelUp/Up/numberTxt", Text)                                                             \
    W(kNextBar, "BG/progressBar/ProImg/next_ProgressImg", Image)                                             \
    W(kWarning, "BG/Reword/reward/warningTips", Text)                                                        \
    W(kHunting, "BG/Reword/HuntingRating", Rect)                                                             \
    W(kHuntingText, "BG/Reword/HuntingRating/Text", Text)                                                    \
    W(kHuntingTips1, "BG/Reword/HuntingRating/rate/tips1", Text)                                             \
    W(kHuntingTips2, "BG/Reword/HuntingRating/rate/tips2", Text)                                             \
    W(kHuntingArrow, "BG/Reword/HuntingRating/rate/arrow", Image)                                            \
    W(kDefense, "BG/Reword/DefenseRating", Rect)                                                             \
    W(kDefenseText, "BG/Reword/DefenseRating/Text", Text)                                                    \
    W(kDefenseTips1, "BG/Reword/DefenseRating/rate/tips1", Text)                                             \
    W(kDefenseTips2, "BG/Reword/DefenseRating/rate/tips2", Text)                                             \
    W(kDefenseArrow, "BG/Reword/DefenseRating/rate/arrow", Image)
// clang-format on

// The soldier room's form: prices and milestones from formulas, one level or as many as
// the food covers, breakthrough levels paid in honeydew, the soldiers' strength against
// the monsters and a warning while few soldiers are trained.
class UIRoomSoldierAnt : public UIRoomTimedMember<UIRoomSoldierAnt, RoomType::SoldierAnt> {
public:
    MORU_FORM_WIDGETS(MORU_UI_ROOM_SOLDIER_ANT_WIDGETS, UIRoomTimedForm::WidgetPaths(),
                      UIRoomGarrison::WidgetPaths());
    static const RoomFormMember kMember;
    static constexpr int GarrisonIndex = 2;
    static constexpr int TopLevel = 9999;
    // The arrow's x from no strength to 2.1 times the enemy's or more.
    static constexpr float ArrowLeft = -91.f, ArrowRight = 91.f;

    int selectType = 1; // 0 one level, 1 as many as the food covers
    int levelUpMax = 1;
    std::string conditionbNum_Max;
    int conditionId_Btn = 1; // 1 plant food, 28 honeydew
    bool isShowFewTips = false;
    float waitTime = 10.f;
    float maxWaitTime = 20.f;

    void CountLevelMax();
    void SwitchToggle(int value, bool on);
    void GetNextProgressbar(int target);
    void MoveTipsArrow();
    void RefreshGarrison();
    // Where a rating arrow stands for own against enemy strength; no enemy (none known
    // or of no strength) puts it at the right end when there is own strength.
    static float ArrowX(const IdleNum& own, const std::optional<IdleNum>& enemy);
    // Whether trained soldiers fill less than half the queen room's places.
    static bool FewSoldiers(int soldiers, int limits);

    void ReadTable() override;
    void AssignmentUI() override;
    void RefreshCondition() override;
    void TraversalTable() override;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    bool PayCost() override;
    int LevelsBought() const override { return selectType == 1 ? levelUpMax : 1; }
    int UpNowEventLevel() const override { return level + levelUpMax; }
    std::vector<int> DecorateLevels() const override;
    void ShowFinishedLevel() override;

private:
    // The amount the chosen mode pays and judges.
    const std::string& Price() const { return selectType == 1 ? conditionbNum_Max : conditionNum02; }
    void GetProgressbar(int L);
    void PlaceArrow(const WidgetPath& arrow, float x);
    platform::Tween m_Pulse;
};

} // namespace Moru
