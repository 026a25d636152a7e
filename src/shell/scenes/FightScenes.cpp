#include "shell/scenes/FightScenes.h"

#include <utility>

#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/Framework.h"
#include "framework/SceneService.h"
#include "save/archive/ArchiveMgr.h"
#include "shell/scenes/SceneExtension.h"
#include "tables/managers/WorldTableMgrs.h"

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

void LoadFirstSceneOf(SceneType sceneType) {
    if (sceneType == SceneType::None) return;
    auto* scenes = framework::Svc<framework::SceneService>();
    const int sceneId = scenes ? DTSceneMgr::Instance().GetSceneIdBySceneType(sceneType) : 0;
    if (sceneId != 0) SceneExtension::LoadScene(*scenes, sceneId); // a kind without a row loads nothing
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
    Raise<ExitFightSceneEventArgs>(mode, sender, userData);
    return true;
}

} // namespace Moru::FightScenes
