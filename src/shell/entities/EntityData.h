#pragma once
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/KeptMemory.h"
#include "framework/Asset.h"

namespace Moru {

// What a show request hands to the entity it shows. Each kind of entity has its own
// record derived from this one. Show requests carry the record as the user data in the
// form EntityDataRef (or std::shared_ptr<EntityData>), whatever its derived class.
class EntityData {
public:
    EntityData(int serialId, int entityId) : m_serialId(serialId), m_EntityId(entityId) {}
    virtual ~EntityData() = default;

    // The framework entity id of the shown entity.
    int SerialId() const { return m_serialId; }
    // Key of the entity-table row that describes the entity.
    int EntityId() const { return m_EntityId; }
    glm::vec3 Position() const { return m_Position; }
    void SetPosition(const glm::vec3& value) { m_Position = value; }
    glm::vec3 Scale() const { return m_Scale; }
    void SetScale(const glm::vec3& value) { m_Scale = value; }
    glm::quat Rotation() const { return m_Rotation; }
    void SetRotation(const glm::quat& value) { m_Rotation = value; }

    // The record a show request carried, or null when its user data is something else.
    static std::shared_ptr<EntityData> Of(const framework::UserData& userData);

protected:
    int m_serialId;
    int m_EntityId;
    glm::vec3 m_Position{0.f};
    glm::vec3 m_Scale{1.f};
    glm::quat m_Rotation{1.f, 0.f, 0.f, 0.f};
};

// A record as a show's user data holds it: one pointer, kept in place by the user data.
using EntityDataRef = engine::KeptRef<EntityData>;

} // namespace Moru
