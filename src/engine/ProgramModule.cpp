#include "engine/ProgramModule.h"

#include <filesystem>
#include <system_error>

#include <dlfcn.h>

namespace engine {

void* OpenProgramModule(const std::string& fileName, const char* entryName, const std::string& what,
                        std::string& error) {
    // The folder of the running program itself: a module name alone would be looked for
    // on the loader's search path, which the environment can point anywhere.
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        error = "cannot find the program's own folder: " + ec.message();
        return nullptr;
    }
    const std::string path = (program.parent_path() / fileName).string();
    // The module stays for the life of the process: what it makes outlives every use.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "cannot load " + what + " " + path + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    void* entry = dlsym(handle, entryName);
    if (!entry) {
        error = what + " " + path + " has no entry " + entryName;
        dlclose(handle);
        return nullptr;
    }
    return entry;
}

} // namespace engine
