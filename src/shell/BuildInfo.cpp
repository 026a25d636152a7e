#include "shell/BuildInfo.h"

#include <nlohmann/json.hpp>

namespace Moru {
namespace {
template <class T> void Take(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) out = it->get<T>();
}
} // namespace

std::optional<BuildInfo> BuildInfo::FromJson(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    BuildInfo b;
    try {
        Take(j, "GameVersion", b.GameVersion);
        Take(j, "InternalGameVersion", b.InternalGameVersion);
        Take(j, "CheckVersionUrl", b.CheckVersionUrl);
        Take(j, "WindowsAppUrl", b.WindowsAppUrl);
        Take(j, "MacOSAppUrl", b.MacOSAppUrl);
        Take(j, "IOSAppUrl", b.IOSAppUrl);
        Take(j, "AndroidAppUrl", b.AndroidAppUrl);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return b;
}

std::optional<VersionInfo> VersionInfo::FromJson(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    VersionInfo v;
    try {
        Take(j, "ForceUpdateGame", v.ForceUpdateGame);
        Take(j, "LatestGameVersion", v.LatestGameVersion);
        Take(j, "InternalGameVersion", v.InternalGameVersion);
        Take(j, "InternalResourceVersion", v.InternalResourceVersion);
        Take(j, "UpdatePrefixUri", v.UpdatePrefixUri);
        Take(j, "VersionListLength", v.VersionListLength);
        Take(j, "VersionListHashCode", v.VersionListHashCode);
        Take(j, "VersionListCompressedLength", v.VersionListCompressedLength);
        Take(j, "VersionListCompressedHashCode", v.VersionListCompressedHashCode);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return v;
}

std::string BuildInfo::Describe() {
    return std::string(GameName()) + " " + Version();
}

} // namespace Moru
