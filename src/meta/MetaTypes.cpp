#include "meta/MetaTypes.h"

#include <memory>

#include "core/Port.h"
#include "engine/SceneDocument.h"
#include "meta/devtools/DeveloperMenu.h"
#include "meta/devtools/UITestPanel.h"
#include "meta/guide/GuideTypes.h"
#include "meta/redpoints/RedPointSystem.h"
#include "meta/rewards/RewardTypes.h"
#include "meta/shop/ShopTypes.h"
#include "meta/tasks/UIRebornTipView.h"
#include "meta/tasks/UITask.h"
#include "shell/forms/FormTypes.h"
#include "meta/tasks/TaskHandlers.h"
#include "meta/tasks/TaskMainMgr.h"
#include "shell/ShellPorts.h"

namespace Moru {

namespace {

// The main screen and the preload reach the task manager through this.
class TaskMainPort : public ITaskMainMgr {
public:
    void Init() override { TaskMainMgr::Instance().Init(); }
    std::string GetProgMsg(int taskId, TaskType type, bool mainForm) override {
        return TaskMainMgr::Instance().GetProgMsg(taskId, type, mainForm);
    }
    float GetTaskBar(int taskId, TaskType type) override {
        return TaskMainMgr::Instance().GetTaskBar(taskId, type);
    }
    std::string GetTaskMsg(int taskId, TaskType type) override {
        return TaskMainMgr::Instance().GetTaskMsg(taskId, type);
    }
    void ReceiveMainTask(int taskId, TaskType type, bool flyIcons, bool rewardForm) override {
        TaskMainMgr::Instance().ReceiveMainTask(taskId, type, flyIcons, rewardForm);
    }
    int TaskJump(int taskId, TaskType type) override {
        return int(TaskMainMgr::Instance().TaskJump(taskId, type));
    }
};

} // namespace

void RegisterMetaTypes() {
    TaskHandlerTypes::RegisterAll();
    engine::ComponentTypes::Register<RedPointSystem>("Moru.RedPointSystem");
    engine::ComponentTypes::Register<UITaskMain>("Moru.UITaskMain");
    engine::ComponentTypes::Register<UITaskGrowth>("Moru.UITaskGrowth");
    engine::ComponentTypes::Register<UITaskInfo>("Moru.UITaskInfo");
    RegisterForm<UITask>("Moru.UITask");
    RegisterForm<UIRebornTipView>("Moru.UIRebornTipView");
    RegisterRewardTypes();
    RegisterGuideTypes();
    RegisterShopTypes();
#if ANT_DEVELOPER_TOOLS
    RegisterForm<UITestPanel>("Moru.UITestPanel");
    engine::ComponentTypes::Register<DeveloperMenu>(DeveloperMenu::TypeName);
#endif
}

void InstallMetaPorts() {
    Port<ITaskMainMgr>::Install(std::make_shared<TaskMainPort>());
}

} // namespace Moru
