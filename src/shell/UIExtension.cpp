/*
 * Maps a form id to its table row, builds the asset path from that row and queries the form
 * service by that path. OpenUIForm and GetUIForm both start from GetUIFormRow, so an unknown id
 * ends in an empty result instead of a call to the service. HasUIForm rests on GetUIForm, and
 * CloseUIForm works from a form's logic alone.
 */
#include "shell/UIExtension.h"

#include "framework/DataTable.h"
#include "framework/UIForm.h"
#include "framework/UIService.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "tables/rows/ShellRows.h"

namespace Moru::UIExtension {

const Rows::DRUIForm* GetUIFormRow(int uiFormId) {
    // A lookup made while the table service or this table is absent gives null, the same answer as
    // for an unknown id.
    auto* tables = GameEntry::DataTable();
    auto* table = tables ? tables->GetDataTable<Rows::DRUIForm>() : nullptr;
    return table ? table->GetDataRow(uiFormId) : nullptr;
}

std::optional<int> OpenUIForm(framework::UIService& uiComponent, int uiFormId, framework::UserData userData) {
    const auto* row = GetUIFormRow(uiFormId);
    if (!row) return std::nullopt;
    const std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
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
    const std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
    framework::UIForm* form = nullptr;
    if (uiGroupName.empty()) {
        form = uiComponent.GetUIForm(asset);
    } else {
        auto* group = uiComponent.GetUIGroup(uiGroupName);
        // An unknown group name gives null; it does not fall back to a search of the whole
        // service.
        if (!group) return nullptr;
        form = group->GetUIForm(asset);
    }
    // A form that has no logic counts as not found here, and therefore in HasUIForm too.
    return form ? form->Logic() : nullptr;
}

bool HasUIForm(framework::UIService& uiComponent, int uiFormId, const std::string& uiGroupName) {
    return GetUIForm(uiComponent, uiFormId, uiGroupName) != nullptr;
}

void CloseUIForm(framework::UIService& uiComponent, framework::UIFormLogic* uiForm) {
    if (uiForm && uiForm->Form()) uiComponent.CloseUIForm(uiForm->Form());
}

} // namespace Moru::UIExtension
