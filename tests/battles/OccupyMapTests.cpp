// The occupy map form on the real content: blocks and stage nodes, the scroll to the
// current stage, the start with its stamina, the big boxes, and the enemy tips.
#include "battles/OccupyFormTestSupport.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"

namespace herotest {
namespace {

// Tests choose the progress through OpenMap and then address blocks and nodes by stage number, so
// the order of the strip and the ten-per-block layout are worked out in Block and Node alone.
class OccupyMap : public OccupyForms {
protected:
    // Stages 5 to 11 beside the authored four, their levels those of stage 1; stages 5
    // and 10 hold big boxes.
    void MoreStages() {
        // Tests call this before OpenMap, so that the form finds the files when it fills its
        // nodes. Stage 11 is included because it is the first stage of the second block.
        for (int n = 5; n <= 11; ++n)
            WriteStage(n, {101, 102, 103, 104, 105}, n == 5 || n == 10);
    }
    // Keeps the three progress fields consistent: OpenMap(11) means ten stages passed and stage 11
    // in play. It adds no frames after opening, so a test can still watch the strip load and
    // scroll.
    Moru::UIOccupy* OpenMap(int stageId, int smallLevel = 0) {
        Start();
        Occupy().stageId = stageId;
        Occupy().maxLevel = stageId - 1;
        Occupy().smallLevel = smallLevel;
        return OpenForm<Moru::UIOccupy>(UIFormId::UIOccupy);
    }
    // With two blocks, index 0 reads mapLst[1] and index 1 reads mapLst[0]. The index has to be
    // below the number of blocks, since the unsigned subtraction would wrap around.
    static Moru::UIOccupyMap* Block(Moru::UIOccupy* form, int index) {
        // The last child of the strip is block 0.
        return form->mapLst[form->mapLst.size() - 1 - size_t(index)].Get();
    }
    // Stages count from 1 and each block holds ten. Stage 10 gives block 0, slot 9, and stage 11
    // gives block 1, slot 0.
    static Moru::UIOccupyLevel* Node(Moru::UIOccupy* form, int stageId) {
        return Block(form, (stageId - 1) / 10)->levelLst[size_t((stageId - 1) % 10)].Get();
    }
    static std::string NodeText(Moru::UIOccupyLevel* node) {
        return UiDriver::TextOf(node->gameObject()->FindChild("Lv/LvTxt"));
    }
    // Both halves have to agree: the lock is shown and the unlocked content is hidden.
    static bool Locked(Moru::UIOccupyMap* block) {
        return block->gameObject()->FindChild("Lock")->IsActiveSelf() &&
               !block->gameObject()->FindChild("Unlock")->IsActiveSelf();
    }
    void LineUpTwo() {
        Owned(10101)->isFightLst = true;
        Owned(10201)->isFightLst = true;
    }
};

TEST_F(OccupyMap, ANewSaveOpensBlockZeroAsCurrentAndScrollsToStageOne) {
    auto* form = OpenMap(1);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->mapLst.size(), 2u);
    // Loading is spread over frames, so the flag is still false right after opening. The wait
    // below is bounded, so a strip that never arrives fails the test instead of hanging it.
    EXPECT_FALSE(form->isAlreadyLoad);
    ASSERT_TRUE(RunUntil([&] { return form->isAlreadyLoad; }, 200))
        << "the strip scrolls to the current stage";
    EXPECT_FALSE(Locked(Block(form, 0)));
    // isAttack marks the block that holds the stage in play; here that is the first one.
    EXPECT_TRUE(Block(form, 0)->isAttack);
    EXPECT_TRUE(Locked(Block(form, 1)));
    auto* first = Node(form, 1);
    EXPECT_EQ(NodeText(first), "1-1");
    EXPECT_TRUE(first->isFighting);
    EXPECT_TRUE(first->gameObject()->FindChild("Fighting")->IsActiveSelf());
    EXPECT_TRUE(first->gameObject()->FindChild("Image/Fight")->IsActiveSelf());
    // The node stands at the form's origin once the strip has moved.
    const glm::vec3 at = form->transform()->WorldToLocal(first->transform()->position());
    // Half a unit of tolerance allows for the rounding of the scroll position.
    EXPECT_NEAR(at.x, 0.f, 0.5f);
    EXPECT_NEAR(at.y, 0.f, 0.5f);
    // World 1's block holds all ten stages.
    for (int s = 2; s <= 10; ++s)
        EXPECT_EQ(NodeText(Node(form, s)), std::to_string(s) + "-1");
    EXPECT_FALSE(log->Contains("阶段文件不存在"));
}

// With stage 11 in play every stage of block 0 is passed, so each of its nodes has to end up
// defeated, showing its full five levels and not tappable.
TEST_F(OccupyMap, APassedBlockFillsOneNodePerFrameGreyedWithItsLevelCounts) {
    MoreStages();
    auto* form = OpenMap(11);
    ASSERT_NE(form, nullptr);
    auto* block = Block(form, 0);
    EXPECT_FALSE(block->isAttack);
    EXPECT_TRUE(Block(form, 1)->isAttack);
    // A node counts as filled once it has its stage data. The comparison adds 0 or 1 for each
    // node.
    auto filled = [&] {
        int n = 0;
        for (auto& node : block->levelLst)
            n += node->stageData != nullptr;
        return n;
    };
    ASSERT_TRUE(RunUntil([&] { return filled() > 0; }, 100));
    int last = filled();
    // Steps a single frame at a time, because a larger step could hide two nodes filled together.
    // A frame that fills nothing is allowed; a count that falls ends the test.
    while (last < 10) {
        Frames(1);
        const int now = filled();
        EXPECT_LE(now - last, 1) << "one node per frame";
        ASSERT_TRUE(now > last || now == last);
        last = now;
        // Ends the loop if filling stalls, since the loop condition alone would then never become
        // false.
        if (engine::Time::frame > 100000) break;
    }
    Frames(5);
    for (int s = 1; s <= 10; ++s) {
        auto* node = Node(form, s);
        EXPECT_TRUE(node->isDefeat) << s;
        EXPECT_EQ(NodeText(node), std::to_string(s) + "-5");
        EXPECT_FALSE(node->IconButton()->interactable()) << s;
    }
}

// Tests the boundary from below: stage 10 is still slot 9 of block 0, so the next block stays
// locked. The test with stage 11 covers the other side, where block 1 is the current one.
TEST_F(OccupyMap, BlockOneStaysLockedUntilStageEleven) {
    MoreStages();
    auto* form = OpenMap(10);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(Locked(Block(form, 1)));
    EXPECT_FALSE(Locked(Block(form, 0)));
}

// Runs one request through a refusal at zero stamina and then a start on the last point. Two
// passed levels make the node read 1-3, and its request holds the enemies of that third level.
TEST_F(OccupyMap, AStartSpendsOneStaminaAndEntersAfterTheFlashAndNoneLeftIsRefused) {
    auto* form = OpenMap(1, 2);
    ASSERT_NE(form, nullptr);
    LineUpTwo();
    Frames(5);
    auto* node = Node(form, 1);
    EXPECT_EQ(NodeText(node), "1-3");
    node->IconButton()->OnClick().Invoke();
    Frames(2);
    auto request = LastRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->enemyDataLst.size(), 4u) << "the third level's three melee soldiers and one ranged";
    Occupy().stamina = 0;
    Heard<Moru::EnterFightEventArgs> entered(*events());
    request->callBack(1);
    Frames(2);
    EXPECT_TRUE(TipShows("25155"));
    EXPECT_EQ(Occupy().stamina, 0) << "none left: refused, nothing spent";
    // A full second is longer than the delay of an accepted start, so an entry that was merely
    // late would still be noticed.
    GameSeconds(1.f);
    EXPECT_TRUE(entered.Events().empty());

