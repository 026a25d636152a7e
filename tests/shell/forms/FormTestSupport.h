#pragma once
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "framework/AssetEvents.h"
#include "framework/Base.h"
#include "framework/DataTable.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/Procedure.h"
#include "framework/ResourceService.h"
#include "framework/SceneService.h"
#include "framework/Setting.h"
#include "framework/SoundService.h"
#include "framework/UIService.h"
#include "platform/PlatformSystems.h"
#include "platform/PlatformTypes.h"
#include "platform/Tween.h"
#include "save/archive/ArchiveMgr.h"
#include "shell/GameEntry.h"
#include "game/Game.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "shell/camera/ChangeMoveType.h"
#include "shell/forms/UGuiForm.h"
#include "shell/forms/UIExtension.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ShellRows.h"
#include "support/GameHarness.h"
#include "support/Tables.h"

namespace formtest {

// What the probe forms and the tests saw, in order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A form of the base class that journals its hooks and keeps its open argument.
class ProbeForm : public engine::ComponentT<ProbeForm, Moru::UGuiForm> {
public:
    static const std::vector<Moru::WidgetPath>& WidgetPaths() {
        static const std::vector<Moru::WidgetPath> none;
        return none;
    }
    framework::UserData data;
    int inits = 0;
    std::string Name() const { return gameObject()->name(); }
    void OnInit(const framework::UserData& userData) override {
        Moru::UGuiForm::OnInit(userData);
        ++inits;
    }
    void OnOpen(const framework::UserData& userData) override {
        Moru::UGuiForm::OnOpen(userData);
        data = userData;
        Journal().push_back("open " + Name());
    }
    void OnClose(bool isShutdown, const framework::UserData& userData) override {
        Journal().push_back("close " + Name());
        Moru::UGuiForm::OnClose(isShutdown, userData);
    }
};

// A headless game as far as forms need it: the framework services the forms use (in the
// accessors of the game entry), the form groups with the game's group helper, the form
// table of the fixture folder "forms" and its templates, a frozen wall clock, a fresh
// data folder and a new player.
class FormTest : public harness::GameHarness {
protected:
    static constexpr float kStep = harness::kStep;

    void SetUp() override {
        GameHarness::SetUp();
        folders.UseFixture("forms");
        const std::string dataDir = folders.UseFreshData("moru-forms");
        engine::WallClock::SetTimeZoneOffsetMinutes(0);
        engine::WallClock::SetNowLocal(2024, 3, 5, 10);
        log = std::make_unique<engine::LogCapture>();
        Journal().clear();

        runtime.Start(platform::InstallPlatformSystems);
        harness::ComposeGame();
        framework::RegisterUIFormLogic<ProbeForm>("Test.ProbeForm");

        fw = &framework::Framework::Install(*runtime);
        events = &fw->Add<framework::EventPool>();
        base = &fw->Add<framework::Base>();
        fw->Add<framework::ResourceService>();
        tables = &fw->Add<framework::DataTableService>();
        dictionary = &fw->Add<framework::Localization>();
        dictionary->SetLanguage(framework::Language::English);
        procedures = &fw->Add<framework::ProcedureManager>();
        setting = &fw->Add<framework::Setting>();
        setting->SetHelper(std::make_unique<framework::DefaultSettingHelper>(dataDir + "/Settings.dat"));
        sound = &fw->Add<framework::SoundService>();
        for (const char* g : {"Music", "Sound", "UISound"})
            sound->AddGroup(g, false, false, 1.f, 2);
        ui = &fw->Add<framework::UIService>();
        ui->SetGroupHelperType("Moru.UGuiGroupHelper");
        const char* groups[] = {"Default", "Middle", "Popup", "PopupHigh", "Battle", "Guide", "Tips"};
        for (int i = 0; i < 7; ++i)
            ui->AddGroup(groups[i], i);
        Moru::GameEntry::InitBuiltinComponents();
        LoadTable<Moru::Rows::DRUIForm>("UIForm");
        Moru::ArchiveMgr::Instance()->CreateNewPlayer();
        guide = harness::GuideFlag::Install();
        // The group objects take their canvases on their first frame, as at start-up.
        Frame();
    }

