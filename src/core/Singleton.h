#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace Moru {

namespace detail {
// A type's full name with its namespaces, dot-separated as the scene documents write
// component types ("Moru.GameMgr").
std::string FullTypeName(const std::type_info& type);
void TrackSingleton(void (*drop)());
// A constructor that asks for its own instance would otherwise wait on its own lock or
// get a half-made object.
[[noreturn]] void ThrowMadeByItself(const std::type_info& type);
} // namespace detail

// Drops every plain singleton made so far, newest first (each gets its Dispose), so the
// next test starts from fresh managers. Scene singletons go with their scenes.
void ResetSingletonsForTests();

// Base of the plain managers (save records, tables, the logger...): T names itself
// (class SaveBagMgr : public Singleton<SaveBagMgr>) and is made on first use through its
// parameterless constructor, which may be private when T befriends Singleton<T>. Any
// thread may ask; the first one makes it. A constructor that throws leaves no instance
// (the next access tries again); one that asks for its own instance is refused with
// std::logic_error.
template <class T> class Singleton {
public:
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& Instance() {
        if (T* live = Live().load(std::memory_order_acquire)) return *live;
        std::lock_guard<std::recursive_mutex> lock(Mutex());
        if (T* live = Live().load(std::memory_order_relaxed)) return *live;
        // Only the thread holding the lock can see the flag set: others wait above.
        if (Constructing()) detail::ThrowMadeByItself(typeid(T));
        Constructing() = true;
        std::unique_ptr<T> made;
        try {
            made.reset(new T());
        } catch (...) {
            Constructing() = false;
            throw;
        }
        Constructing() = false;
        Live().store(made.release(), std::memory_order_release);
        detail::TrackSingleton(&Drop);
        return *Live().load(std::memory_order_relaxed);
    }

    virtual void Dispose() {}

protected:
    Singleton() = default;

private:
    static void Drop() {
        T* old = nullptr;
        {
            std::lock_guard<std::recursive_mutex> lock(Mutex());
            old = Live().exchange(nullptr);
        }
        // Disposed and destroyed outside the lock: either may touch other singletons.
        if (!old) return;
        old->Dispose();
        delete old;
    }
    static std::atomic<T*>& Live() {
        static std::atomic<T*> instance{nullptr};
        return instance;
    }
    static std::recursive_mutex& Mutex() {
        static std::recursive_mutex m;
        return m;
    }
    static bool& Constructing() {
        static bool constructing = false;
        return constructing;
    }
};

// How a scene singleton is reached when no live one is known.
enum class SceneInstance {
    // Found on an active object of the loaded scenes, else made on an object of its own,
    // "(singleton)" + T's full name, in the active scene (gone with that scene).
    FoundOrMade,
    // Found on any object of the loaded scenes, else made the same way in the scene that
    // scene changes never unload: a manager made again would have lost its state.
    FoundOrMadeToStay,
    // The one placed last (it claims the place when created), or none: never made.
    PlacedOnly,
};

// Base of the managers that are scene components, reached through Instance(). Once
// the instance is destroyed the next access looks again. Base is the component class
// that T builds on (a fight mode on its fight base).
template <class T, SceneInstance How = SceneInstance::FoundOrMade, class Base = engine::Component>
class SingletonOfMono : public engine::ComponentT<T, Base> {
public:
    static T* Instance() {
        if constexpr (How == SceneInstance::PlacedOnly) {
            return Current().Get();
        } else {
            if (T* live = Current().Get()) return live;
            std::lock_guard<std::mutex> lock(SyncObject());
            constexpr bool stays = How == SceneInstance::FoundOrMadeToStay;
            Current() = engine::Query::FindComponent<T>(stays);
            if (!Current()) {
                try {
                    engine::GameObject* go =
                        engine::GameObject::Create("(singleton)" + detail::FullTypeName(typeid(T)), nullptr,
                                                   stays ? engine::Scenes::Persistent() : nullptr);
                    Current() = go->AddComponent<T>();
                } catch (const std::exception& e) {
                    engine::Log::Exception(e.what());
                }
            }
            if (!Current())
                engine::Log::Error("SingletonOfMono<" + detail::FullTypeName(typeid(T)) + "> 添加错误！");
            return Current().Get();
        }
    }

    // The live instance when one is known or can be found; never makes one.
    static T* Existing() {
        if (T* live = Current().Get()) return live;
        if constexpr (How != SceneInstance::PlacedOnly)
            Current() = engine::Query::FindComponent<T>(How == SceneInstance::FoundOrMadeToStay);
        return Current().Get();
    }

protected:
    // PlacedOnly managers claim the place from OnCreate; any manager may give it up in
    // OnDestroyed, so that nothing reaches it while it goes.
    void ClaimInstance() { Current() = static_cast<T*>(this); }
    void ReleaseInstance() {
        if (Current().Is(static_cast<T*>(this))) Current().Reset();
    }

private:
    static engine::Ref<T>& Current() {
        static engine::Ref<T> instance;
        return instance;
    }
    static std::mutex& SyncObject() {
        static std::mutex m;
        return m;
    }
};

} // namespace Moru
