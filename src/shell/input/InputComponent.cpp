/*
 * Polls the engine's pointer through several readers that can be switched off one by one. The
 * component creates and owns them, and its update lets them record pointer and press positions.
 * Button questions go to the engine directly, while the click test also needs the press position
 * recorded by the update, so a reader that is not updated cannot judge clicks.
 */
#include "shell/input/InputComponent.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "shell/GameEntry.h"
#include "shell/scenes/SceneWorldUtils.h"

namespace Moru {

// Also null before OnCreate has registered the readers.
IInput* InputComponent::Mouse() {
    InputComponent* input = GameEntry::Input();
    return input ? input->mouseInput : nullptr;
}

// Runs without looking at allowInput, so a reader switched on between press and release still
// knows where the press began.
void MouseInput::Update() {
    inputInfo.mousePos = engine::Input::PointerPosition();
    if (engine::Input::PressedThisFrame()) {
        inputInfo.mouseDownPos = inputInfo.mousePos;
        inputInfo.mouseDownTime = float(engine::Time::realSinceStart);
        inputInfo.isMouseDown = true;
    } else if (engine::Input::ReleasedThisFrame()) {
        inputInfo.isMouseDown = false;
    }
}

bool MouseInput::IsMouseDown() {
    return allowInput && engine::Input::PressedThisFrame();
}

bool MouseInput::IsMouseUp() {
    return allowInput && engine::Input::ReleasedThisFrame();
}

bool MouseInput::IsMouseButton() {
    return allowInput && engine::Input::Held();
}

bool MouseInput::IsMouseClick() {
    if (!allowInput || !engine::Input::ReleasedThisFrame()) return false;
    const engine::Camera* camera = engine::Cameras::Main();
    if (!camera) return false;
    // Deep behind the view, so the test does not depend on what the press was over.
    constexpr float kDepth = 500.f;
    // Both points are projected at the same depth, so their distance reflects pointer movement;
    // the press is projected only now, through the camera as it stands at release.
    mouseDownVec = SceneWorldUtils::GetClickWorldPointFromScreen(
        *camera, {inputInfo.mouseDownPos.x, inputInfo.mouseDownPos.y, 0.f}, kDepth);
    const glm::vec2 pointer = engine::Input::PointerPosition();
    const glm::vec3 up =
        SceneWorldUtils::GetClickWorldPointFromScreen(*camera, {pointer.x, pointer.y, 0.f}, kDepth);
    // Compares squared lengths: an offset of (0.6, 0.3) gives 0.45 and is a click, (0.6, 0.6)
    // gives 0.72 and is not.
    return engine::Vec::SqrMagnitude(up - mouseDownVec) <= 0.5f;
}

void MouseInput::SetAllowInput(bool b) {
    engine::Log::Debug(std::string(">>>>>>>mouseInput01:") + (b ? "True" : "False") +
                       " >>>>>>name:" + Name());
    allowInput = b;
}

// Copies the base alone. The reader list holds unique_ptrs and cannot be copied, and copied raw
// pointers would lead to the other component's readers; the copy's stay null until its own
// OnCreate.
InputComponent::InputComponent(const InputComponent& other) : engine::ComponentT<InputComponent>(other) {}

void InputComponent::OnCreate() {
    // The raw pointers stay valid while the list grows, because only the unique_ptrs move, not the
    // readers they own.
    mouseInput = Register<MouseInput>();
    guideInput = Register<GuideInput>();
    worldUIInput = Register<WorldUIInput>();
    rayInput = Register<RayInput>();
    // The guide reader starts switched off, unlike the others, and answers no until someone allows
    // it.
    guideInput->SetAllowInput(false);
    engine::Log::Debug(">>>>>>>>>input active");
}

void InputComponent::OnUpdate() {
    for (auto& input : allInputs)
        input->Update();
}

} // namespace Moru
