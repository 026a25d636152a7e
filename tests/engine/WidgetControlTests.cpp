/*
 * Drives buttons, scroll views, toggles, sliders, text fields, dropdowns and hover hooks with
 * scripted input and checks what their listeners report. A test builds its widgets, queues input
 * for frames that have not run yet, steps the runtime with Frame and then compares a log.
 * Listeners append in call order, so one comparison covers which callbacks ran, how often and in
 * what sequence. Entries stay in the fixture's log until it is cleared, so a check after a second
 * step also sees those of the first unless the test clears it between them.
 */
#include <functional>

#include "WidgetFixture.h"
#include "engine/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {
class Controls_ : public WidgetTest {
protected:
    // A form (canvas) with a button in the middle; counts clicks.
    Button* MakeButton(GameObject* canvas, const std::string& name = "Button", glm::vec2 offset = {}) {
        // The image is the area that takes the press. At 200 by 100 px it covers points up to 100
        // px sideways and 50 px up or down from its centre.
        Image* img = MakeImage(canvas, name, offset, {200.f, 100.f});
        auto* b = img->gameObject()->AddComponent<Button>();
        b->OnClick().Add([this, name] { log.push_back("click " + name); });
        return b;
    }
    std::vector<std::string> log;
};

// Records the pointer calls an object receives.
class Probe : public ComponentT<Probe>,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler {
public:
    // Not owned. Set it before the first pointer event, because the handlers use it without a null
    // check.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEvent&) override { log->push_back("down " + gameObject()->name()); }
    void OnPointerUp(PointerEvent&) override { log->push_back("up " + gameObject()->name()); }
    void OnPointerClick(PointerEvent&) override { log->push_back("click " + gameObject()->name()); }
};
} // namespace

