// The nest boss fight and its loot chests on the real content: the rules as tables, the
// saved invasion chests, and the fight from the enter event to the corpses at the nest
// and a fresh process reading the progression back.
#include "battles/OccupyFormTestSupport.h"
#include "battles/homemap/LandBossFightSystem.h"
#include "battles/homemap/TreasureEntity.h"
#include "battles/homemap/UITreasureForms.h"
#include "battles/homemap/VictoryControl.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/MonsterSystem.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "events/SaveEvents.h"
#include "shell/GameEntry.h"
#include "shell/forms/IconFlyCompoment.h"
#include "save/records/SaveMeatCollectMgr.h"
#include "save/records/SaveMonsterMgr.h"
#include "shell/scenes/FightScenes.h"
#include "tables/managers/DTVictoryAwardMgr.h"

namespace herotest {
namespace {

using Moru::LandBossFightSystem;
using Moru::TreasureEntity;
using Moru::VictoryControl;

// Installed as the game's record port by the fight test, it keeps the event names in the order
// they come, so the test can count afterwards how often a name was sent.
struct HuntRecords : Moru::IGameRecord {
    std::vector<std::string> names;
    void NormalRecord(const std::string& eventName) override { names.push_back(eventName); }
};

// A chest record as the roll leaves it: items by id, fragments, the kept count.
struct Roll {
    // Arrangement is handed this test-local type directly, so it reaches the members by name;
    // renaming one here breaks the call. The order of the ids is kept by the dictionary.
    Moru::OrderedDict<int, int> itemIdDic;
    std::vector<int> debrisList;
    int totalNum = 0;
};

// The accessors look their object up on each call and hold nothing, because Restart builds the
// colony again and a fight object comes and goes with its scene.
class LandBoss : public OccupyForms {
protected:
    // Null while no boss scene is loaded. The fight test relies on that twice: it waits for a
    // value after entering and for null after leaving.
    static LandBossFightSystem* Fight() { return LandBossFightSystem::instance(); }
    static Moru::SaveMonsterData& Progress() { return *Moru::SaveMonsterMgr::Instance().saveData; }
    static VictoryControl* Chests() { return VictoryControl::Existing(); }
    // An item the bag has no record of counts as 0, so a before and after comparison also works
    // for items the player did not own yet.
    static int Items(int id) {
        auto item = Moru::SaveBagMgr::Instance().GetItem(id, false);
        return item ? item->Num : 0;
    }
    // An empty string stands for a null chest, a missing label or a hidden one. Comparing with
    // "x1" therefore also proves that the label is visible.
    static std::string CountOf(TreasureEntity* chest) {
        auto* info = chest ? chest->infoTF.Get() : nullptr;
        auto* text = chest ? chest->numTxt.Get() : nullptr;
        return info && info->gameObject()->IsActiveInTree() && text ? text->text : "";
    }
    // One unit of one item, so totalNum is 1 to match the single entry. Giving each record or kind
    // its own item id lets a test tell which of them was paid.
    static std::shared_ptr<Moru::SaveTreasureData> Saved(Moru::TreasureType type, glm::vec3 pos, int item) {
        auto d = std::make_shared<Moru::SaveTreasureData>();
        d->type = type;
        d->pos = pos;
        d->itemIdDic[item] = 1;
        d->totalNum = 1;
        return d;
    }
    // The heroes of the line-up, strong enough to beat the first nests on their trees.
    void LineUpStrong() {
        // Two heroes are flagged for the fight, which is where the two ants expected in the boss
        // scene come from.
        Owned(10201, 1, 40)->isFightLst = true;
        Owned(10301, 1, 40)->isFightLst = true;
    }
};

// The draw is compared with the chance as a percentage, the limit included: at 0.5 a draw of 50
// drops and 51 does not. A chance of 0 therefore still drops on a draw of 0.
TEST(LootRules, EachKindDropsWhenItsDrawIsNotAboveItsChance) {
    struct Case {
        float chance;
        int r;
        bool drops;
    };
    for (const Case& c : {Case{0.f, 0, true}, Case{0.f, 1, false}, Case{1.f, 100, true}, Case{0.5f, 50, true},
                          Case{0.5f, 51, false}, Case{0.3f, 31, false}})
        EXPECT_EQ(VictoryControl::Drops(c.chance, c.r), c.drops) << c.chance << " " << c.r;
    // The ids belong to the chest entities; kind value 3 has none and must give 0 instead of the
    // id of another kind.
    EXPECT_EQ(VictoryControl::GetEntityId(Moru::TreasureType::low), 70003);
    EXPECT_EQ(VictoryControl::GetEntityId(Moru::TreasureType::high), 70005);
    EXPECT_EQ(VictoryControl::GetEntityId(Moru::TreasureType(3)), 0);
}

// A cell is two whole numbers from 0 up, joined by one bar, the smaller first. TryRange reports
// anything else as no value, so "3|1" is refused and not swapped.
TEST(LootRules, CountCellsParseStrictly) {
    using Mgr = Moru::DTVictoryAwardMgr;
    // Stops the test if even a plain cell is refused, since the next line reads the result without
    // checking it.
    ASSERT_TRUE(Mgr::TryRange("0|1"));
    EXPECT_EQ(*Mgr::TryRange("2|5"), (std::pair{2, 5}));
    for (const char* bad : {"", "3", "1|", "|2", "a|2", "1|b", "3|1", "1|2|3", "-1|2", "1.5|2"})
        EXPECT_FALSE(Mgr::TryRange(bad)) << bad;
    // Range turns a refused cell into 0 to 0, so its caller cannot tell a bad cell from a real
    // "0|0"; TryRange is the one that can.
    EXPECT_EQ(Mgr::Range("x|y"), (std::pair{0, 0})) << "a bad cell gives nothing";
}

// Arrangement trims the roll in place and writes the kept count to totalNum, which has to agree
// with what is left in the dictionary. The fragment list stays empty here, so the trimming is
// shown for items alone.
TEST(LootRules, AChestKeepsAtMostSevenEntriesAndNeverFourOrSix) {
    for (int n = 1; n <= 10; ++n) {
        Roll roll;
        for (int k = 0; k < n; ++k)
            roll.itemIdDic[100 + k] = 1;
        Moru::DTVictoryAwardMgr::Arrangement(roll);
        // Ten, nine and eight entries come down to 7, six to 5 and four to 3; 1, 2, 3, 5 and 7
        // stay as they are.
        const int want = n >= 8 ? 7 : (n == 4 || n == 6) ? n - 1 : n;
        EXPECT_EQ(roll.totalNum, want) << n;
        EXPECT_EQ(int(roll.itemIdDic.size()), want) << n;
    }
}

// Four records make two chests: the three middle ones share a stack at the position of their first
// record, and the low one stands alone. The positions differ on purpose, so the distance check
// shows which record placed the stack.
TEST_F(LandBoss, SavedInvasionChestsComeBackOnePerKindAndAReceiveRebindsTheStack) {
    Start();
    auto& saved = Moru::SavePlayerMgr::Root().invadeTSList;
    const glm::vec3 first(2.f, 27.5f, 3.f);
    saved = {Saved(Moru::TreasureType::middle, first, 100),
             Saved(Moru::TreasureType::low, {5.f, 27.5f, 1.f}, 101),
             Saved(Moru::TreasureType::middle, {9.f, 27.5f, 9.f}, 102),
             Saved(Moru::TreasureType::middle, {8.f, 27.5f, 8.f}, 103)};
    Restart();
    // Has to be in place before the removal below, whose reopening of the tips is counted through
    // OpeningsOf.
    ProbeForm::Use(*content, "UITreasureTips");
    // Taken anew after Restart, because the reference from before it belongs to the save that was
    // replaced.
    auto& back = Moru::SavePlayerMgr::Root().invadeTSList;
    Frames(60);
    ASSERT_NE(Chests(), nullptr);
    ASSERT_EQ(Chests()->invadeTSList.size(), 2u);
    TreasureEntity* stack = Chests()->invadeTSList[0].Get();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->SaveData()->type, Moru::TreasureType::middle)
        << "in the order of each kind's first record";
    EXPECT_EQ(CountOf(stack), "x3");
    EXPECT_EQ(CountOf(Chests()->invadeTSList[1].Get()), "x1");
    EXPECT_NEAR(glm::distance(stack->transform()->position(), first), 0.f, 1e-4f);
    EXPECT_NEAR(stack->transform()->localScale().x, 0.5f, 1e-4f) << "restored chests grow to 0.5";

