#pragma once

namespace Moru {

// Registers everything of the game that is created by name: the row classes, the
// components that scene and template documents name, and the procedures. Called by the
// executable and by test set-up, after the engine's and the platform's registrations.
void RegisterGameTypes();

} // namespace Moru
