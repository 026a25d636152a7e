// Little tips, the tips form, the progress bar, the screen mask and greying, on a
// headless frame loop.
#include "core/GameDataUtils.h"
#include "engine/KeptMemory.h"
#include "engine/Material.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/FormTestSupport.h"
#include "shell/forms/TipForms.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/UIGreySystem.h"

namespace formtest {
namespace {

using Moru::UIFormId;
using Moru::UIExtension::OpenUIForm;

// Fixture for the tip forms. It adds two dictionary texts and starts the record of closes, so the
// tests can compare labels with known words and read from Journal() what has closed.
class TipFormTest : public FormTest {
protected:
    // The base set-up runs first, because the lines after it already work with what the fixture
    // provides, such as the dictionary.
    void SetUp() override {
        FormTest::SetUp();
        // The label expected on Button01 when the data of a tips form sets no ConfirmText.
        dictionary->AddText("25500", "Confirm");
        // The countdown takes the place of {0}, so 75 seconds left reads "Ends in 01:15".
        dictionary->AddText("20290", "Ends in {0}");
        RecordCloses();
    }
    // Finish times are built from this clock. engine::WallClock::Advance moves the forms'
    // countdown by the same seconds, so Now() + 75 followed by Advance(61) leaves 14.
    static int64_t Now() { return Moru::GameDataUtils::GetCurDayTotalSeconds(); }
    // The path starts at the form's own object. Neither lookup is checked, so the child must exist
    // and carry a Text.
    engine::Text* Label(engine::Component* form, const std::string& path) const {
        return form->gameObject()->FindChild(path)->Get<engine::Text>();
    }
    bool Active(engine::Component* form, const std::string& path) const {
        return form->gameObject()->FindChild(path)->IsActiveSelf();
    }
    // Invokes the click event directly, without pointer input. Whether the button is active,
    // covered or reachable on the screen plays no part, so tests of visibility have to ask Active
    // as well.
    void Click(engine::Component* form, const std::string& path) const {
        form->gameObject()->FindChild(path)->Get<engine::Button>()->OnClick().Invoke();
    }
};

TEST_F(TipFormTest, ALittleTipSitsAtItsHeightAndClosesItselfAfterItsTimeAndTheFade) {
    Moru::UICommonTipData defaults;
    // The default position is the middle of a 1080 x 1920 screen, given in screen pixels.
    EXPECT_EQ(defaults.position, glm::vec3(540.f, 960.f, 0.f));
    EXPECT_FLOAT_EQ(defaults.duration, 3.f);

    // Of the position only the height shows in the result: the x of 100 is expected to leave the
    // tip centred, while 1440 - 960 gives the 480 checked below.
    Moru::UIExtension::OpenLittleTipUI(*ui, "Locked", {100.f, 1440.f, 0.f}, 2.5f);
    Frame();
    auto* tip = FormOf<Moru::UILittleTip>(UIFormId::UILittleTips);
    ASSERT_NE(tip, nullptr);
    engine::GameObject* background = tip->gameObject()->FindChild("Background");
    EXPECT_EQ(background->FindChild("MessageText")->Get<engine::RichText>()->text(), "Locked");
    // Centred across, 480 above the middle of a 1920-high screen.
    EXPECT_NEAR(background->transform()->localPosition().x, 0.f, 1e-3f);
    EXPECT_NEAR(background->transform()->localPosition().y, 480.f, 1e-3f);

    // The game paused: the tip stays.
    base->Pause();
    // If the paused frames counted towards the 2.5 seconds, the tip would already be closing at
    // the check after the next 2.4 seconds.
    Frame(300);
    EXPECT_FALSE(tip->IsClosing());
    base->Resume();

    // The two waits bracket the duration: 2.4 seconds is still short of 2.5, and 2.4 + 0.15 = 2.55
    // is just past it.
    Seconds(2.4f);
    EXPECT_FALSE(tip->IsClosing());
    Seconds(0.15f);
    EXPECT_TRUE(tip->IsClosing());
    // Closing starts with a fade, and during it the form is still found under its id. The next
    // 0.35 seconds are enough for the fade to end.
    EXPECT_NE(FormOf<Moru::UILittleTip>(UIFormId::UILittleTips), nullptr);
    Seconds(0.35f);
    EXPECT_EQ(FormOf<Moru::UILittleTip>(UIFormId::UILittleTips), nullptr);
    EXPECT_EQ(Journal().back(), "closed UILittleTips");
    // Background was looked up before the close and is read after it, so this line depends on the
    // form's object outliving its close.
    EXPECT_EQ(background->FindChild("MessageText")->Get<engine::RichText>()->text(), "");
}

TEST_F(TipFormTest, TheCommonTipIsTheDialogWithItsOwnData) {
    // The data sets no text for its third button, so the label is expected to come from this key.
    dictionary->AddText("Dialog.OtherButton", "Later");
    std::string clicked;
    auto data = std::make_shared<Moru::UICommonTipData>();
    // Modes count from 1 and ModeObjects() from 0, so mode 3 must switch on the object at index 2.
    data->Mode = 3;
    data->UserData = "tip";
    // The callback receives the data's UserData, which is how "tip" reaches clicked.
    data->OnClickOther = [&](const std::string& u) { clicked = u; };
    OpenUIForm(*ui, UIFormId::UICommonTips, data);
    Frame();
    auto* tip = FormOf<Moru::UICommonTip>(UIFormId::UICommonTips);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->ModeObjects()[2]->IsActiveSelf());
    EXPECT_FALSE(tip->ModeObjects()[0]->IsActiveSelf());
    EXPECT_EQ(Label(tip, "Modes/Mode3/OtherButton/OtherText")->text(), "Later");
    Click(tip, "Modes/Mode3/OtherButton");
    EXPECT_EQ(clicked, "tip");
}

TEST_F(TipFormTest, TipsFormButtonsFollowTheCountAndTheCloseButtonObeysIsCanClose) {
    int confirmed = 0;
    auto data = std::make_shared<Moru::UITipsData>();
    data->Name = "Upgrade";
    data->Msg = "Spend 20 diamonds?";
    data->btnCount = 1;
    // This blocks the Close button alone. The confirm button still closes the form further down.
    data->isCanClose = false;
    data->ConfirmEvt = [&] { ++confirmed; };
    OpenUIForm(*ui, UIFormId::UITips, data);
    Frame();
    auto* tips = FormOf<Moru::UITips>(UIFormId::UITips);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(Label(tips, "Panel/NameTxt")->text(), "Upgrade");
    EXPECT_EQ(Label(tips, "Panel/ButtonGrid/Button01/Text (TMP)")->text(), "Confirm");
    EXPECT_TRUE(Active(tips, "Panel/ButtonGrid/Button01"));
    EXPECT_FALSE(Active(tips, "Panel/ButtonGrid/Button02"));
    // Without a finish time the message goes to Msg01. Msg02 is the layout with the countdown,
    // which the next test opens.
    EXPECT_TRUE(Active(tips, "Panel/Msg01"));
    EXPECT_FALSE(Active(tips, "Panel/Msg02"));
    EXPECT_EQ(Label(tips, "Panel/Msg01")->text(), "Spend 20 diamonds?");

    Click(tips, "Close");
    // Half a second is longer than the 0.4 that the confirm button's close needs below, so a close
    // started by this click would have finished by the check.
    Seconds(0.5f);
    EXPECT_NE(FormOf<Moru::UITips>(UIFormId::UITips), nullptr);

    // Confirming does two things: it runs ConfirmEvt once and then lets the form go.
    Click(tips, "Panel/ButtonGrid/Button01");
    EXPECT_EQ(confirmed, 1);
    Seconds(0.4f);
    EXPECT_EQ(FormOf<Moru::UITips>(UIFormId::UITips), nullptr);

    // Opened again with two buttons and its own label; the old confirm is gone.
    auto second = std::make_shared<Moru::UITipsData>();
    // No ConfirmEvt is set this time, so a callback left over from the first opening would show up
    // as confirmed reaching 2.
    second->btnCount = 2;
    second->ConfirmText = "Buy";
    OpenUIForm(*ui, UIFormId::UITips, second);
    Frame();
    // The pointer from the first opening is used again without a new lookup, which relies on the
    // pool handing back the same form object.
    EXPECT_EQ(Label(tips, "Panel/ButtonGrid/Button01/Text (TMP)")->text(), "Buy");
    EXPECT_TRUE(Active(tips, "Panel/ButtonGrid/Button02"));
    Click(tips, "Close");
    Click(tips, "Panel/ButtonGrid/Button01");
    EXPECT_EQ(confirmed, 1);
}

TEST_F(TipFormTest, TipsFormCountsDownToItsFinishTimeAndThenStops) {
    auto data = std::make_shared<Moru::UITipsData>();
    data->Msg = "Upgrading";
    // 75 seconds are left, shown as 01:15.
    data->finishTime = Now() + 75;
    // The opening shows the bare countdown; every frame after that the dictionary text.
    std::string atOpen;
    // Subscribed before the form is opened, since the label has to be read at the moment of
    // opening. By the end of the first frame the dictionary text has replaced the bare countdown.
    events->Subscribe<framework::OpenUIFormSuccessEventArgs>([&](framework::OpenUIFormSuccessEventArgs&) {
        atOpen = Label(FormOf<Moru::UITips>(UIFormId::UITips), "Panel/Msg02/CD/TimeTxt")->text();
    });
    OpenUIForm(*ui, UIFormId::UITips, data);
    Frame();
    auto* tips = FormOf<Moru::UITips>(UIFormId::UITips);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(atOpen, "01:15");
    EXPECT_EQ(Label(tips, "Panel/Msg02/CD/TimeTxt")->text(), "Ends in 01:15");
    EXPECT_FALSE(Active(tips, "Panel/Msg01"));
    EXPECT_EQ(Label(tips, "Panel/Msg02/MsgTxt")->text(), "Upgrading");
    Frame();
    EXPECT_EQ(Label(tips, "Panel/Msg02/CD/TimeTxt")->text(), "Ends in 01:15");
    // 75 - 61 leaves 14 seconds, so the minutes drop to 00 and both parts keep two digits.
    engine::WallClock::Advance(61);
    Frame();
    EXPECT_EQ(Label(tips, "Panel/Msg02/CD/TimeTxt")->text(), "Ends in 00:14");
    // These 14 seconds use up the rest exactly. With zero left the countdown ends and isCD goes
    // false.
    engine::WallClock::Advance(14);
    Frame();
    EXPECT_FALSE(tips->isCD);
    // A marker text: if the form still wrote its countdown after the end, the next frame would
    // overwrite it.
    Label(tips, "Panel/Msg02/CD/TimeTxt")->SetText("last");
    engine::WallClock::Advance(5);
    Frame();
    EXPECT_EQ(Label(tips, "Panel/Msg02/CD/TimeTxt")->text(), "last");
}

TEST_F(TipFormTest, AProgressBarFollowsItsObjectFillsWithTimeAndClosesWhenDue) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    // From z -10 the camera sees the origin in the middle of the screen, so the egg at its
    // starting place puts the bar at x 0.
    cam->transform()->SetPosition({0.f, 0.f, -10.f});
    cam->AddComponent<engine::Camera>()->isMain = true;
    engine::GameObject* egg = engine::GameObject::Create("egg");
    Frame();

