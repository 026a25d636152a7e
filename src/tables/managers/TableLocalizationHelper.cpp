#include "tables/managers/TableLocalizationHelper.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "framework/TextLines.h"

namespace Moru {
namespace {
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}
// The cell at `index` of a tab-separated line, or none when the line has fewer cells.
std::optional<std::string_view> CellAt(std::string_view line, size_t index) {
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) return std::nullopt;
        start = tab + 1;
    }
    const size_t tab = line.find('\t', start);
    return line.substr(start, tab == std::string_view::npos ? tab : tab - start);
}

// The two characters backslash and "n" inside a text are a line break, so a text can span
// lines without breaking the one-entry-per-line file.
std::string WithLineBreaks(const std::string& value) {
    std::string text;
    text.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += value[i];
        }
    }
    return text;
}
} // namespace

bool TableLocalizationHelper::ReadPairs(framework::Language language, const std::string& dictionaryString,
                                        const std::any&, const AddPair& add) const {
    return ParseData(
        framework::LanguageName(language), dictionaryString,
        [&](const std::string& key, const std::string& value) { return add(key, WithLineBreaks(value)); });
}

bool TableLocalizationHelper::ParseData(std::string_view languageName, std::string_view dictionaryString,
                                        const AddRawString& addRawString) {
    size_t column = 0;
    return framework::ForEachLine(dictionaryString, [&](std::string_view line, int lineNo) {
        const int number = lineNo - 1; // the dictionary counts its lines from 0
        if (number == 1) {
            auto cells = SplitTabs(line);
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == languageName) column = i;
            return true;
        }
        if (line.empty()) {
            engine::Log::Error("Dictionary line " + std::to_string(number) + " is empty");
            return false;
        }
        if (line[0] == '#') return true;
        // Looked up in place: a dictionary has thousands of lines.
        if (!CellAt(line, std::max<size_t>(column, 1))) {
            engine::Log::Error("Dictionary line " + std::to_string(number) + " has too few cells");
            return false;
        }
        return addRawString(std::string(*CellAt(line, 1)), std::string(*CellAt(line, column)));
    });
}

} // namespace Moru
