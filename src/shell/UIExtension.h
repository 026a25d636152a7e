#pragma once
#include <optional>
#include <string>

#include "framework/Asset.h"
#include "shell/UIFormId.h"

namespace framework {
class UIService;
class UIFormLogic;
} // namespace framework

namespace Moru {

namespace Rows {
class DRUIForm;
}

// The game's way into the form service: a form id becomes its form-table row and asset.
namespace UIExtension {

// The row of a form id, or null.
const Rows::DRUIForm* GetUIFormRow(int uiFormId);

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

} // namespace UIExtension
} // namespace Moru
