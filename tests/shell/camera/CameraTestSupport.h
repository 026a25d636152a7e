#pragma once
#include "shell/ShellTestSupport.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "save/archive/ArchiveMgr.h"
#include "shell/GameEntry.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "shell/camera/ChangeMoveType.h"
#include "shell/input/InputComponent.h"

// The saved guide record of the archive's player: whether the tutorial has set the camera.
inline void SetCameraSet(bool set) {
    Moru::ArchiveMgr* archive = Moru::ArchiveMgr::Instance();
    if (!archive->SaveData()) archive->SetSaveData(std::make_shared<Moru::SavePlayerData>());
    archive->SaveData()->saveGuideData.cameraSet = set;
}

// The colony camera rig of a returning player (free control) on a 1080 x 1920 screen,
// its rig camera at orthographic size 20:
// one pixel is 1/48 of a world unit, so 48 pixels of finger move the view 0.3 units.
// Underground bounds: x -20..20, y -30..10; land: x -25..25, near z -40, far z -18.
class CameraRigTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::Time::maxDt = 1.f;
        entry = engine::GameObject::Create("GameEntry");
        input = entry->AddComponent<Moru::InputComponent>();
        Moru::GameEntry::SetInput(input);
        guide = harness::GuideFlag::Install();
        top = Marker("top", {0, 10, 0});
        bottom = Marker("bottom", {0, -30, 0});
        left = Marker("left", {-20, 0, 0});
        right = Marker("right", {20, 0, 0});
        topLand = Marker("topLand", {0, 0, -40});
        leftLand = Marker("leftLand", {-25, 0, 0});
        rightLand = Marker("rightLand", {25, 0, 0});
        SetCameraSet(true);
        Build({0, 0, -18});
    }
    void TearDown() override { ShellTest::TearDown(); }
    static engine::Transform* Marker(const std::string& name, glm::vec3 at) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform()->SetPosition(at);
        return o->transform();
    }
    void Build(glm::vec3 at, glm::vec3 euler = glm::vec3(0.f)) {
        if (engine::GameObject* old = rigObject.Get()) {
            old->SetActive(false);
            engine::Destroy(old);
        }
        engine::GameObject* o = engine::GameObject::Create("AntCamera");
        rigObject = o;
        o->transform()->SetPosition(at);
        o->transform()->SetEuler(euler);
        rigCamera = o->AddComponent<engine::Camera>();
        rigCamera->ortho = true;
        rigCamera->orthoSize = 20.f;
        engine::GameObject* view = engine::GameObject::Create("Main Camera", o);
        viewCamera = view->AddComponent<engine::Camera>();
        viewCamera->fov = 20.f;
        viewCamera->isMain = true;
        view->AddComponent<Moru::ChangeMoveType>();
        rig = o->AddComponent<Moru::AntCameraRangeControl>();
        rig->topUnderPos = top;
        rig->bottomUnderPos = bottom;
        rig->leftUnderPos = left;
        rig->rightUnderPos = right;
        rig->topLandPos = topLand;
        rig->leftLandPos = leftLand;
        rig->rightLandPos = rightLand;
    }
    glm::vec3 Pos() const { return rig->transform()->position(); }
    int64_t Next() const { return engine::Time::frame + 1; }

    std::shared_ptr<harness::GuideFlag> guide; // the guide's flag; the test sets it
    engine::GameObject* entry = nullptr;
    Moru::InputComponent* input = nullptr;
    engine::Transform *top, *bottom, *left, *right, *topLand, *leftLand, *rightLand;
    engine::Ref<engine::GameObject> rigObject;
    engine::Camera* rigCamera = nullptr;
    engine::Camera* viewCamera = nullptr;
    Moru::AntCameraRangeControl* rig = nullptr;
};
