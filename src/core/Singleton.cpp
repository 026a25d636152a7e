/*
 * Holds the shared list of drop callbacks and builds readable type names. TrackSingleton appends
 * under the lock; ResetSingletonsForTests empties the list and runs it backwards.
 */
#include "core/Singleton.h"

#include <cstdlib>
#include <cxxabi.h>
#include <stdexcept>
#include <vector>

#include "engine/SceneDocument.h"

namespace Moru {
namespace {
// A function-local static, so the list exists even for a singleton made during static
// initialisation.
std::vector<void (*)()>& Drops() {
    static std::vector<void (*)()> drops;
    return drops;
}
std::mutex& DropsLock() {
    static std::mutex m;
    return m;
}
} // namespace

namespace detail {

std::string FullTypeName(const std::type_info& type) {
    std::string registered = engine::ComponentTypes::Get().NameOf(std::type_index(type));
    // A registered component name wins; otherwise the demangled name is used with "::" turned into
    // ".".
    if (!registered.empty()) return registered;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string raw = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    std::string name;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += raw[i];
        }
    }
    return name;
}

void TrackSingleton(void (*drop)()) {
    std::lock_guard<std::mutex> lock(DropsLock());
    Drops().push_back(drop);
}

void ThrowMadeByItself(const std::type_info& type) {
    throw std::logic_error("singleton used by its own constructor: " + FullTypeName(type));
}

} // namespace detail

void ResetSingletonsForTests() {
    // The list is swapped out so callbacks run unlocked: a Dispose that makes a singleton
    // re-enters TrackSingleton, which would deadlock on this mutex. Such newcomers wait for the
    // next reset.
    std::vector<void (*)()> drops;
    {
        std::lock_guard<std::mutex> lock(DropsLock());
        drops.swap(Drops());
    }
    for (auto it = drops.rbegin(); it != drops.rend(); ++it)
        (*it)();
}

} // namespace Moru
