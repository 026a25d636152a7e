#pragma once
#include <memory>
#include <typeinfo>

#include "core/Singleton.h"

namespace Moru {

namespace detail {
// Logs, once per port until the next install or reset, that a call found nothing installed.
void LogPortMissing(const std::type_info& type);
} // namespace detail

// A call that goes up or across rooms. The room that makes the call declares the
// interface I, with a body for every call that gives the answer while nothing is
// installed (I must be constructible on its own: its defaults are the stand-in). The
// composition root, or the owning system when it starts, installs the implementation.
// A call through Get() with nothing installed is logged once and answered by I's
// defaults; never a null. ResetSingletonsForTests() drops every installed port. A single
// plain call (a hook that does nothing until someone sets it) is an interface of one
// method whose body does nothing.
// Used from the main thread, as the systems that install them are.
template <class I> class Port {
public:
    // Shares the ownership of impl; null drops the port.
    static void Install(std::shared_ptr<I> impl) {
        State& s = Slot();
        s.impl = std::move(impl);
        s.warned = false;
        if (s.impl && !s.tracked) {
            s.tracked = true;
            detail::TrackSingleton(&Drop);
        }
    }
    // An implementation owned elsewhere (a system that installs itself); it takes itself
    // back with Remove before it goes.
    static void Install(I& impl) {
        Install(std::shared_ptr<I>(&impl, [](I*) {}));
    }
    // Drops the port if impl is what is installed (a system that goes leaves a newer one).
    static void Remove(const I* impl) {
        if (Slot().impl.get() == impl) Install(nullptr);
    }

    // The installed implementation, else the stand-in answering I's defaults.
    static I& Get() {
        State& s = Slot();
        if (s.impl) return *s.impl;
        if (!s.warned) {
            s.warned = true;
            detail::LogPortMissing(typeid(I));
        }
        static I standIn;
        return standIn;
    }
    // The installed implementation or null, for the caller that does something else when
    // none is there.
    static I* Installed() { return Slot().impl.get(); }

private:
    struct State {
        std::shared_ptr<I> impl;
        bool warned = false;
        bool tracked = false;
    };
    static State& Slot() {
        static State s;
        return s;
    }
    static void Drop() {
        State& s = Slot();
        s.tracked = false;
        s.warned = false;
        std::shared_ptr<I> old = std::move(s.impl);
        s.impl.reset();
    }
};

} // namespace Moru
