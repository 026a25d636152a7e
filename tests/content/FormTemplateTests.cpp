// Every form template of the content holds the widget paths its form class declares,
// and a template that lacks one is reported by form and path.
#include "content/ContentSupport.h"

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/SceneDocument.h"
#include "shell/forms/FormWidgets.h"

namespace {

// The form of each UIForm row whose template exists, with what its logic misses.
std::vector<std::string> Problems(const std::string& form, engine::GameObject& root) {
    std::vector<std::string> out;
    const auto& declared = Moru::FormWidgets::Declared();
    for (const auto& c : root.Components()) {
        auto it = declared.find(c->TypeName());
        if (it == declared.end()) continue;
        for (const auto& missing : Moru::FormWidgets::Missing(root, it->second))
            out.push_back(form + ": " + missing);
    }
    return out;
}

std::unique_ptr<engine::GameObject> Template(const std::string& asset) {
    const std::string path = Content::Path("Prefabs/UI/" + asset + ".prefab");
    if (!std::filesystem::exists(path)) return nullptr;
    return engine::SceneDocument::BuildTemplate(engine::SceneDocument::ParseFile(path));
}

TEST(FormTemplates, EveryTemplateHoldsTheWidgetsItsFormDeclares) {
    Content::Get();
    std::vector<std::string> problems;
    int withLogic = 0;
    for (const auto& row : Content::Get().Rows("UIForm")) {
        auto root = Template(row["AssetName"]);
        if (!root) continue;
        for (const auto& c : root->Components())
            if (Moru::FormWidgets::Declared().count(c->TypeName())) ++withLogic;
        for (auto& p : Problems(row["AssetName"], *root))
            problems.push_back(p);
    }
    EXPECT_EQ(problems, std::vector<std::string>{});
    // The main forms, the colony forms and the tips have their templates.
    for (const char* asset : {"UIMain", "UIMainLow", "UIMeatWarehouse", "UIAntManagementCenter", "UIVariationCenter",
                              "UILittleTips"})
        EXPECT_NE(Template(asset), nullptr) << asset;
    EXPECT_GT(withLogic, 0);
}

TEST(FormTemplates, AMissingPathIsNamedWithItsForm) {
    Content::Get();
    auto root = Template("UIAntManagementCenter");
    ASSERT_NE(root, nullptr);
    root->FindChild("BG/Worker Ants/Egg/progressBar")->SetName("Eggs");
    EXPECT_EQ(Problems("UIAntManagementCenter", *root),
              (std::vector<std::string>{"UIAntManagementCenter: BG/Worker Ants/Egg/progressBar (Slider)",
                                        "UIAntManagementCenter: BG/Worker Ants/Egg/progressBar/Text (Text)"}));
}

} // namespace
