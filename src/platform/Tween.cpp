#include "platform/Tween.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/Log.h"
#include "engine/NestedScratch.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace platform {
namespace detail {

namespace {
// Stands in the member of a callback while it runs: small enough to need no allocation,
// and of a type of its own, so whether the callback gave the member another is known.
struct Running {
    void operator()() const {}
};
} // namespace

void TweenCore::RunKept(std::function<void()>& fn) {
    if (!fn) return;
    std::function<void()> running = std::move(fn);
    fn = Running{};
    running();
    if (fn.target_type() == typeid(Running)) fn = std::move(running);
}

bool TweenCore::Call(std::function<void()>& fn) {
    RunKept(fn);
    return active && !dead;
}

void TweenCore::Update(float dt) {
    if (!active || !playing || completed || dead) return;
    if (!TargetAlive()) {
        // The target died: stop silently, no callback may reach it.
        dead = true;
        active = false;
        return;
    }
    if (dt <= 0.f) return; // frozen (time scale 0): not even started
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    double to = position + dt;
    if (!Infinite()) to = std::min(to, FullDuration());
    ++m_Busy;
    Goto(to, true);
    --m_Busy;
    if (!active || dead) return;
    if (m_PendingComplete) {
        m_PendingComplete = false;
        Complete(std::exchange(m_PendingWithCallbacks, false));
        return;
    }
    if (!Infinite() && position >= FullDuration()) Finish(true);
}

void TweenCore::Finish(bool fireOwn) {
    completed = true;
    if (fireOwn && !Call(onComplete)) return;
    if (autoKill && active) Kill(false);
}

void TweenCore::Complete(bool withCallbacks) {
    if (!active || dead || completed) return;
    if (m_Busy) {
        // Asked from inside its own step: done once the step returns.
        m_PendingComplete = true;
        m_PendingWithCallbacks |= withCallbacks;
        return;
    }
    if (!TargetAlive()) {
        dead = true;
        active = false;
        return;
    }
    double end = FullDuration();
    if (Infinite()) {
        // An endless tween completes the loop it is in.
        double d = LoopDuration();
        end = (std::floor(position / d) + 1.0) * d;
    }
    ++m_Busy;
    Goto(end, withCallbacks);
    --m_Busy;
    m_PendingComplete = false;
    if (!active || dead) return;
    Finish(true);
}

void TweenCore::Kill(bool complete) {
    if (!active) return;
    if (complete) {
        Complete(false);
        if (!active) return;
    }
    active = false;
    if (!dead && onKill) RunKept(onKill);
}

void TweenCore::Restart() {
    if (!active || dead) return;
    Rewind();
    position = 0.0;
    delayElapsed = 0.f;
    completed = false;
    playing = true;
}

// ---- simple tweens ----

void SimpleCore::Goto(double pos, bool fire) {
    if (dead) return;
    if (!TargetAlive()) {
        dead = true;
        if (!nested) active = false;
        return;
    }
    bool first = !started;
    if (first) {
        started = true;
        Capture();
        if (fire && !Call(onStart)) return;
    }
    if (!Infinite()) pos = std::clamp(pos, 0.0, FullDuration());
    if (!first && pos == position) return;
    position = pos;
    double d = LoopDuration();
    int loop = 0;
    float f = 1.f;
    if (d > 0.0) {
        double l = std::floor(pos / d);
        if (!Infinite() && l >= double(std::max(1, loops))) {
            loop = std::max(1, loops) - 1;
            f = 1.f;
        } else {
            loop = int(l);
            f = float((pos - l * d) / d);
        }
    }
    if (loopType == LoopType::Yoyo && (loop & 1)) f = 1.f - f;
    Apply(Evaluate(ease, f), loop);
    if (fire) Call(onStep);
}

void SimpleCore::Rewind() {
    completed = false;
    if (!started || dead) return;
    if (!TargetAlive()) {
        dead = true;
        return;
    }
    ApplyStart();
    position = 0.0;
}

// ---- sequences ----

double SequenceCore::ItemEnd(const Item& i) const {
    return i.tween ? i.at + i.tween->delay + i.tween->FullDuration() : i.at;
}

void SequenceCore::Rewind() {
    completed = false;
    if (!started) return;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->tween) it->tween->Rewind();
    for (auto& i : items)
        i.fired = false;
    m_Loop = 0;
    m_Local = 0.0;
    m_Fresh = true;
    position = 0.0;
}

