// Every form template of the content holds the widget paths its form class declares,
// and a template that lacks one is reported by form and path.
#include "content/ContentSupport.h"

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/SceneDocument.h"
#include "colony/ui/UIPlantCollection.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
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

std::unique_ptr<engine::GameObject> UITemplate(const std::string& asset) {
    const std::string path = Content::Path("Prefabs/UI/" + asset + ".prefab");
    if (!std::filesystem::exists(path)) return nullptr;
    return engine::SceneDocument::BuildTemplate(*engine::ParsedDocument::FromFile(path));
}

TEST(FormTemplates, EveryTemplateHoldsTheWidgetsItsFormDeclares) {
    Content::Get();
    std::vector<std::string> problems;
    int withLogic = 0;
    for (const auto& row : Content::Get().Rows("UIForm")) {
        auto root = UITemplate(row["AssetName"]);
        if (!root) continue;
        for (const auto& c : root->Components())
            if (Moru::FormWidgets::Declared().count(c->TypeName())) ++withLogic;
        for (auto& p : Problems(row["AssetName"], *root))
            problems.push_back(p);
    }
    EXPECT_EQ(problems, std::vector<std::string>{});
    // The main forms, the colony forms and the tips have their templates.
    for (const char* asset : {"UIMain", "UIMainLow", "UIMeatWarehouse", "UIAntManagementCenter",
                              "UIVariationCenter", "UILittleTips"})
        EXPECT_NE(UITemplate(asset), nullptr) << asset;
    EXPECT_GT(withLogic, 0);
}

// An anchor pair with its least corner above or right of its greatest turns the rect inside
// out: the children it anchors to one edge land beyond the other, off the screen.
void InvertedAnchors(engine::GameObject& o, const std::string& path, std::vector<std::string>& out) {
    if (auto* rect = o.Get<engine::RectTransform>()) {
        const glm::vec2 lo = rect->anchorMin(), hi = rect->anchorMax();
        if (lo.x > hi.x || lo.y > hi.y) out.push_back(path);
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        engine::GameObject* child = o.Child(i);
        InvertedAnchors(*child, path + "/" + child->name(), out);
    }
}

TEST(FormTemplates, NoRectHasItsAnchorsTheWrongWayRound) {
    Content::Get();
    std::vector<std::string> inverted;
    for (const auto& row : Content::Get().Rows("UIForm"))
        if (auto root = UITemplate(row["AssetName"])) InvertedAnchors(*root, row["AssetName"], inverted);
    EXPECT_EQ(inverted, std::vector<std::string>{});
}

TEST(FormTemplates, AMissingPathIsNamedWithItsForm) {
    Content::Get();
    auto root = UITemplate("UIAntManagementCenter");
    ASSERT_NE(root, nullptr);
    root->FindChild("BG/Worker Ants/Egg/progressBar")->SetName("Eggs");
    EXPECT_EQ(
        Problems("UIAntManagementCenter", *root),
        (std::vector<std::string>{"UIAntManagementCenter: BG/Worker Ants/Egg/progressBar (Slider)",
                                  "UIAntManagementCenter: BG/Worker Ants/Egg/progressBar/Text (Text)"}));
    // A room form: its list is the upgrade form's table, the title among its rows.
    auto hall = UITemplate("UIRoomHall");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(Problems("UIRoomHall", *hall), std::vector<std::string>{});
    hall->FindChild("BG/Name/TitleText")->SetName("Title");
    EXPECT_EQ(Problems("UIRoomHall", *hall),
              std::vector<std::string>{"UIRoomHall: BG/Name/TitleText (Text)"});
}

// The plant tab's grid shows plant table row i in its row i, so it needs a row per
// plant, each with the widgets a row finds.
std::vector<std::string> PlantGridProblems(engine::GameObject& form, size_t plants) {
    std::vector<std::string> out;
    engine::GameObject* tab = form.FindChild("BG/Plant");
    engine::GameObject* grid = tab ? tab->FindChild(Moru::UIPlantNew::kGrid.path) : nullptr;
    if (!grid) return {"UIPlantCollection: no plant grid"};
    for (const auto& missing : Moru::FormWidgets::Missing(*tab, Moru::UIPlantNew::WidgetPaths()))
        out.push_back("UIPlantCollection: BG/Plant/" + missing);
    size_t rows = 0;
    for (size_t i = 0; i < grid->ChildCount(); ++i) {
        engine::GameObject* row = grid->Child(i);
        if (!row->Get<Moru::UIPlantItem>()) continue;
        ++rows;
        for (const auto& missing : Moru::FormWidgets::Missing(*row, Moru::UIPlantItem::WidgetPaths()))
            out.push_back("UIPlantCollection: " + row->name() + "/" + missing);
    }
    if (rows < plants)
        out.push_back("UIPlantCollection: the plant grid has " + std::to_string(rows) + " rows for " +
                      std::to_string(plants) + " plants");
    return out;
}

TEST(FormTemplates, ThePlantGridHoldsARowPerPlant) {
    auto& content = Content::Get();
    auto root = UITemplate("UIPlantCollection");
    ASSERT_NE(root, nullptr);
    const size_t plants = content.Rows("PlantCollection").size();
    EXPECT_EQ(PlantGridProblems(*root, plants), std::vector<std::string>{});
    // One row fewer than the table is named.
    engine::GameObject* grid = root->FindChild("BG/Plant/Mask/Grid");
    ASSERT_NE(grid, nullptr);
    grid->Child(grid->ChildCount() - 1)->transform()->SetParent(root->transform());
    EXPECT_EQ(PlantGridProblems(*root, plants),
              std::vector<std::string>{"UIPlantCollection: the plant grid has " + std::to_string(plants - 1) +
                                       " rows for " + std::to_string(plants) + " plants"});
}

