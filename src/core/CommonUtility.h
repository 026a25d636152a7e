#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {
class Button;
}

namespace Moru {

// The fixed mappings between rooms, hall goods, crystal items, guard posts, buffs and
// rebirth factors. One crystal pairing holds everywhere: 2001 fire, 2002 ice, 2003 poison,
// 2004 physical, 2005 electric, so the electric mine (1004) yields item 2005 and the
// physical mine (1005) item 2004.
class CommonUtility {
public:
    static int GetItemIdByHallFoodType(HallFoodType hallFoodType);
    // A value outside the mapping gives 0.
    static RoomType GetRoomtypeByMineItemId(int mineItemId);
    static GuardPosType GetGuardPosTypeByNestId(int nestId);
    static BuffType GetBuffTypeByGuardPos(GuardPosType guardPosType);
    static GuardPosType GetGuardPosTypeByRoomtype(RoomType roomType);
    static HallFoodType GetHallFoodTypeByRoomtype(RoomType roomType);
    static RebornAdditionType GetRebornAdditionTypeByRoomtype(RoomType roomType);
    static RebornAdditionType GetRebornAdditionTypeByPropertyType(AttachedpropertyType propertyType);
    static std::string GetIconByHallFoodType(HallFoodType hallFoodType);
    // The coloured name of a quality from the dictionary; empty for None.
    static std::string GetQualityLanguage(QualityType qualityType);
    // The coloured name of the star tier of a star count (keys by star count div 5).
    static std::string GetStarLanguage(int starNum);

    // Shows 1 to 5 stars of a hero's tier on the grid's children (none for 0 stars), each
    // with the picture of that tier; the others are hidden.
    static void SetGridStarImage(engine::Transform* _Grid, int _starNum);
    static void SetAction(engine::Button* button, std::function<void()> action);
    // The T components below parent (parent itself excluded), depth first: each child's
    // own, then those of its children.
    template <class T> static std::vector<T*> GetAllChildren(const engine::Transform* parent) {
        std::vector<T*> out;
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            engine::Transform* child = parent->Child(i);
            if (T* c = child->gameObject()->Get<T>()) out.push_back(c);
            for (T* below : GetAllChildren<T>(child))
                out.push_back(below);
        }
        return out;
    }
};

// The localised text of a dictionary key.
std::string DictionaryText(const std::string& key);
// The dictionary name of a quality in its colour, Legend in the caller's; empty for a
// value without a name.
std::string QualityNameInColour(QualityType qualityType, std::string_view legendColour);

} // namespace Moru
