/*
 * Looks up the current runtime on each size query and caches nothing, while density lives here
 * apart from it.
 */
#include "engine/Screen.h"

#include "engine/RenderBackend.h"
#include "engine/Runtime.h"

namespace engine {

namespace {
constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
// Outlives any one runtime: a SetDpi value stays until the next call.
float g_Dpi = 320.f;
} // namespace

int Screen::Width() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->Backend().Width() : kDefaultWidth;
}
int Screen::Height() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->Backend().Height() : kDefaultHeight;
}
float Screen::Dpi() {
    return g_Dpi;
}
void Screen::SetDpi(float dpi) {
    g_Dpi = dpi;
}

} // namespace engine
