#pragma once
#include <memory>

#include "battles/adventure/ActivityBase.h"

namespace engine {
class GameObject;
}

namespace Moru {

class SaveBossBattleData;

// The boss event's entry in the war form: locked, waiting for its window, or the
// challenges left with the way into the event form.
class BossActivity : public engine::ComponentT<BossActivity, ActivityBase> {
public:
    static constexpr WidgetPath kLockImage{"LockImage", WidgetKind::Image};
    static constexpr WidgetPath kTimeImage{"Time", WidgetKind::Image};

    std::shared_ptr<SaveBossBattleData> saveBossBattleData;
    // The feature is unlocked.
    bool isLock = false;

    void ClickGo() override;
    void ClickGoDis() override;
    void ClickLockBtn() override {}

    void OnCreate() override;
    void OnEnabled() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::GameObject> m_LockImage, m_TimeImage;
};

} // namespace Moru
