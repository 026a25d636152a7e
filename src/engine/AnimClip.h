#pragma once
#include <algorithm>
#include <string>
#include <vector>

namespace engine {

// A named event on a clip's timeline.
struct AnimEvent {
    float time = 0.f;
    std::string function;
    std::string text;
};

namespace detail {

// Inserts keeping the list in time order (equal times keep their insertion order), so
// events crossed in one step fire in timeline order.
inline void InsertEvent(std::vector<AnimEvent>& events, AnimEvent e) {
    auto at = std::upper_bound(events.begin(), events.end(), e.time,
                               [](float t, const AnimEvent& x) { return t < x.time; });
    events.insert(at, std::move(e));
}

// Advances the playback time t of a clip by delta and hands every event crossed to
// emit, in order. An event at time e fires when t passes from below e to e or beyond;
// `fresh` marks a pass that has just begun at t, whose events at exactly t fire too (an
// event at 0 fires on entering). A looping clip begins a fresh pass each time it wraps,
// however many wraps one step spans; a clip that does not loop stops at its length, and
// an event later than the length never fires. Returns true in the step in which a clip
// that does not loop reaches its end.
template <class Emit>
bool AdvanceClip(const std::vector<AnimEvent>& events, float length, bool loop, float& t, float delta,
                 bool& fresh, Emit&& emit) {
    auto fire = [&](float from, float to, bool inclusive) {
        for (const AnimEvent& e : events)
            if (e.time <= length && (inclusive ? e.time >= from : e.time > from) && e.time <= to) emit(e);
    };
    if (delta < 0.f) delta = 0.f;
    if (!(length > 0.f)) {
        bool ended = fresh && !loop;
        if (fresh) fire(0.f, 0.f, true);
        fresh = false;
        return ended;
    }
    if (!loop) {
        if (t >= length) {
            fresh = false;
            return false; // holding the last frame
        }
        float t1 = std::min(t + delta, length);
        fire(t, t1, fresh);
        fresh = false;
        t = t1;
        return t >= length;
    }
    constexpr int kMaxPasses = 1000;
    bool first = fresh;
    for (int pass = 0;; ++pass) {
        if (t + delta < length || pass >= kMaxPasses) {
            fire(t, t + delta, first);
            t = std::min(t + delta, length);
            break;
        }
        fire(t, length, first);
        delta -= length - t;
        t = 0.f;
        first = true;
    }
    fresh = false;
    return false;
}

} // namespace detail
} // namespace engine
