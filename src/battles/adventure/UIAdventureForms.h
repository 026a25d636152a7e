/*
 * Declares the battle HUD of the adventure run and the form that lists what the run has won. The
 * HUD is also the run's IAdventureFightHud, through which the level, the line-up panel and the
 * record button can be reached. Both find their widgets by path in OnInit and refresh in OnOpen.
 * They hold the save data by plain pointer, as borrowed data, while widgets are held by Ref and
 * tested before use.
 */
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "battles/adventure/AdventureFightSystem.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace Moru {

class FightPauseContinueEventArgs;
class SaveAdventureData;
class UIOccupyCard;
class UISpecial;
class UISpecialAntFightArrange;

// clang-format off
#define MORU_UI_ADVENTURE_FIGHT_WIDGETS(W)                                                                   \
    W(kAward, "Award", Object)                                                                               \
    W(kLevelTxt, "LevelData/LvTxt", Text)                                                                    \
    W(kTimeTxt, "LevelData/TimeTxt", Text)                                                                   \
    W(kMyCE, "MyCE/CEText", Text)                                                                            \
    W(kEnemyCE, "EnemyCE/CEText", Text)                                                                      \
    W(kRewardButton, "RewardButton", Button)                                                                 \
    W(kPauseButton, "PauseButton", Button)                                                                   \
    W(kArrange, "UISpecialAntArrange", Rect)
// clang-format on

// The adventure's battle HUD (501): the level of 20, the level's 180 s, the pause and the
// record buttons, and the line-up panel before the first level.
class UIAdventureFight : public engine::ComponentT<UIAdventureFight, UGuiForm>, public IAdventureFightHud {
public:
    MORU_FORM_WIDGETS(MORU_UI_ADVENTURE_FIGHT_WIDGETS);

    float skillMaxRage = 100.f;
    // Seconds a level lasts; ResetTime copies it into curTime.
    float maxTime = 180.f;
    // Seconds left. It falls only while isFight is set and isDefeat is not, and can end slightly
    // below zero.
    float curTime = 180.f;
    float skillRage = 0.f;
    // Whether the clock runs, not whether a battle exists: the pause button and a clock at zero
    // clear it too.
    bool isFight = false;
    // A second stop for the clock, which holds even when an event sets isFight again. SetAgain
    // clears it.
    bool isDefeat = false;
    bool isClose = false;
    // oriPos03 is the resting place of the level block, the target of the slide in SetAgain.
    glm::vec3 oriPos{0.f}, oriPos03{0.f};
    engine::Ref<engine::GameObject> awardTF;
    engine::Ref<engine::Text> levelTxt, ce_myTxt, ce_enemyTxt, timeTxt;
    // The run, borrowed. OnOpen asks for it again if it did not exist at OnInit.
    IFight* OwnerCtr = nullptr;
    engine::Ref<UISpecialAntFightArrange> uISpecialAntFightArrange;
    // Points into the save root; null without save data, and then the level reads as 0.
    SaveAdventureData* saveData = nullptr;
    // The record button's transform, null until OnInit has found it.
    engine::Ref<engine::Transform> checkBtnTr;
    engine::Ref<engine::Button> pauseBtn;

    void SetLevel() override;
    void OpenArrangeUI() override;
    engine::Transform* CheckButton() const override { return checkBtnTr.Get(); }
    engine::Transform* GetFlyTarget() const { return checkBtnTr.Get(); }
    // Refills the clock and its text without starting it.
    void ResetTime();
    // Clears the flags of the last battle, hides the award and slides the level block in.
    void SetAgain();
    // Stops the clock and opens the pause form; it does not itself leave the battle.
    void QuitScene();
    // Takes the factor for engine time, 1 being normal speed.
    void SetFightSpeed(float speed);
    void GetAward() {}
    void UpdateUICE(int type) { (void)type; }

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void FightPauseContinueEvent(FightPauseContinueEventArgs& e);
    void ShowTime(int seconds);
    // Held from OnOpen to OnClose.
    EventSubscription m_PauseContinue;
};

// clang-format off
#define MORU_UI_ADVENTURE_RECORD_WIDGETS(W)                                                                  \
    W(kClose, "CloseButton", Button)                                                                         \
    W(kStrengthenButton, "PopWin/menu/StrengthenButton", Button)                                             \
    W(kRewardTab, "PopWin/menu/RewardButton", Button)                                                        \
    W(kContent, "PopWin/ScrollView/content", Rect)                                                           \
    W(kContentHeroes, "PopWin/ScrollView/content/contentRewardSpecialAnt", Rect)                             \
    W(kContentItems, "PopWin/ScrollView/content/contentRewardItem", Rect)                                    \
    W(kContentCards, "PopWin/ScrollView/content/contentStrengthen", Rect)                                    \
    W(kHeroTemplate, "PopWin/RewardSpecialAnt", Rect)                                                        \
    W(kItemTemplate, "PopWin/RewardItem", Button)                                                            \
    W(kCardTemplate, "PopWin/UIOccupyCard", Button)
// clang-format on

// The run's record (503): the cards taken and the items and heroes won so far. The
// battle stands still while it is open.
class UIAdventureRecord : public engine::ComponentT<UIAdventureRecord, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_ADVENTURE_RECORD_WIDGETS);

    engine::Ref<engine::Button> btnStrengthen, btnReward;
    // Borrowed from the save and fetched on each open; without it the lists are empty.
    SaveAdventureData* saveData = nullptr;
    // One pool of views per list. They grow as needed and do not shrink; view i shows the i-th
    // listed entry, and surplus views are hidden.
    std::vector<engine::Ref<engine::GameObject>> gridStrengthenLst, gridRewardItemLst,
        gridRewardSpecialAntLst;
    // The parents under which the copies are placed; SwitchMenu shows the cards' parent or the
    // other two.
    engine::Ref<engine::GameObject> contentRewardSpecialAnt, contentRewardItem, contentStrengthen;
    // The originals that are copied, hidden from OnInit on.
    engine::Ref<engine::GameObject> oriRewardSpecialAntItem, oriRewardItem, oriStrengthenItem;

    void SwitchMenu(int menuType);
    // Both refreshes can be repeated freely, as they refill the pools from the first view on.
    void RefreshStrengthen();
    void RefreshReward();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
};

} // namespace Moru
