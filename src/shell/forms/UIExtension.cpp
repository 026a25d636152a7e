/*
 * Turns form ids into calls on the form service. An id is looked up in the form table, the row's
 * asset name becomes a path, and opening and finding both go by that path, so they agree on which
 * form is meant. Dialogs and tips build on the same open call. The two fades at the end stand
 * apart: they share one coroutine that moves a value frame by frame while holding its target
 * weakly.
 */
#include "shell/forms/UIExtension.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "framework/Framework.h"
#include "framework/Procedure.h"
#include "framework/ResourceService.h"
#include "shell/forms/DialogForm.h"
#include "shell/forms/TipForms.h"
#include "shell/procedures/ProcedureBase.h"

#include "framework/DataTable.h"
#include "framework/UIForm.h"
#include "framework/UIService.h"
#include "shell/AssetUtility.h"
#include "tables/rows/ShellRows.h"

namespace Moru::UIExtension {

// Null when the table service, the table or the row is absent, so callers need just one test.
const Rows::DRUIForm* GetUIFormRow(int uiFormId) {
    auto* tables = framework::Svc<framework::DataTableService>();
    auto* table = tables ? tables->GetDataTable<Rows::DRUIForm>() : nullptr;
    return table ? table->GetDataRow(uiFormId) : nullptr;
}

// Made again only when the row's asset name differs from the last time: forms open in
// play (a nest's progress bar) then format no path.
const std::string& UIFormAssetOf(const Rows::DRUIForm& row) {
    struct Made {
        std::string assetName, path;
    };
    // Keyed by row id. Inserting into a std::map moves no other entry, so a returned reference
    // outlives later lookups of other ids; its text changes only if the same id comes back with
    // another asset name.
    static std::map<int, Made> made;
    Made& m = made[row.Id()];
    // An empty path marks an entry just made by operator[]; the name test catches a row whose
    // asset changed under the same id.
    if (m.path.empty() || m.assetName != row.AssetName()) {
        m.assetName = row.AssetName();
        m.path = AssetUtility::GetUIFormAsset(row.AssetName());
    }
    return m.path;
}

// Needs the row, the resource service and the asset together; if one is absent the answer is no.
bool HasFormTemplate(int uiFormId) {
    const auto* row = GetUIFormRow(uiFormId);
    auto* resources = framework::Svc<framework::ResourceService>();
    return row && resources && resources->HasAsset(UIFormAssetOf(*row));
}

std::optional<int> OpenUIForm(framework::UIService& uiComponent, int uiFormId, framework::UserData userData) {
    const auto* row = GetUIFormRow(uiFormId);
    if (!row) return std::nullopt;
    const std::string& asset = UIFormAssetOf(*row);
    // A single-instance form is refused both while its asset loads and once it is open, so two
    // quick requests do not give two forms. The refused request's userData is dropped, not handed
    // to the form already there.
    if (!row->AllowMultiInstance()) {
        if (uiComponent.IsLoadingUIForm(asset)) return std::nullopt;
        if (uiComponent.HasUIForm(asset)) return std::nullopt;
    }
    return uiComponent.OpenUIForm(asset, row->UIGroupName(), 50, row->PauseCoveredUIForm(),
                                  std::move(userData));
}

framework::UIFormLogic* GetUIForm(framework::UIService& uiComponent, int uiFormId,
                                  const std::string& uiGroupName) {
    const auto* row = GetUIFormRow(uiFormId);
    if (!row) return nullptr;
    const std::string& asset = UIFormAssetOf(*row);
    framework::UIForm* form = nullptr;
    // An empty name asks the service itself; a name limits the search to that group, and an
    // unknown group counts as form not found.
    if (uiGroupName.empty()) {
        form = uiComponent.GetUIForm(asset);
    } else {
        auto* group = uiComponent.GetUIGroup(uiGroupName);
        if (!group) return nullptr;
        form = group->GetUIForm(asset);
    }
    return form ? form->Logic() : nullptr;
}

bool HasUIForm(framework::UIService& uiComponent, int uiFormId, const std::string& uiGroupName) {
    return GetUIForm(uiComponent, uiFormId, uiGroupName) != nullptr;
}

void CloseUIForm(framework::UIService& uiComponent, framework::UIFormLogic* uiForm) {
    // A logic object without a form is ignored like a null one, so callers may pass the result of
    // GetUIForm unchecked.
    if (uiForm && uiForm->Form()) uiComponent.CloseUIForm(uiForm->Form());
}

void OpenDialog(framework::UIService& uiComponent, std::shared_ptr<DialogParams> dialogParams) {
    auto* procedures = framework::Svc<framework::ProcedureManager>();
    // The cast gives null for no current procedure as well as for one of another type; both cases
    // go on to the dialog form.
    auto* procedure = procedures ? dynamic_cast<ProcedureBase*>(procedures->CurrentProcedure()) : nullptr;
    if (procedure && procedure->UseNativeDialog()) {
        OpenNativeDialog(uiComponent, dialogParams);
        return;
    }
    OpenUIForm(uiComponent, UIFormId::DialogForm, std::move(dialogParams));
}

void OpenNativeDialog(framework::UIService&, const std::shared_ptr<DialogParams>& dialogParams) {
    // Confirm is called before this returns, so a caller of OpenDialog must be ready for its
    // callback to run inside the call.
    if (dialogParams && dialogParams->OnClickConfirm) dialogParams->OnClickConfirm(dialogParams->UserData);
}

void OpenLittleTipUI(framework::UIService& uiComponent, const std::string& msg, const glm::vec3& pos,
                     float duration) {
    auto data = std::make_shared<UICommonTipData>();
    data->Message = msg;
    data->position = pos;
    data->duration = duration;
    OpenUIForm(uiComponent, UIFormId::UILittleTips, std::move(data));
}

namespace {
// One fade step per frame at its end; the target may die on the way.
template <class T, class Get, class Set>
engine::Routine SmoothTo(engine::Ref<T> target, float to, float duration, Get get, Set set) {
    // The Ref is a by-value parameter and so lives in the coroutine's frame across the waits,
    // where a raw pointer could dangle.
    if (!target) co_return;
    float time = 0.f;
    // Read once: steps are measured from this fixed start, so changes made to the value by others
    // during the fade are overwritten.
    const float from = get(*target);
    while (time < duration) {
        // Time advances before the value is set, so the first step already moves. From 1 to 0 over
        // 0.2 s with frames of 0.15 s: the first step is at 0.75 and sets 0.25, the second is
        // clamped to 1 and sets 0.
        time += engine::Time::unscaledDt;
        set(*target, std::lerp(from, to, std::clamp(time / duration, 0.f, 1.f)));
        co_await engine::EndOfFrame();
        // The target may have been destroyed during the wait, so it is tested again before the
        // next access.
        if (!target) co_return;
    }
    set(*target, to);
}
} // namespace

engine::Routine FadeToAlpha(engine::FadeGroup* canvasGroup, float alpha, float duration) {
    return SmoothTo(
        engine::Ref<engine::FadeGroup>(canvasGroup), alpha, duration,
        [](engine::FadeGroup& g) { return g.alpha; }, [](engine::FadeGroup& g, float v) { g.alpha = v; });
}

engine::Routine SmoothValue(engine::Slider* slider, float value, float duration) {
    return SmoothTo(
        engine::Ref<engine::Slider>(slider), value, duration, [](engine::Slider& s) { return s.value(); },
        [](engine::Slider& s, float v) { s.SetValue(v); });
}

} // namespace Moru::UIExtension
