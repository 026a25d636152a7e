/*
 * Drives the UI form service one frame at a time and compares what happened with exact
 * transcripts. Form hooks travel from the probe through a global pointer into the fixture's list,
 * which a test reads and empties with Take(); service events go to a second list, log, with the
 * frame number in front. Opening a form returns a serial id at once, but the form appears only
 * during a later Frame(), while a close acts at once and its event arrives with the next frame.
 * Serial ids count up from 1 in a test, so an expected line such as "UITips#3 open" means the
 * third request.
 */
#include "AssetTestSupport.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/AssetEvents.h"
#include "framework/UIService.h"

using namespace framework;

namespace {

// Points into the running fixture's list between SetUp and TearDown and is null otherwise, so a
// hook that fires outside a test is dropped instead of writing to a dead list.
std::vector<std::string>* g_Forms = nullptr;
// Off by default because an update line per form per frame would break the exact comparisons.
// SetUp resets it, since the test that turns it on leaves it on.
bool g_LogUpdates = false;

// Logs every hook as "<asset stem>#<serial> <hook>".
class FormProbe : public engine::ComponentT<FormProbe, UIFormLogic> {
public:
    int opens = 0; // survives pooling: forms keep their fields between openings
    void OnEnabled() override { Put("enabled"); }
    void OnDisabled() override { Put("disabled"); }
    void OnInit(const UserData&) override { Put("init"); }
    void OnRecycle() override { Put("recycle"); }
    void OnOpen(const UserData& ud) override {
        ++opens;
        // The payload must hold a std::string: any_cast throws on another type, so tests pass
        // std::string("a") and not a bare literal. Without a payload the line is just "open".
        Put("open" + (ud.has_value() ? " " + std::any_cast<std::string>(ud) : std::string()));
    }
    void OnClose(bool shutdown, const UserData&) override { Put(shutdown ? "close(shutdown)" : "close"); }
    void OnPause() override { Put("pause"); }
    void OnResume() override { Put("resume"); }
    void OnCover() override { Put("cover"); }
    void OnReveal() override { Put("reveal"); }
    void OnRefocus(const UserData&) override { Put("refocus"); }
    void OnUpdate(float, float) override {
        if (g_LogUpdates) Put("update");
    }
    // The first number is the group's depth and the second the form's place in it, counted from 1
    // at the bottom: "depth 2/1" is the lowest form of the group at depth 2.
    void OnDepthChanged(int group, int depth) override {
        Put("depth " + std::to_string(group) + "/" + std::to_string(depth));
    }
    // Cuts the object name at its first '(' so that "UIMain(Clone)" logs as "UIMain"; a name
    // without one is kept whole, as find then returns npos. The serial is read at the time of the
    // hook and is 0 while no form is attached.
    void Put(const std::string& what) {
        if (!g_Forms) return;
        std::string name = gameObject()->name();
        name = name.substr(0, name.find('('));
        g_Forms->push_back(name + "#" + std::to_string(Form() ? Form()->SerialId() : 0) + " " + what);
    }
};

// Hears its group's depth, as the game's canvas sorting does.
class DepthHelper : public engine::ComponentT<DepthHelper, UIGroupHelper> {
public:
    void SetDepth(int depth) override {
        if (g_Forms) g_Forms->push_back("group depth " + std::to_string(depth));
    }
};

// The file stems of these paths appear in the expected lines, so renaming one means changing those
// lines too.
const std::string kMain = "Assets/GameMain/Prefabs/UI/UIMain.prefab";
const std::string kTips = "Assets/GameMain/Prefabs/UI/UITips.prefab";
const std::string kPopup = "Assets/GameMain/Prefabs/UI/UIPopup.prefab";

class Forms : public AssetServiceTest {
protected:
    // The base SetUp runs first because the service is added to the framework it leaves ready. The
    // group depths 0 and 2 are the first numbers in the expected depth lines.
    void SetUp() override {
        AssetServiceTest::SetUp();
        RegisterUIFormLogic<FormProbe>("Test.FormProbe");
        g_Forms = &hooks;
        g_LogUpdates = false;
        ui = &fw->Add<UIService>();
        ui->AddGroup("Default", 0);
        ui->AddGroup("Popup", 2);
        // Takes the text between the last '/' and the first '.', so
        // "Assets/GameMain/Prefabs/UI/UIMain.prefab" gives "UIMain". It relies on the path having
        // no dot before the extension.
        auto stem = [](const std::string& a) {
            return a.substr(a.rfind('/') + 1, a.find('.') - a.rfind('/') - 1);
        };
        Record<OpenUIFormSuccessEventArgs>(
            [stem](auto& e) { return "opened " + stem(e.assetName) + "#" + std::to_string(e.serialId); });
        Record<OpenUIFormFailureEventArgs>([stem](auto& e) {
            return "open failed " + stem(e.assetName) + "#" + std::to_string(e.serialId) + ": " +
                   e.errorMessage;
        });
        Record<CloseUIFormCompleteEventArgs>(
            [stem](auto& e) { return "closed " + stem(e.assetName) + "#" + std::to_string(e.serialId); });
        Record<CloseUIFormWhileLoadingEventArgs>([stem](auto& e) {
            return "closed while loading " + stem(e.assetName) + "#" + std::to_string(e.serialId);
        });
    }
    // The pointer is cleared before the base tears down, so hooks fired by that teardown are not
    // recorded.
    void TearDown() override {
        g_Forms = nullptr;
        AssetServiceTest::TearDown();
    }
    // The game's rule for forms that allow no second copy.
    std::optional<int> OpenSingle(const std::string& asset, const std::string& group = "Default") {
        // Both checks are needed: a form that was requested but has not opened yet counts as
        // loading and not as present, so HasUIForm alone would let a second request through in the
        // same frame.
        if (ui->IsLoadingUIForm(asset) || ui->HasUIForm(asset)) return std::nullopt;
        return ui->OpenUIForm(asset, group, 50);
    }
    // Empties the list as it returns it, so each expectation covers only the hooks since the
    // previous call. A bare Take() throws away setup noise.
    Lines Take() {
        Lines out = hooks;
        hooks.clear();
        return out;
    }
    UIService* ui = nullptr;
    Lines hooks;
};

TEST_F(Forms, SingleCopyFormOpenedTwiceInOneFrame) {
    auto first = OpenSingle(kMain);
    auto second = OpenSingle(kMain);
    ASSERT_EQ(first, 1);
    EXPECT_EQ(second, std::nullopt); // refused: the first is still loading
    EXPECT_TRUE(ui->IsLoadingUIForm(1));
    EXPECT_FALSE(ui->HasUIForm(kMain));
    Frame();
    // The form learns its depth after OnOpen, so OnOpen cannot rely on it.
    EXPECT_EQ(Take(), (Lines{"UIMain#1 init", "UIMain#1 enabled", "UIMain#1 open", "UIMain#1 depth 0/1"}));
    EXPECT_EQ(log, (Lines{"1:opened UIMain#1"}));
    EXPECT_FALSE(ui->IsLoadingUIForm(kMain));
    EXPECT_EQ(OpenSingle(kMain), std::nullopt); // refused: open
    UIForm* form = ui->GetUIForm(kMain);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->SerialId(), 1);
    EXPECT_EQ(ui->GetUIGroup("Default")->Top(), form);
    // Where the guide finds it.
    EXPECT_EQ(engine::Query::FindByName("UI Form Instances/UI Group - Default/UIMain(Clone)/Panel/Button"),
              form->gameObject()->FindChild("Panel/Button"));
    EXPECT_EQ(engine::Query::FindByTag("RootUI"), ui->InstanceRoot());
}

