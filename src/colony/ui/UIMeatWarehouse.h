#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colony/ui/RoomLevelRow.h"
#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"
#include "tables/TableEnums.h"

namespace Moru {

class SaveRoomBaseData;
class SaveWorldData;

// How one member of the room form family differs from the others. The defaults are the
// stores' older path.
struct RoomFormMember {
    // The stores finish an upgrade themselves while open and pay its awards themselves;
    // their up-now costs a fixed 10 diamonds and needs the store-count condition.
    bool ownUpgrade = true;
    // The cost is the row's plant food times the world's consume factor.
    bool scaledCost = false;
    // Up-now plays its sound first and refuses a running upgrade without a tip.
    bool quietUpNow = false;
    // A started or bought upgrade is announced (RoomUpgradeEventAgrs), and the queen's
    // lay-egg hint follows a bought one.
    bool startedNotice = false;
    // The queen's lay-egg hint follows every finished upgrade of the room.
    bool queenHintOnFinish = false;
    // The super reward and the award fly-ups read "+" and the amount.
    bool plusSuperText = false;
    bool plusAwardFly = false;
    // At the highest level "Up" loses its listeners; otherwise it only stops being
    // interactable.
    bool maxRemovesListeners = false;
    // The room record is taken once when the form is made instead of on every opening.
    bool boundAtCreation = false;
    // The shop button closes this form before opening the shop.
    bool shopClosesForm = false;
    // The queen's lay-egg hint follows a bought upgrade's notice.
    bool queenHintOnUpNow = false;
    // The analytics names take the room's name first ("{0}"), then the numbers.
    bool recordsRoomName = false;
    const char* levelUpEvent = nullptr; // "{0}": the next level
    const char* upNowEvent = nullptr;   // "{0}": the next level, "{1}": the diamonds
    int levelUpSound = 10003;
    // An unmet honeydew condition has a tip of its own ("25147" for 3 s).
    bool honeydewTip = false;
    // At the highest level "Up Now" stops being interactable too.
    bool maxLocksUpNow = false;
};

// The widgets every room form has; kTitle is the form's title, its own room's name and
// level.
// clang-format off
#define MORU_UI_ROOM_UPGRADE_FORM_WIDGETS(W)                                                                 \
    W(kLevelRow, "BG/Requirement/Level", Rect)                                                               \
    W(kLevelIcon, "BG/Requirement/Level/Image/Image (1)", Image)                                             \
    W(kLevelText, "BG/Requirement/Level/Text", RichText)                                                     \
    W(kLevelJudge, "BG/Requirement/Level/JudgeImg", Image)                                                   \
    W(kLevelJump, "BG/Requirement/Level/Button", Button)                                                     \
    W(kNumberRow, "BG/Requirement/Number", Rect)                                                             \
    W(kNumberIcon, "BG/Requirement/Number/Image/Image (1)", Image)                                           \
    W(kNumberText, "BG/Requirement/Number/Text", RichText)                                                   \
    W(kNumberJudge, "BG/Requirement/Number/JudgeImg", Image)                                                 \
    W(kNumberAdd, "BG/Requirement/Number/Button", Button)                                                    \
    W(kReward1, "BG/Reword/reward", Rect)                                                                    \
    W(kReward1Icon, "BG/Reword/reward/Image/Image (1)", Image)                                               \
    W(kReward1Text, "BG/Reword/reward/Text", Text)                                                           \
    W(kReward1Num, "BG/Reword/reward/NumText", Text)                                                         \
    W(kReward2, "BG/Reword/reward02", Rect)                                                                  \
    W(kReward2Icon, "BG/Reword/reward02/Image/Image (1)", Image)                                             \
    W(kReward2Text, "BG/Reword/reward02/Text", Text)                                                         \
    W(kReward2Num, "BG/Reword/reward02/NumText", Text)                                                       \
    W(kSuperDone, "BG/progressBar/Image/Image", Object)                                                      \
    W(kSuperIcon, "BG/progressBar/Image/Image (2)", Image)                                                   \
    W(kSuperBar, "BG/progressBar/ProImg/progressImg", Image)                                                 \
    W(kDecorate, "BG/progressBar/Image (1)/Image", Button)                                                   \
    W(kFlame, "BG/progressBar/Image (1)/Image/Huo", Object)                                                  \
    W(kSuperText, "BG/progressBar/Text", Text)                                                               \
    W(kLevelUp, "BG/LevelUp", Rect)                                                                          \
    W(kUp, "BG/LevelUp/Up", Button)                                                                          \
    W(kUpText, "BG/LevelUp/Up/Text", Text)                                                                   \
    W(kUpNow, "BG/LevelUp/Up Now", Button)                                                                   \
    W(kUpNowText, "BG/LevelUp/Up Now/Text", Text)                                                            \
    W(kSpeedUp, "BG/SpeedUp", Rect)                                                                          \
    W(kSpeedUpBar, "BG/SpeedUp/Button/progressImg", Image)                                                   \
    W(kSpeedUpTime, "BG/SpeedUp/Time/Text", Text)                                                            \
    W(kSpeedUpButton, "BG/SpeedUp/Button", Button)                                                           \
    W(kProgressText, "BG/progressBar/ProImg/Text (TMP)", Text)                                               \
    W(kLevelNum, "BG/Name/LevelText", Text)                                                                  \
    W(kTitle, "BG/Name/TitleText", Text)                                                                     \
    W(kClose, "BG/Close", Button)
// clang-format on

// The common body of a room's upgrade form: its level row read into the form, the two
// requirements judged with their marks, up to two rewards laid out, the walk to the next
// level that brings a super reward, and the countdown of a running upgrade. A room's form
// gives its room, its level table and what a finished level does.
// A room's name, and a room form's title, its room's name and level ("Hatchery Lv.3"),
// from the dictionary.
std::string RoomDisplayName(RoomType room);
std::string RoomTitle(RoomType room, int level);

class UIRoomUpgradeForm : public UGuiForm {
public:
    MORU_FORM_WIDGETS(MORU_UI_ROOM_UPGRADE_FORM_WIDGETS);
    static constexpr int UpNowDiamonds = 10;
    static constexpr int DiamondItem = 412;