    Occupy().stamina = 1;
    // Both calls happen in the same frame, before the flash has ended. Stamina stops at 0, and the
    // single event further down shows that the second call did not enter another battle.
    request->callBack(1);
    request->callBack(1);
    EXPECT_EQ(Occupy().stamina, 0) << "the last point, once";
    EXPECT_EQ(TextAt(form, "TopPanel/Stamina/Txt"), "0/10");
    // The countdown appears as soon as stamina is below its limit of 10.
    EXPECT_TRUE(ShownAt(form, "TopPanel/TimeTxt"));
    GameSeconds(0.3f);
    EXPECT_TRUE(entered.Events().empty()) << "the stamina text flashes first";
    // Together with the step before this makes 0.5 game seconds, so the battle has to be entered
    // between 0.3 and 0.5 seconds after the start.
    GameSeconds(0.2f);
    ASSERT_EQ(entered.Events().size(), 1u);
    EXPECT_EQ(entered.Events()[0].sceneType, Moru::SceneType::Occupy);
    EXPECT_TRUE(SceneAsked("Level03-Occupy"));
}

TEST_F(OccupyMap, StaminaComesBackAPointPerWaitWhileTheFormIsOpen) {
    auto* form = OpenMap(1);
    ASSERT_NE(form, nullptr);
    // Puts the save in the middle of a wait, one point short of the limit and two seconds from the
    // next one. The point that arrives fills the bar, so the cooldown ends and the countdown is
    // hidden instead of starting again.
    Occupy().stamina = 9;
    Occupy().isCD = true;
    Occupy().finishTime = Moru::GameDataUtils::GetCurDayTotalSecondsDouble() + 2;
    Frames(2);
    EXPECT_EQ(TextAt(form, "TopPanel/TimeTxt"), "00:02");
    Seconds(2.1f);
    EXPECT_EQ(Occupy().stamina, 10);
    EXPECT_FALSE(Occupy().isCD);
    EXPECT_FALSE(ShownAt(form, "TopPanel/TimeTxt"));
    EXPECT_EQ(TextAt(form, "TopPanel/Stamina/Txt"), "10/10");
}