TEST_F(Forms, PauseCoveredFormsBelowAndCoverReveal) {
    ui->OpenUIForm(kMain, "Default");
    Frame();
    Take();
    struct Step {
        std::function<void()> act;
        Lines hooks;
    };
    // The steps capture these by reference: the first two fill them in and the later two close by
    // them, so the steps must run in order.
    int popup = 0, tips = 0;
    const std::vector<Step> steps = {
        {[&] { popup = ui->OpenUIForm(kPopup, "Default", 0, true); },
         {"UIPopup#2 init", "UIPopup#2 enabled", "UIPopup#2 open", "UIPopup#2 depth 0/2", "UIMain#1 pause",
          "UIMain#1 cover"}},
        // Opened above the pausing form: it runs; the main form stays paused.
        {[&] { tips = ui->OpenUIForm(kTips, "Default"); },
         {"UITips#3 init", "UITips#3 enabled", "UITips#3 open", "UITips#3 depth 0/3", "UIPopup#2 cover"}},
        {[&] { ui->CloseUIForm(tips); }, {"UITips#3 close", "UITips#3 disabled", "UIPopup#2 reveal"}},
        {[&] { ui->CloseUIForm(popup); },
         {"UIPopup#2 close", "UIPopup#2 disabled", "UIMain#1 resume", "UIMain#1 reveal"}},
    };
    // Every step gets a frame because opens need one to take effect. Comparing the whole list also
    // proves absences: closing the tips form reveals the popup without a resume, since the tips
    // form had paused nothing.
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        Frame();
        EXPECT_EQ(Take(), steps[i].hooks) << "step " << i;
    }
    // The group's own pause flag pauses its top form too.
    ui->GetUIGroup("Default")->SetPause(true);
    // No frame has run since SetPause, so the pause hook must have fired inside that call.
    EXPECT_EQ(Take(), (Lines{"UIMain#1 pause"}));
    EXPECT_TRUE(ui->GetUIForm(1)->IsPaused());
}