    auto data = std::make_shared<Moru::UIProgressBarData>();
    data->needTime = 100;
    // 40 of the 100 seconds are left, so the bar starts at 1 - 40 / 100 = 0.6.
    data->finishTime = double(Now() + 40);
    data->transform = egg->transform();
    OpenUIForm(*ui, UIFormId::UIProgressBar, data);
    Frame();
    auto* bar = FormOf<Moru::UIProgressBar>(UIFormId::UIProgressBar);
    ASSERT_NE(bar, nullptr);
    // Half size, 30 above the object's screen point (the screen's middle).
    EXPECT_EQ(bar->gameObject()->Child(0)->transform()->localScale(), glm::vec3(0.5f));
    EXPECT_NEAR(bar->transform()->localPosition().x, 0.f, 1e-2f);
    EXPECT_NEAR(bar->transform()->localPosition().y, 30.f, 1e-2f);
    EXPECT_NEAR(bar->ProImg()->fill(), 0.6f, 1e-4f);

    egg->transform()->SetPosition({2.f, 0.f, 0.f});
    // 10 seconds are left now, which makes the fill 1 - 10 / 100 = 0.9. The egg moved in the same
    // step, so one frame must update both fill and place.
    engine::WallClock::Advance(30);
    Frame();
    EXPECT_NEAR(bar->ProImg()->fill(), 0.9f, 1e-4f);
    EXPECT_GT(bar->transform()->localPosition().x, 10.f);

