#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "framework/AssetEvents.h"
#include "framework/EventPool.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

// The full-screen loading bar with its percentage label. Not a form: it is built from a
// template inside the application, so it can show before any form or table exists. One
// view is used once and destroys itself when closed; a scene that finishes loading
// closes every open view.
// clang-format off
#define MORU_UI_LOADING_VIEW_WIDGETS(W)                                                                      \
    W(kProgressText, "barBg/progressText", Text)                                                             \
    W(kBar, "barBg/bar", Image)
// clang-format on

class UILoadingView : public engine::ComponentT<UILoadingView> {
public:
    MORU_FORM_WIDGETS(MORU_UI_LOADING_VIEW_WIDGETS);

    UILoadingView() = default;
    UILoadingView(const UILoadingView& other) : engine::ComponentT<UILoadingView>(other) {}

    engine::Ref<engine::TextBase> progressTxt;
    engine::Ref<engine::Image> bar;
    std::string msg;                // "{0}" takes the percentage
    std::function<void()> callBack; // kept, never called by the view

    void Init(const std::string& message, std::function<void()> action = nullptr);
    // Moves the bar to the progress over 0.5 s; 0.9 or more fills it.
    void UpdateBar(float progress);
    void Close();
    // Stops the bar and shows a message instead of the percentage from now on: the
    // start-up cannot go on.
    void ShowError(const std::string& message);
    bool IsClosed() const { return m_Closed; }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    void ShowFill(float fill);
    void Unsubscribe();
    void OnLoadSceneSuccess(const void* sender, framework::LoadSceneSuccessEventArgs& e);
    void OnLoadSceneFailure(const void* sender, framework::LoadSceneFailureEventArgs& e);
    void OnLoadSceneUpdate(const void* sender, framework::LoadSceneUpdateEventArgs& e);
    void OnLoadSceneDependency(const void* sender, framework::LoadSceneDependencyAssetEventArgs& e);
    bool m_Subscribed = false;
    bool m_Closed = false;
    bool m_ShowsError = false;
};

// The loading-view service of the entry.
class LoadUICompoment : public engine::ComponentT<LoadUICompoment> {
public:
    static constexpr const char* TemplatePath = "Prefabs/Load/UILoadingView";

    engine::Ref<UILoadingView> uILoading;
    bool isEnterGame = false;
    float loadTime = 0.f;

    // A new view from the built-in template under the child "Loading Instances"; null
    // (and an error line) when the template is missing.
    UILoadingView* OpenLoadingView();
    void EnterGame(bool enterGame);
    void UpdateBar(float progress);
    void CloseUILoad();
};

} // namespace Moru
