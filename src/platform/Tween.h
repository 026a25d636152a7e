#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Ref.h"
#include "platform/Ease.h"
#include "engine/KeptMemory.h"

namespace engine {
class Runtime;
}

namespace platform {

// Restart jumps back to the start each loop; Yoyo runs every other loop backwards;
// Incremental starts each loop where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

// Tween cores (and a sequence's item list) live in kept memory: the tweens a game starts
// every frame then take nothing from the heap.
template <class Core, class... Args> std::shared_ptr<Core> MakeCore(Args&&... args) {
    return engine::MakeKeptShared<Core>(std::forward<Args>(args)...);
}

// One tween or sequence. The service owns the top-level ones; a sequence owns the
// tweens nested in it and drives them by position.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // Settings.
    float duration = 0.f;
    float delay = 0.f;
    int loops = 1; // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = DefaultEase;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    bool hasTarget = false;
    engine::Ref<engine::Object> target;
    std::function<void()> onStart, onStep, onComplete, onKill;

    // Runs a callback kept in `fn`, which the callback may replace or clear while it runs:
    // it runs moved out of `fn` (so no copy is made each frame) and goes back unless `fn`
    // was given something else meanwhile.
    static void RunKept(std::function<void()>& fn);

    // State.
    bool active = true;     // not killed
    bool playing = true;    // not paused
    bool started = false;   // start values captured
    bool completed = false; // reached its end
    bool nested = false;    // owned by a sequence
    bool dead = false;      // its target died: never touched again
    float delayElapsed = 0.f;
    double position = 0.0; // along all loops, delay excluded

    double LoopDuration() const { return std::max(0.0, double(duration)); }
    bool Infinite() const { return loops < 0 && LoopDuration() > 0.0; }
    double FullDuration() const {
        return Infinite() ? std::numeric_limits<double>::infinity() : LoopDuration() * std::max(1, loops);
    }
    bool TargetAlive() const { return !hasTarget || target.IsAlive(); }

    // Moves to a position along the loops and applies it; fire = run the callbacks met.
    virtual void Goto(double pos, bool fire) = 0;
    // Back to the start values, ready to run again (for restarts and sequence loops).
    virtual void Rewind() = 0;

    // Frame step from the service.
    void Update(float dt);
    void Complete(bool withCallbacks);
    void Kill(bool complete);
    void Restart();

protected:
    // Callbacks may kill or complete this tween; these report whether it still runs.
    bool Call(std::function<void()>& fn);
    void Finish(bool fireOwn);
    int m_Busy = 0;
    bool m_PendingComplete = false;
    bool m_PendingWithCallbacks = false;
};

// A tween of one value between a start and an end, through an ease.
class SimpleCore : public TweenCore {
public:
    void Goto(double pos, bool fire) override;
    void Rewind() override;

protected:
    virtual void Capture() = 0;
    // fraction: eased progress of the current loop; loop: its index (for incremental).
    virtual void Apply(float fraction, int loop) = 0;
    virtual void ApplyStart() { Apply(0.f, 0); }
};

template <class V> V LerpValue(const V& a, const V& b, float t) {
    return a + (b - a) * t;
}
template <> inline int LerpValue<int>(const int& a, const int& b, float t) {
    return int(std::lround(double(a) + (double(b) - double(a)) * double(t)));
}
template <> inline glm::quat LerpValue<glm::quat>(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, t);
}

template <class V> class ValueCore : public SimpleCore {
public:
    std::function<V()> get;
    std::function<void(const V&)> set;
    V endValue{};
    std::function<V()> endAtStart; // when the end depends on the state at the start
    V from{}, to{};

protected:
    virtual V Read() { return get(); }
    virtual void Write(const V& v) { set(v); }
    void Capture() override {
        from = Read();
        if (endAtStart) endValue = endAtStart();
        if constexpr (std::is_same_v<V, glm::quat>) {
            to = relative ? from * endValue : endValue;
        } else {
            to = relative ? V(from + endValue) : endValue;
        }
    }
    void Apply(float fraction, int loop) override {
        if constexpr (std::is_same_v<V, glm::quat>) {
            Write(LerpValue(from, to, fraction));
        } else {
            V a = from, b = to;
            if (loopType == LoopType::Incremental && loop > 0) {
                using S = std::conditional_t<std::is_same_v<V, int>, int, float>;
                a = V(from + (to - from) * S(loop));
                b = V(a + (to - from));
            }
            Write(LerpValue(a, b, fraction));
        }
    }
    void ApplyStart() override { Write(from); }
};

// A value of a target object read and written by the given functions while the target
// lives; they are held as they are, so making the tween allocates only its core.
template <class T, class V, class Get, class SetFn> class TargetValueCore : public ValueCore<V> {
public:
    TargetValueCore(T* target, Get g, SetFn s) : m_Ref(target), m_Get(std::move(g)), m_Set(std::move(s)) {}

protected:
    V Read() override {
        T* t = m_Ref.Get();
        return t ? V(m_Get(*t)) : V{};
    }
    void Write(const V& v) override {
        if (T* t = m_Ref.Get()) m_Set(*t, v);
    }

private:
    engine::Ref<T> m_Ref;
    Get m_Get;
    SetFn m_Set;
};

