#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/Asset.h"
#include "shell/BuildInfo.h"

namespace Moru {

// The progress form of the resource update: a label and a slider.
class UpdateResourceForm : public engine::ComponentT<UpdateResourceForm> {
public:
    engine::Ref<engine::TextBase> m_DescriptionText;
    engine::Ref<engine::Slider> m_ProgressSlider;

    void SetProgress(float progress, const std::string& description);

    void ReadFields(const engine::FieldReader& f) override;
    void OnCreate() override;

private:
    std::string m_DescriptionPath;
    std::string m_SliderPath;
};

// Data built into the application: the build information, a default dictionary text
// and the template of the resource-update form. The assets are built-in ones, named by
// their paths in the built-in folder and read when first needed.
class BuiltinDataComponent : public engine::ComponentT<BuiltinDataComponent> {
public:
    std::shared_ptr<framework::TextAsset> m_BuildInfoTextAsset;
    std::shared_ptr<framework::TextAsset> m_DefaultDictionaryTextAsset;
    std::shared_ptr<framework::TemplateAsset> m_UpdateResourceFormTemplate;
    std::optional<Moru::BuildInfo> m_BuildInfo;

    // Null until InitBuildInfo has read a non-empty asset.
    const Moru::BuildInfo* BuildInfo() const { return m_BuildInfo ? &*m_BuildInfo : nullptr; }
    const framework::TemplateAsset* UpdateResourceFormTemplate();

    // Parses the build information; a missing or empty asset leaves it null.
    void InitBuildInfo();
    // Hands the default dictionary text to the localisation service (the result is not used).
    void InitDefaultDictionary();

    void ReadFields(const engine::FieldReader& f) override;

private:
    void Resolve();
    std::string m_BuildInfoPath = "BuildInfo";
    std::string m_DictionaryPath;
    std::string m_FormTemplatePath;
    bool m_Resolved = false;
};

} // namespace Moru
