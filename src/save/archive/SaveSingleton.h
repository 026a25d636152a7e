#pragma once
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Moru {

// Remembers the singletons made so far, so tests can start each case from none. The
// save managers are tracked with the game's other singletons, so one reset drops them
// all, the last made first.
class SaveSingletonRegistry {
public:
    using ResetFn = void (*)();
    static void Register(ResetFn reset);
    // Destroys every instance (the save managers and the game's other singletons), the
    // last made first. Test support only: the game never destroys its singletons.
    static void ResetAllForTests();
};

// The base of the save managers: made on first use with the type's parameterless
// constructor, under a lock, and the same object afterwards. Unlike the plain singleton
// base, a manager whose construction asks for itself is refused with an error instead
// of waiting on its own lock.
template <class T> class SaveSingleton {
public:
    static T& Instance() {
        std::lock_guard<std::recursive_mutex> lock(Mutex());
        auto& slot = Slot();
        if (!slot) {
            if (Constructing())
                throw std::logic_error(std::string("singleton used by its own constructor: ") +
                                       typeid(T).name());
            Constructing() = true;
            try {
                slot.reset(new T());
            } catch (...) {
                Constructing() = false;
                throw;
            }
            Constructing() = false;
            SaveSingletonRegistry::Register(&Reset);
        }
        return *slot;
    }
    static bool Exists() {
        std::lock_guard<std::recursive_mutex> lock(Mutex());
        return Slot() != nullptr;
    }
    virtual void Dispose() {}
    virtual ~SaveSingleton() = default;

protected:
    SaveSingleton() = default;

private:
    static void Reset() {
        std::unique_ptr<T> old;
        {
            std::lock_guard<std::recursive_mutex> lock(Mutex());
            old = std::move(Slot());
        }
        // Disposed and destroyed outside the lock: either may touch other singletons.
        if (old) old->Dispose();
        old.reset();
    }
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> p;
        return p;
    }
    static std::recursive_mutex& Mutex() {
        static std::recursive_mutex m;
        return m;
    }
    static bool& Constructing() {
        static bool b = false;
        return b;
    }
};

} // namespace Moru
