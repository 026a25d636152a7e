#pragma once
#include <type_traits>

#include "engine/GameObject.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

namespace FormWidgets {
// "<owner's type>: no widget '<path>'", or "<owner's type>: '<path>' has no <Kind>" when
// the object is there without the kind's component; once per owner's type and path.
void LogMissing(const engine::Component& owner, const WidgetPath& widget, bool objectFound);
} // namespace FormWidgets

// The one lookup of a declared widget: the object at its path below root (inactive ones
// included) or the object's component T; null when the layout lacks it. Without an owner
// it is quiet (optional parts are skipped that way); with one, a missing widget is logged
// under the owner's type name, once however often it is looked up.
template <class T>
T* WidgetPart(engine::GameObject* root, const WidgetPath& widget, const engine::Component* owner = nullptr) {
    engine::GameObject* object = root ? root->FindChild(widget.path) : nullptr;
    T* found = nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        found = object;
    else
        found = object ? object->Get<T>() : nullptr;
    if (!found && owner) FormWidgets::LogMissing(*owner, widget, object != nullptr);
    return found;
}

// The same, as the component that the widget's declared kind names.
template <WidgetKind K>
typename DeclaredWidget<K>::Component* WidgetPart(engine::GameObject* root, const DeclaredWidget<K>& widget,
                                                  const engine::Component* owner = nullptr) {
    return WidgetPart<typename DeclaredWidget<K>::Component>(root, widget, owner);
}

} // namespace Moru
