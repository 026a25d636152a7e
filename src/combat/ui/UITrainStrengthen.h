/*
 * Runs a soldier-strengthening draw through three nested pieces: a form, one view inside it and
 * the soldier slots inside that view. The form holds the panel state, the wishes, the spin routine
 * and the values drawn, while the view holds the selection and the line-up. Form and view refer to
 * each other, through m_strengthen and uiTrain, so each can reach the other's state. A draw passes
 * from the selection to the select panel, then to the spin and the result panel, where the result
 * is used or cancelled. Each class lists its widget paths in a macro table above it.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

// Forward declarations are enough here because the save types appear only behind pointers and
// shared_ptr. UITrainStrengthen is named early because UIStrengthen refers back to it. The form in
// turn calls UIStrengthen::WidgetPaths(), so UIStrengthen has to stay defined above the form.
class SaveRoomTrainCampData;
class SaveSoldierAntData;
class SaveSoldierAntDataBase;
class UITrainStrengthen;

// clang-format off
#define MORU_UI_TRAIN_ANT_WIDGETS(W)                                                                         \
    W(kLock, "Lock", Object)                                                                                 \
    W(kUnlock, "Unlock", Object)                                                                             \
    W(kAntImg, "Unlock/AntImg", Image)                                                                       \
    W(kStar1, "Unlock/Stars/0", Image)                                                                       \
    W(kStar2, "Unlock/Stars/1", Image)                                                                       \
    W(kStar3, "Unlock/Stars/2", Image)
// clang-format on

// One soldier slot of the train camp's line-up: locked, empty, or a soldier with stars.
// Its paths are below the slot object.
class UITrainAnt : public engine::ComponentT<UITrainAnt> {
public:
    // None of the six paths names a group or a position, so the same table serves each slot
    // object.
    MORU_FORM_WIDGETS(MORU_UI_TRAIN_ANT_WIDGETS);

    engine::Ref<engine::GameObject> lock_Obj, unloack_Obj;
    engine::Ref<engine::Image> antImg;
    // Unlike the other references of the slot, this one has no entry in the path table, so a
    // change to the table doesn't affect it.
    engine::Ref<engine::Button> button;
    std::vector<engine::Ref<engine::Image>> starsImgs;

    void SetAntImg(AntType antType, bool exists);
    // Pass true for the closed state. The flags of SetAntImg and SetStarts run the other way:
    // there, true stands for something to show.
    void NotUnlocked(bool locked);
    void SetStarts(int starNum, bool shown);
    // The slot's one action; an earlier one is dropped.
    void ButtonEvent(std::function<void()> action);

    void OnCreate() override;
};

// clang-format off
#define MORU_UI_STRENGTHEN_WIDGETS(W)                                                                        \
    W(kShortRange, "StrengthenPanel/BG/mask01/ShortRange", Rect)                                             \
    W(kLongRange, "StrengthenPanel/BG/mask02/LongRange", Rect)                                               \
    W(kSelectImg, "StrengthenPanel/BG/SelectImg", Image)                                                     \
    W(kAntRemote, "StrengthenPanel/Image/Ant_Remote", Image)                                                 \
    W(kAntShort, "StrengthenPanel/Image/Ant_Short", Image)                                                   \
    W(kBurst, "StrengthenPanel/BG/Reward/Text (TMP)", Text)                                                  \
    W(kReward01, "StrengthenPanel/BG/Reward/Text01", Text)                                                   \
    W(kReward02, "StrengthenPanel/BG/Reward/Text02", Text)                                                   \
    W(kScore, "StrengthenPanel/BG/Reward/score", Text)                                                       \
    W(kStar1, "StrengthenPanel/BG/Reward/Star/0", Image)                                                     \
    W(kStar2, "StrengthenPanel/BG/Reward/Star/1", Image)                                                     \
    W(kStar3, "StrengthenPanel/BG/Reward/Star/2", Image)                                                     \
    W(kClose, "StrengthenPanel/BG/Close", Button)                                                            \
    W(kButton, "StrengthenPanel/BG/Button", Button)                                                          \
    W(kLineup, "StrengthenPanel/Lineup", Button)                                                             \
    W(kLIcon, "StrengthenPanel/Lineup/LineupInfo/Icon/Image", Image)                                         \
    W(kLName, "StrengthenPanel/Lineup/LineupInfo/SkillName", Text)                                           \
    W(kLMsg, "StrengthenPanel/Lineup/LineupInfo/Msg", Text)                                                  \
    W(kLCondi01, "StrengthenPanel/Lineup/LineupInfo/Condition01", Text)                                      \
    W(kLCondi02, "StrengthenPanel/Lineup/LineupInfo/Condition02", Text)
// clang-format on

// The first view of the strengthening form: the line-up groups with their skill buttons
// and soldier slots, the selected soldier's attributes, score and stars, and the
// combat-power line. Its paths are declared from the form's root.
class UIStrengthen : public engine::ComponentT<UIStrengthen> {
public:
    MORU_FORM_WIDGETS(MORU_UI_STRENGTHEN_WIDGETS);

    // An index alone doesn't identify a soldier, because short-range and long-range soldiers are
    // kept in separate lists. Read it together with isLongSoldier and change both in the same
    // step.
    int soldierIndex = 0;
    bool isLongSoldier = false;
    std::vector<engine::Ref<UITrainAnt>> trainShortList, trainLongList;
    // ScoreSum is const and can't write this field, so whoever needs an up-to-date total here must
    // store the result of that call.
    float scoreTotal = 0.f;
    // Held as whole objects although the path table names Image widgets, so they can be switched
    // on and off instead of only having their picture changed.
    engine::Ref<engine::GameObject> remoteAnt, shortAnt, selectImg;
    engine::Ref<engine::RectTransform> longRangeRect, shortRangeRect;
    engine::Ref<engine::GameObject> lineup;
    engine::Ref<engine::Image> l_Icon;
    engine::Ref<engine::Text> burstText, l_SkillName, l_MsgText, s_scoreText;
    engine::Ref<engine::Text> l_CondiText01, l_CondiText02, s_rewardText01, s_rewardText02;
    std::vector<engine::Ref<engine::Image>> starsImgs;
    engine::Ref<UITrainStrengthen> uiTrain;
    // Like the slot lists, the images and buttons are split by kind, so position 0 exists once for
    // each kind. Code that walks one list must take its partner from the same kind.
    std::vector<engine::Ref<engine::GameObject>> shortImgObjList, remoteImgObjList;
    std::vector<engine::Ref<engine::Button>> shortBtnList, remoteBtnList;
    // Shared ownership keeps the selected record alive while the view points at it, even if its
    // other owners let go. It is null until a soldier is selected.
    std::shared_ptr<SaveSoldierAntDataBase> selectAnt;
    // Plain pointers, null at first, which don't keep the save data alive. They have to be set
    // again if the records behind them are replaced.
    SaveRoomTrainCampData* trainData = nullptr;
    SaveSoldierAntData* soldierData = nullptr;

    // Called once by the form when its object is created.
    void Create(UITrainStrengthen* form);
    void RefreshStrengthen();
    void RefreshTheLineup();
    void RefreshAntInfo();
    void RefreshAntEF(bool changed);
    void GetSoldierInfo(int index, bool ranged);
    // The kind comes first here but last in GetSoldierInfo. As int and bool convert to each other
    // silently, swapped arguments still compile: GetSoldierInfo(true, 3) would mean index 1 of the
    // ranged soldiers.
    void OnClickLineup(bool ranged, int groupIndex);
    UITrainAnt* GetUITarin() const;
    // Hands out a share of the record, so a caller can hold on to it across a change of selection.
    // Check for null, the value before anything is selected.
    std::shared_ptr<SaveSoldierAntDataBase> GetStrengthenAnt() const { return selectAnt; }
    // The sum of the scores of the healthy soldiers of both kinds.
    float ScoreSum() const;

private:
    // Works on one kind for each call, as RefreshSlots does, so covering both areas takes one call
    // with ranged false and one with true.
    void CollectGroups(engine::GameObject* area, bool ranged);
    void RefreshSlots(bool ranged);
    void OnStrengthen();
};

// clang-format off
#define MORU_UI_TRAIN_STRENGTHEN_WIDGETS(W)                                                                  \
    W(kStrengthenPanel, "StrengthenPanel", Rect)                                                             \
    W(kExtract, "Extract", Rect)                                                                             \
    W(kRewardPanel, "Extract/RewardPanel", Rect)                                                             \
    W(kSelectPanel, "Extract/SelectPanel", Rect)                                                             \
    W(kResultPanel, "Extract/ResultPanel", Rect)                                                             \
    W(kCover, "Extract/Panel", Image)                                                                        \
    W(kReel01, "Extract/RewardPanel/attribute01", Rect)                                                      \
    W(kReel02, "Extract/RewardPanel/attribute02", Rect)                                                      \
    W(kSelectImg01, "Extract/RewardPanel/SelectImg01", Image)                                                \
    W(kSelectImg02, "Extract/RewardPanel/SelectImg02", Image)                                                \
    W(kShadow, "Extract/RewardPanel/ShadowImg", Image)                                                       \
    W(kDiamondBtn, "Extract/SelectPanel/Button01", Button)                                                   \
    W(kDiamondNum, "Extract/SelectPanel/Button01/Num", Text)                                                 \
    W(kMeatBtn, "Extract/SelectPanel/Button02", Button)                                                      \
    W(kMeatTxt, "Extract/SelectPanel/Button02/Text (TMP)", Text)                                             \
    W(kToggle1, "Extract/SelectPanel/wish/Toggle1", Toggle)                                                  \
    W(kToggle2, "Extract/SelectPanel/wish/Toggle2", Toggle)                                                  \
    W(kToggle3, "Extract/SelectPanel/wish/Toggle3", Toggle)                                                  \
    W(kToggle4, "Extract/SelectPanel/wish/Toggle4", Toggle)                                                  \
    W(kHelp, "Extract/SelectPanel/wish/Help", Button)                                                        \
    W(kSelectClose, "Extract/SelectPanel/Close", Button)                                                     \
    W(kRewardBox, "Extract/ResultPanel/Reward", Rect)                                                        \
    W(kScoreBar, "Extract/ResultPanel/Reward/scoreProgress/proImg", Image)                                   \
    W(kBarStar1, "Extract/ResultPanel/Reward/scoreProgress/proImg/0", Image)                                 \
    W(kBarStar2, "Extract/ResultPanel/Reward/scoreProgress/proImg/1", Image)                                 \
    W(kBarStar3, "Extract/ResultPanel/Reward/scoreProgress/proImg/2", Image)                                 \
    W(kScoreText, "Extract/ResultPanel/Reward/scoreProgress/score", Text)                                    \
    W(kIcon01, "Extract/ResultPanel/Reward/Info01/Icon", Image)                                              \
    W(kIcon02, "Extract/ResultPanel/Reward/Info02/Icon", Image)                                              \
    W(kMsg01, "Extract/ResultPanel/Reward/Info01/msg", Text)                                                 \
    W(kMsg02, "Extract/ResultPanel/Reward/Info02/msg", Text)                                                 \
    W(kValue01, "Extract/ResultPanel/Reward/Info01/Text (TMP)", Text)                                        \
    W(kValue02, "Extract/ResultPanel/Reward/Info02/Text (TMP)", Text)                                        \
    W(kCancel, "Extract/ResultPanel/Button01", Button)                                                       \
    W(kUse, "Extract/ResultPanel/Button02", Button)                                                          \
    W(kResultClose, "Extract/ResultPanel/Close", Button)                                                     \
    W(kHelpPanel, "HelpPanel", Rect)                                                                         \
    W(kHelpClose, "HelpPanel/Close", Button)
// clang-format on

// Form 211: the train camp's strengthening draw. The player picks a soldier, may wish
// for up to two attributes, pays meat (or diamonds, which need a wish), watches two
// reels spin for 100 frames, and keeps or throws away the two attributes drawn.
class UITrainStrengthen : public engine::ComponentT<UITrainStrengthen, UGuiForm> {
public:
    // A draw uses select, extracting and extractEnd in that order. The help panel lies outside the
    // Extract object in the widget paths, while the other panels of the draw lie inside it.
    enum class PanelType { strengthen = 0, select = 1, extracting = 2, extractEnd = 3, help = 4 };

    // The three values belong together: from top to bottom is 560 + 1120 = 1680, exactly 8 steps
    // of 210. Whole steps down from the top therefore land on the bottom, which stops being true
    // if just one value changes.
    static constexpr float SlotStep = 210.f;
    static constexpr float SlotTop = 560.f;
    static constexpr float SlotBottom = -1120.f;
    static constexpr int SpinFrames = 100;
    // Counted in the same frames as SpinFrames and has to stay below it. At 72 of 100, it leaves
    // 28 frames before the spin ends.
    static constexpr int WishFrame = 72;

    // The view's paths start at the form's root as well, so they are added to the form's own list
    // here instead of being resolved below a child object.
    MORU_FORM_WIDGETS(MORU_UI_TRAIN_STRENGTHEN_WIDGETS, UIStrengthen::WidgetPaths());

    // A reel name's kind, label key, icon and the lowest value a meat draw gives.
    struct ReelKind {
        // This text is the key that links a reel slot to its kind: ResultName gives a slot name
        // and FindReelKind takes one. Renaming an entry means renaming the matching slots too.
        const char* name;
        FightBuffType kind;
        const char* labelKey;
        const char* icon;
        int lowest;
    };
    // Returned by reference, so a lookup walks the table without copying it.
    static const std::vector<ReelKind>& ReelKinds();
    static const ReelKind* FindReelKind(const std::string& name);
    // The same lookup from the other side, for code that holds a stored attribute kind and no reel
    // name. Both overloads return a pointer, so test it before reading a row.
    static const ReelKind* FindReelKind(FightBuffType kind);
    // The score a value gives: its share above the kind's lowest meat value, of 50, cut
    // to a whole number (at most 49).
    static float ScorePart(const ReelKind& kind, float value);

    float chance = 0.8f;
    // Four toggles exist, but there are only two name fields, upName01 and upName02, so a third
    // wish would have nowhere to go.
    int wishCount = 0;
    // The 01 and 02 fields form pairs with attributeType01 and attributeType02: a value means
    // something only beside the kind of the same number. ScorePart gives at most 49 for a value,
    // so the parts of both values add up to 98 at most.
    float addition01 = 0.f, addition02 = 0.f;
    float score = 0.f;
    float oriLocalPosY = 0.f;
    bool isUp = false;
    std::string upName01, upName02;
    IdleNum strengNum;
    // None marks a result that hasn't been drawn yet, so test for it before using the value of the
    // same number.
    FightBuffType attributeType01 = FightBuffType::None, attributeType02 = FightBuffType::None;
    engine::Ref<UIStrengthen> m_strengthen;
    engine::Ref<engine::Image> scoreBar, coverPanel, selectImg01, selectImg02, shadowImg;
    engine::Ref<engine::GameObject> extract, strengthenPanel, selectPanel, resultPanel, helpPanel,
        rewardPanel;
    engine::Ref<engine::Transform> attribute01, attribute02;
    engine::Ref<engine::Transform> rewardInfo;
    engine::Ref<engine::Transform> resultIcon01, resultIcon02;
    engine::Ref<engine::Text> meatText, rewardValue01, rewardValue02, rewardMsg01, rewardMsg02, scoreText;
    engine::Ref<engine::Button> cancelButton, useButton;
    engine::Ref<engine::Image> rewardIcon01, rewardIcon02;
    std::vector<engine::Ref<engine::Image>> starsImgs;
    std::vector<engine::Ref<engine::Toggle>> toggles;
    // The view has pointers with the same names. They are separate variables, so setting one pair
    // leaves the other unchanged.
    SaveRoomTrainCampData* trainData = nullptr;
    SaveSoldierAntData* soldierData = nullptr;
    // Starts on the view with the line-up. Change it through ReplacePanel, since assigning the
    // field alone doesn't switch a single object.
    PanelType panel = PanelType::strengthen;

    void ReplacePanel(PanelType type);
    static std::string GetStringAddtion(FightBuffType kind, float value);
    void OnSelectWish(engine::Toggle* toggle, bool on);
    void SelectWish();
    void OnExtract();
    void OnMasonryExtract();
    void OnUse();
    void OnCancel();
    void OpenHelpPanel() { ReplacePanel(PanelType::help); }
    // Returns to the select panel whatever was shown before. That fits the Help button, which sits
    // inside that panel; opening help from another panel would need the earlier one remembered.
    void CloseHelp() { ReplacePanel(PanelType::select); }
    // Closes the form; a result on show is thrown away.
    void CloseForm();

    // The spin and its helpers.
    engine::Routine Extracting();
    // Takes a free distance, while Step moves by exactly one slot. If the distances rolled don't
    // add up to a multiple of 210, the slots end between two places: 3 rolls of 60 make 180, which
    // is 30 short.
    static void Roll(const std::vector<engine::Transform*>& slots, float distance);
    // One step of 210 for every slot of a reel.
    static void Step(engine::Transform* reel);
    void ChangeResults(engine::Transform* reel, const std::string& wished);
    // reelName is a slot name of the kind ResultName returns, and first tells the two attributes
    // of a draw apart, so a full result takes one call for each reel.
    void GetRewards(const std::string& reelName, bool first);
    int GetProgressSetStats() const;
    void Highlight();
    void Unhighlight();
    // The slot name a reel shows as its result (index 2), or empty.
    static std::string ResultName(engine::Transform* reel);
    // Asks the routine handle itself, so there is no separate flag that could disagree with the
    // spin. It works only if the routine made by Extracting is started through m_Spin.
    bool Spinning() const { return m_Spin.IsRunning(); }

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void PlayResultAni();
    void CountTo(engine::Text* text, float to, float seconds, const std::string& prefix,
                 const std::string& suffix);
    void Record(const std::string& pattern, const std::string& argument) const;
    void RecordAttributes(const std::string& pattern) const;
    static void SetFog(bool on);
    // Private, so other classes can ask whether a spin is running but can't replace or stop it.
    engine::RoutineHandle m_Spin;
};

} // namespace Moru