    int level = 1;
    int upTime = 0;
    std::string unlockCount;
    int conditionId01 = 0, conditionId02 = 0;
    std::string conditionNum01, conditionNum02, conditionMsg01, conditionMsg02, c_IconName01, c_IconName02;
    ConditionType conditionType01 = ConditionType::None, conditionType02 = ConditionType::None;
    int awardId01 = 0, awardId02 = 0;
    std::string awardNum01, awardNum02, awardMsg01, awardMsg02, a_IconName01, a_IconName02;
    AwardType awardType01 = AwardType::FoodNum, awardType02 = AwardType::FoodNum;
    AwardType superType = AwardType::FoodNum;
    std::string superRewardNum;
    bool judge01 = false, judge02 = false;
    // False when an unmet condition at the last judgement is of honeydew.
    bool honeyNotEnough = true;
    bool isTwoCondition = false, isTwoReward = false, isMaxLevel = false, isHaveSuRe = false;
    float currentValue = 1.f, totalValue = 2.f;
    double timeNow = 0, remainTime = 0;
    // The plant food the level-up spends and the second condition is judged against.
    IdleNum cost;
    int upNowNum = UpNowDiamonds;

    // The room the form upgrades.
    virtual RoomType Room() const = 0;
    virtual const RoomFormMember& Member() const;
    SaveRoomBaseData* Record() const { return m_Record; }

    virtual void RefreshCondition();
    virtual void ReadTable();
    virtual void AssignmentUI();
    virtual void TraversalTable();
    void OnLevelUpClick();
    void OnUpNowClick();
    void OnAddFood();
    void OnDecorate();
    void OnJumpClick();
    void OnShopClick();
    void UpgradeBonus();
    // The timer's finish of an upgrade, inside RoomLvUpFinish.
    void UpgradeFinish(RoomType room);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    // What a finished level does in the room beyond its rewards (clutter, idle ants).
    virtual void OnLevelApplied() {}
    std::optional<LevelRow> Row(int lv) const { return RoomLevelRow(Room(), lv); }
    // The looks of the rewards, for members whose rows name other kinds of reward: the
    // reward rows behind the ids just read, their layout, the icon of a row's super
    // reward, the next super reward's amount, and the label a paid reward flies up with.
    virtual void ReadAwards(const LevelRow& row);
    virtual void AssignAwards();
    virtual std::string SuperIcon(const LevelRow& row) const;
    virtual void ShowNextSuper(const LevelRow& row);
    virtual std::string AwardFlyLabel(int slot) const;
    // The analytics name of a member's event with its numbers.
    std::string RecordName(const char* pattern, int next, int paid = 0) const;
    // Shows `level` in the level text and the title.
    void ShowLevel();
    void SwitchBlocks();
    bool JudgeAgain();
    void ReachedMax();
    // Copies type, text and icon of the condition rows the ids name; an id without a row
    // leaves what was shown before.
    void ReadConditionRows();
    // The two condition rows laid out with their icons.
    void LayConditionRows();
    // Spends the price of a started upgrade; false when it could not be paid.
    virtual bool PayCost();
    // Levels one upgrade applies (the record's upNum); 0 leaves the record's own.
    virtual int LevelsBought() const { return 0; }
    // The level named by the up-now analytics event.
    virtual int UpNowEventLevel() const { return level + 1; }
    // The levels listed by the super-reward form.
    virtual std::vector<int> DecorateLevels() const;
    // A finished upgrade of this room shown on the open form.
    virtual void ShowFinishedLevel();
    // The glow, the super amount flying up from its icon and the decoration's bounce.
    void ShowSuperReached(float xOffset);
    // The next level's row read, judged and drawn.
    void ReadLevelAgain();
    // Whether each condition slot holds a condition.
    bool HasFirstCondition() const;
    bool HasSecondCondition() const;

private:
    void BindRecord();
    void StartByTimer();
    void BuyByTimer();
    void RefuseUnmet();
    EventSubscription m_OnUpgrade;
    // The world stays alive while the form holds one of its records.
    std::shared_ptr<SaveWorldData> m_World;
    SaveRoomBaseData* m_Record = nullptr;
};

// The meat store's upgrade form.
class UIMeatWarehouse : public engine::ComponentT<UIMeatWarehouse, UIRoomUpgradeForm> {
public:
    RoomType Room() const override { return RoomType::MeatStore; }

protected:
    void OnLevelApplied() override;
};

} // namespace Moru
