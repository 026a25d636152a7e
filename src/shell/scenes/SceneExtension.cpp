/*
 * Opens and closes battle scenes on top of the world scene and switches lighting and music with
 * them. LoadScene and UnloadScene look up the scene's row, ask the scene service for the change,
 * and finish the work in a handler that removes itself when the engine reports a scene loaded or
 * unloaded. The order given at loading is the mark by which BattleSceneLoaded later knows a battle
 * scene.
 */
#include "shell/scenes/SceneExtension.h"

#include <memory>

#include "core/TimerTool.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/DataTable.h"
#include "framework/Framework.h"
#include "framework/SceneService.h"
#include "framework/SoundService.h"
#include "shell/AssetUtility.h"
#include "shell/sound/SoundExtension.h"
#include "tables/rows/ShellRows.h"

namespace Moru::SceneExtension {

namespace {
// The order battle scenes take: above the world, and what tells them from it.
constexpr int kBattleOrder = 10;

const framework::DataTable<Rows::DRScene>* SceneTable() {
    auto* tables = framework::Svc<framework::DataTableService>();
    return tables ? tables->GetDataTable<Rows::DRScene>() : nullptr;
}

// Only root objects are looked at, and the first one named "Lighting" is switched. A null scene is
// allowed, so callers may pass the active scene unchecked.
void SetLighting(engine::Scene* scene, bool active) {
    if (!scene) return;
    for (engine::GameObject* root : scene->Roots())
        if (root->name() == "Lighting") {
            root->SetActive(active);
            return;
        }
}

void PlayMusic(int musicId) {
    if (auto* sound = framework::Svc<framework::SoundService>()) SoundExtension::PlayMusic(*sound, musicId);
}
} // namespace

const Rows::DRScene* SceneRow(int sceneId) {
    const auto* table = SceneTable();
    return table ? table->GetDataRow(sceneId) : nullptr;
}

void LoadScene(framework::SceneService& sceneComponent, int sceneId, const framework::UserData&) {
    const Rows::DRScene* row = SceneRow(sceneId);
    if (!row) {
        engine::Log::Error("SceneExtension.LoadScene: scene " + std::to_string(sceneId) + " has no row");
        return;
    }
    const std::string asset = AssetUtility::GetSceneAsset(row->AssetName());
    sceneComponent.LoadScene(asset, 0);
    sceneComponent.SetSceneOrder(asset, kBattleOrder);
    // Done here and not in the handler: once the battle scene is loaded it is the active one, and
    // its own lighting would be turned off instead.
    SetLighting(engine::Scenes::Active(), false);

    const int musicId = row->BackgroundMusicId();
    // Add returns the handler's id only after the lambda is built, so the id goes through a shared
    // int, which also outlives this call.
    auto hook = std::make_shared<int>(0);
    *hook = engine::Scenes::OnLoaded().Add([hook, musicId](engine::Scene*) {
        engine::Scenes::OnLoaded().Remove(*hook);
        // The first battle unmutes the music for good (the setting is stored).
        if (auto* sound = framework::Svc<framework::SoundService>())
            SoundExtension::Mute(*sound, "Music", false);
        PlayMusic(musicId);
    });
    PlayMusic(musicId);
}

void UnloadScene(framework::SceneService& sceneComponent, int sceneId) {
    const Rows::DRScene* row = SceneRow(sceneId);
    if (!row) {
        engine::Log::Error("SceneExtension.UnloadScene: scene " + std::to_string(sceneId) + " has no row");
        return;
    }
    sceneComponent.UnloadScene(AssetUtility::GetSceneAsset(row->AssetName()));
    auto hook = std::make_shared<int>(0);
    *hook = engine::Scenes::OnUnloaded().Add([hook](engine::Scene*) {
        engine::Scenes::OnUnloaded().Remove(*hook);
        TimerTool::OpenOnce(0.1f, [] {
            // The active scene is read after the delay, so lighting and music go to the scene that
            // is active by then.
            engine::Scene* active = engine::Scenes::Active();
            SetLighting(active, true);
            const auto* table = SceneTable();
            if (!active || !table) return;
            // The row is found by scene name, first match first. With no match the music is left
            // as it is, though the lighting is already back on.
            for (const auto* r : table->AllRows())
                if (r->AssetName() == active->name()) {
                    PlayMusic(r->BackgroundMusicId());
                    return;
                }
        });
    });
}

// A scene on its way out still counts as loaded in the service's list, hence the extra test.
bool BattleSceneLoaded(const framework::SceneService& sceneComponent) {
    for (const std::string& asset : sceneComponent.LoadedSceneNames())
        if (sceneComponent.SceneOrder(asset) == kBattleOrder && !sceneComponent.IsUnloading(asset))
            return true;
    return false;
}

} // namespace Moru::SceneExtension
