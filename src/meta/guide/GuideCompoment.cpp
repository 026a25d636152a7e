/*
 * Decides which guide group runs and when, and keeps the saved progress in step with it.
 * Subscribed events become a type and a "|"-joined text, which CheckCondition matches against the
 * triggers of the groups in curGuideGroupDataDic. A match goes to StartGuide, which opens the
 * guide form or, while another group runs, parks the new one in the waiting map for ScanWaiting to
 * start later. GuideFinish takes a group out of the maps and the save and makes its successors
 * triggerable. Init must have loaded the save first, which happens when UIMain first opens.
 */
#include "meta/guide/GuideCompoment.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/AsciiText.h"
#include "core/EnumInfo.h"
#include "core/NumberParse.h"
#include "core/TimerTool.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "events/ColonyEvents.h"
#include "events/EggEvents.h"
#include "events/FireEvent.h"
#include "events/FightEvents.h"
#include "events/GameEvents.h"
#include "events/MetaEvents.h"
#include "events/RecordEvents.h"
#include "events/TaskEvents.h"
#include "framework/AssetEvents.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "save/condition/ConditionMgr.h"
#include "save/records/SaveGuideMgr.h"
#include "save/records/SaveOccupyMgr.h"
#include "save/records/SaveTaskData.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "core/Format.h"
#include "save/records/SaveWorldData.h"
#include "shell/input/InputComponent.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/TaskGuideMgrs.h"
#include "colony/ui/MainForms.h"

namespace Moru {

namespace {

// Keeping empty parts preserves positions: "a||b" gives three parts with keepEmpty and two
// without. The pieces are copied into strings, so the result does not depend on the text passed
// in.
std::vector<std::string> SplitGuideText(std::string_view text, bool keepEmpty) {
    std::vector<std::string> out;
    for (std::string_view piece : Ascii::Split(text, "|", keepEmpty))
        out.emplace_back(piece);
    return out;
}

// The list rule: equal part counts compare part by part; differing counts pass.
bool GuideListRule(const std::vector<std::string>& param, const std::vector<std::string>& data) {
    if (param.size() != data.size()) return true;
    return param == data;
}

std::string GuideSceneName() {
    engine::Scene* scene = engine::Scenes::Active();
    return scene ? scene->name() : std::string();
}

template <class E> std::string GuideEnumText(E value) {
    return std::string(EnumName(value));
}

// Takes out every entry equal to id, duplicates included, and leaves entries without a value in
// place.
void GuideRemoveId(std::vector<std::optional<std::string>>& list, const std::string& id) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& s) { return s && *s == id; }),
               list.end());
}

bool GuideHasId(const std::vector<std::optional<std::string>>& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const auto& s) { return s && *s == id; });
}

// Input belongs to one side at a time: true gives it to the mouse, ray and world UI readers and
// takes it from the guide reader, false does the reverse. Each StartGuide that passes false needs
// a later call with true, from GuideFinish or GuideFormRefused.
void GuideSetReaders(bool ordinary) {
    InputComponent* input = GameEntry::Input();
    if (!input) return;
    for (IInput* reader : {input->mouseInput, input->rayInput, input->worldUIInput})
        if (reader) reader->SetAllowInput(ordinary);
    if (input->guideInput) input->guideInput->SetAllowInput(!ordinary);
}

} // namespace

bool GuideFormShown() {
    auto* ui = framework::Svc<framework::UIService>();
    if (!ui) return false;
    if (UIExtension::HasUIForm(*ui, int(UIFormId::UIGuideView))) return true;
    const Rows::DRUIForm* row = UIExtension::GetUIFormRow(int(UIFormId::UIGuideView));
    // A form still loading counts as shown, so WaitFormClosed does not start the next group while
    // one is on its way.
    return row && ui->IsLoadingUIForm(UIExtension::UIFormAssetOf(*row));
}

std::shared_ptr<GuideGroupData> GuideGroupMap::Find(const std::string& id) const {
    for (const auto& g : m_Groups)
        if (g->guideGroupId == id) return g;
    return nullptr;
}

void GuideGroupMap::Add(std::shared_ptr<GuideGroupData> group) {
    // Null is ignored, so the result of GetGuideGroupData can be passed in unchecked. For a
    // repeated id the group already held stays.
    if (!group || Contains(group->guideGroupId)) return;
    m_Groups.push_back(std::move(group));
}

