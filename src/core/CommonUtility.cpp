/*
 * Translates between the game's enums and item ids, and turns quality and star values into
 * coloured rich text and star pictures. The mappings are plain switches without shared state, so
 * they can be called in any order. Their fallbacks differ: some give 0, None or an empty string,
 * while others give an ordinary value such as meat or nest2, so a caller can't always tell an
 * unmapped input from a real one. Text passes through DictionaryText, which fetches the
 * localisation service anew on every call, so these functions keep no text of their own.
 */
#include "core/CommonUtility.h"

#include <algorithm>

#include "core/Constant.h"
#include "core/Format.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/Localization.h"

namespace Moru {

int CommonUtility::GetItemIdByHallFoodType(HallFoodType hallFoodType) {
    switch (hallFoodType) {
    case HallFoodType::plant:
        return Constant::ItemId::plant;
    case HallFoodType::meat:
        return Constant::ItemId::meat;
    case HallFoodType::mine1_Fire:
        return Constant::ItemId::Mine1_Fire;
    case HallFoodType::mine2_Ice:
        return Constant::ItemId::Mine2_Ice;
    case HallFoodType::mine3_Poison:
        return Constant::ItemId::Mine3_Poison;
    case HallFoodType::mine4_Electric:
        return Constant::ItemId::Mine4_Electric;
    case HallFoodType::mine5_Physical:
        return Constant::ItemId::Mine5_Physical;
    }
    // Reached by values outside the cases above. Because the switch has no default, a compiler can
    // still warn when an enumerator is added without an item id.
    return 0;
}

// Matches on the element and not on the numeric order: by the pairing in the header, item 2004
// leads to the physical mine and 2005 to the electric one. Arithmetic on the ids would swap these
// two.
RoomType CommonUtility::GetRoomtypeByMineItemId(int mineItemId) {
    switch (mineItemId) {
    case Constant::ItemId::Mine1_Fire:
        return RoomType::Mine1_Fire;
    case Constant::ItemId::Mine2_Ice:
        return RoomType::Mine2_Ice;
    case Constant::ItemId::Mine3_Poison:
        return RoomType::Mine3_Poison;
    case Constant::ItemId::Mine5_Physical:
        return RoomType::Mine5_Physical;
    case Constant::ItemId::Mine4_Electric:
        return RoomType::Mine4_Electric;
    default:
        return static_cast<RoomType>(0);
    }
}

// Every id other than 0 and 1 ends at nest2, negative ones included, so the caller must check the
// range if that matters.
GuardPosType CommonUtility::GetGuardPosTypeByNestId(int nestId) {
    if (nestId == 0) return GuardPosType::nest0;
    if (nestId == 1) return GuardPosType::nest1;
    return GuardPosType::nest2;
}

// The three nests share one buff, so the result can't be turned back into a single guard position.
BuffType CommonUtility::GetBuffTypeByGuardPos(GuardPosType guardPosType) {
    switch (guardPosType) {
    case GuardPosType::nest0:
    case GuardPosType::nest1:
    case GuardPosType::nest2:
        return BuffType::Meat;
    case GuardPosType::plant:
        return BuffType::Plant;
    case GuardPosType::mine0_Fire:
        return BuffType::Mine1_Fire;
    case GuardPosType::mine1_Ice:
        return BuffType::Mine2_Ice;
    case GuardPosType::mine2_Poison:
        return BuffType::Mine3_Poison;
    case GuardPosType::mine3_Electric:
        return BuffType::Mine4_Electric;
    case GuardPosType::mine4_Physical:
        return BuffType::Mine5_Physical;
    default:
        return BuffType::None;
    }
}

// Guard positions count the mines from 0 and rooms count them from 1, so Mine1_Fire pairs with
// mine0_Fire. Go by the element in the name when adding a case, since equal digits mean different
// mines.
GuardPosType CommonUtility::GetGuardPosTypeByRoomtype(RoomType roomType) {
    switch (roomType) {
    case RoomType::Mine1_Fire:
        return GuardPosType::mine0_Fire;
    case RoomType::Mine2_Ice:
        return GuardPosType::mine1_Ice;
    case RoomType::Mine3_Poison:
        return GuardPosType::mine2_Poison;
    case RoomType::Mine4_Electric:
        return GuardPosType::mine3_Electric;
    case RoomType::Mine5_Physical:
        return GuardPosType::mine4_Physical;
    default:
        return GuardPosType::none;
    }
}

// A room that is no mine yields meat, a valid good. Callers that need to know whether the room is
// a mine have to test that beforehand.
HallFoodType CommonUtility::GetHallFoodTypeByRoomtype(RoomType roomType) {
    switch (roomType) {
    case RoomType::Mine1_Fire:
        return HallFoodType::mine1_Fire;
    case RoomType::Mine2_Ice:
        return HallFoodType::mine2_Ice;
    case RoomType::Mine3_Poison:
        return HallFoodType::mine3_Poison;
    case RoomType::Mine4_Electric:
        return HallFoodType::mine4_Electric;
    case RoomType::Mine5_Physical:
        return HallFoodType::mine5_Physical;
    default:
        return HallFoodType::meat;
    }
}

RebornAdditionType CommonUtility::GetRebornAdditionTypeByRoomtype(RoomType roomType) {
    switch (roomType) {
    case RoomType::Mine1_Fire:
        return RebornAdditionType::MineFire;
    case RoomType::Mine2_Ice:
        return RebornAdditionType::MineIce;
    case RoomType::Mine3_Poison:
        return RebornAdditionType::MinePoison;
    case RoomType::Mine4_Electric:
        return RebornAdditionType::MineElectric;
    case RoomType::Mine5_Physical:
        return RebornAdditionType::MinePhysical;
    default:
        return RebornAdditionType::None;
    }
}

// Gives the same factors as the lookup by room type, but starts from an element. A new element
// needs a case in both, or one route will fall back to None.
RebornAdditionType CommonUtility::GetRebornAdditionTypeByPropertyType(AttachedpropertyType propertyType) {
    switch (propertyType) {
    case AttachedpropertyType::Fire:
        return RebornAdditionType::MineFire;
    case AttachedpropertyType::Ice:
        return RebornAdditionType::MineIce;
    case AttachedpropertyType::Poison:
        return RebornAdditionType::MinePoison;
    case AttachedpropertyType::Physical:
        return RebornAdditionType::MinePhysical;
    case AttachedpropertyType::Electric:
        return RebornAdditionType::MineElectric;
    default:
        return RebornAdditionType::None;
    }
}

std::string CommonUtility::GetIconByHallFoodType(HallFoodType hallFoodType) {
    switch (hallFoodType) {
    case HallFoodType::plant:
        return "icon_zhiwu02";
    case HallFoodType::meat:
        return "icon_rou";
    case HallFoodType::mine1_Fire:
        return "icon_shuijing_fire_Small";
    case HallFoodType::mine2_Ice:
        return "icon_shuijing_Ice_Small";
    case HallFoodType::mine3_Poison:
        return "icon_shuijing_Poison_Small";
    case HallFoodType::mine4_Electric:
        return "icon_shuijing_Electricity_Small";
    case HallFoodType::mine5_Physical:
        return "icon_shuijing_Physical_Small";
    }
    return "";
}

// Wraps the dictionary name in a colour tag that the text widget must interpret as rich text.
// Qualities without a case return before any dictionary lookup, so they log nothing.
std::string QualityNameInColour(QualityType qualityType, std::string_view legendColour) {
    switch (qualityType) {
    case QualityType::Rare:
        return Format("<color=#4ea0f8>{0}</color>", DictionaryText("76004"));
    case QualityType::Epic:
        return Format("<color=#c056fd>{0}</color>", DictionaryText("76005"));
    // Here placeholder 0 is the colour and 1 the name, unlike the other cases, where 0 is the
    // name. Passing "#ff9519" gives "<color=#ff9519>", so the caller's string has to include the
    // hash sign.
    case QualityType::Legend:
        return Format("<color={0}>{1}</color>", legendColour, DictionaryText("76006"));
    case QualityType::Myth:
        return Format("<color=#FF0300>{0}</color>", DictionaryText("76007"));
    default:
        return "";
    }
}

std::string CommonUtility::GetQualityLanguage(QualityType qualityType) {
    return QualityNameInColour(qualityType, "#ff9519");
}

std::string CommonUtility::GetStarLanguage(int starNum) {
    static constexpr const char* keys[] = {"76051", "76052", "76053", "76054",
                                           "76055", "76056", "76057", "76058"};
    // Integer division makes the tier: 4 stars give 0 and 5 give 1, while 12 give 2 and so the key
    // "76053". The clamp keeps the index inside the eight keys, so 35 stars and above all use the
    // last one.
    int tier = std::clamp(starNum / 5, 0, 7);
    return Format("<color=#AAC200>{0}</color>", DictionaryText(keys[tier]));
}

// Spreads a total star count over a row of children. The position of a picture in the table
// decides its tier, not the number in its file name, so the entries must not be sorted.
void CommonUtility::SetGridStarImage(engine::Transform* _Grid, int _starNum) {
    // Stars come in tiers of five; each tier has its own picture.
    static constexpr const char* tiers[] = {"SpecialAnt/icon_xingxing",   "SpecialAnt/icon_xingxing02",
                                            "SpecialAnt/icon_xingxing03", "SpecialAnt/icon_xingxing04",
                                            "SpecialAnt/icon_xingxing07", "SpecialAnt/icon_xingxing06",
                                            "SpecialAnt/icon_xingxing08", "SpecialAnt/icon_xingxing05"};
    // Subtracting 1 keeps a full row in its own tier: 5 stars give 4 / 5 = 0 and 6 give 5 / 5 = 1.
    // For 7 stars the second picture is used and lastShown is 6 % 5 = 1, so children 0 and 1 are
    // visible. Beyond 40 the last picture stays, but the row starts again from one star.
    const char* sprite = tiers[std::clamp((_starNum - 1) / 5, 0, 7)];
    const int lastShown = (_starNum - 1) % 5; // -1 for no stars
    for (size_t i = 0; i < _Grid->ChildCount(); ++i) {
        engine::GameObject* child = _Grid->Child(i)->gameObject();
        // The cast to int matters: with no stars lastShown is -1, which would become a huge number
        // in an unsigned comparison and show every child.
        const bool shown = int(i) <= lastShown;
        child->SetActive(shown);
        // Hidden children keep their old picture; it is replaced when a later call shows them.
        if (shown)
            if (auto* image = child->Get<engine::Image>()) image->SetSpriteName(sprite);
    }
}

// Adds the action to the click event without clearing handlers registered before, and needs a
// non-null button.
void CommonUtility::SetAction(engine::Button* button, std::function<void()> action) {
    button->OnClick().Add(std::move(action));
}

std::string DictionaryText(const std::string& key) {
    auto* localization = framework::Svc<framework::Localization>();
    // An early call, before the service is registered, gets a marker made from the key in place of
    // text. The caller can therefore use the result without a check, and the log names the key.
    if (!localization) {
        engine::Log::Error("Dictionary text " + key + " asked before the localisation service exists");
        return framework::Localization::MissingMarker(key);
    }
    return localization->GetString(key);
}

} // namespace Moru