    // The object goes; the bar stays where it was and still closes on time.
    const glm::vec3 last = bar->transform()->localPosition();
    // The record still refers to the egg's transform, so the bar has to notice that its object is
    // gone before it follows it again.
    engine::Destroy(egg);
    // The last 10 seconds: the bar is due in the very frame that first finds the object missing.
    engine::WallClock::Advance(10);
    Frame();
    EXPECT_TRUE(bar->isClose);
    EXPECT_EQ(bar->transform()->localPosition(), last);
    Seconds(0.4f);
    EXPECT_EQ(FormOf<Moru::UIProgressBar>(UIFormId::UIProgressBar), nullptr);
}

TEST_F(TipFormTest, AProgressBarPastItsTimeClosesOnItsFirstFrameFull) {
    auto data = std::make_shared<Moru::UIProgressBarData>();
    data->needTime = 10;
    // Five seconds overdue, the plain sum would give 1 + 5 / 10 = 1.5, and the fill is expected to
    // stop at 1. The record names no object to follow either, so the bar must open without one.
    data->finishTime = double(Now() - 5);
    // A scale in the record replaces the half size that the previous test gets by default.
    data->scale = glm::vec3(2.f);
    OpenUIForm(*ui, UIFormId::UIProgressBar, data);
    Frame();
    auto* bar = FormOf<Moru::UIProgressBar>(UIFormId::UIProgressBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isClose);
    EXPECT_FLOAT_EQ(bar->ProImg()->fill(), 1.f);
    EXPECT_EQ(bar->gameObject()->Child(0)->transform()->localScale(), glm::vec3(2.f));
}

