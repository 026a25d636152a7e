/*
 * Gives each form its canvas, fade group and dictionary texts at init, then handles fading,
 * closing and sorting through the framework's hooks. OnInit has to run first, as the other methods
 * use the canvas and group it stores. Opening and resuming both go through FadeIn, while Close
 * either fades out in a routine or closes at once; both stop the form's running routines before
 * they start. Sorting orders add up from the group's depth, the form's depth in the group and the
 * order the form's canvas began with.
 */
#include "shell/forms/UGuiForm.h"

#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/SoundService.h"
#include "framework/UIService.h"
#include "shell/forms/UIExtension.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

namespace {

// "Title_25500_x" reads the key 25500; a name without a second piece stays as it is.
std::string LabelKey(const std::string& name) {
    // For "Title_25500_x" the underscores are at 5 and 11, so 5 characters are taken from position
    // 6. "Title_25500" has no second underscore and takes the rest. "Title_" and "Title__x" give
    // an empty key, which Localise skips.
    const size_t first = name.find('_');
    if (first == std::string::npos) return {};
    const size_t second = name.find('_', first + 1);
    return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// Runs once per label type from OnInit, so labels created later, or a change of dictionary, are
// not picked up here.
template <class TLabel> void Localise(engine::GameObject& root, framework::Localization& dictionary) {
    for (TLabel* label : root.FindAllInChildren<TLabel>(true)) {
        const std::string key = LabelKey(label->gameObject()->name());
        if (!key.empty()) label->SetText(dictionary.GetString(key));
    }
}

} // namespace

void StretchOverParent(engine::RectTransform& rect) {
    rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect.SetAnchorPos3({0.f, 0.f, 0.f});
    // With the anchors on the parent's corners the size is counted relative to the parent, so zero
    // means exactly as large, also after the parent is resized.
    rect.SetSizeOffset({0.f, 0.f});
}

void UGuiForm::OnInit(const framework::UserData& userData) {
    framework::UIFormLogic::OnInit(userData);
    engine::GameObject* go = gameObject();
    auto* rect = go->UseTransform<engine::RectTransform>();

    engine::Canvas* canvas = go->Get<engine::Canvas>();
    if (!canvas) canvas = go->AddComponent<engine::Canvas>();
    canvas->ownSorting = true;
    m_CachedCanvas = canvas;
    // Must be read before the first OnDepthChanged alters the order; every later depth is worked
    // out from this value.
    m_OriginalDepth = canvas->sortOrder;

    engine::FadeGroup* group = go->Get<engine::FadeGroup>();
    if (!group) group = go->AddComponent<engine::FadeGroup>();
    m_CanvasGroup = group;

    StretchOverParent(*rect);
    if (!go->Get<engine::HitTester>()) go->AddComponent<engine::HitTester>();

    if (auto* dictionary = framework::Svc<framework::Localization>()) {
        // Plain labels first, then rich-text ones.
        Localise<engine::Text>(*go, *dictionary);
        Localise<engine::RichText>(*go, *dictionary);
    }
}

void UGuiForm::OnRecycle() {
    framework::UIFormLogic::OnRecycle();
}

void UGuiForm::OnOpen(const framework::UserData& userData) {
    framework::UIFormLogic::OnOpen(userData);
    FadeIn();
}

void UGuiForm::OnClose(bool isShutdown, const framework::UserData& userData) {
    framework::UIFormLogic::OnClose(isShutdown, userData);
}

void UGuiForm::OnPause() {
    framework::UIFormLogic::OnPause();
}

void UGuiForm::OnResume() {
    framework::UIFormLogic::OnResume();
    FadeIn();
}

void UGuiForm::OnCover() {
    framework::UIFormLogic::OnCover();
}

void UGuiForm::OnReveal() {
    framework::UIFormLogic::OnReveal();
}

void UGuiForm::OnRefocus(const framework::UserData& userData) {
    framework::UIFormLogic::OnRefocus(userData);
}

void UGuiForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    framework::UIFormLogic::OnUpdate(elapseSeconds, realElapseSeconds);
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    // Has to be read before the canvases are moved, because the shift is measured from the present
    // order.
    const int oldDepth = Depth();
    framework::UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // The target is 1000 * group depth + 100 * depth in group + original order, and the delta is
    // what is still missing. With original order 5, group 2 and depth 3, the delta is 2300 and the
    // order becomes 2305; a move to depth 4 then gives 2400 - 2305 + 5 = 100, so 2405. Repeating
    // the same depths gives 0, so nothing drifts.
    const int deltaDepth = UGuiGroupHelper::DepthFactor * uiGroupDepth + DepthFactor * depthInUIGroup -
                           oldDepth + m_OriginalDepth;
    // Nested canvases move by the same amount and so keep their offsets to the form.
    m_CachedCanvasContainer.clear();
    gameObject()->FindAllInChildren(m_CachedCanvasContainer, true);
    for (engine::Canvas* canvas : m_CachedCanvasContainer)
        canvas->sortOrder += deltaDepth;
    m_CachedCanvasContainer.clear();
}

