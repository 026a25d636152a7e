// Helpers the frame benches share: the thread's own clock, medians and the current
// procedure of the booted game.
#pragma once
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "framework/Procedure.h"
#include "shell/GameEntry.h"
#include "shell/GameTypes.h"
#include "shell/procedures/ProcedureBase.h"

namespace bench {

// The machine may be shared: besides the wall clock, the time this thread ran.
inline double ThreadMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

inline std::string CurrentProcedure() {
    auto* procedures = Moru::GameEntry::Procedure();
    if (!procedures || !procedures->CurrentProcedure()) return {};
    return Moru::ProcedureTypes::NameOf(procedures->CurrentProcedure());
}

} // namespace bench
