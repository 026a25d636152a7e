#include "shell/BuildInfo.h"

#include <type_traits>

#include <nlohmann/json.hpp>

namespace Moru {
namespace {
// Both documents are read the same way: each listed member that is present and not null
// is taken; a member of the wrong type makes the whole text unreadable.
template <class T> std::optional<T> ReadFields(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    T out;
    auto take = [&j](const char* key, auto& field) {
        auto it = j.find(key);
        if (it != j.end() && !it->is_null())
            field = it->template get<std::remove_reference_t<decltype(field)>>();
    };
    try {
        out.Fields(take);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return out;
}
} // namespace

std::optional<BuildInfo> BuildInfo::FromJson(const std::string& text) {
    return ReadFields<BuildInfo>(text);
}

std::optional<VersionInfo> VersionInfo::FromJson(const std::string& text) {
    return ReadFields<VersionInfo>(text);
}

std::string BuildInfo::Describe() {
    return std::string(GameName()) + " " + Version();
}

} // namespace Moru