// Stopping all routines also ends an earlier fade, so two fades never write alpha together. It
// ends a waiting CloseCo as well, and with it that close.
void UGuiForm::FadeIn() {
    if (!m_CanvasGroup) return;
    m_CanvasGroup->alpha = 0.f;
    engine::StopAllRoutines(this);
    if (gameObject()->IsActiveInTree())
        engine::StartRoutine(this, UIExtension::FadeToAlpha(m_CanvasGroup.Get(), 1.f, FadeTime));
}

void UGuiForm::Close(bool ignoreFade) {
    engine::StopAllRoutines(this);
    // The fade needs a form that is being drawn; otherwise the close is made directly.
    if (!ignoreFade && m_CachedCanvas && m_CachedCanvas->IsActiveAndEnabled()) {
        engine::StartRoutine(this, CloseCo(FadeTime));
        return;
    }
    if (auto* ui = framework::Svc<framework::UIService>()) UIExtension::CloseUIForm(*ui, this);
}

// The service is looked up after the wait, not before, so no pointer to it is held across the
// fade.
engine::Routine UGuiForm::CloseCo(float duration) {
    co_await UIExtension::FadeToAlpha(m_CanvasGroup.Get(), 0.f, duration);
    if (auto* ui = framework::Svc<framework::UIService>()) UIExtension::CloseUIForm(*ui, this);
}

void UGuiForm::PlayUISound(int uiSoundId) {
    if (auto* sound = framework::Svc<framework::SoundService>())
        SoundExtension::PlayUISound(*sound, uiSoundId);
}

// The font is shared by all forms; passing null keeps the one already set.
void UGuiForm::SetMainFont(std::shared_ptr<framework::FontAsset> mainFont) {
    if (!mainFont) return;
    s_MainFont = std::move(mainFont);
}

void UGuiGroupHelper::OnCreate() {
    engine::GameObject* go = gameObject();
    engine::Canvas* canvas = go->Get<engine::Canvas>();
    if (!canvas) canvas = go->AddComponent<engine::Canvas>();
    m_CachedCanvas = canvas;
    if (!go->Get<engine::HitTester>()) go->AddComponent<engine::HitTester>();
}

// Applies the depth stored so far, which covers a SetDepth that came before the canvas was there.
void UGuiGroupHelper::OnStart() {
    if (!m_CachedCanvas) return;
    m_CachedCanvas->ownSorting = true;
    m_CachedCanvas->sortOrder = DepthFactor * m_Depth;
    StretchOverParent(*gameObject()->UseTransform<engine::RectTransform>());
}

// The depth is stored even without a canvas, for OnStart to use. Depth 2 sorts at 2000; forms add
// 100 per level, so levels 0 to 9 stay below the next group's 3000, as long as their original
// order is small.
void UGuiGroupHelper::SetDepth(int depth) {
    m_Depth = depth;
    if (!m_CachedCanvas) return;
    m_CachedCanvas->ownSorting = true;
    m_CachedCanvas->sortOrder = DepthFactor * depth;
}

} // namespace Moru
