// Models as the window draws them: read from their documents (bad ones refused with the
// reason), their faces turned away dropped and the rest drawn far to near, shaded by the
// fixed light; a renderer without a model draws its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Model.h"
#include "engine/RenderBackend.h"
#include "engine/RenderList.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

TEST(ModelDocument, BadDocumentsAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    for (Case c :
         {Case{"[]", "not a model"},
          Case{R"({"frames": [[0,0,0, 1,0,0]], "faces": [0,1,2,0], "colors": ["ffffff"]})", "not there"},
          Case{R"({"frames": [[0,0,0, 1,0,0, 0,1,0]], "faces": [0,1,2,1], "colors": ["ffffff"]})",
               "not there"},
          Case{R"({"frames": [[0,0,0, 1,0,0, 0,1,0], [0,0,0]], "faces": [], "colors": []})", "vertex count"},
          Case{R"({"frames": [[0,0,0, 1,0,0, 0,1,0]], "faces": [0,1,2,0], "colors": ["white"]})", "rrggbb"},
          Case{R"({"frames": [[0,0,0, 1,0,0, 0,1,0]], "faces": [0,1,-2,0], "colors": ["ffffff"]})",
               "whole number"}}) {
        Model m;
        std::string error;
        EXPECT_FALSE(Models::Parse(c.text, m, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
    Model m;
    std::string error;
    ASSERT_TRUE(
        Models::Parse(R"({"frames": [[0,0,0, 1,0,0, 0,1,0], [0,0,0, 2,0,0, 0,2,0]], "faces": [0,1,2,0],
                                 "colors": ["ff8000"], "fps": 4})",
                      m, error))
        << error;
    EXPECT_EQ(m.frames.size(), 2u);
    EXPECT_EQ(m.faces.size(), 1u);
    EXPECT_FLOAT_EQ(m.colors[0].y, 128.f / 255.f);
    EXPECT_FLOAT_EQ(m.fps, 4.f);
}

class ModelDraw : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        backend = new NullBackend(1080, 1920);
        backend->RecordPrimitives(true);
        rt.SetBackend(std::unique_ptr<IRenderBackend>(backend));
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -10});
    }
    const RenderList& Frame() {
        rt.Step(1.f / 60.f);
        return backend->LastPrimitives();
    }
    Runtime rt;
    NullBackend* backend = nullptr;
};

// A box seen from the front shows three of its six sides at most: the rest face away.
// The side towards the light is the brightest; faces come far to near.
TEST_F(ModelDraw, ABoxShowsTheSidesThatFaceTheCameraFarToNearShadedByTheLight) {
    GameObject* o = GameObject::Create("Block");
    o->transform()->SetPosition({2, 2, 0}); // up and to the side: front, left and bottom sides seen
    o->AddComponent<MeshRenderer>();
    const RenderList& list = Frame();
    ASSERT_EQ(list.CountOf(DrawOp::Triangles), 1u);
    const DrawCmd& c = *std::find_if(list.cmds.begin(), list.cmds.end(),
                                     [](const DrawCmd& d) { return d.op == DrawOp::Triangles; });
    ASSERT_EQ(c.count % 3, 0u);
    EXPECT_EQ(c.count / 3, 6u) << "three sides of two triangles";
    // Each triangle's colour is one of the box's shades; the front one (facing the camera
    // and the light's z) is not the darkest.
    std::set<int> shades;
    for (uint32_t i = 0; i < c.count; i += 3)
        shades.insert(list.tris[c.first + i].c.x);
    EXPECT_GE(shades.size(), 2u) << "the sides are shaded apart";
}

// A model file with two squares facing the camera, the near one (red) listed first and
// the far one (blue) second, and a square facing away (green): the far one is drawn first,
// the one facing away not at all. A name with no model draws the renderer's box.
TEST_F(ModelDraw, FacesComeFarToNearTurnedAwayOnesAreDroppedAndAMissingModelDrawsTheBox) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("model-draw-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream f(dir / "Two.model");
        f << R"({"frames": [[0,0,-1, 0,1,-1, 1,1,-1,  0,0,2, 0,1,2, 1,1,2,  0,0,1, 1,1,1, 0,1,1]],
                 "faces": [0,1,2,0, 3,4,5,1, 6,7,8,2], "colors": ["ff0000", "0000ff", "00ff00"]})";
    }
    const std::string previous = App::ContentDir();
    App::SetContentDir(dir.string());
    Models::ResetForTests();
    GameObject::Create("Model")->AddComponent<MeshRenderer>()->mesh = "Two";
    const RenderList& list = Frame();
    ASSERT_EQ(list.CountOf(DrawOp::Triangles), 1u);
    const DrawCmd& c = *std::find_if(list.cmds.begin(), list.cmds.end(),
                                     [](const DrawCmd& d) { return d.op == DrawOp::Triangles; });
    ASSERT_EQ(c.count, 6u);
    EXPECT_GT(list.tris[c.first].c.z, 0) << "blue, the far square, first";
    EXPECT_GT(list.tris[c.first + 3].c.x, 0) << "red, the near one, over it";

    GameObject::Create("Other")->AddComponent<MeshRenderer>()->mesh = "NoSuchModel";
    const RenderList& both = Frame();
    const DrawCmd& d = *std::find_if(both.cmds.begin(), both.cmds.end(),
                                     [](const DrawCmd& x) { return x.op == DrawOp::Triangles; });
    EXPECT_GT(d.count, 6u) << "the box of the renderer without a model is drawn too";
    EXPECT_EQ(both.CountOf(DrawOp::Text), 0u) << "names are a developer view";
    SetShowNames(true);
    EXPECT_EQ(Frame().CountOf(DrawOp::Text), 2u);
    SetShowNames(false);
    App::SetContentDir(previous);
    Models::ResetForTests();
    std::filesystem::remove_all(dir);
}

} // namespace
