#pragma once
#include <memory>

#include "shell/entities/EntityOther.h"
#include "shell/forms/WidgetHelpers.h"

namespace Moru {

// The floating bonus object of the colony map: a tap on it outside fights opens its
// reward form.
class PGYEntity : public engine::ComponentT<PGYEntity, EntityOther> {
public:
    static constexpr const char* Layer = "PGY";
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    bool Tapped() const;
};

// Simple scene objects shown with plain entity data at its local pose.
class CommonEntity : public engine::ComponentT<CommonEntity, EntityOther> {
public:
    std::shared_ptr<CommonData> m_UserData;
    void OnShow(const framework::UserData& userData) override;
    // The entity's id in the entity service.
    int Id() const;
};

} // namespace Moru
