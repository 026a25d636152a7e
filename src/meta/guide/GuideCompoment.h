#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "events/EventSubscription.h"
#include "save/records/SaveGuideData.h"
#include "shell/ShellPorts.h"
#include "tables/rows/GuideRows.h"

namespace Moru {

// One tutorial group as the tables give it; built when needed, never saved.
struct GuideGroupData {
    std::string guideGroupId;
    std::string nextGuideGroudId;   // the last step's NextGroundId
    std::string triggerNextGroudId; // the last step's TriggerNextGroudId
    std::vector<const Rows::DRGuideConfig*> guideLst;
    std::vector<const Rows::DRGuideTrigger*> guideTriggersLst;
};

// Groups by id in the order they were added (the trigger search goes newest first, the
// wait scan oldest first).
class GuideGroupMap {
public:
    std::shared_ptr<GuideGroupData> Find(const std::string& id) const;
    bool Contains(const std::string& id) const { return Find(id) != nullptr; }
    void Add(std::shared_ptr<GuideGroupData> group);
    bool Remove(const std::string& id);
    const std::vector<std::shared_ptr<GuideGroupData>>& All() const { return m_Groups; }
    size_t size() const { return m_Groups.size(); }
    void clear() { m_Groups.clear(); }

private:
    std::vector<std::shared_ptr<GuideGroupData>> m_Groups;
};

// The tutorial engine on the entry object: decides which groups may start, matches game
// events against their triggers, queues the groups that match while another runs, runs one
// group at a time through the guide form and chains the next. Its flag isGuide is what the
// rest of the game reads (through the flag port) to hold back popups and camera moves.
class GuideCompoment : public engine::ComponentT<GuideCompoment>, public IGuideFlag {
public:
    // The engine on the entry object, or null.
    static GuideCompoment* Get();

    std::shared_ptr<SaveGuideData> saveData;
    bool isGuide = false;
    GuideGroupMap curGuideGroupDataDic;
    GuideGroupMap waitGuideGroupDataDic;
    std::shared_ptr<GuideGroupData> curGuideGroupData;
    bool isInit = false;
    std::string guildeSceneName = "MainScene";
    // The hall's food text, written again at every delivery.
    std::string m_HallFoodText;
    // The names of the form last opened and last closed, written again at each.
    std::string m_OpenedFormName;
    std::string m_ClosedFormName;

    bool IsGuide() const override { return isGuide; }

    void Init();
    std::shared_ptr<GuideGroupData> CheckCondition(GuideTriggerEventType type, const std::string& eventData);
    bool CheckTriggerEventCondition(GuideTriggerEventType type, const Rows::DRGuideTrigger& trigger,
                                    const std::string& eventData);
    static bool CheckTaskTriggerParam(const std::vector<std::string>& param,
                                      const std::vector<std::string>& data);
    void StartGuide(std::shared_ptr<GuideGroupData> group);
    void AddWaitGuideData(const std::string& guideGroupId);
    void GuideFinish(std::shared_ptr<GuideGroupData> group);
    void AddTriggerGrounpId(const std::string& ids);
    void DirectTriggerNextGuide(std::shared_ptr<GuideGroupData> group);
    // A group built from the tables; null (logged) for an id without steps.
    static std::shared_ptr<GuideGroupData> GetGuideGroupData(const std::string& guideGroupId);
    void TriggerNoneEventCondition();

    // Matches an event of that kind and starts what it finds.
    void OnGuideEvent(GuideTriggerEventType type, const std::string& eventData);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Routine StartWaitGuide();
    engine::Routine WaitFormClosed(std::shared_ptr<GuideGroupData> group);
    // One pass over the waiting groups.
    void ScanWaiting();
    // Opens the guide form; a refusal (no serial id, or a failed load) is tried once more
    // after 0.8 s, and a second one gives the input back.
    void OpenGuideForm(std::shared_ptr<GuideGroupData> group);
    void GuideFormRefused(std::shared_ptr<GuideGroupData> group);
    void Subscribe();
    bool IsFinished(const std::string& id) const;

    EventSubscriptions m_Subs;
    bool m_ScanStarted = false;
    bool m_FormRetried = false;
};

// Whether the guide form is open or still loading.
bool GuideFormShown();

} // namespace Moru
