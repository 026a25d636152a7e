/*
 * Lets a developer type six boss stats and store them one at a time. Typing copies a field's text
 * into the matching str member, and only the button beside it copies that member into TestBossMgr.
 * The values stay strings throughout and are not checked. The manager is fetched on each store, so
 * the panel keeps no pointer to it.
 */
#include "meta/devtools/UITestBossPanel.h"

#if ANT_DEVELOPER_TOOLS
#include "engine/GameObject.h"
#include "engine/SceneDocument.h"
#include "engine/ui/Controls.h"
#include "shell/forms/WidgetPart.h"

namespace Moru {

TestBossMgr* TestBossMgr::Get() {
    framework::Framework* f = framework::Framework::Instance();
    // Null when no framework is running, so callers have to test the result.
    return f ? &f->Add<TestBossMgr>() : nullptr;
}

void UITestBossPanel::OnCreate() {
    engine::GameObject* root = gameObject();
    if (auto* close = WidgetPart(root, kClose, this)) close->OnClick().Add([this] { Close(); });
    struct Row {
        DeclaredWidget<WidgetKind::InputField> input;
        DeclaredWidget<WidgetKind::Button> button;
        void (UITestBossPanel::*store)(const std::string&);
        void (UITestBossPanel::*click)();
    };
    // Each row ties a field and its button to the pair of methods for the same stat; a mismatched
    // row would store one stat's text under another.
    const Row rows[] = {{kInput1, kButton1, &UITestBossPanel::Input01, &UITestBossPanel::Click01},
                        {kInput2, kButton2, &UITestBossPanel::Input02, &UITestBossPanel::Click02},
                        {kInput3, kButton3, &UITestBossPanel::Input03, &UITestBossPanel::Click03},
                        {kInput4, kButton4, &UITestBossPanel::Input04, &UITestBossPanel::Click04},
                        {kInput5, kButton5, &UITestBossPanel::Input05, &UITestBossPanel::Click05},
                        {kInput6, kButton6, &UITestBossPanel::Input06, &UITestBossPanel::Click06}};
    for (const Row& row : rows) {
        // The member pointer is captured by value, since the rows array is gone once OnCreate
        // returns while the listener lives on.
        if (auto* input = WidgetPart(root, row.input, this))
            input->OnChanged().Add([this, store = row.store](const std::string& s) { (this->*store)(s); });
        if (auto* button = WidgetPart(root, row.button, this))
            button->OnClick().Add([this, click = row.click] { (this->*click)(); });
    }
}

namespace {
void StoreBossStat(std::string TestBossMgr::*stat, const std::string& value) {
    // Without a manager the click is dropped, and the typed text stays in the panel.
    if (TestBossMgr* mgr = TestBossMgr::Get()) mgr->*stat = value;
}
} // namespace

void UITestBossPanel::Click01() {
    StoreBossStat(&TestBossMgr::BaseHP, str01);
}
void UITestBossPanel::Click02() {
    StoreBossStat(&TestBossMgr::BaseATK, str02);
}
void UITestBossPanel::Click03() {
    StoreBossStat(&TestBossMgr::BaseDEF, str03);
}
void UITestBossPanel::Click04() {
    StoreBossStat(&TestBossMgr::HP_factor, str04);
}
void UITestBossPanel::Click05() {
    StoreBossStat(&TestBossMgr::ATK_factor, str05);
}
void UITestBossPanel::Click06() {
    StoreBossStat(&TestBossMgr::DEF_factor, str06);
}

void UITestBossPanel::Close() {
    // The object and its typed strings survive, and the developer menu activates the same panel
    // again.
    gameObject()->SetActive(false);
}

void RegisterTestBossPanel() {
    engine::ComponentTypes::Register<UITestBossPanel>(UITestBossPanel::TypeName);
    // Must use the same type name as the registration above, as that name links the widget paths
    // to the class.
    FormWidgets::Declare(UITestBossPanel::TypeName, UITestBossPanel::WidgetPaths());
}

} // namespace Moru
#endif
