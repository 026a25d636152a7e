/*
 * Passes save manager resets to the core singleton tracker, which drops them all.
 */
#include "save/archive/SaveSingleton.h"

#include "core/Singleton.h"

namespace Moru {

void SaveSingletonRegistry::Register(ResetFn reset) {
    detail::TrackSingleton([reset] { reset(); });
}

void SaveSingletonRegistry::ResetAllForTests() {
    ResetSingletonsForTests();
}

} // namespace Moru