    // Kept before the removal, since the stack changes its record there. The copy allows checking
    // that this very record left the save and that the chest is bound to another one.
    const auto paid = stack->SaveData();
    // Removing a stack takes away one record, not the chest: three become two and the entity stays
    // in use.
    Chests()->RemoveTreasure(stack);
    Frames(3);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(std::count(back.begin(), back.end(), paid), 0);
    EXPECT_EQ(CountOf(stack), "x2");
    EXPECT_NE(stack->SaveData(), paid) << "bound to one of the two left";
    EXPECT_EQ(stack->SaveData()->type, Moru::TreasureType::middle);
    EXPECT_EQ(OpeningsOf("UITreasureTips").size(), 1u) << "the tips reopen on the stack";

    TreasureEntity* single = Chests()->invadeTSList[1].Get();
    Chests()->RemoveTreasure(single);
    Frames(2);
    EXPECT_EQ(Chests()->invadeTSList.size(), 1u) << "the last of a kind goes";
    EXPECT_FALSE(single->gameObject()->IsActiveInTree());
}

// The first chest of a kind is thrown towards its target and the second goes to the chest already
// lying there. Both enter the save when they land, so each step waits for the list to grow before
// reading it.
TEST_F(LandBoss, InvasionChestsFlyToTheirTargetOrJoinTheirStack) {
    Start();
    ASSERT_NE(Chests(), nullptr);
    // The throw draws random numbers; a fixed seed makes the landing repeat from run to run.
    engine::Rng::Seed(3);
    const glm::vec3 from(0.f, 30.f, 0.f), target(4.f, 27.5f, 0.f);
    ASSERT_TRUE(Chests()->ShowInvadeTreasure(from, Moru::TreasureType::high, target));
    ASSERT_TRUE(RunUntil([] { return Moru::SavePlayerMgr::Root().invadeTSList.size() == 1u; }, 200))
        << "the chest enters the save when it lands";
    // A copy of the shared pointer, not a reference into the list, so it stays valid when the
    // second record is added.
    const auto landed = Moru::SavePlayerMgr::Root().invadeTSList[0];
    EXPECT_FLOAT_EQ(landed->pos.y, 27.5f);
    EXPECT_NEAR(landed->pos.x, 4.f, 0.6f) << "about the distance to the target";
    ASSERT_TRUE(Chests()->ShowInvadeTreasure(from, Moru::TreasureType::high, target));
    ASSERT_TRUE(RunUntil([] { return Moru::SavePlayerMgr::Root().invadeTSList.size() == 2u; }, 60));
    EXPECT_EQ(Moru::SavePlayerMgr::Root().invadeTSList[1]->pos, landed->pos)
        << "stacked where the first lies";
    // Two records in the save, yet a single entity in the scene that shows their number.
    ASSERT_EQ(Chests()->invadeTSList.size(), 1u);
    EXPECT_EQ(CountOf(Chests()->invadeTSList[0].Get()), "x2");
}

// Follows one first kill through entering, winning, looting, leaving and reloading. The steps
// build on each other, so most waits are ASSERTs: going on without the fight, the chests or the
// tips would read null pointers or empty lists.
TEST_F(LandBoss, ACrownedNestBeatenInTheBossSceneDropsChestsAndLeavesCorpsesAtTheNest) {
    Start(true);
    auto records = std::make_shared<HuntRecords>();
    Moru::Port<Moru::IGameRecord>::Install(records);
    LineUpStrong();
    auto* nests = Moru::MonsterSystem::Existing();
    ASSERT_NE(nests, nullptr);
    // The count is asked first so that the index is not used for a nest that has no group yet.
    ASSERT_TRUE(RunUntil([&] { return nests->nestDic.count(0) && !nests->nestDic[0]->empty(); }, 600))
        << "nest 0 shows its group";
    // A precondition for much of what follows: the missing skip, the first-kill flags and the
    // raised crown count all depend on nest 0 not having been beaten before.
    ASSERT_TRUE(Moru::SaveMonsterMgr::Instance().IsFirstKillBoss(0)) << "nest 0 is crowned";
    ASSERT_TRUE(
        RunUntil([&] { return nests->crownEnt && nests->crownEnt->gameObject()->IsActiveInTree(); }, 300));
    // Copied as numbers, because the win changes the progression and the checks at the end compare
    // with the state before the fight.
    const int index = Progress().curHighestNestIndex, crowns = Progress().crownBossFightSuccessCount;
    const size_t corpses = Moru::SaveMeatCollectMgr::Instance().SaveData()->saveMonsterDeadLst.size();

    // The event is queued and the scene takes time to load, so nothing of the fight exists on
    // return. The wait below asks for the skill panel as well as for the fight system.
    Moru::FightScenes::Enter(framework::EventMode::Queued, this, Moru::SceneType::Boss,
                             framework::UserData(0));
    ASSERT_TRUE(RunUntil([] { return Fight() && Form(UIFormId::UISkillPanel); }, 900))
        << "scene row 50 loads";
    Frames(2);
    EXPECT_FALSE(nests->crownEnt->gameObject()->IsActiveInTree()) << "the crown hides for the fight";
    EXPECT_EQ(Fight()->nestPosId, 0);
    EXPECT_FALSE(Fight()->IsSkippable()) << "no skip on a first kill";
    EXPECT_EQ(Fight()->GetAnts()->size(), 2u);
    EXPECT_EQ(int(Fight()->GetEnemys()->size()),
              Moru::SaveMonsterMgr::Instance().GetSaveNestData(0)->monsterNum);

    // The heroes win on their trees; 2 s later the chests fall at the screen centre.
    ASSERT_TRUE(RunUntil([] { return Fight()->isFinishFight; }, 60 * 120)) << "the fight was never won";
    EXPECT_TRUE(Fight()->isFightSuccess);
    EXPECT_TRUE(Fight()->IsFirstKill());
    ASSERT_TRUE(RunUntil([] { return !Chests()->LiveFightChests().empty(); }, 120)) << "no chest fell";
    EXPECT_TRUE(TipShows("25107"));
    // Gives the chests time to finish their fall; the heights and stored positions below hold for
    // landed chests.
    Frames(90);
    auto chests = Chests()->LiveFightChests();
    // The battle camera stops once the fight is decided: the drop point is under its centre.
    engine::RayHit hit;
    // The test finds the drop point by itself, with a ray through the middle of the screen,
    // instead of asking the code that threw the chests.
    ASSERT_TRUE(engine::Physics::RayCast(
        engine::Cameras::Main()->ScreenRay({0.5f * engine::Screen::Width(), 0.5f * engine::Screen::Height()}),
        engine::Physics::kUnlimited, engine::Physics::kAllLayers, hit));
    const glm::vec3 centre = hit.point;
    for (TreasureEntity* chest : chests) {
        EXPECT_FLOAT_EQ(chest->transform()->position().y, 27.7f);
        EXPECT_EQ(chest->SaveData()->pos, chest->transform()->position()) << "the landing is stored";
        // Measured on the ground plane, because the chests rest at a fixed height that need not be
        // that of the point the ray hit.
        const float d = glm::distance(glm::vec2(chest->SaveData()->pos.x, chest->SaveData()->pos.z),
                                      glm::vec2(centre.x, centre.z));
        EXPECT_GE(d, 1.5f) << "thrown about 2 to 3 away";
        EXPECT_LE(d, 3.5f);
        EXPECT_TRUE(chest->SaveData()->isBoss);
    }
    EXPECT_TRUE(Moru::SavePlayerMgr::Root().invadeTSList.empty()) << "fight chests never enter the save";

    // A tap on a chest opens its tips; open all and receive pay every chest and leave.
    std::map<int, int> owed;
    // Sums the units per item over the chests: 2 of an item in one chest and 3 in another make 5
    // owed. This must be read before the payout, as must the bag counts below.
    for (TreasureEntity* chest : chests)
        for (const auto& [id, count] : chest->SaveData()->itemIdDic)
            owed[id] += count;
    std::map<int, int> before;
    for (const auto& [id, count] : owed)
        before[id] = Items(id);
    const glm::vec3 onScreen = engine::Cameras::Main()->WorldToScreen(chests[0]->transform()->position());
    driver->ClickAt({onScreen.x, onScreen.y});
    Moru::UITreasureTips* tips = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] { return (tips = dynamic_cast<Moru::UITreasureTips*>(Form(UIFormId::UITreasureTips))); }, 60))
        << "the tap opened no chest tips";
    EXPECT_EQ(tips->entity.Get(), chests[0]);
    EXPECT_FALSE(tips->isInvade);
    EXPECT_TRUE(tips->isBossFirstKill);
    driver->Click(tips, "BG01/Button01");
    EXPECT_TRUE(ShownAt(tips, "BG02"));
    // Counts entries, not units, and does not merge chests: 12 of one item make one cell, and the
    // same item in two chests makes two.
    size_t entries = 0;
    for (TreasureEntity* chest : chests)
        entries += chest->SaveData()->itemIdDic.size() + chest->SaveData()->debrisList.size();
    EXPECT_EQ(tips->rewardList.size(), entries) << "one cell per entry of every fight chest";
    {
        // Listening starts before the click and ends with the block, so the count covers exactly
        // this receive and the frames after it.
        Heard<Moru::ExitFightSceneEventArgs> left(*events());
        driver->Click(tips, "BG02/Button");
        Frames(3);
        EXPECT_EQ(left.Events().size(), 1u) << "receive all leaves the fight once";
    }
    for (const auto& [id, count] : owed)
        EXPECT_EQ(Items(id), before[id] + count) << "item " << id;
    EXPECT_TRUE(Chests()->treasuresList.empty());
    for (TreasureEntity* chest : chests)
        EXPECT_FALSE(chest->gameObject()->IsActiveInTree());
    // Opening everything at once is recorded a single time, however many chests it covers.
    for (const char* name : {"Hunt_Chest", "Hunt_Chest_OpenAll"})
        EXPECT_EQ(std::count(records->names.begin(), records->names.end(), name), 1) << name;
    ASSERT_TRUE(RunUntil([] { return !Fight(); }, 600)) << "the boss scene unloads";
    EXPECT_EQ(Progress().curHighestNestIndex, index + 1);
    EXPECT_EQ(Progress().crownBossFightSuccessCount, crowns + 1);
    auto nest1 = Moru::SaveMonsterMgr::Instance().GetSaveNestData(1);
    ASSERT_NE(nest1, nullptr);
    EXPECT_TRUE(nest1->isUnLock) << "the first crown win opens position 1";
    EXPECT_EQ(nest1->CD, 5);
    EXPECT_TRUE(Moru::SaveMonsterMgr::Instance().GetSaveNestData(0)->isDie);
    EXPECT_EQ(nests->nestDic.count(0), 0u);
    // The name carries the index from before the win, not the raised one: with 0 at the start it
    // is "Main_Hunt_0_Win".
    EXPECT_EQ(
        std::count(records->names.begin(), records->names.end(), Moru::Format("Main_Hunt_{0}_Win", index)),
        1);
    const auto& dead = Moru::SaveMeatCollectMgr::Instance().SaveData()->saveMonsterDeadLst;
    // Also guards the back() below, which needs at least one corpse in the list.
    ASSERT_GT(dead.size(), corpses) << "the killed monsters leave corpses";
    const glm::vec3 nestPoint = Moru::PointMgr::Existing()->GetInsectNestPoints(0);
    EXPECT_LT(glm::distance(dead.back()->pos, nestPoint), 6.f) << "at the nest";

    // Read before Restart, so the comparison shows that the value came back from the save and not
    // from memory.
    const int after = Progress().curHighestNestIndex;
    Restart();
    EXPECT_EQ(Progress().curHighestNestIndex, after);
    EXPECT_TRUE(Moru::SaveMonsterMgr::Instance().GetSaveNestData(1)->isUnLock);
}

