#include "shell/scenes/FightScenes.h"

#include <functional>
#include <memory>
#include <utility>

#include "engine/Scene.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/Framework.h"
#include "framework/SceneService.h"
#include "framework/UIService.h"
#include "save/archive/ArchiveMgr.h"
#include "shell/scenes/SceneExtension.h"
#include "tables/managers/WorldTableMgrs.h"
#include "tables/rows/ShellRows.h"

namespace Moru::FightScenes {

namespace {
template <class E, class... A> void Raise(framework::EventMode mode, const void* sender, A&&... args) {
    if (mode == framework::EventMode::Now)
        FireEventNow<E>(sender, std::forward<A>(args)...);
    else
        FireEvent<E>(sender, std::forward<A>(args)...);
}

bool PoolRunning() {
    return framework::Svc<framework::EventPool>() != nullptr;
}

// The colony's main forms: its top bar and its tab bar.
constexpr const char* kMainFormGroup = "Default";

// The main forms give the screen to a battle: hidden while a battle scene is loaded,
// shown again once none is.
void FitMainFormsToScenes() {
    auto* ui = framework::Svc<framework::UIService>();
    auto* scenes = framework::Svc<framework::SceneService>();
    framework::UIGroup* group = ui ? ui->GetUIGroup(kMainFormGroup) : nullptr;
    if (!group || !scenes) return;
    const bool shown = !SceneExtension::BattleSceneLoaded(*scenes);
    for (framework::UIForm* form : group->Forms())
        if (framework::UIFormLogic* logic = form->Logic(); logic && logic->Visible() != shown)
            logic->InternalSetVisible(shown);
}

// Fits the main forms after each notification of hooks until `done` says the change
// awaited has come.
void FitMainFormsUntil(engine::Hooks<engine::Scene*>& hooks, std::function<bool(engine::Scene*)> done) {
    auto id = std::make_shared<int>(0);
    *id = hooks.Add([&hooks, id, done = std::move(done)](engine::Scene* scene) {
        FitMainFormsToScenes();
        if (done(scene)) hooks.Remove(*id);
    });
}

void LoadFirstSceneOf(SceneType sceneType) {
    if (sceneType == SceneType::None) return;
    auto* scenes = framework::Svc<framework::SceneService>();
    const int sceneId = scenes ? DTSceneMgr::Instance().GetSceneIdBySceneType(sceneType) : 0;
    if (sceneId == 0) return; // a kind without a row loads nothing
    SceneExtension::LoadScene(*scenes, sceneId);
    const Rows::DRScene* row = SceneExtension::SceneRow(sceneId);
    if (!row) return;
    FitMainFormsUntil(engine::Scenes::OnLoaded(), [name = row->AssetName()](engine::Scene* scene) {
        return scene && scene->name() == name;
    });
}
} // namespace

bool Enter(framework::EventMode mode, const void* sender, SceneType sceneType,
           const framework::UserData& userData) {
    if (!PoolRunning()) return false;
    LoadFirstSceneOf(sceneType);
    Raise<EnterFightEventArgs>(mode, sender, sceneType, userData);
    return true;
}

bool Leave(framework::EventMode mode, const void* sender, const framework::UserData& userData) {
    if (!PoolRunning()) return false;
    if (ArchiveMgr* archive = ArchiveMgr::Instance()) archive->Save(false);
    // The battle modes unload their scene on the event; the main forms return with it.
    FitMainFormsUntil(engine::Scenes::OnUnloaded(), [](engine::Scene*) {
        auto* scenes = framework::Svc<framework::SceneService>();
        return !scenes || !SceneExtension::BattleSceneLoaded(*scenes);
    });
    Raise<ExitFightSceneEventArgs>(mode, sender, userData);
    return true;
}

} // namespace Moru::FightScenes
