#pragma once
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { Android, IPhone, WindowsPlayer, WindowsEditor, LinuxPlayer, OSXEditor };
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// Application facts and switches. All injectable; defaults make phone paths run.
struct App {
    static inline RuntimePlatform platform = RuntimePlatform::Android;
    static inline bool isEditor = false;
    static inline std::string version = "1.0.0";
    static inline std::string systemLanguage = "English";
    static inline NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
    static inline bool runInBackground = false;
    static inline std::vector<std::string> openedUrls;

    static const std::string& DataDir();
    static void SetDataDir(const std::string& dir);
    static std::string DefaultDataDir();
    static const std::string& ContentDir();
    static void SetContentDir(const std::string& dir);

    static void OpenUrl(const std::string& url) { openedUrls.push_back(url); }
    static void Quit(); // ends the loop after the current frame
    static void Reset();
};

struct Device {
    static inline std::string uniqueId = "n/a";
    static inline std::string name = "desktop";
    static inline std::string model = "stand-in";
    static inline std::string osText = "Linux";
    static const std::string& UniqueId() { return uniqueId; }
    static const std::string& Name() { return name; }
    static const std::string& Model() { return model; }
    static const std::string& OsText() { return osText; }
};

} // namespace engine
