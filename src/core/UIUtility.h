#pragma once
#include <string>

#include "core/GameEnums.h"
#include "tables/TableEnums.h"

namespace Moru {

// Display helpers of adventure cards and heroes.
class UIUtility {
public:
    // The picture of an adventure card: a hero's card picture, a nest's single-insect
    // icon, a skill icon, one of the two soldier pictures, or nothing.
    static std::string GetCardIconName(LevelCardAwardType cardType, int id, AntType antType);
    // A hero name in its quality's colour; empty for other qualities.
    static std::string GetColorNameSpecialAnt(QualityType qualityType, const std::string& name);
    // The coloured name of a quality from the dictionary; "未知" in white for other values.
    static std::string GetColorNameQualityType(QualityType qualityType);
};

} // namespace Moru