bool GuideGroupMap::Remove(const std::string& id) {
    auto it =
        std::find_if(m_Groups.begin(), m_Groups.end(), [&](const auto& g) { return g->guideGroupId == id; });
    if (it == m_Groups.end()) return false;
    m_Groups.erase(it);
    return true;
}

GuideCompoment* GuideCompoment::Get() {
    // Null when no component is installed, or when the installed IGuideFlag is of another type.
    return dynamic_cast<GuideCompoment*>(Port<IGuideFlag>::Installed());
}

void GuideCompoment::OnCreate() {
    Port<IGuideFlag>::Install(*this);
}

void GuideCompoment::OnStart() {
    Subscribe();
}

void GuideCompoment::OnDestroyed() {
    m_Subs.Clear();
    Port<IGuideFlag>::Remove(this);
}

void GuideCompoment::Subscribe() {
    // Drops earlier subscriptions first, so a repeated call does not handle an event twice.
    m_Subs.Clear();
    using K = GuideTriggerEventType;
    // Form names go through kept texts: forms open and close all through play.
    m_Subs.Subscribe<framework::OpenUIFormSuccessEventArgs>([this](framework::OpenUIFormSuccessEventArgs& e) {
        m_OpenedFormName = AssetUtility::BareName(e.assetName);
        // Init comes before OnGuideEvent, so the very opening of UIMain that loads the groups can
        // also trigger one of them.
        if (m_OpenedFormName == "UIMain" && !isInit) Init();
        OnGuideEvent(K::openUI, m_OpenedFormName);
    });
    m_Subs.Subscribe<framework::CloseUIFormCompleteEventArgs>(
        [this](framework::CloseUIFormCompleteEventArgs& e) {
            m_ClosedFormName = AssetUtility::BareName(e.assetName);
            OnGuideEvent(K::closeUI, m_ClosedFormName);
        });
    m_Subs.Subscribe<framework::UnloadSceneSuccessEventArgs>(
        [this](framework::UnloadSceneSuccessEventArgs& e) {
            OnGuideEvent(K::sceneStateChange, "unload|" + std::string(AssetUtility::BareName(e.assetName)));
        });
    m_Subs.Subscribe<framework::OpenUIFormFailureEventArgs>([this](framework::OpenUIFormFailureEventArgs& e) {
        // OpenUI can hand out a serial and the form still fail later; that late failure takes the
        // same retry path as an immediate refusal.
        if (isGuide && curGuideGroupData && AssetUtility::BareName(e.assetName) == "UIGuideView")
            GuideFormRefused(curGuideGroupData);
    });
    m_Subs.Subscribe<framework::LoadSceneSuccessEventArgs>([](framework::LoadSceneSuccessEventArgs& e) {
        engine::Log::Debug(">>>>>>>>>>guide load success Scene:" + e.assetName);
    });
    m_Subs.Subscribe<MainTaskRefreshEventAgrs>([this](MainTaskRefreshEventAgrs& e) {
        // Three parts, state, task id and children type, in the order CheckTaskTriggerParam
        // compares them.
        OnGuideEvent(K::mainUITaskStateChange, GuideEnumText(e.state) + "|" + std::to_string(e.taskId) + "|" +
                                                   std::to_string(e.childrenTaskTypeId));
    });
    m_Subs.Subscribe<TaskCompleteArgs>([this](TaskCompleteArgs& e) {
        // An event without task info still goes out, with id 0: "Complete|0|3" for children type
        // 3.
        const int id = e.taskInfo ? e.taskInfo->Id : 0;
        OnGuideEvent(K::mainUITaskStateChange,
                     "Complete|" + std::to_string(id) + "|" + std::to_string(e.childrenTaskTypeId));
    });
    m_Subs.Subscribe<TaskFinishEventArgs>([this](TaskFinishEventArgs& e) {
        OnGuideEvent(K::TaskFinish,
                     "Finish|" + std::to_string(e.taskId) + "|" + std::to_string(e.childrenTaskTypeId));
    });
    m_Subs.Subscribe<ReceiveTaskNodeEventArgs>([this](ReceiveTaskNodeEventArgs& e) {
        if (e.taskType != TaskType::MainTask) return;
        OnGuideEvent(K::ReceiveTaskNode, "MainTask|" + std::to_string(e.taskNodeId));
    });
    m_Subs.Subscribe<RoomTipsEventArgs>([this](RoomTipsEventArgs& e) {
        if ((e.tipsType != RoomTipsType::Full && e.tipsType != RoomTipsType::Can) ||
            e.roomType != RoomType::Hatch)
            return;
        OnGuideEvent(K::canHatch, "");
    });
    m_Subs.Subscribe<HallFoodChangeEventArgs>([this](HallFoodChangeEventArgs& e) {
        if (!isInit) return;
        // The member text is cleared and refilled for each change. 120 food in the scene Level01
        // gives "120|Level01"; without an active scene the part after the bar stays empty.
        m_HallFoodText.clear();
        AppendText(m_HallFoodText, e.foodNum);
        m_HallFoodText += '|';
        if (engine::Scene* scene = engine::Scenes::Active()) m_HallFoodText += scene->name();
        OnGuideEvent(K::hallFoodChange, m_HallFoodText);
    });
    m_Subs.Subscribe<DigFinishEventArgs>(
        [this](DigFinishEventArgs& e) { OnGuideEvent(K::DigRoom, "0|" + GuideEnumText(e.roomType)); });
    m_Subs.Subscribe<FinishHatchEggEventArgs>(
        [this](FinishHatchEggEventArgs& e) { OnGuideEvent(K::hatchFinish, GuideEnumText(e.antType)); });
    m_Subs.Subscribe<CreateMonsterEventArgs>([this](CreateMonsterEventArgs& e) {
        OnGuideEvent(K::createMonster, GuideEnumText(e.insectType) + "|" + (e.isFirst ? "True" : "False"));
    });
    // The event's own flag is not read: a plunder trigger waits for the text "True".
    m_Subs.Subscribe<InvadePlunderEventArgs>(
        [this](InvadePlunderEventArgs&) { OnGuideEvent(K::invadePlunder, "True"); });
    m_Subs.Subscribe<OccupyPassTreasureEventArgs>(
        [this](OccupyPassTreasureEventArgs&) { OnGuideEvent(K::OccupyPass, "0"); });
    m_Subs.Subscribe<ItemChangeEventArgs>([this](ItemChangeEventArgs& e) {
        OnGuideEvent(K::ItemNumChange, "ItemId|" + std::to_string(e.itemId));
    });
    m_Subs.Subscribe<EnterFightEventArgs>(
        [this](EnterFightEventArgs& e) { guildeSceneName = GuideEnumText(e.sceneType); });
    m_Subs.Subscribe<ExitFightSceneEventArgs>(
        [this](ExitFightSceneEventArgs&) { guildeSceneName = "MainScene"; });
}

