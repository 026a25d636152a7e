// The adventure's main road on the real content, from a saved run carried over from
// yesterday: the main screen's war button, the war form's adventure entry, the run at
// level 19.
#include <fstream>
#include <iterator>

#include "battles/OccupyFormTestSupport.h"

#include "battles/adventure/AdventureFightSystem.h"
#include "battles/adventure/UIAdventureForms.h"
#include "save/archive/NetJsonHelper.h"
#include "save/records/SaveSystemMgr.h"

namespace herotest {
namespace {

class AdventureMainRoad : public OccupyForms {
protected:
    static Moru::SaveAdventureData& Adventure() { return Moru::SavePlayerMgr::Root().adventureData; }
    static Moru::AdventureFightSystem* Run() { return Moru::AdventureFightSystem::instance(); }
    // The colony with the two heroes the saved run names, the adventure open, and the
    // run record read from its fixture save text.
    void StartFromSavedRun(const std::string& fixture) {
        ProbeForm::Register();
        for (const char* asset : {"UIBuyNetGift", "UINumerical", "UISpecialAntNew", "UISpecialAntHatch"})
            ProbeForm::Use(*content, asset);
        StartColony();
        for (int id : {10101, 10201}) {
            auto hero = Owned(id, 3, 30);
            hero->HP = Moru::IdleNum(1.f, 9);
            hero->ATK = Moru::IdleNum(1.f, 8);
            hero->DEF = Moru::IdleNum(1.f, 6);
        }
        Moru::SaveSystemMgr::Instance().UnlockSystem(Moru::SystemType::Adventure);
        Moru::SaveSystemMgr::Instance().UnlockSystem(Moru::SystemType::War);
        const std::string text = ReadText(std::string(ANT_FIXTURE_DIR) + "/save/" + fixture);
        ASSERT_FALSE(text.empty()) << fixture;
        Moru::NetJsonHelper::ReadInto(text, Adventure());
        // The saved line-up names its heroes by serial id: give it this roster's.
        for (auto& unit : Adventure().playerSpecialInfoLst)
            for (const auto& hero : Moru::SavePlayerMgr::Root().specialAntData.antInfoList)
                if (unit && hero && hero->Id == unit->id) unit->InstanceId = hero->InstanceId;
        Restart();
    }
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    template <class T> T* FormOf(UIFormId id) { return dynamic_cast<T*>(Form(id)); }
};

TEST_F(AdventureMainRoad, ARunCarriedOverFromYesterdayGoesOnAtLevel19FromTheWarForm) {
    StartFromSavedRun("adventure_level19.json");
    ASSERT_EQ(Adventure().level, 19);
    ASSERT_EQ(Adventure().cardLst.size(), 1u);

    // The main screen's war button, then the adventure entry of the war form.
    auto* main = Form(UIFormId::UIMain);
    ASSERT_NE(main, nullptr);
    driver->Click(main, "BottomPanel/RightGrid/War/Button");
    ASSERT_TRUE(RunUntil([&] { return Form(UIFormId::UIWar) != nullptr; }, 300)) << "311 did not open";
    Frames(5);
    auto* war = Form(UIFormId::UIWar);
    EXPECT_TRUE(Adventure().continueYesterday);
    EXPECT_EQ(TextAt(war, "Activity/AdventureActivity/GoButton/BarText"), "(1/1)");
    driver->Click(war, "Activity/AdventureActivity/GoButton");
    EXPECT_EQ(Adventure().lastChallengeTime.value_or(""), "2026/06/01");

    // The run at level 19 of 20, its HUD over the adventure scene.
    Moru::UIAdventureFight* hud = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (hud = FormOf<Moru::UIAdventureFight>(UIFormId::UIAdventureFight)); }, 1500))
        << "the go button loads no adventure";
    EXPECT_TRUE(SceneAsked("Level04-Adventure"));
    ASSERT_NE(Run(), nullptr);
    EXPECT_EQ(Adventure().level, 19);
    Frames(3);
    const std::string level = TextAt(hud, "LevelData/LvTxt");
    EXPECT_NE(level.find("19"), std::string::npos) << level;
    EXPECT_NE(level.find("20"), std::string::npos) << level;
}

} // namespace
} // namespace herotest
