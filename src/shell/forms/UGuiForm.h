#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/Asset.h"
#include "framework/UIForm.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/WidgetPart.h"

namespace Moru {

// The base of every form of the game. It gives the form a canvas of its own (sorted by
// the form's group and depth), a fade group that fades the form in when it opens or
// resumes and out when it closes itself, and fills labels named "<x>_<key>[_...]" from
// the dictionary. Derived forms call the base first in each hook.
class UGuiForm : public framework::UIFormLogic {
public:
    static constexpr int DepthFactor = 100;
    static constexpr float FadeTime = 0.3f;

    // Forms without widgets of their own declare none.
    static const std::vector<WidgetPath>& WidgetPaths() {
        static const std::vector<WidgetPath> none;
        return none;
    }

    int OriginalDepth() const { return m_OriginalDepth; }
    // The canvas's current sorting order.
    int Depth() const { return m_CachedCanvas ? m_CachedCanvas->sortOrder : 0; }
    engine::Canvas* CachedCanvas() const { return m_CachedCanvas.Get(); }
    engine::FadeGroup* CanvasGroup() const { return m_CanvasGroup.Get(); }

    // Fades out for FadeTime, then closes; at once with ignoreFade or while the canvas is
    // not drawn. Either way the form's running routines stop first.
    void Close() { Close(false); }
    void Close(bool ignoreFade);
    void PlayUISound(int uiSoundId);

    // The main font; none is ignored. No step of start-up loads one.
    static void SetMainFont(std::shared_ptr<framework::FontAsset> mainFont);
    static const std::shared_ptr<framework::FontAsset>& MainFont() { return s_MainFont; }

    void OnInit(const framework::UserData& userData) override;
    void OnRecycle() override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnPause() override;
    void OnResume() override;
    void OnCover() override;
    void OnReveal() override;
    void OnRefocus(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

protected:
    engine::Routine CloseCo(float duration);

    // A widget of the form's table: the object at the path (inactive ones included) or
    // its component T, by default the component of the widget's kind. A missing one is
    // logged (once) under the form's type name and gives null.
    template <class T> T* Widget(const WidgetPath& widget) const {
        return WidgetPart<T>(gameObject(), widget, this);
    }
    template <WidgetKind K>
    typename DeclaredWidget<K>::Component* Widget(const DeclaredWidget<K>& widget) const {
        return WidgetPart(gameObject(), widget, this);
    }
    // Starts the fade-in from alpha 0.
    void FadeIn();

    engine::Ref<engine::Canvas> m_CachedCanvas;
    engine::Ref<engine::FadeGroup> m_CanvasGroup;
    std::vector<engine::Canvas*> m_CachedCanvasContainer;

private:
    int m_OriginalDepth = 0;
    static inline std::shared_ptr<framework::FontAsset> s_MainFont;
};

// The form-group helper: a canvas per group sorted at depth x 1000, over which the
// forms of the group sort by their own depth.
class UGuiGroupHelper : public engine::ComponentT<UGuiGroupHelper, framework::UIGroupHelper> {
public:
    static constexpr int DepthFactor = 1000;

    void SetDepth(int depth) override;
    int GroupDepth() const { return m_Depth; }
    engine::Canvas* CachedCanvas() const { return m_CachedCanvas.Get(); }

    void OnCreate() override;
    void OnStart() override;

private:
    int m_Depth = 0;
    engine::Ref<engine::Canvas> m_CachedCanvas;
};

// Stretches a rectangle over its parent: anchors (0,0)-(1,1), no offset, no size change.
void StretchOverParent(engine::RectTransform& rect);

} // namespace Moru
