#pragma once
#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "framework/Localization.h"

namespace Moru {

// Parses the tab-separated language dictionary into key-text pairs of one language. The
// first line is a marker, the second names the languages (the text column is the last
// cell equal to the language's name, else column 0), lines starting with '#' are skipped
// and every other line gives its key in cell 1.
//
// Installed in the localisation service it reads the current language's column; the two
// characters backslash and "n" inside a text become a line break, so texts can span lines.
class TableLocalizationHelper : public framework::LocalizationHelperBase {
public:
    using AddRawString = std::function<bool(const std::string& key, const std::string& value)>;
    // False at the first line that cannot be read or whose pair is refused; the pairs added
    // before stay.
    static bool ParseData(std::string_view languageName, std::string_view dictionaryString,
                          const AddRawString& addRawString);

    bool ParseData(framework::Localization& manager, const std::string& dictionaryString,
                   const std::any& userData) override;
};

} // namespace Moru