// The rooms hand the bar its record as a kept reference; a bar opened again from the pool
// reads the new record.
TEST_F(TipFormTest, AProgressBarOpenedAgainFromThePoolReadsItsNewKeptRecord) {
    Moru::UIProgressBar* first = nullptr;
    // Both records are half done, 5 of 10 seconds and then 10 of 20, so the fill should be 0.5
    // twice. A mix of the two records would miss that: 5 seconds left of 20 gives 0.75. The scale
    // tells a wholly stale record from the new one.
    for (float size : {1.f, 2.f}) {
        Moru::UIProgressBarData record;
        record.needTime = 10.0 * size;
        record.finishTime = double(Now()) + 5.0 * size;
        record.scale = glm::vec3(size);
        OpenUIForm(*ui, UIFormId::UIProgressBar,
                   framework::UserData(engine::MakeKeptRef<Moru::UIProgressBarData>(record)));
        Frame();
        auto* bar = FormOf<Moru::UIProgressBar>(UIFormId::UIProgressBar);
        ASSERT_NE(bar, nullptr) << size;
        if (!first) first = bar;
        // Shows that the second opening really reuses the first bar. With a fresh object the test
        // would say nothing about stale data.
        EXPECT_EQ(bar, first) << size;
        EXPECT_NEAR(bar->ProImg()->fill(), 0.5f, 1e-4f) << size;
        EXPECT_EQ(bar->gameObject()->Child(0)->transform()->localScale(), glm::vec3(size));
        // The bar is closed and a frame run before the next pass, so that it is back in the pool
        // when the next record is opened.
        bar->Close(true);
        Frame();
    }
    // The kept reference must be accepted as a progress bar record, with no complaint about the
    // argument's type.
    EXPECT_FALSE(log->Contains(engine::LogType::Error, "open argument"));
}

