/*
 * Builds the short label for a bonus from its kind and an amount that arrives as text. The
 * overloads taking an award type let IsRate catch the percentage kinds first and then switch over
 * the rest, while those taking an item id look at little more than whether the item is a crystal.
 * GetNumberStr may put the current value from the game state in front of the bonus; the other two
 * families work from their arguments alone. The amount is mostly pasted in unchanged, and is
 * parsed only where it passes through IdleNum or ParseFloat.
 */
#include "formulas/StringMgr.h"

#include "core/Constant.h"
#include "core/Format.h"
#include "core/GameStateView.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "formulas/EquationUtility.h"

namespace Moru {
namespace {

std::string Big(const std::string& text) {
    return IdleNum(text).ToString();
}

// Tested ahead of the switch in all three award-type overloads, so a kind listed here never
// reaches a case of its own there.
bool IsRate(AwardType t) {
    switch (t) {
    case AwardType::AntWorkMoveRate:
    case AwardType::AntWorkDigRate:
    case AwardType::AntWorkCollectRate:
    case AwardType::AntSoldierMoveRate:
    case AwardType::MedicalWoundedRate:
    case AwardType::MedicalCureRate:
    case AwardType::HatchRate:
        return true;
    default:
        return false;
    }
}

// A combat-power bonus written as a range cannot be shown as one bonus.
bool IsRange(const std::string& number) {
    // Callers return a range untouched, with neither plus nor percent sign: "5|10" stays "5|10",
    // while "5" becomes "+5%".
    if (number.find('|') == std::string::npos) return false;
    engine::Log::Error("FightingCapacity");
    return true;
}

// "{m}m{sep}{value}" below an hour, else "{h}h{gap}{m}m{sep}{value}".
std::string Duration(int seconds, const char* underHour, const char* overHour, const std::string& number) {
    // Seconds that don't fill a minute are dropped: 5400 gives 1 h 30 m, and 3599 gives 59 m. The
    // bonus text itself is not converted.
    int h = seconds / 3600;
    int m = seconds % 3600 / 60;
    // The bonus is argument {1} in the short template but {2} in the long one, so the two
    // templates can't be swapped.
    if (h < 1) return Format(underHour, m, number);
    return Format(overHour, h, m, number);
}

} // namespace

// The room flag matters only for CarryCapacity; the other kinds ignore it.
std::string StringMgr::GetNumberStr(AwardType awardType, const std::string& number, bool isWorkAntRoom) {
    const GameStateView& state = GameStateView::Current();
    if (IsRate(awardType)) return "+" + number + "%";
    switch (awardType) {
    case AwardType::FoodNum:
    case AwardType::MeatNum:
        return "+" + Big(number);
    case AwardType::FightingCapacity:
        return IsRange(number) ? number : "+" + number + "%";
    // The limits are shown as an unevaluated sum: a limit of 20 with a bonus of "5" reads "20+5",
    // not 25.
    case AwardType::AntNumLimit:
        return std::to_string(state.QueenWorkAntLimit()) + "+" + number;
    case AwardType::RemoteAntNumLimit:
        return std::to_string(state.QueenRemoteLimit()) + "+" + number;
    case AwardType::ShortAntNumLimit:
        return std::to_string(state.QueenShortLimit()) + "+" + number;
    case AwardType::RemoteAntTrainNumLimit:
        return std::to_string(state.TrainRemoteSoldierLimit()) + "+" + number;
    case AwardType::ShortAntTrainNumLimit:
        return std::to_string(state.TrainShortSoldierLimit()) + "+" + number;
    case AwardType::HatcheryNumLimit:
        return Format("{0}+{1}", state.HatcheryNestCount(), number);
    case AwardType::CarryCapacity: {
        float capacity =
            EquationUtility::GetCapacityByLevel(state.RoomLevel(RoomType::WorkAnt), isWorkAntRoom);
        float bonus = ParseFloat(number);
        // Both factors become whole percents, cut toward zero: a capacity of 1.5 with a bonus of
        // "0.25" reads "150%+25".
        return Format("{0}%+{1}", int(capacity * 100.0f), int(bonus * 100.0f));
    }
    case AwardType::PlantStoreCapacity:
        return Format("{0}+{1}", state.PlantStoreCapacity().ToString(), Big(number));
    case AwardType::MeatStoreCapacity:
        return Format("{0}+{1}", state.MeatStoreCapacity().ToString(), Big(number));
    case AwardType::HoneydewNum:
        return Format("{0}+{1}", state.HallHondewNum(), number);
    case AwardType::Offline:
        return Duration(state.HallOfflineWorkTimeAdd(), "{0}m + {1}s", "{0}h{1}m + {2}s", number);
    case AwardType::FreeEggCount:
        return Format("{0}+{1}", state.SpecialHatchMaxFreeCount(), number);
    case AwardType::FreeEggTime:
        // This bonus shortens a wait, hence the minus: 4000 seconds with "300" reads "1h 6m-300s".
        return Duration(state.SpecialHatchFirstWaitTime(), "{0}m-{1}s", "{0}h {1}m-{2}s", number);
    case AwardType::FoodPowerUp:
        return Format("x{0}%", number);
    default:
        return "+" + number;
    }
}

std::string StringMgr::GetNumberStr(int itemId, const std::string& number1, const std::string& number2) {
    // The second amount appears only for crystals; for other items it is dropped.
    if (Constant::ItemId::IsCrystal(itemId)) return Big(number1) + "+" + Big(number2);
    return "+" + number1;
}

std::string StringMgr::GetAddNumStr(AwardType awardType, const std::string& number) {
    if (IsRate(awardType)) return Format("+{0}%", number);
    switch (awardType) {
    case AwardType::FoodNum:
    case AwardType::MeatNum:
    case AwardType::Diamond:
    case AwardType::MedicalCapacity:
    case AwardType::PlantStarNum:
    case AwardType::PlantStoreCapacity:
    case AwardType::MeatStoreCapacity:
        return "+" + Big(number);
    case AwardType::HatcheryNumLimit:
        return Format("+{0}%", number);
    case AwardType::FightingCapacity:
        return IsRange(number) ? number : "+" + number + "%";
    case AwardType::Offline:
        return Format("+{0}s", number);
    case AwardType::FreeEggTime:
        return Format("-{0}s", number);
    default:
        return "+" + number;
    }
}

// The item id is unnamed because it only selects this overload; the text is the same for every
// item.
std::string StringMgr::GetAddNumStr(int, const std::string& number) {
    return "+" + number;
}

// Some kinds read differently here than in the sibling methods: Offline is a percentage instead of
// seconds, and CarryCapacity prints as a big number.
std::string StringMgr::GetAddSuperNumber(AwardType awardType, const std::string& number) {
    if (IsRate(awardType)) return "+" + number + "%";
    switch (awardType) {
    case AwardType::FoodNum:
    case AwardType::MeatNum:
    case AwardType::CarryCapacity:
    case AwardType::PlantStoreCapacity:
    case AwardType::MeatStoreCapacity:
        return "+" + Big(number);
    case AwardType::Offline:
        return "+" + number + "%";
    case AwardType::FightingCapacity:
        return IsRange(number) ? number : "+" + number + "%";
    case AwardType::FreeEggTime:
        return Format("-{0}s", number);
    default:
        return "+" + number;
    }
}

std::string StringMgr::GetAddSuperNumber(int itemId, const std::string& targetNum) {
    if (Constant::ItemId::IsCrystal(itemId)) return "x" + targetNum + "%";
    return "+" + targetNum;
}

} // namespace Moru
