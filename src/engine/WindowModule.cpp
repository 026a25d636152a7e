/*
 * Loads the window back end from a separately opened module and hands out one shared instance, so
 * a failed attempt leaves nothing cached and can be repeated.
 */
#include "engine/WindowModule.h"

#include "engine/ProgramModule.h"

namespace engine {

IWindowModule* OpenWindowModule(const std::string& fileName, std::string& error) {
    static IWindowModule* opened = nullptr;
    if (opened) return opened;
    auto entry = reinterpret_cast<WindowModuleEntry>(
        OpenProgramModule(fileName, kWindowModuleEntry, "the window back end", error));
    if (!entry) return nullptr;
    opened = entry();
    if (!opened) error = "the window back end " + fileName + " did not start";
    return opened;
}

} // namespace engine
