#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace Moru {

// A pointer reader: the primary mouse button or the first touch, as the engine reports
// it. Game code polls readers instead of the engine, so the tutorial can switch whole
// groups of input off.
class IInput {
public:
    virtual ~IInput() = default;
    virtual void Update() = 0;
    virtual bool IsMouseDown() = 0;
    virtual bool IsMouseUp() = 0;
    virtual bool IsMouseButton() = 0;
    virtual bool IsMouseDrag() = 0;
    virtual bool IsMouseClick() = 0;
    virtual glm::vec3 GetMousePos() = 0;
    virtual void SetAllowInput(bool b) = 0;
};

struct InputInfo {
    bool isMouseDown = false;
    bool isMouseUp = false;
    glm::vec2 mouseDownPos{0.f};
    glm::vec2 mousePos{0.f};
    glm::vec2 mouseUpPos{0.f};
    float mouseDownTime = 0.f; // real seconds since start
};

class MouseInput : public IInput {
public:
    void Update() override;
    bool IsMouseDown() override;
    bool IsMouseUp() override;
    bool IsMouseButton() override;
    bool IsMouseDrag() override { return false; }
    // A release this frame whose world point lies within the square root of 0.5 of the
    // press point's, both through the main camera.
    bool IsMouseClick() override;
    glm::vec3 GetMousePos() override { return {inputInfo.mousePos.x, inputInfo.mousePos.y, 0.f}; }
    // A reader switched off answers no to everything but keeps following the pointer.
    void SetAllowInput(bool b) override;
    // The class name, for the log.
    virtual const char* Name() const { return "MouseInput"; }

    bool allowInput = true;
    InputInfo inputInfo;
    glm::vec3 mouseDownVec{0.f}; // world point of the last press tested by a click
};

// Separate readers so that each can be switched by itself: taps on rooms and world
// buttons, world picking, and the guide view.
class WorldUIInput : public MouseInput {
public:
    const char* Name() const override { return "WorldUIInput"; }
};
class RayInput : public MouseInput {
public:
    const char* Name() const override { return "RayInput"; }
};
class GuideInput : public MouseInput {
public:
    const char* Name() const override { return "GuideInput"; }
};

// Owns the readers on the entry object and updates them every frame. The guide
// addresses them by number: 0 mouseInput, 1 worldUIInput, 2 rayInput, 3 guideInput.
class InputComponent : public engine::ComponentT<InputComponent> {
public:
    InputComponent() = default;
    // A copy has readers of its own.
    InputComponent(const InputComponent& other);

    void OnCreate() override;
    void OnUpdate() override;

    // The mouse reader of the entry object's input component, or null.
    static IInput* Mouse();

    IInput* mouseInput = nullptr;
    IInput* guideInput = nullptr;
    IInput* worldUIInput = nullptr;
    IInput* rayInput = nullptr;
    // Registered readers, in registration order.
    std::vector<std::unique_ptr<IInput>> allInputs;

private:
    template <class T> IInput* Register() {
        allInputs.push_back(std::make_unique<T>());
        return allInputs.back().get();
    }
};

} // namespace Moru
