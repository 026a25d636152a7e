/*
 * Checks how cameras convert between world, viewport and screen positions, which camera counts as
 * the main one, and in what order cameras draw. Cameras are made in code or built from JSON, and
 * their state is then read directly, through the global camera queries, or from the draw lists the
 * null backend records. Overlay names from a document and object destruction take effect only as
 * frames run, so those tests step the runtime before looking at the result.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RenderBackend.h"
#include "engine/Scene.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"

using namespace engine;

namespace {
// The runtime is a member, so it exists before SetUp registers the component types, and each test
// gets a new one.
class Cameras_ : public ::testing::Test {
protected:
    void SetUp() override { RegisterEngineTypes(); }
    Camera* Make(const std::string& name, glm::vec3 pos, glm::vec3 euler) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(pos);
        o->transform()->SetEuler(euler);
        return o->AddComponent<Camera>();
    }
    Runtime rt;
};

// Compares each axis by itself, so a failure shows which one is off.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

// Takes each point to the screen and back under both projections and with a viewport covering the
// right half. The rotated, off-centre camera keeps swapped axes or a missing offset from
// cancelling out.
TEST_F(Cameras_, WorldScreenRoundTrip) {
    struct Case {
        const char* name;
        bool ortho;
        glm::vec4 viewport;
    };
    const Case cases[] = {{"perspective", false, {0, 0, 1, 1}},
                          {"orthographic", true, {0, 0, 1, 1}},
                          {"perspective, half viewport", false, {0.5f, 0.f, 0.5f, 1.f}}};
    const glm::vec3 points[] = {{0, 0, 0}, {3, -2, 5}, {-7, 4, 20}, {0.5f, 9, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = Make(c.name, {2, 30, -25}, {40, 15, 0});
        cam->ortho = c.ortho;
        cam->orthoSize = 9.6f;
        cam->viewport = c.viewport;
        for (auto& p : points) {
            glm::vec3 s = cam->WorldToScreen(p);
            // The z of a screen position is the depth along the view, and this is what makes the
            // way back to a single world point possible.
            ExpectNear(cam->ScreenToWorld(s), p, 1e-3f);
            // The ray gets x and y without the depth, so it can give back a line but not the
            // point. Projecting the point onto that line must return the point itself, which
            // relies on a unit-length direction.
            Ray ray = cam->ScreenRay({s.x, s.y});
            // The point lies on the ray through its own screen position.
            glm::vec3 along = ray.origin + ray.direction * glm::dot(p - ray.origin, ray.direction);
            ExpectNear(along, p, 1e-3f);
            glm::vec3 v = cam->WorldToViewport(p);
            ExpectNear(cam->ViewportToWorld(v), p, 1e-3f);
        }
    }
}

TEST_F(Cameras_, ProjectionMatchesScreenAndConventions) {
    Camera* cam = Make("cam", {0, 0, -10}, {0, 0, 0});
    // Straight ahead lands in the middle of the 1080 x 1920 screen, depth along the view.
    ExpectNear(cam->WorldToScreen({0, 0, 0}), {540.f, 960.f, 10.f}, 1e-3f);
    // Up is +y on screen (origin bottom left), right is +x.
    glm::vec3 upRight = cam->WorldToScreen({1, 1, 0});
    EXPECT_GT(upRight.x, 540.f);
    EXPECT_GT(upRight.y, 960.f);
    // The top edge of the view at depth d is d * tan(fov / 2) above the axis.
    float top = 10.f * std::tan(glm::radians(30.f));
    // With half the field of view at 30 degrees, the top is 10 * tan(30) = 5.77 units above the
    // axis, and that height must land on the screen's upper edge, 1920.
    EXPECT_NEAR(cam->WorldToScreen({0, top, 0}).y, 1920.f, 1e-2f);
    Ray centre = cam->ScreenRay({540.f, 960.f});
    ExpectNear(centre.direction, {0, 0, 1}, 1e-5f);
    // Rays start on the near plane, not at the camera's own position of z = -10.
    EXPECT_NEAR(centre.origin.z, -10.f + cam->near, 1e-4f);

    // A target texture replaces the screen as the output.
    cam->target = RenderTextures::Create("RenderTexture/SpecialAnt1", 256, 512);
    // The centre moves to half of 256 x 512, while the depth stays 10 because it doesn't depend on
    // the output size.
    ExpectNear(cam->WorldToScreen({0, 0, 0}), {128.f, 256.f, 10.f}, 1e-3f);
    // Resizing the screen while a target is set must not change the camera's rectangle; the new
    // size shows once the target is cleared.
    rt.Backend().Resize(1536, 2048);
    EXPECT_EQ(cam->PixelRect(), glm::vec4(0, 0, 256, 512));
    cam->target = nullptr;
    EXPECT_EQ(cam->PixelRect(), glm::vec4(0, 0, 1536, 2048));
}

TEST_F(Cameras_, MainIsTheFirstEnabledFlaggedCamera) {
    EXPECT_EQ(Cameras::Main(), nullptr);
    // First in the hierarchy but not flagged, so it must be passed over.
    Camera* plain = Make("Plain", {}, {});
    Camera* colony = Make("Main Camera", {}, {});
    Camera* showcase = Make("SpecialAnt_Camera", {}, {});
    colony->isMain = showcase->isMain = true;
    (void)plain;
    EXPECT_EQ(Cameras::Main(), colony);
    colony->SetEnabled(false);
    EXPECT_EQ(Cameras::Main(), showcase);
    // The object is switched off before the camera is enabled again, so the next check sees an
    // enabled camera on an inactive object.
    colony->gameObject()->SetActive(false);
    colony->SetEnabled(true);
    EXPECT_EQ(Cameras::Main(), showcase); // enabled, but its object is inactive
    colony->gameObject()->SetActive(true);
    EXPECT_EQ(Cameras::Main(), colony);
    // Hierarchy order, not enable order: move the showcase before the colony camera.
    showcase->transform()->SetSiblingIndex(0);
    EXPECT_EQ(Cameras::Main(), showcase);
}

TEST_F(Cameras_, OverlaysDrawAfterTheirBase) {
    Camera* forms = Make("UICamera", {}, {});
    Camera* colony = Make("Main Camera", {}, {});
    Camera* preview = Make("Preview", {}, {});
    colony->order = 0;
    // The lower order draws first, so the preview at -1 comes before the colony camera at 0,
    // although it was made last.
    preview->order = -1;
    forms->order = 5;
    colony->AddOverlay(forms);
    colony->AddOverlay(forms); // once only
    auto order = Cameras::DrawOrder();
    EXPECT_EQ(order, (std::vector<Camera*>{preview, colony, forms}));
    auto* backend = dynamic_cast<NullBackend*>(&rt.Backend());
    ASSERT_NE(backend, nullptr);
    // Recording has to be on before the frame that is to be inspected.
    backend->RecordDrawLists(true);
    rt.Step(1.f / 60.f);
    EXPECT_EQ(backend->LastCameras(), (std::vector<std::string>{"Preview", "Main Camera", "UICamera"}));
    Destroy(forms->gameObject()); // carried out at the end of the frame, after drawing
    // The first frame carries out the destruction after it has drawn; the second is the first one
    // drawn without the overlay. The base camera must have dropped the destroyed camera from its
    // list by then.
    rt.RunFrames(2);
    EXPECT_TRUE(colony->Overlays().empty());
    EXPECT_EQ(backend->LastCameras(), (std::vector<std::string>{"Preview", "Main Camera"}));
}

TEST_F(Cameras_, DocumentFields) {
    RenderTextures::Create("RenderTexture/SpecialAnt2", 64, 64);
    auto doc =
        nlohmann::json::parse(R"({"name": "Cam", "components": [{"type": "Camera", "fov": 35, "ortho": true,
        "orthoSize": 7.2, "order": 3, "isMain": true, "layers": ["Default", "Ant"],
        "target": "RenderTexture/SpecialAnt2", "viewport": [0, 0, 0.5, 0.5]}]})");
    auto tmpl = SceneDocument::BuildTemplate(doc);
    auto* c = tmpl->Get<Camera>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->fov, 35.f);
    EXPECT_TRUE(c->ortho);
    EXPECT_EQ(c->order, 3);
    EXPECT_TRUE(c->isMain);
    // Layer names become bits of a mask: Default is bit 0 and Ant is bit 10, giving 1 + 1024 =
    // 1025. Layer 5 is not named, so it is not drawn.
    EXPECT_EQ(c->layers, (1u << 0) | (1u << 10));
    EXPECT_TRUE(c->DrawsLayer(10));
    EXPECT_FALSE(c->DrawsLayer(5));
    ASSERT_TRUE(c->target);
    EXPECT_EQ(c->target->width(), 64);
    // The rectangle is the viewport's share of the target: 0.5 * 64 = 32 on each side.
    EXPECT_EQ(c->PixelRect(), glm::vec4(0, 0, 32, 32));
}

// A document names its camera's overlay stack by object path; the cameras are found when
// the camera starts, in any loaded scene, and drawn right after it whatever their order.
TEST_F(Cameras_, ADocumentStacksNamedCamerasAfterItsCameraOnceItStarts) {
    Camera* forms = Make("UICamera", {0, 0, 0}, {0, 0, 0});
    // Its order of 10 would put it after the other camera at 5, so drawing before that one can
    // only come from being stacked as an overlay.
    forms->order = 10;
    Camera* other = Make("Other", {0, 0, 0}, {0, 0, 0});
    other->order = 5;
    auto doc = nlohmann::json::parse(R"({"name": "World", "objects": [{"name": "Rig", "children": [
        {"name": "Main Camera", "components": [{"type": "Camera", "overlays": ["UICamera", "Nowhere/Camera"]}]}]}]})");
    SceneDocument::BuildScene(doc, Scenes::Active());
    Camera* view = Query::FindByName("Rig/Main Camera")->Get<Camera>();
    EXPECT_TRUE(view->Overlays().empty());
    rt.Step(1.f / 60.f);
    // The path that matches no camera is skipped and leaves no empty entry in the list.
    EXPECT_EQ(view->Overlays(), (std::vector<Camera*>{forms}));
    EXPECT_EQ(Cameras::DrawOrder(), (std::vector<Camera*>{view, forms, other}));
}
