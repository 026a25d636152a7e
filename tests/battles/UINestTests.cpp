// The guard buttons over the colony map's guard positions: the mode from the save and
// the hunt feature, and the four events that change it.
#include "OccupyFormTestSupport.h"

#include "battles/occupy/UINest.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "save/records/SaveMonsterMgr.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveSystemMgr.h"

using namespace Moru;

namespace herotest {
namespace {

// Works on the nests of the started scene. A test changes the save or fires an event, then reads
// the result as the nest's mode or as the parts that show; the two can differ, because a locked
// hunt feature overrides the mode on screen.
class NestGuardButtons : public OccupyForms {
protected:
    // Searches by the current nestPosId, so a test that changes this field has to keep the pointer
    // it already holds.
    UINest* NestAt(int posId) {
        for (UINest* n : engine::Query::FindAllComponents<UINest>(true))
            if (n->nestPosId == posId) return n;
        return nullptr;
    }
    // Only writes the save and fires no event. The buttons follow at the next ShowUI or nest
    // event.
    static void SetHunt(bool open) {
        SavePlayerMgr::Instance().SaveData()->systemUnlockStateDic.insert_or_assign(SystemType::Hunt, open);
    }
    // Which of the three parts show: unlock button, common button, lock image.
    static std::string Shows(UINest* n) {
        // Reads the part's own active flag, not that of its parents. A part that is not found
        // counts as not shown.
        auto shown = [n](const WidgetPath& widget) {
            engine::GameObject* o = n->gameObject()->FindChild(widget.path);
            return o && o->IsActiveSelf() ? "1" : "0";
        };
        // The lambda returns character pointers, so the first one is made a string for the plus
        // signs to join them. 110 means both buttons without the lock, 001 the lock alone.
        return std::string(shown(UINest::kUnlockButton)) + shown(UINest::kCommonButton) +
               shown(UINest::kLockImg);
    }
};

TEST_F(NestGuardButtons, ModesWithTheHuntFeatureLockedAndUnlocked) {
    Start();
    UINest* nest = NestAt(0);
    ASSERT_NE(nest, nullptr) << "the world scene holds a guard group at nest 0";
    ASSERT_NE(NestAt(1), nullptr);
    ASSERT_NE(NestAt(2), nullptr);
    // With the hunt unlocked the mode decides what shows. With it locked the three modes all give
    // 001, even Hidden.
    struct Case {
        bool hunt;
        int mode;
        const char* shows;
    } cases[] = {{true, UINest::Available, "110"}, {true, UINest::Hidden, "000"},
                 {true, UINest::Locked, "001"},    {false, UINest::Available, "001"},
                 {false, UINest::Hidden, "001"},   {false, UINest::Locked, "001"}};
    for (const Case& c : cases) {
        SetHunt(c.hunt);
        nest->ShowUI(c.mode);
        EXPECT_EQ(Shows(nest), c.shows) << "hunt " << c.hunt << " mode " << c.mode;
    }

    // A position past the save's entries counts as open.
    SetHunt(true);
    // The entry count is used as the position, one past the last if they are numbered from 0. The
    // loop ended in Locked mode, so Available here has to come from UpdateLockUI.
    nest->nestPosId = int(SaveMonsterMgr::Instance().saveData->nestMonsterDic.size());
    nest->UpdateLockUI();
    EXPECT_EQ(nest->mode(), UINest::Available);
    // A saved nest that is locked shows the lock.
    nest->nestPosId = 0;
    auto entry = SaveMonsterMgr::Instance().GetSaveNestData(0);
    ASSERT_NE(entry, nullptr);
    entry->isUnLock = false;
    nest->UpdateLockUI();
    EXPECT_EQ(nest->mode(), UINest::Locked);
    // Unlocking any feature reads the save again.
    entry->isUnLock = true;
    // The event names Task, not Hunt, and nothing else is called in between: the nest goes from
    // Locked to Available because of the event alone.
    FireEventNow<UnlockSystemEventArgs>(this, SystemType::Task);
    EXPECT_EQ(nest->mode(), UINest::Available);
}

// The steps build on each other, since an event is judged against the mode the one before it left.
TEST_F(NestGuardButtons, EventsAtThisNestChangeItAndAtAnotherDoNot) {
    Start();
    SetHunt(true);
    UINest* nest = NestAt(1);
    ASSERT_NE(nest, nullptr);
    nest->ShowUI(UINest::Available);

    FireEventNow<HuntEventAgrs>(this, 2, 1);
    // The nest is the last argument here but the first in the other two events. The 1 in front is
    // not the position, so a handler reading the wrong argument would react to this event.
    FireEventNow<KillInsectEventAgrs>(this, 1, InsectType(0), 2);
    FireEventNow<CreateMonsterEventArgs>(this, 2, 1, InsectType(0), true);
    EXPECT_EQ(nest->mode(), UINest::Available) << "another nest's events";

    FireEventNow<HuntEventAgrs>(this, 1, 1);
    EXPECT_EQ(Shows(nest), "000") << "a hunt started here hides it";
    FireEventNow<HuntEventAgrs>(this, 1, 0);
    EXPECT_EQ(nest->mode(), UINest::Hidden) << "a hunt that ends changes nothing";
    // The nest is still Hidden after the hunt's end, so it is the kill that brings the buttons
    // back.
    FireEventNow<KillInsectEventAgrs>(this, 1, InsectType(0), 1);
    EXPECT_EQ(Shows(nest), "110");

    FireEventNow<CreateMonsterEventArgs>(this, 1, 1, InsectType(0), true);
    EXPECT_EQ(nest->mode(), UINest::Hidden) << "an unbeaten boss";
    // The last argument is what differs from the event above: true hides the buttons, false offers
    // them again.
    FireEventNow<CreateMonsterEventArgs>(this, 1, 1, InsectType(0), false);
    EXPECT_EQ(nest->mode(), UINest::Available);

    SetHunt(false);
    FireEventNow<KillInsectEventAgrs>(this, 1, InsectType(0), 1);
    EXPECT_EQ(Shows(nest), "001") << "with the hunt locked the lock shows whatever the event asks";
}

TEST_F(NestGuardButtons, TheButtonsOpenTheGuardViewForTheirPosition) {
    Start();
    SetHunt(true);
    UINest* nest = NestAt(2);
    ASSERT_NE(nest, nullptr);
    nest->ShowUI(UINest::Available);
    auto* button = nest->gameObject()->FindChild(UINest::kCommonButton.path)->Get<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->OnClick().Invoke();
    // The click only starts the opening, so a few frames run before the list of openings is read.
    Frames(5);
    auto opened = OpeningsOf("UIGuardView");
    ASSERT_EQ(opened.size(), 1u);
    // The pointer form of any_cast gives null for another type instead of throwing. The match is
    // exact: a position passed as a plain int would fail here.
    const auto* pos = std::any_cast<GuardPosType>(&opened[0].data);
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(*pos, GuardPosType::nest2);
}

} // namespace
} // namespace herotest
