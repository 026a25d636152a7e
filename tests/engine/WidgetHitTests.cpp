/*
 * Checks which widgets lie under a screen point and in what order. Most tests lay out overlapping
 * images at known offsets and compare the names from HitNames, topmost first. The others cover the
 * steps beneath that: the remembered type checks, the mapping between screen, canvas and widget
 * space through a camera, the pointer-over query for several fingers, and the canvas scale on
 * different screen sizes.
 */
#include <functional>

#include "WidgetFixture.h"
#include "engine/Camera.h"
#include "engine/KindTest.h"
#include "engine/RenderBackend.h"
#include "engine/Transform.h"
#include "engine/ui/UiMath.h"

using namespace engine;

namespace {
// Refuses the hit at whatever point it is asked about, so the object that carries it lets presses
// through.
class Veto : public ComponentT<Veto>, public IHitFilter {
public:
    bool AcceptsHit(glm::vec2, const Camera*) const override { return false; }
};

class HitTests : public WidgetTest {};
} // namespace

// The remembered answer of a kind test is per type: asked again, and in any order, each
// type still gets its own, as the cast gives it (a rect transform is a transform, a hit
// filter found through its second base).
TEST(KindTest, RemembersTheAnswerOfEachTypeApart) {
    Transform t;
    RectTransform rt;
    Veto veto;
    Image image;
    const Component* all[] = {&t, &rt, &veto, &image};
    // The first round can fill the remembered answers and the second reads them back, with the
    // types mixed in both so that a mix-up between them would show.
    for (int round = 0; round < 2; ++round)
        for (const Component* c : all) {
            EXPECT_EQ(IsKindOf<Transform>(*c), dynamic_cast<const Transform*>(c) != nullptr) << round;
            EXPECT_EQ(IsKindOf<IHitFilter>(*c), dynamic_cast<const IHitFilter*>(c) != nullptr) << round;
        }
    EXPECT_TRUE(IsKindOf<Transform>(rt));
    EXPECT_FALSE(IsKindOf<Transform>(veto));
    EXPECT_TRUE(IsKindOf<IHitFilter>(veto));
    EXPECT_FALSE(IsKindOf<IHitFilter>(rt));
}

TEST_F(HitTests, TopMostFirstByCanvasOrderThenDrawOrder) {
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* high = MakeCanvas("High", 10);
    MakeImage(low, "Back");
    MakeImage(high, "Front");
    MakeImage(high, "Later", {50.f, 0.f}); // later sibling: drawn over Front
    // Images are 200 px wide. Front and Back span -100 to 100 and Later spans -50 to 150, so 60 px
    // right of the centre meets all three, while 80 px left of it misses Later.
    EXPECT_EQ(HitNames(kCentre + glm::vec2(60.f, 0.f)), (std::vector<std::string>{"Later", "Front", "Back"}));
    EXPECT_EQ(HitNames(kCentre - glm::vec2(80.f, 0.f)), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_TRUE(HitNames(kCentre + glm::vec2(0.f, 300.f)).empty());

    low->Get<Canvas>()->sortOrder = 20;
    EXPECT_EQ(HitNames(kCentre)[0], "Back");
    // A nested canvas sorting on its own lifts its subtree above its parent's order.
    GameObject* nested = MakeRect(high, "Nested", {}, {400.f, 400.f});
    nested->AddComponent<Canvas>();
    nested->AddComponent<HitTester>();
    MakeImage(nested, "Popup");
    // Without this the order of 30 set below would have no effect, as the last check on this
    // canvas shows.
    nested->Get<Canvas>()->ownSorting = true;
    nested->Get<Canvas>()->sortOrder = 30;
    EXPECT_EQ(HitNames(kCentre)[0], "Popup");
    nested->Get<Canvas>()->ownSorting = false; // now drawn inside High, after its images
    // Popup falls back to High's order of 10, which puts it under Back at 20. Within High it still
    // comes before Later and Front, because it is drawn after them.
    EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"Back", "Popup", "Later", "Front"}));

    // The back end walks the same order, once a test asks it to build its draw lists.
    auto* backend = dynamic_cast<NullBackend*>(&rt->Backend());
    ASSERT_NE(backend, nullptr);
    Frame();
    EXPECT_TRUE(backend->LastCanvases().empty());
    backend->RecordDrawLists(true);
    Frame();
    // Listed in drawing order, back to front, which is the reverse of the hit order. Nested has no
    // entry of its own now that it is drawn inside High.
    EXPECT_EQ(backend->LastCanvases(), (std::vector<std::string>{"High", "Low"}));
    // Back, Front, Later and Popup.
    EXPECT_EQ(backend->LastGraphicCount(), 4);
}

