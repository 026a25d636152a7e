#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "framework/AssetEvents.h"
#include "framework/EventPool.h"
#include "framework/UIForm.h"
#include "platform/Task.h"
#include "save/records/FightRewardTypes.h"
#include "shell/forms/UIFormId.h"
#include "tables/TableEnums.h"

namespace Moru {

class GuideEndEventArgs;

namespace Rows {
class DRUIForm;
}

// The game-wide form manager, one per world scene. It opens forms by id, by room and by
// condition kind, keeps at most one form in the group "Middle", and applies what a
// form's row asks for while it is open: the colony camera paused, the camera moved to a
// focus preset, the main-screen panels slid away. Each effect is recorded under the
// form's serial id and undone when that form closes. It also decides the popups that
// greet the player and pays what fell due while the game was away.
// The main form and the lower main form store themselves here when they open; the
// scene manager waits for both.
class GameUIMgr : public SingletonOfMono<GameUIMgr, SceneInstance::PlacedOnly> {
public:
    // The one placed last in a scene (it claims the place when created), or none.
    std::map<int, bool> openUIPauseDic;
    std::map<int, bool> openUIFocusDic;
    std::map<int, bool> openUIAniDic;
    engine::Ref<framework::UIFormLogic> uiMain;
    engine::Ref<framework::UIFormLogic> uiMainLow;
    bool firstFightFail = true;

    // Both main forms are open.
    bool HasMainForms() const;
    // A tutorial guide runs.

    // Opening. No serial id when nothing was opened (no row, or a single-instance form
    // that is open or loading).
    std::optional<int> OpenUI(UIFormId uiFormId, framework::UserData data = {});
    // Applies the row's effects once the form is open; null when it does not open.
    platform::Task<framework::UIFormLogic*> OpenUIAsync(UIFormId uiFormId, framework::UserData data = {});
    void OpenUI(RoomType roomType);
    void OpenUI(ConditionType conditionType);
    static UIFormId GetUIIdByCondition(ConditionType conditionType);
    static UIFormId GetUIIdByRoomType(RoomType roomType);
    // The room forms' jump buttons: a frame later, drops the camera's focus where it is
    // and opens the condition's room form.
    platform::Task<void> RoomJumpTo(ConditionType conditionType);
    void OpenHallUIOnClick();

    // Closing at once, undoing the form's focus and main-screen style.
    void CloseUI(framework::UIFormLogic* uiForm);
    // Opens the line-up form against the monsters of a nest: each monster an enemy card
    // with an equal share of the nest's power; confirming enters the nest boss fight.
    // Nothing when the nest has no monster left.
    void OpenUISpecialAntArrange(int nestPosId);
    void CheckOneMiddleUI(const Rows::DRUIForm& drUIForm);
    void SetOpenUI(int serialId, UIFormId uiFormId, const Rows::DRUIForm& drUIForm,
                   const framework::UserData& data);
    // Closes the group's forms but the excluded one and those `keep` says stay.
    void CloseAllOfGroup(const std::string& groupName, UIFormId excludeUIId,
                         const std::function<bool(const framework::UIForm&)>& keep = {});
    // Gives the camera back once no open form holds it and no guide runs.
    void CheckCameraControl();

    // Jump checks.
    bool JudgeJumpOfRoom(RoomType roomType);
    bool JudgeJump(ConditionType conditionType);
    bool JudgeJump(SystemType type, bool isShowTips);
    void UnlockSystem(SystemType, const std::string&) {}

    // Start popups and rewards.
    void GameStartPopupEnqueue();
    void OpenOfflineUI();
    void OnApplicationPause(bool pauseStatus);
    void OpenMonthlyCardAward();
    // Pays gift row dataID's items into the bag and lists them.
    std::shared_ptr<UIRewardData> GetMonthlyCardAward(int dataID);
    void OpenUISignin();
    platform::Task<void> RebornReward();
    void AdventureReward();
    std::shared_ptr<UIRewardData> CreateUIRewardData(const IdleNum& plantNum, const IdleNum& meatNum,
                                                     float offlineTime);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;
    void OnAppPause(bool paused) override { OnApplicationPause(paused); }

private:
    void CloseUIEvent(const void* sender, framework::CloseUIFormCompleteEventArgs& e);
    void CloseLoadingUIEvent(const void* sender, framework::CloseUIFormWhileLoadingEventArgs& e);
    void OpenUIFailureEvent(const void* sender, framework::OpenUIFormFailureEventArgs& e);
    void ForgetLoadingUI(int serialId, const std::string& assetName);
    void GuideEndEvent(const void* sender, GuideEndEventArgs& e);
    void OnUnloadSceneSuccess(const void* sender, framework::UnloadSceneSuccessEventArgs& e);
    // Drops a closed form's main-screen record; the panels come back with the last one.
    void RemoveAniRecord(int serialId, bool logCount);
    void ShowLockedTip(const std::string& message);
    platform::Task<framework::UIFormLogic*> OpenUIAsyncImpl(UIFormId uiFormId, framework::UserData data);
    platform::Task<void> RoomJumpToImpl(ConditionType conditionType);
    platform::Task<void> RebornRewardImpl();

    bool m_Subscribed = false;
    bool m_EnqueuingStartPopups = false; // the start-up series is being filled
};

} // namespace Moru
