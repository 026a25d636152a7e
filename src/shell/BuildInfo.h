#pragma once
#include <string>

namespace Moru {

// What the executable reports about itself.
struct BuildInfo {
    static const char* GameName() { return "antcolony"; }
    static const char* Version() { return "0.1.0"; }
    static std::string Describe();
};

} // namespace Moru
