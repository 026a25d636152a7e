#pragma once
#include "framework/UIForm.h"
#include "shell/forms/UIFormId.h"

namespace Moru {

class UIMain;

// What the hero forms ask of the shell: a sound by its row, another form (a failed open
// is logged and changes nothing) and the main form whose top panel they hide.
namespace HeroFormCalls {

void PlaySound(int soundId);
void OpenForm(UIFormId id, framework::UserData data = {});
UIMain* MainForm();

} // namespace HeroFormCalls
} // namespace Moru
