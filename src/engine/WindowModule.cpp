#include "engine/WindowModule.h"

#include <filesystem>
#include <system_error>

#include <dlfcn.h>

namespace engine {

IWindowModule* OpenWindowModule(const std::string& fileName, std::string& error) {
    static IWindowModule* opened = nullptr;
    if (opened) return opened;
    // The folder of the running program itself: a module name alone would be looked for
    // on the loader's search path, which the environment can point anywhere.
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        error = "cannot find the program's own folder: " + ec.message();
        return nullptr;
    }
    const std::string path = (program.parent_path() / fileName).string();
    // The module stays for the life of the process: the back end it makes outlives
    // every use.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "cannot load the window back end " + path + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    auto entry = reinterpret_cast<WindowModuleEntry>(dlsym(handle, kWindowModuleEntry));
    if (!entry) {
        error = "the window back end " + path + " has no entry " + kWindowModuleEntry;
        dlclose(handle);
        return nullptr;
    }
    opened = entry();
    if (!opened) error = "the window back end " + path + " did not start";
    return opened;
}

} // namespace engine
