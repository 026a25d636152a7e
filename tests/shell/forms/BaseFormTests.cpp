// The base form on a headless frame loop: set-up, fades, depth sorting and the ways a
// form closes; the dialog, the setting form and the press feedback.
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/DialogForm.h"
#include "shell/forms/FormTestSupport.h"
#include "shell/forms/SettingForm.h"
#include "shell/forms/UIExtension.h"
#include "shell/procedures/ProcedureBase.h"
#include "shell/sound/SoundExtension.h"

namespace formtest {
namespace {

using Moru::UIFormId;
using Moru::UIExtension::OpenUIForm;

constexpr const char* kHallAsset = "Assets/GameMain/Prefabs/UI/UIRoomHall.prefab";

// Gives null both for a wrong path and for an object without a Text. The tests use the result
// directly, so the paths they pass must exist in the template.
engine::Text* Label(engine::GameObject* root, const std::string& path) {
    engine::GameObject* o = root->FindChild(path);
    return o ? o->Get<engine::Text>() : nullptr;
}

class BaseFormTest : public FormTest {
protected:
    // The texts go in before any form opens, because a form fills its labels from the dictionary
    // once, at set-up. The numbered keys are found in label names; the Dialog keys supply button
    // texts that a dialog's parameters leave empty.
    void SetUp() override {
        FormTest::SetUp();
        dictionary->AddText("25500", "Confirm");
        dictionary->AddText("25501", "Rich");
        dictionary->AddText("Dialog.ConfirmButton", "OK");
        dictionary->AddText("Dialog.CancelButton", "Cancel");
        dictionary->AddText("Dialog.OtherButton", "Other");
    }
};

TEST_F(BaseFormTest, SetUpGivesACanvasAFadeGroupAndDictionaryLabelsOncePerInstance) {
    ASSERT_TRUE(OpenUIForm(*ui, UIFormId::UIRoomHall).has_value());
    Frame();
    ProbeForm* form = Probe(UIFormId::UIRoomHall);
    ASSERT_NE(form, nullptr);
    engine::GameObject* go = form->gameObject();
    ASSERT_NE(form->CachedCanvas(), nullptr);
    EXPECT_TRUE(form->CachedCanvas()->ownSorting);
    // The sort order of the form's own canvas. It stays in the depth as an offset, which is why
    // the depths in the sorting test end in 05.
    EXPECT_EQ(form->OriginalDepth(), 5);
    EXPECT_NE(form->CanvasGroup(), nullptr);
    EXPECT_NE(go->Get<engine::HitTester>(), nullptr);
    auto* rect = go->Get<engine::RectTransform>();
    // Anchors from 0 to 1 with no size offset stretch the form over its whole parent.
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0.f));
    EXPECT_EQ(rect->anchorMax(), glm::vec2(1.f));
    EXPECT_EQ(rect->sizeOffset(), glm::vec2(0.f));

    // The second '_' piece of a label's name is its key; inactive labels count too.
    EXPECT_EQ(Label(go, "Title_25500_x")->text(), "Confirm");
    EXPECT_EQ(Label(go, "Hidden/Deep_25500")->text(), "Confirm");
    EXPECT_EQ(go->FindChild("Rich_25501")->Get<engine::RichText>()->text(), "Rich");
    // No '_' in the name, so there is no key and the text is left alone.
    EXPECT_EQ(Label(go, "Plain")->text(), "keep");
    // Two underscores in a row make the second piece empty. The 25500 after them is the third
    // piece and is not used as a key.
    EXPECT_EQ(Label(go, "Empty__25500")->text(), "keep");

    // A pooled instance is set up once however often it opens.
    Label(go, "Title_25500_x")->SetText("changed");
    // The closed form goes back to the pool, so the next opening returns the same object. The
    // changed label shows that set-up did not run over it again.
    Moru::UIExtension::CloseUIForm(*ui, form);
    OpenUIForm(*ui, UIFormId::UIRoomHall);
    Frame();
    EXPECT_EQ(Probe(UIFormId::UIRoomHall), form);
    EXPECT_EQ(form->inits, 1);
    EXPECT_EQ(Label(go, "Title_25500_x")->text(), "changed");
}

