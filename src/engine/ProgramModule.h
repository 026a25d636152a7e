#pragma once
#include <string>

namespace engine {

// Opens a module in the program's own folder (never one a search path names) and returns
// the function it exports under `entryName`; null with the reason when the module is not
// there, cannot be loaded or lacks the entry. `what` names the module in the reason. The
// module stays loaded for the life of the process.
void* OpenProgramModule(const std::string& fileName, const char* entryName, const std::string& what,
                        std::string& error);

} // namespace engine