// The chest uses the same save fields as the one on the war form, so offlineCount is the measure
// here too. The second tap falls within the cooldown and must open no further reward form.
TEST_F(OccupyMap, ItsChestClaimsTheTerritoryTreasureOnceUntilItCoolsDown) {
    auto* form = OpenMap(1);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(ShownAt(form, "BG/Treasure/timeTxt"));
    Tap(form, "BG/Treasure/Icon");
    Frames(2);
    Tap(form, "BG/Treasure/Icon");
    Frames(2);
    EXPECT_EQ(Occupy().offlineCount, 1);
    EXPECT_TRUE(Occupy().isTsCD);
    EXPECT_TRUE(ShownAt(form, "BG/Treasure/timeTxt"));
    EXPECT_EQ(OpeningsOf("UIReward").size(), 1u);
}

TEST_F(OccupyMap, AStartWithoutHeroesShowsItsTipAndSpendsNothing) {
    auto* form = OpenMap(1);
    ASSERT_NE(form, nullptr);
    // Calls the form's start directly. The hero check has to come before the spending, which is
    // why stamina must still be 10 after the refusal.
    form->OnClick(Moru::SceneType::Occupy);
    Frames(2);
    EXPECT_TRUE(TipShows("25128"));
    EXPECT_EQ(Occupy().stamina, 10);
}

// Stage 6 is in play, so the box of stage 5 can be claimed while the box of stage 10 can only be
// looked at.
TEST_F(OccupyMap, BigBoxesPayOnceTheirStageIsPassed) {
    MoreStages();
    auto* form = OpenMap(6);
    ASSERT_NE(form, nullptr);
    Frames(20);
    auto& bag = Moru::SaveBagMgr::Instance();
    struct Case {
        int stage;
        const char* eggs;
        const char* honey;
        bool claimable;
    };
    // The closed box comes first and leaves the loop early. The claim comes last, so the one
    // reward form counted at the end belongs to it.
    for (const Case c : {Case{10, "x5", "x456", false}, Case{5, "x4", "x300", true}}) {
        SCOPED_TRACE(c.stage);
        auto* node = Node(form, c.stage);
        ASSERT_TRUE(node->TreasureButton()->gameObject()->IsActiveSelf());
        // The entry exists with false before the claim; at() would throw if the form had not added
        // the stage.
        EXPECT_EQ(Occupy().treasureDic.at(c.stage), false);
        node->TreasureButton()->OnClick().Invoke();
        EXPECT_TRUE(ShownAt(form, "TreasureTips"));
        EXPECT_EQ(TextAt(form, "TreasureTips/BG/Reward01/NumTxt"), c.eggs);
        EXPECT_EQ(TextAt(form, "TreasureTips/BG/Reward02/NumTxt"), c.honey);
        EXPECT_EQ(UiDriver::Interactable(UiDriver::Find(form, "TreasureTips/BG/Button")), c.claimable);
        if (!c.claimable) {
            Tap(form, "TreasureTips/Close");
            continue;
        }
        // The bag may not hold item 401 yet, in which case counting starts at 0.
        const int honey = bag.GetItem(401, false) ? bag.GetItem(401, false)->Num : 0;
        // Special eggs go to the hatch stock.
        auto& stock = Moru::SaveSpecialAntHatchInfoMgr::Instance().SaveData()->nums[0];
        // stock is a reference into the save and eggs is a copy taken before the tap, so their
        // difference afterwards is what the claim added.
        const int eggs = stock;
        Tap(form, "TreasureTips/BG/Button");
        Frames(3);
        EXPECT_EQ(bag.GetItem(401, false)->Num - honey, 300);
        EXPECT_EQ(stock - eggs, 4);
        EXPECT_TRUE(Occupy().treasureDic.at(c.stage));
        EXPECT_FALSE(ShownAt(form, "TreasureTips"));
        // The node's box has to go dead after paying, so that the reward cannot be claimed twice.
        EXPECT_FALSE(node->TreasureButton()->interactable());
        auto rewards = OpeningsOf("UIReward");
        ASSERT_EQ(rewards.size(), 1u);
        const auto& items = (*std::any_cast<std::shared_ptr<Moru::UIRewardData>>(&rewards[0].data))->itemDic;
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items.begin()->first, 401) << "honeydew first, then the eggs";
    }
}

