/*
 * Turns built-in assets into build information, dictionary text for localisation and a form
 * template, and drives the label and slider of the progress form. In ReadFields both components
 * take only paths from the document. The form looks up its controls in OnCreate, while the data
 * component loads its assets in Resolve, which every method that needs one calls first.
 * InitBuildInfo and InitDefaultDictionary can therefore run in either order.
 */
#include "shell/BuiltinDataComponent.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/ResourceService.h"

namespace Moru {

void UpdateResourceForm::ReadFields(const engine::FieldReader& f) {
    m_DescriptionPath = f.String("m_DescriptionText");
    m_SliderPath = f.String("m_ProgressSlider");
}

void UpdateResourceForm::OnCreate() {
    if (!m_DescriptionPath.empty())
        if (auto* o = gameObject()->FindChild(m_DescriptionPath))
            m_DescriptionText = o->Get<engine::TextBase>();
    if (!m_SliderPath.empty())
        if (auto* o = gameObject()->FindChild(m_SliderPath)) m_ProgressSlider = o->Get<engine::Slider>();
}

void UpdateResourceForm::SetProgress(float progress, const std::string& description) {
    // Either reference can be empty, when its path was blank or no such child exists. That half of
    // the update is then skipped and the other still happens.
    if (auto* s = m_ProgressSlider.Get()) s->SetValue(progress);
    if (auto* t = m_DescriptionText.Get()) t->SetText(description);
}

void BuiltinDataComponent::ReadFields(const engine::FieldReader& f) {
    m_BuildInfoPath = f.String("m_BuildInfoTextAsset");
    m_DictionaryPath = f.String("m_DefaultDictionaryTextAsset");
    m_FormTemplatePath = f.String("m_UpdateResourceFormTemplate");
}

void BuiltinDataComponent::Resolve() {
    // The flag is set before the service is looked up, so there is one attempt only: with no
    // resource service, or after a load that gave nothing, later calls do not try again. An asset
    // already placed in its field is kept, and an empty path loads nothing.
    if (m_Resolved) return;
    m_Resolved = true;
    auto* resources = framework::Svc<framework::ResourceService>();
    if (!resources) return;
    if (!m_BuildInfoTextAsset && !m_BuildInfoPath.empty())
        m_BuildInfoTextAsset =
            resources->LoadBuiltin<framework::TextAsset>(m_BuildInfoPath, framework::AssetType::Text);
    if (!m_DefaultDictionaryTextAsset && !m_DictionaryPath.empty())
        m_DefaultDictionaryTextAsset =
            resources->LoadBuiltin<framework::TextAsset>(m_DictionaryPath, framework::AssetType::Text);
    if (!m_UpdateResourceFormTemplate && !m_FormTemplatePath.empty())
        m_UpdateResourceFormTemplate = resources->LoadBuiltin<framework::TemplateAsset>(
            m_FormTemplatePath, framework::AssetType::Template);
}

const framework::TemplateAsset* BuiltinDataComponent::UpdateResourceFormTemplate() {
    Resolve();
    return m_UpdateResourceFormTemplate.get();
}

void BuiltinDataComponent::InitBuildInfo() {
    Resolve();
    if (!m_BuildInfoTextAsset || m_BuildInfoTextAsset->Text().empty()) return;
    // A failed parse overwrites an earlier result with none, so BuildInfo() returns null again.
    m_BuildInfo = Moru::BuildInfo::FromJson(m_BuildInfoTextAsset->Text());
    if (!m_BuildInfo)
        engine::Log::Error("Build information is not a JSON object: " + m_BuildInfoTextAsset->Name());
}

void BuiltinDataComponent::InitDefaultDictionary() {
    Resolve();
    if (!m_DefaultDictionaryTextAsset || m_DefaultDictionaryTextAsset->Text().empty()) return;
    if (auto* loc = framework::Svc<framework::Localization>())
        loc->ParseData(m_DefaultDictionaryTextAsset->Text());
}

} // namespace Moru
