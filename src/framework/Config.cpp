/*
 * Keeps configuration as name/text pairs and converts the text each time a typed getter asks for
 * it. Load fetches a text asset through LoadParsedText, whose completion calls ParseData; that
 * hands the text to the current helper, which adds its pairs back through AddConfig. The getters
 * look names up with Find, which decides whether a missing name is logged, and the typed ones pass
 * the result to Read, which deals with text that does not parse.
 */
#include "framework/Config.h"

#include <stdexcept>

#include "engine/Log.h"
#include "framework/ContentText.h"
#include "framework/CoreEvents.h"
#include "framework/SettingDictionary.h"

namespace framework {

bool DefaultConfigHelper::ParseData(Config& config, const std::string& text, const std::any&) {
    // Pairs added before a refused line stay in the map, and userData is ignored. A text parsed
    // again while its names are still present stops at its first pair.
    return ReadTabbedLines(text, "Config", [&](const std::string& name, const std::string& value) {
        return config.AddConfig(name, value);
    });
}

Config::Config() : m_Helper(std::make_unique<DefaultConfigHelper>()) {}

void Config::SetHelper(std::unique_ptr<ConfigHelperBase> helper) {
    // ParseData dereferences m_Helper unchecked, so null must not get in; the constructor supplies
    // the default helper.
    if (!helper) throw std::logic_error("Config::SetHelper: null helper");
    m_Helper = std::move(helper);
}

bool Config::ParseData(const std::string& text, const std::any& userData) {
    return m_Helper->ParseData(*this, text, userData);
}

void Config::Load(const std::string& assetName, int priority, std::any userData) {
    // The lambda runs on completion, so the text goes to whichever helper is set by then.
    LoadParsedText<LoadConfigSuccessEventArgs, LoadConfigFailureEventArgs>(
        this, "Config", assetName, priority, std::move(userData),
        [this](const std::string& text, const std::any& ud) { return ParseData(text, ud); },
        &LoadConfigSuccessEventArgs::configAssetName, &LoadConfigFailureEventArgs::configAssetName);
}

bool Config::AddConfig(const std::string& name, const std::string& value) {
    if (m_Values.count(name)) {
        engine::Log::Error("Config '" + name + "' is defined twice");
        return false;
    }
    m_Values.emplace(name, value);
    return true;
}

const std::string* Config::Find(const std::string& name, bool warn) const {
    auto it = m_Values.find(name);
    // Points into m_Values, so it is good only until that entry is removed; the getters copy or
    // parse it at once.
    if (it != m_Values.end()) return &it->second;
    if (warn) engine::Log::Warn("Config '" + name + "' does not exist");
    return nullptr;
}

namespace {
template <class T>
T Read(const std::string* text, const std::string& name, T fallback,
       std::optional<T> (*parse)(const std::string&), const char* kind) {
    // With GetInt("Width", 800), a missing name gives 800 without a message from here, while a
    // text that ParseInt refuses logs an error and then gives 800 too.
    if (!text) return fallback;
    if (auto v = parse(*text)) return *v;
    engine::Log::Error("Config '" + name + "' holds '" + *text + "', which is not a " + kind);
    return fallback;
}
} // namespace

bool Config::GetBool(const std::string& name) const {
    return Read<bool>(Find(name, true), name, false, &SettingDictionary::ParseBool, "bool");
}
bool Config::GetBool(const std::string& name, bool d) const {
    return Read<bool>(Find(name, false), name, d, &SettingDictionary::ParseBool, "bool");
}
int Config::GetInt(const std::string& name) const {
    return Read<int>(Find(name, true), name, 0, &SettingDictionary::ParseInt, "32-bit integer");
}
int Config::GetInt(const std::string& name, int d) const {
    return Read<int>(Find(name, false), name, d, &SettingDictionary::ParseInt, "32-bit integer");
}
float Config::GetFloat(const std::string& name) const {
    return Read<float>(Find(name, true), name, 0.f, &SettingDictionary::ParseFloat, "float");
}
float Config::GetFloat(const std::string& name, float d) const {
    return Read<float>(Find(name, false), name, d, &SettingDictionary::ParseFloat, "float");
}
std::string Config::GetString(const std::string& name) const {
    const std::string* s = Find(name, true);
    return s ? *s : std::string();
}
std::string Config::GetString(const std::string& name, const std::string& d) const {
    const std::string* s = Find(name, false);
    return s ? *s : d;
}

} // namespace framework
