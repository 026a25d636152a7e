#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace platform {

// A rectangle on the ground: x along world x, y along world z.
struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    bool operator==(const Rect&) const = default;
};

// The game's live lists of units. Trees hold the list object itself, so entries the game
// adds or removes later show through without setting the variable again.
using TransformList = std::vector<engine::Ref<engine::Transform>>;
using TransformListPtr = std::shared_ptr<TransformList>;

// Calls fn(transform) for each entry of the list that still exists. The entries are
// copied into `scratch` first (kept by the caller for its capacity), so the game may
// remove or destroy entries while fn runs: a removed entry is gone at the next walk.
template <class F> void WalkList(const TransformListPtr& list, TransformList& scratch, F&& fn) {
    scratch.clear();
    if (!list) return;
    scratch.insert(scratch.end(), list->begin(), list->end());
    for (auto& entry : scratch)
        if (engine::Transform* t = entry.Get()) fn(t);
    scratch.clear();
}

// The eight kinds of tree and global variables; the order is the order of TreeValue.
enum class VarType { Transform, TransformList, Vector3, Rect, Float, Int, Bool, Object };
using TreeValue = std::variant<engine::Ref<engine::Transform>, TransformListPtr, glm::vec3, Rect, float, int,
                               bool, engine::Ref<engine::GameObject>>;

const char* VarTypeName(VarType type);
bool ParseVarType(const std::string& name, VarType& type);
inline VarType TypeOf(const TreeValue& v) {
    return VarType(v.index());
}
TreeValue DefaultValue(VarType type);

template <class T> struct VarTypeOf;
template <> struct VarTypeOf<engine::Ref<engine::Transform>> {
    static constexpr VarType value = VarType::Transform;
};
template <> struct VarTypeOf<TransformListPtr> { static constexpr VarType value = VarType::TransformList; };
template <> struct VarTypeOf<glm::vec3> { static constexpr VarType value = VarType::Vector3; };
template <> struct VarTypeOf<Rect> { static constexpr VarType value = VarType::Rect; };
template <> struct VarTypeOf<float> { static constexpr VarType value = VarType::Float; };
template <> struct VarTypeOf<int> { static constexpr VarType value = VarType::Int; };
template <> struct VarTypeOf<bool> { static constexpr VarType value = VarType::Bool; };
template <> struct VarTypeOf<engine::Ref<engine::GameObject>> {
    static constexpr VarType value = VarType::Object;
};

// A value of one type put into a variable of another.
class InvalidCast : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// One variable: a tree's own (declared by its asset) or a global one. Its type never
// changes once it exists.
struct TreeSlot {
    std::string name;
    VarType type = VarType::Float;
    TreeValue value;
    // Throws InvalidCast naming the variable when the value is of another type.
    void Assign(TreeValue v, const char* kind);
};

// A task field that holds its own value or is bound by name to a tree variable or a
// global. Reads and writes go straight to the bound variable.
template <class T> class TreeVar {
public:
    static constexpr VarType type = VarTypeOf<T>::value;

    TreeVar() = default;
    TreeVar(T v) : m_Local(std::move(v)) {}
    TreeVar(const TreeVar&) = default;
    TreeVar& operator=(const TreeVar&) = default;
    TreeVar& operator=(T v) {
        SetValue(std::move(v));
        return *this;
    }

    const T& Value() const { return m_Slot ? *std::get_if<T>(&m_Slot->value) : m_Local; }
    void SetValue(T v) {
        if (m_Slot)
            m_Slot->value = std::move(v);
        else
            m_Local = std::move(v);
    }
    bool IsBound() const { return m_Slot != nullptr; }
    const std::string& BoundName() const {
        static const std::string none;
        return m_Slot ? m_Slot->name : none;
    }
    void Bind(TreeSlot* slot) { m_Slot = slot; }

private:
    T m_Local{};
    TreeSlot* m_Slot = nullptr;
};

using TransformVar = TreeVar<engine::Ref<engine::Transform>>;
using TransformListVar = TreeVar<TransformListPtr>;
using Vector3Var = TreeVar<glm::vec3>;
using RectVar = TreeVar<Rect>;
using FloatVar = TreeVar<float>;
using IntVar = TreeVar<int>;
using BoolVar = TreeVar<bool>;
using ObjectVar = TreeVar<engine::Ref<engine::GameObject>>;

// A field bound to a variable of any type (an event's argument is stored in it).
class AnyTreeVar {
public:
    bool IsBound() const { return m_Slot != nullptr; }
    const TreeSlot* Slot() const { return m_Slot; }
    // Throws InvalidCast when the value is not of the bound variable's type.
    void SetValue(TreeValue v) {
        if (m_Slot) m_Slot->Assign(std::move(v), "tree");
    }
    void Bind(TreeSlot* slot) { m_Slot = slot; }

private:
    TreeSlot* m_Slot = nullptr;
};

} // namespace platform
