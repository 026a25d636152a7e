// The buff cards of the run: the keeper's pick, search, start and trigger kinds; the stat,
// revive and recovery cards; the timed cards as they count; the splash, the summons and
// the hit hook called directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include <glm/geometric.hpp>

#include "battles/adventure/AdventureTestSupport.h"
#include "battles/cards/HitCards.h"
#include "battles/cards/RecoveryCards.h"
#include "battles/cards/StatCards.h"
#include "battles/cards/TimedCards.h"
#include "combat/CombatPorts.h"
#include "combat/fighters/DamageStep.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "heroes/battle/HeroSkills.h"
#include "core/Port.h"
#include "engine/Rng.h"
#include "shell/scenes/FightScenes.h"

namespace adventuretest {
namespace {

using Moru::AttributeType;
using Moru::LevelCardAwardType;

// Drives the buff cards of an adventure run and reads their effect as attribute entries, health,
// shields or shown effects. A test writes its card rows, starts a calm level with three heroes,
// then makes cards either with CreateCard or through PickCard, which also leaves a record in the
// save. The two ways differ: a card of kind None counts once when made and once more when picked.
// Rows must stand before the card that names them is made, and heroes can be looked up once the
// run has started. Tests over a table of cases rebuild the fixture for each case, so pointers from
// one case must not reach the next.
class AdventureCards : public AdventureTest {
protected:
    // Level 1 of a run with a remote, a melee and a garrison hero in the slots: nobody
    // fights until the start button, and the enemies wait at point 1.
    void StartCalm() {
        Roster(RareRemote, 1);
        Roster(RareShort, 2);
        Roster(RareGarrison, 3);
        adventure->level = 1;
        adventure->startQuality = Moru::QualityType::Epic;
        // Slot number to hero id. These three ids are the ones the tests later pass to Hero, one
        // for each group a card can aim at.
        adventure->arrangeInfoDic = {{1, RareRemote}, {2, RareShort}, {3, RareGarrison}};
        StartRun();
        // A failed ASSERT in a helper returns from the helper alone; the calling test carries on
        // with the failure recorded, so the first failure reported is the one to read.
        ASSERT_EQ(run->AntLst->size(), 3u);
    }
    // The offer form's pick of a buff card.
    void PickCard(int skillId) {
        auto offer = Offer(LevelCardAwardType::skillBuff, skillId);
        offer.lv = 1;
        // The record goes into the save as the pick itself would leave it. Init makes cards from
        // this list, so RestartScene would bring back no card without this line.
        adventure->cardLst.push_back(offer.CopyToSaveCardInfo());
        cards->GetCard(offer);
    }
    // Searches by the hero's row id, not by its instance id, and returns the first match. With two
    // heroes of one row it gives the earlier in the list; with none standing it gives null, so
    // StartCalm has to come first.
    Moru::SpecialAntBaseEntity* Hero(int id) const {
        for (auto* h : Heroes())
            if (h->Info()->Id == id) return h;
        return nullptr;
    }
    // Reads the share one card row has put on one attribute of a unit. The result -1 means that
    // the row has no entry, which keeps it apart from an entry of 0, a value a card can really
    // write.
    static float Entry(InsectBaseEntity* u, AttributeType kind, int skillId) {
        const auto* map = u->m_InsectBaseData->AddMap(kind);
        auto it = map->find(skillId);
        return it == map->end() ? -1.f : it->second;
    }
    // The scene left and entered again: the run and its cards come back from the save.
    void RestartScene() {
        // Hero and card pointers taken before this call belong to the run that is left. Look them
        // up again afterwards with Hero or GetCard.
        Moru::FightScenes::Leave(framework::EventMode::Now, nullptr, CampType::Enemy);
        for (const char* name : {"PointFight", "Main Camera", "OccupyCardSystem", "AdventureFight"})
            if (auto* o = engine::Query::FindByName(name)) engine::Destroy(o);
        Frames(2);
        StartRun();
    }
    int EffectsOf(int id) const { return int(Shown("Effect", id).size()); }
};

// ---------------------------------------------------------------- the keeper

TEST_F(AdventureCards, APickMakesALevelOneCardTheSearchIsByExactClassAndOnlyWhileActive) {
    Cards({CardRow(3001, "CardUpATKA", "None", "Rare", "5|7|9"),
           CardRow(3002, "CardSpatter", "None", "Epic", "1")});
    StartCalm();
    EXPECT_TRUE(cards->IsInit());
    // Idle, the keeper holds cards but finds none by class.
    cards->CleanAllCard();
    cards->CreateCard(3002, 1);
    EXPECT_EQ(cards->GetCard<Moru::CardSpatter>(), nullptr);
    // Drops the card made while idle. Init appends to the list and does not empty it, so without
    // this clean the size check after the pick would count two cards.
    cards->CleanAllCard();
    cards->Init();
    PickCard(3001);
    ASSERT_EQ(cards->cardLst.size(), 1u);
    EXPECT_EQ(cards->cardLst[0]->lv, 1) << "level 1 whatever the offer carries";
    // GetCard has three forms: with an offer it takes the pick, with a number it finds a held card
    // by its row id, and with a type it searches by exact class.
    EXPECT_EQ(cards->GetCard(3001), cards->cardLst[0].get());
    EXPECT_NE(cards->GetCard<Moru::CardUpATKA>(), nullptr);
    EXPECT_EQ(cards->GetCard<Moru::CardBaseUp>(), nullptr) << "a derived class does not match its base";
    EXPECT_EQ(cards->GetCard<Moru::CardSpatter>(), nullptr);
    cards->CleanAllCard();
    EXPECT_FALSE(cards->IsInit());
    EXPECT_TRUE(cards->cardLst.empty());
    EXPECT_EQ(cards->GetCard<Moru::CardUpATKA>(), nullptr);
}

TEST_F(AdventureCards, AnUnknownClassOrRowMakesNoCardAndIsLogged) {
    // The capture has to exist before the rows are used, since the checks at the end look for
    // messages logged on the way.
    engine::LogCapture captured;
    Cards({CardRow(3001, "CardFromElsewhere", "None", "Rare", "5")});
    StartCalm();
    EXPECT_EQ(cards->CreateCard(3001, 1), nullptr);
    EXPECT_EQ(cards->CreateCard(4242, 1), nullptr);
    // The same unknown row through the pick: the save gets its record from the helper, yet the
    // keeper's list must stay empty.
    PickCard(4242);
    EXPECT_TRUE(cards->cardLst.empty());
    EXPECT_TRUE(captured.Contains("row 3001 names \"CardFromElsewhere\""));
    EXPECT_TRUE(captured.Contains("has no row 4242"));
}

TEST_F(AdventureCards, TheRegistryHoldsTheThirtySixNamesOfTheCardRows) {
    // Every card row of the game's own table names a registered class.
    FillFromGame<Moru::Rows::DRSpecialAntSkill>("SpecialAntSkill");
    StartCalm();
    int made = 0;
    for (const auto* row : Moru::DTSpecialAntSkillMgr::Instance().GetDataAll())
        if (row->LevelCardAwardType() == LevelCardAwardType::skillBuff && !row->CardClassName().empty()) {
            SCOPED_TRACE(row->CardClassName());
            EXPECT_NE(cards->CreateCard(row->Id(), 1), nullptr);
            ++made;
        }
    // A lower bound on the rows that made a card, so the loop cannot pass by matching nothing. It
    // counts rows, while the next check counts registered names exactly; registering another class
    // means changing that number.
    EXPECT_GE(made, 34);
    EXPECT_EQ(Moru::OccupyCardTypes::Get().Names().size(), 36u);
}

TEST_F(AdventureCards, AShortListGivesItsLastEntryAndATextThatIsNoNumberZero) {
    engine::LogCapture captured;
    Cards({CardRow(3001, "CardUpCrit", "FightStart", "Rare", "5|8"),
           CardRow(3002, "CardUpCrit", "FightStart", "Rare", "x")});
    StartCalm();
    auto* hero = Hero(RareShort);
    // Level 3 on the list 5|8 runs past its end, so the last entry, 8, is taken.
    cards->CreateCard(3001, 3);
    cards->CreateCard(3002, 1);
    EXPECT_FLOAT_EQ(Entry(hero, AttributeType::Crit, 3001), 8.f);
    // Zero and not -1: the unreadable text still lets the card be made and write its entry, with a
    // share of 0.
    EXPECT_FLOAT_EQ(Entry(hero, AttributeType::Crit, 3002), 0.f);
    EXPECT_TRUE(captured.Contains("row 3001 cell Value has no entry for level 3"));
    EXPECT_TRUE(captured.Contains("row 3002 cell Value level 1: \"x\" is not a number"));
}

// A per-level cell read in place: empty pieces skipped, blanks trimmed, a level outside
// the list takes the last entry (logged), an empty cell gives none.
TEST_F(AdventureCards, PerLevelEntriesSkipEmptyPiecesAndTrimBlanks) {
    engine::LogCapture captured;
    Cards({CardRow(3001, "CardUpCrit", "FightStart", "Rare", " 5 ||8.5 |"),
           CardRow(3002, "CardUpCrit", "FightStart", "Rare", ""),
           CardRow(3003, "CardUpCrit", "FightStart", "Rare", " | ")});
    using Moru::HeroSkills::Cell;
    // A value of nullopt stands for a cell that gives no number at that level, which differs from
    // the card itself, where the same failure ends as a share of 0.
    struct Case {
        int row, level;
        std::optional<float> value;
    };
    // Row 3001 splits into " 5 ", "", "8.5 " and "". The empty pieces drop out and leave 5 for
    // level 1 and 8.5 for level 2; levels 0 and 3 lie outside and both give 8.5. Row 3003 splits
    // into two blanks, which are not empty before trimming: they count as entries and then fail as
    // numbers, so its log line differs from that of the empty cell in row 3002.
    const Case cases[] = {{3001, 1, 5.f},         {3001, 2, 8.5f},         {3001, 0, 8.5f},
                          {3001, 3, 8.5f},        {3002, 1, std::nullopt}, {3003, 1, std::nullopt},
                          {3003, 2, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " level " << c.level);
        EXPECT_EQ(Moru::HeroSkills::LevelFloat(c.row, Cell::Value, c.level), c.value);
    }
    EXPECT_EQ(Moru::HeroSkills::LevelEntry(3001, Cell::Value, 2), std::optional<std::string>("8.5"));
    EXPECT_TRUE(captured.Contains("row 3001 cell Value has no entry for level 0"));
    EXPECT_TRUE(captured.Contains("row 3001 cell Value has no entry for level 3"));
    EXPECT_TRUE(captured.Contains("row 3002 cell Value is empty"));
    EXPECT_TRUE(captured.Contains("row 3003 cell Value level 2: \"\" is not a number"));
}

TEST_F(AdventureCards, InitBringsBackTheSavedBuffCardsAndAppends) {
    Cards({CardRow(3001, "CardUpCrit", "None", "Rare", "5|7|9")});
    Moru::SaveCardInfo buff;
    buff.cardAwardType = LevelCardAwardType::skillBuff;
    buff.Id = 3001;
    buff.lv = 2;
    // Copied from the buff record so that id and level agree and the award type alone decides
    // which record makes a card.
    Moru::SaveCardInfo hero = buff;
    hero.cardAwardType = LevelCardAwardType::specialAnt;
    adventure->cardLst = {std::make_shared<Moru::SaveCardInfo>(buff),
                          std::make_shared<Moru::SaveCardInfo>(hero)};
    StartCalm();
    ASSERT_EQ(cards->cardLst.size(), 1u) << "a won unit's record makes no card";
    EXPECT_EQ(cards->cardLst[0]->lv, 2);
    // Level 2 of 5|7|9 is 7, applied once: a card from the save gets its creation share without
    // the extra use of a pick.
    EXPECT_FLOAT_EQ(Entry(Hero(RareShort), AttributeType::Crit, 3001), 7.f);
    cards->Init();
    EXPECT_EQ(cards->cardLst.size(), 2u) << "a second Init without a clean makes them twice";
}

struct KindCase {
    const char* kind;
    int atStart, atFinish; // uses by one fight start and one won level
};

TEST_F(AdventureCards, EachTriggerKindActsAtItsMoment) {
    const std::vector<KindCase> cases = {
        {"None", 0, 0}, {"FightStart", 1, 0}, {"ResetFightStart", 1, 0}, {"FightFinish", 0, 1}, {"CD", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The test framework sets the fixture up once per test, so each case tears it down and
        // builds it anew by hand. The order leaves it standing after the last case for the
        // framework's own TearDown. Keep the pair together, or entries of one case would leak into
        // the next.
        TearDown();
        SetUp();
        Cards({CardRow(3001, "CardUpCrit", c.kind, "Rare", "5")});
        StartCalm();
        auto* hero = Hero(RareShort);
        cards->CreateCard(3001, 1);
        const float made = Entry(hero, AttributeType::Crit, 3001);
        EXPECT_FLOAT_EQ(made, 5.f) << "a stat card applies its bonus when it is made";
        cards->FightStart();
        // With kind FightStart the entry goes 5, 10, 10 over making, start and finish; with
        // FightFinish it goes 5, 5, 10. None and CD stay at 5, as neither call uses them.
        EXPECT_FLOAT_EQ(Entry(hero, AttributeType::Crit, 3001), made + 5.f * float(c.atStart));
        cards->FightFinish();
        EXPECT_FLOAT_EQ(Entry(hero, AttributeType::Crit, 3001), made + 5.f * float(c.atStart + c.atFinish));
    }
}

TEST_F(AdventureCards, OnlyCountdownCardsAreSteppedAndAWonLevelDropsAPendingStrike) {
    // A shield card whose row says FightStart never counts down to its shields.
    Cards({CardRow(3001, "CardMaxHPShield", "FightStart", "Epic", "30"),
           CardRow(3002, "CardSkyfire", "CD", "Legend", "10", "20")});
    StartCalm();
    cards->CreateCard(3001, 1);
    // One second past the 15 s after which a countdown shield card gives its shields, so an empty
    // list shows that this card was not stepped.
    Seconds(16.f);
    auto* shield = cards->GetCard<Moru::CardMaxHPShield>();
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(shield->shieldDic.empty());

    cards->CreateCard(3002, 1);
    // The effect is up on a later frame; its strike waits 0.3 s on a card timer.
    ASSERT_TRUE(runtime->RunUntil([&] { return EffectsOf(Moru::CardSkyfire::EffectId) == 1; }, 30, kStep));
    cards->FightFinish();
    // Longer than the strike's 0.3 s wait, so a timer that outlived the level would have hurt
    // somebody by now, and far short of the card's next strike.
    Seconds(0.5f);
    for (auto* enemy : Side(run->EnemyLst))
        EXPECT_FLOAT_EQ(Health(enemy), 1.f) << "the strike's timer went with the won level";
}

// ---------------------------------------------------------------- stat cards

TEST_F(AdventureCards, AStatCardPickedOnceGivesTwoSharesAndOneAfterARestart) {
    Cards({CardRow(3001, "CardUpATKA", "None", "Rare", "5|7|9")});
    StartCalm();
    auto* hero = Hero(RareShort);
    EXPECT_EQ(hero->m_InsectBaseData->ATK(), IdleNum(100.f, 0));
    // The creation gives 5 and the pick's use another 5. The entry is a percentage: 100 attack
    // with 10 % more is 110.
    PickCard(3001);
    EXPECT_FLOAT_EQ(Entry(hero, AttributeType::ATK, 3001), 10.f) << "its creation and the pick's use";
    EXPECT_EQ(hero->m_InsectBaseData->ATK(), IdleNum(110.f, 0));
    PickCard(3001);
    EXPECT_FLOAT_EQ(Entry(hero, AttributeType::ATK, 3001), 20.f) << "two picks share one entry";

    TearDown();
    SetUp();
    Cards({CardRow(3001, "CardUpATKA", "None", "Rare", "5|7|9")});
    StartCalm();
    PickCard(3001);
    // The save holds one record, and Init makes the card from it without a pick's use. The same
    // card is therefore worth 10 before the restart and 5 after it.
    RestartScene();
    EXPECT_FLOAT_EQ(Entry(Hero(RareShort), AttributeType::ATK, 3001), 5.f) << "a restart makes it once";
}

// One class of stat card, the attribute it writes and which of the three heroes should get an
// entry.
struct GroupCase {
    const char* cls;
    AttributeType kind;
    bool remote, melee, garrison;
};

TEST_F(AdventureCards, EachStatCardReachesItsGroup) {
    const std::vector<GroupCase> cases = {
        {"CardUpATKA", AttributeType::ATK, true, true, true},
        {"CardUpATKB", AttributeType::ATK, false, false, true},
        {"CardUpATKC", AttributeType::ATK, false, true, false},
        {"CardUpATKD", AttributeType::ATK, false, true, false},
        {"CardUpDEFA", AttributeType::DEF, true, true, true},
        {"CardUpDEFB", AttributeType::DEF, true, false, false},
        {"CardUpDEFC", AttributeType::DEF, false, true, false},
        {"CardUpDEFD", AttributeType::DEF, false, false, true},
        {"CardUpAgile", AttributeType::Dodge, true, true, true},
        {"CardUpConstitution", AttributeType::HP, true, true, true},
        {"CardUpCrit", AttributeType::Crit, true, true, true},
        {"CardUpDamageReduce", AttributeType::DamageReduce, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        TearDown();
        SetUp();
        // The share must be above zero because the checks ask for an entry greater than 0; a hero
        // outside the group reads -1 and counts as not reached.
        Cards({CardRow(3001, c.cls, "FightStart", "Rare", "5")});
        StartCalm();
        cards->CreateCard(3001, 1);
        // Made, the card reaches its group; then a won soldier and hero join.
        EXPECT_EQ(Entry(Hero(RareRemote), c.kind, 3001) > 0.f, c.remote);
        EXPECT_EQ(Entry(Hero(RareShort), c.kind, 3001) > 0.f, c.melee);
        EXPECT_EQ(Entry(Hero(RareGarrison), c.kind, 3001) > 0.f, c.garrison);
    }
}

TEST_F(AdventureCards, AHeroJoiningLaterGetsEveryStatCardsBonusAWonSoldierNone) {
    Cards({CardRow(3001, "CardUpDEFB", "None", "Rare", "5"),
           CardRow(3002, "CardUpAgile", "None", "Rare", "4")});
    StartCalm();
    PickCard(3001);
    PickCard(3002);
    run->CreateCardInsect(Offer(LevelCardAwardType::specialAnt, RareShort));
    run->CreateCardInsect(Offer(LevelCardAwardType::soldiers, 0, 1));
    // Three heroes from the slots and the two won units. They join over later frames, so the count
    // is waited for before their entries are read.
    ASSERT_TRUE(runtime->RunUntil([&] { return run->AntLst->size() == 5; }, 300, kStep));
    for (const auto& [serial, card] : run->cardInsectDic) {
        InsectBaseEntity* unit = card.unit.Get();
        ASSERT_NE(unit, nullptr);
        // Both won units sit in the same dictionary; the record's group tells the hero, who takes
        // over the bonuses, from the soldier, who does not.
        if (card.record->groupType == InsectGroupType::SpecialAnt) {
            EXPECT_FLOAT_EQ(Entry(unit, AttributeType::DEF, 3001), 5.f)
                << "a melee hero gets the archers' card";
            EXPECT_FLOAT_EQ(Entry(unit, AttributeType::Dodge, 3002), 4.f);
        } else {
            EXPECT_EQ(Entry(unit, AttributeType::DEF, 3001), -1.f);
            EXPECT_EQ(Entry(unit, AttributeType::Dodge, 3002), -1.f);
        }
    }
}

TEST_F(AdventureCards, TheResetCardKeepsOneShareAndConstitutionRaisesTheWounded) {
    Cards({CardRow(3001, "CardUpDEFA", "ResetFightStart", "Epic", "5"),
           CardRow(3002, "CardUpConstitution", "FightStart", "Epic", "10")});
    StartCalm();
    auto* hero = Hero(RareShort);
    PickCard(3001);
    for (int i = 0; i < 3; ++i)
        cards->FightStart();
    // Three starts leave the entry at 5, while CardUpCrit of the same kind grows from 5 to 10 on
    // one start in the trigger test. The kind alone therefore does not bring the single share.
    EXPECT_FLOAT_EQ(Entry(hero, AttributeType::DEF, 3001), 5.f);

    hero->m_InsectBaseData->SetHP(IdleNum(400.f, 0));
    auto* whole = Hero(RareRemote);
    cards->CreateCard(3002, 1);
    EXPECT_EQ(hero->m_InsectBaseData->HP(), IdleNum(440.f, 0)) << "400 of 1000 raised by 10 %";
    EXPECT_EQ(whole->m_InsectBaseData->HP(), whole->m_InsectBaseData->MaxHP())
        << "a whole unit stays at its maximum";
    // The raise builds on the health reached so far: 400 becomes 440, and 440 becomes 484 rather
    // than 480.
    cards->FightStart();
    EXPECT_EQ(hero->m_InsectBaseData->HP(), IdleNum(484.f, 0)) << "each use";
}

// ---------------------------------------------------------------- revive and recovery

struct ReviveCase {
    const char* cls;
    bool remote, melee, garrison;
};

TEST_F(AdventureCards, ReviveCardsHealTheHealthyOfTheirGroup) {
    const std::vector<ReviveCase> cases = {{"CardReviveA", true, true, true},
                                           {"CardReviveAll", true, true, true},
                                           {"CardReviveB", true, false, true},
                                           {"CardReviveC", false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        TearDown();
        SetUp();
        Cards({CardRow(3001, c.cls, "FightFinish", "Rare", "5")});
        StartCalm();
        for (auto* h : Heroes())
            h->m_InsectBaseData->SetHP(IdleNum(500.f, 0));
        // An injured unit is not healed.
        auto* injured = Hero(RareGarrison);
        injured->m_InsectBaseData->m_healthState = HealthState::Injured;
        cards->CreateCard(3001, 1);
        // The heal comes with this call. Had making the card healed too, as making a stat card
        // applies its bonus, two heals of 50 would give 600 and the comparison with 550 would
        // fail.
        cards->FightFinish();
        auto healed = [](InsectBaseEntity* u) { return u->m_InsectBaseData->HP() == IdleNum(550.f, 0); };
        EXPECT_EQ(healed(Hero(RareRemote)), c.remote) << "50 of 1000";
        EXPECT_EQ(healed(Hero(RareShort)), c.melee);
        EXPECT_FALSE(healed(injured));
    }
}

// Adds fallen units to the calm run by writing their records straight into the save, then uses one
// recovery card and counts the records that are healthy again.
class AdventureRecovery : public AdventureCards {
protected:
    // Fallen line-up heroes and a fallen won boss insect, as their records say.
    void Fallen(int heroes, bool insect) {
        for (int i = 0; i < heroes; ++i) {
            // Numbers from 50 up, and 90 for the insect below, keep these records apart from the
            // standing heroes, numbered 1 to 3. The ratio check of the recovery test picks them
            // out by that limit.
            auto hero = Roster(EpicShort, 50 + i);
            adventure->playerSpecialInfoLst.push_back(
                RunRecord(EpicShort, hero->InstanceId, InsectGroupType::None, HealthState::Die, 0.f));
        }
        if (insect)
            adventure->cardInsectInfoLst.push_back(
                RunRecord(NestRow, 90, InsectGroupType::Boss, HealthState::Die, 0.f));
    }
    // Makes the card and ends a level, the moment its kind acts on. Fallen units have to be
    // recorded before this call.
    void Use(const char* cls) {
        Cards({CardRow(3001, cls, "FightFinish", "Rare", "1")});
        cards->CreateCard(3001, 1);
        cards->FightFinish();
    }
    int Living() const {
        int n = 0;
        // The braces copy both lists, but the entries are pointers to the same records, so the
        // states read here are the current ones.
        for (const auto& list : {adventure->playerSpecialInfoLst, adventure->cardInsectInfoLst})
            for (const auto& r : list)
                n += r->healthState == HealthState::Health;
        return n;
    }
};

struct RecoveryCase {
    const char* cls;
    int heroes;
    bool insect;
    int revived;
};

TEST_F(AdventureRecovery, RecoveryCardsBringTheFallenBack) {
    // CardRecoveryLegend revives heroes up to two: one fallen gives 1, three give 2, and a fallen
    // insect alone gives 0. CardRecoveryEpic brings the insect back. CardRecoveryA revives nobody
    // even with both kinds down, and CardRecoveryRare leaves the insect fallen.
    const std::vector<RecoveryCase> cases = {
        {"CardRecoveryRare", 0, false, 0},   {"CardRecoveryRare", 0, true, 0},
        {"CardRecoveryEpic", 0, true, 1},    {"CardRecoveryLegend", 1, false, 1},
        {"CardRecoveryLegend", 3, false, 2}, {"CardRecoveryLegend", 0, true, 0},
        {"CardRecoveryA", 2, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " with " + std::to_string(c.heroes) + " fallen heroes" +
                     (c.insect ? " and a fallen insect" : ""));
        TearDown();
        SetUp();
        StartCalm();
        // Living and unit counts are taken before the fallen are added, so the later differences
        // hold just what the card brought back.
        const int before = Living();
        const size_t units = run->AntLst->size();
        Fallen(c.heroes, c.insect);
        Use(c.cls);
        EXPECT_EQ(Living() - before, c.revived);
        EXPECT_EQ(run->isStop, c.revived > 0) << "a revival holds the side; nothing fallen, no hold";
        ASSERT_TRUE(
            runtime->RunUntil([&] { return run->AntLst->size() == units + size_t(c.revived); }, 300, kStep));
        Frames(2);
        EXPECT_EQ(EffectsOf(AdventureFightSystem::ArrivalEffectId), c.revived);
        for (const auto& list : {adventure->playerSpecialInfoLst, adventure->cardInsectInfoLst})
            for (const auto& r : list)
                if (r->InstanceId >= 50) {
                    EXPECT_FLOAT_EQ(r->ratio, r->healthState == HealthState::Health ? 1.f : 0.f);
                }
    }
}

TEST_F(AdventureRecovery, AHeroFallenInThisSceneComesBackAtTheSpawnPointAndLeavesTheDeathList) {
    StartCalm();
    auto* hero = Hero(RareShort);
    const int instanceId = hero->Info()->InstanceId;
    // Here the hero falls through the run's own removal instead of a hand-written record. The
    // state is set first, and the removal then puts the instance id on the death list, which the
    // revival must clear again.
    hero->m_InsectBaseData->m_healthState = HealthState::Die;
    run->RemoveEntity(hero->transform(), nullptr, false);
    ASSERT_EQ(run->deathPlayerSpecialIDLst, std::vector<int>{instanceId});
    const glm::vec3 spawn = run->GetCardInsectCreatePos();
    Use("CardRecoveryLegend");
    EXPECT_TRUE(run->deathPlayerSpecialIDLst.empty());
    ASSERT_TRUE(runtime->RunUntil([&] { return run->AntLst->size() == 3; }, 300, kStep));
    // The revived hero is expected at the end of the list, behind the two who stayed.
    auto* back = Side(run->AntLst).back();
    EXPECT_LT(glm::distance(back->transform()->position(), spawn), 6.f) << "by the side's rear";
    EXPECT_FLOAT_EQ(Health(back), 1.f);
}

// ---------------------------------------------------------------- timed cards

TEST_F(AdventureCards, TheFireStrikesOnItsFirstFrameAndEveryIntervalWhateverTheBattle) {
    Cards({CardRow(3001, "CardSkyfire", "CD", "Legend", "10", "20")});
    StartCalm();
    auto enemies = Side(run->EnemyLst);
    ASSERT_EQ(enemies.size(), 3u);
    // Two close together, one off: the strike lands on their mean and misses the third.
    const glm::vec3 c = enemies[0]->transform()->position();
    // The first two stand 1 apart, so their mean is 0.5 from each of them and about 6 from the
    // third.
    enemies[1]->transform()->SetPosition(c + glm::vec3(1.f, 0.f, 0.f));
    enemies[2]->transform()->SetPosition(c + glm::vec3(0.f, 0.f, 6.f));
    PickCard(3001);
    Seconds(0.5f);
    EXPECT_EQ(EffectsOf(Moru::CardSkyfire::EffectId), 1) << "before any battle";
    EXPECT_NEAR(Health(enemies[0]), 0.8f, 1e-4f);
    EXPECT_NEAR(Health(enemies[1]), 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(Health(enemies[2]), 1.f);
    run->StartFightByButton();
    // Everybody holds still: only the fire hurts.
    for (const auto& side : {run->AntLst, run->EnemyLst})
        for (auto* u : Side(side))
            u->Stop(true);
    // The clock stands at 9.5 s after this step. The first strike landed at about 0.3 s and the
    // next is due near 10.3 s, so health is still 0.8; the further second carries the test past
    // it. Each strike takes 20 % of the maximum: 0.8 falls to 0.6, not to 0.64.
    Seconds(9.f);
    EXPECT_NEAR(Health(enemies[0]), 0.8f, 1e-4f);
    Seconds(1.f);
    EXPECT_NEAR(Health(enemies[0]), 0.6f, 1e-4f) << "a level's battle runs in gotoFight: the fire goes on";
}

TEST_F(AdventureCards, NaturalFeedbackNeverHealsShieldsComeAfterFifteenSecondsOneEffectEach) {
    Cards({CardRow(3001, "CardNaturalFeedback", "CD", "Epic", "50"),
           CardRow(3002, "CardMaxHPShield", "CD", "Epic", "30")});
    StartCalm();
    auto* hero = Hero(RareShort);
    hero->m_InsectBaseData->SetHP(IdleNum(500.f, 0));
    PickCard(3001);
    PickCard(3002);
    run->StartFightByButton();
    for (auto* enemy : Side(run->EnemyLst))
        enemy->Stop(true);
    auto* shield = cards->GetCard<Moru::CardMaxHPShield>();
    // Half a second short of the 15 s interval. The later steps reach 15.5 s, when the three
    // heroes get their shields, and 30.5 s, when the shields are renewed and the effect count must
    // still be three. The enemies are held so that they neither spend the shields nor change the
    // 500 health checked at the end.
    Seconds(14.5f);
    EXPECT_TRUE(shield->shieldDic.empty());
    Seconds(1.f);
    EXPECT_EQ(shield->shieldDic.size(), 3u);
    Seconds(15.f);
    EXPECT_EQ(EffectsOf(Moru::CardMaxHPShield::ShieldEffectId), 3)
        << "a renewed shield gets no second effect";
    EXPECT_EQ(hero->m_InsectBaseData->HP(), IdleNum(500.f, 0))
        << "the run never fights in the state it heals in";
}

TEST_F(AdventureCards, ATornadoFliesEveryIntervalHitsEachEnemyOnceAndBuffsOnLowDraws) {
    Cards({CardRow(3001, "CardTornado", "CD", "Legend", "10")});
    StartCalm();
    auto enemies = Side(run->EnemyLst);
    // All three at one spot: the tornado ends its flight on them.
    for (auto* e : enemies)
        e->transform()->SetPosition(enemies[0]->transform()->position());
    PickCard(3001);
    auto* tornado = cards->GetCard<Moru::CardTornado>();
    Frames(2);
    // The pause flag stops the countdown during the flight, so the 10 s interval starts at the
    // landing and not at the launch.
    EXPECT_TRUE(tornado->isPause) << "held in flight";
    Seconds(1.2f);
    EXPECT_FALSE(tornado->isPause);
    for (auto* e : enemies)
        EXPECT_NEAR(Health(e), 0.85f, 1e-4f) << "once per flight, 15 %";
    Seconds(8.f);
    for (auto* e : enemies)
        EXPECT_NEAR(Health(e), 0.85f, 1e-4f);
    // The steps add up to about 12.2 s: the first flight, 10 s of countdown after its landing, and
    // the second flight. The second hit again takes 15 % of the maximum, from 0.85 to 0.70.
    Seconds(3.f);
    for (auto* e : enemies)
        EXPECT_NEAR(Health(e), 0.70f, 1e-4f) << "10 s after it landed";
}

// ---------------------------------------------------------------- on-hit and summons

TEST_F(AdventureCards, TheSplashHitsAroundAPlayerSideWaterbugOnceWithTwoCards) {
    Cards({CardRow(3001, "CardSpatter", "None", "Epic", "1")});
    StartCalm();
    PickCard(3001);
    // The second copy is there to show that the number of cards does not multiply the splash.
    PickCard(3001);
    auto* bug = Hero(RareShort);
    auto enemies = Side(run->EnemyLst);
    const glm::vec3 at = bug->transform()->position();
    // The reach is 2: the first enemy at 1.5 is inside and the second at 2.5 is outside. The
    // third, at 1, is near enough, so its state alone can spare it.
    enemies[0]->transform()->SetPosition(at + glm::vec3(1.5f, 0.f, 0.f));
    enemies[1]->transform()->SetPosition(at + glm::vec3(0.f, 0.f, 2.5f)); // beyond 2
    enemies[2]->transform()->SetPosition(at + glm::vec3(0.f, 0.f, -1.f));
    enemies[2]->m_InsectBaseData->m_healthState = HealthState::Injured;
    std::vector<IdleNum> before;
    for (auto* e : enemies)
        before.push_back(e->m_InsectBaseData->HP());
    Moru::Port<Moru::IBattleModes>::Get().Spatter(*bug);
    // The expected splash comes from the same damage step as a blow, with the 0.4 handed in as a
    // scale instead of being multiplied onto a finished result. The check thus follows changes to
    // the units' attack and defence.
    const IdleNum splash =
        Moru::DamageStep(bug->GetATK(), enemies[0]->GetDEF(), false, Moru::BlowScale::Times(0.4f));
    EXPECT_EQ(enemies[0]->m_InsectBaseData->HP(), before[0] - splash) << "40 % of the blow, once";
    EXPECT_EQ(enemies[1]->m_InsectBaseData->HP(), before[1]);
    EXPECT_EQ(enemies[2]->m_InsectBaseData->HP(), before[2]) << "an unhealthy unit is skipped";
}

// A card quality, the level of the best heroes and the level the summoned unit should have.
struct SummonCase {
    const char* quality;
    int average;
    int lv;
};

TEST_F(AdventureCards, SummonsComeAtTheLevelOfTheBestHeroesByTheirQuality) {
    // On an average of 40 the results lie 15, 20 and 25 below it for Legend, Epic and Rare. The
    // last case covers the floor: 8 is too low for such a drop, and the unit comes at level 1.
    const std::vector<SummonCase> cases = {
        {"Legend", 40, 25}, {"Epic", 40, 20}, {"Rare", 40, 15}, {"Rare", 8, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quality) + " on an average of " + std::to_string(c.average));
        TearDown();
        SetUp();
        Cards({CardRow(3001, "CardCallMonster", "FightStart", c.quality, "1")});
        // Three heroes of one level, so their average is that level itself.
        for (int i = 0; i < 3; ++i)
            Roster(EpicShort, 10 + i, c.average);
        StartCalm();
        cards->CreateCard(3001, 1);
        cards->FightStart();
        // The record is in the save as soon as the fight start returns, while the unit arrives
        // over later frames. The side is held meanwhile, and the unit is waited for below.
        ASSERT_EQ(adventure->cardInsectInfoLst.size(), 1u);
        EXPECT_EQ(adventure->cardInsectInfoLst[0]->lv, c.lv);
        EXPECT_EQ(adventure->cardInsectInfoLst[0]->groupType, InsectGroupType::Boss);
        EXPECT_TRUE(run->isStop);
        ASSERT_TRUE(runtime->RunUntil([&] { return run->cardInsectDic.size() == 1; }, 300, kStep));
        EXPECT_NE(dynamic_cast<Moru::MonsterBaseEntity*>(run->cardInsectDic.begin()->second.unit.Get()),
                  nullptr);
    }
}

struct HookCase {
    const char* what;
    float hit;
    float passes;
    float keeps; // the shield's entry afterwards; 0 when gone
};

TEST_F(AdventureCards, TheHitHookSpendsTheShieldAndReflectsStealsAndMarksByDirectCalls) {
    // A shield of 30 is 30 % of 1000 health, that is 300 points. A hit of 200 leaves 100 points,
    // or 10 %, and passes nothing. A hit of 400 uses the shield up and passes 100. A hit of 295
    // leaves 5 points, or 0.5 %, which is under 1 %, so the entry is removed although nothing
    // passes.
    const std::vector<HookCase> cases = {
        {"a 200 hit on a shield of 30", 200.f, 0.f, 10.f},
        {"a 400 hit on a shield of 30", 400.f, 100.f, 0.f},
        {"a 295 hit leaves less than 1 %: gone", 295.f, 0.f, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Cards({CardRow(3001, "CardMaxHPShield", "CD", "Epic", "30"),
               CardRow(3002, "CardThorns", "None", "Rare", "10"),
               CardRow(3003, "CardSuckBlood", "None", "Rare", "20"),
               CardRow(3004, "CardReplyReduced", "None", "Rare", "30")});
        StartCalm();
        for (int id : {3001, 3002, 3003, 3004})
            PickCard(id);
        // Just past the first 15 s interval, so the hero carries a fresh shield when he is hit.
        Seconds(15.5f);
        auto* hero = Hero(RareShort);
        auto* foe = Side(run->EnemyLst).front();
        auto* shield = cards->GetCard<Moru::CardMaxHPShield>();
        ASSERT_EQ(shield->shieldDic.count(hero->Id()), 1u);
        const IdleNum foeBefore = foe->m_InsectBaseData->HP();
        // The camp names the side that is hit, followed by the hitter, the one hit and the damage.
        // The result is what remains of the damage after the cards.
        const IdleNum left =
            cards->ApplyDamage(CampType::Player, foe->transform(), hero->transform(), IdleNum(c.hit, 0));
        EXPECT_EQ(left, IdleNum(c.passes, 0));
        if (c.keeps > 0.f)
            EXPECT_NEAR(shield->shieldDic.at(hero->Id()).percent, c.keeps, 1e-3f);
        else
            EXPECT_EQ(shield->shieldDic.count(hero->Id()), 0u);
        // Thorns return 10 % of what got through the shield: 10 for the 400 hit, of which 100
        // passed, and nothing for the other two.
        EXPECT_EQ(foe->m_InsectBaseData->HP(), foeBefore - IdleNum(c.passes * 0.1f, 0))
            << "thorns on what passed";
    }
    // The other side: the hit enemy is marked for 3 s and the hitter steals a share.
    auto* hero = Hero(RareShort);
    auto* foe = Side(run->EnemyLst).front();
    // Lowered from the maximum so that the stolen health has room to show: 20 % of a hit of 100
    // lifts 500 to 520.
    hero->m_InsectBaseData->SetHP(IdleNum(500.f, 0));
    const IdleNum left =
        cards->ApplyDamage(CampType::Enemy, hero->transform(), foe->transform(), IdleNum(100.f, 0));
    EXPECT_EQ(left, IdleNum(100.f, 0));
    EXPECT_EQ(hero->m_InsectBaseData->HP(), IdleNum(520.f, 0));
    auto* mark = cards->GetCard<Moru::CardReplyReduced>();
    EXPECT_TRUE(mark->IsReduced(foe->transform()));
    // Just past the 3 s the mark lasts, so it must be gone.
    Seconds(3.1f);
    EXPECT_FALSE(mark->IsReduced(foe->transform()));
}

} // namespace
} // namespace adventuretest