void SequenceCore::Goto(double pos, bool fire) {
    if (dead) return;
    if (!TargetAlive()) {
        dead = true;
        if (!nested) active = false;
        return;
    }
    if (!started) {
        started = true;
        if (fire && !Call(onStart)) return;
    }
    if (!Infinite()) pos = std::clamp(pos, 0.0, FullDuration());
    if (pos < position) Rewind(); // only a restart moves back
    double d = LoopDuration();
    if (m_Fresh) {
        m_Fresh = false;
        if (!MoveWithin(0.0, 0.0, fire)) return;
    }
    if (d > 0.0) {
        int loop;
        double local;
        double l = std::floor(pos / d);
        if (!Infinite() && l >= double(std::max(1, loops))) {
            loop = std::max(1, loops) - 1;
            local = d;
        } else {
            loop = int(l);
            local = pos - l * d;
        }
        while (m_Loop < loop) {
            if (!MoveWithin(m_Local, d, fire)) return;
            StartLoop(m_Loop + 1, fire);
            if (!active || dead) return;
        }
        if (!MoveWithin(m_Local, local, fire)) return;
    }
    position = pos;
    if (fire) Call(onStep);
}

void SequenceCore::StartLoop(int loop, bool fire) {
    m_Loop = loop;
    m_Local = 0.0;
    bool yoyo = loopType == LoopType::Yoyo;
    double boundary = yoyo && (loop & 1) ? LoopDuration() : 0.0;
    for (auto& i : items) {
        i.fired = false;
        // At a yoyo turn the callbacks right at the turn have just run.
        if (yoyo && !i.tween && i.at == boundary) i.fired = true;
    }
    if (!yoyo) {
        // Restart (and incremental, which sequences treat the same): back to the start
        // values, last item first so the earliest start value wins.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->tween) it->tween->Rewind();
    }
    MoveWithin(0.0, 0.0, fire);
}

bool SequenceCore::MoveWithin(double fromLocal, double toLocal, bool fire) {
    double d = LoopDuration();
    bool backwards = loopType == LoopType::Yoyo && (m_Loop & 1);
    double a = backwards ? d - fromLocal : fromLocal;
    double b = backwards ? d - toLocal : toLocal;
    double lo = std::min(a, b), hi = std::max(a, b);
    // Every point where something starts, ends or is called, so that one long step
    // runs them in time order, each seeing the state at its own time.
    // In storage shared by every sequence, one per nesting depth, so that a new
    // sequence's first step allocates nothing.
    engine::NestedScratch<std::vector<double>> scratch;
    std::vector<double>& events = scratch.Get();
    events.clear();
    auto add = [&](double t) {
        if (t >= lo && t <= hi) events.push_back(t);
    };
    for (auto& i : items) {
        if (i.tween) {
            add(i.at + i.tween->delay);
            add(ItemEnd(i));
        } else {
            add(i.at);
        }
    }
    events.push_back(b);
    if (backwards) {
        std::sort(events.begin(), events.end(), std::greater<>());
    } else {
        std::sort(events.begin(), events.end());
    }
    events.erase(std::unique(events.begin(), events.end()), events.end());
    for (double e : events) {
        if (!ApplyAt(e, backwards, fire)) return false;
        if (!FireCalls(e, backwards, fire)) return false;
    }
    m_Local = toLocal;
    return true;
}

bool SequenceCore::ApplyAt(double t, bool backwards, bool fire) {
    for (size_t n = 0; n < items.size(); ++n) {
        Item& i = items[n];
        if (!i.tween || i.tween->dead) continue;
        TweenCore& tw = *i.tween;
        double local = t - (i.at + tw.delay);
        if (local < 0.0) {
            if (tw.started && tw.position > 0.0) tw.Rewind();
            continue;
        }
        double full = tw.FullDuration();
        tw.Goto(std::min(local, full), fire);
        if (!active || dead) return false;
        if (!backwards && !i.fired && tw.started && !tw.dead && tw.position >= full) {
            i.fired = true;
            if (fire && tw.onComplete) {
                RunKept(tw.onComplete);
                if (!active || dead) return false;
            }
        }
    }
    return true;
}

