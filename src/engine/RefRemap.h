#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {

// After a clone: a handle that pointed inside the copied tree now points at the copy.
template <class T> void RemapRef(Ref<T>& ref, const CloneMap& map) {
    if (T* p = ref.Get()) ref = Ref<T>(map.Find(p));
}

} // namespace engine
