#include "framework/Localization.h"

#include <cctype>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/LogHold.h"
#include "framework/Asset.h"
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

bool LocalizationHelperBase::ReadPairs(framework::Language, const std::string&, const std::any&,
                                       const AddPair&) const {
    return false;
}

bool DefaultLocalizationHelper::ParseData(Localization& manager, const std::string& text,
                                          const std::any& userData) {
    return ReadPairs(manager.Language(), text, userData, [&](std::string key, std::string value) {
        return manager.AddText(std::move(key), std::move(value));
    });
}

bool DefaultLocalizationHelper::ReadPairs(framework::Language, const std::string& text, const std::any&,
                                          const AddPair& add) const {
    return ReadTabbedLines(text, "Dictionary",
                           [&](const std::string& key, const std::string& value) { return add(key, value); });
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

namespace {
// A dictionary read ahead on a loader thread: its texts already in a table of their own,
// with their order in the text, the pair that repeats a key first (where a commit stops)
// and the lines the read logged, each with the number of pairs read before it, so the
// commit adds and logs them in the order a read on the main thread would have.
struct ReadAhead {
    using Texts = std::map<std::string, std::string>;
    std::mutex mutex;                      // a completion that does not take the read may come while it runs
    std::shared_ptr<const TextAsset> text; // set once read
    std::shared_ptr<const LocalizationHelperBase> helper;
    Language language = Language::Unspecified;
    Texts texts;
    std::vector<Texts::iterator> order; // the texts before the repeat, as the text has them
    std::optional<std::pair<std::string, std::string>> repeat;
    size_t pairs = 0;
    std::vector<std::pair<size_t, engine::LogEntry>> logged;
    bool complete = false;
};
} // namespace

void Localization::LoadDictionary(const std::string& assetName, int priority, std::any userData) {
    PrepareText prepare;
    std::shared_ptr<ReadAhead> ahead;
    if (m_Helper->ReadsAhead()) {
        ahead = std::make_shared<ReadAhead>();
        ahead->helper = m_Helper;
        ahead->language = m_Language;
        // Touches only the read ahead's own fields (the helper's read is const).
        prepare = [ahead, userData](const std::shared_ptr<const TextAsset>& text) {
            std::lock_guard lock(ahead->mutex);
            engine::LogHold hold;
            auto heldLines = [&] {
                for (engine::LogEntry& e : hold.Take())
                    ahead->logged.emplace_back(ahead->pairs, std::move(e));
            };
            ahead->complete = ahead->helper->ReadPairs(
                ahead->language, text->Text(), userData, [&](std::string k, std::string v) {
                    heldLines();
                    if (!ahead->repeat) {
                        auto [it, fresh] = ahead->texts.try_emplace(std::move(k), std::move(v));
                        if (fresh)
                            ahead->order.push_back(it);
                        else
                            ahead->repeat.emplace(std::move(k), std::move(v));
                    }
                    ++ahead->pairs;
                    return true; // every pair: the commit adds them and stops where a key is refused
                });
            heldLines();
            ahead->text = text;
        };
    }
    LoadParsedText<LoadDictionarySuccessEventArgs, LoadDictionaryFailureEventArgs>(
        this, "Dictionary", assetName, priority, std::move(userData),
        [this, ahead](const std::string& text, const std::any& ud) {
            // The read ahead stands when it read this very text with today's helper and language.
            std::unique_lock<std::mutex> lock;
            if (ahead) lock = std::unique_lock(ahead->mutex);
            if (!ahead || !ahead->text || &ahead->text->Text() != &text || ahead->helper != m_Helper ||
                ahead->language != m_Language)
                return ParseData(text, ud);
            size_t line = 0;
            auto linesUpTo = [&](size_t pair) {
                for (; line < ahead->logged.size() && ahead->logged[line].first <= pair; ++line) {
                    const engine::LogEntry& e = ahead->logged[line].second;
                    engine::Log::Write(e.type, e.message, e.stack);
                }
            };
            if (m_Texts.empty()) {
                // Nothing to collide with: the table is taken whole (adding logs nothing).
                linesUpTo(ahead->order.size());
                m_Texts = std::move(ahead->texts);
            } else {
                for (size_t i = 0; i < ahead->order.size(); ++i) {
                    linesUpTo(i);
                    auto node = ahead->texts.extract(ahead->order[i]);
                    if (!AddText(std::move(node.key()), std::move(node.mapped())))
                        return false; // stopped here
                }
                linesUpTo(ahead->order.size());
            }
            if (ahead->repeat && !AddText(std::move(ahead->repeat->first), std::move(ahead->repeat->second)))
                return false;
            return ahead->complete;
        },
        &LoadDictionarySuccessEventArgs::dictionaryAssetName,
        &LoadDictionaryFailureEventArgs::dictionaryAssetName, std::move(prepare));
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
