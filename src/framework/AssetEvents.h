#pragma once
#include <string>

#include "framework/Asset.h"
#include "framework/EventPool.h"

namespace framework {

class UIForm;
class Entity;

// Completion events of the asset services. Each service fires them queued when its work
// is done, so handlers run at the next drain of the event queue, after the service's
// own step (OnOpen, OnShow, the scene's objects built). Fields are reset on release.

struct OpenUIFormSuccessEventArgs : EventArgsT<OpenUIFormSuccessEventArgs> {
    int serialId = 0;
    std::string assetName;
    std::string groupName;
    bool pauseCoveredUIForm = false;
    float duration = 0.f;
    UIForm* form = nullptr;
    UserData userData;
    void Clear() override { *this = OpenUIFormSuccessEventArgs(); }
};

struct OpenUIFormFailureEventArgs : EventArgsT<OpenUIFormFailureEventArgs> {
    int serialId = 0;
    std::string assetName;
    std::string groupName;
    bool pauseCoveredUIForm = false;
    std::string errorMessage;
    UserData userData;
    void Clear() override { *this = OpenUIFormFailureEventArgs(); }
};

// Fired when a close is done (for a form that fades itself out, after the fade).
struct CloseUIFormCompleteEventArgs : EventArgsT<CloseUIFormCompleteEventArgs> {
    int serialId = 0;
    std::string assetName;
    std::string groupName;
    UserData userData;
    void Clear() override { *this = CloseUIFormCompleteEventArgs(); }
};

// A form closed before its asset arrived: it is never opened.
struct CloseUIFormWhileLoadingEventArgs : EventArgsT<CloseUIFormWhileLoadingEventArgs> {
    int serialId = 0;
    std::string assetName;
    void Clear() override { *this = CloseUIFormWhileLoadingEventArgs(); }
};

struct ShowEntitySuccessEventArgs : EventArgsT<ShowEntitySuccessEventArgs> {
    Entity* entity = nullptr;
    int entityId = 0;
    std::string assetName;
    std::string groupName;
    float duration = 0.f;
    UserData userData;
    void Clear() override { *this = ShowEntitySuccessEventArgs(); }
};

struct ShowEntityFailureEventArgs : EventArgsT<ShowEntityFailureEventArgs> {
    int entityId = 0;
    std::string assetName;
    std::string groupName;
    std::string errorMessage;
    UserData userData;
    void Clear() override { *this = ShowEntityFailureEventArgs(); }
};

struct HideEntityCompleteEventArgs : EventArgsT<HideEntityCompleteEventArgs> {
    int entityId = 0;
    std::string assetName;
    std::string groupName;
    UserData userData;
    void Clear() override { *this = HideEntityCompleteEventArgs(); }
};

struct LoadSceneSuccessEventArgs : EventArgsT<LoadSceneSuccessEventArgs> {
    std::string assetName;
    float duration = 0.f;
    UserData userData;
    void Clear() override { *this = LoadSceneSuccessEventArgs(); }
};

struct LoadSceneFailureEventArgs : EventArgsT<LoadSceneFailureEventArgs> {
    std::string assetName;
    std::string errorMessage;
    UserData userData;
    void Clear() override { *this = LoadSceneFailureEventArgs(); }
};

struct LoadSceneUpdateEventArgs : EventArgsT<LoadSceneUpdateEventArgs> {
    std::string assetName;
    float progress = 0.f; // 0..1
    UserData userData;
    void Clear() override { *this = LoadSceneUpdateEventArgs(); }
};

// Scenes here have no separately loaded dependencies, so the scene service never fires
// this one; it exists for handlers that subscribe to it.
struct LoadSceneDependencyAssetEventArgs : EventArgsT<LoadSceneDependencyAssetEventArgs> {
    std::string assetName;
    std::string dependencyAssetName;
    int loadedCount = 0;
    int totalCount = 0;
    UserData userData;
    void Clear() override { *this = LoadSceneDependencyAssetEventArgs(); }
};

struct UnloadSceneSuccessEventArgs : EventArgsT<UnloadSceneSuccessEventArgs> {
    std::string assetName;
    UserData userData;
    void Clear() override { *this = UnloadSceneSuccessEventArgs(); }
};

struct UnloadSceneFailureEventArgs : EventArgsT<UnloadSceneFailureEventArgs> {
    std::string assetName;
    UserData userData;
    void Clear() override { *this = UnloadSceneFailureEventArgs(); }
};

struct LoadDataTableSuccessEventArgs : EventArgsT<LoadDataTableSuccessEventArgs> {
    std::string assetName;
    float duration = 0.f;
    UserData userData;
    void Clear() override { *this = LoadDataTableSuccessEventArgs(); }
};

struct LoadDataTableFailureEventArgs : EventArgsT<LoadDataTableFailureEventArgs> {
    std::string assetName;
    std::string errorMessage;
    UserData userData;
    void Clear() override { *this = LoadDataTableFailureEventArgs(); }
};

// Queues e on the running framework's event pool (creating the pool if needed).
void PublishQueued(const void* sender, GameEventArgs* e);

} // namespace framework
