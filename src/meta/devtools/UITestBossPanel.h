#pragma once
// The boss-stat panel a developer opens to try boss numbers; only developer builds have it.
#if ANT_DEVELOPER_TOOLS
#include <array>
#include <string>

#include "engine/Component.h"
#include "framework/Framework.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

// The six boss stat overrides the panel writes, kept with the framework for the run.
// Nothing reads them yet.
class TestBossMgr : public framework::Service {
public:
    std::string BaseHP, BaseATK, BaseDEF, HP_factor, ATK_factor, DEF_factor;
    // The running framework's, made on first use.
    static TestBossMgr* Get();
};

// clang-format off
// "Close" last: it is drawn over the panel's back.
#define MORU_UI_TEST_BOSS_PANEL_WIDGETS(W)                                                                   \
    W(kInput1, "Image/Grid/Image (1)/InputField", InputField)                                                \
    W(kButton1, "Image/Grid/Image (1)/Button", Button)                                                       \
    W(kInput2, "Image/Grid/Image (2)/InputField", InputField)                                                \
    W(kButton2, "Image/Grid/Image (2)/Button", Button)                                                       \
    W(kInput3, "Image/Grid/Image (3)/InputField", InputField)                                                \
    W(kButton3, "Image/Grid/Image (3)/Button", Button)                                                       \
    W(kInput4, "Image/Grid/Image (4)/InputField", InputField)                                                \
    W(kButton4, "Image/Grid/Image (4)/Button", Button)                                                       \
    W(kInput5, "Image/Grid/Image (5)/InputField", InputField)                                                \
    W(kButton5, "Image/Grid/Image (5)/Button", Button)                                                       \
    W(kInput6, "Image/Grid/Image (6)/InputField", InputField)                                                \
    W(kButton6, "Image/Grid/Image (6)/Button", Button)                                                       \
    W(kClose, "Close", Button)
// clang-format on

// Six fields, each with a button that copies its text into one stat of TestBossMgr, and
// "Close", which hides the panel.
class UITestBossPanel : public engine::ComponentT<UITestBossPanel> {
public:
    MORU_FORM_WIDGETS(MORU_UI_TEST_BOSS_PANEL_WIDGETS);
    static constexpr const char* TypeName = "Moru.UITestBossPanel";

    std::string str01, str02, str03, str04, str05, str06;

    void OnCreate() override;

    void Input01(const std::string& s) { str01 = s; }
    void Input02(const std::string& s) { str02 = s; }
    void Input03(const std::string& s) { str03 = s; }
    void Input04(const std::string& s) { str04 = s; }
    void Input05(const std::string& s) { str05 = s; }
    void Input06(const std::string& s) { str06 = s; }
    void Click01();
    void Click02();
    void Click03();
    void Click04();
    void Click05();
    void Click06();
    void Close();
};

void RegisterTestBossPanel();

} // namespace Moru
#endif