// The kinds hold different items, so a payout from the wrong stack would show in the bag: four
// middle records of one unit each add 4 of item 1, while item 3 stays as it was.
TEST_F(LandBoss, ReceiveAllOnAnInvasionStackPaysItsKindAndLeavesTheOther) {
    Start();
    auto& saved = Moru::SavePlayerMgr::Root().invadeTSList;
    for (int k = 0; k < 4; ++k)
        saved.push_back(Saved(Moru::TreasureType::middle, {2.f, 27.5f, 3.f}, 1));
    for (int k = 0; k < 2; ++k)
        saved.push_back(Saved(Moru::TreasureType::low, {6.f, 27.5f, 3.f}, 3));
    Restart();
    Frames(30);
    ASSERT_EQ(Chests()->invadeTSList.size(), 2u);
    TreasureEntity* middle = Chests()->invadeTSList[0].Get();
    TreasureEntity* low = Chests()->invadeTSList[1].Get();
    const int pouches = Items(1), meat = Items(3);
    auto* tips =
        OpenForm<Moru::UITreasureTips>(UIFormId::UITreasureTips, engine::Ref<TreasureEntity>(middle));
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->isInvade);
    EXPECT_EQ(TextAt(tips, "BG01/Image/NumTxt"), "x4");
    EXPECT_EQ(UiDriver::SpriteOf(UiDriver::Find(tips, "BG01/Image/Icon")), "Common/icon_baoxiang_2");
    driver->Click(tips, "BG01/Button01");
    EXPECT_EQ(tips->dataLst.size(), 4u);
    {
        Heard<Moru::ExitFightSceneEventArgs> left(*events());
        driver->Click(tips, "BG02/Button");
        Frames(3);
        EXPECT_TRUE(left.Events().empty()) << "invasion chests never leave a fight";
    }
    EXPECT_EQ(Items(1), pouches + 4);
    EXPECT_EQ(Items(3), meat);
    const auto& back = Moru::SavePlayerMgr::Root().invadeTSList;
    ASSERT_EQ(back.size(), 2u);
    for (const auto& d : back)
        EXPECT_EQ(d->type, Moru::TreasureType::low);
    EXPECT_FALSE(middle->gameObject()->IsActiveInTree());
    ASSERT_EQ(Chests()->invadeTSList.size(), 1u);
    // The same entity as before, moved up to the front of the list when the middle stack went; it
    // was not built again.
    EXPECT_EQ(Chests()->invadeTSList[0].Get(), low);
    EXPECT_EQ(CountOf(low), "x2");
}

