#pragma once
#include <string>

#include "core/GameEnums.h"
#include "framework/UIForm.h"
#include "shell/forms/UIFormId.h"

namespace Moru::FormTips {

// A little tip with the localised text of key, at the touch point raised by raise x
// the screen height, for seconds.
void AtTouch(const std::string& key, float raise, float seconds);
// The same raised by a number of pixels.
void AtTouchPixels(const std::string& key, float pixels, float seconds);
// The same with the text given.
void TextAtTouch(const std::string& text, float raise, float seconds);
void TextAtTouchPixels(const std::string& text, float pixels, float seconds);
// The localised text of a key, or the key when no dictionary is loaded.
std::string Text(const std::string& key);
// Why a feature is still locked, as the player reads it: the dictionary's text under
// 47200 plus the feature's number (the content writes it from the tutorial's unlock
// plan), else the plain "feature locked" text.
std::string LockedText(SystemType type);
// Plays a UI sound by id.
void UISound(int id);
// Plays a sound of the sound table by id, at no place.
void Sound(int soundId);
// Opens a form through the form manager; one that does not open is logged and changes
// nothing.
void Open(UIFormId id, framework::UserData data = {});

} // namespace Moru::FormTips
