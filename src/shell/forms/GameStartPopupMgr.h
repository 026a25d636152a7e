#pragma once
#include <deque>

#include "core/Singleton.h"
#include "engine/Routine.h"
#include "framework/Asset.h"
#include "framework/AssetEvents.h"
#include "framework/EventPool.h"
#include "shell/forms/UIFormId.h"

namespace Moru {

// The forms that greet the player at the start of a run, one after another: the boost
// popup first, then each queued form as soon as the one before it closes. Nothing of
// the queue is saved; the archive's run flag marks the series over.
class GameStartPopupMgr : public SingletonOfMono<GameStartPopupMgr> {
public:
    std::deque<UIFormId> idQueue;
    std::deque<framework::UserData> dataQueue;
    // The head being opened next.
    UIFormId uIFormId = UIFormId::Undefined;
    framework::UserData userData;

    void Enqueue(UIFormId id, framework::UserData data);
    void ClearQueue();
    // The series is under way and will open what is queued now: not over, and its boost
    // popup or a queued form is still showing or to come.
    bool IsRunning() const;

    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnCloseUIForm(const void* sender, framework::CloseUIFormCompleteEventArgs& e);
    engine::Routine OpenHead();
    bool m_Subscribed = false;
};

} // namespace Moru