void GuideCompoment::OnGuideEvent(GuideTriggerEventType type, const std::string& eventData) {
    if (!isInit) return; // nothing is loaded before the first main screen
    if (auto group = CheckCondition(type, eventData)) StartGuide(group);
}

void GuideCompoment::Init() {
    if (isInit) return;
    // Set even when the early return below follows. Events then pass OnGuideEvent, but with all
    // guides finished no group is loaded here and no scan routine starts, so they find nothing to
    // match.
    isInit = true;
    saveData = SaveGuideMgr::Instance().SaveData();
    if (!saveData || saveData->allGuideFinish) return;
    if (!saveData->isStart) {
        saveData->isStart = true;
        // A first run begins with group "100" alone. Save list and map are filled together, since
        // later runs rebuild the map from the list.
        saveData->canTriggerGuideGroupLst.push_back(std::string("100"));
        curGuideGroupDataDic.Add(GetGuideGroupData("100"));
    } else {
        for (const auto& id : saveData->canTriggerGuideGroupLst)
            if (id) curGuideGroupDataDic.Add(GetGuideGroupData(*id));
        for (const auto& id : saveData->waitTriggerGuideGroupLst)
            if (id) waitGuideGroupDataDic.Add(GetGuideGroupData(*id));
    }
    // Resumes the group that was running when play stopped; "-1" or no value means none was. It
    // may sit in either map, so both are searched.
    const std::string executing = saveData->executingGroupId.value_or("-1");
    if (executing != "-1") {
        auto group = curGuideGroupDataDic.Find(executing);
        if (!group) group = waitGuideGroupDataDic.Find(executing);
        if (group) StartGuide(group);
    }
    // The flag keeps the scan to one routine. An inactive object starts none and leaves the flag
    // unset.
    if (!m_ScanStarted && gameObject()->IsActiveInTree()) {
        m_ScanStarted = true;
        engine::StartRoutine(this, StartWaitGuide());
    }
}

