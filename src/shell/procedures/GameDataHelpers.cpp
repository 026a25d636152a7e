/*
 * Turns configuration text into name and value pairs for a Config, one line at a time. Each line
 * is cut at its tabs, and whether the first cell is empty decides which cells hold the name and
 * the value. A line without a name, or one whose name AddConfig refuses, is logged with its number
 * and answered with false.
 */
#include "shell/procedures/GameDataHelpers.h"

#include <vector>

#include "engine/Log.h"
#include "framework/TextLines.h"

namespace Moru {

bool GameConfigHelper::ParseData(framework::Config& config, const std::string& text, const std::any&) {
    return framework::ForEachLine(text, [&](std::string_view lineView, int lineNo) {
        if (lineView.empty() || lineView[0] == '#') return true;
        const std::string line(lineView);
        std::vector<std::string> cells;
        size_t start = 0;
        while (true) {
            size_t tab = line.find('\t', start);
            cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        std::string name, value;
        // Cells "", "Speed", "note", "5" give Speed = 5, and so do cells "Speed", "5". An empty
        // first cell with fewer than four cells fits neither branch and is refused below.
        if (cells.size() >= 4 && cells[0].empty()) {
            name = cells[1];
            value = cells[3];
        } else if (cells.size() >= 2 && !cells[0].empty()) {
            name = cells[0];
            value = cells[1];
        }
        if (name.empty()) {
            engine::Log::Error("Config line " + std::to_string(lineNo) + " has no name and value: '" + line +
                               "'");
            return false;
        }
        if (!config.AddConfig(name, value)) {
            engine::Log::Error("Config line " + std::to_string(lineNo) + " repeats the name '" + name + "'");
            return false;
        }
        return true;
    });
}

} // namespace Moru
