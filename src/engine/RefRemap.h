#pragma once
#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

// After a clone: a handle that pointed inside the copied tree now points at the copy.
template <class T> void RemapRef(Ref<T>& ref, const CloneMap& map) {
    if (T* p = ref.Get()) ref = Ref<T>(map.Find(p));
}

// Relative path from an object: "." is the object, each leading "../" goes up a level.
inline GameObject* FindRelative(GameObject* from, std::string path) {
    GameObject* o = from;
    while (o && (path == ".." || path.rfind("../", 0) == 0)) {
        o = o->parent();
        path = path.size() > 2 ? path.substr(3) : std::string();
    }
    if (!o || path.empty() || path == ".") return o;
    return o->FindChild(path);
}

// Documents name related widgets by a relative path from the component's object.
// Resolved once the tree exists (the first enable of the copy in use); the path is
// dropped afterwards, so a miss is reported once.
template <class T> void ResolvePath(Ref<T>& ref, GameObject* from, std::string& path, const char* what) {
    if (ref || path.empty() || !from) return;
    GameObject* o = FindRelative(from, path);
    T* found = nullptr;
    if (o) {
        if constexpr (std::is_base_of_v<Transform, T>)
            found = dynamic_cast<T*>(o->transform());
        else
            found = o->Get<T>();
    }
    if (!found)
        Log::Error(std::string(what) + " of \"" + from->name() + "\": nothing suitable at \"" + path + "\"");
    ref = found;
    path.clear();
}

} // namespace engine
