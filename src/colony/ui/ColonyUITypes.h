#pragma once

namespace Moru {

// The colony forms, the nest map overlay and the main screen, by their scene names.
void RegisterColonyUITypes();

} // namespace Moru