TEST_F(BaseFormTest, FadesInOverAThirdOfASecondOfRealTimeEvenWhenTheGameIsPaused) {
    // Paused before the form opens, so a fade running on game time would never get past its start.
    base->Pause();
    OpenUIForm(*ui, UIFormId::UIRoomHall);
    Frame();
    ProbeForm* form = Probe(UIFormId::UIRoomHall);
    ASSERT_NE(form, nullptr);
    EXPECT_LT(form->CanvasGroup()->alpha, 0.2f);
    Frame(9); // 0.15 s
    EXPECT_GT(form->CanvasGroup()->alpha, 0.4f);
    EXPECT_LT(form->CanvasGroup()->alpha, 0.7f);
    // 18 frames after the opening one, 0.3 s, the alpha must be exactly 1 and not merely close to
    // it.
    Frame(9);
    EXPECT_FLOAT_EQ(form->CanvasGroup()->alpha, 1.f);
}

TEST_F(BaseFormTest, DepthFollowsGroupAndPlaceInGroupAndNestedCanvasesKeepTheirOffsets) {
    // Group "Popup" has depth 2; the hall form opens third in it.
    ui->OpenUIForm("Assets/GameMain/Prefabs/UI/TestForm.prefab", "Popup");
    ui->OpenUIForm("Assets/GameMain/Prefabs/UI/UIShopTips.prefab", "Popup");
    ui->OpenUIForm(kHallAsset, "Popup");
    Frame();
    auto* hall = ui->GetUIForm(kHallAsset)->LogicAs<ProbeForm>();
    engine::Canvas* nested = hall->gameObject()->FindChild("Nested")->Get<engine::Canvas>();
    // Group depth 2 x 1000, plus third place x 100, plus the form's own 5. The nested canvas stays
    // 7 above the form: 2312.
    EXPECT_EQ(hall->Depth(), 2305);
    EXPECT_EQ(nested->sortOrder, 2312);

    // The hall form moves from third to second place, so it and its nested canvas both drop by
    // 100. This happens within the close call, with no frame in between.
    ui->CloseUIForm(ui->GetUIForm("Assets/GameMain/Prefabs/UI/TestForm.prefab"));
    EXPECT_EQ(hall->Depth(), 2205);
    EXPECT_EQ(nested->sortOrder, 2212);
    // The group helper sorts the group's own canvas at depth x 1000.
    auto* helper = ui->GetUIGroup("Popup")->Root()->Get<Moru::UGuiGroupHelper>();
    ASSERT_NE(helper, nullptr);
    // The group's canvas sits below its forms, which start at 2000 plus at least 100 for their
    // place.
    EXPECT_EQ(helper->CachedCanvas()->sortOrder, 2000);
}

// Closing can end a form now or after a fade. Each case opens the same pooled form, closes it in
// one way, and expects the same journal whichever way was taken.
TEST_F(BaseFormTest, CloseFadesOutFirstUnlessTheCanvasIsNotDrawnOrTheFadeIsSkipped) {
    RecordCloses();
    struct Case {
        const char* name;
        bool ignoreFade;
        bool disableCanvas;
        bool closesAtOnce;
    };
    for (const Case& c : {Case{"fade", false, false, false}, Case{"ignore fade", true, false, true},
                          Case{"canvas off", false, true, true}}) {
        SCOPED_TRACE(c.name);
        Journal().clear();
        OpenUIForm(*ui, UIFormId::UIRoomHall);
        // Lets the fade-in finish, so the fade-out starts from full alpha and its timing can be
        // checked.
        Seconds(0.5f);
        ProbeForm* form = Probe(UIFormId::UIRoomHall);
        ASSERT_NE(form, nullptr);
        // A fade on a canvas that is not drawn would only delay the close, so the form skips it.
        form->CachedCanvas()->SetEnabled(!c.disableCanvas);
        form->Close(c.ignoreFade);
        if (c.closesAtOnce) {
            EXPECT_FALSE(ui->HasUIForm(kHallAsset));
        } else {
            // Near the end of the fade the form still counts as open. 0.1 s later, 0.35 s in all,
            // it must be gone.
            Seconds(0.25f);
            EXPECT_TRUE(ui->HasUIForm(kHallAsset));
            EXPECT_LT(form->CanvasGroup()->alpha, 0.3f);
            Seconds(0.1f);
            EXPECT_FALSE(ui->HasUIForm(kHallAsset));
        }
        Frame();
        // The form's own close comes before the manager's event, and each appears once, so a faded
        // close does not close twice.
        EXPECT_EQ(Journal(), (std::vector<std::string>{"open UIRoomHall(Clone)", "close UIRoomHall(Clone)",
                                                       "closed UIRoomHall"}));
        // Closing pools the form without destroying it, so the pointer still works; the canvas is
        // turned on again for the next opening.
        form->CachedCanvas()->SetEnabled(true);
    }
}

