/*
 * Builds the constant settings by which the timed room forms differ from one another; each form
 * hands its own out through Member(). Timed turns a row of flags and two analytics names into a
 * RoomFormMember, and AntRoom or a small lambda then adds what Timed has no parameter for. The
 * constants are filled during static initialization, so static initializers elsewhere cannot count
 * on them. The plant store uses no such constant here, only a step after its level is applied.
 */
#include "colony/ui/UIRoomForms.h"

#include "colony/ui/RoomCalls.h"
#include "colony/ui/UIRoomAntForms.h"

namespace Moru {

// The table of members: cost scaled, up-now quiet, started notice, queen hint on finish,
// "+" super text, "+" award fly, max removes listeners, bound at creation, shop closes the
// form, analytics names.
namespace {
// The nine flags are told apart by position alone, so two swapped ones still compile. UIRoomHall's
// true, true, false, false, true, false, false, false, true sets scaledCost, quietUpNow,
// plusSuperText and shopClosesForm.
RoomFormMember Timed(bool scaled, bool quiet, bool notice, bool queenHint, bool plusSuper, bool plusFly,
                     bool maxRemoves, bool atCreation, bool shopCloses, const char* up, const char* now) {
    RoomFormMember m;
    m.ownUpgrade = false;
    m.scaledCost = scaled;
    m.quietUpNow = quiet;
    m.startedNotice = notice;
    m.queenHintOnFinish = queenHint;
    m.plusSuperText = plusSuper;
    m.plusAwardFly = plusFly;
    m.maxRemovesListeners = maxRemoves;
    m.boundAtCreation = atCreation;
    m.shopClosesForm = shopCloses;
    m.levelUpEvent = up;
    m.upNowEvent = now;
    return m;
}
} // namespace

const RoomFormMember UIRoomHall::kMember = Timed(true, true, false, false, true, false, false, false, true,
                                                 "Looby_LVUP_{0}", "Duse_Looby_skip_{0}_{1}");
const RoomFormMember UIRoomQueen::kMember = Timed(false, true, false, true, true, false, true, false, false,
                                                  "QueenAnt_LVUP_{0}", "Duse_QueenAnt_skip_{0}_{1}");
// queenHintOnUpNow has no parameter in Timed, so it is set on the result before the constant is
// fixed.
const RoomFormMember UIRoomHatch::kMember = [] {
    RoomFormMember m = Timed(true, false, true, false, false, false, true, false, false, "Hatchery_LVUP_{0}",
                             "Duse_Hatchery_skip_{0}_{1}");
    m.queenHintOnUpNow = true;
    return m;
}();
const RoomFormMember UIRoomMedical::kMember =
    Timed(false, false, false, false, false, false, true, true, false, "Sanatorium_LVUP_{0}",
          "Duse_Sanatorium_skip_{0}_{1}");
const RoomFormMember UIRoomTrainCamp::kMember =
    Timed(false, true, false, false, true, true, true, true, false, "TrainCamp_LVUP_{0}",
          "Duse_TrainCamp_skip_{0}_{1}");
const RoomFormMember UIRoomSpecialAntHatch::kMember =
    Timed(true, true, false, false, false, false, false, false, true, "SpecialAntH_LVUP_{0}",
          "Duse_SpecialAntH_skip_{0}_{1}");

// The ant rooms: quiet up-now, a tip of their own for honeydew, both buttons dead at the top.
namespace {
// Takes the settings by value and returns the changed copy, so it can wrap a Timed call directly.
RoomFormMember AntRoom(RoomFormMember m, int levelUpSound) {
    m.honeydewTip = true;
    m.maxLocksUpNow = true;
    m.levelUpSound = levelUpSound;
    return m;
}
} // namespace

const RoomFormMember UIRoomWorkAnt::kMember =
    AntRoom(Timed(true, true, false, false, false, false, false, false, true, "WorkerAntH_LVUP_{0}",
                  "Duse_WorkerAntH_skip_{0}_{1}"),
            10003);
// Differs from the work-ant room in the unscaled cost, a shop that leaves the form open, the event
// names and the sound.
const RoomFormMember UIRoomSoldierAnt::kMember =
    AntRoom(Timed(false, true, false, false, false, false, false, false, false, "SoilderAntH_LVUP_{0}",
                  "Duse_SoilderAntH_skip_{0}_{1}"),
            10004);

void UIPlantWarehouse::OnLevelApplied() {
    // An empty unlockCount skips only the hiding; the ants go back to work either way.
    if (!unlockCount.empty()) RoomCalls::HideStoreSundries(Room(), unlockCount);
    RoomCalls::PlantAntsBackToWork();
}

} // namespace Moru
