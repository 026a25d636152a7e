#include "save/archive/SaveSingleton.h"

#include <vector>

namespace Moru {
namespace {
std::mutex& RegistryLock() {
    static std::mutex m;
    return m;
}
std::vector<SaveSingletonRegistry::ResetFn>& Resets() {
    static std::vector<SaveSingletonRegistry::ResetFn> r;
    return r;
}
} // namespace

void SaveSingletonRegistry::Register(ResetFn reset) {
    std::lock_guard<std::mutex> lock(RegistryLock());
    Resets().push_back(reset);
}

void SaveSingletonRegistry::ResetAllForTests() {
    std::vector<ResetFn> resets;
    {
        std::lock_guard<std::mutex> lock(RegistryLock());
        resets.swap(Resets());
    }
    for (auto it = resets.rbegin(); it != resets.rend(); ++it)
        (*it)();
}

} // namespace Moru
