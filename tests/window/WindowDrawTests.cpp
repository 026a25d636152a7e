// What the window draws where, and what a click fed as SDL events at a drawn centre does:
// projection through each kind of camera, draw order against hit order, clicks on form
// and world buttons, typing into a field, and a resize.
#include "WindowTestSupport.h"

#include <cmath>
#include <map>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine_sdl/WindowInput.h"
#include "engine_sdl/WindowLoop.h"

namespace {

SDL_Event MouseButton(Uint32 type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(std::lround(at.x));
    e.button.y = int(std::lround(at.y));
    return e;
}
SDL_Event MouseMotion(glm::vec2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = int(std::lround(at.x));
    e.motion.y = int(std::lround(at.y));
    return e;
}

// A surface with the window's input step as the input source.
class WindowDraw : public SurfaceTest {
protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        auto source = std::make_unique<engine_sdl::WindowInput>();
        input = source.get();
        input->SetMapping(backend->Mapping());
        engine::Input::SetSource(std::move(source));
    }
    void TearDown() override {
        engine::Input::SetSource(nullptr);
        SurfaceTest::TearDown();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            rt->Step(1.f / 60.f);
    }
    static engine::Camera* MakeCamera(glm::vec3 at, glm::vec3 euler, bool ortho) {
        engine::GameObject* o = engine::GameObject::Create("Camera");
        o->transform()->SetPosition(at);
        o->transform()->SetEuler(euler);
        auto* c = o->AddComponent<engine::Camera>();
        c->fov = 60.f;
        c->ortho = ortho;
        c->orthoSize = 5.f;
        return c;
    }
    // A small box drawn at a world point (its shape is too small to carry its name).
    static engine::GameObject* Dot(glm::vec3 at, float size = 0.1f) {
        engine::GameObject* o = engine::GameObject::Create("Dot");
        o->transform()->SetPosition(at);
        o->AddComponent<engine::MeshRenderer>();
        o->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(size));
        return o;
    }
    // Centre of the pixels that differ from the clear colour, in picture pixels (top-left
    // origin); false when there are none.
    bool InkCentre(glm::vec2& centre) const {
        double sx = 0, sy = 0;
        long n = 0;
        for (int y = 0; y < backend->CapturedHeight(); ++y)
            for (int x = 0; x < backend->CapturedWidth(); ++x)
                if (!Near(At(x, backend->CapturedHeight() - 1 - y), engine_sdl::SdlBackend::kClear)) {
                    sx += x + 0.5;
                    sy += y + 0.5;
                    ++n;
                }
        if (n == 0) return false;
        centre = {float(sx / double(n)), float(sy / double(n))};
        return true;
    }
    // The drawn polygon of a colour: the centre of its bounds in engine pixels.
    glm::vec2 DrawnCentre(glm::vec4 color) const {
        const engine::RenderList& l = backend->LastList();
        for (const engine::DrawCmd& c : l.cmds)
            if (c.op == engine::DrawOp::Polygon && c.color == color && c.count > 0) {
                glm::vec2 lo = l.points[c.first], hi = lo;
                for (uint32_t i = 1; i < c.count; ++i) {
                    lo = glm::min(lo, l.points[c.first + i]);
                    hi = glm::max(hi, l.points[c.first + i]);
                }
                return (lo + hi) * 0.5f;
            }
        ADD_FAILURE() << "no polygon of that colour";
        return glm::vec2(-1.f);
    }
    // A press and a release of the left button at an engine point, as SDL reports them.
    void Click(glm::vec2 engine) {
        const glm::vec2 window{engine.x, float(backend->Height()) - engine.y};
        input->Feed(MouseMotion(window));
        Step();
        input->Feed(MouseButton(SDL_MOUSEBUTTONDOWN, window));
        Step();
        input->Feed(MouseButton(SDL_MOUSEBUTTONUP, window));
        Step();
    }

    engine_sdl::WindowInput* input = nullptr;
};

struct ProjectionCase {
    const char* name;
    glm::vec3 camera, euler;
    bool ortho;
    glm::vec3 point;
};

void PrintTo(const ProjectionCase& c, std::ostream* os) {
    *os << c.name;
}

class Projection : public WindowDraw, public ::testing::WithParamInterface<ProjectionCase> {};

