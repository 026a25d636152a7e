#pragma once
#include <functional>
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
void TrackSingleton(std::function<void()> drop);
} // namespace detail

// Drops every plain singleton made so far, newest first (each gets its Dispose), so the
// next test starts from fresh managers. Scene singletons go with their scenes.
void ResetSingletonsForTests();

// Base of the plain managers: T names itself (class SaveBagMgr : public Singleton<SaveBagMgr>)
// and is made on first use through its parameterless constructor, which may be private
// when T befriends Singleton<T>.
template <class T> class Singleton {
public:
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& Instance() {
        if (T* existing = Slot().get()) return *existing;
        std::lock_guard<std::mutex> lock(SyncObject());
        if (!Slot()) {
            // A throwing constructor leaves no instance; the next access tries again.
            Slot().reset(new T());
            detail::TrackSingleton([] {
                if (Slot()) Slot()->Dispose();
                Slot().reset();
            });
        }
        return *Slot();
    }

    virtual void Dispose() {}

protected:
    Singleton() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
    static std::mutex& SyncObject() {
        static std::mutex m;
        return m;
    }
};

// Base of the managers that are scene components: T names itself and is reached through
// Instance, which finds T on an active object of the loaded scenes or, failing that,
// creates an object "(singleton)" + T's full name holding a new T. The created object is
// not kept across scene loads; once the instance is destroyed the next access looks again.
template <class T> class SingletonOfMono : public engine::ComponentT<T> {
public:
    static T* Instance() {
        if (T* live = Current().Get()) return live;
        std::lock_guard<std::mutex> lock(SyncObject());
        Current() = engine::Query::FindComponent<T>(false);
        if (!Current()) {
            try {
                engine::GameObject* go =
                    engine::GameObject::Create("(singleton)" + detail::FullTypeName(typeid(T)));
                Current() = go->AddComponent<T>();
            } catch (const std::exception& e) {
                engine::Log::Exception(e.what());
            }
        }
        if (!Current())
            engine::Log::Error("SingletonOfMono<" + detail::FullTypeName(typeid(T)) + "> 添加错误！");
        return Current().Get();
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
