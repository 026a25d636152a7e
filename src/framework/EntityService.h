#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/Entity.h"
#include "framework/Framework.h"
#include "engine/SpareNodes.h"

namespace framework {

// Entities and entity groups. ShowEntity completes on a later frame, strictly in request
// order (priorities are kept, not used for ordering, so fights replay the same way).
// Instances live under "Entity Instances/Entity Group - {group}" (the root is tagged
// "RootEntity" and survives scene loads) and are pooled per group.
class EntityService : public Service {
public:
    UpdateSlot Slot() const override { return UpdateSlot::Entities; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    // A group that exists is kept (false).
    bool AddGroup(const std::string& name, const EntityGroupOptions& options = {});
    bool HasEntityGroup(const std::string& name) const { return GetEntityGroup(name) != nullptr; }
    EntityGroup* GetEntityGroup(const std::string& name) const;
    std::vector<EntityGroup*> AllGroups() const;
    engine::GameObject* InstanceRoot();

    // Ids are the caller's. An unknown group, an unknown logic type name, or an id that
    // is shown or loading is a caller error (std::logic_error naming it).
    template <class T>
    void ShowEntity(int entityId, const std::string& assetName, const std::string& groupName,
                    int priority = 0, UserData userData = {}) {
        static_assert(std::is_base_of_v<EntityLogic, T>, "entity logics derive from EntityLogic");
        Show(
            entityId, std::type_index(typeid(T)), [] { return std::unique_ptr<EntityLogic>(new T()); },
            assetName, groupName, priority, std::move(userData));
    }
    void ShowEntity(int entityId, const std::string& logicTypeName, const std::string& assetName,
                    const std::string& groupName, int priority = 0, UserData userData = {});

    // Makes free instances of the asset in the group until it has `count` free ones of it,
    // ahead of the shows a scene has at once in steady play (so they copy no template
    // then); its template is loaded first when it is not yet. Each logic's OnMade runs
    // now; each is initialised at its first show, as a new one is. Nothing in a group of
    // fresh objects. An unknown group or logic type name is a caller error
    // (std::logic_error naming it).
    void Prewarm(const std::string& logicTypeName, const std::string& assetName, const std::string& groupName,
                 int count);

    // Hiding a loading id cancels it. Unknown ids are logged and ignored.
    void HideEntity(int entityId, UserData userData = {});
    void HideEntity(Entity* entity, UserData userData = {});
    void HideAllLoadedEntities(UserData userData = {});
    void HideAllLoadingEntities();

    bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
    bool IsLoading(int entityId) const { return m_Loading.count(entityId) != 0; }
    Entity* GetEntity(int entityId) const;
    std::vector<Entity*> EntitiesOf(const std::string& assetName) const;
    std::vector<Entity*> AllLoadedEntities() const; // in show order
    std::vector<int> LoadingEntityIds() const;
    // The latest show requests, oldest first (for tests and tools): at most kKeptRequests,
    // the older half dropped when full. The names are kept once by the service.
    struct ShowRequest {
        int entityId;
        std::string_view assetName;
        std::string_view groupName;
        int priority;
    };
    static constexpr size_t kKeptRequests = 4096;
    const std::vector<ShowRequest>& Requests() const { return m_Requests; }

    // The child's transform goes under the parent's transform (its root, a given one, or
    // the child at a path below it), keeping its world pose; OnAttached on the parent,
    // then OnAttachTo on the child. Detach reverses it and puts the child back under its
    // group's object.
    void Attach(int childId, int parentId, engine::Transform* parentTransform = nullptr,
                UserData userData = {});
    void Attach(int childId, int parentId, const std::string& parentChildPath, UserData userData = {});
    void Detach(int childId, UserData userData = {});
    void DetachChildren(int parentId, UserData userData = {});
    Entity* ParentOf(int entityId) const;
    std::vector<Entity*> ChildrenOf(int entityId) const;

private:
    using Factory = std::function<std::unique_ptr<EntityLogic>()>;
    struct Loading {
        uint64_t ticket = 0;
        std::string assetName;
        std::string groupName;
        std::type_index logicType = std::type_index(typeid(void));
        Factory factory;
        UserData userData;
        double requested = 0.0;
        // The template, when the show needs no load (it was cached).
        std::shared_ptr<Asset> asset;
    };
    void Show(int entityId, std::type_index logicType, Factory factory, const std::string& assetName,
              const std::string& groupName, int priority, UserData userData);
    using LoadingMap = std::map<int, Loading>;
    // Ticket: the low half of the one the request was given.
    void Arrive(int entityId, uint32_t ticket, const std::shared_ptr<Asset>& asset);
    void Fail(int entityId, uint32_t ticket, const std::string& message);
    void Recycle(LoadingMap::node_type node);
    Entity* TakeFree(EntityGroup& group, const std::string& assetName, std::type_index logicType);
    Entity* CreateInstance(EntityGroup& group, const Loading& request, const Asset& asset, std::string& error,
                           bool inUse = true);
    void MakeFree(const Loading& request, const std::shared_ptr<Asset>& asset, int count);
    void DetachFromParent(Entity* child, const UserData& userData);

    std::vector<std::unique_ptr<EntityGroup>> m_Groups;
    LoadingMap m_Loading;
    // Records of finished requests reused by later shows (their map nodes and names): as
    // many as a volley shows at once (about 1,500 in a fight of 50 a side).
    static constexpr size_t kSpareLoading = 4096;
    engine::SpareNodes<LoadingMap> m_SpareLoading{kSpareLoading};
    ShownEntities m_Shown;
    // The shown ones by id (an entry whose entity died with its object finds nothing).
    using IdMap = std::unordered_map<int, engine::Ref<Entity>>;
    IdMap m_ById;
    // Nodes of hidden ids, reused by later shows.
    static constexpr size_t kSpareIds = 4096;
    engine::SpareNodes<IdMap> m_SpareIds{kSpareIds};
    uint64_t m_ShowSeq = 0;
    // The shown entities that take frame updates, in show order: made again only when
    // the shown ones or a logic's FrameUpdates change, so a still frame walks only them.
    std::vector<engine::Ref<Entity>> m_Updating;
    bool m_UpdatingStale = true;
    uint64_t m_UpdatingChanges = 0;
    std::vector<ShowRequest> m_Requests;
    std::set<std::string, std::less<>> m_RequestNames;
    std::string_view RequestName(const std::string& name);
    engine::Ref<engine::GameObject> m_Root;
    engine::Ref<engine::GameObject> m_Staging;
    uint64_t m_Ticket = 0;
};

} // namespace framework
