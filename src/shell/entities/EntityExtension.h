#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/SpareNodes.h"
#include "framework/AssetEvents.h"
#include "framework/Entity.h"
#include "framework/EntityService.h"
#include "framework/EventPool.h"
#include "shell/entities/EntityData.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

// Shows and hides entities by their row of the entity table and calls back whoever
// asked for an entity once it is on screen. The logic class of a row is the class its
// ClassType names in the game's namespace, taken from the registry of entity logics
// (registered as "Moru." followed by the class name; looked up ignoring case).
class EntityExtension {
public:
    using ShowCallback = std::function<void(framework::Entity*)>;

    // -1, -2, -3, ... for the whole run.
    static int GenerateSerialId();
    // The hash of a new unique identifier: instance ids of hero records and card units.
    static int32_t GenerateSerialInstance();

    // Starts a fresh callback map and hears the service's show success and failure
    // events. Called once at the start of the procedure chain.
    static void SubscribeEvent(framework::EventPool& events);
    static void OnShowEntitySuccess(const void* sender, framework::ShowEntitySuccessEventArgs& e);
    static void OnShowEntityFailure(const void* sender, framework::ShowEntityFailureEventArgs& e);

    // The general show: the data's EntityId row gives logic class, asset, group and load
    // priority; onShowSuccess runs once the entity is shown. Missing data or row: nothing.
    static void ShowEntityCallBack(framework::EntityService& entity, ShowCallback onShowSuccess,
                                   std::shared_ptr<EntityData> data);
    // The same with the row supplied by the caller.
    static void ShowEntityCallBack(framework::EntityService& entity, const Rows::DREntity* row,
                                   ShowCallback onShowSuccess, std::shared_ptr<EntityData> data);
    // Without callback, with the given load priority instead of the row's.
    static void ShowEntity(framework::EntityService& entity, int priority, std::shared_ptr<EntityData> data);
    // Without callback, with the given logic class and load priority; asset and group
    // still come from the row.
    static void ShowEntity(framework::EntityService& entity, const std::string& logicClass, int priority,
                           std::shared_ptr<EntityData> data);
    static void ShowMonsterEntity(framework::EntityService& entity, const std::string& logicClass,
                                  int priority, std::shared_ptr<EntityData> data);
    // Free instances of the row's entity made ahead of its shows (see EntityService::Prewarm),
    // with the row's logic class, asset and group. Missing row: nothing.
    static void Prewarm(framework::EntityService& entity, int entityId, int count);
    static void HideEntity(framework::EntityService& entity, framework::EntityLogic* logic);
    // Hides the entity of a serial id through the running framework, when it is shown.
    static void HideShown(int serialId);

    // Shows by kind: the logic class is fixed (the plant's comes from its row), the row
    // gives asset and group.
    static void ShowEffect(framework::EntityService& entity, ShowCallback onShowSuccess,
                           std::shared_ptr<EntityData> data);
    static void ShowEffect(framework::EntityService& entity, std::shared_ptr<EntityData> data);
    static void ShowAntWork(framework::EntityService& entity, ShowCallback onShowSuccess,
                            std::shared_ptr<EntityData> data);
    static void ShowPlant(framework::EntityService& entity, ShowCallback onShowSuccess,
                          std::shared_ptr<EntityData> data);
    static void ShowSundries(framework::EntityService& entity, ShowCallback onShowSuccess,
                             std::shared_ptr<EntityData> data);

    // Registers a logic class under the name the entity table uses for it.
    template <class T> static void RegisterLogic(const std::string& className) {
        framework::EntityLogicTypes::Register<T>("Moru." + className);
    }

    // Callbacks still waiting for their entity (tests and diagnostics).
    static size_t PendingCallbackCount() { return Callbacks().size(); }
    static bool HasPendingCallback(int serialId) { return Callbacks().count(serialId) != 0; }
    // The counter and the waiting callbacks start over (framework restart in tests).
    static void ResetForTests();

private:
    using CallbackMap = std::map<int, ShowCallback>;
    static CallbackMap& Callbacks();
    // Nodes of callbacks that ran, reused by later shows (a show then allocates no node).
    static constexpr size_t kSpareCallbacks = 4096; // a volley shows about 1,500 at once
    static engine::SpareNodes<CallbackMap>& SpareCallbacks();
    static const Rows::DREntity* FindRow(int entityId);
    static void Show(framework::EntityService& entity, const Rows::DREntity& row,
                     const std::string& logicClass, int priority, const std::shared_ptr<EntityData>& data,
                     ShowCallback* onShowSuccess);
    static void ShowKind(framework::EntityService& entity, const std::string& logicClass, int priority,
                         ShowCallback* onShowSuccess, const std::shared_ptr<EntityData>& data);
};

} // namespace Moru