std::shared_ptr<GuideGroupData> GuideCompoment::GetGuideGroupData(const std::string& guideGroupId) {
    auto group = std::make_shared<GuideGroupData>();
    group->guideGroupId = guideGroupId;
    DTGuideConfigMgr::Instance().GetGroupGuide(guideGroupId, group->guideLst);
    DTGuideTriggerMgr::Instance().GetGroupTriggers(guideGroupId, group->guideTriggersLst);
    // Must come before the two reads below, since back() on an empty list is undefined. Callers
    // get null and keep such a group out of their map.
    if (group->guideLst.empty()) {
        engine::Log::Error("guide: group " + guideGroupId + " has no step in GuideConfig");
        return nullptr;
    }
    // The last step's row holds the successor ids for the whole group; GuideFinish reads them from
    // here.
    group->nextGuideGroudId = group->guideLst.back()->NextGroundId();
    group->triggerNextGroudId = group->guideLst.back()->TriggerNextGroudId();
    return group;
}

std::shared_ptr<GuideGroupData> GuideCompoment::CheckCondition(GuideTriggerEventType type,
                                                               const std::string& eventData) {
    const auto& all = curGuideGroupDataDic.All();
    // Newest first: if 100 was added before 200, a match in 200 wins. The loop only finds a group
    // and leaves the start to the caller, because StartGuide can remove groups from this map.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const auto& group = *it;
        // Without this the running group could match its own trigger again, and StartGuide would
        // park it in the waiting map.
        if (isGuide && curGuideGroupData && group->guideGroupId == curGuideGroupData->guideGroupId) continue;
        for (const Rows::DRGuideTrigger* trigger : group->guideTriggersLst) {
            // A trigger for another scene ends the look at this group, so its later triggers are
            // not tried.
            if (trigger->GuideScene() != guildeSceneName) break;
            if (trigger->GuideTriggerType() != type) continue;
            if (!CheckTriggerEventCondition(type, *trigger, eventData)) continue;
            // Ids and params pair up by position: "3|5" with "10|1" judges condition 3 with "10"
            // and condition 5 with "1". All must hold, and a trigger without ids is met by its
            // event alone.
            const auto ids = SplitGuideText(trigger->ConditionIds(), false);
            const auto params = SplitGuideText(trigger->ConditionParams(), false);
            bool met = true;
            for (size_t i = 0; i < ids.size() && met; ++i) {
                int id = 0;
                const Rows::DRCondition* row =
                    TryParseInt(ids[i], id) ? DTConditionMgr::Instance().GetDataById(id) : nullptr;
                // An id that is no number or has no row, or one without a matching param, fails
                // this trigger only; the next one is still tried.
                if (!row || i >= params.size()) {
                    engine::Log::Error("guide: trigger " + std::to_string(trigger->Id()) +
                                       " has a bad condition " + ids[i]);
                    met = false;
                    break;
                }
                met = ConditionMgr::Instance().JudgeConditions(row->ConditionType(), params[i]);
            }
            if (met) return group;
        }
    }
    return nullptr;
}

bool GuideCompoment::CheckTriggerEventCondition(GuideTriggerEventType type,
                                                const Rows::DRGuideTrigger& trigger,
                                                const std::string& eventData) {
    const auto data = SplitGuideText(eventData, true);
    const auto param = SplitGuideText(trigger.TriggerTypeParam(), true);
    using K = GuideTriggerEventType;
    switch (type) {
    case K::openUI:
        if (!GuideListRule(param, data)) return false;
        // With "getEgg" a matching form name is not enough: the occupy save must exist and report
        // the level as defeated.
        if (trigger.OtherParams() == "getEgg")
            return SaveOccupyMgr::Instance() && SaveOccupyMgr::Instance()->IsDefeatLevel(1, 1000110);
        return true;
    case K::closeUI:
        return trigger.TriggerTypeParam() == "AnyUI" || GuideListRule(param, data);
    case K::canHatch:
        return true;
    case K::hallFoodChange: {
        // The scene must match and the food must reach the number: "100|Level01" accepts
        // "120|Level01" and "100|Level01" but not "80|Level01".
        if (param.size() < 2 || data.size() < 2 || param[1] != data[1]) return false;
        int need = 0, have = 0;
        if (!TryParseInt(param[0], need) || !TryParseInt(data[0], have)) {
            engine::Log::Error("guide: trigger " + std::to_string(trigger.Id()) + " has a bad food number");
            return false;
        }
        return have >= need;
    }
    case K::DigRoom:
        // Stricter than the list rule: too few parts on either side fail here, where GuideListRule
        // lets differing counts pass.
        return param.size() >= 2 && data.size() >= 2 && param[0] == data[0] && param[1] == data[1];
    case K::mainUITaskStateChange:
    case K::TaskFinish:
        return CheckTaskTriggerParam(param, data);
    default:
        engine::Log::Debug(">>>>>>>>>>引导  CheckTriggerEventCondition");
        return GuideListRule(param, data);
    }
}

