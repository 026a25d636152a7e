/*
 * Connects the meta layer to the rest of the game in two ways. RegisterMetaTypes puts components
 * and forms into the type registry under the names by which they are created, partly itself and
 * partly by calling each room's own registration function. InstallMetaPorts publishes an adapter
 * through which callers use the task manager by its interface alone. The adapter holds no state;
 * its methods go straight to the TaskMainMgr singleton.
 */
#include "meta/MetaTypes.h"

#include <memory>

#include "core/Port.h"
#include "engine/SceneDocument.h"
#include "meta/guide/GuideTypes.h"
#include "meta/passes/UICollectSpiritInfoView.h"
#include "meta/passes/UIIllustrated.h"
#include "meta/passes/PassTypes.h"
#include "meta/welfare/UISignIn.h"
#include "meta/redpoints/RedPointSystem.h"
#include "meta/rewards/RewardTypes.h"
#include "meta/devtools/DevToolTypes.h"
#include "meta/shop/ShopTypes.h"
#include "meta/tasks/UIRebornTipView.h"
#include "meta/tasks/UITask.h"
#include "meta/welfare/WelfareTypes.h"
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
    // Like its neighbours, it fetches the singleton on each call and keeps no pointer to it.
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
        // The interface returns a plain int, so the manager's result is cast here and callers need
        // not know its type.
        return int(TaskMainMgr::Instance().TaskJump(taskId, type));
    }
};

} // namespace

void RegisterMetaTypes() {
    TaskHandlerTypes::RegisterAll();
    // The string is the lookup key for the type, so renaming one here breaks whatever still asks
    // for the old name.
    engine::ComponentTypes::Register<RedPointSystem>("Moru.RedPointSystem");
    engine::ComponentTypes::Register<UITaskMain>("Moru.UITaskMain");
    engine::ComponentTypes::Register<UITaskGrowth>("Moru.UITaskGrowth");
    engine::ComponentTypes::Register<UITaskInfo>("Moru.UITaskInfo");
    engine::ComponentTypes::Register<UITaskGame>("Moru.UITaskGame");
    // Forms go through RegisterForm, while parts that sit inside a form are registered as ordinary
    // components.
    RegisterForm<UITask>("Moru.UITask");
    RegisterForm<UIRebornTipView>("Moru.UIRebornTipView");
    RegisterRewardTypes();
    RegisterDevToolTypes();
    RegisterGuideTypes();
    RegisterShopTypes();
    // The collection book and its hero info view.
    RegisterForm<UIIllustrated>("Moru.UIIllustrated");
    engine::ComponentTypes::Register<UICollectViewItem>("Moru.UICollectViewItem");
    engine::ComponentTypes::Register<UICollectSpiritItem>("Moru.UICollectSpiritItem");
    engine::ComponentTypes::Register<UICollectSpiritInfoView>("Moru.UICollectSpiritInfoView");
    engine::ComponentTypes::Register<UICollectSkillItem>("Moru.UICollectSkillItem");
    RegisterWelfareTypes();
    RegisterPassTypes();
    RegisterSignInTypes();
}

void InstallMetaPorts() {
    // The port shares ownership of the adapter, which therefore outlives this call.
    Port<ITaskMainMgr>::Install(std::make_shared<TaskMainPort>());
}

} // namespace Moru
