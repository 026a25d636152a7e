#pragma once
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

// The object at a declared path below root, or its component T; an empty handle when
// the layout lacks it (optional parts are skipped that way).
template <class T> engine::Ref<T> WidgetPart(engine::GameObject* root, const WidgetPath& path) {
    engine::GameObject* o = root ? root->FindChild(path.path) : nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return engine::Ref<T>(o);
    else
        return engine::Ref<T>(o ? o->Get<T>() : nullptr);
}

} // namespace Moru
