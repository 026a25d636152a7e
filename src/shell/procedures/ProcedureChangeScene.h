#pragma once
#include "framework/AssetEvents.h"
#include "framework/EventPool.h"
#include "shell/procedures/ProcedureBase.h"

namespace Moru {

class FightSceneChangeEventArgs;

// Tears down everything shown and loads the world scene named by "NextSceneId".
class ProcedureChangeScene : public ProcedureBase {
public:
    bool m_IsChangeSceneComplete = false;

    bool UseNativeDialog() const override { return false; }
    void OnEnter(ProcedureOwner& fsm) override;
    void OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& fsm, bool isShutdown) override;

    // The scene asset being loaded, empty when none was started.
    const std::string& LoadingSceneAsset() const { return m_SceneAsset; }

private:
    void Unsubscribe();
    void OnLoadSceneSuccess(const void* sender, framework::LoadSceneSuccessEventArgs& e);
    void OnLoadSceneFailure(const void* sender, framework::LoadSceneFailureEventArgs& e);
    void OnLoadSceneUpdate(const void* sender, framework::LoadSceneUpdateEventArgs& e);
    void OnLoadSceneDependencyAsset(const void* sender, framework::LoadSceneDependencyAssetEventArgs& e);
    bool m_Subscribed = false;
    std::string m_SceneAsset;
};

// Current while the player plays: opens the two main forms and switches worlds when a
// world-change event arrives.
class ProcedureLevel : public ProcedureBase {
public:
    ProcedureOwner* procedureOwnerTemp = nullptr;

    bool UseNativeDialog() const override { return false; }
    void OnEnter(ProcedureOwner& fsm) override;
    void OnLeave(ProcedureOwner& fsm, bool isShutdown) override;

    // The world change after a rebirth: back through the scene change to the world of
    // that kind. A kind with no scene row is refused and the player stays where he is.
    void SceneChangeEvent(const void* sender, FightSceneChangeEventArgs& e);

private:
    bool m_Subscribed = false;
};

} // namespace Moru
