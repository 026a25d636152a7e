/*
 * Builds the launcher's objects, from the scene document when one exists and otherwise from a bare
 * root, and hands back the object carrying GameEntry. A document that exists but fails to build
 * ends in null; the bare root is not tried then.
 */
#include "shell/Launcher.h"

#include <filesystem>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/SpriteAtlas.h"
#include "framework/LoaderThreads.h"
#include "shell/GameEntry.h"
#include "shell/forms/SpriteCollectionComponent.h"

namespace Moru::Launcher {

void ReadAhead() {
    engine::SpriteAtlas::ReadAhead(SpriteCollectionComponent::DefaultPath, framework::RunOnLoaderThread);
}

engine::GameObject* Build() {
    engine::Scene* launcher = engine::Scenes::Launcher();
    const std::filesystem::path doc = std::filesystem::path(engine::App::ContentDir()) / DocumentPath;
    std::error_code ec;
    // With an error_code the check returns false instead of throwing, so a path that cannot be
    // examined falls through to the bare root below.
    if (std::filesystem::exists(doc, ec)) {
        try {
            engine::SceneDocument::BuildScene(*engine::ParsedDocument::FromFile(doc.string()), launcher);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("The launcher scene cannot be built: ") + e.what());
            return nullptr;
        }
        // The search comes first so that a document which already carries the entry does not get a
        // second one.
        if (auto* entry = engine::Query::FindComponent<GameEntry>(true)) return entry->gameObject();
        // The entry goes onto the document's object of that name once every root of the
        // launcher is there, so it finds the layout of the groups.
        for (engine::GameObject* root : launcher->Roots())
            if (root->name() == "GameEntry") {
                root->AddComponent<GameEntry>();
                return root;
            }
        engine::Log::Error("The launcher scene " + doc.string() + " has no object GameEntry");
        return nullptr;
    }
    auto* root = engine::GameObject::Create("GameFramework", nullptr, launcher);
    root->AddComponent<GameEntry>();
    return root;
}

} // namespace Moru::Launcher