bool SequenceCore::FireCalls(double t, bool backwards, bool fire) {
    engine::NestedScratch<std::vector<size_t>> scratch;
    std::vector<size_t>& due = scratch.Get();
    due.clear();
    auto before = [&](size_t x, size_t y) {
        return backwards ? items[x].at > items[y].at : items[x].at < items[y].at;
    };
    // In time order, ties in insertion order: an insertion sort over the few due calls
    // (a stable sort takes a buffer from the heap on every call).
    for (size_t n = 0; n < items.size(); ++n) {
        const Item& i = items[n];
        if (i.tween || i.fired) continue;
        if (!(backwards ? i.at >= t : i.at <= t)) continue;
        due.push_back(n);
        for (size_t k = due.size() - 1; k > 0 && before(due[k], due[k - 1]); --k)
            std::swap(due[k], due[k - 1]);
    }
    for (size_t n : due) {
        items[n].fired = true;
        if (fire && items[n].call) {
            RunKept(items[n].call);
            if (!active || dead) return false;
        }
    }
    return true;
}

} // namespace detail

// ---- sequence handle ----

detail::SequenceCore* Sequence::Seq() const {
    return dynamic_cast<detail::SequenceCore*>(m_Core.get());
}

bool Sequence::Accept(const Tween& tween) {
    auto* seq = Seq();
    if (!seq) return false;
    if (seq->started) {
        engine::Log::Error("Tween sequence: items can only be added before it starts");
        return false;
    }
    auto& core = tween.Core();
    if (!core || !core->active || core->nested || core->started || core.get() == seq) {
        engine::Log::Error("Tween sequence: a tween can join one sequence, before it has started");
        return false;
    }
    core->nested = true;
    if (core->loops < 0) {
        engine::Log::Warn("Tween sequence: an endless nested tween runs one loop");
        core->loops = 1;
    }
    return true;
}

Sequence& Sequence::Add(double at, const Tween& tween) {
    if (!Accept(tween)) return *this;
    auto* seq = Seq();
    seq->items.push_back({at, tween.Core(), {}, false});
    seq->lastAt = at;
    seq->duration = float(std::max(double(seq->duration), seq->ItemEnd(seq->items.back())));
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    return Seq() ? Add(Seq()->duration, tween) : *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    return Seq() ? Add(Seq()->lastAt, tween) : *this;
}
Sequence& Sequence::Insert(float time, const Tween& tween) {
    return Add(std::max(0.f, time), tween);
}

