#pragma once
#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/EventSubscription.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

// Below the guard position's marker.
// clang-format off
#define MORU_UI_NEST_WIDGETS(W)                                                                              \
    W(kCommonButton, "CommonButton", Button)                                                                 \
    W(kCommonText, "CommonButton/Text", Text)                                                                \
    W(kUnlockButton, "UnlockButton", Button)                                                                 \
    W(kLockImg, "LockImg", Object)
// clang-format on

// The guard buttons floating over one guard position of the colony map: they open the
// guard view for it, show a lock while the hunt feature or the nest is locked, and hide
// while a hunt fights there or the nest holds a boss not yet beaten.
class UINest : public engine::ComponentT<UINest> {
public:
    MORU_FORM_WIDGETS(MORU_UI_NEST_WIDGETS);
    static constexpr const char* LabelKey = "90018";
    static constexpr int TapSoundId = 10003;

    enum Mode { Locked = 0, Available = 1, Hidden = 2 };

    int nestPosId = 0;
    GuardPosType guardPosType = GuardPosType::nest0;

    // The mode the save gives, then shown.
    void UpdateLockUI();
    void ShowUI(int mode);
    int mode() const { return m_Mode; }

    void ReadFields(const engine::FieldReader& f) override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    void OpenGuardView();
    engine::Ref<engine::GameObject> m_Common, m_Unlock, m_Lock;
    int m_Mode = Locked;
    EventSubscription m_CreateMonster, m_Hunt, m_Kill, m_Unlocked;
};

} // namespace Moru
