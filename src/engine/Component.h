#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/Ref.h"

namespace engine {

class GameObject;
class Transform;

// Kinds of component that passes over whole trees (drawing, widget hit tests) look for
// on every node: known once per component, so a pass reads flags instead of casting to
// each kind on each node.
namespace ComponentKind {
constexpr uint8_t Canvas = 1;
constexpr uint8_t FadeGroup = 2;
constexpr uint8_t HitTester = 4;
constexpr uint8_t Graphic = 8;
constexpr uint8_t HitFilter = 16;
constexpr uint8_t ScrollView = 32;
constexpr uint8_t Collider = 64;
} // namespace ComponentKind

// The per-frame callbacks a component kind defines: each phase walks only the
// components that define its callback.
namespace ComponentCallback {
constexpr uint8_t Start = 1;
constexpr uint8_t Update = 2;
constexpr uint8_t LateUpdate = 4;
constexpr uint8_t FixedStep = 8;
constexpr uint8_t DebugOverlay = 16;
constexpr uint8_t All = Start | Update | LateUpdate | FixedStep | DebugOverlay;
} // namespace ComponentCallback
class Collider;
class FieldReader;

// Base of every engine, framework and game component. Callbacks run in the engine
// order: OnCreate (first activation), OnEnabled, OnStart (before the first update),
// OnUpdate / OnLateUpdate / OnFixedStep, OnDisabled, OnDestroyed.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return m_GameObject; }
    Transform* transform() const;
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // OnEnabled ran and OnDisabled has not: what membership of the per-frame lists means,
    // so their walks read it without touching the object or the life token.
    bool IsEnabledCalled() const { return m_EnabledCalled; }
    bool HasStarted() const { return m_Started; }
    // Registered type name ("Moru.GameMgr"), or the C++ name when unregistered.
    std::string TypeName() const;
    // ComponentKind flags of this component.
    uint8_t Kinds() const { return m_Kinds; }

    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedStep() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnAppPause(bool) {}
    virtual void OnAppFocus(bool) {}
    virtual void OnAppQuit() {}
    virtual void OnVolumeEnter(Collider&) {}
    virtual void OnVolumeExit(Collider&) {}
    virtual void OnAnimationEvent(const std::string& /*function*/, const std::string& /*text*/) {}
    // Developer overlays: after the late updates, only while DebugGui is on (the window).
    virtual void OnDebugOverlay() {}

    // Fields from a scene or template document.
    virtual void ReadFields(const FieldReader&) {}
    // Once a document has built this object's whole subtree (nothing is active yet):
    // components that tie their children together check them here, and a
    // std::runtime_error fails the document.
    virtual void OnDocumentBuilt() {}
    // Deep copy for Clone. Components derive from ComponentT to get it for free.
    virtual std::unique_ptr<Component> CloneComponent() const { return nullptr; }
    // After a clone: remap references that pointed inside the copied tree.
    virtual void RemapReferences(const class CloneMap&) {}

protected:
    // The ComponentKind flags of a kind (hit filters are found by their interface).
    virtual uint8_t KindFlags() const { return 0; }
    // The ComponentCallback flags of this object's kind; every one unless known better.
    virtual uint8_t DefinedCallbacks() const { return ComponentCallback::All; }

private:
    friend class GameObject;
    friend class World;
    friend class CallbackList;
    friend std::unique_ptr<GameObject> CopyTree(const GameObject&, class CloneMap&);
    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Created = false;
    bool m_Started = false;
    bool m_EnabledCalled = false; // OnEnabled ran and OnDisabled has not yet
    bool m_DestroyQueued = false;
    bool m_DestroyedCalled = false;
    uint8_t m_Kinds = 0;
    uint8_t m_Callbacks = ComponentCallback::All;
    uint8_t m_InLists = 0;   // the callback lists it is in
    uint64_t m_Sequence = 0; // creation order for update loops
};

namespace detail {
// Takes a member of Component's own type only: beside an overload (a logic's update with
// its frame times), the callback without arguments is found by it when it is Component's.
constexpr bool IsComponentsOwn(void (Component::*)()) {
    return true;
}
// Whether a kind defines a callback other than the empty one of Component. An override
// this cannot see (not public) counts as defined.
#define ENGINE_DEFINES_CALLBACK(Name)                                                                        \
    template <class D> constexpr bool Defines##Name() {                                                      \
        if constexpr (requires { &D::Name; })                                                                \
            return !std::is_same_v<decltype(&D::Name), void (Component::*)()>;                               \
        else if constexpr (requires { IsComponentsOwn(&D::Name); })                                          \
            return false;                                                                                    \
        else                                                                                                 \
            return true;                                                                                     \
    }
ENGINE_DEFINES_CALLBACK(OnStart)
ENGINE_DEFINES_CALLBACK(OnUpdate)
ENGINE_DEFINES_CALLBACK(OnLateUpdate)
ENGINE_DEFINES_CALLBACK(OnFixedStep)
ENGINE_DEFINES_CALLBACK(OnDebugOverlay)
#undef ENGINE_DEFINES_CALLBACK
template <class D> constexpr uint8_t CallbacksOf() {
    return uint8_t((DefinesOnStart<D>() ? ComponentCallback::Start : 0) |
                   (DefinesOnUpdate<D>() ? ComponentCallback::Update : 0) |
                   (DefinesOnLateUpdate<D>() ? ComponentCallback::LateUpdate : 0) |
                   (DefinesOnFixedStep<D>() ? ComponentCallback::FixedStep : 0) |
                   (DefinesOnDebugOverlay<D>() ? ComponentCallback::DebugOverlay : 0));
}
} // namespace detail

// CRTP helper: gives a component its clone by copy construction.
template <class Derived, class Base = Component> class ComponentT : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    // A kind derived further without ComponentT of its own is not known here.
    uint8_t DefinedCallbacks() const override {
        return typeid(*this) == typeid(Derived) ? detail::CallbacksOf<Derived>() : ComponentCallback::All;
    }
};

} // namespace engine
