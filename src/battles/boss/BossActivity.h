#pragma once
#include <memory>

#include "battles/adventure/ActivityBase.h"

namespace engine {
class GameObject;
}

namespace Moru {

class SaveBossBattleData;

// clang-format off
#define MORU_BOSS_ACTIVITY_WIDGETS(W)                                                                        \
    W(kLockImage, "LockImage", Image)                                                                        \
    W(kTimeImage, "Time", Image)
// clang-format on

// The boss event's entry in the war form: locked, waiting for its window, or the
// challenges left with the way into the event form.
class BossActivity : public engine::ComponentT<BossActivity, ActivityBase> {
public:
    MORU_FORM_WIDGETS(MORU_BOSS_ACTIVITY_WIDGETS);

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