bool GuideCompoment::CheckTaskTriggerParam(const std::vector<std::string>& param,
                                           const std::vector<std::string>& data) {
    if (param.size() < 3 || data.size() < 3) return false;
    const auto a = EnumFromName<TaskState>(param[0]);
    const auto b = EnumFromName<TaskState>(data[0]);
    if (!a || !b || *a != *b) return false;
    // A "-1" in either id place leaves only the state to compare: "Complete|1001|-1" also accepts
    // "Complete|2002|3". Otherwise both ids must be equal.
    if (param[1] == "-1" || param[2] == "-1") return true;
    if (param[1] == data[1] && param[2] == data[2]) {
        engine::Log::Debug(Format(">>>>>>>>>>引导  CheckTaskTriggerParam02 :{0}", 2));
        return true;
    }
    engine::Log::Debug(Format(">>>>>>>>>>引导  CheckTaskTriggerParam03 :{0}", 3));
    return false;
}

void GuideCompoment::StartGuide(std::shared_ptr<GuideGroupData> group) {
    if (!group || !saveData) return;
    // Only one group runs at a time; a second is noted as waiting, in the save too, and
    // ScanWaiting tries it once isGuide is false.
    if (isGuide) {
        AddWaitGuideData(group->guideGroupId);
        return;
    }
    // A saved point of "-1" sends the group straight to GuideFinish, with no form opened and no
    // start event fired. No saved point counts as "0".
    if (saveData->executingConfigPointId.value_or("0") == "-1") {
        GuideFinish(group);
        return;
    }
    // The flag and the saved id are set before the start event, so a handler that asks for another
    // group gets it parked instead of started alongside.
    isGuide = true;
    saveData->executingGroupId = group->guideGroupId;
    GuideSetReaders(false);
    if (auto* events = framework::Svc<framework::EventPool>())
        events->FireNow(this, GuideStartEventArgs::Create());
    // Has to precede OpenGuideForm, or the guide form's own loading would be closed with the rest.
    if (auto* ui = framework::Svc<framework::UIService>()) ui->CloseAllLoadingUIForms();
    // Set before the form is asked for, since the failure handler and the retry both compare
    // against it. Clearing the retry flag gives each start one second try.
    curGuideGroupData = group;
    m_FormRetried = false;
    OpenGuideForm(group);
}

void GuideCompoment::OpenGuideForm(std::shared_ptr<GuideGroupData> group) {
    GameUIMgr* ui = GameUIMgr::Instance();
    std::optional<int> serial =
        ui ? ui->OpenUI(UIFormId::UIGuideView, framework::UserData(group)) : std::nullopt;
    if (!serial) GuideFormRefused(group);
}

// Refused twice: the player gets the screen back instead of input locked for the rest of
// the run. The group stays the executing one, so the next start resumes it.
void GuideCompoment::GuideFormRefused(std::shared_ptr<GuideGroupData> group) {
    if (!m_FormRetried) {
        m_FormRetried = true;
        TimerTool::OpenOnce(0.8f, [this, group] {
            // Within the 0.8 seconds the group may have finished or another may have started; then
            // the retry is dropped.
            if (curGuideGroupData == group && isGuide) OpenGuideForm(group);
        });
        return;
    }
    engine::Log::Error("guide: the guide form did not open for group " + group->guideGroupId +
                       "; the group resumes at the next start");
    isGuide = false;
    curGuideGroupData.reset();
    GuideSetReaders(true);
}

