#pragma once
#include <any>
#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/Framework.h"

namespace framework {

// Languages with fixed numbers (the settings form stores the numbers).
enum class Language : int {
    Unspecified = 0,
    ChineseSimplified = 8,
    ChineseTraditional = 9,
    English = 14,
    French = 15,
    Japanese = 23,
    Korean = 28,
};
// Case-sensitive names ("English", "ChineseSimplified"...).
const char* LanguageName(Language language);
std::optional<Language> ParseLanguage(const std::string& name);

class Localization;

// Turns a dictionary text into key/text pairs, handing each to manager.AddText. A
// refused pair ends the parse with false.
class LocalizationHelperBase {
public:
    virtual ~LocalizationHelperBase() = default;
    virtual bool ParseData(Localization& manager, const std::string& text, const std::any& userData) = 0;

    // Optional, for a read ahead on a loader thread: the same reading for `language`, each
    // pair handed to `add` instead of the manager (false from it stops the read, as a
    // refused key does), logging what ParseData logs. It must touch nothing else. A helper
    // that has it says so in ReadsAhead.
    using AddPair = std::function<bool(std::string key, std::string value)>;
    virtual bool ReadsAhead() const { return false; }
    virtual bool ReadPairs(framework::Language language, const std::string& text, const std::any& userData,
                           const AddPair& add) const;
};

// Lines "key<TAB>text"; empty lines and lines starting with '#' are skipped. A helper
// derived from it reads its own format in ReadPairs alone: ParseData hands its pairs on.
class DefaultLocalizationHelper : public LocalizationHelperBase {
public:
    bool ParseData(Localization& manager, const std::string& text, const std::any& userData) override;
    bool ReadsAhead() const override { return true; }
    bool ReadPairs(framework::Language language, const std::string& text, const std::any& userData,
                   const AddPair& add) const override;
};

class Localization : public Service {
public:
    Localization();
    UpdateSlot Slot() const override { return UpdateSlot::Loads; }

    framework::Language Language() const { return m_Language; }
    void SetLanguage(framework::Language language) { m_Language = language; }
    // From the device's language name; an unknown one reads as Unspecified.
    framework::Language SystemLanguage() const;

    void SetHelper(std::unique_ptr<LocalizationHelperBase> helper);
    // Reads the asset on a later frame, parses it through the helper and queues the
    // dictionary loaded or failed event.
    void LoadDictionary(const std::string& assetName, int priority = 0, std::any userData = {});
    bool ParseData(const std::string& text, const std::any& userData = {});

    bool AddText(std::string key, std::string value);
    bool HasText(const std::string& key) const { return m_Texts.count(key) > 0; }
    bool RemoveText(const std::string& key) { return m_Texts.erase(key) > 0; }
    void RemoveAllText() { m_Texts.clear(); }
    int Count() const { return int(m_Texts.size()); }

    // A missing key gives MissingMarker(key) and is logged once.
    std::string GetString(const std::string& key) const;
    // "{0}".."{n}" take the arguments; a placeholder without an argument stays as it is,
    // "{{" and "}}" give braces, a format after ':' is ignored.
    template <class... A> std::string GetString(const std::string& key, const A&... args) const {
        return Format(GetString(key), {ToText(args)...});
    }
    static std::string Format(const std::string& pattern, const std::vector<std::string>& args);
    static std::string MissingMarker(const std::string& key) { return "<missing:" + key + ">"; }

private:
    static std::string ToText(const std::string& s) { return s; }
    static std::string ToText(const char* s) { return s ? s : ""; }
    static std::string ToText(bool b) { return b ? "True" : "False"; }
    template <class T> static std::string ToText(const T& v) {
        static_assert(std::is_arithmetic_v<T>, "format arguments are text or numbers");
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    }
    framework::Language m_Language = framework::Language::Unspecified;
    std::shared_ptr<LocalizationHelperBase> m_Helper; // shared with a read ahead
    std::map<std::string, std::string> m_Texts;
    mutable std::set<std::string> m_LoggedMissing;
};

} // namespace framework
