/*
 * Counts scaled frame time on a scene object and runs a callback when the limit is reached, once
 * or repeatedly. OpenOnce and OpenLoop both go through Open, which builds the object and fills in
 * the timer; OnUpdate then does the counting, firing and closing. Close empties the callback and
 * queues the object for destruction, so a spent timer is never reused.
 */
#include "core/TimerTool.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Moru {

engine::Ref<TimerTool> TimerTool::Open(float time, bool isLoop, int loopCount, Action func,
                                       bool isDontDestroyOnLoad, Action loopFinishFun) {
    // The root is made on first use, and again when the handle tests as absent because its scene
    // took the old one away.
    if (!TimerRoot) TimerRoot = engine::GameObject::Create("TimerRoot")->transform();
    engine::GameObject* go = nullptr;
    if (isDontDestroyOnLoad) {
        go = engine::GameObject::Create("timer");
        engine::KeepAcrossSceneLoads(go);
    } else {
        go = engine::GameObject::Create("timer", TimerRoot->gameObject());
    }
    TimerTool* timer = go->AddComponent<TimerTool>();
    timer->maxTime = time;
    timer->loopCount = loopCount;
    timer->isOpen = true;
    timer->isLoop = isLoop;
    timer->CallBack = std::move(func);
    timer->LoopFinishCallBack = std::move(loopFinishFun);
    return timer;
}

engine::Ref<TimerTool> TimerTool::OpenOnce(float time, Action func, bool isDontDestroyOnLoad) {
    return Open(time, false, 0, std::move(func), isDontDestroyOnLoad, nullptr);
}

engine::Ref<TimerTool> TimerTool::OpenLoop(float time, int loopCount, Action func, bool isDontDestroyOnLoad,
                                           Action loopFinishFun) {
    return Open(time, true, loopCount, std::move(func), isDontDestroyOnLoad, std::move(loopFinishFun));
}

void TimerTool::Close() {
    isOpen = false;
    isPause = false;
    maxTime = 0;
    currentTime = 0;
    loopCount = 0;
    CallBack = nullptr;
    // Close can run twice in one firing, from the callback and then from OnUpdate, so an object
    // already queued is not destroyed again.
    if (gameObject() && !gameObject()->IsDestroyQueued()) engine::Destroy(gameObject());
}

void TimerTool::TimerInit(float _time, bool _isLoop, int _loopCount, Action func, Action loopFinishFun) {
    maxTime = _time;
    isLoop = _isLoop;
    loopCount = _loopCount;
    CallBack = std::move(func);
    LoopFinishCallBack = std::move(loopFinishFun);
    isOpen = true;
}

void TimerTool::OnUpdate() {
    if (!isOpen || isPause) return;
    currentTime += engine::Time::dt;
    if (currentTime < maxTime) return;
    // Callbacks may close this timer (and so clear CallBack) or give it another one while
    // they run: each is called out of its member and put back only when the timer is still
    // open without a new one.
    auto fire = [this] {
        if (!CallBack) return;
        Action cb = std::move(CallBack);
        CallBack = nullptr;
        cb();
        if (isOpen && !CallBack) CallBack = std::move(cb);
    };
    auto finish = [this] {
        if (!LoopFinishCallBack) return;
        Action cb = std::move(LoopFinishCallBack);
        LoopFinishCallBack = nullptr;
        cb();
        if (!LoopFinishCallBack) LoopFinishCallBack = std::move(cb);
    };
    if (!isLoop) {
        fire();
        Close();
        return;
    }
    if (loopCount >= 1) {
        // Counted down before the callback runs, so the callback sees the firings still to come:
        // with 3 it reads 2, then 1, then 0.
        loopCount -= 1;
        fire();
        if (loopCount > 0) {
            // Time past the limit is dropped, not carried over: with a limit of 1 and frames of
            // 0.4 the timer fires at 1.2, then at 2.4.
            currentTime = 0;
            return;
        }
        Close();
        // Runs after Close, so the finish action already sees a closed timer.
        finish();
        return;
    }
    if (loopCount == -1) {
        fire();
        currentTime = 0;
        return;
    }
    // A repeating timer with a count of 0 or below -1 fires once and, unlike a one-shot timer,
    // runs the finish action too.
    fire();
    Close();
    finish();
}

} // namespace Moru
