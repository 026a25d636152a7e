#pragma once

namespace Moru {

// Registers the save layer's scene components (the occupy and forest managers) by
// type name, for scene documents that carry them with their settings.
void RegisterSaveRecordTypes();

} // namespace Moru
