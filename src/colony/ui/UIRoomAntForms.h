#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colony/ui/UIRoomForms.h"
#include "platform/Tween.h"

namespace Moru {

class SaveSpecialAntInfo;

// The row of a room form that shows the hero guarding the room: a hidden template row
// copied under the grid and filled with the hero's card.
class UIRoomGarrison {
public:
    static constexpr WidgetPath kGrid{"BG/Garrison/Grid", WidgetKind::Rect};
    static constexpr WidgetPath kPlace{"BG/Garrison/Place", WidgetKind::Rect};

    // The first hero of the roster that guards the slot, or none.
    static std::shared_ptr<SaveSpecialAntInfo> GuardOf(int garrisonIndex);
    // Empties the grid; with a guard, copies the template row under it, shows it and
    // fills its card (the heroes' card, through IHeroCards). Returns the row, or none.
    static engine::GameObject* Refresh(engine::GameObject* grid, engine::GameObject* place,
                                       int garrisonIndex);
};

// The work-ant room's form: the award is the gain in carrying capacity, the room's rate
// is shown and counted up when it rises, a super reward comes every ten levels, the
// price may be meat.
class UIRoomWorkAnt : public UIRoomTimedMember<UIRoomWorkAnt, RoomType::WorkAnt> {
public:
    static constexpr WidgetPath kRateTxt{"BG/Reword/rateTxt", WidgetKind::Text};
    static constexpr WidgetPath kUseIcon{"BG/LevelUp/Up/numberTxt/Image/btnUseIcon", WidgetKind::Image};
    static constexpr WidgetPath kPowerUpView{"powerUpViewMask/powerUpView", WidgetKind::Rect};
    static constexpr WidgetPath kPowerUpLabel{"powerUpViewMask/powerUpView/Text", WidgetKind::Text};
    static constexpr WidgetPath kCETxt02{"powerUpViewMask/powerUpView/CETxt02", WidgetKind::Text};
    static constexpr WidgetPath kAniTxt{"aniTxt", WidgetKind::Text};
    static const RoomFormMember kMember;
    static const std::vector<WidgetPath>& WidgetPaths();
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

// The soldier room's form: prices and milestones from formulas, one level or as many as
// the food covers, breakthrough levels paid in honeydew, the soldiers' strength against
// the monsters and a warning while few soldiers are trained.
class UIRoomSoldierAnt : public UIRoomTimedMember<UIRoomSoldierAnt, RoomType::SoldierAnt> {
public:
    static constexpr WidgetPath kAwardText{"BG/Reword/reward/Text01", WidgetKind::RichText};
    static constexpr WidgetPath kToggleGroup{"BG/LevelUp/UpToggleGroup", WidgetKind::Rect};
    static constexpr WidgetPath kToggleX1{"BG/LevelUp/UpToggleGroup/toggleX1", WidgetKind::Toggle};
    static constexpr WidgetPath kToggleMax{"BG/LevelUp/UpToggleGroup/toggleMax", WidgetKind::Toggle};
    static constexpr WidgetPath kBarCount{"BG/progressBar/ProImg/levelUpNumTxt", WidgetKind::Text};
    static constexpr WidgetPath kUpCount{"BG/LevelUp/Up/numberTxt", WidgetKind::Text};
    static constexpr WidgetPath kNextBar{"BG/progressBar/ProImg/next_ProgressImg", WidgetKind::Image};
    static constexpr WidgetPath kWarning{"BG/Reword/reward/warningTips", WidgetKind::Text};
    static constexpr WidgetPath kHunting{"BG/Reword/HuntingRating", WidgetKind::Rect};
    static constexpr WidgetPath kHuntingText{"BG/Reword/HuntingRating/Text", WidgetKind::Text};
    static constexpr WidgetPath kHuntingTips1{"BG/Reword/HuntingRating/rate/tips1", WidgetKind::Text};
    static constexpr WidgetPath kHuntingTips2{"BG/Reword/HuntingRating/rate/tips2", WidgetKind::Text};
    static constexpr WidgetPath kHuntingArrow{"BG/Reword/HuntingRating/rate/arrow", WidgetKind::Image};
    static constexpr WidgetPath kDefense{"BG/Reword/DefenseRating", WidgetKind::Rect};
    static constexpr WidgetPath kDefenseText{"BG/Reword/DefenseRating/Text", WidgetKind::Text};
    static constexpr WidgetPath kDefenseTips1{"BG/Reword/DefenseRating/rate/tips1", WidgetKind::Text};
    static constexpr WidgetPath kDefenseTips2{"BG/Reword/DefenseRating/rate/tips2", WidgetKind::Text};
    static constexpr WidgetPath kDefenseArrow{"BG/Reword/DefenseRating/rate/arrow", WidgetKind::Image};
    static const RoomFormMember kMember;
    static const std::vector<WidgetPath>& WidgetPaths();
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
