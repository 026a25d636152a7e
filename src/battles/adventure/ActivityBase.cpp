/*
 * Binds the widgets of an activity entry and switches which of them show. OnCreate finds them by
 * path and routes the three buttons to virtual handlers, so a derived entry overrides a handler
 * instead of subscribing again. SetLockState and SetPlayState toggle what was found there, so they
 * have an effect only after OnCreate has run.
 */
#include "battles/adventure/ActivityBase.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace Moru {

namespace {

template <class T> T* ActivityPart(engine::GameObject* root, const WidgetPath& w) {
    engine::GameObject* o = root->FindChild(w.path);
    return o ? o->Get<T>() : nullptr;
}

// The lock button and the time text sit inside their blocks, so a whole block is shown or hidden
// through the parent.
engine::GameObject* ActivityParent(const engine::Component* c) {
    engine::Transform* p = c ? c->transform()->parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}

} // namespace

void ActivityBase::OnCreate() {
    engine::GameObject* go = gameObject();
    lockBtn = ActivityPart<engine::Button>(go, kLockBtn);
    goBtn = ActivityPart<engine::Button>(go, kGo);
    GoButtonDisBtn = ActivityPart<engine::Button>(go, kGoDis);
    timeTxt = ActivityPart<engine::Text>(go, kTime);
    barTxt = ActivityPart<engine::Text>(go, kBar);
    if (lockBtn) lockBtn->OnClick().Add([this] { ClickLockBtn(); });
    if (goBtn) goBtn->OnClick().Add([this] { ClickGo(); });
    if (GoButtonDisBtn) GoButtonDisBtn->OnClick().Add([this] { ClickGoDis(); });
}

void ActivityBase::SetLockState(bool isLock) {
    FormWidgets::SetShown(ActivityParent(lockBtn.Get()), isLock);
    FormWidgets::SetShown(GoButtonDisBtn.Get(), isLock);
    FormWidgets::SetShown(goBtn.Get(), !isLock);
    FormWidgets::SetShown(ActivityParent(timeTxt.Get()), !isLock);
}

void ActivityBase::SetPlayState(bool canPlay, const std::string& barStr) {
    FormWidgets::SetShown(ActivityParent(lockBtn.Get()), false);
    FormWidgets::SetShown(goBtn.Get(), canPlay);
    FormWidgets::SetShown(GoButtonDisBtn.Get(), !canPlay);
    // With play closed the time block keeps its state, so one shown by SetLockState(false) stays
    // up for the countdown.
    if (canPlay) FormWidgets::SetShown(ActivityParent(timeTxt.Get()), false);
    FormWidgets::SetText(barTxt.Get(), barStr);
}

} // namespace Moru
