/*
 * Checks that the speed-up button on a room's upgrade form opens the speed-up form for that same
 * room, and that speed-up items shorten both the upgrade and the effect running alongside it. The
 * tests write straight into the saved room records, then click through the forms and let frames
 * run before looking at the result. Start must come first, since it sets up the colony whose
 * records, timer and bag the rest relies on.
 */
#include <string>
#include <vector>

#include "ColonyUiTest.h"
#include "colony/ui/UISpeedUp.h"
#include "combat/effects/Effect.h"
#include "core/GameDataUtils.h"
#include "shell/forms/UIProp.h"
#include "save/records/SaveRoomData.h"
#include "shell/forms/GameUIMgr.h"

namespace uitest {
namespace {

using Moru::RoomState;
using Moru::RoomType;
using Moru::UIFormId;

class RoomPanelHandlerTest : public ColonyUiTest {
protected:
    void Start() {
        Prepare(false);
        StartColony();
        auto& bag = Moru::SaveBagMgr::Instance();
        bag.AddPlant(Moru::IdleNum("1_3"), true);
        World().roomHall.SetLevelNum(30);
        World().roomQueen.SetLevelNum(30);
    }
    static Moru::SaveRoomBaseData& Record(RoomType room) {
        return *Moru::SaveWorldMgr::Instance().GetRoomUserData(room);
    }
    static double Now() { return double(Moru::GameDataUtils::GetCurDayTotalSeconds()); }
    // Ten frames give the form time to appear before the lookup; the result is null if it did not,
    // which callers assert on.
    framework::UIFormLogic* Open(UIFormId id, framework::UserData data = {}) {
        Moru::GameUIMgr::Instance()->OpenUI(id, std::move(data));
        Frames(10);
        return Form(id);
    }
    // A form that is already gone is skipped, but the frames still run so a closing can play out
    // before the next step.
    void Close(UIFormId id) {
        if (auto* f = Form(id)) Moru::GameUIMgr::Instance()->CloseUI(f);
        Frames(40);
    }
};

TEST_F(RoomPanelHandlerTest, EachUpgradeFormsSpeedUpButtonOpensTheSpeedUpFormForItsOwnRoom) {
    Start();
    struct Case {
        UIFormId form;
        RoomType room;
    };
    for (const Case& c :
         {Case{UIFormId::UIRoomHall, RoomType::Hall}, Case{UIFormId::UIRoomQueen, RoomType::Queen},
          Case{UIFormId::UIRoomHatch, RoomType::Hatch}, Case{UIFormId::UIRoomMedical, RoomType::Medical},
          Case{UIFormId::UIRoomTrainCamp, RoomType::TrainCamp},
          Case{UIFormId::UIRoomSpecialHatch, RoomType::SpecialHatch}}) {
        SCOPED_TRACE(std::string(EnumName(c.room)));
        auto& r = Record(c.room);
        // With 5000 seconds left, the upgrade cannot finish by itself during the few frames of
        // this case.
        r.SetLevelNum(3);
        r.roomState = RoomState::Upgrading;
        r.roomFinishTime = Now() + 5000;
        Timer().upTimeDic[c.room] = 100000;
        auto* form = Open(c.form);
        ASSERT_NE(form, nullptr);
        driver->Click(form, "BG/SpeedUp/Button");
        Frames(10);
        auto* speedUp = dynamic_cast<Moru::UISpeedUp*>(Form(UIFormId::UISpeedUp));
        ASSERT_NE(speedUp, nullptr);
        EXPECT_EQ(speedUp->roomType, c.room);
        Close(UIFormId::UISpeedUp);
        Close(c.form);
        // Ends the faked upgrade so this room is not still counting down while the next case runs.
        r.roomState = RoomState::DigFinish;
    }
}

TEST_F(RoomPanelHandlerTest, ItemsTakeTheirSecondsOffTheFinishAndOffTheCleanSunAndAnOvershootEndsIt) {
    Start();
    // The medical room's level 4 takes 152 s and clears a station, under the clean sun;
    // the room is built with its clutter by the next start.
    Record(RoomType::Medical).roomState = RoomState::DigFinish;
    Record(RoomType::Medical).SetLevelNum(4);
    Restart();
    auto& bag = Moru::SaveBagMgr::Instance();
    bag.AddItem(100, 5, true); // 60 s each
    auto& medical = Record(RoomType::Medical);
    auto* form = Open(UIFormId::UIRoomMedical);
    ASSERT_NE(form, nullptr);
    driver->Click(form, "BG/LevelUp/Up");
    ASSERT_EQ(medical.roomState, RoomState::Upgrading);
    ASSERT_TRUE(Timer().effectDic.count(RoomType::Medical)) << "no clean sun";
    auto sun = Timer().effectDic.at(RoomType::Medical);
    ASSERT_TRUE(sun);
    // Both values are copied before an item is spent, because using one changes them in place.
    const float keep = sun->m_EffectData->KeepTime();
    const double end = medical.roomFinishTime;
    driver->Click(form, "BG/SpeedUp/Button");
    Frames(10);
    auto* speedUp = dynamic_cast<Moru::UISpeedUp*>(Form(UIFormId::UISpeedUp));
    ASSERT_NE(speedUp, nullptr);
    auto use = [&] {
        for (auto& p : speedUp->propList)
            if (p && p->ItemId == 100)
                return driver->Click(p->gameObject()->FindChild(Moru::UIProp::kUse.path));
        ADD_FAILURE() << "no card of item 100";
    };
    use();
    use();
    // Two items of 60 s take off 120 s, so about 32 s of the 152 remain; a third item then passes
    // the end by roughly 28 s.
    EXPECT_DOUBLE_EQ(medical.roomFinishTime, end - 120.0);
    ASSERT_TRUE(sun);
    EXPECT_FLOAT_EQ(sun->m_EffectData->KeepTime(), keep - 120.f);
    EXPECT_EQ(bag.GetNum(100), "3");
    // One more overshoots what is left: the sun goes at once, the map finishes the
    // upgrade on its own and the speed-up form closes itself.
    use();
    Frames(2);
    // An empty handle and an effect that is no longer available both count as gone.
    EXPECT_FALSE(sun && sun->Available());
    ASSERT_TRUE(RunUntil([&] { return medical.levelNum() == 5; }, 300));
    Frames(5);
    EXPECT_EQ(Form(UIFormId::UISpeedUp), nullptr);
}

} // namespace
} // namespace uitest