TEST_F(BaseFormTest, ASingleInstanceFormOpensOncePerFrameAndAMultiInstanceOneEveryTime) {
    EXPECT_TRUE(OpenUIForm(*ui, UIFormId::UIRoomHall).has_value());
    // The first request is still loading, so the check has to cover forms that are on their way as
    // well as open ones. After the frame the same call is refused because the form is open.
    EXPECT_FALSE(OpenUIForm(*ui, UIFormId::UIRoomHall).has_value());
    // An id without a table row gives an empty result, not an error.
    EXPECT_FALSE(OpenUIForm(*ui, 9999).has_value());
    Frame();
    EXPECT_FALSE(OpenUIForm(*ui, UIFormId::UIRoomHall).has_value());
    EXPECT_EQ(ui->FormsOf(kHallAsset).size(), 1u);

    Moru::UIExtension::OpenLittleTipUI(*ui, "a", {540.f, 960.f, 0.f}, 2.5f);
    Moru::UIExtension::OpenLittleTipUI(*ui, "b", {540.f, 960.f, 0.f}, 2.5f);
    Frame();
    // Tips may overlap, so both calls get an instance of their own from the same asset.
    EXPECT_EQ(ui->FormsOf("Assets/GameMain/Prefabs/UI/UILittleTips.prefab").size(), 2u);
}

TEST_F(BaseFormTest, FadeAndSmoothValueReachTheirTargetsAndZeroDurationSetsAtOnce) {
    engine::GameObject* go = engine::GameObject::Create("fader");
    auto* group = go->AddComponent<engine::FadeGroup>();
    auto* slider = go->AddComponent<engine::Slider>();
    // The range reaches past 8, so the slider's own limit can't be what stops it at the target.
    slider->SetRange(0.f, 10.f);
    auto* owner = go->AddComponent<ProbeForm>();
    // With a duration of zero the value is set while the routine starts; the check below runs
    // before any frame.
    engine::StartRoutine(owner, Moru::UIExtension::FadeToAlpha(group, 0.25f, 0.f));
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    engine::StartRoutine(owner, Moru::UIExtension::SmoothValue(slider, 8.f, 0.5f));
    // 15 frames are 0.25 s, half of the duration, so the value should be around 4; the bounds
    // leave room for easing.
    Frame(15);
    EXPECT_GT(slider->value(), 2.f);
    EXPECT_LT(slider->value(), 6.f);
    // 35 frames are about 0.58 s, past the end, where the value must be exactly the target.
    Frame(20);
    EXPECT_FLOAT_EQ(slider->value(), 8.f);
}

// ---- dialog ----

class DialogTest : public BaseFormTest {
protected:
    // ConfirmText is left out so that the dictionary's "OK" has to fill in, while CancelText shows
    // that a given text wins. Both callbacks write the user data to the journal, which shows which
    // one ran and what it was passed.
    std::shared_ptr<Moru::DialogParams> Params(int mode) {
        auto p = std::make_shared<Moru::DialogParams>();
        p->Mode = mode;
        p->Title = "Leave?";
        p->Message = "Progress is kept.";
        p->CancelText = "Stay";
        p->UserData = "exit";
        p->OnClickConfirm = [](const std::string& u) { Journal().push_back("confirm " + u); };
        p->OnClickCancel = [](const std::string& u) { Journal().push_back("cancel " + u); };
        return p;
    }
    // Null once the dialog has closed, so ButtonOf may only be called while it is open.
    Moru::DialogForm* Dialog() const { return FormOf<Moru::DialogForm>(UIFormId::DialogForm); }
    engine::Button* ButtonOf(const std::string& path) const {
        return Dialog()->gameObject()->FindChild(path)->Get<engine::Button>();
    }
};

