#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/Asset.h"
#include "framework/InstanceRoot.h"

namespace engine {
class Transform;
}

namespace framework {

class Entity;
class EntityGroup;
class EntityService;

// Base of every entity's logic. The entity service adds it to a new instance (created by
// type or by registered name) and calls these hooks; derived logics call the base first
// and derive from engine::ComponentT<Derived, EntityLogic> so instances clone.
class EntityLogic : public engine::Component {
public:
    using engine::Component::OnUpdate;

    Entity* Owner() const { return m_Entity; }
    int Id() const;
    bool Available() const { return m_Available; } // shown
    bool Visible() const { return m_Visible; }

    // Once, as the service makes the instance (for a prewarmed one, long before its first
    // show): what needs no show data, so that a first show in play finds it done.
    virtual void OnMade() {}
    virtual void OnInit(const UserData& userData) { (void)userData; }
    virtual void OnRecycle() {}
    // Whether a hidden instance may be taken for a new showing; one that says no (a model
    // whose pieces are still carried about) is passed over and another is made.
    virtual bool CanShowAgain() const { return true; }
    virtual void OnShow(const UserData& userData) { (void)userData; }
    virtual void OnHide(bool isShutdown, const UserData& userData) {
        (void)isShutdown;
        (void)userData;
    }
    virtual void OnAttached(EntityLogic* childEntity, engine::Transform* parentTransform,
                            const UserData& userData) {
        (void)childEntity;
        (void)parentTransform;
        (void)userData;
    }
    virtual void OnDetached(EntityLogic* childEntity, const UserData& userData) {
        (void)childEntity;
        (void)userData;
    }
    virtual void OnAttachTo(EntityLogic* parentEntity, engine::Transform* parentTransform,
                            const UserData& userData) {
        (void)parentEntity;
        (void)parentTransform;
        (void)userData;
    }
    virtual void OnDetachFrom(EntityLogic* parentEntity, const UserData& userData) {
        (void)parentEntity;
        (void)userData;
    }
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {
        (void)elapseSeconds;
        (void)realElapseSeconds;
    }
    // Shows or hides the entity: activates or deactivates its object.
    virtual void InternalSetVisible(bool visible);

    // Whether the service calls OnUpdate every frame while the entity is shown. A logic
    // with nothing to do until something changes (an effect kept until its owner hides
    // it) turns it off, so the frame's walk never visits it.
    bool FrameUpdates() const { return m_FrameUpdates; }
    void SetFrameUpdates(bool on) {
        if (m_FrameUpdates == on) return;
        m_FrameUpdates = on;
        s_FrameUpdateChanges++;
    }

    void RemapReferences(const engine::CloneMap& map) override { m_Entity = map.Find(m_Entity); }

private:
    friend class EntityService;
    Entity* m_Entity = nullptr;
    bool m_Available = false;
    bool m_Visible = false;
    bool m_FrameUpdates = true;
    // Bumped whenever any logic turns its frame updates on or off.
    static inline uint64_t s_FrameUpdateChanges = 0;
};

// Entity logics by name. Names are kept lower-cased and looked up ignoring case, as the
// game names logic classes from table cells.
class EntityLogicTypes {
public:
    using Factory = std::function<std::unique_ptr<EntityLogic>()>;
    template <class T> static void Register(const std::string& name) {
        static_assert(std::is_base_of_v<EntityLogic, T>, "entity logics derive from EntityLogic");
        Add(name, std::type_index(typeid(T)), [] { return std::unique_ptr<EntityLogic>(new T()); });
    }
    static bool Has(const std::string& name);
    // Throws std::logic_error naming an unknown type.
    static std::pair<std::type_index, Factory> Find(const std::string& name);
    static void Clear();

private:
    static void Add(const std::string& name, std::type_index type, Factory factory);
};

// The service's record of one entity instance, on its root object. A hidden entity waits
// in its group's pool with the same record, so a showing is known by its entity id.
class Entity : public engine::ComponentT<Entity> {
public:
    Entity() = default;
    // A copy (a phantom of a live entity) is unknown to the service and never shown.
    Entity(const Entity& other) : engine::ComponentT<Entity>(other), m_Logic(other.m_Logic) {}

    int Id() const { return m_Id; }
    const std::string& EntityAssetName() const { return m_AssetName; }
    EntityGroup* Group() const { return m_Group; }
    EntityLogic* Logic() const { return m_Logic; }
    template <class T> T* LogicAs() const { return dynamic_cast<T*>(m_Logic); }
    bool IsShown() const { return m_Shown; }