Sequence& Sequence::AppendWait(float seconds) {
    if (auto* seq = Seq(); seq && !seq->started) seq->duration += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::AppendCall(std::function<void()> fn) {
    if (auto* seq = Seq()) return InsertCall(seq->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCall(float time, std::function<void()> fn) {
    auto* seq = Seq();
    if (!seq) return *this;
    if (seq->started) {
        engine::Log::Error("Tween sequence: items can only be added before it starts");
        return *this;
    }
    time = std::max(0.f, time);
    seq->items.push_back({time, nullptr, std::move(fn), false});
    seq->lastAt = time;
    seq->duration = std::max(seq->duration, time);
    return *this;
}

// ---- the service ----

namespace {
// One per runtime, installed with it (InstallPlatformSystems) and torn down with it.
struct Service {
    std::vector<std::shared_ptr<detail::TweenCore>> list;
    engine::Runtime* runtime = nullptr;
    bool tornDown = false;
    bool updating = false;                                   // a pass is walking the list
    std::vector<std::shared_ptr<detail::TweenCore>> dropped; // torn down during a pass
};
std::unique_ptr<Service>& TweenSlot() {
    static std::unique_ptr<Service> s;
    return s;
}
// The running runtime's service, or null.
Service* S() {
    auto& s = TweenSlot();
    if (!s || s->tornDown || s->runtime != engine::Runtime::Current()) return nullptr;
    return s.get();
}
const std::vector<std::shared_ptr<detail::TweenCore>>& List() {
    static const std::vector<std::shared_ptr<detail::TweenCore>> none;
    Service* s = S();
    return s ? s->list : none;
}

// f(tween) for each running tween of the list as the walk began that `pick` chooses.
// Tweens made meanwhile join the end and are not visited; nothing leaves the list but in
// the update pass and the runtime's teardown, so it is walked without a copy, and the
// tween being called is held so a callback that quits the runtime cannot free it.
template <class Pick, class F> int ForEach(Pick pick, F f) {
    Service* s = S();
    if (!s) return 0;
    const size_t count = s->list.size();
    int n = 0;
    for (size_t i = 0; i < count && i < s->list.size(); ++i) {
        detail::TweenCore* t = s->list[i].get();
        if (!t->active || t->nested || t->dead || !pick(*t)) continue;
        ++n;
        const std::shared_ptr<detail::TweenCore> held = s->list[i];
        f(*t);
    }
    return n;
}

template <class F> int ForTarget(const engine::Object* object, F f) {
    if (!object) return 0;
    return ForEach([object](const detail::TweenCore& t) { return t.hasTarget && t.target.Is(object); }, f);
}

template <class F> int ForAll(F f) {
    return ForEach([](const detail::TweenCore&) { return true; }, f);
}

} // namespace

namespace Tweens {

Tween Adopt(std::shared_ptr<detail::TweenCore> core) {
    if (Service* s = S()) {
        s->list.push_back(core);
    } else {
        // Nothing would ever advance it: it ends here, quietly while the runtime is being
        // torn down.
        const auto& slot = TweenSlot();
        if (!slot || !slot->tornDown || slot->runtime != engine::Runtime::Current())
            engine::Log::Error(
                "Tweens: no tween service is installed in this runtime (InstallPlatformSystems)");
        core->Kill(false);
    }
    return Tween(std::move(core));
}

platform::Sequence Sequence() {
    auto core = detail::MakeCore<detail::SequenceCore>();
    core->ease = Ease::Linear; // a sequence's own time runs straight
    Adopt(core);
    return platform::Sequence(core);
}

void KeepSequencesAhead(int count, int items) {
    for (std::size_t n = 1;; n *= 2) {
        engine::KeepMemoryAhead(n * sizeof(detail::SequenceCore::Item), count);
        if (n >= std::size_t(items)) break;
    }
}

int KillTarget(const engine::Object* object, bool complete) {
    return ForTarget(object, [&](detail::TweenCore& t) { t.Kill(complete); });
}
int CompleteTarget(const engine::Object* object, bool withCallbacks) {
    return ForTarget(object, [&](detail::TweenCore& t) { t.Complete(withCallbacks); });
}
int PauseTarget(const engine::Object* object) {
    return ForTarget(object, [](detail::TweenCore& t) { t.playing = false; });
}
int PlayTarget(const engine::Object* object) {
    return ForTarget(object, [](detail::TweenCore& t) { t.playing = true; });
}
int CompleteAll(bool withCallbacks) {
    return ForAll([&](detail::TweenCore& t) { t.Complete(withCallbacks); });
}
int KillAll(bool complete) {
    return ForAll([&](detail::TweenCore& t) { t.Kill(complete); });
}
int ActiveCount() {
    const auto& list = List();
    return int(
        std::count_if(list.begin(), list.end(), [](auto& t) { return t->active && !t->nested && !t->dead; }));
}
int CountTarget(const engine::Object* object) {
    return ForTarget(object, [](detail::TweenCore&) {});
}

void Update(float dt, float unscaledDt) {
    Service* s = S();
    if (!s) return;
    // The tweens as the pass began (new ones join the end and wait for the next frame);
    // nothing leaves the list before the pass ends, so it is walked without a copy.
    const size_t count = s->list.size();
    s->updating = true;
    for (size_t i = 0; i < count && !s->tornDown; ++i)
        if (detail::TweenCore* t = s->list[i].get(); t->active && !t->nested)
            t->Update(t->unscaled ? unscaledDt : dt);
    s->updating = false;
    if (s->tornDown) {
        // A callback quit the runtime: the tweens go now that none is running.
        s->dropped.clear();
        return;
    }
    std::erase_if(s->list, [](auto& t) { return !t->active || t->nested || t->dead; });
}

} // namespace Tweens

namespace detail {
void InstallTweens(engine::Runtime& runtime) {
    auto& slot = TweenSlot();
    if (slot && slot->runtime == &runtime && !slot->tornDown) return; // once per runtime
    slot = std::make_unique<Service>();
    slot->runtime = &runtime;
    Service* s = slot.get();
    runtime.AddHook(
        engine::Phase::Tweens, [] { Tweens::Update(engine::Time::dt, engine::Time::unscaledDt); }, 0,
        "tweens");
    runtime.AddShutdownHook([s] {
        if (TweenSlot().get() != s) return;
        s->tornDown = true;
        auto dropped = std::move(s->list);
        s->list.clear();
        // A tween whose callback quit is still running: it goes once its pass ends.
        if (s->updating) s->dropped = std::move(dropped);
    });
}
} // namespace detail
} // namespace platform
