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

// An activity entry of the war form: a go button, its disabled twin, a lock overlay and
// a time block. The entries say what their buttons do.
class ActivityBase : public engine::ComponentT<ActivityBase> {
public:
    static constexpr WidgetPath kLockBtn{"LockImage/Button", WidgetKind::Button};
    static constexpr WidgetPath kGo{"GoButton", WidgetKind::Button};
    static constexpr WidgetPath kBar{"GoButton/BarText", WidgetKind::Text};
    static constexpr WidgetPath kGoDis{"GoButtonDis", WidgetKind::Button};
    static constexpr WidgetPath kTime{"Time/TimeText", WidgetKind::Text};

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
