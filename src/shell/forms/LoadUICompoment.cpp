/*
 * Shows scene-loading progress as an animated bar with a percentage, and sends load times to the
 * game record. The component clones a view from a built-in template; the view subscribes itself to
 * the scene-load events, moves its bar on updates and closes on success. Progress can also be
 * pushed through the component, which holds a reference to the view opened last. Init should run
 * before the first progress arrives, because the label text is built from the message it stores.
 */
#include "shell/forms/LoadUICompoment.h"

#include <cmath>

#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/AssetEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "platform/Tween.h"
#include "platform/WidgetTweens.h"
#include "save/records/RecordServices.h"
#include "shell/GameEntry.h"
#include "shell/forms/WidgetPart.h"

namespace Moru {

void UILoadingView::OnCreate() {
    progressTxt = WidgetPart(gameObject(), kProgressText, this);
    bar = WidgetPart(gameObject(), kBar, this);
    // The bar starts empty; the label keeps the template's text until the first tween step writes
    // a percentage.
    if (auto* b = bar.Get()) b->SetFill(0.f);
    auto* events = framework::Svc<framework::EventPool>();
    if (!events) return;
    events->Subscribe<framework::LoadSceneSuccessEventArgs>(this, &UILoadingView::OnLoadSceneSuccess);
    events->Subscribe<framework::LoadSceneFailureEventArgs>(this, &UILoadingView::OnLoadSceneFailure);
    events->Subscribe<framework::LoadSceneUpdateEventArgs>(this, &UILoadingView::OnLoadSceneUpdate);
    events->Subscribe<framework::LoadSceneDependencyAssetEventArgs>(this,
                                                                    &UILoadingView::OnLoadSceneDependency);
    // Set only once the handlers are registered, so Unsubscribe does nothing for a view that found
    // no event pool.
    m_Subscribed = true;
}

void UILoadingView::OnDestroyed() {
    Unsubscribe();
}

// Reached from both Close and OnDestroyed; clearing the flag first makes the second call return at
// once.
void UILoadingView::Unsubscribe() {
    if (!m_Subscribed) return;
    m_Subscribed = false;
    auto* events = framework::Svc<framework::EventPool>();
    if (!events) return;
    events->Unsubscribe<framework::LoadSceneSuccessEventArgs>(this, &UILoadingView::OnLoadSceneSuccess);
    events->Unsubscribe<framework::LoadSceneFailureEventArgs>(this, &UILoadingView::OnLoadSceneFailure);
    events->Unsubscribe<framework::LoadSceneUpdateEventArgs>(this, &UILoadingView::OnLoadSceneUpdate);
    events->Unsubscribe<framework::LoadSceneDependencyAssetEventArgs>(this,
                                                                      &UILoadingView::OnLoadSceneDependency);
}

void UILoadingView::Init(const std::string& message, std::function<void()> action) {
    msg = message;
    callBack = std::move(action);
}

void UILoadingView::ShowFill(float fill) {
    // The fill is rounded to a whole percentage before formatting: 0.456 gives 45.6, then 46, and
    // the percent sign is appended after the message.
    if (auto* t = progressTxt.Get()) t->SetText(Format(msg, int(std::lround(fill * 100.f))) + "%");
}

void UILoadingView::UpdateBar(float progress) {
    // An error message must stay on screen, and a closing view must not start a new tween.
    if (m_Closed || m_ShowsError) return;
    auto* image = bar.Get();
    if (!image) return;
    // Progress of 0.9 already aims at a full bar, while 0.89 aims at 0.89.
    const float target = progress >= 0.9f ? 1.f : progress;
    // The label follows the fill as animated, not the target, so number and bar agree on every
    // step. The image is held through a Ref that is checked again at each step, as it may be gone
    // by then.
    platform::Tweens::ImageFill(image, target, 0.5f).OnStep([this, ref = engine::Ref<engine::Image>(image)] {
        if (auto* b = ref.Get()) ShowFill(b->fill());
    });
}

void UILoadingView::ShowError(const std::string& message) {
    m_ShowsError = true;
    // A tween still running would overwrite the message with a percentage on its next step.
    if (auto* b = bar.Get()) platform::Tweens::KillTarget(b);
    if (auto* t = progressTxt.Get()) t->SetText(message);
}

void UILoadingView::Close() {
    if (m_Closed) return;
    // Set before the teardown, so a repeated call returns early and the object is destroyed once.
    m_Closed = true;
    Unsubscribe();
    // The tween's step callback captures this view, so it is stopped before the object is
    // destroyed.
    if (auto* b = bar.Get()) platform::Tweens::KillTarget(b);
    engine::Destroy(gameObject());
}

void UILoadingView::OnLoadSceneSuccess(const void*, framework::LoadSceneSuccessEventArgs& args) {
    // Nothing of the view is used after this call; the record below needs only the event's
    // arguments.
    Close();
    // Only scenes whose asset name contains "Level01" have their load duration recorded.
    if (args.assetName.find("Level01") != std::string::npos)
        Port<IGameRecord>::Get().NormalRecord(Format("GameLoadtime_{0}", args.duration));
}

void UILoadingView::OnLoadSceneFailure(const void*, framework::LoadSceneFailureEventArgs&) {}

void UILoadingView::OnLoadSceneUpdate(const void*, framework::LoadSceneUpdateEventArgs& e) {
    UpdateBar(e.progress);
}

void UILoadingView::OnLoadSceneDependency(const void*, framework::LoadSceneDependencyAssetEventArgs&) {
    engine::Log::Debug("OnLoadSceneDependencyAsset");
}

UILoadingView* LoadUICompoment::OpenLoadingView() {
    auto* resources = framework::Svc<framework::ResourceService>();
    auto asset = resources ? resources->LoadBuiltin<framework::TemplateAsset>(TemplatePath,
                                                                              framework::AssetType::Template)
                           : nullptr;
    if (!asset) {
        engine::Log::Error(std::string("LoadUICompoment: the loading view template ") + TemplatePath +
                           " is missing");
        return nullptr;
    }
    auto* parent = gameObject()->FindChild("Loading Instances");
    // The holder is created on the first opening and found again by name afterwards.
    if (!parent) parent = engine::GameObject::Create("Loading Instances", gameObject());
    auto* view = engine::Clone(asset->Root(), parent, false);
    auto* logic = view->Get<UILoadingView>();
    // The component is added only when the template's root does not already carry one.
    if (!logic) logic = view->AddComponent<UILoadingView>();
    // A later opening replaces this reference without closing the earlier view, so UpdateBar and
    // CloseUILoad then act on the newest view only.
    uILoading = logic;
    return logic;
}

void LoadUICompoment::EnterGame(bool enterGame) {
    isEnterGame = enterGame;
    // Leaving the entering state writes loadTime to the record; passing true only stores the flag.
    if (!enterGame) Port<IGameRecord>::Get().NormalRecord(Format("GameLoadtime_{0}", loadTime));
}

void LoadUICompoment::UpdateBar(float progress) {
    if (auto* v = uILoading.Get()) v->UpdateBar(progress);
}

void LoadUICompoment::CloseUILoad() {
    auto* v = uILoading.Get();
    // A view that already closed itself after a scene load ends here, so EnterGame is not called
    // for it and loadTime is not recorded a second time.
    if (!v || v->IsClosed()) return;
    v->Close();
    EnterGame(false);
}

} // namespace Moru
