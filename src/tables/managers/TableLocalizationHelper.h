#pragma once
#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "framework/Localization.h"

namespace Moru {

// The dictionary parser of the localisation service: the language file is tab-separated;
// its first line is a marker, the second names the languages (the text column is the last
// cell equal to the current language's name, else column 0), lines starting with '#' are
// skipped and every other line gives its key in cell 1. Backslash and "n" in a text are a
// line break.
class TableLocalizationHelper : public framework::DefaultLocalizationHelper {
public:
    using DefaultLocalizationHelper::ParseData; // its pairs from ReadPairs below
    bool ReadsAhead() const override { return true; }
    bool ReadPairs(framework::Language language, const std::string& dictionaryString,
                   const std::any& userData, const AddPair& add) const override;

    using AddRawString = std::function<bool(const std::string& key, const std::string& value)>;
    // False at the first line that cannot be read or whose pair is refused; the pairs added
    // before stay.
    static bool ParseData(std::string_view languageName, std::string_view dictionaryString,
                          const AddRawString& addRawString);
};

} // namespace Moru
