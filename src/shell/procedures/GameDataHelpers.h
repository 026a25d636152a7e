#pragma once
#include <any>
#include <string>

#include "framework/Config.h"
#include "framework/Localization.h"

namespace Moru {

// The configuration in the tables' framing: '#' lines are headings, a data line is
// "<marker>\t<name>\t<comment>\t<value>"; a plain "name\tvalue" line is read as well.
class GameConfigHelper : public framework::ConfigHelperBase {
public:
    bool ParseData(framework::Config& config, const std::string& text, const std::any& userData) override;
};

} // namespace Moru