TEST_F(OccupyMap, NodesWithoutALevelShowTheirStageAndCannotBeTapped) {
    WriteStage(2, {});    // no level nodes at all
    WriteStage(3, {399}); // a level asset that is missing
    auto* form = OpenMap(2);
    ASSERT_NE(form, nullptr);
    Frames(20);
    auto* empty = Node(form, 2);
    EXPECT_TRUE(empty->gameObject()->IsActiveSelf());
    // Without any level there is no second number to show. Stage 3 does list a level, so its node
    // reads 3-1 although the asset behind it cannot be loaded.
    EXPECT_EQ(NodeText(empty), "2");
    EXPECT_FALSE(empty->IconButton()->interactable());
    auto* missing = Node(form, 3);
    EXPECT_TRUE(missing->gameObject()->IsActiveSelf());
    EXPECT_EQ(NodeText(missing), "3-1");
    EXPECT_EQ(UiDriver::SpriteOf(missing->IconButton()->gameObject()), "");
    EXPECT_FALSE(missing->IconButton()->interactable());
    EXPECT_TRUE(log->Contains("文件不存在 nodeId;399, stageId：3"));
    // Raises the click events directly rather than tapping, and still expects no request from
    // nodes that have no level.
    missing->IconButton()->OnClick().Invoke();
    empty->IconButton()->OnClick().Invoke();
    Frames(2);
    EXPECT_EQ(LastRequest(), nullptr);
}

// ---------------------------------------------------------------- tips

