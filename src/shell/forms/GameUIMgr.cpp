#include "shell/forms/GameUIMgr.h"

#include <vector>

#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "core/NumberParse.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "formulas/EquationUtility.h"
#include "framework/AssetEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/SceneService.h"
#include "framework/UIService.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/AwaitableExtensions.h"
#include "shell/GameEntry.h"
#include "shell/ShellPorts.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameStartPopupMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/input/InputComponent.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/WorldTableMgrs.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/ProductionRows.h"
#include "tables/rows/RewardRows.h"
#include "tables/rows/ShellRows.h"

namespace Moru {

namespace {

constexpr const char* kMiddle = "Middle";
constexpr const char* kAdventureScene = "Level04-Adventure";

std::string FormName(UIFormId id) {
    return std::string(EnumName(id));
}

void SetUIAniStyle(MainUIAniStyle style) {
    Port<IUIMainHelper>::Get().SetUIAniStyle(style);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// A guard post handed to the guard view as its open argument.
std::optional<int> GuardPostOf(const framework::UserData& data) {
    if (const auto* post = std::any_cast<GuardPosType>(&data)) return int(*post);
    if (const auto* post = std::any_cast<int>(&data)) return *post;
    return std::nullopt;
}

} // namespace

bool GameUIMgr::HasMainForms() const {
    return uiMain.IsAlive() && uiMainLow.IsAlive();
}

// ---- lifecycle ----

void GameUIMgr::OnCreate() {
    ClaimInstance();
}

void GameUIMgr::OnStart() {
    auto* events = framework::Svc<framework::EventPool>();
    if (events && !m_Subscribed) {
        events->Subscribe<framework::CloseUIFormCompleteEventArgs>(this, &GameUIMgr::CloseUIEvent);
        events->Subscribe<GuideEndEventArgs>(this, &GameUIMgr::GuideEndEvent);
        events->Subscribe<framework::UnloadSceneSuccessEventArgs>(this, &GameUIMgr::OnUnloadSceneSuccess);
        events->Subscribe<framework::CloseUIFormWhileLoadingEventArgs>(this, &GameUIMgr::CloseLoadingUIEvent);
        events->Subscribe<framework::OpenUIFormFailureEventArgs>(this, &GameUIMgr::OpenUIFailureEvent);
        m_Subscribed = true;
    }
    platform::Tasks::Run(RebornReward(), "GameUIMgr.RebornReward");
}

void GameUIMgr::OnDestroyed() {
    if (auto* events = framework::Svc<framework::EventPool>(); events && m_Subscribed) {
        events->Unsubscribe<framework::CloseUIFormCompleteEventArgs>(this, &GameUIMgr::CloseUIEvent);
        events->Unsubscribe<GuideEndEventArgs>(this, &GameUIMgr::GuideEndEvent);
        events->Unsubscribe<framework::UnloadSceneSuccessEventArgs>(this, &GameUIMgr::OnUnloadSceneSuccess);
        events->Unsubscribe<framework::CloseUIFormWhileLoadingEventArgs>(this,
                                                                         &GameUIMgr::CloseLoadingUIEvent);
        events->Unsubscribe<framework::OpenUIFormFailureEventArgs>(this, &GameUIMgr::OpenUIFailureEvent);
    }
    m_Subscribed = false;
    ReleaseInstance();
}

// ---- opening ----

std::optional<int> GameUIMgr::OpenUI(UIFormId uiFormId, framework::UserData data) {
    const Rows::DRUIForm* row = UIExtension::GetUIFormRow(int(uiFormId));
    auto* ui = framework::Svc<framework::UIService>();
    if (!row || !ui) return std::nullopt;
    CheckOneMiddleUI(*row);
    const std::optional<int> serialId = UIExtension::OpenUIForm(*ui, uiFormId, data);
    if (!serialId) return std::nullopt;
    SetOpenUI(*serialId, uiFormId, *row, data);
    return serialId;
}

platform::Task<framework::UIFormLogic*> GameUIMgr::OpenUIAsync(UIFormId uiFormId, framework::UserData data) {
    platform::Task<framework::UIFormLogic*> task = OpenUIAsyncImpl(uiFormId, std::move(data));
    task.BindTo(engine::Ref<GameUIMgr>(this));
    return task;
}

platform::Task<framework::UIFormLogic*> GameUIMgr::OpenUIAsyncImpl(UIFormId uiFormId,
                                                                   framework::UserData data) {
    const Rows::DRUIForm* row = UIExtension::GetUIFormRow(int(uiFormId));
    auto* ui = framework::Svc<framework::UIService>();
    if (!row || !ui) co_return nullptr;
    CheckOneMiddleUI(*row);
    framework::UIFormLogic* form = co_await AwaitableExtensions::OpenUIFormAsync(*ui, uiFormId, data);
    // The row may have gone with a table reload; the form's own record is what counts.
    row = UIExtension::GetUIFormRow(int(uiFormId));
    if (!form || !form->Form() || !row) co_return form;
    SetOpenUI(form->Form()->SerialId(), uiFormId, *row, data);
    co_return form;
}

void GameUIMgr::CheckOneMiddleUI(const Rows::DRUIForm& drUIForm) {
    if (drUIForm.UIGroupName() != kMiddle) return;
    auto* ui = framework::Svc<framework::UIService>();
    framework::UIGroup* group = ui ? ui->GetUIGroup(kMiddle) : nullptr;
    framework::UIForm* top = group ? group->Top() : nullptr;
    if (top) CloseUI(top->Logic());
}

void GameUIMgr::SetOpenUI(int serialId, UIFormId uiFormId, const Rows::DRUIForm& drUIForm,
                          const framework::UserData& data) {
    AntCameraRangeControl* camera = AntCameraRangeControl::Instance();
    if (drUIForm.PauseCamera()) {
        if (camera) camera->SetPause(true);
        openUIPauseDic[serialId] = true;
    }
    if (drUIForm.FocusCameraMoveType() != CameraMoveType::None) {
        openUIFocusDic[serialId] = true;
        std::string focus = drUIForm.FocusCameraInfo();
        if (uiFormId == UIFormId::UIGuardView) {
            // One preset per guard post, joined by '$'.
            const std::optional<int> post = GuardPostOf(data);
            const std::vector<std::string> presets = Split(focus, '$');
            if (post && *post >= 1 && *post <= 3 && size_t(*post) <= presets.size())
                focus = presets[size_t(*post) - 1];
            else
                engine::Log::Warn("not data");
        }
        if (camera) camera->RoomFocus(drUIForm.FocusCameraMoveType(), focus, false);
    }
    // Debug lines are built only for someone who reads them: a form opened in play
    // then takes nothing from the heap.
    if (engine::Log::Wants(engine::LogType::Debug))
        engine::Log::Debug(">>>>>>>SetOpenUI:" + FormName(uiFormId));
    if (drUIForm.MainUIAniType() != MainUIAniStyle::None) {
        openUIAniDic[serialId] = true;
        SetUIAniStyle(drUIForm.MainUIAniType());
    }
}

void GameUIMgr::OpenUI(RoomType roomType) {
    if (!JudgeJumpOfRoom(roomType)) return;
    switch (roomType) {
    case RoomType::Hatch:
        if (Port<IRoomClicks>::Get().ClickHatchEgg()) return;
        OpenUI(UIFormId::UIRoomHatch);
        return;
    case RoomType::Queen:
        if (Port<IRoomClicks>::Get().ClickQueenEgg()) return;
        OpenUI(UIFormId::UIQueenLayEggs);
        return;
    default:
        break;
    }
    // A room without a form of its own opens nothing (no form is named Undefined).
    const UIFormId id = GetUIIdByRoomType(roomType);
    if (id != UIFormId::Undefined) OpenUI(id);
}

void GameUIMgr::OpenUI(ConditionType conditionType) {
    const UIFormId id = GetUIIdByCondition(conditionType);
    if (id != UIFormId::Undefined) OpenUI(id);
}

UIFormId GameUIMgr::GetUIIdByRoomType(RoomType roomType) {
    switch (roomType) {
    case RoomType::Hall:
        return UIFormId::UIRoomHall;
    case RoomType::WorkAnt:
        return UIFormId::UIRoomWorkAnt;
    case RoomType::PlantCollect:
        return UIFormId::UIPlantCollection;
    case RoomType::Mine1_Fire:
        return UIFormId::UIRoomMine01;
    case RoomType::Mine2_Ice:
        return UIFormId::UIRoomMine02;
    case RoomType::Mine3_Poison:
        return UIFormId::UIRoomMine03;
    case RoomType::Mine4_Electric:
        return UIFormId::UIRoomMine04;
    case RoomType::Mine5_Physical:
        return UIFormId::UIRoomMine05;
    default:
        return UIFormId::Undefined;
    }
}

UIFormId GameUIMgr::GetUIIdByCondition(ConditionType conditionType) {
    switch (conditionType) {
    case ConditionType::RoomHallLv:
        return UIFormId::UIRoomHall;
    case ConditionType::RoomHatchLv:
        return UIFormId::UIRoomHatch;
    case ConditionType::RoomQueenLv:
        return UIFormId::UIRoomQueen;
    case ConditionType::MedicalLv:
        return UIFormId::UIRoomMedical;
    case ConditionType::TrainCampLv:
        return UIFormId::UIRoomTrainCamp;
    case ConditionType::SoldierAntLv:
        return UIFormId::UIRoomSoldierAnt;
    case ConditionType::WorkAntRoomLv:
        return UIFormId::UIRoomWorkAnt;
    case ConditionType::VariationCentreLv:
        return UIFormId::UIVariationCenter;
    case ConditionType::PlantStoreLv:
        return UIFormId::UIPlantWarehouse;
    case ConditionType::MeatStoreLv:
        return UIFormId::UIMeatWarehouse;
    default:
        return UIFormId::Undefined;
    }
}

platform::Task<void> GameUIMgr::RoomJumpTo(ConditionType conditionType) {
    platform::Task<void> task = RoomJumpToImpl(conditionType);
    task.BindTo(engine::Ref<GameUIMgr>(this));
    return task;
}

platform::Task<void> GameUIMgr::RoomJumpToImpl(ConditionType conditionType) {
    co_await platform::Tasks::NextFrame();
    if (AntCameraRangeControl* camera = AntCameraRangeControl::Instance()) camera->ClearFocusState(false);
    OpenUI(conditionType);
}

void GameUIMgr::OpenHallUIOnClick() {
    const bool collected = Port<IRoomClicks>::Get().CollectHallFood();
    if (!collected) OpenUI(RoomType::Hall);
}

// ---- closing ----

void GameUIMgr::OpenUISpecialAntArrange(int nestPosId) {
    Port<IHeroLineup>::Get().OpenForNest(nestPosId);
}

void GameUIMgr::CloseUI(framework::UIFormLogic* uiForm) {
    if (!uiForm || !uiForm->Form()) return;
    const int serialId = uiForm->Form()->SerialId();
    if (openUIFocusDic.erase(serialId) && openUIFocusDic.empty())
        if (AntCameraRangeControl* camera = AntCameraRangeControl::Instance())
            platform::Tasks::Run(camera->RoomFocusCancel(), "AntCameraRangeControl.RoomFocusCancel");
    if (engine::Log::Wants(engine::LogType::Debug))
        engine::Log::Debug(">>>>>>>bug   CloseUI:" + uiForm->gameObject()->name());
    if (openUIAniDic.erase(serialId) && openUIAniDic.empty()) SetUIAniStyle(MainUIAniStyle::BackAll);
    if (auto* ui = framework::Svc<framework::UIService>()) UIExtension::CloseUIForm(*ui, uiForm);
}

void GameUIMgr::RemoveAniRecord(int serialId, bool logCount) {
    if (!openUIAniDic.erase(serialId)) return;
    if (logCount && engine::Log::Wants(engine::LogType::Debug))
        engine::Log::Debug(Format(">>>>>>>bug CloseUIEvent 1:{0}", int(openUIAniDic.size())));
    if (openUIAniDic.empty()) SetUIAniStyle(MainUIAniStyle::BackAll);
}

void GameUIMgr::CloseUIEvent(const void*, framework::CloseUIFormCompleteEventArgs& e) {
    const int serialId = e.serialId;
    openUIPauseDic.erase(serialId);
    if (engine::Log::Wants(engine::LogType::Debug))
        engine::Log::Debug(Format(">>>>>>>bug CloseUIEvent:{0}", serialId));
    RemoveAniRecord(serialId, true);
    // Only CloseUI moves a focused camera back; a form that faded itself out leaves it.
    openUIFocusDic.erase(serialId);
    CheckCameraControl();
}

void GameUIMgr::CloseLoadingUIEvent(const void*, framework::CloseUIFormWhileLoadingEventArgs& e) {
    ForgetLoadingUI(e.serialId, e.assetName);
}

// A form whose asset failed to load never opens either.
void GameUIMgr::OpenUIFailureEvent(const void*, framework::OpenUIFormFailureEventArgs& e) {
    ForgetLoadingUI(e.serialId, e.assetName);
}

void GameUIMgr::ForgetLoadingUI(int serialId, const std::string& assetName) {
    const bool held =
        openUIPauseDic.count(serialId) || openUIFocusDic.count(serialId) || openUIAniDic.count(serialId);
    openUIFocusDic.erase(serialId);
    RemoveAniRecord(serialId, false);
    openUIPauseDic.erase(serialId);
    engine::Log::Debug(">>>>>>Bug CloseLoading:" + assetName);
    // The pause it set at the request is given back like any other; otherwise the camera
    // would stay off until some other form closed.
    if (held) CheckCameraControl();
}

void GameUIMgr::GuideEndEvent(const void*, GuideEndEventArgs&) {
    CheckCameraControl();
}

void GameUIMgr::CheckCameraControl() {
    if (GameEntry::IsGuide()) return;
    if (!openUIFocusDic.empty() || !openUIPauseDic.empty()) return;
    FireEvent<CustomUIOpenCloseEventAgrs>(this, false);
    if (AntCameraRangeControl* camera = AntCameraRangeControl::Instance()) camera->SetPause(false);
}

void GameUIMgr::CloseAllOfGroup(const std::string& groupName, UIFormId excludeUIId,
                                const std::function<bool(const framework::UIForm&)>& keep) {
    auto* ui = framework::Svc<framework::UIService>();
    framework::UIGroup* group = ui ? ui->GetUIGroup(groupName) : nullptr;
    if (!group) return;
    framework::UIFormLogic* excluded = UIExtension::GetUIForm(*ui, excludeUIId);
    const int excludedId = excluded && excluded->Form() ? excluded->Form()->SerialId() : 0;
    std::vector<int> serialIds;
    for (framework::UIForm* form : group->Forms())
        if (form->SerialId() != excludedId && !(keep && keep(*form))) serialIds.push_back(form->SerialId());
    for (int serialId : serialIds)
        ui->CloseUIForm(serialId);
}

// ---- jump checks ----

bool GameUIMgr::JudgeJumpOfRoom(RoomType roomType) {
    if (roomType == RoomType::PlantCollect &&
        !SaveSystemMgr::Instance().IsUnlockState(SystemType::UIPlantCollect))
        return true;
    std::shared_ptr<SaveWorldData> world = SavePlayerMgr::Instance().GetCurWorldData();
    if (world->roomHall.firstRoomLock) return false;
    if (roomType == RoomType::Hall || roomType == RoomType::Queen || roomType == RoomType::Hatch) return true;
    for (int pos : world->digData.areadyDigPosLst) {
        const Rows::DRDigSequence* row = DTDigSequenceMgr::Instance().GetDataById(pos);
        if (row && row->RoomType() == roomType) return true;
    }
    return false;
}

bool GameUIMgr::JudgeJump(ConditionType conditionType) {
    switch (conditionType) {
    case ConditionType::RoomHallLv:
    case ConditionType::RoomHatchLv:
    case ConditionType::RoomQueenLv:
        return true;
    case ConditionType::MedicalLv:
        return JudgeJumpOfRoom(RoomType::Medical);
    case ConditionType::TrainCampLv:
        return JudgeJumpOfRoom(RoomType::TrainCamp);
    case ConditionType::SoldierAntLv:
        return JudgeJumpOfRoom(RoomType::SoldierAnt);
    case ConditionType::WorkAntRoomLv:
        return JudgeJumpOfRoom(RoomType::WorkAnt);
    case ConditionType::VariationCentreLv:
        return JudgeJumpOfRoom(RoomType::VariationCenter);
    case ConditionType::PlantStoreLv:
        return JudgeJumpOfRoom(RoomType::PlantStore);
    case ConditionType::MeatStoreLv:
        return JudgeJumpOfRoom(RoomType::MeatStore);
    default:
        return false;
    }
}

bool GameUIMgr::JudgeJump(SystemType type, bool isShowTips) {
    const auto& states = SavePlayerMgr::Instance().SaveData()->systemUnlockStateDic;
    if (!states.contains(type)) return false;
    const bool unlocked = states.at(type);
    switch (type) {
    case SystemType::Shop:
    case SystemType::SpecialHatch:
    case SystemType::UIPlantCollect:
    case SystemType::Gift:
    case SystemType::War:
        return unlocked;
    case SystemType::ForestMap: {
        if (unlocked && SavePlayerMgr::Instance().GetCurWorldData()->roomHall.levelNum() > 14) return true;
        if (isShowTips) {
            auto* dictionary = framework::Svc<framework::Localization>();
            ShowLockedTip(dictionary ? dictionary->GetString("25146", 15) : "25146");
        }
        return false;
    }
    case SystemType::SpecialArrange:
    case SystemType::SpecialRaise:
    case SystemType::SpecialAnt:
    case SystemType::HatchLvUp:
        if (!unlocked && isShowTips) ShowLockedTip(FormTips::LockedText(type));
        return unlocked;
    default:
        return true;
    }
}

void GameUIMgr::ShowLockedTip(const std::string& message) {
    auto* ui = framework::Svc<framework::UIService>();
    if (!ui) return;
    glm::vec3 pos(engine::Input::PointerPosition(), 0.f);
    if (InputComponent* input = GameEntry::Input(); input && input->mouseInput)
        pos = input->mouseInput->GetMousePos();
    pos.y += float(engine::Screen::Height()) / 4.f;
    UIExtension::OpenLittleTipUI(*ui, message, pos, 2.5f);
}

// ---- start popups ----

void GameUIMgr::GameStartPopupEnqueue() {
    GameStartPopupMgr* popups = GameStartPopupMgr::Instance();
    const auto& player = SavePlayerMgr::Instance().SaveData();
    if (!popups || !player) return;
    if (!player->netGiftData.GetStates(2)) popups->Enqueue(UIFormId::UIBuyNetGift, int(2));
    m_EnqueuingStartPopups = true;
    OpenOfflineUI();
    m_EnqueuingStartPopups = false;
    if (GameDataUtils::IsNewDay("UISignIn")) {
        ++player->signInNum;
        popups->Enqueue(UIFormId::UISignIn, {});
    }
    OpenMonthlyCardAward();
}

void GameUIMgr::OpenOfflineUI() {
    if (GameEntry::IsGuide()) return;
    const auto& player = ArchiveMgr::Instance()->SaveData();
    if (!player) return;
    const int64_t now = GameDataUtils::GetCurDayTotalSeconds();
    if (player->offlineExitTime < 1) player->offlineExitTime = now;
    const int64_t elapsed = now - player->offlineExitTime;
    if (elapsed < 180) return;
    const float offlineTime = float(elapsed);
    // Outside the start-up series nothing would ever open a queued form, so the earnings
    // of a return to the game open at once.
    GameStartPopupMgr* popups = GameStartPopupMgr::Instance();
    if (popups && (m_EnqueuingStartPopups || popups->IsRunning()))
        popups->Enqueue(UIFormId::UIOffline, offlineTime);
    else
        OpenUI(UIFormId::UIOffline, offlineTime);
}

void GameUIMgr::OnApplicationPause(bool pauseStatus) {
    if (!pauseStatus) OpenOfflineUI();
}

void GameUIMgr::OpenMonthlyCardAward() {
    const auto& player = SavePlayerMgr::Instance().SaveData();
    GameStartPopupMgr* popups = GameStartPopupMgr::Instance();
    if (!player || !popups) return;
    struct Card {
        int product;
        int giftRow;
        int* days;
        const char* dayKey;
    };
    const Card cards[] = {{423, 7, &player->monthlyCardDays, "MonthlyCard"},
                          {424, 8, &player->ultraCardDays, "UltraMonthlyCard"}};
    for (const Card& card : cards) {
        auto& owned = player->monthlyCardIsGet;
        if (!owned.contains(card.product) || !owned.at(card.product)) continue;
        int days = 0;
        if (GameDataUtils::IsNewDay(card.dayKey, days)) {
            *card.days -= days;
            popups->Enqueue(UIFormId::UIReward, GetMonthlyCardAward(card.giftRow));
        }
        if (*card.days < 1) {
            owned.at(card.product) = false;
            *card.days = 30;
        }
    }
}

std::shared_ptr<UIRewardData> GameUIMgr::GetMonthlyCardAward(int dataID) {
    auto reward = std::make_shared<UIRewardData>();
    const Rows::DRGift* row = DTGiftMgr::Instance().GetDataById(dataID);
    if (!row) {
        engine::Log::Error(Format("GetMonthlyCardAward: no gift row {0}", dataID));
        return reward;
    }
    const std::vector<std::string> ids = Split(row->ItemID(), '|');
    const std::vector<std::string> nums = Split(row->Num(), '|');
    std::vector<std::pair<int, int>> items;
    for (size_t i = 0; i < ids.size(); ++i) {
        int id = 0, num = 0;
        if (i >= nums.size() || !TryParseInt(ids[i], id) || !TryParseInt(nums[i], num)) {
            // Nothing of a malformed row is paid.
            engine::Log::Error(Format("GetMonthlyCardAward: gift row {0} has malformed items '{1}' / '{2}'",
                                      dataID, row->ItemID(), row->Num()));
            return reward;
        }
        items.emplace_back(id, num);
    }
    for (const auto& [id, num] : items) {
        SaveBagMgr::Instance().AddItem(id, num, true);
        reward->itemDic[id] = std::to_string(num);
    }
    return reward;
}

void GameUIMgr::OpenUISignin() {
    if (GameEntry::IsGuide() || !GameDataUtils::IsNewDay("UISignIn")) return;
    ++SavePlayerMgr::Instance().SaveData()->signInNum;
    OpenUI(UIFormId::UISignIn);
}

// ---- rewards ----

platform::Task<void> GameUIMgr::RebornReward() {
    platform::Task<void> task = RebornRewardImpl();
    task.BindTo(engine::Ref<GameUIMgr>(this));
    return task;
}

platform::Task<void> GameUIMgr::RebornRewardImpl() {
    co_await platform::Tasks::Delay(0.5f);
    const std::shared_ptr<SaveWorldData>& world = SaveWorldMgr::Instance().SaveData();
    if (!world || world->Id <= 1 || world->enterWorldTimes != 1) co_return;
    const Rows::DRRebornReward* row = DTRebornRewardMgr::Instance().GetDataById(world->Id - 1);
    if (!row) {
        engine::Log::Error(Format("RebornReward: no row for world {0}", world->Id - 1));
        co_return;
    }
    auto reward = std::make_shared<UIRewardData>();
    for (int i = 0; i < row->AwardCount(); ++i) {
        const std::string& cell = row->GetAwardAt(i);
        if (cell.empty()) continue;
        const std::vector<std::string> parts = Split(cell, '|');
        int id = 0;
        if (parts.size() < 2 || !TryParseInt(parts[0], id)) {
            engine::Log::Error(Format("RebornReward: malformed award '{0}' in row {1}", cell, row->Id()));
            continue;
        }
        if (reward->itemDic.contains(id)) {
            engine::Log::Error(Format("RebornReward: item {0} appears twice in row {1}", id, row->Id()));
            continue;
        }
        reward->itemDic[id] = parts[1];
    }
    for (const auto& [id, amount] : reward->itemDic)
        SaveBagMgr::Instance().AddItem(id, amount, true);
    reward->titleKey = "98101";
    OpenUI(UIFormId::UIReward, reward);
}

void GameUIMgr::OnUnloadSceneSuccess(const void*, framework::UnloadSceneSuccessEventArgs& unloaded) {
    if (framework::SceneService::SceneNameOf(unloaded.assetName) == kAdventureScene) AdventureReward();
}

void GameUIMgr::AdventureReward() {
    const auto& player = SavePlayerMgr::Instance().SaveData();
    if (!player) return;
    SaveAdventureData& adventure = player->adventureData;
    if (!adventure.canRewards ||
        (adventure.rewardSpecialDic.size() == 0 && adventure.rewardItemDic.size() == 0))
        return;
    auto reward = std::make_shared<UIRewardData>();
    for (const auto& [id, amount] : adventure.rewardItemDic)
        reward->itemDic[id] = amount.value_or("");
    for (const auto& [id, amount] : reward->itemDic) {
        SaveBagMgr::Instance().AddItem(id, amount, true);
        if (id >= 1 && id <= 6) Port<IGameRecord>::Get().NormalRecord(Format("Map_Explore_ReT_{0}", id));
        if (id >= 520 && id <= 523) Port<IGameRecord>::Get().NormalRecord(Format("Map_Explore_ReA_{0}", id));
        if (id >= 900 && id <= 919) Port<IGameRecord>::Get().NormalRecord(Format("Map_Explore_ReR_{0}", id));
        if (id == 997) Port<IGameRecord>::Get().NormalRecord(Format("Map_Explore_ReH_{0}", amount));
        if (id == 998) Port<IGameRecord>::Get().NormalRecord("Map_Explore_ReM");
        Port<IGameRecord>::Get().NormalRecord("Map_Explore_GET");
    }
    if (auto* ui = framework::Svc<framework::UIService>())
        UIExtension::OpenUIForm(*ui, UIFormId::UIReward, reward);
    adventure.canRewards = false;
}

std::shared_ptr<UIRewardData> GameUIMgr::CreateUIRewardData(const IdleNum& plantNum, const IdleNum& meatNum,
                                                            float offlineTime) {
    auto reward = std::make_shared<UIRewardData>();
    reward->itemDic[410] = plantNum.ToStringFormat();
    reward->itemDic[411] = meatNum.ToStringFormat();
    for (int k = 2001; k <= 2005; ++k) {
        const IdleNum amount = EquationUtility::GetOfflineMineNum(RoomType(k - 1000)) * offlineTime;
        if (!(amount > 0)) continue;
        reward->itemDic[k] = amount.ToStringFormat();
        SaveBagMgr::Instance().AddItem(k, amount, true);
    }
    return reward;
}

} // namespace Moru
