/*
 * Gives developers two scene components for trying things by hand, compiled only while
 * ANT_DEVELOPER_TOOLS is set. SearchPathTest draws overlay buttons that show work ants or hide the
 * "Spider" group, and listens to the entity show events from its start until it is destroyed.
 * HitToCreate reads its settings from the scene document, finds its template object during the
 * updates and clones it at the pointer. The two share no state.
 */
#include "colony/dev/DeveloperTools.h"

#if ANT_DEVELOPER_TOOLS
#include <memory>

#include "colony/ants/AntWorkEntity.h"
#include "combat/steering/Steering2D.h"
#include "engine/Camera.h"
#include "engine/DebugGui.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"
#include "framework/AssetEvents.h"
#include "framework/DataTable.h"
#include "framework/Entity.h"
#include "framework/EntityService.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "platform/FrameworkTasks.h"
#include "shell/AssetUtility.h"
#include "shell/entities/EntityExtension.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

// ---- SearchPathTest ----

void SearchPathTest::OnStart() {
    auto* events = framework::Svc<framework::EventPool>();
    // Without an event pool nothing is subscribed and m_Subscribed stays false, which makes
    // OnDestroyed skip the unsubscribing as well.
    if (!events) return;
    events->Subscribe<framework::ShowEntitySuccessEventArgs>(this, &SearchPathTest::OnShowSuccess);
    events->Subscribe<framework::ShowEntityFailureEventArgs>(this, &SearchPathTest::OnShowFailure);
    m_Subscribed = true;
}

void SearchPathTest::OnDestroyed() {
    // The handlers point at this component: they go with it.
    auto* events = framework::Svc<framework::EventPool>();
    if (!events || !m_Subscribed) return;
    events->Unsubscribe<framework::ShowEntitySuccessEventArgs>(this, &SearchPathTest::OnShowSuccess);
    events->Unsubscribe<framework::ShowEntityFailureEventArgs>(this, &SearchPathTest::OnShowFailure);
    m_Subscribed = false;
}

void SearchPathTest::OnDebugOverlay() {
    using engine::DebugGui;
    if (DebugGui::Button({100.f, 50.f, 150.f, 120.f}, "SeacthPath")) engine::Log::Debug(">>>>>>>>>>lst");
    if (DebugGui::Button({100.f, 200.f, 150.f, 120.f}, "CreateAntWork")) ShowWorkAnt(glm::vec3(0.f));
    if (DebugGui::Button({100.f, 300.f, 150.f, 120.f}, "HideGroud")) {
        auto* entities = framework::Svc<framework::EntityService>();
        // A missing service or group turns the button press into a no-op.
        if (auto* group = entities ? entities->GetEntityGroup("Spider") : nullptr)
            for (framework::Entity* e : group->Entities()) {
                engine::Log::Debug(">>>>>>>>>>>>>new spider:" + e->EntityAssetName());
                entities->HideEntity(e);
            }
    }
    if (DebugGui::Button({100.f, 400.f, 150.f, 120.f}, "ShowEntityAsyn"))
        ShowWorkAnt(glm::vec3(-0.611f, 30.03f, -3.959f));
}

void SearchPathTest::ShowWorkAnt(const glm::vec3& position) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    // Each press draws a new serial id, so repeated presses ask for separate ants instead of the
    // same one again.
    auto data = std::make_shared<AntWorkData>(EntityExtension::GenerateSerialId(), WorkAntEntityId);
    data->SetPosition(position);
    EntityExtension::ShowAntWork(*entities, nullptr, data);
}

platform::Task<void> SearchPathTest::LoadEnt() {
    auto* tables = framework::Svc<framework::DataTableService>();
    auto* table = tables ? tables->GetDataTable<Rows::DREntity>() : nullptr;
    const Rows::DREntity* row = table ? table->GetDataRow(WorkAntEntityId) : nullptr;
    // The asset path is built from the row, so without the table or the row the coroutine ends
    // before anything is requested.
    if (!row) co_return;
    auto data = std::make_shared<AntWorkData>(EntityExtension::GenerateSerialId(), WorkAntEntityId);
    // The show is requested under the serial id that the data carries, so the entity and its user
    // data agree on it.
    co_await platform::Tasks::ShowEntity(data->SerialId(), "Moru.AntWorkEntity",
                                         AssetUtility::GetEntityAsset(row->ChildrenPath(), row->AssetName()),
                                         "Ant", 201, framework::UserData(data));
}

// ---- HitToCreate ----

void HitToCreate::ReadFields(const engine::FieldReader& f) {
    // The current value is passed as the default, so a field that the document leaves out keeps
    // what the component had. The object path is only stored here; OnUpdate resolves it.
    DistanceArea = f.Float("DistanceArea", DistanceArea);
    m_ObjCreatePath = f.String("ObjCreate", m_ObjCreatePath);
}

void HitToCreate::OnUpdate() {
    // Tried again on every update until the child is found, and again if the object is destroyed
    // later. It stands before the input test so that the template is normally resolved by the time
    // of the first release.
    if (!ObjCreate.Get() && !m_ObjCreatePath.empty())
        if (engine::Transform* t = transform()->FindChild(m_ObjCreatePath))
            ObjCreate = engine::Ref(t->gameObject());
    if (!engine::Input::ReleasedThisFrame()) return;
    engine::GameObject* original = ObjCreate.Get();
    engine::Camera* camera = engine::Cameras::Main();
    if (!original || !camera) return;
    const glm::vec2 pointer = engine::Input::PointerPosition();
    // ScreenToWorld takes the depth as its third value: a camera at z = -10 gives 10, which for a
    // camera looking along +z puts the copy on the plane z = 0.
    const glm::vec3 at = camera->ScreenToWorld({pointer.x, pointer.y, -camera->transform()->position().z});
    engine::GameObject* copy = engine::Clone(*original, at, glm::quat(1.f, 0.f, 0.f, 0.f), gameObject());
    // The copy's own range is replaced by this component's. A template without a MovingObject is
    // still placed, but gets no range.
    if (auto* wander = copy->Get<MovingObject>()) wander->DistanceArea = DistanceArea;
}

} // namespace Moru
#endif
