// The first hour of a new player on the real content: the guide is followed as a player
// follows the finger (dialogs tapped on, the pointed-at control or world spot pressed), the
// wall clock runs with the frames, and every group after the first is triggered by play.
#include "meta/GuideTestSupport.h"

#include <algorithm>

#include "colony/ants/AntWorkEntity.h"
#include "engine/WallClock.h"
#include "meta/tasks/TaskMainMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveOccupyMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "save/records/SaveSystemMgr.h"

namespace guidetest {
namespace {

class GuideFirstHour : public GuideGame {
protected:
    // One press of a player following the guide, if the guide shows something to press.
    bool FollowOnce() {
        Moru::UIGuideView* view = View();
        if (!view) return false;
        if (DialogShown()) {
            TapScreen();
            return true;
        }
        if (engine::Button* b = view->targetBtn.Get(); b && b->gameObject()->IsActiveInTree()) {
            driver->Click(b->gameObject());
            return true;
        }
        engine::GameObject* area = view->worldHighlightArea.Get();
        auto* button = area && area->IsActiveInTree() ? area->Get<engine::Button>() : nullptr;
        if (button && button->interactable()) {
            driver->Click(area);
            return true;
        }
        return false;
    }
    // Game time with the wall clock moving along, the guide followed twice a second, until
    // done or the time is up.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        const int n = int(seconds / kStep + 0.5f);
        for (int i = 0; i < n; ++i) {
            if (done()) return true;
            engine::WallClock::Advance(kStep);
            Frames(1);
            played += kStep;
            if (i % 15 == 0) FollowOnce();
        }
        return done();
    }
    static bool Finished(const std::string& group) {
        for (const auto& g : Save().finishGuideGroupLst)
            if (g.value_or("") == group) return true;
        return false;
    }
    static bool Running(const std::string& group) {
        return Moru::GameEntry::IsGuide() && Save().executingGroupId.value_or("") == group;
    }
    static int Workers() { return int(engine::Query::FindAllComponents<Moru::AntWorkEntity>().size()); }
    static bool Unlocked(Moru::SystemType type) {
        return Moru::SaveSystemMgr::Instance().IsUnlockState(type);
    }
    float played = 0.f;
};

TEST_F(GuideFirstHour, TheGroupsFollowOneAnotherByPlayFromAnEmptySave) {
    Prepare(false);
    StartColony();
    ASSERT_TRUE(RunToStep(10001)) << "group 100 did not start on the main screen";
    EXPECT_TRUE(Running("100"));
    EXPECT_FALSE(Unlocked(Moru::SystemType::War));

    // Group 100: the hall's webs, the first plant, two worker eggs and their hatching.
    ASSERT_TRUE(PlayUntil([] { return Finished("100"); }, 240)) << "stuck at step " << StepId();
    EXPECT_FALSE(World().roomHall.firstRoomLock) << "the first rooms are open";
    EXPECT_EQ(World().savePlantCollectionData.collectId, 1) << "the first plant is chosen";
    EXPECT_FALSE(Moru::GameEntry::IsGuide());
    EXPECT_TRUE(PlayUntil([] { return Workers() >= 2; }, 10))
        << "the cleaned hall's worker and a hatched one";

    // Group 101 waits for the workers' first pieces on the pile: nothing forces it.
    const Moru::IdleNum before = Moru::SaveBagMgr::Instance().GetPlant();
    ASSERT_TRUE(PlayUntil([] { return Running("101"); }, 300))
        << "the workers never brought food to the hall (income +0/s)";
    EXPECT_LT(played, 300.f);
    // It banks the pile and chains into group 102, which digs the plant store.
    ASSERT_TRUE(PlayUntil([] { return Finished("102"); }, 120)) << "stuck at step " << StepId();
    EXPECT_TRUE(World().roomHall.collectCount >= 1) << "the pile was banked";
    EXPECT_TRUE(Unlocked(Moru::SystemType::Task));
    const auto& dug = World().digData;
    EXPECT_TRUE(dug.areadyDigPosLst.size() +
                    size_t(World().saveRoomPlantStoreData.roomState == Moru::RoomState::Digging) >=
                1)
        << "the plant store is being dug";
    EXPECT_GT(Moru::SaveBagMgr::Instance().GetPlant() + Moru::IdleNum("100"), before) << "the pile paid in";

    // Group 1000 starts when the workers have dug the store out.
    ASSERT_TRUE(PlayUntil([] { return Finished("1000"); }, 600)) << "the plant store was never dug out";
    const auto* first = Moru::TaskMainMgr::Instance().Find(1, Moru::TaskType::MainTask);
    ASSERT_NE(first, nullptr) << "the tracked task";
    EXPECT_EQ(first->Info().taskState, Moru::TaskState::Complete) << "the tracked task is the store's dig";
    EXPECT_TRUE(Unlocked(Moru::SystemType::War));
    EXPECT_TRUE(Unlocked(Moru::SystemType::Occupy));
    EXPECT_LT(played, 15 * 60.f) << "the war opens within the first quarter hour";
    EXPECT_TRUE(std::find(dug.areadyDigPosLst.begin(), dug.areadyDigPosLst.end(), 1) !=
                dug.areadyDigPosLst.end());

    // Group 1100 follows at once: the scripted first hero, hatched from the bottom bar and
    // put in the line-up.
    ASSERT_TRUE(PlayUntil([] { return Finished("1100"); }, 120)) << "stuck at step " << StepId();
    auto hero = Moru::SaveSpecialAntMgr::Instance().GetSpecialAntById(10101);
    ASSERT_NE(hero, nullptr) << "the first pull hatched no hero";
    EXPECT_TRUE(hero->isFightLst);

    // Group 1200: the war form, the line-up's battle button, stage 1-1 fought out by the
    // units, and the victory form's way home.
    ASSERT_TRUE(PlayUntil([] { return Finished("1300"); }, 300))
        << "stuck at step " << StepId() << " victory " << (Form(Moru::UIFormId::UIOccupyVictory) != nullptr)
        << " defeat " << (Form(Moru::UIFormId::UIOccupyDefeat) != nullptr) << " fight "
        << (Form(Moru::UIFormId::UIOccupyFight) != nullptr) << " lineup "
        << (Form(Moru::UIFormId::UISpecialAntArrange) != nullptr) << " war "
        << (Form(Moru::UIFormId::UIWar) != nullptr);
    EXPECT_EQ(Moru::SaveOccupyMgr::Instance()->SaveData()->smallLevel, 1) << "stage 1-1 won";

    // Group 2200 waits from the battle button on and starts as the victory form closes: the
    // tracked task and the day's sign-in. Its end opens the first pack offer.
    const int diamonds = Moru::SaveBagMgr::Instance().GetDiamond();
    ASSERT_TRUE(PlayUntil([] { return Finished("2200"); }, 120)) << "stuck at step " << StepId();
    EXPECT_EQ(Moru::TaskMainMgr::Instance().Find(1, Moru::TaskType::MainTask), nullptr)
        << "the task is claimed";
    EXPECT_GE(Moru::SaveBagMgr::Instance().GetDiamond(), diamonds + 10) << "its diamonds are in the bag";
    // The guide kept the victory form it points into, and its back button went home.
    EXPECT_EQ(engine::Scenes::Active()->name(), "Level01_World1") << "still in the battle scene";
    ASSERT_TRUE(PlayUntil([] { return Form(Moru::UIFormId::UIBuyNetGift) != nullptr; }, 10));
    EXPECT_LT(played, 30 * 60.f) << "home from the first war within the first half hour";

    // The player closes the offer; group 103 looks at the shop and opens the rest.
    PlayUntil([] { return false; }, 2); // the offer slides in
    driver->Click(Form(Moru::UIFormId::UIBuyNetGift)->gameObject(), "BG/Close");
    ASSERT_TRUE(PlayUntil([] { return Form(Moru::UIFormId::UIBuyNetGift) == nullptr; }, 2));
    ASSERT_TRUE(PlayUntil([] { return Save().allGuideFinish; }, 120))
        << "stuck at step " << StepId() << " running " << Save().executingGroupId.value_or("") << " in scene "
        << engine::Scenes::Active()->name();
    EXPECT_TRUE(Finished("103"));
    using S = Moru::SystemType;
    for (S t :
         {S::Shop,         S::SpecialHatch,   S::Occupy,     S::ForestMap, S::SpecialArrange, S::SpecialAnt,
          S::QueenLvUp,    S::UIPlantCollect, S::Gift,       S::HatchLvUp, S::Food,           S::Ant,
          S::Colony,       S::SignIn,         S::Ads,        S::Bag,       S::AntManage,      S::ExpandMenu,
          S::Task,         S::Hunt,           S::AttackBoss, S::Adventure, S::DigMine,        S::War,
          S::BossActivity, S::BoostGift})
        EXPECT_TRUE(Unlocked(t)) << "feature " << Moru::EnumName(t) << " still locked";
}

} // namespace
} // namespace guidetest
