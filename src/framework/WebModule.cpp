/*
 * Opens the web module once per process and stores either its interface or the reason it failed;
 * later calls, from whichever thread, read that stored result, so a failed open is not retried.
 */
#include "framework/WebModule.h"

#include <mutex>

#include "engine/ProgramModule.h"

namespace framework {

IWebModule* WebBackEnd(std::string& error) {
    static std::once_flag once;
    static IWebModule* opened = nullptr;
    static std::string why;
    std::call_once(once, [] {
        auto entry = reinterpret_cast<WebModuleEntry>(
            engine::OpenProgramModule(kWebModuleFile, kWebModuleEntry, "the web back end", why));
        if (entry) opened = entry();
        if (entry && !opened) why = std::string("the web back end ") + kWebModuleFile + " did not start";
    });
    if (!opened) error = why;
    return opened;
}

} // namespace framework
