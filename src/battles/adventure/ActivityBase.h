#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "shell/forms/FormWidgets.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Moru {

// clang-format off
#define MORU_ACTIVITY_BASE_WIDGETS(W)                                                                        \
    W(kLockBtn, "LockImage/Button", Button)                                                                  \
    W(kGo, "GoButton", Button)                                                                               \
    W(kBar, "GoButton/BarText", Text)                                                                        \
    W(kGoDis, "GoButtonDis", Button)                                                                         \
    W(kTime, "Time/TimeText", Text)
// clang-format on

// An activity entry of the war form: a go button, its disabled twin, a lock overlay and
// a time block. The entries say what their buttons do.
class ActivityBase : public engine::ComponentT<ActivityBase> {
public:
    MORU_FORM_WIDGETS(MORU_ACTIVITY_BASE_WIDGETS);

    engine::Ref<engine::Button> lockBtn, goBtn, GoButtonDisBtn;
    engine::Ref<engine::Text> timeTxt, barTxt;

    virtual void ClickGo() {}
    virtual void ClickGoDis() {}
    virtual void ClickLockBtn() {}
    virtual void SetLockState(bool isLock);
    virtual void SetPlayState(bool canPlay, const std::string& barStr);

    void OnCreate() override;
};

} // namespace Moru