TEST_F(TipFormTest, TheScreenMaskTakesItsAlphaInBlackAndKeepsItsColourWithoutOne) {
    OpenUIForm(*ui, UIFormId::UIScreenMaskPanel);
    Frame();
    auto* mask = FormOf<Moru::UIScreenMaskPanel>(UIFormId::UIScreenMaskPanel);
    ASSERT_NE(mask, nullptr);
    auto* image = mask->gameObject()->Get<engine::Image>();
    // Opened without an argument, the mask keeps the colour it came with.
    EXPECT_EQ(image->color, glm::vec4(0.2f, 0.3f, 0.4f, 1.f));
    mask->Close(true);

    // A float is taken as the alpha, and the colour itself turns black. The image pointer from the
    // first opening is read again, so the same mask object has to come back.
    OpenUIForm(*ui, UIFormId::UIScreenMaskPanel, 0.6f);
    Frame();
    EXPECT_EQ(image->color, glm::vec4(0.f, 0.f, 0.f, 0.6f));
    mask->Close(true);

    // An argument of the wrong type is reported in the log and changes nothing: the mask still has
    // the 0.6 black of the opening before.
    OpenUIForm(*ui, UIFormId::UIScreenMaskPanel, std::string("dark"));
    Frame();
    EXPECT_EQ(image->color, glm::vec4(0.f, 0.f, 0.f, 0.6f));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "alpha"));
}

TEST_F(TipFormTest, GreyingSharesOneMaterialPerShaderAndStateAndSkipsImagesWithoutOne) {
    // This local ui is a shader and hides the fixture's ui, which the other tests pass to
    // OpenUIForm.
    const engine::Shader* ui = engine::Shaders::ByName("UI/Grey");
    const engine::Shader* other = engine::Shaders::ByName("UI/Other");
    engine::GameObject* button = engine::GameObject::Create("button");
    auto* own = button->AddComponent<engine::Image>();
    // Shared by the button and its hidden child, so the test can tell a replaced material from one
    // changed in place.
    auto original = std::make_shared<engine::Material>(ui);
    own->material = original;
    auto* icon = engine::GameObject::Create("icon", button)->AddComponent<engine::Image>();
    // A separate material with the same shader as the button's. Sharing goes by shader, so after
    // greying both images must hold the same material.
    icon->material = std::make_shared<engine::Material>(ui);
    auto* plain = engine::GameObject::Create("plain", button)->AddComponent<engine::Image>();
    engine::GameObject* hidden = engine::GameObject::Create("hidden", button);
    auto* hiddenImage = hidden->AddComponent<engine::Image>();
    hiddenImage->material = original;
    // Inactive children are left out of the greying, so this image must keep the original.
    hidden->SetActive(false);
    auto* star = engine::GameObject::Create("star", button)->AddComponent<engine::Image>();
    star->material = std::make_shared<engine::Material>(other);

    auto* grey = Moru::UIGreySystem::Instance();
    // Repeating the call must not add materials. After the first pass the images already hold the
    // shared ones, and those have the same shader and state, so they are found again.
    for (int i = 0; i < 5; ++i)
        grey->SetImageGrey(button, true);
    EXPECT_EQ(own->material, icon->material);
    EXPECT_NE(own->material, original);
    EXPECT_EQ(own->material->shader(), ui);
    EXPECT_EQ(own->material->GetInt("_IsGray"), 1);
    EXPECT_EQ(star->material->shader(), other);
    EXPECT_EQ(plain->material, nullptr);
    EXPECT_EQ(hiddenImage->material, original);
    // The grey flag goes on the shared copy. Set on the original, it would also grey the other
    // images that use it.
    EXPECT_FALSE(original->HasProperty("_IsGray"));
    // One grey material for each of the two shaders. The exact count also requires that the system
    // held none before this test.
    EXPECT_EQ(grey->MaterialCount(), 2u);

    grey->SetImageGrey(button, false);
    // Turning grey off gives the images a second shared material and not their original. The
    // fallback of -1 tells a flag set to 0 from a flag that is missing.
    EXPECT_EQ(own->material->GetInt("_IsGray", -1), 0);
    // Two shaders in two states, grey and not grey, make four.
    EXPECT_EQ(grey->MaterialCount(), 4u);
}

} // namespace
} // namespace formtest