TEST_F(Forms, CloseIsImmediateAndPooledInstancesComeBack) {
    ui->OpenUIForm(kMain, "Default", 0, false, std::string("a"));
    Frame();
    engine::Ref<UIForm> first = ui->GetUIForm(kMain);
    Take();
    log.clear();
    g_LogUpdates = true;

    // Closes the form in the middle of a frame. The opening used frame 1, so Frame(2) runs frames
    // 2 and 3 and the hook acts in the second of them, after the form's update there: hence two
    // update lines before the close.
    runtime->AddHook(engine::Phase::Components, [&] {
        if (engine::Time::frame == 3) {
            ui->CloseUIForm(first.Get());
            Note("after close");
        }
    });
    Frame(2);
    // Closed at once; its event comes at the next drain, one frame later.
    EXPECT_EQ(Take(), (Lines{"UIMain#1 update", "UIMain#1 update", "UIMain#1 close", "UIMain#1 disabled"}));
    EXPECT_EQ(log, (Lines{"3:after close"}));
    Frame();
    EXPECT_EQ(log.back(), "4:closed UIMain#1");
    EXPECT_FALSE(ui->HasUIForm(1));
    EXPECT_EQ(ui->FreeInstanceCount(kMain), 1);

    // Reopened from the pool: still a later frame, no second OnInit, fields kept.
    const int again = ui->OpenUIForm(kMain, "Popup", 0, false, std::string("b"));
    // A pooled instance gets a fresh serial id, so an id kept from the earlier opening does not
    // find the reopened form.
    EXPECT_EQ(again, 2);
    EXPECT_TRUE(ui->IsLoadingUIForm(again));
    EXPECT_FALSE(ui->HasUIForm(kMain));
    Frame();
    // The update line shows that a reopened form is already updated on the frame it opens.
    EXPECT_EQ(Take(),
              (Lines{"UIMain#2 enabled", "UIMain#2 open b", "UIMain#2 depth 2/1", "UIMain#2 update"}));
    UIForm* reopened = ui->GetUIForm(again);
    // The same UIForm object returns with its probe, whose counter has reached 2, and it now hangs
    // under the other group's object.
    EXPECT_EQ(reopened, first.Get());
    EXPECT_EQ(reopened->LogicAs<FormProbe>()->opens, 2);
    EXPECT_EQ(reopened->Group(), ui->GetUIGroup("Popup"));
    EXPECT_EQ(reopened->gameObject()->parent()->name(), "UI Group - Popup");
}

// Every form made has its close event ready: forms that all close on one frame make no
// event then, and each event still names its own form and group.
TEST_F(Forms, FormsClosedOnOneFrameTakeTheCloseEventsMadeWithThem) {
    ui->OpenUIForm(kMain, "Default");
    ui->OpenUIForm(kPopup, "Popup");
    Frame();
    Take();
    log.clear();
    const auto made = ReferencePool::InfoOf<CloseUIFormCompleteEventArgs>();
    EXPECT_GE(made.unused, 2);
    ui->CloseUIForm(1);
    ui->CloseUIForm(2);
    // An unchanged added count means both closes took their events from the pool's unused ones.
    EXPECT_EQ(ReferencePool::InfoOf<CloseUIFormCompleteEventArgs>().added, made.added);
    std::vector<std::string> groups;
    // Subscribing after the closes is early enough, because their events are delivered only during
    // the next Frame().
    events->Subscribe<CloseUIFormCompleteEventArgs>(
        [&](CloseUIFormCompleteEventArgs& e) { groups.push_back(e.groupName); });
    // Read before the frame runs, so the events are expected at this number plus one.
    const int64_t at = Now();
    Frame();
    const std::string f = std::to_string(at + 1) + ":";
    EXPECT_EQ(log, (Lines{f + "closed UIMain#1", f + "closed UIPopup#2"}));
    EXPECT_EQ(groups, (std::vector<std::string>{"Default", "Popup"}));
}