TEST_F(Controls_, ClickNeedsDownAndUpOnTheSameButtonWithoutDrag) {
    const glm::vec2 on = kCentre, off = kCentre + glm::vec2(0.f, 400.f);
    struct Case {
        const char* name;
        // Queues the input, starting at the given frame, which must not have run yet.
        std::function<void(ScriptedInput&, int64_t)> script;
        std::function<void(Button*)> setup;
        int clicks;
    };
    auto none = [](Button*) {};
    const Case cases[] = {
        {"tap", [&](ScriptedInput& s, int64_t f) { s.Tap(f, on, 1); }, none, 1},
        {"tap within one frame", [&](ScriptedInput& s, int64_t f) { s.Tap(f, on, 0); }, none, 1},
        {"small wobble", [&](ScriptedInput& s, int64_t f) { s.Drag(f, on, on + glm::vec2(6.f, 0.f), 3); },
         none, 1},
        {"drag away and back",
         [&](ScriptedInput& s, int64_t f) {
             // Moving 40 px turns the press into a drag, and coming back does not undo that, so
             // the release on the button gives no click. The 6 px wobble above stays under the
             // threshold.
             s.Press(f, on).Move(f + 1, on + glm::vec2(40.f, 0.f)).Release(f + 2, on);
         },
         none, 0},
        {"release elsewhere", [&](ScriptedInput& s, int64_t f) { s.Press(f, on).Release(f + 1, off); }, none,
         0},
        {"press elsewhere", [&](ScriptedInput& s, int64_t f) { s.Press(f, off).Release(f + 1, on); }, none,
         0},
        {"release on the label", [&](ScriptedInput& s, int64_t f) { s.Tap(f, on + glm::vec2(30.f, 0.f), 1); },
         [](Button* b) {
             // The label spans 10 to 50 px right of the centre, so the tap at 30 px lands on it.
             // It has no click handler of its own, and the button above it gets the click.
             MakeImage(b->gameObject(), "Label", {30.f, 0.f}, {40.f, 40.f});
         },
         1},
        {"not interactable", [&](ScriptedInput& s, int64_t f) { s.Tap(f, on, 1); },
         [](Button* b) { b->SetInteractable(false); }, 0},
        {"group not interactable", [&](ScriptedInput& s, int64_t f) { s.Tap(f, on, 1); },
         [](Button* b) { b->gameObject()->parent()->AddComponent<FadeGroup>()->interactable = false; }, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Scene* scene = Scenes::Create(c.name);
        Button* b = MakeButton(MakeCanvas("Form", 0, scene));
        c.setup(b);
        c.script(in, Next());
        // Has to reach past the last queued frame of the longest script, or a release would still
        // be waiting when the checks run.
        Frame(5);
        EXPECT_EQ(int(log.size()), c.clicks);
        EXPECT_FALSE(b->IsPressed()); // the up always reaches the object that took the down
        Scenes::Unload(scene);
    }
}

// A tips box tweened to scale 0 stays active over its form: it must not swallow the taps.
TEST_F(Controls_, ButtonScaledToZeroLetsTapsThrough) {
    GameObject* form = MakeCanvas("Form");
    MakeButton(form, "Below");
    Button* over = MakeButton(form, "Over");
    const std::vector<std::string> expected[] = {{"click Over"}, {"click Below"}, {"click Over"}};
    const float scales[] = {1.f, 0.f, 1.f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(scales[i]);
        log.clear();
        over->transform()->SetLocalScale(glm::vec3(scales[i]));
        // Inside both buttons at full size, yet off the centre, the point to which Over shrinks at
        // scale 0.
        in.Tap(Next(), kCentre + glm::vec2(30.f, 20.f), 1);
        Frame(3);
        EXPECT_EQ(log, expected[i]);
    }
}

TEST_F(Controls_, ListenersRunInAddOrderAndChangesApplyToTheNextClick) {
    Button* b = MakeButton(MakeCanvas("Form"));
    b->OnClick().Clear();
    // Receives the id that Add returns further down. The first listener captures it by reference,
    // so it sees the real id at click time; setting it to 0 there makes the change happen once.
    int second = -1;
    b->OnClick().Add([&] {
        log.push_back("first");
        if (second > 0) {
            // Changing the list while it is being run affects the next click: second still runs
            // this time, and third has to wait.
            b->OnClick().Remove(second);
            second = 0;
            b->OnClick().Add([&] { log.push_back("third"); });
        }
    });
    second = b->OnClick().Add([&] { log.push_back("second"); });
    // With f as the next frame, the taps cover f to f + 1 and f + 3 to f + 4. Frame(2) ends after
    // the first click, and Frame(3) then runs f + 2 to f + 4.
    in.Tap(Next(), kCentre, 1).Tap(Next() + 3, kCentre, 1);
    Frame(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    Frame(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first", "third"}));
}

TEST_F(Controls_, HandlerThatDestroysItsFormMidDispatch) {
    struct Case {
        const char* name;
        bool unloadNow; // unload the form's scene inside the click instead of a deferred destroy
    };
    for (Case c : {Case{"deferred destroy", false}, Case{"scene unloaded at once", true}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        Scene* scene = Scenes::Create(std::string("Form ") + c.name);
        GameObject* form = MakeCanvas("Form", 0, scene);
        Button* close = MakeButton(form, "Close");
        close->OnClick().Add([&, form, scene] {
            log.push_back("close");
            if (c.unloadNow)
                Scenes::Unload(scene);
            else
                Destroy(form);
        });
        // Must still run although the listener before it has just destroyed the form or unloaded
        // its scene.
        close->OnClick().Add([&] { log.push_back("second listener"); });
        // A further click handler on the same object must not run once its form is going.
        close->gameObject()->AddComponent<Probe>()->log = &log;
        // Tells whether the form still exists without touching the raw pointer, which dangles once
        // the form is gone.
        Ref<GameObject> formRef(form);
        in.Tap(Next(), kCentre, 1).Tap(Next() + 3, kCentre, 1);
        Frame(2);
        // The probe and the listener from MakeButton write the same click text. The one entry here
        // is the listener's, so a second one would mean that the probe was still called after the
        // form was given up.
        EXPECT_EQ(log, (std::vector<std::string>{"down Close", "up Close", "click Close", "close",
                                                 "second listener"}));
        EXPECT_FALSE(formRef.IsAlive());
        Frame(3); // the second tap lands on nothing
        EXPECT_EQ(log.size(), 5u);
        EXPECT_EQ(EventSystem::Current()->Pressed(), nullptr);
        // In the other case the click has already unloaded the scene, so its pointer must not be
        // used again.
        if (!c.unloadNow) Scenes::Unload(scene);
    }
}

TEST_F(Controls_, DragInsideAScrollViewScrollsInsteadOfClicking) {
    GameObject* canvas = MakeCanvas("Form");
    GameObject* view = MakeRect(canvas, "Scroll View", {}, {600.f, 600.f});
    auto* scroll = view->AddComponent<ScrollView>();
    view->AddComponent<Image>();
    scroll->horizontal = false;
    scroll->movement = ScrollMovement::Clamped;
    // Without coasting after the release, the end position follows from the pointer's path alone
    // and can be compared with fixed numbers.
    scroll->inertia = false;
    GameObject* content = MakeRect(view, "Content", {}, {600.f, 1800.f});
    auto* crt = content->GetAll<RectTransform>()[0];
    // With the pivot on the top edge, anchorPos().y is the height of the content's top above the
    // view's centre; 300 is half of the view's 600.
    crt->SetPivot({0.5f, 1.f});
    crt->SetAnchorPos({0.f, 300.f}); // top edge on the view's top edge
    scroll->content = crt;
    Button* b = MakeButton(content, "Cell", {0.f, -250.f});
    (void)b;
    glm::vec2 start = kCentre + glm::vec2(0.f, 50.f);
    in.Drag(Next(), start, start + glm::vec2(0.f, 200.f), 4);
    Frame(5);
    EXPECT_TRUE(log.empty());
    // The drag begins where the pointer crossed the threshold (50 px up), so the content
    // follows the remaining 150 px without jumping.
    EXPECT_NEAR(crt->anchorPos().y, 450.f, 1e-3f);
    EXPECT_FALSE(scroll->IsDragging());
    // Dragging down past the top is stopped by clamped movement.
    in.Drag(Next(), start, start - glm::vec2(0.f, 700.f), 4);
    Frame(5);
    // Following the pointer all the way would take the content from 450 to below 300 and open a
    // gap above it; the clamp stops it at 300.
    EXPECT_NEAR(crt->anchorPos().y, 300.f, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPos().y, 1.f, 1e-4f);
    scroll->SetNormalizedPos({0.f, 0.f});
    // Position 0 is the bottom end. The content is 1800 - 600 = 1200 px taller than the view, so
    // its top edge moves to 300 + 1200 = 1500.
    EXPECT_NEAR(crt->anchorPos().y, 1500.f, 1e-3f);
}

TEST_F(Controls_, ToggleGroupTurnsOthersOffFirstThenRunsItsOwn) {
    GameObject* canvas = MakeCanvas("Tabs");
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        std::string name = "Toggle0" + std::to_string(i + 1);
        Image* img = MakeImage(canvas, name, {float(i) * 250.f - 250.f, 0.f}, {200.f, 100.f});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        t->SetGroup(group);
        t->OnChanged().Add([this, name](bool on) { log.push_back(name + (on ? " on" : " off")); });
        toggles.push_back(t);
    }
    toggles[0]->SetOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Toggle01 on"}));
    log.clear();
    toggles[2]->SetOn(true); // at once, no frame needed
    // A listener that hears on can rely on the previous toggle having reported off already.
    EXPECT_EQ(log, (std::vector<std::string>{"Toggle01 off", "Toggle03 on"}));
    EXPECT_EQ(group->OnToggles(), (std::vector<Toggle*>{toggles[2]}));
    log.clear();
    toggles[2]->SetOn(true); // unchanged: nothing runs
    EXPECT_TRUE(log.empty());

    // A click on the lit toggle does nothing unless the group allows none.
    glm::vec2 lit = kCentre + glm::vec2(250.f, 0.f);
    in.Tap(Next(), lit, 1);
    Frame(2);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(toggles[2]->on());
    group->allowNone = true;
    in.Tap(Next(), lit, 1);
    Frame(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Toggle03 off"}));
    EXPECT_FALSE(group->AnyOn());
    log.clear();
    in.Tap(Next(), kCentre, 1);
    Frame(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Toggle02 on"}));

    // A disabled toggle leaves the group; silent sets run nothing but stay exclusive.
    toggles[1]->SetEnabled(false);
    EXPECT_EQ(group->Toggles(), (std::vector<Toggle*>{toggles[0], toggles[2]}));
    toggles[1]->SetEnabled(true);
    log.clear();
    // Toggle02 was lit by the last tap. It has to go off here too, and its listener must stay
    // quiet as well.
    toggles[0]->SetOnSilently(true);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(group->OnToggles(), (std::vector<Toggle*>{toggles[0]}));
}

TEST_F(Controls_, SliderClampsRoundsAndFollowsThePointer) {
    GameObject* canvas = MakeCanvas("Form");
    GameObject* sliderObj = MakeRect(canvas, "Slider", {}, {400.f, 40.f});
    sliderObj->AddComponent<Image>();
    GameObject* area = MakeRect(sliderObj, "Fill Area", {}, {400.f, 40.f});
    GameObject* fill = MakeRect(area, "Fill", {}, {0.f, 0.f});
    fill->AddComponent<Image>();
    auto* s = sliderObj->AddComponent<Slider>();
    s->fillRect = fill->GetAll<RectTransform>()[0];
    std::vector<float> seen;
    s->OnChanged().Add([&](float v) { seen.push_back(v); });
    s->SetRange(0.f, 10.f);
    s->SetValue(12.f);
    s->SetValue(10.f); // unchanged after the clamp
    EXPECT_EQ(seen, (std::vector<float>{10.f}));
    s->SetIntegers(true);
    s->SetValue(3.4f);
    EXPECT_EQ(s->value(), 3.f);
    // 3.4 rounds to 3, and 3 / 10 puts the right anchor at 0.3 of the 400 px area, which makes the
    // fill 120 px wide.
    EXPECT_EQ(s->fillRect->anchorMax().x, 0.3f);
    EXPECT_FLOAT_EQ(s->fillRect->Size().x, 120.f);
    seen.clear();
    // Press at three quarters, then drag to the left end.
    glm::vec2 at = kCentre + glm::vec2(100.f, 0.f);
    // Two steps of 200 px put the pointer at 100, -100 and -300 px from the centre of a slider
    // that spans -200 to 200. That gives fractions of 0.75, 0.25 and, clamped, 0; the halves round
    // up.
    in.Drag(Next(), at, at - glm::vec2(400.f, 0.f), 2);
    Frame(3);
    EXPECT_EQ(seen, (std::vector<float>{8.f, 3.f, 0.f})); // 7.5, 2.5 and 0, rounded
}

TEST_F(Controls_, InputFieldAndDropdown) {
    GameObject* canvas = MakeCanvas("Bag");
    Image* box = MakeImage(canvas, "Count", {});
    auto* field = box->gameObject()->AddComponent<InputField>();
    Text* label = MakeRect(box->gameObject(), "Text", {}, {200.f, 100.f})->AddComponent<Text>();
    label->hitTarget = false;
    field->textComponent = label;
    field->contentType = InputContent::Integer;
    // The filter turns "1a2" into "12", the limit cuts "34" to "3" for "123", and backspace leaves
    // "12". Without the limit the text would be "1234" and end as "123".
    field->characterLimit = 3;
    std::vector<std::string> ended;
    field->OnEndEdit().Add([&](const std::string& t) { ended.push_back(t); });
    in.Tap(Next(), kCentre, 1);
    in.Type(Next() + 2, "1a2")
        .Type(Next() + 3, "34")
        .KeyDown(Next() + 4, "backspace")
        .KeyDown(Next() + 5, "return");
    Frame(7);
    EXPECT_EQ(ended, (std::vector<std::string>{"12"}));
    EXPECT_EQ(label->text(), "12");
    EXPECT_FALSE(field->IsFocused());

    auto* dd = MakeImage(canvas, "Speed", {0.f, 300.f})->gameObject()->AddComponent<Dropdown>();
    dd->AddOptions({"x1", "x2", "x4"});
    std::vector<int> picked;
    dd->OnChanged().Add([&](int v) { picked.push_back(v); });
    // Clamped to the last of the three options, index 2, and reported. Setting 2 afterwards
    // changes nothing and so reports nothing.
    dd->SetValue(7);
    dd->SetValue(2);
    in.Tap(Next(), kCentre + glm::vec2(0.f, 300.f), 1);
    Frame(2);
    EXPECT_TRUE(dd->IsExpanded());
    dd->Select(0);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(picked, (std::vector<int>{2, 0}));
}

TEST_F(Controls_, HoverEntersAndExitsAlongTheChain) {
    GameObject* canvas = MakeCanvas("Form");
    Image* panel = MakeImage(canvas, "Panel", {}, {600.f, 600.f});
    Image* icon = MakeImage(panel->gameObject(), "Icon", {100.f, 0.f}, {100.f, 100.f});
    auto hook = [&](Image* img) {
        auto* h = img->gameObject()->AddComponent<PointerHooks>();
        std::string n = img->gameObject()->name();
        h->Add(PointerEventKind::Enter, [this, n](PointerEvent&) { log.push_back("enter " + n); });
        h->Add(PointerEventKind::Exit, [this, n](PointerEvent&) { log.push_back("exit " + n); });
    };
    hook(panel);
    hook(icon);
    int64_t f = Next();
    // The icon spans 50 to 150 px right of the centre, so the mouse goes from the panel to the
    // icon, back, and then out past the panel's half height of 300. Moving onto the icon does not
    // leave the panel, because the icon is its child.
    in.MouseMove(f, kCentre)
        .MouseMove(f + 1, kCentre + glm::vec2(100.f, 0.f))
        .MouseMove(f + 2, kCentre)
        .MouseMove(f + 3, kCentre + glm::vec2(0.f, 700.f));
    Frame(4);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Panel", "enter Icon", "exit Icon", "exit Panel"}));
    // Hooks for hover only do not take presses or drags.
    log.clear();
    // Spans 350 to 450 px above the centre, clear of the panel. Its cover has the same size and
    // takes the hit, but with hover hooks alone it leaves the press to the button, its parent.
    Button* b = MakeButton(canvas, "Under", {0.f, 400.f});
    hook(MakeImage(b->gameObject(), "Cover", {}, {200.f, 100.f}));
    in.MouseDown(Next(), kCentre + glm::vec2(0.f, 400.f))
        .MouseUp(Next() + 1, kCentre + glm::vec2(0.f, 400.f));
    Frame(2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Cover", "click Under"}));
}
