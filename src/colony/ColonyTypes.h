#pragma once

namespace Moru {

// Registers the colony's scene components and entity logics by the names the scenes,
// templates and the entity table use.
void RegisterColonyTypes();

} // namespace Moru
