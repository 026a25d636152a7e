#pragma once
#include <string>

#include "framework/UIForm.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

// Registers a form logic by type name together with its widget path list.
template <class T> void RegisterForm(const std::string& typeName) {
    framework::RegisterUIFormLogic<T>(typeName);
    FormWidgets::Declare(typeName, T::WidgetPaths());
}

// The base form's helpers, the dialogs, tips and masks, the widget utilities and the
// start-popup queue; called by RegisterGameTypes.
void RegisterFormTypes();

} // namespace Moru
