/*
 * Runs a single soul slot through its two steps: a fallen soldier turning into souls when its
 * countdown ends, and the player claiming those souls. The slot is built from JSON under the lower
 * main form, so the colony has to be started first. Its data record is shared with the world's
 * soul list; tests hand it to SetInfo, let time run or click, then read both the record and the
 * widgets.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "ColonyUiTest.h"
#include "colony/ui/UISoul.h"
#include "core/GameDataUtils.h"
#include "engine/SceneDocument.h"
#include "events/GameEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "save/records/SaveFightData.h"
#include "shell/forms/GameUIMgr.h"

namespace uitest {
namespace {

// Describes one object for the scene builder: a 100 by 100 rectangle at the given anchor, followed
// by the named components. Children left at the default are null, and the key is then omitted.
nlohmann::json Widget(const std::string& name, std::initializer_list<const char*> kinds,
                      nlohmann::json children = {}, std::array<float, 2> at = {0.f, 0.f}) {
    nlohmann::json comps = nlohmann::json::array(
        {{{"type", "RectTransform"}, {"sizeOffset", {100, 100}}, {"anchorPos", {at[0], at[1]}}}});
    for (const char* k : kinds)
        comps.push_back({{"type", k}});
    nlohmann::json o = {{"name", name}, {"components", comps}};
    if (!children.is_null()) o["children"] = children;
    return o;
}

// One slot as the ant-soul form lays it out, on the lower main form's canvas.
class SoulSlotTest : public ColonyUiTest {
protected:
    // Names and nesting have to match the paths the tests look up, such as Ant/BarTF/proImg. The
    // three buttons sit hundreds of units apart, well beyond their size of 100, so a click lands
    // on just one.
    Moru::UISoul* MakeSlot() {
        nlohmann::json stars = nlohmann::json::array();
        for (int i = 0; i < 3; ++i)
            stars.push_back(Widget(std::to_string(i), {"Image"}));
        nlohmann::json doc =
            Widget("Slot", {"Moru.UISoul"},
                   {Widget("Ant", {},
                           {Widget("Star", {}, stars), Widget("Icon", {"Image", "Button"}, {}, {0, -300}),
                            Widget("BarTF", {}, {Widget("proImg", {"Image"}), Widget("timeTxt", {"Text"})})}),
                    Widget("Soul", {"Image", "Button"}, {Widget("NumTxt", {"Text"})}, {300, 300}),
                    Widget("Lock", {"Image", "Button"}, {}, {-300, 300})});
        auto tmpl = engine::SceneDocument::BuildTemplate(doc);
        auto* low = Moru::GameUIMgr::Instance()->uiMainLow.Get();
        return engine::Clone(*tmpl, low->gameObject(), false)->Get<Moru::UISoul>();
    }
    // The caller and the world's list hold the same shared record, so a change made through one is
    // seen through the other.
    std::shared_ptr<Moru::SaveAntSoulInfo> Fallen(int stars, double inSeconds) {
        auto info = std::make_shared<Moru::SaveAntSoulInfo>();
        info->soldierData = std::make_shared<Moru::SaveSoldierAntDataBase>();
        info->soldierData->starNum = stars;
        info->finishTime = Moru::GameDataUtils::GetCurDayTotalSecondsDouble() + inSeconds;
        World().roomAntSoulData.infoLst.push_back(info);
        return info;
    }
};

TEST_F(SoulSlotTest, ALowStarSoldierTurnsIntoSoulsWhenItsBarRunsOut) {
    Prepare(false);
    StartColony();
    // Equal to the ten seconds given to Fallen, so halfway through the bar reads 5 / 10 = 0.5.
    World().roomAntSoulData.waitTime = 10.f;
    struct Case {
        int stars, souls;
    };
    for (const Case c : {Case{0, 1}, Case{1, 2}}) {
        SCOPED_TRACE(c.stars);
        Moru::UISoul* slot = MakeSlot();
        auto info = Fallen(c.stars, 10.0);
        slot->SetInfo(nullptr, info);
        Seconds(5.f);
        EXPECT_NEAR(UiDriver::FillOf(UiDriver::Find(slot->gameObject(), "Ant/BarTF/proImg")), 0.5f, 0.02f);
        EXPECT_FALSE(info->isSoul);
        // Brings the total to 10.5 seconds, just past the finish time.
        Seconds(5.5f);
        EXPECT_TRUE(info->isSoul);
        EXPECT_EQ(info->soulNum, c.souls);
        EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(slot->gameObject(), "Soul")));
        EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(slot->gameObject(), "Soul/NumTxt")),
                  "x" + std::to_string(c.souls));
    }
    // Two stars: no countdown, the soldier waits for the player.
    Moru::UISoul* slot = MakeSlot();
    auto info = Fallen(2, 10.0);
    slot->SetInfo(nullptr, info);
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(slot->gameObject(), "Ant/BarTF")));
    // Eleven seconds outlast the ten-second finish time, so a countdown would have ended by now.
    Seconds(11.f);
    EXPECT_FALSE(info->isSoul);
}

TEST_F(SoulSlotTest, ClaimingThreeSoulsAddsThemAndTellsOnce) {
    Prepare(false);
    StartColony();
    int told = 0;
    framework::Svc<framework::EventPool>()->Subscribe<Moru::AntSoulEventArgs>([&](Moru::AntSoulEventArgs& e) {
        if (e.isCollect) ++told;
    });
    Moru::UISoul* slot = MakeSlot();
    // The souls are set by hand, so the slot starts out claimable without waiting for a countdown.
    auto info = Fallen(2, 0.0);
    info->isSoul = true;
    info->soulNum = 3;
    slot->SetInfo(nullptr, info);
    Frames(40); // the soul face grows in
    auto& bag = Moru::SaveBagMgr::Instance();
    const int before = std::stoi(bag.GetNum(403));
    driver->Click(slot->gameObject(), "Soul");
    Frames(40);
    driver->Click(slot->gameObject(), "Soul"); // nothing left to claim
    Frames(5);
    // If the second click claimed again, the bag would gain 6 and the event count would be 2.
    EXPECT_EQ(std::stoi(bag.GetNum(403)), before + 3);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(World().roomAntSoulData.infoLst.empty());
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(slot->gameObject(), "Soul")));
}

} // namespace
} // namespace uitest