void GuideCompoment::AddWaitGuideData(const std::string& guideGroupId) {
    if (!saveData || IsFinished(guideGroupId) || GuideHasId(saveData->waitTriggerGuideGroupLst, guideGroupId))
        return;
    // Moves the group from triggerable to waiting in both the save lists and the maps; the two
    // must agree, as Init rebuilds the maps from the lists. The id may refer into the very group
    // that Remove lets go, and stays valid because StartGuide holds that group by its own shared
    // pointer.
    GuideRemoveId(saveData->canTriggerGuideGroupLst, guideGroupId);
    saveData->waitTriggerGuideGroupLst.push_back(guideGroupId);
    curGuideGroupDataDic.Remove(guideGroupId);
    if (!waitGuideGroupDataDic.Contains(guideGroupId)) {
        engine::Log::Debug(">>>>>>>>>>waitGuide guideGroupId:" + guideGroupId);
        waitGuideGroupDataDic.Add(GetGuideGroupData(guideGroupId));
    }
}

engine::Routine GuideCompoment::StartWaitGuide() {
    // Waits first, so no scan runs inside Init.
    co_await engine::EndOfFrame();
    for (;;) {
        if (isGuide) {
            // Each path through the loop must wait, or the routine would never give control back.
            // While a guide runs it looks again every frame, otherwise it scans every second
            // frame.
            co_await engine::EndOfFrame();
            continue;
        }
        ScanWaiting();
        co_await engine::EndOfFrame();
        co_await engine::EndOfFrame();
    }
}

void GuideCompoment::ScanWaiting() {
    // A copy: a start may move groups between the maps.
    const auto waiting = waitGuideGroupDataDic.All();
    const std::string scene = GuideSceneName();
    const bool level01 = scene.find("Level01") != std::string::npos;
    for (const auto& group : waiting) {
        bool started = false;
        for (const Rows::DRGuideTrigger* trigger : group->guideTriggersLst) {
            const std::string& waitParam = trigger->TriggerWaitParam();
            // A trigger with no wait parameter starts its group at once, and the scan ends there.
            if (Ascii::Trim(waitParam).empty()) {
                StartGuide(group);
                return;
            }
            const nlohmann::json doc = nlohmann::json::parse(waitParam, nullptr, false);
            // Reads a string or a number as text, so "count": 50 and "count": "50" mean the same;
            // a missing key or another kind of value gives an empty text.
            auto text = [&](const char* key) -> std::string {
                if (!doc.is_object() || !doc.contains(key)) return {};
                const auto& v = doc[key];
                return v.is_string() ? v.get<std::string>() : v.is_number() ? v.dump() : std::string();
            };
            int skip = 0;
            if (!doc.is_object() || !TryParseInt(text("skip"), skip)) {
                engine::Log::Error("guide: trigger " + std::to_string(trigger->Id()) +
                                   " has a bad TriggerWaitParam");
                continue;
            }
            // A skip of 0 ends the whole scan, not just this trigger: groups further down the map
            // are not looked at in this pass.
            if (skip == 0) return;
            const std::string type = text("type");
            bool go = false;
            if (type == "hallFoodChange") {
                int count = 0;
                const auto& dic = SaveWorldMgr::CurrentWorld().roomHall.allModelCountDic;
                auto it = dic.find(HallFoodType::plant);
                // The stock must exceed the count: with 50 wanted, 50 is not enough and 51 is. The
                // hallFoodChange event trigger already accepts the equal number.
                go = TryParseInt(text("count"), count) && it != dic.end() && count < it->second && level01;
            } else if (type == "mainUITaskStateChange") {
                int taskId = 0;
                GameUIMgr* ui = GameUIMgr::Instance();
                auto* low = ui ? dynamic_cast<UIMainLow*>(ui->uiMainLow.Get()) : nullptr;
                // Needs the main form's lower part to exist and to show exactly this task; while
                // it is absent the group goes on waiting.
                go = TryParseInt(text("taskId"), taskId) && low && low->currentTask &&
                     low->currentTask->Id == taskId && level01;
            } else if (type == "mainScene") {
                go = level01;
            }
            if (go) {
                StartGuide(group);
                started = true;
            }
        }
        // One start ends the pass, since StartGuide would only park further groups while this one
        // runs.
        if (started) return;
    }
}

