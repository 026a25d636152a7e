/*
 * Drives the real game through its frame loop for the colony tests and reads back its state.
 * StartColony prepares the content folder once and hands over to RestartColony, which boots,
 * applies the save edit and runs on to the colony's start. The other helpers mostly go through the
 * game's live singletons and services, so a test calls them after a start. The finger requests are
 * kept outside the fixture, where a form created by the game can reach them.
 */
#include "colony/ColonyTestSupport.h"

#include "colony/ColonyPorts.h"
#include "colony/rooms/WarehouseEntities.h"
#include "core/GameDataUtils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/SceneDocument.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/UIForm.h"
#include "framework/UIService.h"
#include "meta/guide/UIGuideView.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveMeatCollectMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameMgr.h"
#include "shell/forms/UIExtension.h"

namespace colonytest {

std::vector<Moru::UIFingerData>& FingerRequests() {
    static std::vector<Moru::UIFingerData> requests;
    return requests;
}

namespace {
class FingerForm : public engine::ComponentT<FingerForm, framework::UIFormLogic> {
public:
    void OnOpen(const framework::UserData& userData) override {
        framework::UIFormLogic::OnOpen(userData);
        // The pointer form of any_cast yields null for empty or differently typed data, so such an
        // opening is not recorded.
        if (const auto* data = std::any_cast<Moru::UIFingerData>(&userData))
            FingerRequests().push_back(*data);
    }
};
} // namespace

void ColonyTest::SetUp() {
    harness::GameTest::SetUp();
    // The name must match the component type StartColony writes into the prefab.
    framework::RegisterUIFormLogic<FingerForm>("Test.FingerForm");
    // The list is static and outlives a test, so each one starts by emptying it.
    FingerRequests().clear();
}

void ColonyTest::StartColony(const Edit& edit) {
    ASSERT_TRUE(content->CopyGameContent());
    content->UseTestMainForms();
    // Read only here: set realFinger before StartColony. A later RestartColony keeps the choice,
    // as it leaves the content alone.
    if (!realFinger)
        content->WriteJson(
            "Assets/GameMain/Prefabs/UI/UIFinger.prefab",
            {{"name", "UIFinger"}, {"components", nlohmann::json::array({{{"type", "Test.FingerForm"}}})}});
    RestartColony(edit);
}

void ColonyTest::RestartColony(const Edit& edit) {
    // A test that wants a real quit calls Shutdown first; a runtime still present is reused.
    if (!runtime) runtime.Restart();
    Boot();
    ASSERT_TRUE(RunToProcedure("ProcedureChangeScene"));
    // The edit has to fall between these two waits: the save records exist by now, and the colony
    // has not started on them.
    if (edit) edit(*Moru::SavePlayerMgr::Instance().SaveData(), World());
    ASSERT_TRUE(RunToColonyStart());
}

Moru::UIFinger* ColonyTest::OpenFinger() {
    auto* ui = framework::Svc<framework::UIService>();
    // Null as well when the open form is the recording one, which is no UIFinger.
    return ui ? dynamic_cast<Moru::UIFinger*>(Moru::UIExtension::GetUIForm(*ui, Moru::UIFormId::UIFinger))
              : nullptr;
}

Moru::SaveWorldData& ColonyTest::World() {
    return *Moru::SaveWorldMgr::Instance().SaveData();
}

std::vector<Moru::AntWorkEntity*> ColonyTest::LiveAnts() {
    std::vector<Moru::AntWorkEntity*> out;
    if (auto* entities = framework::Svc<framework::EntityService>())
        for (framework::Entity* e : entities->AllLoadedEntities())
            if (auto* ant = dynamic_cast<Moru::AntWorkEntity*>(e->Logic());
                ant && !ant->IsDead() && ant->workAntType() != Moru::WorkAntType::Egg)
                out.push_back(ant);
    return out;
}

int ColonyTest::AssignedSum() {
    return Moru::SaveWorldMgr::GetTotalWorkAntNum(World());
}

std::shared_ptr<Moru::SaveMonsterDeadData> ColonyTest::NewCorpse(const glm::vec3& pos, int waitCD) {
    auto dead = Moru::SaveMeatCollectMgr::Instance().CreateNewData();
    dead->Id = 1;
    dead->entityId = 310001;
    dead->nestPosId = 0;
    dead->Lv = 1;
    dead->waitCD = waitCD;
    dead->createTime = Moru::GameDataUtils::GetCurDayTotalSeconds();
    dead->deadState = Moru::MonsterDeadState::WaitUnionCarry;
    dead->pos = pos;
    // glm takes w first, so this is no rotation.
    dead->rotation = glm::quat(1.f, 0.f, 0.f, 0.f);
    return dead;
}

bool ColonyTest::RunSecondsUntil(const std::function<bool()>& done, float seconds) {
    // The cast cuts off a part step and the one added makes up for it: 2.5 steps become 3, and 0
    // seconds still gives 1.
    return RunUntil(done, int(seconds / kStep) + 1);
}

void ColonyTest::PointAt(const glm::vec3& world) {
    engine::Camera* cam = engine::Cameras::Main();
    ASSERT_TRUE(cam);
    const glm::vec3 screen = cam->WorldToScreen(world);
    // The move is scripted for the coming frame, so that frame is run before returning.
    engine::Input::Script().MouseMove(engine::Time::frame + 1, glm::vec2(screen));
    Frames(1);
}

std::shared_ptr<Moru::SaveEggInfo> ColonyTest::NewEgg(Moru::AntType kind, Moru::EggState state, int id) {
    auto egg = std::make_shared<Moru::SaveEggInfo>();
    egg->Id = id;
    egg->antType = kind;
    egg->eggState = state;
    return egg;
}

int ColonyTest::ShownFood(Moru::WarehouseEntity* w) {
    int n = 0;
    for (size_t g = 0; g < w->transform()->ChildCount(); ++g) {
        engine::Transform* group = w->transform()->Child(g);
        // Counts grandchildren by their own active flag: groups with 3 and 2 active models give 5,
        // whatever "Parts" holds.
        if (group->gameObject()->name() == "Parts") continue;
        for (size_t k = 0; k < group->ChildCount(); ++k)
            n += group->Child(k)->gameObject()->IsActiveSelf() ? 1 : 0;
    }
    return n;
}

void ColonyTest::HearDugRooms(std::function<void(Moru::RoomType)> heard) {
    struct Map : Moru::IMapRoomDig {
        std::function<void(Moru::RoomType)> heard;
        void RoomDigFinish(Moru::RoomType room) override { heard(room); }
    };
    auto map = std::make_shared<Map>();
    // Called unchecked on each dug room, so heard must not be empty.
    map->heard = std::move(heard);
    Moru::Port<Moru::IMapRoomDig>::Install(map);
}

} // namespace colonytest
