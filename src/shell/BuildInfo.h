#pragma once
#include <optional>
#include <string>

namespace Moru {

// The build information shipped inside the application: versions and the addresses the
// resource update uses. Read from JSON by field name.
struct BuildInfo {
    std::string GameVersion;
    int InternalGameVersion = 0;
    std::string CheckVersionUrl; // "{0}" takes the platform folder name
    std::string WindowsAppUrl;
    std::string MacOSAppUrl;
    std::string IOSAppUrl;
    std::string AndroidAppUrl;

    template <class V> void Fields(V& v) {
        v("GameVersion", GameVersion);
        v("InternalGameVersion", InternalGameVersion);
        v("CheckVersionUrl", CheckVersionUrl);
        v("WindowsAppUrl", WindowsAppUrl);
        v("MacOSAppUrl", MacOSAppUrl);
        v("IOSAppUrl", IOSAppUrl);
        v("AndroidAppUrl", AndroidAppUrl);
    }
    // Missing members keep their defaults; text that is not a JSON object, or a member of
    // the wrong type, gives none.
    static std::optional<BuildInfo> FromJson(const std::string& text);

    // What the executable reports about itself.
    static const char* GameName() { return "antcolony"; }
    static const char* Version() { return "0.1.0"; }
    static std::string Describe();
};

// The version server's answer about the newest application and resources.
struct VersionInfo {
    bool ForceUpdateGame = false;
    std::string LatestGameVersion;
    int InternalGameVersion = 0;
    int InternalResourceVersion = 0;
    std::string UpdatePrefixUri;
    int VersionListLength = 0;
    int VersionListHashCode = 0;
    int VersionListCompressedLength = 0;
    int VersionListCompressedHashCode = 0;

    template <class V> void Fields(V& v) {
        v("ForceUpdateGame", ForceUpdateGame);
        v("LatestGameVersion", LatestGameVersion);
        v("InternalGameVersion", InternalGameVersion);
        v("InternalResourceVersion", InternalResourceVersion);
        v("UpdatePrefixUri", UpdatePrefixUri);
        v("VersionListLength", VersionListLength);
        v("VersionListHashCode", VersionListHashCode);
        v("VersionListCompressedLength", VersionListCompressedLength);
        v("VersionListCompressedHashCode", VersionListCompressedHashCode);
    }
    // Read like BuildInfo.
    static std::optional<VersionInfo> FromJson(const std::string& text);
};

} // namespace Moru