TEST_F(OccupyMap, TipsListHeroesBossThenSoldiersAndCompareBothSides) {
    auto* form = OpenMap(1);
    ASSERT_NE(form, nullptr);
    Moru::LevelData level;
    level.levelId = 1;
    // The star numbers fall into three tiers of five, which the star check further down relies on:
    // 3 stays 3 stars, 7 - 5 leaves 2 diamonds and 13 - 10 leaves 3 super diamonds.
    for (auto [id, star] : {std::pair{10101, 3}, std::pair{10201, 7}, std::pair{10301, 13}}) {
        Moru::SpecialAntData hero;
        hero.Id = id;
        hero.lv = 9;
        hero.starNum = star;
        hero.atk = "20_0";
        hero.hp = "100_0";
        level.specialAntDataLst.push_back(hero);
    }
    Moru::BossInsectData boss;
    boss.Id = 2;
    boss.atk = "50_0";
    level.bossInsectDataLst.push_back(boss);
    // Two ranged soldiers come first and two melee ones after them, so entries 4 and 7 of the list
    // show one icon of each kind. Three heroes, one boss and four soldiers make the eight entries
    // expected below.
    for (int k = 0; k < 4; ++k) {
        Moru::SoldierData soldier;
        soldier.antType = k < 2 ? Moru::AntType::Remote : Moru::AntType::Short;
        soldier.atk = "3_0";
        level.soldierDataLst.push_back(soldier);
    }
    // Own side: a healthy and an injured line-up hero, a healthy card unit.
    auto healthy = Owned(10101);
    healthy->isFightLst = true;
    auto hurt = Owned(10201);
    hurt->isFightLst = true;
    // The record is tied to its hero by serial number, and its injured state takes that hero out
    // of the own power. The healthy hero has no record here and still counts.
    auto fighter = std::make_shared<Moru::SaveOccupyAntInfo>();
    fighter->id = hurt->serialId;
    fighter->healthState = Moru::HealthState::Injured;
    Occupy().specialInfoLst = {fighter};
    // A card unit carries its own numbers in the record, so its power is taken from there and not
    // from a hero of the roster.
    auto card = std::make_shared<Moru::SaveOccupyAntInfo>();
    card->ATK = Moru::IdleNum(5.f, 0);
    card->HP = Moru::IdleNum(50.f, 0);
    Occupy().cardAntInfoLst = {card};

    auto stage = std::make_shared<Moru::StageData>();
    // Stage 1 is in play, so tips for stage 2 have to show a start button that is greyed out.
    stage->stageId = 2;
    form->OpenTips(stage, level, 1);
    Frames(2);
    auto* tips = form->tips.Get();
    ASSERT_EQ(tips->insectLst.size(), 8u);
    auto icon = [&](size_t i) {
        return UiDriver::SpriteOf(tips->insectLst[i]->gameObject()->FindChild("Icon"));
    };
    EXPECT_EQ(icon(0), Moru::OccupyCommon::RowOf<Moru::Rows::DRSpecialAnt>(10101)->IconName());
    EXPECT_EQ(icon(3), Moru::OccupyCommon::RowOf<Moru::Rows::DRInsectNest>(2)->IconName02());
    EXPECT_EQ(icon(4), "Occupy/Card/icon_yuanchengbingyi_1");
    EXPECT_EQ(icon(7), "Occupy/Card/icon_jinchengbingyi_1");
    auto* grid = tips->grid.Get();
    auto* layout = grid->Get<engine::GridLayout>();
    const float parent = grid->Get<engine::RectTransform>()->ParentRect().width;
    // Eight entries make the strip three columns wider than its parent, each column being a cell
    // plus its spacing.
    EXPECT_FLOAT_EQ(grid->Get<engine::RectTransform>()->rect().width,
                    parent + 3 * (layout->cellSize.x + layout->spacing.x));

    // Enemy power: every entry of the three groups, the four soldiers included.
    auto ce = [](const Moru::InsectData& e) {
        // Number fields left unset above, such as the boss's defence, count as zero instead of
        // being parsed.
        auto big = [](const std::string& t) { return t.empty() ? Moru::IdleNum() : Moru::IdleNum(t); };
        return Moru::EquationUtility::GetCE(big(e.atk), big(e.def), big(e.hp));
    };
    Moru::IdleNum enemies = ce(boss);
    for (const auto& hero : level.specialAntDataLst)
        enemies = enemies + ce(hero);
    const Moru::IdleNum withoutSoldiers = enemies;
    for (const auto& soldier : level.soldierDataLst)
        enemies = enemies + ce(soldier);
    // The form shows a shortened number. If the soldiers' share vanished in that shortening, the
    // next check would pass without them, so the two texts have to differ first.
    ASSERT_NE(enemies.ToString(), withoutSoldiers.ToString());
    EXPECT_EQ(TextAt(form, "Tips/CETxt02"), enemies.ToString());
    // The injured hero is left out of this sum although his line-up flag is set.
    const Moru::IdleNum own = Moru::EquationUtility::GetCE(healthy->ATK, healthy->DEF, healthy->HP) +
                              Moru::EquationUtility::GetCE(card->ATK, card->DEF, card->HP);
    EXPECT_EQ(TextAt(form, "Tips/CETxt01"), own.ToString());
    // Stage 2 is not the current one: its start is grey and does nothing.
    EXPECT_FALSE(UiDriver::Interactable(UiDriver::Find(form, "Tips/Button")));
    EXPECT_FLOAT_EQ(UiDriver::Find(form, "Tips/Button/Text")->Get<engine::Text>()->color.w, 0.5f);

    // Stars: 3 stars, 2 diamonds, 3 super diamonds; 81 lights all, 0 none.
    auto lit = [&](Moru::UIOccupyInsect* entry) {
        int n = 0;
        auto* row = entry->gameObject()->FindChild("starGrid");
        for (size_t i = 0; i < row->transform()->ChildCount(); ++i)
            n += row->transform()->Child(i)->gameObject()->IsActiveSelf();
        return std::pair{n, UiDriver::SpriteOf(row->transform()->Child(0)->gameObject())};
    };
    EXPECT_EQ(lit(tips->insectLst[0].Get()), (std::pair{3, std::string("SpecialAnt/icon_xingxing")}));
    EXPECT_EQ(lit(tips->insectLst[1].Get()), (std::pair{2, std::string("SpecialAnt/icon_zuanshi")}));
    EXPECT_EQ(lit(tips->insectLst[2].Get()), (std::pair{3, std::string("SpecialAnt/icon_chaojizuanshi")}));
    EXPECT_FALSE(tips->insectLst[3]->gameObject()->FindChild("starGrid")->IsActiveSelf())
        << "a boss has no stars";
    // Beyond the last tier the count is held at the five children of the row.
    tips->insectLst[0]->SetStarNum(81);
    EXPECT_EQ(lit(tips->insectLst[0].Get()).first, 5);
    tips->insectLst[0]->SetStarNum(0);
    EXPECT_EQ(lit(tips->insectLst[0].Get()).first, 0);

    // Fewer enemies next time: the surplus goes from the front.
    Moru::LevelData small;
    small.soldierDataLst.resize(2);
    // The last entry is remembered before the list shrinks from eight to two. Finding the same
    // object at the end proves that entries are reused and that the six surplus ones came off the
    // front.
    auto keep = tips->insectLst.back();
    form->OpenTips(stage, small, 1);
    ASSERT_EQ(tips->insectLst.size(), 2u);
    EXPECT_EQ(tips->insectLst.back().Get(), keep.Get());
}

