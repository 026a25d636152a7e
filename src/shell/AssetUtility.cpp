/*
 * Turns a bare asset name into a full path under "Assets/GameMain", with a fixed folder and
 * extension for each kind of asset. The builders keep no state and do not look at the disk, so a
 * path says nothing about whether the asset exists. The level builder checks its name first and
 * can return an empty string. BareName goes the other way, from a path back to the name.
 */
#include "shell/AssetUtility.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/Log.h"

namespace Moru {

namespace {
const char* BytesOrText(bool fromBytes) {
    return fromBytes ? "bytes" : "txt";
}
} // namespace

std::string AssetUtility::GetConfigAsset(const std::string& assetName, bool fromBytes) {
    return Format("Assets/GameMain/Configs/{0}.{1}", assetName, BytesOrText(fromBytes));
}

std::string AssetUtility::GetDataTableAsset(const std::string& assetName, bool fromBytes) {
    return Format("Assets/GameMain/DataTables/{0}.{1}", assetName, BytesOrText(fromBytes));
}

// With the same name and flag this gives the same string as GetDataTableAsset, so a dictionary and
// a table must not share a name.
std::string AssetUtility::GetDictionaryAsset(const std::string& assetName, bool fromBytes) {
    return Format("Assets/GameMain/DataTables/{0}.{1}", assetName, BytesOrText(fromBytes));
}

std::string AssetUtility::GetFontAsset(const std::string& assetName) {
    return Format("Assets/GameMain/Fonts/{0}.ttf", assetName);
}

std::string AssetUtility::GetSceneAsset(const std::string& assetName) {
    return Format("Assets/GameMain/Scenes/{0}.scene", assetName);
}

std::string AssetUtility::GetMusicAsset(const std::string& assetName) {
    return Format("Assets/GameMain/Music/{0}.mp3", assetName);
}

std::string AssetUtility::GetSoundAsset(const std::string& assetName, bool isMp3) {
    return Format("Assets/GameMain/Sounds/{0}.{1}", assetName, isMp3 ? "mp3" : "wav");
}

std::string AssetUtility::GetEntityAsset(const std::string& assetName) {
    return Format("Assets/GameMain/Prefabs/Entities/{0}.prefab", assetName);
}

std::string AssetUtility::GetEntityAsset(const std::string& childrenPath, const std::string& assetName) {
    // Without this branch an empty folder would leave a double slash, as in
    // "Entities//Slime.prefab".
    if (childrenPath.empty()) return GetEntityAsset(assetName);
    return Format("Assets/GameMain/Prefabs/Entities/{0}/{1}.prefab", childrenPath, assetName);
}

std::string AssetUtility::GetUIFormAsset(const std::string& assetName) {
    return Format("Assets/GameMain/Prefabs/UI/{0}.prefab", assetName);
}

std::string AssetUtility::GetUISoundAsset(const std::string& assetName) {
    return Format("Assets/GameMain/UI/UISounds/{0}.wav", assetName);
}

std::string AssetUtility::GetIconflyAsset(const std::string& assetName) {
    return Format("Assets/GameMain/UI/UIIconFlyAni/{0}.prefab", assetName);
}

// Level names come from numbers in the save ("Stage" + stage, node ids); anything but
// letters and digits could lead the path out of the level folder.
std::string AssetUtility::GetLevelAsset(const std::string& assetName) {
    // The empty check is needed because all_of is true for an empty range, which would give the
    // path "LevelData/.asset".
    const bool plain = !assetName.empty() && std::all_of(assetName.begin(), assetName.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    if (!plain) {
        engine::Log::Error("AssetUtility.GetLevelAsset: refused the level name \"" + assetName + "\"");
        return {};
    }
    return Format("Assets/GameMain/LevelData/{0}.asset", assetName);
}

// The folder goes first, so a dot in a folder name cannot cut the path short: "a.b/UIMain" gives
// "UIMain". Only the last extension is dropped, so "x.y.prefab" gives "x.y". The view is valid
// only as long as the caller's string.
std::string_view AssetUtility::BareName(std::string_view assetPath) {
    if (size_t slash = assetPath.find_last_of('/'); slash != std::string_view::npos)
        assetPath.remove_prefix(slash + 1);
    if (size_t dot = assetPath.find_last_of('.'); dot != std::string_view::npos)
        assetPath = assetPath.substr(0, dot);
    return assetPath;
}

} // namespace Moru
