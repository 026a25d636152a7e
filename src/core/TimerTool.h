#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Moru {

// The global delay and repeat service. Each timer is a scene object "timer" with one
// TimerTool that counts the engine's scaled frame time, so timers slow down and stop
// with the time scale. Ordinary timers live under the shared object "TimerRoot" and die
// silently with its scene; a timer opened to survive scene loads stands alone. Callers
// hold the returned handle, which tests as absent once the timer is gone.
class TimerTool : public engine::ComponentT<TimerTool> {
public:
    using Action = std::function<void()>;

    static inline engine::Ref<engine::Transform> TimerRoot;

    // loopCount: firings of a repeating timer; -1 repeats for ever.
    static engine::Ref<TimerTool> Open(float time, bool isLoop, int loopCount, Action func,
                                       bool isDontDestroyOnLoad = false, Action loopFinishFun = nullptr);
    static engine::Ref<TimerTool> OpenOnce(float time, Action func, bool isDontDestroyOnLoad = false);
    static engine::Ref<TimerTool> OpenLoop(float time, int loopCount, Action func,
                                           bool isDontDestroyOnLoad = false, Action loopFinishFun = nullptr);

    float MaxTime() const { return maxTime; }
    float CurrentTime() const { return currentTime; }
    bool IsLoop() const { return isLoop; }
    int LoopCount() const { return loopCount; }
    bool IsOpen() const { return isOpen; }
    bool IsPause() const { return isPause; }
    float TimeRemainder() const { return maxTime - currentTime; }

    void Pause() { isPause = true; }
    void Continue() { isPause = false; }
    void Stop() { Close(); }
    // Ends the timer and destroys its object at the end of the frame; the finish action
    // is kept, the callback dropped.
    void Close();
    void AddTime(float seconds) { maxTime += seconds; }
    void RestartTime() { currentTime = 0; }
    void RestartTime(float newMaxTime) {
        currentTime = 0;
        maxTime = newMaxTime;
    }
    void TimerInit(float _time, bool _isLoop, int _loopCount, Action func, Action loopFinishFun);
    // Open another, ordinary timer; this one is not touched.
    void StatusOpenOnce(float time, Action func) { OpenOnce(time, std::move(func), false); }
    void StatusOpenLoop(float time, int count, Action func, Action loopFinishFun = nullptr) {
        OpenLoop(time, count, std::move(func), false, std::move(loopFinishFun));
    }

    void OnUpdate() override;

private:
    float maxTime = 0;
    float currentTime = 0;
    bool isLoop = false;
    int loopCount = 0;
    bool isOpen = false;
    bool isPause = false;
    Action CallBack;
    Action LoopFinishCallBack;
};

} // namespace Moru
