#pragma once
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/Routine.h"
#include "framework/Asset.h"
#include "shell/forms/UIFormId.h"

namespace engine {
class FadeGroup;
class Slider;
} // namespace engine

namespace framework {
class UIService;
class UIFormLogic;
} // namespace framework

namespace Moru {

struct DialogParams;

namespace Rows {
class DRUIForm;
}

// The game's way into the form service: a form id becomes its form-table row and asset.
namespace UIExtension {

// The row of a form id, or null.
const Rows::DRUIForm* GetUIFormRow(int uiFormId);
// The asset path of a row's form.
const std::string& UIFormAssetOf(const Rows::DRUIForm& row);
// Whether a form id has its row and its template in the content: a form that is not
// built yet has neither, and is not to be opened.
bool HasFormTemplate(int uiFormId);

// Opens the row's asset in the row's group with priority 50. No value for an id without
// a row, or for a single-instance form whose asset is open or loading.
std::optional<int> OpenUIForm(framework::UIService& uiComponent, int uiFormId,
                              framework::UserData userData = {});
inline std::optional<int> OpenUIForm(framework::UIService& uiComponent, UIFormId uiFormId,
                                     framework::UserData userData = {}) {
    return OpenUIForm(uiComponent, static_cast<int>(uiFormId), std::move(userData));
}

// The open form of the id's asset (in that group when one is named), or null.
framework::UIFormLogic* GetUIForm(framework::UIService& uiComponent, int uiFormId,
                                  const std::string& uiGroupName = {});
inline framework::UIFormLogic* GetUIForm(framework::UIService& uiComponent, UIFormId uiFormId,
                                         const std::string& uiGroupName = {}) {
    return GetUIForm(uiComponent, static_cast<int>(uiFormId), uiGroupName);
}
bool HasUIForm(framework::UIService& uiComponent, int uiFormId, const std::string& uiGroupName = {});

// Closes the form at once (no fade).
void CloseUIForm(framework::UIService& uiComponent, framework::UIFormLogic* uiForm);

// The yes/no dialog (form DialogForm), or the platform's own while the current procedure
// has no forms to show it with.
void OpenDialog(framework::UIService& uiComponent, std::shared_ptr<DialogParams> dialogParams);
// No dialog is shown: the confirm callback runs at once with the user data.
void OpenNativeDialog(framework::UIService& uiComponent, const std::shared_ptr<DialogParams>& dialogParams);
// A short message floating at a screen point (pixels) for duration seconds.
void OpenLittleTipUI(framework::UIService& uiComponent, const std::string& msg, const glm::vec3& pos,
                     float duration);

// Fades a group's alpha from where it is to alpha over duration unscaled seconds, a step
// at the end of each frame; duration 0 or less sets it at once.
engine::Routine FadeToAlpha(engine::FadeGroup* canvasGroup, float alpha, float duration);
// The same on a slider's value.
engine::Routine SmoothValue(engine::Slider* slider, float value, float duration);

} // namespace UIExtension
} // namespace Moru
