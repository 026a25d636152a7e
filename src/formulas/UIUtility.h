#pragma once
#include <string>

#include "core/GameEnums.h"
#include "tables/TableEnums.h"

namespace engine {
class Image;
class Transform;
} // namespace engine

namespace Moru {

// Display helpers of adventure cards and heroes.
class UIUtility {
public:
    // The picture of an adventure card: a hero's card picture, a nest's single-insect
    // icon, a skill icon, one of the two soldier pictures, or nothing.
    static std::string GetCardIconName(LevelCardAwardType cardType, int id, AntType antType);
    // The class picture of a hero kind; other kinds leave the icon as it is.
    static void SetSpecialAntType(engine::Image* icon, SpecialAntType type);
    // Shows the stars of a hero on the parent's first children (the rest hidden): stars,
    // diamonds from 6 stars on, super diamonds above 10.
    static void SetSpecialAntStar(engine::Transform* uiParent, int starNum);
    // A hero name in its quality's colour; empty for other qualities.
    static std::string GetColorNameSpecialAnt(QualityType qualityType, const std::string& name);
    // The coloured name of a quality from the dictionary; "未知" in white for other values.
    static std::string GetColorNameQualityType(QualityType qualityType);
};

} // namespace Moru