TEST_F(DialogTest, ShowsOnlyItsModeWithDefaultButtonTextsPausesTheGameAndResetsOnClose) {
    auto p = Params(2);
    p->PauseGame = true;
    Moru::UIExtension::OpenDialog(*ui, p);
    Frame();
    Moru::DialogForm* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // One object for each mode, so mode 2 is at index 1 and the other two must be hidden.
    ASSERT_EQ(dialog->ModeObjects().size(), 3u);
    EXPECT_FALSE(dialog->ModeObjects()[0]->IsActiveSelf());
    EXPECT_TRUE(dialog->ModeObjects()[1]->IsActiveSelf());
    EXPECT_FALSE(dialog->ModeObjects()[2]->IsActiveSelf());
    engine::GameObject* go = dialog->gameObject();
    EXPECT_EQ(Label(go, "TitleText")->text(), "Leave?");
    EXPECT_EQ(Label(go, "Modes/Mode2/ConfirmButton/ConfirmText")->text(), "OK");
    // The texts are written to the buttons of the hidden modes too, not only to those on show.
    EXPECT_EQ(Label(go, "Modes/Mode3/ConfirmButton/ConfirmText")->text(), "OK");
    EXPECT_EQ(Label(go, "Modes/Mode2/CancelButton/CancelText")->text(), "Stay");
    EXPECT_TRUE(base->IsGamePaused());
    EXPECT_EQ(dialog->UserData(), "exit");

    // The callback runs during the click, before the fade-out, so the journal can be read without
    // a frame.
    ButtonOf("Modes/Mode2/CancelButton")->OnClick().Invoke();
    EXPECT_EQ(Journal().back(), "cancel exit");
    Seconds(0.4f);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(base->IsGamePaused());
    // The closed dialog is only pooled, so it can still be read. Mode, user data, title and button
    // text must be back at their defaults, or the next dialog would open with remains of this one.
    EXPECT_EQ(dialog->DialogMode(), 1);
    EXPECT_EQ(dialog->UserData(), "");
    EXPECT_EQ(Label(go, "TitleText")->text(), "");
    EXPECT_EQ(Label(go, "Modes/Mode2/CancelButton/CancelText")->text(), "Cancel");

    // The next opening without a pause leaves the game running.
    Moru::UIExtension::OpenDialog(*ui, Params(1));
    Frame();
    EXPECT_FALSE(base->IsGamePaused());
    ButtonOf("Modes/Mode1/ConfirmButton")->OnClick().Invoke();
    EXPECT_EQ(Journal().back(), "confirm exit");
}

// Stands for a stage of the game in which forms can't be used yet.
class NativeProcedure : public Moru::ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
};

TEST_F(DialogTest, UnderAProcedureWithoutFormsTheConfirmCallbackRunsAtOnce) {
    procedures->Initialize<NativeProcedure>();
    // The procedure has to be running before the dialog is requested, since the current one is
    // asked whether forms may be used.
    procedures->StartEntrance<NativeProcedure>();
    Moru::UIExtension::OpenDialog(*ui, Params(2));
    // The parameters hold both callbacks, yet only confirm runs, and the empty loading list shows
    // that no form was requested.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"confirm exit"}));
    EXPECT_TRUE(ui->LoadingSerialIds().empty());
}

// ---- setting form and press feedback ----

TEST_F(BaseFormTest, SettingFormMutesAndRestartsOnlyForANewLanguage) {
    int restarts = 0;
    base->SetRestartHandler([&] { ++restarts; });
    // Muted before the form opens, because the form takes its first toggle state from the sound
    // group. The toggle means "audible", so it starts off, and the volume slider is hidden with
    // it.
    Moru::SoundExtension::Mute(*sound, "Sound", true);
    ui->OpenUIForm("Assets/GameMain/Prefabs/UI/SettingForm.prefab", "Popup");
    Frame();
    auto* form = ui->GetUIForm("Assets/GameMain/Prefabs/UI/SettingForm.prefab")->LogicAs<Moru::SettingForm>();
    ASSERT_NE(form, nullptr);
    engine::GameObject* go = form->gameObject();
    auto* soundToggle = go->FindChild("Sound/MuteToggle")->Get<engine::Toggle>();
    EXPECT_FALSE(soundToggle->on());
    EXPECT_FALSE(go->FindChild("Sound/VolumeSlider")->IsActiveSelf());
    EXPECT_TRUE(go->FindChild("Languages/English")->Get<engine::Toggle>()->on());
    EXPECT_FALSE(go->FindChild("LanguageTips")->IsActiveSelf());

    soundToggle->SetOn(true);
    EXPECT_FALSE(Moru::SoundExtension::IsMuted(*sound, "Sound"));
    EXPECT_TRUE(go->FindChild("Sound/VolumeSlider")->IsActiveSelf());

    // The current language again: the form only closes.
    form->OnSubmitButtonClick();
    // Waits out the fade of the close before looking for the form.
    Seconds(0.4f);
    EXPECT_EQ(ui->GetUIForm("Assets/GameMain/Prefabs/UI/SettingForm.prefab"), nullptr);
    EXPECT_EQ(restarts, 0);

    ui->OpenUIForm("Assets/GameMain/Prefabs/UI/SettingForm.prefab", "Popup");
    Frame();
    // The objects are those of the first opening; they can be used here because the pool brings
    // the same form back. Choosing a language that is not the current one also shows the tip.
    go->FindChild("Languages/Korean")->Get<engine::Toggle>()->SetOn(true);
    EXPECT_EQ(form->SelectedLanguage(), framework::Language::Korean);
    EXPECT_TRUE(go->FindChild("LanguageTips")->IsActiveSelf());
    form->OnSubmitButtonClick();
    // The choice is saved as well as the restart triggered, so the new language is there when the
    // game comes up again.
    EXPECT_EQ(setting->GetString("Setting.Language"), "Korean");
    EXPECT_EQ(restarts, 1);
}

