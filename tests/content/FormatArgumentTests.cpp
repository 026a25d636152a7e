// Every dictionary text the code looks up by a literal key and that holds placeholders
// ({0}, {1}...) is a format: each such lookup sits in the one formatting call with at least
// as many arguments as the text's placeholders, so no player ever reads "+{0}".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

#include "content/ContentSupport.h"

namespace {

// The highest placeholder index of a text, or -1.
int HighestPlaceholder(const std::string& text) {
    // The start of -1 keeps a text without placeholders apart from one whose only placeholder is
    // {0}; the test skips the former.
    int high = -1;
    // Takes an optional format part after the index: "{0} of {1:F2}" gives 0 and 1, so the result
    // is 1.
    static const std::regex ph(R"(\{(\d+)(?::[^}]*)?\})");
    for (std::sregex_iterator it(text.begin(), text.end(), ph), end; it != end; ++it)
        high = std::max(high, std::stoi((*it)[1]));
    return high;
}

// The top-level arguments of the call whose '(' is at `open`, or none when unbalanced.
std::vector<std::pair<size_t, size_t>> Arguments(const std::string& s, size_t open) {
    // Each pair is a half-open range of offsets into the source, ending at the comma or closing
    // bracket behind the argument. A call with empty brackets still gives one empty range.
    std::vector<std::pair<size_t, size_t>> out;
    int depth = 0;
    size_t start = open + 1;
    for (size_t i = open; i < s.size(); ++i) {
        const char c = s[i];
        // Literals are stepped over whole, so a comma or bracket inside quotes neither splits an
        // argument nor changes the depth. A backslash skips the character after it, which keeps an
        // escaped quote from ending the literal.
        if (c == '"' || c == '\'') {
            for (++i; i < s.size() && s[i] != c; ++i)
                if (s[i] == '\\') ++i;
            continue;
        }
        // The scan begins on the call's own bracket, so depth 1 means directly inside the call. In
        // Format(Text("5"), Max(a, b)) the comma between a and b is at depth 2, and two ranges
        // come out.
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') {
            if (--depth == 0) {
                out.push_back({start, i});
                return out;
            }
        }
        if (c == ',' && depth == 1) {
            out.push_back({start, i});
            start = i + 1;
        }
    }
    return {};
}

TEST(FormatArguments, EveryFormatKeyTheCodeLooksUpGetsItsArguments) {
    const auto& english = Content::Get().Texts(framework::Language::English);
    const auto& chinese = Content::Get().Texts(framework::Language::ChineseSimplified);
    const std::regex lookup(
        R"re(\b(?:Text|GetString|GetLanguageStr|GetLanguage|Localize|Localized|DictionaryText)\(\s*"(\d+)"\s*\))re");
    const std::filesystem::path src = std::filesystem::path(ANT_CONTENT_DIR).parent_path() / "src";
    Violations v;
    int formats = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        const std::string text = Content::ReadFile(entry.path().string());
        for (std::sregex_iterator it(text.begin(), text.end(), lookup), end; it != end; ++it) {
            const std::string key = (*it)[1];
            int high = -1;
            // The language with the higher index decides: {0} in one and {1} in the other require
            // two arguments. A key found in neither table stays at -1 and is skipped.
            for (const auto* texts : {&english, &chinese})
                if (auto t = texts->find(key); t != texts->end())
                    high = std::max(high, HighestPlaceholder(t->second));
            if (high < 0) continue;
            ++formats;
            const size_t at = size_t(it->position());
            const size_t line = size_t(std::count(text.begin(), text.begin() + long(at), '\n')) + 1;
            const std::string where = std::filesystem::relative(entry.path(), src).string() + ":" +
                                      std::to_string(line) + " key " + key;
            // The formatting call this lookup is the first argument of, in the same statement.
            const size_t stop = text.find_last_of(";{}", at);
            const size_t call = text.rfind("Format(", at);
            if (call == std::string::npos || (stop != std::string::npos && call < stop)) {
                // Kept in a variable first: each formatting call of that variable counts.
                static const std::regex kept(R"re(std::string\s+(\w+)\s*=\s*(?:\w+::)*$)re");
                std::smatch name;
                // With no boundary found, stop is npos and stop + 1 wraps to 0, so the head runs
                // from the start of the source.
                const std::string head = text.substr(stop + 1, at - stop - 1);
                int uses = 0, short_ = 0;
                if (std::regex_search(head, name, kept)) {
                    const std::string var = name[1];
                    const size_t scopeEnd = std::min(text.size(), at + 3000);
                    for (size_t p = text.find("Format(" + var, at); p != std::string::npos && p < scopeEnd;
                         p = text.find("Format(" + var, p + 1)) {
                        // Adding 6 steps over the word Format to its bracket, where Arguments must
                        // start.
                        const auto a = Arguments(text, p + 6);
                        ++uses;
                        // One range is the format itself. With {1} as the highest placeholder two
                        // values are needed, so Format(text, a) counts as short.
                        if (int(a.size()) - 1 < high + 1) ++short_;
                    }
                }
                if (uses == 0 || short_ > 0)
                    v.Add(where + " holds {" + std::to_string(high) +
                          "} but is not formatted with its arguments");
                continue;
            }
            const auto args = Arguments(text, call + 6);
            // The lookup must lie within the first range; as a later argument it would be a value,
            // not the format. An unbalanced call has no ranges and is reported here too.
            if (args.empty() || !(args[0].first <= at && at < args[0].second)) {
                v.Add(where + " is not the format of its formatting call");
                continue;
            }
            if (int(args.size()) - 1 < high + 1)
                v.Add(where + " holds {" + std::to_string(high) + "} but gets " +
                      std::to_string(args.size() - 1) + " argument(s)");
        }
    }
    // Guards against an empty pass: without enough lookups found, the list of violations would be
    // empty for want of anything checked.
    EXPECT_GT(formats, 10) << "the sources' format lookups are found";
    EXPECT_TRUE(v.Empty()) << v.Text();
}

} // namespace
