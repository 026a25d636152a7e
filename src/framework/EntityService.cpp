/*
 * Shows, hides, pools and attaches entities, with the logic registry and the groups they rest on.
 * A show request is kept in m_Loading under its entity id until its template is there, then Arrive
 * takes a free instance from the group's pool or clones a new one, runs the logic's hooks and
 * publishes the result. Hiding undoes this and gives the instance back to the pool, or discards it
 * in a group of fresh objects. The service and each group keep their own list of shown entities,
 * both ordered by show number, so the two must change together. Update walks a cached list rebuilt
 * when the shown set or a logic's frame updates change.
 */
#include "framework/EntityService.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/AssetEvents.h"
#include "framework/InstanceRoot.h"
#include "framework/ResourceService.h"

namespace framework {

// ---- logic base and registry ---------------------------------------------------------

int EntityLogic::Id() const {
    // Gives 0 until CreateInstance has linked the logic to its entity, as in the logic's
    // constructor.
    return m_Entity ? m_Entity->Id() : 0;
}

// The flag is set before the object changes, so code run by the activation already reads the new
// Visible(). A logic on no object still records it.
void EntityLogic::InternalSetVisible(bool visible) {
    m_Visible = visible;
    if (auto* o = gameObject()) o->SetActive(visible);
}

namespace {
std::string Lower(std::string s) {
    // Takes unsigned char because std::tolower is undefined for negative values, which a plain
    // char can hold outside ASCII.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
// Orders names as their lower-case forms, so a name is found ignoring case without a
// lower-cased copy of it (a show looks its logic up every time).
struct IgnoringCase {
    using is_transparent = void;
    // Two names are the same key when neither sorts before the other: "Door" and "dOOR" compare
    // equal letter by letter, so they find one entry.
    bool operator()(std::string_view a, std::string_view b) const {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
    }
};
using LogicTypeMap =
    std::map<std::string, std::pair<std::type_index, EntityLogicTypes::Factory>, IgnoringCase>;
LogicTypeMap& LogicMap() {
    // Built on first use, so a registration made during static initialisation finds a live map.
    static LogicTypeMap map;
    return map;
}
} // namespace

void EntityLogicTypes::Add(const std::string& name, std::type_index type, Factory factory) {
    // A later registration under the same name replaces the earlier one, whatever its case: "Door"
    // and then "DOOR" leave one entry, "door", with the second factory.
    LogicMap().insert_or_assign(Lower(name), std::make_pair(type, std::move(factory)));
}
bool EntityLogicTypes::Has(const std::string& name) {
    return LogicMap().find(std::string_view(name)) != LogicMap().end();
}
std::pair<std::type_index, EntityLogicTypes::Factory> EntityLogicTypes::Find(const std::string& name) {
    auto it = LogicMap().find(std::string_view(name));
    if (it == LogicMap().end()) throw std::logic_error("Unknown entity logic type '" + name + "'.");
    // Returned by value, so the caller may move the factory away and the registry keeps its own.
    return it->second;
}
void EntityLogicTypes::Clear() {
    LogicMap().clear();
}

// ---- groups ----------------------------------------------------------------------------

std::vector<Entity*> EntityGroup::Entities() const {
    // A snapshot: the caller may hide entities while walking it, which would leave holes in
    // m_Shown or compact it under a direct walk.
    std::vector<Entity*> out;
    for (auto& e : m_Shown)
        if (e) out.push_back(e.Get());
    return out;
}
bool EntityGroup::HasEntity(int entityId) const {
    for (Entity* e : Entities())
        if (e->Id() == entityId) return true;
    return false;
}
bool EntityGroup::HasEntity(const std::string& assetName) const {
    for (Entity* e : Entities())
        if (e->EntityAssetName() == assetName) return true;
    return false;
}
// The pool's title reads m_Name, not the moved-from parameter. That works because m_Name is
// declared before m_Pool and so is initialised first.
EntityGroup::EntityGroup(std::string name, const EntityGroupOptions& options, engine::GameObject* root)
    : m_Name(std::move(name)), m_Root(root),
      m_Pool(std::make_unique<EntityPool>("Entity Group - " + m_Name, options.instanceCapacity)) {
    SetOptions(options);
}

void EntityGroup::SetOptions(const EntityGroupOptions& options) {
    m_Options = options;
    m_Pool->SetExpireTime(options.instanceExpireTime);
    m_Pool->SetPriority(options.instancePriority);
    // The capacity goes last, so any surplus is dropped with the new expire time and priority
    // already in place.
    m_Pool->SetCapacity(options.instanceCapacity);
}

int EntityGroup::FreeInstanceCount() const {
    return m_Pool->FreeCount();
}

// ---- service -----------------------------------------------------------------------------

engine::GameObject* EntityService::InstanceRoot() {
    return EnsureInstanceRoot(m_Root, m_Staging, "Entity Instances", "RootEntity", "Entity Staging");
}

bool EntityService::AddGroup(const std::string& name, const EntityGroupOptions& options) {
    // An empty or taken name changes nothing and returns false; an existing group keeps its
    // options.
    if (name.empty() || GetEntityGroup(name)) return false;
    auto* object = engine::GameObject::Create("Entity Group - " + name, InstanceRoot());
    m_Groups.push_back(std::make_unique<EntityGroup>(name, options, object));
    return true;
}

EntityGroup* EntityService::GetEntityGroup(const std::string& name) const {
    for (auto& g : m_Groups)
        if (g->Name() == name) return g.get();
    return nullptr;
}

std::vector<EntityGroup*> EntityService::AllGroups() const {
    std::vector<EntityGroup*> out;
    for (auto& g : m_Groups)
        out.push_back(g.get());
    return out;
}

void EntityService::ShowEntity(int entityId, const std::string& logicTypeName, const std::string& assetName,
                               const std::string& groupName, int priority, UserData userData) {
    // An unknown logic name throws here, before anything is recorded for the request.
    auto [type, factory] = EntityLogicTypes::Find(logicTypeName);
    Show(entityId, type, std::move(factory), assetName, groupName, priority, std::move(userData));
}

void EntityService::Show(int entityId, std::type_index logicType, Factory factory,
                         const std::string& assetName, const std::string& groupName, int priority,
                         UserData userData) {
    // Each check throws before any state changes, so a refused show leaves no record behind. An id
    // must be neither shown nor loading, since both maps are keyed by it.
    if (!GetEntityGroup(groupName))
        throw std::logic_error("ShowEntity " + std::to_string(entityId) + ": entity group '" + groupName +
                               "' does not exist.");
    if (HasEntity(entityId))
        throw std::logic_error("ShowEntity: entity " + std::to_string(entityId) + " is already shown.");
    if (IsLoading(entityId))
        throw std::logic_error("ShowEntity: entity " + std::to_string(entityId) + " is already loading.");
    if (assetName.empty())
        throw std::logic_error("ShowEntity " + std::to_string(entityId) + ": no asset name.");
    auto* fw = Framework::Instance();
    if (!fw) throw std::logic_error("ShowEntity: no framework is running.");

    // Tells this request from an earlier one for the same id. If entity 5 is requested, hidden and
    // requested again, the first load arrives with the old ticket and is ignored.
    const uint64_t ticket = ++m_Ticket;
    // A record of an earlier show where there is one, with the storage of its names.
    Loading& l = m_SpareLoading.Insert(m_Loading, entityId);
    l.ticket = ticket;
    l.assetName = assetName;
    l.groupName = groupName;
    l.logicType = logicType;
    l.factory = std::move(factory);
    l.userData = std::move(userData);
    l.requested = engine::Time::realSinceStart;
    if (m_Requests.capacity() == 0) m_Requests.reserve(kKeptRequests);
    // At the limit the older half goes in one move, so the vector stays within its first
    // reservation and most shows erase nothing. Were the limit 8, the ninth request would drop the
    // oldest four and become the fifth entry.
    if (m_Requests.size() == kKeptRequests)
        m_Requests.erase(m_Requests.begin(), m_Requests.begin() + kKeptRequests / 2);
    m_Requests.push_back({entityId, RequestName(assetName), RequestName(groupName), priority});
    // The id and the ticket's low half in one word, so the callbacks hold no more than
    // fits in them without an allocation; the ticket's high half never matters for a
    // load still waiting.
    const uint64_t key = (uint64_t(uint32_t(entityId)) << 32) | uint32_t(ticket);
    auto& resources = fw->Add<ResourceService>();
    if (auto cached = resources.CachedAsset(assetName, AssetType::Template)) {
        // A template already loaded (a hidden instance of it most likely waits in the
        // group): no load, but the show still completes on the frame and in the order a
        // load of it would.
        l.asset = std::move(cached);
        fw->Async().Schedule(
            [this, key] {
                // The asset waits in the record rather than in the callback, so the record must be
                // checked here before it is read, though Arrive checks again. A hide in the
                // meantime has released the asset through Recycle.
                const int id = int(uint32_t(key >> 32));
                auto it = m_Loading.find(id);
                if (it == m_Loading.end() || uint32_t(it->second.ticket) != uint32_t(key)) return;
                // Held in a local because Arrive takes it by reference and recycles the record it
                // came from.
                const std::shared_ptr<Asset> asset = std::move(it->second.asset);
                Arrive(id, uint32_t(key), asset);
            },
            resources.LoadDelay(assetName, AssetType::Template));
        return;
    }
    LoadAssetCallbacks callbacks;
    callbacks.success = [this, key](const std::string&, const std::shared_ptr<Asset>& asset, float,
                                    const UserData&) {
        Arrive(int(uint32_t(key >> 32)), uint32_t(key), asset);
    };
    callbacks.failure = [this, key](const std::string& name, LoadResourceStatus status,
                                    const std::string& message, const UserData&) {
        // Goes through the same ticket check as a success, so a failed load of a request already
        // hidden logs and publishes nothing.
        Fail(int(uint32_t(key >> 32)), uint32_t(key),
             "Entity asset '" + name + "' failed (" + StatusText(status) + "): " + message);
    };
    resources.Load(assetName, AssetType::Template, priority, std::move(callbacks));
}

// Returns a view of the string stored in m_RequestNames, so a kept request holds no copy of its
// own. The view lasts only as long as that entry does.
std::string_view EntityService::RequestName(const std::string& name) {
    auto it = m_RequestNames.find(std::string_view(name));
    if (it == m_RequestNames.end()) it = m_RequestNames.insert(name).first;
    return *it;
}

// Takes a node already out of m_Loading. Callers read the names and move the user data out first,
// because the record is ready for another show afterwards.
void EntityService::Recycle(LoadingMap::node_type node) {
    // Kept for the next show; what the request held goes now.
    Loading& l = node.mapped();
    l.factory = nullptr;
    l.userData.reset();
    l.asset.reset();
    m_SpareLoading.Keep(std::move(node));
}

// The one way out for a failed show: drops the record, logs the cause and publishes the failure
// event. Does nothing when the id is no longer waiting under this ticket.
void EntityService::Fail(int entityId, uint32_t ticket, const std::string& message) {
    auto it = m_Loading.find(entityId);
    if (it == m_Loading.end() || uint32_t(it->second.ticket) != ticket) return; // hidden while loading
    LoadingMap::node_type node = m_Loading.extract(it);
    Loading& request = node.mapped();
    engine::Log::Error("Show entity " + std::to_string(entityId) + " failed: " + message);
    auto* e = ShowEntityFailureEventArgs::Acquire();
    e->entityId = entityId;
    e->assetName = request.assetName;
    e->groupName = request.groupName;
    e->errorMessage = message;
    // Moved into the event before Recycle resets the record's copy.
    e->userData = std::move(request.userData);
    Recycle(std::move(node));
    PublishQueued(this, e);
}

// Takes a hidden instance that fits the request, or returns null so that Arrive makes one. The
// logic type must match as well as the asset, since an instance keeps the logic it was built with;
// the same model with another logic is passed over.
Entity* EntityService::TakeFree(EntityGroup& group, const std::string& assetName, std::type_index logicType) {
    if (group.m_Options.freshObjects) return nullptr;
    // The instance's pool name is its asset's: compared first, so the walk over a large
    // group's free instances reaches an entity only for those of the asset.
    auto* instance = group.m_Pool->TakeIfNamed(assetName, [&](const PooledInstance<Entity>& i) {
        const Entity* e = i.Record();
        return e && e->m_AssetName == assetName && e->m_LogicType == logicType && e->m_Logic->CanShowAgain();
    });
    return instance ? instance->Record() : nullptr;
}

// Builds one instance from the template and registers it with the group's pool. Returns null with
// the cause in error when the asset is of another kind, before anything is created. Prewarming
// passes false for inUse so that the instance starts out free.
Entity* EntityService::CreateInstance(EntityGroup& group, const Loading& request, const Asset& asset,
                                      std::string& error, bool inUse) {
    auto* tpl = dynamic_cast<const TemplateAsset*>(&asset);
    if (!tpl) {
        error = "the asset is no object template.";
        return nullptr;
    }
    // Called for its effect: the clone below is made under m_Staging, which must exist by then.
    InstanceRoot();
    engine::GameObject* object = engine::Clone(tpl->Root(), m_Staging.Get(), false);
    // Inactive until shown, whatever the template says.
    object->SetActive(false);
    object->transform()->SetParent(group.Root()->transform(), false);
    auto* entity = object->AddComponent<Entity>();
    entity->m_AssetName = request.assetName;
    entity->m_Group = &group;
    entity->m_LogicType = request.logicType;
    // The cast relies on the factory making an EntityLogic, which its return type guarantees.
    auto* logic = static_cast<EntityLogic*>(object->Attach(request.factory()));
    entity->m_Logic = logic;
    // The link back is set before OnMade, so Owner() already works in that hook.
    logic->m_Entity = entity;
    group.m_Pool->Register(std::make_unique<PooledInstance<Entity>>(entity, request.assetName), inUse);
    // Runs after Register, so the new instance is counted in the room.
    group.m_Shown.KeepRoomFor(group.m_Pool->Held());
    size_t room = 0;
    for (const auto& g : m_Groups)
        room += g->m_Shown.Room();
    // The service's own list must hold the shown entities of all groups together. Groups with room
    // for 4 and 8 ask for 12, which reserves at least 24 slots because holes may take up to half
    // the list.
    m_Shown.KeepRoomFor(room);
    logic->OnMade();
    return entity;
}

// Makes hidden instances ahead of their first show, at once when the template is cached and
// otherwise when its load finishes. An unknown group or logic name throws even when count is 0.
void EntityService::Prewarm(const std::string& logicTypeName, const std::string& assetName,
                            const std::string& groupName, int count) {
    EntityGroup* group = GetEntityGroup(groupName);
    if (!group) throw std::logic_error("Prewarm: entity group '" + groupName + "' does not exist.");
    auto [type, factory] = EntityLogicTypes::Find(logicTypeName);
    // A group of fresh objects never takes a hidden instance, so prewarmed ones would go unused.
    if (group->m_Options.freshObjects || count <= 0 || assetName.empty()) return;
    auto* fw = Framework::Instance();
    if (!fw) throw std::logic_error("Prewarm: no framework is running.");
    // The names its shows will record, made now too.
    RequestName(assetName);
    RequestName(groupName);
    auto& resources = fw->Add<ResourceService>();
    if (auto cached = resources.CachedAsset(assetName, AssetType::Template)) {
        // Enough free ones already (a call made again at each showing): nothing to build.
        if (group->m_Pool->FreeCountNamed(assetName) >= std::min(count, group->m_Options.instanceCapacity))
            return;
        // This record never enters m_Loading: a prewarm has no entity id, so HideEntity can not
        // cancel it and it does not block a show.
        Loading request;
        request.assetName = assetName;
        request.groupName = groupName;
        request.logicType = type;
        request.factory = std::move(factory);
        MakeFree(request, cached, count);
        return;
    }
    // Shared with the callback, because the load may finish after this call has returned.
    auto request = std::make_shared<Loading>();
    request->assetName = assetName;
    request->groupName = groupName;
    request->logicType = type;
    request->factory = std::move(factory);
    LoadAssetCallbacks callbacks;
    callbacks.success = [this, request, count](const std::string&, const std::shared_ptr<Asset>& asset, float,
                                               const UserData&) { MakeFree(*request, asset, count); };
    callbacks.failure = [](const std::string& name, LoadResourceStatus status, const std::string& message,
                           const UserData&) {
        engine::Log::Error("Prewarm: entity asset '" + name + "' failed (" + StatusText(status) +
                           "): " + message);
    };
    resources.Load(assetName, AssetType::Template, 0, std::move(callbacks));
}

void EntityService::MakeFree(const Loading& request, const std::shared_ptr<Asset>& asset, int count) {
    EntityGroup* group = GetEntityGroup(request.groupName);
    // The group is looked up again by name, since it may be gone by the time a load finishes.
    if (!group || !asset) return;
    // Never past what the group keeps free: the surplus would go again at once.
    count = std::min(count, group->m_Options.instanceCapacity);
    // Counts the free ones already there: with 2 free and a count of 5 under a capacity of 16, it
    // makes 3. Under a capacity of 4 the count becomes 4 and it makes 2.
    for (int free = group->m_Pool->FreeCountNamed(request.assetName); free < count; ++free) {
        std::string error;
        if (!CreateInstance(*group, request, *asset, error, false)) {
            engine::Log::Error("Prewarm: entity asset '" + request.assetName + "': " + error);
            // The cause lies in the asset, so further tries would fail the same way.
            return;
        }
    }
}

// Completes a show once its template is there: finds or makes the instance, enters it in the shown
// lists and the id map, runs the hooks and publishes the success event.
void EntityService::Arrive(int entityId, uint32_t ticket, const std::shared_ptr<Asset>& asset) {
    auto it = m_Loading.find(entityId);
    if (it == m_Loading.end() || uint32_t(it->second.ticket) != ticket) return; // hidden while loading
    // Taking the node out ends the loading state but leaves the record where it is in memory, so
    // the reference below stays valid until the node is recycled.
    LoadingMap::node_type node = m_Loading.extract(it);
    Loading& request = node.mapped();
    EntityGroup* group = GetEntityGroup(request.groupName);

    Entity* entity = TakeFree(*group, request.assetName, request.logicType);
    const bool fresh = entity == nullptr;
    if (fresh) {
        std::string error;
        entity = CreateInstance(*group, request, *asset, error);
        if (!entity) {
            // Put back because Fail looks the request up by id and ticket, then logs, publishes
            // and recycles it like any other failure.
            m_Loading.insert(std::move(node));
            Fail(entityId, ticket, "Entity asset '" + asset->Name() + "': " + error);
            return;
        }
    }
    entity->m_Id = entityId;
    entity->m_Shown = true;
    EntityLogic* logic = entity->m_Logic;
    // OnInit runs once per instance, not per showing. A prewarmed instance has had OnMade but
    // still gets OnInit here at its first show.
    if (!entity->m_Initialised) {
        entity->m_Initialised = true;
        logic->OnInit(request.userData);
    }
    // Taken after OnInit and right before the two Adds. ShownEntities finds an entity by binary
    // search, so numbers must be appended in rising order, and a show number must not change while
    // its entity is listed.
    entity->m_ShowSeq = ++m_ShowSeq;
    m_Shown.Add(entity);
    m_SpareIds.Insert(m_ById, entityId) = entity;
    m_UpdatingStale = true;
    group->m_Shown.Add(entity);
    // OnShow finds the object active and Available() true, while code run by the activation itself
    // still sees Available() false.
    logic->InternalSetVisible(true);
    logic->m_Available = true;
    logic->OnShow(request.userData);

    auto* e = ShowEntitySuccessEventArgs::Acquire();
    e->entity = entity;
    e->entityId = entityId;
    e->assetName = request.assetName;
    e->groupName = request.groupName;
    e->duration = float(engine::Time::realSinceStart - request.requested);
    e->userData = std::move(request.userData);
    Recycle(std::move(node));
    PublishQueued(this, e);
}

// Null for an unknown id and also for an entity destroyed with its object, whose entry may still
// be in the map.
Entity* EntityService::GetEntity(int entityId) const {
    auto it = m_ById.find(entityId);
    return it == m_ById.end() ? nullptr : it->second.Get();
}

std::vector<Entity*> EntityService::EntitiesOf(const std::string& assetName) const {
    std::vector<Entity*> out;
    for (auto& e : m_Shown)
        if (e && e->m_AssetName == assetName) out.push_back(e.Get());
    return out;
}

std::vector<Entity*> EntityService::AllLoadedEntities() const {
    std::vector<Entity*> out;
    for (auto& e : m_Shown)
        if (e) out.push_back(e.Get());
    return out;
}

// Ids in the order they were requested, which the map does not keep. If id 9 has ticket 3 and id 4
// has ticket 5, the result is 9, 4.
std::vector<int> EntityService::LoadingEntityIds() const {
    std::vector<std::pair<uint64_t, int>> order;
    for (auto& [id, l] : m_Loading)
        order.push_back({l.ticket, id});
    std::sort(order.begin(), order.end());
    std::vector<int> out;
    for (auto& [t, id] : order)
        out.push_back(id);
    return out;
}

void EntityService::HideEntity(int entityId, UserData userData) {
    if (auto it = m_Loading.find(entityId); it != m_Loading.end()) {
        // No hook runs and no event is published for a show cancelled while loading; the user data
        // passed to the hide is dropped.
        Recycle(m_Loading.extract(it)); // its asset arrives to nothing
        return;
    }
    if (Entity* e = GetEntity(entityId)) {
        HideEntity(e, std::move(userData));
        return;
    }
    engine::Log::Warn("HideEntity: no shown or loading entity has id " + std::to_string(entityId) + ".");
}

void EntityService::HideEntity(Entity* entity, UserData userData) {
    if (!entity || !entity->IsAlive() || !entity->m_Shown) {
        engine::Log::Warn("HideEntity: the entity is not shown.");
        return;
    }
    // Out of the shown set first: hooks that ask see it going, and a second hide from
    // inside a hook does nothing.
    entity->m_Shown = false;
    // Walks a copy, because each child's hide detaches it and so erases it from m_Children.
    // Children go before their parent, and theirs before them, each with the same user data.
    for (auto& child : std::vector<engine::Ref<Entity>>(entity->m_Children))
        if (child && child->m_Shown) HideEntity(child.Get(), userData);
    DetachFromParent(entity, userData);
    m_Shown.Remove(entity);
    // Removes the entry only if it still refers to this very entity.
    if (auto it = m_ById.find(entity->m_Id); it != m_ById.end() && it->second.Raw() == entity) {
        IdMap::node_type node = m_ById.extract(it);
        // Empties the reference so that the spare node does not go on pointing at the hidden
        // entity.
        node.mapped() = {};
        m_SpareIds.Keep(std::move(node));
    }
    m_UpdatingStale = true;
    EntityGroup* group = entity->m_Group;
    group->m_Shown.Remove(entity);
    EntityLogic* logic = entity->m_Logic;
    // The reverse of a show: OnHide runs while the object is still active but Available() is
    // already false, and only then is the object switched off.
    logic->m_Available = false;
    logic->OnHide(false, userData);
    logic->InternalSetVisible(false);

    // Filled before the instance goes to the pool, after which the entity's fields are no longer
    // read.
    auto* e = HideEntityCompleteEventArgs::Acquire();
    e->entityId = entity->m_Id;
    e->assetName = entity->m_AssetName;
    e->groupName = group->Name();
    e->userData = std::move(userData);
    // A group of fresh objects never reuses one; any other keeps it for the next showing.
    if (group->m_Options.freshObjects) {
        group->m_Pool->Discard(entity);
    } else {
        group->m_Pool->Return(entity);
    }
    PublishQueued(this, e);
}

void EntityService::HideAllLoadedEntities(UserData userData) {
    // The check matters because hiding a parent hides its children too, and these may stand later
    // in the snapshot.
    for (Entity* e : AllLoadedEntities())
        if (e->m_Shown) HideEntity(e, userData);
}

void EntityService::HideAllLoadingEntities() {
    // Loads under way are not stopped; their callbacks find no record and do nothing.
    m_Loading.clear();
}

void EntityService::Attach(int childId, int parentId, engine::Transform* parentTransform, UserData userData) {
    Entity* child = GetEntity(childId);
    Entity* parent = GetEntity(parentId);
    if (!child || !parent) {
        engine::Log::Error("Attach entity " + std::to_string(childId) + " to " + std::to_string(parentId) +
                           ": both must be shown.");
        return;
    }
    // Walks up from the new parent. If A is attached below B, attaching B to A goes from A to B,
    // meets the child and is refused; attaching an entity to itself is caught at the first step.
    for (Entity* p = parent; p; p = p->m_Parent.Get())
        if (p == child) {
            engine::Log::Error("Attach entity " + std::to_string(childId) + " to " +
                               std::to_string(parentId) + ": an entity can not be attached below itself.");
            return;
        }
    // A null transform means the parent's own.
    if (!parentTransform) parentTransform = parent->transform();
    if (!parentTransform->IsChildOf(parent->transform()) && parentTransform != parent->transform()) {
        engine::Log::Error("Attach entity " + std::to_string(childId) +
                           ": the transform is not part of entity " + std::to_string(parentId) + ".");
        return;
    }
    // Leaves the old parent first, so a child is never in two lists. Attaching again to the same
    // parent therefore runs the detach hooks too.
    DetachFromParent(child, userData);
    child->m_Parent = parent;
    parent->m_Children.push_back(child);
    child->transform()->SetParent(parentTransform, true);
    parent->m_Logic->OnAttached(child->m_Logic, parentTransform, userData);
    child->m_Logic->OnAttachTo(parent->m_Logic, parentTransform, userData);
}

void EntityService::Attach(int childId, int parentId, const std::string& parentChildPath, UserData userData) {
    Entity* parent = GetEntity(parentId);
    engine::Transform* target = nullptr;
    // An unknown parent and an unknown path both leave target null and share the error line below.
    if (parent)
        if (auto* o = parent->gameObject()->FindChild(parentChildPath)) target = o->transform();
    if (!target) {
        engine::Log::Error("Attach entity " + std::to_string(childId) + ": entity " +
                           std::to_string(parentId) + " has no child '" + parentChildPath + "'.");
        return;
    }
    Attach(childId, parentId, target, std::move(userData));
}

void EntityService::Detach(int childId, UserData userData) {
    if (Entity* child = GetEntity(childId)) DetachFromParent(child, userData);
}

// Does nothing for an entity without a parent. Otherwise both sides are unlinked and the object
// goes back under its group's root before the hooks run, so a hook already sees the two apart.
void EntityService::DetachFromParent(Entity* child, const UserData& userData) {
    if (!child->m_Parent) return;
    Entity* parent = child->m_Parent.Get();
    child->m_Parent.Reset();
    std::erase_if(parent->m_Children, [child](const engine::Ref<Entity>& e) { return e.Raw() == child; });
    child->transform()->SetParent(child->m_Group->Root()->transform(), true);
    parent->m_Logic->OnDetached(child->m_Logic, userData);
    child->m_Logic->OnDetachFrom(parent->m_Logic, userData);
}

void EntityService::DetachChildren(int parentId, UserData userData) {
    Entity* parent = GetEntity(parentId);
    if (!parent) return;
    // Copied for the same reason as in HideEntity: each Detach erases from the list being walked.
    for (auto& child : std::vector<engine::Ref<Entity>>(parent->m_Children))
        if (child) Detach(child->m_Id, userData);
}

Entity* EntityService::ParentOf(int entityId) const {
    Entity* e = GetEntity(entityId);
    return e ? e->m_Parent.Get() : nullptr;
}

std::vector<Entity*> EntityService::ChildrenOf(int entityId) const {
    std::vector<Entity*> out;
    if (Entity* e = GetEntity(entityId))
        for (auto& c : e->m_Children)
            if (c) out.push_back(c.Get());
    return out;
}

void EntityService::Update(float elapseSeconds, float realElapseSeconds) {
    // The shown ones as the frame began, in storage kept between frames.
    if (m_UpdatingStale || m_UpdatingChanges != EntityLogic::s_FrameUpdateChanges) {
        m_UpdatingStale = false;
        m_UpdatingChanges = EntityLogic::s_FrameUpdateChanges;
        m_Updating.clear();
        for (auto& e : m_Shown)
            if (e && e->m_Logic->m_FrameUpdates) m_Updating.push_back(e);
    }
    // Shows and hides made during this walk only mark the list stale, so it can not change
    // underneath; an entity shown by another's update gets its first OnUpdate in the next frame.
    for (auto& ref : m_Updating) {
        // An entity hidden by an earlier one's update (or its own), or destroyed with its
        // object since the list was made, is skipped.
        Entity* e = ref.Get();
        if (e && e->m_Shown)
            engine::RunGuarded([&] { e->m_Logic->OnUpdate(elapseSeconds, realElapseSeconds); },
                               [&] {
                                   return "Entity " + std::to_string(e->Id()) + " (" + e->EntityAssetName() +
                                          ") OnUpdate";
                               });
    }
    for (auto& g : m_Groups) {
        g->m_SinceSweep += realElapseSeconds;
        if (g->m_SinceSweep >= g->m_Options.instanceAutoReleaseInterval) {
            // Starts again from zero, dropping the excess: with an interval of 60, a sum of 60.4
            // loses the 0.4.
            g->m_SinceSweep = 0.f;
            g->m_Pool->Update(engine::Time::realSinceStart);
        }
    }
}

// Ends every showing without the normal hide: hooks get isShutdown true, no hide events are
// published and children are not detached.
void EntityService::Shutdown() {
    std::vector<Entity*> all = AllLoadedEntities();
    // All OnHide hooks run before the first instance is discarded, so a hook can still reach the
    // other entities.
    for (Entity* e : all) {
        e->m_Shown = false;
        e->m_Logic->m_Available = false;
        e->m_Logic->OnHide(true, {});
    }
    // The shown ones in show order, then each group's free ones; the group objects go
    // below with every instance in them.
    for (Entity* e : all)
        e->m_Group->m_Pool->Discard(e, true);
    for (auto& g : m_Groups)
        g->m_Pool->Shutdown();
    m_Shown.clear();
    m_ById.clear();
    m_SpareIds.Clear();
    m_Updating.clear();
    m_UpdatingStale = true;
    m_Loading.clear();
    // Reads each group's root, so it must come before m_Groups is cleared.
    for (auto& g : m_Groups)
        if (g->Root()) engine::Destroy(g->Root());
    m_Groups.clear();
    if (m_Root) engine::Destroy(m_Root.Get());
}

} // namespace framework
