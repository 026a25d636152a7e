/*
 * Connects the input, widget and layout systems to a runtime and registers the component types
 * under their names. InstallUiSystems first clears the state these systems hold outside the
 * runtime, then adds one hook that samples input and sends widget events, one that runs layout in
 * the render phase, and a shutdown hook for the preferences. RegisterUiTypes is separate and
 * touches no runtime.
 */
#include "engine/ui/UiSystems.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Prefs.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine {

void InstallUiSystems(Runtime& runtime) {
    // A new runtime is a fresh start: nothing sampled, no texture or material left over,
    // preferences read again from their file.
    Input::Reset();
    // These resets are static calls, so what they clear does not belong to the Runtime object and
    // would carry over from an earlier one. They run before the hooks are added, so no hook sees
    // old state.
    Cameras::Reset();
    RenderTextures::Reset();
    Materials::Reset();
    Layout::Reset();
    Prefs::Close();

    runtime.AddHook(
        Phase::Input,
        [] {
            // The order counts: input is sampled for this frame number first, then canvases are
            // refreshed, and only then are events sent, so Process works with this frame's input
            // and refreshed canvases.
            Input::Sample(Time::frame);
            Canvas::RefreshAll();
            // The current event system is looked up on each call, so it may change between frames;
            // with none, widgets get no events from this hook.
            if (EventSystem* es = EventSystem::Current()) es->Process();
        },
        -100, "input and widget events");
    runtime.AddHook(
        Phase::Render,
        [] {
            // Canvases are refreshed again because the event handlers run in the input hook may
            // have changed them since; layout then follows on the refreshed state.
            Canvas::RefreshAll();
            Layout::RunDirtyPass();
        },
        -100, "layout");
    runtime.AddShutdownHook([] { Prefs::Close(); });
}

// Each name is a string of its own, so renaming a class leaves the registered name as it was. A
// new component type needs its own line here to be known by name.
void RegisterUiTypes() {
    ComponentTypes::Register<Camera>("Camera");
    ComponentTypes::Register<Renderer>("Renderer");
    ComponentTypes::Register<MeshRenderer>("MeshRenderer");
    ComponentTypes::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ComponentTypes::Register<MeshFilter>("MeshFilter");
    ComponentTypes::Register<SpriteView>("SpriteView");
    ComponentTypes::Register<Line>("Line");
    ComponentTypes::Register<WorldText>("WorldText");

    ComponentTypes::Register<RectTransform>("RectTransform");
    ComponentTypes::Register<Canvas>("Canvas");
    ComponentTypes::Register<FadeGroup>("FadeGroup");
    ComponentTypes::Register<HitTester>("HitTester");
    ComponentTypes::Register<Image>("Image");
    ComponentTypes::Register<RawImage>("RawImage");
    ComponentTypes::Register<Text>("Text");
    ComponentTypes::Register<RichText>("RichText");
    ComponentTypes::Register<Outline>("Outline");
    ComponentTypes::Register<Mask>("Mask");
    ComponentTypes::Register<RectMask>("RectMask");
    ComponentTypes::Register<Button>("Button");
    ComponentTypes::Register<Toggle>("Toggle");
    ComponentTypes::Register<ToggleGroup>("ToggleGroup");
    ComponentTypes::Register<Slider>("Slider");
    ComponentTypes::Register<ScrollView>("ScrollView");
    ComponentTypes::Register<InputField>("InputField");
    ComponentTypes::Register<Dropdown>("Dropdown");
    ComponentTypes::Register<PointerHooks>("PointerHooks");
    ComponentTypes::Register<GridLayout>("GridLayout");
    ComponentTypes::Register<VerticalLayout>("VerticalLayout");
    ComponentTypes::Register<HorizontalLayout>("HorizontalLayout");
    ComponentTypes::Register<EventSystem>("EventSystem");
}

} // namespace engine