TEST_F(OccupyMap, UnlockFadesTheCoversAndDrawsThemApart) {
    auto* form = OpenMap(1);
    ASSERT_NE(form, nullptr);
    auto* block = Block(form, 1);
    auto cover = [&](const char* name) {
        return block->gameObject()->FindChild(std::string("Lock/Image/") + name);
    };
    // Taken before the unlock, because the covers' end positions are measured from the block's own
    // x: 600 to each side.
    const float x = block->transform()->position().x;
    block->Unlock();
    // The movement and the fade both have to be finished within this time, as the checks expect
    // their end values.
    GameSeconds(2.1f);
    EXPECT_NEAR(cover("Right_Img")->transform()->position().x, x + 600.f, 0.01f);
    EXPECT_NEAR(cover("Left_Img")->transform()->position().x, x - 600.f, 0.01f);
    for (const char* name : {"Center_Img", "Right_Img", "Left_Img"})
        EXPECT_FLOAT_EQ(cover(name)->Get<engine::Image>()->color.w, 0.f) << name;
}

TEST_F(OccupyMap, RewardTipsListTheRewardsAndShowTheMessageTapped) {
    Start();
    // The child widgets that the component and the checks below look up by path. The panel itself
    // carries the button that closes it.
    static constexpr Moru::WidgetPath paths[] = {{"Grid", Moru::WidgetKind::Rect},
                                                 {"Award", Moru::WidgetKind::Rect},
                                                 {"Award/Icon", Moru::WidgetKind::Button},
                                                 {"Award/NumTxt", Moru::WidgetKind::Text},
                                                 {"Msg/MsgTxt", Moru::WidgetKind::Text}};
    engine::GameObject* panel =
        Place(TreeOf("AwardTips", {"Image", "Button"}, {std::begin(paths), std::end(paths)}));
    auto* tips = panel->AddComponent<Moru::UIOccupyAwardTips>();
    auto reward = [](int id, const char* msg, int count) {
        Moru::PassReward r;
        r.itemId = id;
        r.msg = msg;
        r.count = count;
        return r;
    };
    // The first opening leaves a cell behind. The second one has to replace it, which gives two
    // cells and not three.
    tips->OpenTips({reward(100, "old", 1)});
    Frames(1);
    tips->OpenTips({reward(100, "first", 2), reward(101, "second", 1)});
    Frames(1);
    engine::Transform* grid = panel->FindChild("Grid")->transform();
    ASSERT_EQ(grid->ChildCount(), 2u) << "the old cells are gone";
    // The first reward's message is shown without a tap; tapping another cell's icon replaces it.
    EXPECT_EQ(UiDriver::TextOf(panel->FindChild("Msg/MsgTxt")), "first");
    EXPECT_EQ(UiDriver::TextOf(grid->Child(0)->gameObject()->FindChild("NumTxt")), "x2");
    EXPECT_EQ(UiDriver::SpriteOf(grid->Child(1)->gameObject()->FindChild("Icon")),
              Moru::OccupyCommon::RowOf<Moru::Rows::DRItem>(101)->Icon());
    grid->Child(1)->gameObject()->FindChild("Icon")->Get<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(UiDriver::TextOf(panel->FindChild("Msg/MsgTxt")), "second");
    panel->Get<engine::Button>()->OnClick().Invoke();
    EXPECT_FALSE(panel->IsActiveSelf());
}

} // namespace
} // namespace herotest