// Once its template is loaded a form opens without a new load: still on a later frame, in
// request order with loads, and from a request record that has forgotten the one before.
TEST_F(Forms, OpensOfALoadedFormKeepRequestOrderAndNothingOfEarlierRequests) {
    ui->OpenUIForm(kMain, "Default", 0, false, std::string("a"));
    Frame();
    ui->CloseUIForm(1);
    Frame();
    Take();
    log.clear();

    const int tips = ui->OpenUIForm(kTips, "Popup"); // its first load
    const int main = ui->OpenUIForm(kMain, "Default");
    const int cancelled = ui->OpenUIForm(kMain, "Default", 0, false, std::string("c"));
    ui->CloseUIForm(cancelled);
    EXPECT_TRUE(ui->IsLoadingUIForm(main));
    EXPECT_FALSE(ui->HasUIForm(kMain));
    Frame();
    // Two frames have passed, so all three outcomes fall on frame 3, in the order of serials 2, 3
    // and 4, although the first needed a load and the others did not.
    EXPECT_EQ(log,
              (Lines{"3:opened UITips#" + std::to_string(tips), "3:opened UIMain#" + std::to_string(main),
                     "3:closed while loading UIMain#" + std::to_string(cancelled)}));
    // The pooled instance opens without the first request's data; the cancelled one never opens.
    EXPECT_EQ(Take(), (Lines{"UITips#2 init", "UITips#2 enabled", "UITips#2 open", "UITips#2 depth 2/1",
                             "UIMain#3 enabled", "UIMain#3 open", "UIMain#3 depth 0/1"}));

    // The close puts the instance back at once, so an open requested in the same frame can reuse
    // it: the hooks show no second init.
    ui->CloseUIForm(main);
    const int again = ui->OpenUIForm(kMain, "Default", 0, false, std::string("d"));
    Frame();
    EXPECT_EQ(Take(), (Lines{"UIMain#3 close", "UIMain#3 disabled", "UIMain#5 enabled", "UIMain#5 open d",
                             "UIMain#5 depth 0/1"}));
    ASSERT_TRUE(ui->GetUIForm(again));
    // Three openings of one instance, as serials 1, 3 and 5; the cancelled serial 4 never reached
    // OnOpen.
    EXPECT_EQ(ui->GetUIForm(again)->LogicAs<FormProbe>()->opens, 3);
}

TEST_F(Forms, MultipleInstancesAndPoolCapacity) {
    ui->SetInstanceCapacity(1);
    const int a = ui->OpenUIForm(kTips, "Popup");
    const int b = ui->OpenUIForm(kTips, "Popup");
    Frame();
    EXPECT_EQ(ui->FormsOf(kTips).size(), 2u);
    EXPECT_NE(ui->GetUIForm(a), ui->GetUIForm(b));
    EXPECT_EQ(ui->GetUIForm(kTips), ui->GetUIForm(a)); // the first opened
    // Turns false once the object is destroyed, which is how the check after the close tells
    // destruction from mere pooling.
    engine::Ref<engine::GameObject> objectA = ui->GetUIForm(a)->gameObject();
    Take();
    // Forms close from the oldest on, so the second one first drops from place 2 to place 1 and
    // logs that depth before its own close.
    ui->CloseAllLoadedUIForms();
    Frame();
    // The pool keeps one free instance: the older one is recycled and destroyed.
    EXPECT_EQ(Take(), (Lines{"UITips#1 close", "UITips#1 disabled", "UITips#2 depth 2/1", "UITips#2 close",
                             "UITips#2 disabled", "UITips#1 recycle"}));
    EXPECT_FALSE(objectA);
    EXPECT_EQ(ui->FreeInstanceCount(kTips), 1);
    const int c = ui->OpenUIForm(kTips, "Popup");
    const int d = ui->OpenUIForm(kTips, "Popup");
    Frame();
    // One from the pool, one new: each instance is initialised once.
    EXPECT_EQ(Take(), (Lines{"UITips#3 enabled", "UITips#3 open", "UITips#3 depth 2/1", "UITips#4 init",
                             "UITips#4 enabled", "UITips#4 open", "UITips#4 depth 2/2", "UITips#3 cover"}));
    EXPECT_LT(a, b);
    EXPECT_LT(c, d);
    // Ids go on counting whether an instance is pooled or new.
    EXPECT_EQ(d, 4);
}