    void RemapReferences(const engine::CloneMap& map) override { m_Logic = map.Find(m_Logic); }

private:
    friend class EntityService;
    friend class EntityGroup;
    friend class ShownEntities;
    int m_Id = 0;
    std::string m_AssetName;
    EntityGroup* m_Group = nullptr;
    EntityLogic* m_Logic = nullptr;
    // Beside the logic: the service's update of every shown entity reads the two.
    bool m_Shown = false;
    bool m_Initialised = false; // its logic's OnInit ran (at its first show)
    std::type_index m_LogicType = std::type_index(typeid(void));
    uint64_t m_ShowSeq = 0; // rises with every showing
    engine::Ref<Entity> m_Parent;
    std::vector<engine::Ref<Entity>> m_Children;
};

// Shown entities in show order. A hide leaves a hole, found by the entity's show number
// without a walk, that is closed once holes are half the list; walks skip the holes as
// they skip entities destroyed with their objects.
class ShownEntities {
public:
    void Add(Entity* entity) {
        m_Seqs.push_back(entity->m_ShowSeq);
        m_List.push_back(entity);
    }
    void Remove(const Entity* entity) {
        auto it = std::lower_bound(m_Seqs.begin(), m_Seqs.end(), entity->m_ShowSeq);
        const size_t i = size_t(it - m_Seqs.begin());
        if (i == m_Seqs.size() || *it != entity->m_ShowSeq || m_List[i].Raw() != entity) return;
        m_List[i].Reset();
        if (++m_Holes * 2 > m_List.size()) Compact();
    }
    void clear() {
        m_List.clear();
        m_Seqs.clear();
        m_Holes = 0;
    }
    auto begin() const { return m_List.begin(); }
    auto end() const { return m_List.end(); }
    // Room for `instances` shown at once, given as instances are made (a prewarm, a
    // scene's build), so a show in play never finds the list full: with holes at most
    // half the list, twice their number.
    void KeepRoomFor(size_t instances) {
        const size_t room = 2 * instances;
        if (m_List.capacity() >= room && m_Seqs.capacity() >= room) return;
        const size_t grown = std::max(room, 2 * m_List.capacity());
        m_List.reserve(grown);
        m_Seqs.reserve(grown);
    }
    // The instances it has room for.
    size_t Room() const { return std::min(m_List.capacity(), m_Seqs.capacity()) / 2; }

private:
    void Compact() {
        size_t out = 0;
        for (size_t i = 0; i < m_List.size(); ++i)
            if (m_List[i]) {
                m_List[out] = std::move(m_List[i]);
                m_Seqs[out++] = m_Seqs[i];
            }
        m_List.resize(out);
        m_Seqs.resize(out);
        m_Holes = 0;
    }
    std::vector<engine::Ref<Entity>> m_List;
    std::vector<uint64_t> m_Seqs;
    size_t m_Holes = 0;
};

struct EntityGroupOptions {
    float instanceAutoReleaseInterval = 60.f; // seconds of unscaled time between pool sweeps
    int instanceCapacity = 16;                // free instances kept per group
    float instanceExpireTime = 60.f;          // a free instance unused this long is released
    int instancePriority = 0;
    // Hidden instances are never reused: for models that keep state across showings and
    // can not put it back (a corpse's taken pieces).
    bool freshObjects = false;
};

class EntityGroup {
public:
    EntityGroup(std::string name, const EntityGroupOptions& options, engine::GameObject* root);
    const std::string& Name() const { return m_Name; }
    const EntityGroupOptions& Options() const { return m_Options; }
    // A lower capacity drops the surplus free instances at once.
    void SetOptions(const EntityGroupOptions& options);
    engine::GameObject* Root() const { return m_Root.Get(); }
    // Shown entities of the group, in show order.
    std::vector<Entity*> Entities() const;
    int EntityCount() const { return int(Entities().size()); }
    bool HasEntity(int entityId) const;
    bool HasEntity(const std::string& assetName) const;
    int FreeInstanceCount() const;
    // The instances its shown list has room for, given as they are made (tests, tools).
    size_t ShownRoom() const { return m_Shown.Room(); }

private:
    friend class EntityService;
    std::string m_Name;
    EntityGroupOptions m_Options;
    engine::Ref<engine::GameObject> m_Root;
    ShownEntities m_Shown;
    // Every instance of the group, shown ones in use, hidden ones free.
    using EntityPool = ObjectPoolOf<PooledInstance<Entity>>;
    std::unique_ptr<EntityPool> m_Pool;
    float m_SinceSweep = 0.f;
};

} // namespace framework
