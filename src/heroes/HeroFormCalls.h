#pragma once
#include <string>

#include "framework/UIForm.h"
#include "shell/forms/UIFormId.h"

namespace Moru {

class UIMain;

// What the hero forms ask of the shell: a sound by its row, another form (a failed open
// is logged and changes nothing), the main form whose top panel they hide, analytics.
namespace HeroFormCalls {

void PlaySound(int soundId);
void OpenForm(UIFormId id, framework::UserData data = {});
UIMain* MainForm();
// An analytics event by its name.
void Record(const std::string& name);

} // namespace HeroFormCalls
} // namespace Moru
