#pragma once
#include <string>
#include <string_view>

namespace Moru {

// The asset path of every kind of asset, built from its bare name.
class AssetUtility {
public:
    static std::string GetConfigAsset(const std::string& assetName, bool fromBytes);
    static std::string GetDataTableAsset(const std::string& assetName, bool fromBytes);
    // The dictionary lies beside the tables.
    static std::string GetDictionaryAsset(const std::string& assetName, bool fromBytes);
    static std::string GetFontAsset(const std::string& assetName);
    static std::string GetSceneAsset(const std::string& assetName);
    static std::string GetMusicAsset(const std::string& assetName);
    static std::string GetSoundAsset(const std::string& assetName, bool isMp3);
    static std::string GetEntityAsset(const std::string& assetName);
    // An empty child path gives the one-argument form.
    static std::string GetEntityAsset(const std::string& childrenPath, const std::string& assetName);
    static std::string GetUIFormAsset(const std::string& assetName);
    static std::string GetUISoundAsset(const std::string& assetName);
    static std::string GetIconflyAsset(const std::string& assetName);
    // Letters and digits only; any other name is logged and gives "".
    static std::string GetLevelAsset(const std::string& assetName);

    // An asset path's name without folder and extension ("UIMain" for ".../UIMain.prefab"),
    // a view into the path.
    static std::string_view BareName(std::string_view assetPath);
};

} // namespace Moru