// A form template laid on the reference screen, and the drawn rects and buttons in it.
struct LaidForm {
    std::unique_ptr<engine::GameObject> root;
    struct Part {
        std::string path;
        float left, bottom, right, top;
    };
    std::vector<Part> drawn, buttons, texts;
};

void Collect(engine::GameObject& o, const std::string& path, LaidForm& out) {
    if (!o.IsActiveSelf()) return;
    // What a scroll view holds shows through its viewport only, wherever the content reaches.
    const bool scrolls = o.Get<engine::ScrollView>() != nullptr;
    if (auto* rect = o.Get<engine::RectTransform>(); rect && o.transform()->parent()) {
        const auto c = rect->WorldCorners();
        const LaidForm::Part part{path, c[0].x, c[0].y, c[2].x, c[2].y};
        if (o.Get<engine::Graphic>()) out.drawn.push_back(part);
        if (o.Get<engine::Button>()) out.buttons.push_back(part);
        if (o.Get<engine::Text>()) out.texts.push_back(part);
    }
    if (scrolls) return;
    for (size_t i = 0; i < o.ChildCount(); ++i)
        Collect(*o.Child(i), path + "/" + o.Child(i)->name(), out);
}

LaidForm Lay(const std::string& asset) {
    LaidForm form{UITemplate(asset), {}, {}, {}};
    if (!form.root) return form;
    auto* rect = form.root->Get<engine::RectTransform>();
    rect->SetSizeOffset({1080.f, 1920.f});
    // The grids and lists place their rows as they do on screen.
    engine::Layout::RebuildNow(rect);
    Collect(*form.root, asset, form);
    return form;
}

// Parts of one list that overlap, but for the disabled twin of a button (shown in its
// place while the button is hidden) and what lies inside it.
std::vector<std::string> Overlaps(const std::vector<LaidForm::Part>& parts) {
    std::vector<std::string> out;
    auto twin = [](const std::string& p) { return p.find("GoButtonDis") != std::string::npos; };
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
            const auto &a = parts[i], &b = parts[j];
            if (twin(a.path) || twin(b.path) || b.path.rfind(a.path + "/", 0) == 0) continue;
            if (a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top)
                out.push_back(a.path + " / " + b.path);
        }
    return out;
}

// The war form, the shop and the food form are tabs of the colony's screen: the top bar
// (goods, level) and the bottom bar (the tabs, the way out) stay in use above and below them,
// so nothing of theirs lies under the bars. The war form's level buttons, entries and labels
// each have a place of their own.
// What of a form lies under the main screen's top or bottom bar.
std::vector<std::string> UnderTheBars(const LaidForm& form) {
    const LaidForm main = Lay("UIMain");
    float topBar = 1e9f, bottomBar = -1e9f;
    for (const auto& p : main.drawn) {
        if (p.path.rfind("UIMain/TopPanel", 0) == 0) topBar = std::min(topBar, p.bottom);
        if (p.path.rfind("UIMain/BottomPanel", 0) == 0) bottomBar = std::max(bottomBar, p.top);
    }
    if (!(topBar < 960.f && bottomBar > -960.f)) return {"UIMain has no bars"};
    std::vector<std::string> out;
    for (const auto& p : form.drawn)
        if (p.top > topBar + 0.5f || p.bottom < bottomBar - 0.5f) out.push_back(p.path);
    return out;
}

TEST(FormTemplates, TheColonysTabsLieBetweenItsBarsAndNothingOfTheWarFormOverlaps) {
    Content::Get();
    for (const char* asset : {"UIWar", "UIStore", "UIPlantCollection"}) {
        const LaidForm tab = Lay(asset);
        ASSERT_NE(tab.root, nullptr) << asset;
        EXPECT_EQ(UnderTheBars(tab), std::vector<std::string>{});
    }
    const LaidForm war = Lay("UIWar");
    EXPECT_EQ(Overlaps(war.buttons), std::vector<std::string>{});
    EXPECT_EQ(Overlaps(war.texts), std::vector<std::string>{});
    EXPECT_GE(war.buttons.size(), 6u);
}

// The dig form and the queen's eggs open over the colony while its bars stay: the tutorial
// points at the dig button and at the worker-egg button, which must neither lie under a bar
// nor share their place with another button or a text of the form, and take a finger.
TEST(FormTemplates, TheDigAndEggFormsLieBetweenTheBarsWithTheirPartsApart) {
    Content::Get();
    for (const auto& [asset, pointed] :
         {std::pair{"UIDigTips", "BG/DigButton"}, std::pair{"UIQueenLayEggs", "BG/workButton"}}) {
        SCOPED_TRACE(asset);
        const LaidForm form = Lay(asset);
        ASSERT_NE(form.root, nullptr);
        EXPECT_EQ(UnderTheBars(form), std::vector<std::string>{});
        EXPECT_EQ(Overlaps(form.buttons), std::vector<std::string>{});
        EXPECT_EQ(Overlaps(form.texts), std::vector<std::string>{});
        const std::string path = std::string(asset) + "/" + pointed;
        const auto button = std::find_if(form.buttons.begin(), form.buttons.end(),
                                         [&](const auto& p) { return p.path == path; });
        ASSERT_NE(button, form.buttons.end());
        EXPECT_GE(button->right - button->left, 200.f);
        EXPECT_GE(button->top - button->bottom, 80.f);
    }
}

} // namespace
