#pragma once
#include <string>

#include "save/archive/SaveSingleton.h"
#include "tables/TableEnums.h"

namespace Moru {

// Judges every unlock and upgrade condition against the player's saved state, and
// prints the coloured line shown under the gated button. Reads only.
//
// A condition's target is text: a whole number, a big number in its stored form, a
// compound of fields joined by "_" (kinds 44 and 49) or "#" (kinds 51 and 52), or the
// exact truth texts "True" / "False". A target that is not valid text of its form is
// a table error: it is logged and the condition counts as not met.
class ConditionMgr : public SaveSingleton<ConditionMgr> {
public:
    bool JudgeConditions(ConditionType type, const std::string& target) const;
    // The dug-store test of kinds 28 and 29; true for every other kind.
    bool MasonryJudge(ConditionType type, const std::string& target) const;
    // "<color=#609240>" when met, "<color=#37372F>" otherwise, the kind's text, "</color>".
    std::string GetConditionString(ConditionType type, bool isMet, const std::string& languageKey,
                                   const std::string& displayText) const;

private:
    friend class SaveSingleton<ConditionMgr>;
    ConditionMgr() = default;
};

} // namespace Moru
