#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/Asset.h"
#include "framework/Framework.h"

namespace engine {
class Scene;
}

namespace framework {

// Scenes by asset name, loaded additively beside the launcher scene (which this service
// never loads or unloads). Loads and unloads complete on later frames and report
// through the scene events; the loaded scene with the highest order is the active one.
class SceneService : public Service {
public:
    UpdateSlot Slot() const override { return UpdateSlot::Loads; }
    void Shutdown() override;

    // The document arrives after the resource delay (a progress event), the objects are
    // built on the frame after (loaded event). Loading a scene that is loaded or loading
    // fails (failure event on a later frame).
    void LoadScene(const std::string& assetName, int priority = 0, UserData userData = {});
    // Starts reading and parsing a scene's document on a loader thread, for a LoadScene of
    // it a few frames later to take: a start-up names its first scene once it knows it.
    // Nothing is loaded, reported or built until that LoadScene.
    void ReadAhead(const std::string& assetName);
    // On the next frame the scene stops being the active one; its objects stay reachable
    // until the end of that frame, when they are destroyed; the unloaded event follows.
    void UnloadScene(const std::string& assetName, UserData userData = {});

    bool IsLoaded(const std::string& assetName) const { return m_Loaded.count(assetName) != 0; }
    bool IsLoading(const std::string& assetName) const { return m_Loading.count(assetName) != 0; }
    bool IsUnloading(const std::string& assetName) const;
    std::vector<std::string> LoadedSceneNames() const;  // in load order
    std::vector<std::string> LoadingSceneNames() const; // in request order
    std::vector<std::string> UnloadingSceneNames() const;
    engine::Scene* GetScene(const std::string& assetName) const;

    // Allowed while the scene is still loading. Ties go to the scene loaded last.
    void SetSceneOrder(const std::string& assetName, int order);
    int SceneOrder(const std::string& assetName) const;

    // "Assets/GameMain/Scenes/Level01_World1.scene" -> "Level01_World1".
    static std::string SceneNameOf(const std::string& assetName);

private:
    struct Loading {
        int order = 0;
        int priority = 0;
        uint64_t seq = 0;
        double requested = 0.0;
    };
    struct Loaded {
        engine::Scene* scene = nullptr;
        int order = 0;
        uint64_t seq = 0; // load completion order
        bool unloading = false;
    };
    void Build(const std::string& assetName, const engine::ParsedDocument& doc, const UserData& userData);
    void FailLoad(const std::string& assetName, const std::string& message, const UserData& userData);
    void QueueProgress(const std::string& assetName, float progress, const UserData& userData);
    void FinishUnload(const std::string& assetName, const UserData& userData);
    void UnloadDone(const std::string& assetName, const engine::Scene* scene, const UserData& userData);
    // Picks the active scene from the loaded ones that are not being unloaded.
    void RefreshActive();

    std::map<std::string, Loading> m_Loading;
    std::map<std::string, Loaded> m_Loaded;
    uint64_t m_Seq = 0;
};

} // namespace framework