// Punch and shake: an offset from the start value that ends at exactly zero.
class OffsetCore : public SimpleCore {
public:
    std::function<void()> capture;               // remembers the start value
    std::function<void(const glm::vec3&)> apply; // start value + offset; a zero offset sets the start exactly
    std::function<glm::vec3(float)> offsetAt;    // by eased progress; exactly zero at 0 and 1
    std::function<void()> prepare;               // draws random waypoints at the start

protected:
    void Capture() override {
        capture();
        if (prepare) prepare();
    }
    void Apply(float fraction, int) override { apply(offsetAt(fraction)); }
    void ApplyStart() override { apply(glm::vec3(0.f)); }
};

class SequenceCore : public TweenCore {
public:
    struct Item {
        double at = 0.0;
        std::shared_ptr<TweenCore> tween; // or a callback
        std::function<void()> call;
        bool fired = false; // this loop: callback run or tween completed
    };
    std::vector<Item, engine::KeptAllocator<Item>> items; // insertion order = application order
    double lastAt = 0.0;                                  // start of the last item added (for Join)

    void Goto(double pos, bool fire) override;
    void Rewind() override;
    double ItemEnd(const Item& i) const;

private:
    void StartLoop(int loop, bool fire);
    bool MoveWithin(double fromLocal, double toLocal, bool fire);
    bool ApplyAt(double t, bool backwards, bool fire);
    bool FireCalls(double t, bool backwards, bool fire);
    int m_Loop = 0;
    double m_Local = 0.0;
    bool m_Fresh = true; // the events at the start of the time line are still to run
};

} // namespace detail

// Chainable options shared by tween and sequence handles.
template <class Self> class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : m_Core(std::move(core)) {}

    Self& Ease(platform::Ease e) {
        return Set([&](auto& c) { c.ease = e; });
    }
    Self& Delay(float seconds) {
        return Set([&](auto& c) { c.delay = std::max(0.f, seconds); });
    }
    // count -1 runs for ever; a yoyo count counts each direction.
    Self& Loops(int count, LoopType type = LoopType::Restart) {
        return Set([&](auto& c) {
            c.loops = count < 0 ? -1 : std::max(1, count);
            c.loopType = type;
        });
    }
    // Advances by the unscaled frame time: runs on at time scale 0.
    Self& Unscaled(bool on = true) {
        return Set([&](auto& c) { c.unscaled = on; });
    }
    // Not killed on completion: can be restarted or completed again.
    Self& KeepAfterEnd(bool keep = true) {
        return Set([&](auto& c) { c.autoKill = !keep; });
    }
    // The end value is an offset from the start value.
    Self& Relative(bool on = true) {
        return Set([&](auto& c) { c.relative = on; });
    }
    // The object whose tweens KillTarget and friends find; a dead target kills the tween.
    Self& Target(engine::Object* object) {
        return Set([&](auto& c) {
            c.target = engine::Ref<engine::Object>(object);
            c.hasTarget = object != nullptr;
        });
    }
    Self& OnStart(std::function<void()> fn) {
        return Set([&](auto& c) { c.onStart = std::move(fn); });
    }
    // After each applied step.
    Self& OnStep(std::function<void()> fn) {
        return Set([&](auto& c) { c.onStep = std::move(fn); });
    }
    Self& OnComplete(std::function<void()> fn) {
        return Set([&](auto& c) { c.onComplete = std::move(fn); });
    }
    Self& OnKill(std::function<void()> fn) {
        return Set([&](auto& c) { c.onKill = std::move(fn); });
    }

    // Control. A tween nested in a sequence belongs to it: these do nothing on it.
    void Play() {
        if (Own()) m_Core->playing = true;
    }
    void Pause() {
        if (Own()) m_Core->playing = false;
    }
    void Restart() {
        if (Own()) m_Core->Restart();
    }
    // Stops with no callback; complete = jump to the end (with its OnComplete) first.
    void Kill(bool complete = false) {
        if (Own()) m_Core->Kill(complete);
    }
    // Jumps to the end values and runs its OnComplete; callbacks met on the way (inside a
    // sequence) only when withCallbacks.
    void Complete(bool withCallbacks = false) {
        if (Own()) m_Core->Complete(withCallbacks);
    }
    bool IsActive() const { return m_Core && m_Core->active && !m_Core->dead; }
    bool IsPlaying() const { return IsActive() && m_Core->playing && !m_Core->completed; }
    bool IsComplete() const { return m_Core && m_Core->completed; }
    float Elapsed() const { return m_Core ? float(m_Core->position) : 0.f; }
    float Duration() const { return m_Core ? float(m_Core->LoopDuration()) : 0.f; }
    explicit operator bool() const { return IsActive(); }

    const std::shared_ptr<detail::TweenCore>& Core() const { return m_Core; }