TEST_F(HitTests, GraphicsThatMustNotTakeTheHit) {
    struct Case {
        const char* name;
        // Changes one thing about the top widget or its parents before the hit test; panel sits
        // between canvas and top.
        std::function<void(GameObject* canvas, GameObject* panel, Image* top)> setup;
        bool topHit;
    };
    const Case cases[] = {
        {"plain", [](GameObject*, GameObject*, Image*) {}, true},
        {"fade group that blocks nothing",
         [](GameObject*, GameObject* panel, Image*) { panel->AddComponent<FadeGroup>()->blocksHits = false; },
         false},
        {"non-blocking group above the canvas root",
         [](GameObject* canvas, GameObject*, Image*) {
             canvas->AddComponent<FadeGroup>()->blocksHits = false;
         },
         false},
        {"inner group ignoring the parents",
         [](GameObject*, GameObject* panel, Image* top) {
             panel->AddComponent<FadeGroup>()->blocksHits = false;
             // A new group blocks hits by default, and ignoreParents cuts it off from the panel's
             // setting, so the image can be hit again.
             auto* g = top->gameObject()->AddComponent<FadeGroup>();
             g->ignoreParents = true;
         },
         true},
        {"transparent but blocking",
         [](GameObject*, GameObject* panel, Image*) { panel->AddComponent<FadeGroup>()->alpha = 0.f; }, true},
        {"not a press target", [](GameObject*, GameObject*, Image* top) { top->hitTarget = false; }, false},
        {"disabled graphic", [](GameObject*, GameObject*, Image* top) { top->SetEnabled(false); }, false},
        {"inactive object", [](GameObject*, GameObject*, Image* top) { top->gameObject()->SetActive(false); },
         false},
        {"canvas without hit tester",
         [](GameObject* canvas, GameObject*, Image*) { canvas->Get<HitTester>()->SetEnabled(false); }, false},
        {"switched-off canvas",
         [](GameObject* canvas, GameObject*, Image*) { canvas->Get<Canvas>()->SetEnabled(false); }, false},
        {"outside the enclosing mask",
         [](GameObject*, GameObject* panel, Image*) {
             panel->AddComponent<RectMask>();
             panel->GetAll<RectTransform>()[0]->SetSizeOffset({20.f, 20.f}); // the point is 50 px right
         },
         false},
        {"scaled to zero",
         [](GameObject*, GameObject*, Image* top) { top->transform()->SetLocalScale(glm::vec3(0.f)); },
         false},
        {"parent flattened on one axis",
         [](GameObject*, GameObject* panel, Image*) {
             panel->transform()->SetLocalScale({1.f, 0.f, 1.f});
         },
         false},
        {"vetoed by a hit filter",
         [](GameObject*, GameObject*, Image* top) { top->gameObject()->AddComponent<Veto>(); }, false},
    };
    // Within the half width of 100 px of both images, but off the centre on purpose: an image
    // scaled to 0 shrinks to the centre, and the small mask reaches just 10 px from it.
    const glm::vec2 point = kCentre + glm::vec2(50.f, 0.f);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = Scenes::Create(c.name);
        GameObject* under = MakeCanvas("UnderCanvas", 0, scene);
        MakeImage(under, "Under");
        GameObject* canvas = MakeCanvas("TopCanvas", 5, scene);
        GameObject* panel = MakeRect(canvas, "Panel", {}, {400.f, 400.f});
        Image* top = MakeImage(panel, "Top");
        c.setup(canvas, panel, top);
        auto hits = HitNames(point);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits[0], c.topHit ? "Top" : "Under");
        // The lower canvas is left alone by the setups, so its image must still be found last,
        // whether or not the top one is.
        EXPECT_EQ(hits.back(), "Under");
        Scenes::Unload(scene);
    }
}