// Hovering fades the alpha over time, while a press sets it at once. That is why the hover checks
// wait 0.35 s and the press checks run without a frame.
TEST_F(BaseFormTest, CommonButtonFadesUnderThePointerAndDimsWhilePressed) {
    engine::GameObject* go = engine::GameObject::Create("button");
    auto* button = go->AddComponent<Moru::CommonButton>();
    int hovers = 0, clicks = 0;
    button->OnHover().Add([&] { ++hovers; });
    button->OnClick().Add([&] { ++clicks; });
    engine::PointerEvent primary, secondary;
    // Button 0, the default, is the primary one. A press with button 1 must change nothing and
    // must not count as a click.
    secondary.button = 1;

    button->OnPointerEnter(primary);
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(button->CanvasGroup()->alpha, 0.7f);
    button->OnPointerDown(secondary);
    EXPECT_FLOAT_EQ(button->CanvasGroup()->alpha, 0.7f);
    button->OnPointerDown(primary);
    EXPECT_FLOAT_EQ(button->CanvasGroup()->alpha, 0.6f);
    // Back to the hover value and not to 1, because the pointer is still over the button.
    button->OnPointerUp(primary);
    EXPECT_FLOAT_EQ(button->CanvasGroup()->alpha, 0.7f);
    button->OnPointerExit(primary);
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(button->CanvasGroup()->alpha, 1.f);
    EXPECT_EQ(hovers, 1);
    EXPECT_EQ(clicks, 1);

    button->OnPointerDown(primary);
    // Disabled in the middle of a press, when no release will follow; without this reset the
    // button would come back dimmed.
    button->SetEnabled(false);
    EXPECT_FLOAT_EQ(button->CanvasGroup()->alpha, 1.f);
}

} // namespace
} // namespace formtest

namespace formtest {
namespace {

// Every form template of the fixtures holds the paths its form class declares, and a
// template without one is caught by name.
TEST_F(BaseFormTest, TemplatesHoldEveryDeclaredWidgetPath) {
    // Maps a form class name to the widget paths it needs. Templates are built straight from the
    // fixture files, so no form is opened and no frame runs.
    const auto& declared = Moru::FormWidgets::Declared();
    int checked = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::string(ANT_FIXTURE_DIR) +
                                                                "/forms/Assets/GameMain/Prefabs/UI")) {
        auto root =
            engine::SceneDocument::BuildTemplate(*engine::ParsedDocument::FromFile(file.path().string()));
        for (const auto& c : root->Components()) {
            auto it = declared.find(c->TypeName());
            // Most components are plain widgets or graphics with no declared paths; only form
            // classes are checked and counted.
            if (it == declared.end()) continue;
            ++checked;
            EXPECT_EQ(Moru::FormWidgets::Missing(*root, it->second), std::vector<std::string>{})
                << file.path().filename();
        }
    }
    // Without the exact count the test would pass on an empty folder or on forms whose class is no
    // longer declared. It has to change when a fixture form is added or removed.
    EXPECT_EQ(checked, 7);

    auto tips = engine::SceneDocument::BuildTemplate(*engine::ParsedDocument::FromFile(
        std::string(ANT_FIXTURE_DIR) + "/forms/Assets/GameMain/Prefabs/UI/UITips.prefab"));
    // Renaming one widget breaks its path. The report must give the full path and the expected
    // type, enough to find it in the template.
    tips->FindChild("Panel/NameTxt")->SetName("Title");
    EXPECT_EQ(Moru::FormWidgets::Missing(*tips, declared.at("Moru.UITips")),
              std::vector<std::string>{"Panel/NameTxt (Text)"});
}

} // namespace
} // namespace formtest
