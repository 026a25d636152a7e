#pragma once
#include <memory>

#include "engine/Component.h"
#include "shell/entities/EntityOther.h"
#include "shell/forms/WidgetHelpers.h"

namespace Moru {

// A mushroom lying in the plant store until a mushroom ant puts it away.
class MushroomEntity : public engine::ComponentT<MushroomEntity, EntityOther> {
public:
    std::shared_ptr<CommonData> m_UserData;
    float m_ElapseSeconds = 0.f;
    bool IsCarry = false;

    void OnShow(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override {
        EntityOther::OnUpdate(elapseSeconds, realElapseSeconds);
    }
};

} // namespace Moru
