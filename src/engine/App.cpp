#include "engine/App.h"

#include <cstdlib>

#include "engine/Runtime.h"

namespace engine {
namespace {
std::string& DataDirRef() {
    static std::string d;
    return d;
}
std::string& ContentDirRef() {
    static std::string d = "content";
    return d;
}
} // namespace

std::string App::DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/antcolony";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/antcolony";
    return ".antcolony";
}
const std::string& App::DataDir() {
    if (DataDirRef().empty()) DataDirRef() = DefaultDataDir();
    return DataDirRef();
}
void App::SetDataDir(const std::string& dir) {
    DataDirRef() = dir;
}
const std::string& App::ContentDir() {
    return ContentDirRef();
}
void App::SetContentDir(const std::string& dir) {
    ContentDirRef() = dir;
}

void App::Quit() {
    if (auto* rt = Runtime::Current()) rt->Quit();
}

void App::Reset() {
    platform = RuntimePlatform::Android;
    isEditor = false;
    version = "1.0.0";
    systemLanguage = "English";
    reachability = NetworkReachability::ViaLocalAreaNetwork;
    runInBackground = false;
    openedUrls.clear();
}

} // namespace engine
