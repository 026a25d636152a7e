/*
 * Turns show requests into calls on the entity service. The record's entity id leads to a table
 * row, which gives the asset path and group, while the logic class and priority come from the row
 * or from the caller. Callbacks wait in one static map keyed by serial id: Show adds them, and the
 * success or failure event for that id takes them out. They run only if SubscribeEvent has hooked
 * up those events. Map nodes, logic names and asset paths are kept for reuse by later shows.
 */
#include "shell/entities/EntityExtension.h"

#include <stdexcept>

#include "core/EntitySerialIds.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "framework/AssetEvents.h"
#include "framework/DataTable.h"
#include "framework/Framework.h"
#include "shell/AssetUtility.h"

namespace Moru {

std::map<int, EntityExtension::ShowCallback>& EntityExtension::Callbacks() {
    static std::map<int, ShowCallback> dicCallback;
    return dicCallback;
}

int EntityExtension::GenerateSerialId() {
    return EntitySerialIds::Next();
}

int32_t EntityExtension::GenerateSerialInstance() {
    return engine::Guid::Hash(engine::Guid::New());
}

engine::SpareNodes<EntityExtension::CallbackMap>& EntityExtension::SpareCallbacks() {
    static engine::SpareNodes<CallbackMap> spare(kSpareCallbacks);
    return spare;
}

void EntityExtension::ResetForTests() {
    EntitySerialIds::ResetForTests();
    Callbacks().clear();
}

void EntityExtension::SubscribeEvent(framework::EventPool& events) {
    // Drops callbacks still waiting from before, so a show requested earlier finishes without its
    // callback.
    Callbacks().clear();
    const auto success = framework::EventHandler::Function(&OnShowEntitySuccess);
    const auto failure = framework::EventHandler::Function(&OnShowEntityFailure);
    // The check keeps a repeated call on the same pool from adding a handler twice.
    if (!events.Check<framework::ShowEntitySuccessEventArgs>(success))
        events.Subscribe<framework::ShowEntitySuccessEventArgs>(success);
    if (!events.Check<framework::ShowEntityFailureEventArgs>(failure))
        events.Subscribe<framework::ShowEntityFailureEventArgs>(failure);
}

void EntityExtension::OnShowEntitySuccess(const void*, framework::ShowEntitySuccessEventArgs& shown) {
    if (!shown.entity) return;
    auto& callbacks = Callbacks();
    auto it = callbacks.find(shown.entity->Id());
    // Shows requested without a callback have no entry and end here.
    if (it == callbacks.end()) return;
    // Taken out before it runs: it is used once, and the callback may show this id again.
    // Its node is kept for a later show's callback.
    auto node = callbacks.extract(it);
    ShowCallback callback = std::move(node.mapped());
    // A moved-from std::function may still hold something, so it is emptied explicitly. Otherwise
    // the spare node could keep the callback's captures alive.
    node.mapped() = nullptr;
    // Handed back before the callback runs, so a show started inside the callback can already
    // reuse the node.
    SpareCallbacks().Keep(std::move(node));
    if (callback) callback(shown.entity);
}

void EntityExtension::OnShowEntityFailure(const void*, framework::ShowEntityFailureEventArgs& e) {
    // The callback is dropped without being called, which also frees the serial id for a new one.
    // Erasing an id that has no callback does nothing.
    Callbacks().erase(e.entityId);
}

namespace {
// A logic class's registered name, made once per class: shows ask for it every time.
const std::string& LogicTypeName(const std::string& logicClass) {
    // References into a std::map stay valid as it grows, so the returned name can be held across
    // later calls. "Effect" gives "Moru.Effect".
    static std::map<std::string, std::string, std::less<>> names;
    auto it = names.find(logicClass);
    if (it == names.end()) it = names.emplace(logicClass, "Moru." + logicClass).first;
    return it->second;
}

// A row's asset path, made again only when the row's cells differ from the last time.
const std::string& EntityAssetOf(const Rows::DREntity& row) {
    struct Made {
        std::string childrenPath, assetName, path;
    };
    static std::map<int, Made> made;
    // A row id seen for the first time gets an empty entry here, and its empty path forces the
    // first build below.
    Made& m = made[row.Id()];
    if (m.path.empty() || m.childrenPath != row.ChildrenPath() || m.assetName != row.AssetName()) {
        m.childrenPath = row.ChildrenPath();
        m.assetName = row.AssetName();
        m.path = AssetUtility::GetEntityAsset(row.ChildrenPath(), row.AssetName());
    }
    return m.path;
}
} // namespace

// Gives null alike for a missing service, table or row; the callers then return without showing or
// logging anything.
const Rows::DREntity* EntityExtension::FindRow(int entityId) {
    auto* tables = framework::Svc<framework::DataTableService>();
    auto* table = tables ? tables->GetDataTable<Rows::DREntity>() : nullptr;
    return table ? table->GetDataRow(entityId) : nullptr;
}

void EntityExtension::Show(framework::EntityService& entity, const Rows::DREntity& row,
                           const std::string& logicClass, int priority,
                           const std::shared_ptr<EntityData>& data, ShowCallback* onShowSuccess) {
    // The record is read without a null test, so callers must rule out null first, as all the ones
    // below do.
    const int serialId = data->SerialId();
    auto& callbacks = Callbacks();
    // Stored before the entity is requested, so that a success event raised during the request
    // would already find it.
    if (onShowSuccess) {
        // One callback may wait per serial id. The throw comes before anything is changed, so the
        // first callback stays in place.
        if (callbacks.count(serialId))
            throw std::logic_error("EntityExtension: a show callback is already registered for serial id " +
                                   std::to_string(serialId));
        // The node of a callback that ran, with the callback's storage, when there is one.
        SpareCallbacks().Insert(callbacks, serialId) = std::move(*onShowSuccess);
    }
    const std::string& typeName = LogicTypeName(logicClass);
    if (!framework::EntityLogicTypes::Has(typeName)) {
        // The request fails here, so its callback must not wait for a show that never comes.
        if (onShowSuccess) callbacks.erase(serialId);
        engine::Log::Error("EntityExtension: entity " + std::to_string(row.Id()) +
                           " names the logic class '" + typeName + "', which the game does not have");
        return;
    }
    // If the request throws, the callback is removed before the error goes on. Left behind, it
    // would make the next show with a callback for this id throw as a duplicate.
    try {
        entity.ShowEntity(serialId, typeName, EntityAssetOf(row), row.Group(), priority,
                          framework::UserData(EntityDataRef(data)));
    } catch (...) {
        if (onShowSuccess) callbacks.erase(serialId);
        throw;
    }
}

void EntityExtension::ShowEntityCallBack(framework::EntityService& entity, ShowCallback onShowSuccess,
                                         std::shared_ptr<EntityData> data) {
    if (!data) return;
    const Rows::DREntity* row = FindRow(data->EntityId());
    if (!row) return;
    // The pointer to this local parameter is good enough, because Show moves the callback out
    // before it returns.
    Show(entity, *row, row->ClassType(), row->Priority(), data, &onShowSuccess);
}

// For callers that already hold the row: class, priority, asset and group come from the row passed
// in, and the record's entity id is not looked up. A null row or record makes the call do nothing.
void EntityExtension::ShowEntityCallBack(framework::EntityService& entity, const Rows::DREntity* row,
                                         ShowCallback onShowSuccess, std::shared_ptr<EntityData> data) {
    if (!row || !data) return;
    Show(entity, *row, row->ClassType(), row->Priority(), data, &onShowSuccess);
}

void EntityExtension::ShowEntity(framework::EntityService& entity, int priority,
                                 std::shared_ptr<EntityData> data) {
    if (!data) return;
    const Rows::DREntity* row = FindRow(data->EntityId());
    if (!row) return;
    // The row still picks the logic class; only its priority gives way to the caller's.
    Show(entity, *row, row->ClassType(), priority, data, nullptr);
}

void EntityExtension::ShowEntity(framework::EntityService& entity, const std::string& logicClass,
                                 int priority, std::shared_ptr<EntityData> data) {
    ShowKind(entity, logicClass, priority, nullptr, data);
}

void EntityExtension::ShowMonsterEntity(framework::EntityService& entity, const std::string& logicClass,
                                        int priority, std::shared_ptr<EntityData> data) {
    ShowKind(entity, logicClass, priority, nullptr, data);
}

void EntityExtension::Prewarm(framework::EntityService& entity, int entityId, int count) {
    const Rows::DREntity* row = FindRow(entityId);
    if (!row) return;
    const std::string& typeName = LogicTypeName(row->ClassType());
    if (!framework::EntityLogicTypes::Has(typeName)) return; // its shows fail and log it
    // Name, path and group are formed just as in Show, so they match what a later show of this row
    // by its own class asks for.
    entity.Prewarm(typeName, EntityAssetOf(*row), row->Group(), count);
}

void EntityExtension::HideEntity(framework::EntityService& entity, framework::EntityLogic* logic) {
    // A logic that is null or has no owner is ignored.
    if (logic && logic->Owner()) entity.HideEntity(logic->Owner());
}

void EntityExtension::HideShown(int serialId) {
    // Goes by serial id alone, so no pointer to the entity is needed. An id the service does not
    // hold is passed over.
    if (auto* entities = framework::Svc<framework::EntityService>())
        if (entities->HasEntity(serialId)) entities->HideEntity(serialId);
}

// The caller names the logic class here and the row's ClassType is not read, but asset path and
// group still come from the row. A null onShowSuccess means no callback is registered.
void EntityExtension::ShowKind(framework::EntityService& entity, const std::string& logicClass, int priority,
                               ShowCallback* onShowSuccess, const std::shared_ptr<EntityData>& data) {
    if (!data) return;
    const Rows::DREntity* row = FindRow(data->EntityId());
    if (!row) return;
    Show(entity, *row, logicClass, priority, data, onShowSuccess);
}

void EntityExtension::ShowEffect(framework::EntityService& entity, ShowCallback onShowSuccess,
                                 std::shared_ptr<EntityData> data) {
    // For a record with entity id 47010, row 47010 gives the asset and group, while the class is
    // "Effect" and the priority 80 whatever that row says.
    ShowKind(entity, "Effect", 80, &onShowSuccess, data);
}

void EntityExtension::ShowEffect(framework::EntityService& entity, std::shared_ptr<EntityData> data) {
    ShowKind(entity, "Effect", 80, nullptr, data);
}

void EntityExtension::ShowAntWork(framework::EntityService& entity, ShowCallback onShowSuccess,
                                  std::shared_ptr<EntityData> data) {
    ShowKind(entity, "AntWorkEntity", 201, &onShowSuccess, data);
}

void EntityExtension::ShowPlant(framework::EntityService& entity, ShowCallback onShowSuccess,
                                std::shared_ptr<EntityData> data) {
    if (!data) return;
    const Rows::DREntity* row = FindRow(data->EntityId());
    if (!row) return;
    // Only the priority is fixed here; the class comes from the row, unlike in ShowAntWork and
    // ShowSundries.
    Show(entity, *row, row->ClassType(), 300, data, &onShowSuccess);
}

void EntityExtension::ShowSundries(framework::EntityService& entity, ShowCallback onShowSuccess,
                                   std::shared_ptr<EntityData> data) {
    ShowKind(entity, "SundriesEntity", 400, &onShowSuccess, data);
}

} // namespace Moru