// The drawn centre of a point is where the camera math puts it, y flipped for the
// picture; a point behind the camera, and a shape reaching behind it, draw nothing.
TEST_P(Projection, APointIsDrawnWhereTheCameraPutsIt) {
    const ProjectionCase& c = GetParam();
    engine::Camera* cam = MakeCamera(c.camera, c.euler, c.ortho);
    engine::GameObject* dot = Dot(c.point);
    Draw();
    const glm::vec3 s = cam->WorldToScreen(c.point);
    glm::vec2 centre;
    ASSERT_TRUE(InkCentre(centre));
    EXPECT_NEAR(centre.x, s.x, 1.f);
    EXPECT_NEAR(centre.y, float(kH) - s.y, 1.f);

    const glm::vec3 back = cam->transform()->position() - cam->transform()->forward() * 2.f;
    dot->transform()->SetPosition(back);
    Draw();
    EXPECT_FALSE(InkCentre(centre)) << "behind the camera";
    dot->transform()->SetPosition(cam->transform()->position() + cam->transform()->forward() * 0.5f);
    dot->Get<engine::BoxCollider>()->SetSize(glm::vec3(2.f)); // reaches behind the near plane
    Draw();
    EXPECT_FALSE(InkCentre(centre)) << "across the near plane";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Projection,
    ::testing::Values(ProjectionCase{"perspective_level", {0, 0, -10}, {0, 0, 0}, false, {1.5f, -0.8f, 0}},
                      ProjectionCase{
                          "perspective_pitch_45", {0, 10, -10}, {45, 0, 0}, false, {-1.2f, 0.5f, 0.7f}},
                      ProjectionCase{"orthographic", {0, 0, -10}, {0, 0, 0}, true, {-1.7f, 2.3f, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// Overlapping siblings, a nested canvas that sorts on its own above a later canvas, and
// a group that lets hits through: what is drawn last is hit first, and the group's
// graphic is drawn but never hit.
TEST_F(WindowDraw, DrawOrderIsTheReverseOfHitOrder) {
    const std::map<std::string, glm::vec4> colours = {{"Back", {1, 0, 0, 1}},
                                                      {"Front", {0, 1, 0, 1}},
                                                      {"Ghost", {0.5f, 0.5f, 0.5f, 1}},
                                                      {"Cover", {1, 1, 0, 1}},
                                                      {"Popup", {0, 0, 1, 1}}};
    auto* forms = Canvas("Forms", 0);
    auto* back = Img(forms, "Back", {0, 0}, {200, 200}, colours.at("Back"));
    auto* popup = Rect(back->gameObject(), "PopupCanvas", {0, 0}, {100, 100});
    auto* own = popup->AddComponent<engine::Canvas>();
    own->ownSorting = true;
    own->sortOrder = 10;
    popup->AddComponent<engine::HitTester>();
    Img(popup, "Popup", {0, 0}, {100, 100}, colours.at("Popup"));
    Img(forms, "Front", {0, 0}, {160, 160}, colours.at("Front"));
    auto* group = Rect(forms, "Group", {0, 0}, {120, 120});
    group->AddComponent<engine::FadeGroup>()->blocksHits = false;
    Img(group, "Ghost", {0, 0}, {120, 120}, colours.at("Ghost"));
    Img(Canvas("Top", 5), "Cover", {0, 0}, {140, 140}, colours.at("Cover"));
    Draw();

    std::vector<std::string> drawn;
    for (const engine::DrawCmd& c : backend->LastList().cmds)
        for (auto& [name, colour] : colours)
            if (c.op == engine::DrawOp::Polygon && c.color == colour) drawn.push_back(name);
    EXPECT_EQ(drawn, (std::vector<std::string>{"Back", "Front", "Ghost", "Cover", "Popup"}));
    std::vector<std::string> hit;
    for (const engine::WidgetHit& h : engine::EventSystem::HitTestAll({270, 480}))
        hit.push_back(h.object->name());
    EXPECT_EQ(hit, (std::vector<std::string>{"Popup", "Cover", "Front", "Back"}));
    EXPECT_TRUE(Near(At(270, 480), {0, 0, 255, 255}));
}

// One click at the drawn centre of a form button and of a button on a world canvas
// seen through a perspective camera runs each listener once.
TEST_F(WindowDraw, AClickAtADrawnCentreRunsTheButtonOnce) {
    auto* forms = Canvas("Forms");
    auto* formButton = Img(forms, "FormButton", {-200, 300}, {240, 120}, {0.2f, 0.6f, 0.9f, 1});
    int formClicks = 0;
    formButton->gameObject()->AddComponent<engine::Button>()->OnClick().Add([&] { ++formClicks; });

    engine::Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, false);
    engine::GameObject* world = engine::GameObject::Create("WorldCanvas");
    auto* worldRect = world->UseTransform<engine::RectTransform>();
    auto* canvas = world->AddComponent<engine::Canvas>();
    canvas->mode = engine::CanvasMode::World;
    canvas->camera = cam;
    world->AddComponent<engine::HitTester>();
    worldRect->SetSizeOffset({400, 300});
    world->transform()->SetPosition({1.f, -2.f, 0.f});
    world->transform()->SetLocalScale(glm::vec3(0.01f));
    auto* worldButton = Img(world, "WorldButton", {50, 20}, {200, 100}, {0.9f, 0.5f, 0.1f, 1});
    int worldClicks = 0;
    worldButton->gameObject()->AddComponent<engine::Button>()->OnClick().Add([&] { ++worldClicks; });

    Step();
    const glm::vec2 formCentre = DrawnCentre(formButton->color);
    const glm::vec2 worldCentre = DrawnCentre(worldButton->color);
    Click(formCentre);
    EXPECT_EQ(formClicks, 1);
    EXPECT_EQ(worldClicks, 0);
    Click(worldCentre);
    EXPECT_EQ(formClicks, 1);
    EXPECT_EQ(worldClicks, 1);
    Step(5);
    EXPECT_EQ(formClicks + worldClicks, 2);
}

// Typed "12" and Enter in a field focused by a click reach its end-of-edit listener.
TEST_F(WindowDraw, TypedTextAndEnterEndTheEditOfAFocusedField) {
    auto* forms = Canvas("Forms");
    auto* box = Img(forms, "Count", {0, 0}, {400, 100}, {0.3f, 0.3f, 0.3f, 1});
    auto* field = box->gameObject()->AddComponent<engine::InputField>();
    auto* label = Rect(box->gameObject(), "Text", {0, 0}, {380, 90})->AddComponent<engine::Text>();
    label->fontSize = 40;
    field->textComponent = label;
    std::vector<std::string> ended;
    field->OnEndEdit().Add([&](const std::string& text) { ended.push_back(text); });
    Step();
    Click(DrawnCentre(box->color));
    ASSERT_TRUE(field->IsFocused());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "12");
    input->Feed(text);
    Step();
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.sym = SDLK_RETURN;
    input->Feed(enter);
    enter.type = SDL_KEYUP;
    input->Feed(enter);
    Step();
    EXPECT_EQ(ended, (std::vector<std::string>{"12"}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(label->text(), "12");
}

// Wider: a full-screen form still covers every pixel and the view's centre is the
// picture's centre.
TEST_F(WindowDraw, AResizedWindowKeepsTheFormFullAndTheViewCentred) {
    auto* forms = Canvas("Forms");
    auto* cover = Rect(forms, "Cover", {0, 0}, {0, 0});
    cover->UseTransform<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    cover->AddComponent<engine::Image>()->color = {1, 0, 0, 1};
    engine::Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, false);
    engine_sdl::WindowEvents events(*rt, *backend, *input);
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 720;
    resize.window.data2 = 960;
    events.Apply(resize);
    ASSERT_EQ(engine::Screen::Width(), 720);
    Draw();
    EXPECT_EQ(backend->CapturedWidth(), 720);
    EXPECT_EQ(Count({255, 0, 0, 255}, 0, 0, 720, 960), 720 * 960);
    const glm::vec3 centre = cam->WorldToScreen(glm::vec3(0, 0, 5));
    EXPECT_NEAR(centre.x, 360.f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.f, 1e-3f);
    // Drawn there too, once the form is gone.
    cover->SetActive(false);
    Dot({0, 0, 5});
    Draw();
    glm::vec2 ink;
    ASSERT_TRUE(InkCentre(ink));
    EXPECT_NEAR(ink.x, 360.f, 1.f);
    EXPECT_NEAR(ink.y, 480.f, 1.f);
}

} // namespace
