#pragma once
#include <string>

#include "tables/TableEnums.h"

namespace Moru {

// The short texts shown beside reward and bonus icons: "+" and an amount, a percentage,
// a current value plus the bonus, a multiplier, or a time. Big numbers print through
// their display form; some bonuses show the current value from the save first.
class StringMgr {
public:
    static std::string GetNumberStr(AwardType awardType, const std::string& number, bool isWorkAntRoom);
    static std::string GetNumberStr(int itemId, const std::string& number1, const std::string& number2);
    static std::string GetAddNumStr(AwardType awardType, const std::string& number);
    static std::string GetAddNumStr(int itemId, const std::string& number);
    static std::string GetAddSuperNumber(AwardType awardType, const std::string& number);
    static std::string GetAddSuperNumber(int itemId, const std::string& targetNum);
};

} // namespace Moru
