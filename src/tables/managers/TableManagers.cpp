/*
 * Collects reset functions through Track; ResetAll runs them in that order.
 */
#include "tables/managers/TableManagers.h"

namespace Moru::TableManagers {
namespace {
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace

void Track(void (*reset)()) {
    Resets().push_back(reset);
}

void ResetAll() {
    // Moved out first, so a reset may call Track mid-loop.
    auto resets = std::move(Resets());
    Resets().clear();
    for (auto reset : resets)
        reset();
}

} // namespace Moru::TableManagers
