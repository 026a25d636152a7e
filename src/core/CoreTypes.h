#pragma once

namespace Moru {

// Registers the scene components of this folder that scene documents may name
// ("Moru.BezierPath", "Moru.TSRandom"); call it beside the engine's registration.
void RegisterCoreTypes();

} // namespace Moru