TEST_F(Forms, ClosedWhileLoadingIsNeverOpened) {
    const int a = ui->OpenUIForm(kMain, "Default");
    const int b = ui->OpenUIForm(kTips, "Default");
    const int c = ui->OpenUIForm(kPopup, "Default");
    ui->CloseUIForm(a);
    // A cancelled request stops counting as loading at once, before any frame runs; only its event
    // waits for the frame.
    EXPECT_FALSE(ui->IsLoadingUIForm(a));
    EXPECT_FALSE(ui->IsLoadingUIForm(kMain));
    ui->CloseAllLoadingUIForms();
    EXPECT_TRUE(ui->LoadingSerialIds().empty());
    Frame();
    // No init line either: a cancelled request does not get as far as setting up an instance.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(log, (Lines{"1:closed while loading UIMain#" + std::to_string(a),
                          "1:closed while loading UITips#" + std::to_string(b),
                          "1:closed while loading UIPopup#" + std::to_string(c)}));
    EXPECT_TRUE(ui->AllLoadedUIForms().empty());
}

TEST_F(Forms, RefocusAndDepthChanges) {
    engine::ComponentTypes::Register<DepthHelper>("Test.DepthHelper");
    // Applies to groups added from here on. "Default" was made in SetUp and has no such helper,
    // which is why its later SetDepth(5) logs form depths but no "group depth 5".
    ui->SetGroupHelperType("Test.DepthHelper");
    ui->AddGroup("PopupHigh", 3);
    EXPECT_EQ(Take(), (Lines{"group depth 3"}));
    const int a = ui->OpenUIForm(kMain, "Default");
    const int b = ui->OpenUIForm(kTips, "Default");
    Frame();
    Take();
    ui->Refocus(ui->GetUIForm(a), std::string("x"));
    // All of this happens inside Refocus: the form rises from place 1 to 2 and is revealed, the
    // other sinks and is covered, and OnRefocus comes last, when the new order is in place.
    EXPECT_EQ(Take(), (Lines{"UIMain#1 depth 0/2", "UIMain#1 reveal", "UITips#2 depth 0/1", "UITips#2 cover",
                             "UIMain#1 refocus"}));
    // Forms() lists the top form first.
    EXPECT_EQ(ui->GetUIGroup("Default")->Forms(), (std::vector<UIForm*>{ui->GetUIForm(a), ui->GetUIForm(b)}));
    ui->GetUIGroup("Default")->SetDepth(5);
    EXPECT_EQ(Take(), (Lines{"UIMain#1 depth 5/2", "UITips#2 depth 5/1"}));
    ui->GetUIGroup("PopupHigh")->SetDepth(4);
    // The group holds no forms, so only its helper hears the change.
    EXPECT_EQ(Take(), (Lines{"group depth 4"}));
}

TEST_F(Forms, FailuresAndCallerErrors) {
    engine::LogCapture capture;
    // A bad asset still gets a serial id, and its failure comes later as an event. An unknown
    // group, in contrast, throws at the call.
    const int plain = ui->OpenUIForm("Assets/GameMain/Prefabs/UI/UIPlain.prefab", "Default");
    const int missing = ui->OpenUIForm("Assets/GameMain/Prefabs/UI/Nope.prefab", "Default");
    Frame();
    // Must stop the test on a mismatch, because the next lines index both entries.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("open failed UIPlain#" + std::to_string(plain) + ": "), std::string::npos)
        << log[0];
    EXPECT_NE(log[0].find("no form logic"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("open failed Nope#" + std::to_string(missing)), std::string::npos) << log[1];
    EXPECT_FALSE(ui->IsLoadingUIForm(plain));
    EXPECT_THROW(ui->OpenUIForm(kMain, "NoSuchGroup"), std::logic_error);
    // Adding an existing name returns false and leaves the group as it was, at depth 0 and not 9.
    EXPECT_FALSE(ui->AddGroup("Default", 9));
    EXPECT_EQ(ui->GetUIGroup("Default")->Depth(), 0);
}

TEST_F(Forms, ShutdownClosesAndRecyclesEveryInstance) {
    ui->OpenUIForm(kMain, "Default");
    ui->OpenUIForm(kTips, "Default");
    Frame();
    // Leaves one open and one pooled form, as shutdown treats them differently: the open one gets
    // a close flagged as shutdown and then a recycle, the pooled one only a recycle.
    ui->CloseUIForm(2);
    Take();
    // Called here and not left to TearDown, which detaches the hook list first. The ui pointer
    // must not be used after this.
    Framework::ResetForTests();
    EXPECT_EQ(Take(), (Lines{"UIMain#1 close(shutdown)", "UIMain#1 recycle", "UITips#2 recycle"}));
}

} // namespace
