#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Moru::Core::Debug {

// The on-screen log view. It is switched off for good: its object is destroyed as soon
// as it wakes, so it never listens and never draws.
class DebugLogView : public engine::ComponentT<DebugLogView> {
public:
    void OnCreate() override { engine::Destroy(gameObject()); }
};

} // namespace Moru::Core::Debug
