#pragma once
#include <vector>

#include "engine/Log.h"

namespace engine {

// Holds the lines its thread logs while alive instead of writing them, so work done on a
// loader thread has its lines written where its outcome is taken, in order, as they would
// have come had the work been done there. Holds nest: the innermost takes the lines; what
// a hold still has when it ends is written then.
class LogHold {
public:
    LogHold();
    ~LogHold();
    LogHold(const LogHold&) = delete;
    LogHold& operator=(const LogHold&) = delete;
    // The lines held so far, which this hold then no longer has.
    std::vector<LogEntry> Take();
    // Writes held lines as they were logged.
    static void Write(const std::vector<LogEntry>& entries);

private:
    std::vector<LogEntry> m_Entries;
    std::vector<LogEntry>* m_Outer;
};

} // namespace engine
