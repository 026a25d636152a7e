#pragma once
#include <optional>
#include <string>

namespace Moru {

// The side channel's settings for the run. The address service, the allow-list of
// server origins and the signing key come from the configuration ("SideChannelHttpIP",
// "SideChannelAllowedHosts" as "scheme://host" entries joined by "|",
// "SideChannelSignKey"); none of them is logged.
struct SideChannelConfig {
    static inline std::string UserOrigin = "MoruPallorix_49";
    static inline std::string GameVersion = "1.0.0";
    static inline int GameType = 1;
    static inline std::string HttpIP;
    static inline std::optional<std::string> MasterSeverIP;
    static inline std::optional<std::string> BranchServerIP;

    // Reads the settings; the server addresses start empty.
    static void Load();
    static std::string SignKey();
    // The address's scheme and host are on the allow-list.
    static bool IsAllowed(const std::string& address);
    // The password goes only over https (or to this machine, where nothing is on a wire).
    static bool MaySendPassword(const std::string& address);
};

// The action ids: MS_ of the main server, BS_ of the branch server.
struct ProtocolMessageDefine {
    static constexpr int MS_GetDivideServerIP = 17002;
    static constexpr int MS_Regist = 21002;
    static constexpr int BS_StatusGameRecord = 19804;
    static constexpr int BS_Login = 21004;
    static constexpr int BS_ExceptionRecord = 18002;
    static constexpr int BS_GetServerTime = 18007;
};

} // namespace Moru
