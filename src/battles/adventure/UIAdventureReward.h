#pragma once
#include <vector>

#include "engine/Ref.h"
#include "platform/Task.h"
#include "shell/forms/AwaitedForm.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
class GameObject;
} // namespace engine

namespace Moru {

class TimerTool;

// clang-format off
#define MORU_UI_ADVENTURE_REWARD_WIDGETS(W)                                                                  \
    W(kBox1, "TreasureBoxAni/TreasureBox01", Object)                                                         \
    W(kBox2, "TreasureBoxAni/TreasureBox02", Object)                                                         \
    W(kBox3, "TreasureBoxAni/TreasureBox03", Object)
// clang-format on

// The boxes of a won level (502): one, two or three of them for a moment, then it
// reports to the waiting pay-out and closes itself.
class UIAdventureReward : public engine::ComponentT<UIAdventureReward, UGuiForm>, public IAwaitedForm {
public:
    static constexpr float ShowTime = 1.8f;
    MORU_FORM_WIDGETS(MORU_UI_ADVENTURE_REWARD_WIDGETS);

    int boxType = 1;

    platform::Task<void> Completion() const override { return m_Done.Task(); }

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    platform::CompletionSource<void> m_Done;
    engine::Ref<TimerTool> m_Timer;
    std::vector<engine::Ref<engine::GameObject>> m_Boxes;
};

} // namespace Moru