protected:
    template <class F> Self& Set(F&& f) {
        if (m_Core) f(*m_Core);
        return static_cast<Self&>(*this);
    }
    bool Own() const { return m_Core && !m_Core->nested; }
    std::shared_ptr<detail::TweenCore> m_Core;
};

class Tween : public TweenHandle<Tween> {
public:
    using TweenHandle::TweenHandle;
};

// Tweens and callbacks placed on one time line. Nested tweens are driven by the
// sequence and are not controlled on their own.
class Sequence : public TweenHandle<Sequence> {
public:
    using TweenHandle::TweenHandle;
    operator Tween() const { return Tween(m_Core); }

    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence) { return Append(Tween(sequence)); }
    // Starts together with the item added last.
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence) { return Join(Tween(sequence)); }
    Sequence& Insert(float time, const Tween& tween);
    Sequence& Insert(float time, const Sequence& sequence) { return Insert(time, Tween(sequence)); }
    Sequence& AppendWait(float seconds);
    Sequence& AppendCall(std::function<void()> fn);
    Sequence& InsertCall(float time, std::function<void()> fn);

private:
    detail::SequenceCore* Seq() const;
    bool Accept(const Tween& tween);
    Sequence& Add(double at, const Tween& tween);
};

// The tween service: every live tween advances once per frame in the tweens phase, in
// creation order (scaled ones by the scaled frame time, unscaled ones by the real one).
namespace Tweens {

// Registers a core built elsewhere (shortcut families) with the service.
Tween Adopt(std::shared_ptr<detail::TweenCore> core);

// A tween of any value kind (float, int, vectors, colours, quaternions) through a
// getter and a setter. The start value is read when the tween first runs.
template <class V> Tween Value(std::function<V()> get, std::function<void(V)> set, V end, float duration) {
    auto core = detail::MakeCore<detail::ValueCore<V>>();
    core->get = std::move(get);
    core->set = [s = std::move(set)](const V& v) { s(v); };
    core->endValue = end;
    core->duration = std::max(0.f, duration);
    return Adopt(std::move(core));
}

inline Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Value<float>(std::move(get), std::move(set), end, duration);
}
// Whole numbers (counters counting up): rounded to the nearest at each step.
inline Tween To(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    return Value<int>(std::move(get), std::move(set), end, duration);
}
inline Tween To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end,
                float duration) {
    return Value<glm::vec2>(std::move(get), std::move(set), end, duration);
}
inline Tween To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
                float duration) {
    return Value<glm::vec3>(std::move(get), std::move(set), end, duration);
}
inline Tween To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end,
                float duration) {
    return Value<glm::vec4>(std::move(get), std::move(set), end, duration);
}

// The same on a target object that may die first: getter and setter run only while it
// lives, and it is the tween's target (a dead target kills the tween silently).
template <class T, class V, class Get, class SetFn>
Tween To(T* target, Get get, SetFn set, V end, float duration) {
    auto core =
        detail::MakeCore<detail::TargetValueCore<T, V, Get, SetFn>>(target, std::move(get), std::move(set));
    core->endValue = end;
    core->duration = std::max(0.f, duration);
    return Adopt(std::move(core)).Target(target);
}

// One component of a vector property of a target (a move along x, a width): the other
// components keep whatever they hold at each step.
template <int Axis, class T, class Get, class SetFn>
Tween ToAxis(T* target, Get get, SetFn set, float end, float duration) {
    return To<T, float>(
        target, [get](T& t) { return float(get(t)[Axis]); },
        [get, set](T& t, float a) {
            auto v = get(t);
            v[Axis] = a;
            set(t, v);
        },
        end, duration);
}

platform::Sequence Sequence();
// Kept memory for the item lists of `count` sequences of up to `items` items each (a
// list grows by doubling), ahead of a burst of them in play.
void KeepSequencesAhead(int count, int items);

// Per target: the top-level tweens whose target is object. Return how many were found.
int KillTarget(const engine::Object* object, bool complete = false);
int CompleteTarget(const engine::Object* object, bool withCallbacks = false);
int PauseTarget(const engine::Object* object);
int PlayTarget(const engine::Object* object);
int CompleteAll(bool withCallbacks = false);
int KillAll(bool complete = false);
// Live top-level tweens (for tests and tools).
int ActiveCount();
int CountTarget(const engine::Object* object);

// Advances every tween once; the tweens phase hook calls this.
void Update(float dt, float unscaledDt);

} // namespace Tweens

namespace detail {
// Hooks a new tween service into the runtime; called by InstallPlatformSystems.
void InstallTweens(engine::Runtime& runtime);
} // namespace detail

} // namespace platform