TEST_F(HitTests, CameraCanvasesAreHitThroughTheirCamera) {
    GameObject* camObj = GameObject::Create("UICamera");
    camObj->transform()->SetPosition({0.f, 0.f, -500.f});
    auto* cam = camObj->AddComponent<Camera>();
    cam->ortho = true;
    cam->orthoSize = 9.6f;
    GameObject* canvasObj = MakeCanvas("Forms");
    auto* canvas = canvasObj->Get<Canvas>();
    canvas->mode = CanvasMode::ScreenCamera;
    canvas->camera = cam;
    // No frame runs in this test, so the new mode and camera have to be applied by hand before
    // anything is measured.
    canvas->Refresh();
    Image* img = MakeImage(canvasObj, "Icon", {200.f, -300.f}, {100.f, 100.f});

    // The canvas fills the camera's view; widget space maps to screen pixels one to one
    // at the reference resolution.
    auto* rt0 = canvasObj->Get<RectTransform>();
    EXPECT_EQ(rt0->Size(), glm::vec2(1080.f, 1920.f));
    glm::vec2 screen = UiMath::WorldToScreen(cam, img->transform()->position());
    // 540 + 200 = 740 across and 960 - 300 = 660 up.
    EXPECT_NEAR(screen.x, 740.f, 1e-2f);
    EXPECT_NEAR(screen.y, 660.f, 1e-2f);
    EXPECT_EQ(HitNames({740.f, 660.f}), (std::vector<std::string>{"Icon"}));
    glm::vec2 local;
    ASSERT_TRUE(UiMath::ScreenToLocal(*img->rectTransform(), {760.f, 650.f}, cam, local));
    // Measured from the icon's centre: 760 - 740 = 20 and 650 - 660 = -10.
    EXPECT_NEAR(local.x, 20.f, 1e-2f);
    EXPECT_NEAR(local.y, -10.f, 1e-2f);
    glm::vec2 canvasPoint;
    ASSERT_TRUE(UiMath::ScreenToCanvas(*canvas, {540.f, 960.f}, canvasPoint));
    EXPECT_NEAR(glm::length(canvasPoint), 0.f, 1e-3f);

    // A disabled camera draws nothing, so its canvas takes no hits.
    cam->SetEnabled(false);
    EXPECT_TRUE(HitNames({740.f, 660.f}).empty());
    // A ray parallel to the widget plane misses.
    cam->SetEnabled(true);
    // Turned 90 degrees about the vertical axis, the icon stands edge on to the camera's view.
    img->transform()->SetEuler({0.f, 90.f, 0.f});
    EXPECT_FALSE(UiMath::ScreenToLocal(*img->rectTransform(), {740.f, 660.f}, cam, local));
    // A miss also resets the output, which still held 20, -10 from the earlier call.
    EXPECT_EQ(local, glm::vec2(0.f));
}

TEST_F(HitTests, PointerOverWidgetFollowsThePrimaryPointer) {
    GameObject* canvas = MakeCanvas("Main");
    MakeImage(canvas, "Bar", {0.f, -800.f}, {1080.f, 200.f});
    // The bar covers the full width from 60 to 260 px above the bottom edge. Finger 0 goes down on
    // it, and finger 1 on the empty centre in the same frame.
    in.Press(Next(), kCentre + glm::vec2(0.f, -800.f)).Press(Next(), kCentre, 1);
    Frame();
    EXPECT_TRUE(EventSystem::PointerOverWidget());
    EXPECT_TRUE(EventSystem::PointerOverWidget(0));
    EXPECT_FALSE(EventSystem::PointerOverWidget(1));
    EXPECT_FALSE(EventSystem::PointerOverWidget(7));
    // Finger 0 is still down from its press on the bar, yet the answer follows where it is now.
    in.Move(Next(), kCentre, 0);
    Frame();
    EXPECT_FALSE(EventSystem::PointerOverWidget());
}

TEST_F(HitTests, ScaleKeepsTheReferenceInsideEveryScreen) {
    struct Case {
        int w, h;
        float scale;
        glm::vec2 size;
    };
    // The scale is the smaller of w / 1080 and h / 1920, and the canvas size is the screen divided
    // by it. For 1536 x 2048 the ratios are about 1.42 and 1.07; the second wins and gives 1440 x
    // 1920. So the canvas may grow beyond the reference on one axis but does not drop below it.
    const Case cases[] = {{1080, 1920, 1.f, {1080.f, 1920.f}},
                          {1080, 2340, 1.f, {1080.f, 2340.f}},
                          {1536, 2048, 2048.f / 1920.f, {1440.f, 1920.f}},
                          {540, 960, 0.5f, {1080.f, 1920.f}}};
    GameObject* canvas = MakeCanvas("Root");
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        rt->Backend().Resize(c.w, c.h);
        // The canvas takes up the new screen size when a frame runs.
        Frame();
        EXPECT_FLOAT_EQ(canvas->Get<Canvas>()->ScaleFactor(), c.scale);
        glm::vec2 size = canvas->Get<RectTransform>()->Size();
        EXPECT_NEAR(size.x, c.size.x, 1e-2f);
        EXPECT_NEAR(size.y, c.size.y, 1e-2f);
        // The canvas corners land on the screen corners.
        auto corners = canvas->Get<RectTransform>()->WorldCorners();
        // Corner 0 is the bottom left and corner 2 the top right, so these two pin down the whole
        // rectangle.
        EXPECT_NEAR(corners[0].x, 0.f, 1e-2f);
        EXPECT_NEAR(corners[2].x, float(c.w), 1e-2f);
        EXPECT_NEAR(corners[2].y, float(c.h), 1e-2f);
    }
}
