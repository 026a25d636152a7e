#pragma once
#include <functional>
#include <initializer_list>
#include <string>

#include "ColonyUiTest.h"
#include "colony/ui/RoomLevelRow.h"
#include "core/IdleNum.h"
#include "save/records/SaveRoomData.h"
#include "shell/forms/GameUIMgr.h"

namespace uitest {

// The room upgrade forms on the real content: a colony with plenty of every good, the
// world's plant price doubled (so a scaled cost shows), forms opened through the form
// manager and read through the driver.
class RoomFormFixture : public ColonyUiTest {
protected:
    // probes: the assets of other parts' forms to stand in for, so their openings show;
    // edits: changes to the content's tables before the game starts.
    void Start(std::initializer_list<const char*> probes = {}, const std::function<void()>& edits = {}) {
        Prepare(false);
        EditRow("RebornAddition", 1, {{10, "2"}});
        if (edits) edits();
        if (probes.size()) ProbeForm::Register();
        for (const char* asset : probes)
            ProbeForm::Use(*content, asset);
        StartColony();
        auto& bag = Moru::SaveBagMgr::Instance();
        // Enough for the dearest row the cases open (the mines' costs run into millions).
        bag.AddPlant(Moru::IdleNum("1_3"), true);
        bag.AddItem(412, 5000, true);
        World().roomHall.SetLevelNum(30);
        World().roomQueen.SetLevelNum(30);
    }
    static Moru::SaveRoomBaseData& Record(Moru::RoomType room) {
        return *Moru::SaveWorldMgr::Instance().GetRoomUserData(room);
    }
    // A room at a level; the hall and the queen room, which its conditions name, well above it.
    void SetUpRoom(Moru::RoomType room, int level, Moru::RoomState state = Moru::RoomState::DigFinish) {
        if (room != Moru::RoomType::Hall) World().roomHall.SetLevelNum(30);
        if (room != Moru::RoomType::Queen) World().roomQueen.SetLevelNum(30);
        auto& r = Record(room);
        r.SetLevelNum(level);
        r.roomState = state;
    }
    framework::UIFormLogic* Open(Moru::UIFormId id) {
        if (auto* open = Form(id)) Moru::GameUIMgr::Instance()->CloseUI(open);
        Frames(40);
        Moru::GameUIMgr::Instance()->OpenUI(id);
        Frames(10);
        form = Form(id);
        EXPECT_NE(form, nullptr) << "form " << int(id) << " did not open";
        return form;
    }
    std::string Text(const std::string& path) const { return UiDriver::TextOf(UiDriver::Find(form, path)); }
    bool Shown(const std::string& path) const { return UiDriver::Shown(UiDriver::Find(form, path)); }
    engine::GameObject* W(const std::string& path) const { return UiDriver::Find(form, path); }
    // Lets the tips of earlier taps run out.
    void ClearTips() { Seconds(3.f); }
    // The plant cost of a level's row, scaled by the doubled world price or not.
    static Moru::IdleNum RowCost(Moru::RoomType room, int level, bool scaled) {
        Moru::IdleNum c(Moru::RoomLevelRow(room, level)->ConditionNum02);
        return scaled ? c * 2.f : c;
    }
    framework::UIFormLogic* form = nullptr;
};

} // namespace uitest
