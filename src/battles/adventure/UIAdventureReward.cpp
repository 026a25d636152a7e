/*
 * Shows the treasure box of a won level for a moment and settles the task its opener waits on.
 * Each opening makes a new completion and starts a timer, which reports success and closes the
 * form; closing it sooner cancels the task.
 */
#include "battles/adventure/UIAdventureReward.h"

#include <any>

#include "core/TimerTool.h"
#include "engine/GameObject.h"

namespace Moru {

void UIAdventureReward::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    for (const auto* box : {&kBox1, &kBox2, &kBox3})
        m_Boxes.emplace_back(Widget(*box));
}

void UIAdventureReward::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    m_Done = {};
    boxType = 1;
    // Data of another type yields null here, and boxType stays 1.
    if (const int* boxes = std::any_cast<int>(&userData)) boxType = *boxes;
    // 1 and 2 show their own box; anything else the third.
    const size_t shown = boxType == 1 ? 0 : boxType == 2 ? 1 : 2;
    for (size_t i = 0; i < m_Boxes.size(); ++i)
        FormWidgets::SetShown(m_Boxes[i].Get(), i == shown);
    // The Ref turns empty if the form is destroyed before the timer fires.
    engine::Ref<UIAdventureReward> self(this);
    m_Timer = TimerTool::OpenOnce(ShowTime, [self] {
        if (!self) return;
        // Must precede Close, since OnClose cancels whatever is still unsettled.
        self->m_Done.TrySetResult();
        self->Close();
    });
}

void UIAdventureReward::OnClose(bool isShutdown, const framework::UserData& userData) {
    // Closed early (the scene went): the waiting pay-out learns it was dropped.
    if (m_Timer) m_Timer->Close();
    m_Timer = nullptr;
    m_Done.TrySetCanceled();
    UGuiForm::OnClose(isShutdown, userData);
}

} // namespace Moru
