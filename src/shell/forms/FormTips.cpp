/*
 * Turns text keys into little tips near the touch point, and passes sound and form requests on to
 * their services. The tip functions all end in Raised, which works in pixels; a raise given as a
 * share of the screen height is converted first. Services are looked up on each call: without one,
 * a text falls back to its key, tips and sounds do nothing, and a form request is logged.
 */
#include "shell/forms/FormTips.h"

#include <glm/vec3.hpp>

#include "core/Format.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/SoundService.h"
#include "framework/UIService.h"
#include "shell/GameEntry.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/input/InputComponent.h"
#include "shell/sound/SoundExtension.h"

namespace Moru::FormTips {

std::string Text(const std::string& key) {
    auto* loc = framework::Svc<framework::Localization>();
    return loc ? loc->GetString(key) : key;
}

std::string LockedText(SystemType type) {
    // A type with the value 5 gives the key "47205"; if the dictionary has no such entry, "25138"
    // is used.
    const std::string key = std::to_string(47200 + int(type));
    auto* loc = framework::Svc<framework::Localization>();
    return Text(loc && loc->HasText(key) ? key : "25138");
}

namespace {
void Raised(const std::string& text, float pixels, float seconds) {
    auto* ui = framework::Svc<framework::UIService>();
    if (!ui) return;
    glm::vec3 pos(engine::Input::PointerPosition(), 0.f);
    // The game's own mouse input takes precedence over the engine's pointer position when it
    // exists; the raise is added after that choice, so it applies to both.
    if (InputComponent* input = GameEntry::Input(); input && input->mouseInput)
        pos = input->mouseInput->GetMousePos();
    pos.y += pixels;
    UIExtension::OpenLittleTipUI(*ui, text, pos, seconds);
}
} // namespace

void TextAtTouch(const std::string& text, float raise, float seconds) {
    // For example a raise of 0.25 on a screen 1080 high lifts the tip by 270 pixels.
    Raised(text, float(engine::Screen::Height()) * raise, seconds);
}

void AtTouchPixels(const std::string& key, float pixels, float seconds) {
    TextAtTouchPixels(Text(key), pixels, seconds);
}

void TextAtTouchPixels(const std::string& text, float pixels, float seconds) {
    Raised(text, pixels, seconds);
}

void AtTouch(const std::string& key, float raise, float seconds) {
    TextAtTouch(Text(key), raise, seconds);
}

void UISound(int id) {
    if (auto* sound = framework::Svc<framework::SoundService>()) SoundExtension::PlayUISound(*sound, id);
}

void Sound(int soundId) {
    if (auto* sound = framework::Svc<framework::SoundService>())
        SoundExtension::PlaySound(*sound, soundId, static_cast<EntityMoru*>(nullptr));
}

void Open(UIFormId id, framework::UserData data) {
    GameUIMgr* ui = GameUIMgr::Instance();
    // The manager is tested first, so data is moved from only when there is one to take it.
    if (!ui || !ui->OpenUI(id, std::move(data)))
        engine::Log::Error(Format("form {0} could not be opened", int(id)));
}

} // namespace Moru::FormTips