void GuideCompoment::GuideFinish(std::shared_ptr<GuideGroupData> group) {
    if (!group || !saveData) return;
    // Cleared before the end event, so a handler that starts a group gets past the isGuide check
    // in StartGuide.
    isGuide = false;
    if (auto* events = framework::Svc<framework::EventPool>())
        events->FireNow(this, GuideEndEventArgs::Create());
    GuideSetReaders(true);
    // Refers into the group, which the by-value parameter keeps alive while the maps and
    // curGuideGroupData let go of it below.
    const std::string& id = group->guideGroupId;
    engine::Log::Debug(Format(">>>>>>>Guide Finish:{0}", id));
    if (curGuideGroupDataDic.Remove(id)) engine::Log::Debug(">>>>>>>guide remove curGuideGroupDataDic:" + id);
    if (waitGuideGroupDataDic.Remove(id))
        engine::Log::Debug(">>>>>>>guide remove waitGuideGroupDataDic:" + id);
    // The group may have come from either list, so both are cleared. The finished list takes an id
    // once, and IsFinished then keeps the group from being parked or added again.
    GuideRemoveId(saveData->canTriggerGuideGroupLst, id);
    GuideRemoveId(saveData->waitTriggerGuideGroupLst, id);
    if (!GuideHasId(saveData->finishGuideGroupLst, id)) saveData->finishGuideGroupLst.push_back(id);
    curGuideGroupData.reset();
    saveData->executingGroupId = "-1";
    // Back to "0" before any successor starts: a "-1" left here would make StartGuide finish the
    // next group without showing it.
    saveData->executingConfigPointId = "0";
    saveData->rewardedStepLst.clear();
    if (group->nextGuideGroudId == "-1") {
        // From the next run on, Init stops at this flag and loads no groups.
        saveData->allGuideFinish = true;
        engine::Log::Debug(">>>>>>>>>>>>>>>>>>>guide finish");
    } else {
        // The order matters: the successors are put in the map first, so the group to start
        // directly can be found there even when it was added just now.
        if (!group->nextGuideGroudId.empty()) AddTriggerGrounpId(group->nextGuideGroudId);
        if (!group->triggerNextGroudId.empty()) {
            auto next = curGuideGroupDataDic.Find(group->triggerNextGroudId);
            if (!next) next = waitGuideGroupDataDic.Find(group->triggerNextGroudId);
            if (next) DirectTriggerNextGuide(next);
        }
    }
    if (id == "2200")
        if (GameUIMgr* ui = GameUIMgr::Instance()) ui->OpenUI(UIFormId::UIBuyNetGift, framework::UserData(1));
}

void GuideCompoment::AddTriggerGrounpId(const std::string& ids) {
    if (ids == "-1" || !saveData) return;
    for (const std::string& id : SplitGuideText(ids, false)) {
        // Of "300|400", a group that is already loaded, finished or in the saved list is passed
        // over and the other still added.
        if (curGuideGroupDataDic.Contains(id) || waitGuideGroupDataDic.Contains(id) || IsFinished(id) ||
            GuideHasId(saveData->canTriggerGuideGroupLst, id))
            continue;
        auto group = GetGuideGroupData(id);
        // Checked before the save is touched, so the id of a group without steps does not enter
        // the saved list.
        if (!group) continue;
        saveData->canTriggerGuideGroupLst.push_back(id);
        curGuideGroupDataDic.Add(group);
    }
}

void GuideCompoment::DirectTriggerNextGuide(std::shared_ptr<GuideGroupData> group) {
    // On an inactive object no routine starts; the group stays in its map and can still be started
    // by its triggers.
    if (gameObject()->IsActiveInTree()) engine::StartRoutine(this, WaitFormClosed(std::move(group)));
}

engine::Routine GuideCompoment::WaitFormClosed(std::shared_ptr<GuideGroupData> group) {
    for (;;) {
        // Waits until the previous group's form is gone and none is loading. If another group has
        // started meanwhile, StartGuide parks this one.
        if (!GuideFormShown()) break;
        co_await engine::NextFrame();
    }
    StartGuide(group);
}

void GuideCompoment::TriggerNoneEventCondition() {
    // Matches triggers of type none, which wait for no event. OnGuideEvent's isInit check is not
    // made here, but StartGuide does nothing while saveData is null.
    if (auto group = CheckCondition(GuideTriggerEventType::none, "")) StartGuide(group);
}

bool GuideCompoment::IsFinished(const std::string& id) const {
    // Without a save no group counts as finished.
    return saveData && GuideHasId(saveData->finishGuideGroupLst, id);
}

} // namespace Moru
