// A form declares each widget once, in a table: the constants, their kinds, the list that
// registration and the template checks walk, and the typed lookups all come from it; a
// template that lacks a declared widget is named by the check, and the form opens
// without it after one log line.
#include <type_traits>

#include "engine/SceneDocument.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/FormTestSupport.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/WidgetPart.h"

namespace formtest {
namespace {

// clang-format off
#define TEST_DECLARED_FORM_WIDGETS(W)                                                                        \
    W(kPanel, "Panel", Rect)                                                                                 \
    W(kTitle, "Panel/Title", Text)                                                                           \
    W(kClose, "Panel/Close", Button)                                                                         \
    W(kBadge, "Panel/Close/Badge", Object)
// clang-format on

// A form that binds every widget of its table when it is set up.
class DeclaredForm : public engine::ComponentT<DeclaredForm, Moru::UGuiForm> {
public:
    MORU_FORM_WIDGETS(TEST_DECLARED_FORM_WIDGETS);

    engine::GameObject* panel = nullptr;
    engine::Text* title = nullptr;
    engine::Button* close = nullptr;
    engine::GameObject* badge = nullptr;

    void OnInit(const framework::UserData& userData) override {
        Moru::UGuiForm::OnInit(userData);
        panel = Widget<engine::GameObject>(kPanel);
        title = Widget(kTitle);
        close = Widget(kClose);
        badge = Widget(kBadge);
    }
};

// The lookups give the component of the declared kind, the object for Object.
static_assert(std::is_same_v<decltype(Moru::WidgetPart(nullptr, DeclaredForm::kTitle)), engine::Text*>);
static_assert(std::is_same_v<decltype(Moru::WidgetPart(nullptr, DeclaredForm::kClose)), engine::Button*>);
static_assert(
    std::is_same_v<decltype(Moru::WidgetPart(nullptr, DeclaredForm::kPanel)), engine::RectTransform*>);
static_assert(std::is_same_v<decltype(Moru::WidgetPart(nullptr, DeclaredForm::kBadge)), engine::GameObject*>);

// Kept out of the UI folder, whose templates other tests build with the game's types only.
constexpr const char* kAsset = "Assets/GameMain/Prefabs/Test/DeclaredForm.prefab";

class FormWidgetTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        framework::RegisterUIFormLogic<DeclaredForm>("Test.DeclaredForm");
    }
    // The error lines that name the form.
    int FormErrors() const {
        int n = 0;
        for (const auto& e : log->Entries())
            if (e.type == engine::LogType::Error && e.message.find("Test.DeclaredForm") != std::string::npos)
                ++n;
        return n;
    }
    static std::unique_ptr<engine::GameObject> Template() {
        return engine::SceneDocument::BuildTemplate(
            *engine::ParsedDocument::FromFile(std::string(ANT_FIXTURE_DIR) + "/forms/" + kAsset));
    }
};

TEST_F(FormWidgetTest, TheTableGivesThePathsTheirKindsAndTheListInItsOrder) {
    std::vector<std::string> rows;
    for (const Moru::WidgetPath& w : DeclaredForm::WidgetPaths())
        rows.push_back(std::string(w.path) + " " + Moru::FormWidgets::KindName(w.kind));
    EXPECT_EQ(rows, (std::vector<std::string>{"Panel RectTransform", "Panel/Title Text", "Panel/Close Button",
                                              "Panel/Close/Badge Object"}));
    EXPECT_STREQ(DeclaredForm::kClose.path, "Panel/Close");
    EXPECT_EQ(DeclaredForm::kClose.kind, Moru::WidgetKind::Button);
    // A part's component sees the same widget below its own object.
    EXPECT_STREQ(Moru::FormWidgets::Below(DeclaredForm::kBadge).path, "Close/Badge");
    EXPECT_STREQ(Moru::FormWidgets::Below(DeclaredForm::kBadge, 2).path, "Badge");
    EXPECT_STREQ(Moru::FormWidgets::Below(DeclaredForm::kPanel).path, "");
}

TEST_F(FormWidgetTest, TheTemplateCheckNamesTheDeclaredWidgetTheTemplateLacks) {
    auto root = Template();
    EXPECT_EQ(Moru::FormWidgets::Missing(*root, DeclaredForm::WidgetPaths()),
              std::vector<std::string>{"Panel/Close/Badge (Object)"});
    // An object without the kind's component counts as missing too.
    root->FindChild("Panel/Title")->SetName("Caption");
    engine::GameObject::Create("Title", root->FindChild("Panel"));
    EXPECT_EQ(Moru::FormWidgets::Missing(*root, DeclaredForm::WidgetPaths()),
              (std::vector<std::string>{"Panel/Title (Text)", "Panel/Close/Badge (Object)"}));
}

TEST_F(FormWidgetTest, AFormLogsAWidgetItsTemplateLacksOnceAndOpensWithoutIt) {
    ui->OpenUIForm(kAsset, "Popup");
    Frame();
    framework::UIForm* opened = ui->GetUIForm(kAsset);
    ASSERT_NE(opened, nullptr);
    auto* form = opened->LogicAs<DeclaredForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title, form->gameObject()->FindChild("Panel/Title")->Get<engine::Text>());
    EXPECT_EQ(form->close, form->gameObject()->FindChild("Panel/Close")->Get<engine::Button>());
    EXPECT_EQ(form->panel, form->gameObject()->FindChild("Panel"));
    EXPECT_EQ(form->badge, nullptr);
    EXPECT_EQ(FormErrors(), 1);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Test.DeclaredForm: no widget 'Panel/Close/Badge'"));
    Frame(30);
    EXPECT_EQ(FormErrors(), 1);
    EXPECT_TRUE(ui->HasUIForm(kAsset));
}

TEST_F(FormWidgetTest, APartIsLookedUpQuietlyUnlessItHasAnOwner) {
    auto root = Template();
    auto* owner = root->Get<DeclaredForm>();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(Moru::WidgetPart(root.get(), DeclaredForm::kBadge), nullptr);
    EXPECT_EQ(FormErrors(), 0);
    EXPECT_EQ(Moru::WidgetPart(root.get(), DeclaredForm::kBadge, owner), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Test.DeclaredForm: no widget 'Panel/Close/Badge'"));
    // An object at the path without the kind's component.
    root->FindChild("Panel/Title")->SetName("Caption");
    engine::GameObject::Create("Title", root->FindChild("Panel"));
    EXPECT_EQ(Moru::WidgetPart(root.get(), DeclaredForm::kTitle, owner), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Test.DeclaredForm: 'Panel/Title' has no Text"));
    EXPECT_EQ(FormErrors(), 2);
    EXPECT_EQ(Moru::WidgetPart(nullptr, DeclaredForm::kClose, owner), nullptr);
}

} // namespace
} // namespace formtest
