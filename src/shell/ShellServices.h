#pragma once
#include "engine/Ref.h"

namespace Moru {

class InputComponent;

// What the shell needs to know of the tutorial: whether a guide runs now.
class IGuideState {
public:
    virtual ~IGuideState() = default;
    virtual bool IsGuide() const = 0;
};

// The game's own services that the entry component will hold; the shell reaches them
// here. The owner of each installs it and takes it back when it goes.
class ShellServices {
public:
    // The input component of the entry object, or null.
    static InputComponent* Input() { return s_Input.Get(); }
    static void SetInput(InputComponent* input);
    // The tutorial's state, or null when no guide is installed (then none ever runs).
    static IGuideState* Guide() { return s_Guide; }
    static void SetGuide(IGuideState* guide) { s_Guide = guide; }
    static bool IsGuide() { return s_Guide && s_Guide->IsGuide(); }

private:
    static engine::Ref<InputComponent> s_Input;
    static IGuideState* s_Guide;
};

} // namespace Moru
