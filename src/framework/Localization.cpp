#include "framework/Localization.h"

#include <cctype>
#include <stdexcept>

#include "engine/App.h"
#include "engine/Log.h"
#include "framework/ContentText.h"
#include "framework/CoreEvents.h"

namespace framework {

namespace {
const std::pair<Language, const char*> kNames[] = {
    {Language::Unspecified, "Unspecified"},
    {Language::ChineseSimplified, "ChineseSimplified"},
    {Language::ChineseTraditional, "ChineseTraditional"},
    {Language::English, "English"},
    {Language::French, "French"},
    {Language::Japanese, "Japanese"},
    {Language::Korean, "Korean"},
};
} // namespace

const char* LanguageName(Language language) {
    for (auto& [l, n] : kNames)
        if (l == language) return n;
    return "Unspecified";
}

std::optional<Language> ParseLanguage(const std::string& name) {
    for (auto& [l, n] : kNames)
        if (name == n) return l;
    return std::nullopt;
}

bool DefaultLocalizationHelper::ParseData(Localization& manager, const std::string& text, const std::any&) {
    return ReadTabbedLines(text, "Dictionary", [&](const std::string& key, const std::string& value) {
        return manager.AddText(key, value);
    });
}

Localization::Localization() : m_Helper(std::make_unique<DefaultLocalizationHelper>()) {}

Language Localization::SystemLanguage() const {
    return ParseLanguage(engine::App::systemLanguage).value_or(framework::Language::Unspecified);
}

void Localization::SetHelper(std::unique_ptr<LocalizationHelperBase> helper) {
    if (!helper) throw std::logic_error("Localization::SetHelper: null helper");
    m_Helper = std::move(helper);
}

bool Localization::ParseData(const std::string& text, const std::any& userData) {
    return m_Helper->ParseData(*this, text, userData);
}

void Localization::LoadDictionary(const std::string& assetName, int priority, std::any userData) {
    LoadParsedText<LoadDictionarySuccessEventArgs, LoadDictionaryFailureEventArgs>(
        this, "Dictionary", assetName, priority, std::move(userData),
        [this](const std::string& text, const std::any& ud) { return ParseData(text, ud); },
        &LoadDictionarySuccessEventArgs::dictionaryAssetName,
        &LoadDictionaryFailureEventArgs::dictionaryAssetName);
}

bool Localization::AddText(std::string key, std::string value) {
    // One look-up: a start-up adds every text of the dictionary (a key already there is
    // left as it is, and so is the argument).
    if (!m_Texts.try_emplace(std::move(key), std::move(value)).second) {
        engine::Log::Warn("Dictionary key '" + key + "' is already present");
        return false;
    }
    return true;
}

std::string Localization::GetString(const std::string& key) const {
    auto it = m_Texts.find(key);
    if (it != m_Texts.end()) return it->second;
    if (m_LoggedMissing.insert(key).second) engine::Log::Warn("Dictionary has no key '" + key + "'");
    return MissingMarker(key);
}

std::string Localization::Format(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = pattern.find('}', i);
            size_t j = i + 1;
            size_t index = 0;
            bool digits = false;
            while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])) && j - i < 6) {
                index = index * 10 + size_t(pattern[j] - '0');
                digits = true;
                ++j;
            }
            bool shapeOk = close != std::string::npos && digits &&
                           (j == close || pattern[j] == ':' || pattern[j] == ',');
            if (shapeOk && index < args.size()) {
                out += args[index];
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace framework
