#pragma once
#include <atomic>
#include <cassert>
#include <cstdint>
#include <memory>

namespace engine {

struct Life {
    bool alive = true;
};

// Base of everything the engine can destroy under the game's feet. A copy is a new
// object with its own identity (components are cloned by copy construction).
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    int32_t InstanceId() const { return m_InstanceId; }
    bool IsAlive() const { return m_Life->alive; }
    const std::shared_ptr<Life>& LifeToken() const { return m_Life; }
    // How many objects have died so far: while it stays the same, no handle went dead.
    static uint64_t Deaths() { return s_Deaths.load(std::memory_order_relaxed); }

protected:
    void MarkDead() {
        if (m_Life->alive) s_Deaths.fetch_add(1, std::memory_order_relaxed);
        m_Life->alive = false;
    }

private:
    int32_t m_InstanceId;
    std::shared_ptr<Life> m_Life;
    inline static std::atomic<uint64_t> s_Deaths{0};
};

// A weak, generation-checked handle: reports gone once its target is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_Ptr(p), m_Life(p ? p->LifeToken() : nullptr) {}
    template <class U> Ref(const Ref<U>& o) : m_Ptr(o.Raw()), m_Life(o.Token()) {}

    bool IsAlive() const { return m_Life && m_Life->alive; }
    explicit operator bool() const { return IsAlive(); }
    T* Get() const { return IsAlive() ? m_Ptr : nullptr; }
    T* operator->() const {
        assert(IsAlive() && "dereferencing a dead handle");
        return m_Ptr;
    }
    T& operator*() const { return *operator->(); }
    void Reset() {
        m_Ptr = nullptr;
        m_Life.reset();
    }
    // Identity comparison, valid even after death.
    bool operator==(const Ref& o) const { return m_Ptr == o.m_Ptr && m_Life == o.m_Life; }
    bool Is(const T* p) const { return IsAlive() && m_Ptr == p; }

    T* Raw() const { return m_Ptr; }
    const std::shared_ptr<Life>& Token() const { return m_Life; }

private:
    T* m_Ptr = nullptr;
    std::shared_ptr<Life> m_Life;
};

} // namespace engine