// Goes through the chests one by one, where the tests above use open all. The fight may be left
// just once, after the last chest has been paid.
TEST_F(LandBoss, SingleOpeningsPayEachFightChestAndTheLastLeavesTheFight) {
    Start();
    ASSERT_NE(Chests(), nullptr);
    engine::Rng::Seed(11);
    for (int k = 0; k < 2; ++k)
        ASSERT_TRUE(Chests()->ShowTreasure({0.f, 0.f, 0.f}, Moru::TreasureType::low, 70003));
    ASSERT_TRUE(RunUntil([] { return Chests()->LiveFightChests().size() == 2u; }, 120));
    Frames(60);
    auto chests = Chests()->LiveFightChests();
    // Twelve of one item: all go into the bag, five icons fly.
    auto& first = *chests[0]->SaveData();
    // Replaces the random items with a known amount. totalNum counts entries, so 12 units of one
    // item still make it 1.
    first.itemIdDic = {};
    first.itemIdDic[1] = 12;
    first.totalNum = 1;
    const int pouches = Items(1);
    auto* fly = Moru::GameEntry::IconFly();
    ASSERT_NE(fly, nullptr);
    // The position at which the first new flight will stand in the list, read back after the loop.
    const size_t flights = fly->Flights().size();
    // Listens across the whole loop, so its count adds up: 0 after the first chest and 1 after the
    // second.
    Heard<Moru::ExitFightSceneEventArgs> left(*events());
    for (size_t k = 0; k < chests.size(); ++k) {
        auto* tips =
            OpenForm<Moru::UITreasureTips>(UIFormId::UITreasureTips, engine::Ref<TreasureEntity>(chests[k]));
        ASSERT_NE(tips, nullptr);
        EXPECT_FALSE(ShownAt(tips, "BG01/Image/NumTxt")) << "a fight chest shows no count";
        driver->Click(tips, "BG01/Button02");
        Frames(5);
        auto* open = dynamic_cast<Moru::UITreasure*>(Form(UIFormId::UITreasure));
        ASSERT_NE(open, nullptr);
        ASSERT_EQ(open->entity.Get(), chests[k]);
        EXPECT_EQ(open->rewardList.size(),
                  chests[k]->SaveData()->itemIdDic.size() + chests[k]->SaveData()->debrisList.size());
        driver->Click(open, "BG/Button");
        Frames(3);
        EXPECT_EQ(left.Events().size(), k + 1 == chests.size() ? 1u : 0u) << "only the last chest leaves";
        // Closed by hand so that the next round opens fresh tips for its own chest.
        tips->Close(true);
        Frames(40);
    }
    // At least, not exactly, because the second chest keeps its random content and may hold the
    // same item.
    EXPECT_GE(Items(1), pouches + 12);
    ASSERT_GT(fly->Flights().size(), flights);
    // The icons are capped while the payout is not: 12 units reach the bag, but 5 icons fly.
    EXPECT_EQ(fly->Flights()[flights].iconCount, 5u);
    EXPECT_EQ(fly->Flights()[flights].assetName, "IconFlyDebris");
    EXPECT_TRUE(Chests()->treasuresList.empty());
}

} // namespace
} // namespace herotest