    void TearDown() override {
        GameHarness::TearDown();
        log.reset();
    }

    // Reads a table of the fixture folder with the game's row reader.
    template <class TRow> void LoadTable(const std::string& name) {
        harness::FillTableFile<TRow>(*tables, harness::Folders::FixtureDir("forms") +
                                                  "/Assets/GameMain/DataTables/" + name + ".txt");
    }
    template <class TRow> void FillTable(const std::string& text) { harness::FillTable<TRow>(*tables, text); }

    void Frame(int n = 1) { runtime.Frames(n); }
    void Seconds(float s) { runtime.GameSeconds(s); }

    // The open form of an id's asset, as its logic class.
    template <class T> T* FormOf(Moru::UIFormId id) const {
        auto* logic = Moru::UIExtension::GetUIForm(*ui, id);
        return dynamic_cast<T*>(logic);
    }
    ProbeForm* Probe(Moru::UIFormId id) const { return FormOf<ProbeForm>(id); }

    // Records every close-complete event: the asset's name.
    void RecordCloses() {
        events->Subscribe<framework::CloseUIFormCompleteEventArgs>(
            [](framework::CloseUIFormCompleteEventArgs& c) {
                Journal().push_back("closed " + framework::SceneService::SceneNameOf(c.assetName));
            });
    }

    // The colony camera rig: a rig camera with the view camera "Main Camera" below it.
    Moru::AntCameraRangeControl* BuildCameraRig() {
        // A player whose camera the tutorial has set.
        Moru::ArchiveMgr::Instance()->SaveData()->saveGuideData.cameraSet = true;
        engine::GameObject* o = engine::GameObject::Create("AntCamera");
        o->transform()->SetPosition({0.f, 0.f, -18.f});
        auto* rigCamera = o->AddComponent<engine::Camera>();
        rigCamera->ortho = true;
        rigCamera->orthoSize = 20.f;
        engine::GameObject* view = engine::GameObject::Create("Main Camera", o);
        auto* viewCamera = view->AddComponent<engine::Camera>();
        viewCamera->fov = 20.f;
        viewCamera->isMain = true;
        view->AddComponent<Moru::ChangeMoveType>();
        auto* rig = o->AddComponent<Moru::AntCameraRangeControl>();
        const std::pair<engine::Ref<engine::Transform>*, glm::vec3> markers[] = {
            {&rig->topUnderPos, {0, 10, 0}},   {&rig->bottomUnderPos, {0, -30, 0}},
            {&rig->leftUnderPos, {-20, 0, 0}}, {&rig->rightUnderPos, {20, 0, 0}},
            {&rig->topLandPos, {0, 0, -40}},   {&rig->leftLandPos, {-25, 0, 0}},
            {&rig->rightLandPos, {25, 0, 0}}};
        for (auto& [slot, at] : markers) {
            engine::GameObject* m = engine::GameObject::Create("marker");
            m->transform()->SetPosition(at);
            *slot = m->transform();
        }
        return rig;
    }

    framework::Framework* fw = nullptr;
    framework::EventPool* events = nullptr;
    framework::Base* base = nullptr;
    framework::DataTableService* tables = nullptr;
    framework::Localization* dictionary = nullptr;
    framework::ProcedureManager* procedures = nullptr;
    framework::Setting* setting = nullptr;
    framework::SoundService* sound = nullptr;
    framework::UIService* ui = nullptr;
    std::unique_ptr<engine::LogCapture> log;
    std::shared_ptr<harness::GuideFlag> guide; // the guide's flag; the test sets it
};

} // namespace formtest
