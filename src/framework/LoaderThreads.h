#pragma once
#include <functional>

namespace framework {

// Runs a job on one of the resource service's loader threads (started on first use), for
// reading ahead what a start-up will want: the job must touch nothing the main thread
// uses. Jobs not yet run when the process ends are dropped.
void RunOnLoaderThread(std::function<void()> job);

} // namespace framework
