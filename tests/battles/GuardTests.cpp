// The hero nest guards on the real content: the guard form putting a hero on a post and
// taking it off, the guard standing at its post, fighting its nest with stats scaled from
// the monsters, winning, and what a fallen guard leaves.
#include <algorithm>

#include "battles/HeroHuntingBaseSystem.h"
#include "battles/homemap/UIGuardView.h"
#include "battles/occupy/UINest.h"
#include "combat/effects/Effect.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/MonsterSystem.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "events/EventSubscription.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "framework/EntityService.h"
#include "heroes/HeroUiTest.h"
#include "heroes/battle/SpecialAntBaseEntity.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveGuardMgr.h"
#include "save/records/SaveMeatCollectMgr.h"
#include "save/records/SaveMonsterMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "shell/SystemMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/scenes/PointMgr.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/InsectRows.h"

namespace herotest {
namespace {

using Moru::GuardPosType;
using Moru::HeroHuntingBaseSystem;
using Moru::UIFormId;
using Moru::UIGuardView;

// Two heroes whose guard skill fits the nests (meat), and one that guards a mine.
constexpr int MeatGuardA = 30101, MeatGuardB = 30205, MineGuard = 30103;

// Checks the rules of nest guards on plain values first, then a guard's whole round in a running
// colony. The Guards fixture writes nests, heroes and an optional guard into the save, rebuilds
// the colony from it and waits for the monsters. Tests then post or remove a hero, either through
// the guard form or by changing the save and firing a GuardEventAgrs, and follow the nest's
// HeroHuntingBaseSystem. There CurGuard tells who stands on the post, and isFinishFight is false
// while a fight runs and true at rest.
TEST(GuardRules, TheGuardsStatsFollowTheFirstMonsterAndTheNestsSize) {
    Moru::InsectBaseData monster(-1, 1, Moru::FightType::LandHunting);
    monster.SetHP(Moru::IdleNum(1000.f, 0));
    monster.SetDEF(Moru::IdleNum(40.f, 0));
    // Deliberately not the health value: an attack scaled from 999 instead of 1000 would give a
    // ratio of 0.44955 for one monster, outside the tolerance around 0.45.
    monster.SetATK(Moru::IdleNum(999.f, 0));
    struct Case {
        int monsters;
        float hp, atk, def;
    };
    // The factors grow with the group as n + 2, times 3.5 for health, 0.15 for attack and 0.75 for
    // defence. Two monsters give 3.5 * 4 = 14, so a guard of 14000 health against monsters of
    // 1000.
    for (const Case& c :
         {Case{1, 10.5f, 0.45f, 2.25f}, Case{2, 14.f, 0.6f, 3.f}, Case{3, 17.5f, 0.75f, 3.75f}}) {
        SCOPED_TRACE(c.monsters);
        const auto s = HeroHuntingBaseSystem::ScaledStats(monster, c.monsters);
        EXPECT_NEAR(s.maxHP / monster.HP(), c.hp, 1e-4f);
        EXPECT_NEAR(s.atk / monster.HP(), c.atk, 1e-4f) << "the attack follows the monster's health";
        EXPECT_NEAR(s.def / monster.DEF(), c.def, 1e-4f);
    }
}

TEST(GuardRules, ThePanelShiftOfEachPostAndScreen) {
    struct Case {
        GuardPosType post;
        int w, h;
        std::optional<float> shift;
    };
    // The mine posts expect the same shift at both heights, while nest2 on the tall screen expects
    // no value at all, which is a different answer from a shift of zero.
    const Case cases[] = {
        {GuardPosType::mine0_Fire, 1080, 1920, 187.2f},  {GuardPosType::mine4_Physical, 1080, 2400, 187.2f},
        {GuardPosType::plant, 1080, 2400, 128.7f},       {GuardPosType::nest0, 1080, 1920, 230.4f},
        {GuardPosType::nest2, 1080, 2400, std::nullopt}, {GuardPosType::none, 1080, 1920, 230.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.post));
        const auto d = UIGuardView::BgShift(c.post, c.w, c.h);
        // Stops the case when one side is empty and the other is not, so checking d below also
        // covers reading c.shift.
        ASSERT_EQ(d.has_value(), c.shift.has_value());
        if (d) {
            EXPECT_NEAR(*d, *c.shift, 1e-3f);
        }
    }
}

TEST(GuardRules, HeroesAreListedByQualityThenLevelThenStars) {
    auto hero = [](int id, Moru::QualityType q, int lv, int stars) {
        auto h = std::make_shared<Moru::SaveSpecialAntInfo>();
        h->Id = id, h->qualityType = q, h->lv = lv, h->starNum = stars;
        return h;
    };
    // Hero 4 has the most stars but the lowest level among the Epic ones, and hero 2 a still lower
    // level but the higher quality, so a wrong priority of the keys changes the order. Heroes 1
    // and 5 tie on all three keys and show that the sort is stable.
    std::vector<std::shared_ptr<Moru::SaveSpecialAntInfo>> heroes = {
        hero(1, Moru::QualityType::Epic, 20, 1), hero(2, Moru::QualityType::Legend, 5, 0),
        hero(3, Moru::QualityType::Epic, 20, 3), hero(4, Moru::QualityType::Epic, 10, 5),
        hero(5, Moru::QualityType::Epic, 20, 1)};
    UIGuardView::SortHeroes(heroes);
    std::vector<int> order;
    for (const auto& h : heroes)
        order.push_back(h->Id);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 5, 4})) << "equal heroes keep their order";
}

class Guards : public HeroUiTest {
protected:
    static constexpr const char* kLanguage = "Assets/GameMain/DataTables/ExcelLanguage.txt";
    void SetUp() override {
        HeroUiTest::SetUp();
        Prepare(false);
    }
    static Moru::SaveMonsterData& Progress() { return *Moru::SaveMonsterMgr::Instance().saveData; }
    // Each guarded nest has its own system, so the lookup goes through all of them by nestPosId;
    // null means the colony has none for that nest.
    static HeroHuntingBaseSystem* System(int nestPosId) {
        for (auto* s : engine::Query::FindAllComponents<HeroHuntingBaseSystem>())
            if (s->nestPosId == nestPosId) return s;
        return nullptr;
    }
    static Moru::SpecialAntBaseEntity* GuardAt(int nestPosId) {
        auto* s = System(nestPosId);
        return s ? s->CurGuard() : nullptr;
    }
    static platform::TransformListPtr Nest(int posId) {
        auto* m = Moru::MonsterSystem::Existing();
        // The key is tested first because indexing a missing position could add an empty entry to
        // the dictionary.
        return m && m->nestDic.count(posId) ? m->nestDic[posId] : nullptr;
    }
    // The player two rows on: nest 0 holds the crowned row, nest `beaten` a beaten one of
    // `monsters` monsters, the third stands dead; `guard` guards the beaten nest; the
    // colony is built again from that save.
    void NestBeaten(int beaten, int monsters, int guard) {
        StartWithProbes({"UIReward", "UISpecialAntNew", "UISpecialAntHatch", "UISpecialAntArrange"});
        auto& table = Moru::DTInsectNestMgr::Instance();
        Progress().curHighestNestIndex = 2;
        for (int pos = 0; pos < 3; ++pos) {
            auto nest = Moru::SaveMonsterMgr::Instance().GetSaveNestData(pos);
            // A failing ASSERT returns from this helper alone; the calling test carries on, which
            // is why some tests assert on the system again before using it.
            ASSERT_NE(nest, nullptr) << pos;
            // The position 0 check comes first, so beaten has to be 1 or 2. With beaten = 2,
            // position 0 gets row 2, position 1 gets row 1 and is marked dead below, and position
            // 2 gets row 0.
            const auto* row = table.GetInsectByIndex(pos == 0 ? 2 : pos == beaten ? 0 : 1);
            nest->id = row->Id();
            nest->monsterNum = pos == beaten ? monsters : 1;
            nest->lv = 1;
            nest->deadEntityId = row->DeadEntityID();
            nest->isUnLock = true;
            nest->isCD = false;
            nest->isDie = pos != 0 && pos != beaten;
        }
        // The mine guard is owned as well, so that the form has a hero it must leave out for a
        // nest.
        for (int id : {MeatGuardA, MeatGuardB, MineGuard})
            Owned(id, 1, 10);
        // The post's enum value is one above the nest position: nest 1 is guarded from value 2,
        // nest1. A guard of 0 leaves the post empty.
        if (guard) Moru::SaveGuardMgr::Instance().SetGuardHeroInfo(GuardPosType(beaten + 1), guard);
        // The rebuild comes after all the save edits, because the colony is made from what the
        // save holds at this moment.
        Restart();
        ASSERT_TRUE(RunUntil([beaten] { return Nest(beaten) && !Nest(beaten)->empty(); }, 600));
    }
    void NestOneBeaten(int monsters, int guard) { NestBeaten(1, monsters, guard); }
    static glm::vec3 Post(int nestPosId) {
        return Moru::PointMgr::Existing()->GetGuardPosTR(nestPosId)->position();
    }
    // A missing guard counts as not at its post, so callers can pass CurGuard directly. The post
    // itself is read from PointMgr, which exists once the colony is built.
    static bool AtPost(Moru::SpecialAntBaseEntity* guard, int nestPosId) {
        return guard && glm::distance(guard->transform()->position(), Post(nestPosId)) < 0.01f;
    }
};

// A saved guard stands at its post with its marker; as soon as the nest is full it fights
// the group with stats scaled from it, wins, leaves corpses and stands at its post again.
TEST_F(Guards, ASavedGuardFightsItsFullNestWinsAndReturnsToItsPost) {
    NestOneBeaten(1, MeatGuardA);
    auto* system = System(1);
    ASSERT_NE(system, nullptr) << "the colony places the three guard systems";
    EXPECT_EQ(system->guardPosType, GuardPosType::nest1);
    EXPECT_EQ(system->GetFightType(), Moru::SceneType::Hunting);
    // The system rests with isFinishFight true, so its turning false is the sign that the guard
    // went out.
    ASSERT_TRUE(RunUntil([&] { return !system->isFinishFight; }, 600)) << "the guard never went out";
    ASSERT_EQ(system->GetAnts()->size(), 1u);
    ASSERT_EQ(system->GetEnemys()->size(), 1u);
    // Read as soon as the fight is seen, because the ratios below refer to the health the guard
    // was scaled from. One monster gives the factor 3.5 * 3 = 10.5.
    const Moru::IdleNum monsterHp =
        Moru::InsectBaseEntity::Of(system->GetEnemys()->front().Get())->insectBaseData()->HP();
    const auto& guard = *system->CurGuard()->insectBaseData();
    EXPECT_NEAR(guard.MaxHP() / monsterHp, 10.5f, 1e-3f);
    EXPECT_NEAR(guard.ATK() / monsterHp, 0.45f, 1e-3f);
    EXPECT_NE(system->GuardEff(), nullptr) << "the post's marker";
    std::vector<std::pair<int, int>> hunts;
    Moru::EventSubscription heard;
    heard.Subscribe<Moru::HuntEventAgrs>([&](Moru::HuntEventAgrs& e) {
        hunts.push_back({e.nestPosId, e.huntState});
    });

    const size_t corpses = Moru::SaveMeatCollectMgr::Instance().SaveData()->saveMonsterDeadLst.size();
    ASSERT_TRUE(RunUntil([&] { return !hunts.empty(); }, 60 * 60)) << "the fight never ended";
    // The pair is the nest and the hunt state; state 0 reports the end of the fight.
    EXPECT_EQ(hunts.back(), (std::pair{1, 0}));
    EXPECT_TRUE(Moru::SaveMonsterMgr::Instance().GetSaveNestData(1)->isDie) << "won: the nest is dead";
    EXPECT_GT(Moru::SaveMeatCollectMgr::Instance().SaveData()->saveMonsterDeadLst.size(), corpses);
    EXPECT_TRUE(AtPost(system->CurGuard(), 1));
    EXPECT_TRUE(system->GetAnts()->empty());
    EXPECT_TRUE(system->isFinishFight);
}

// A guard posted while the guard form is open arrives with its sound and fights 3 s
// later, unless the form is this nest's: then it waits until 1.5 s after the form closed.
class GuardFormHold : public Guards {
protected:
    // Brings a newly posted guard to 2.8 s after its arrival with the form open for formPost, and
    // checks that it has not fought yet. The callers continue the clock from there.
    void PostWithFormOf(GuardPosType formPost) {
        NestOneBeaten(1, 0);
        system = System(1);
        ASSERT_NE(system, nullptr);
        form = Open<UIGuardView>(UIFormId::UIGuardView, framework::UserData(formPost));
        ASSERT_NE(form, nullptr);
        // The save is changed before the event is fired, so a listener that looks up the post
        // finds the new hero there.
        Moru::SaveGuardMgr::Instance().SetGuardHeroInfo(GuardPosType::nest1, MeatGuardA);
        Moru::FireEvent<Moru::GuardEventAgrs>(nullptr, GuardPosType::nest1, MeatGuardA, false);
        ASSERT_TRUE(RunUntil([&] { return system->CurGuard() != nullptr; }, 200));
        EXPECT_TRUE(RunUntil([&] { return Playing(HeroHuntingBaseSystem::ArriveSound, "UISound") > 0; }, 30));
        EXPECT_TRUE(AtPost(system->CurGuard(), 1));
        GameSeconds(2.8f);
        EXPECT_TRUE(system->isFinishFight) << "not before 3 s";
    }
    // PostWithFormOf fills both pointers; if one of its asserts fails early, they can still be
    // null when the test goes on.
    HeroHuntingBaseSystem* system = nullptr;
    UIGuardView* form = nullptr;
};

TEST_F(GuardFormHold, AnotherNestsFormDoesNotHoldTheFight) {
    PostWithFormOf(GuardPosType::nest0);
    // 2.8 + 0.4 = 3.2 s after the arrival, just past the 3 s delay, with the other nest's form
    // still open.
    GameSeconds(0.4f);
    EXPECT_FALSE(system->isFinishFight) << "3 s after the guard arrived";
}

TEST_F(GuardFormHold, ThisNestsFormHoldsTheFightUntilASecondAndAHalfAfterItClosed) {
    PostWithFormOf(GuardPosType::nest1);
    // Now 4.8 s after the arrival, well beyond the ordinary 3 s, so it is the open form that holds
    // the guard back.
    GameSeconds(2.f);
    EXPECT_TRUE(system->isFinishFight);
    EXPECT_FALSE(system->IsCanHunting());
    Moru::GameUIMgr::Instance()->CloseUI(form);
    // Stops just short of 1.5 s; the wait below then has to see the start within a few more
    // frames, which pins the delay from both sides.
    GameSeconds(1.4f);
    EXPECT_TRUE(system->isFinishFight) << "not before 1.5 s after the form closed";
    ASSERT_TRUE(RunUntil([&] { return !system->isFinishFight; }, 30)) << "1.5 s after the form closed";
}

// The form lists the heroes that may guard, puts one on the post and, in one tap, swaps it
// for another: the head shows the guard, the list the others, and the map the new guard.
TEST_F(Guards, TheFormPutsAHeroOnThePostAndSwapsItForAnotherInOneTap) {
    // The first guard skill's line at level 3 is the third piece with the third value.
    EditRow("SpecialAntSkill", 201, {{4, "5|8|12"}, {9, "99001"}});
    // The added text has three pieces split by bars, matching the three values in the row. Level 3
    // takes the third of both, so the card reads Most 12. Both edits come before NestOneBeaten
    // starts the game.
    content->Write(kLanguage,
                   content->Read(kLanguage) + "\t99001\ttest\t加{0}|多{0}|最{0}\tUp {0}|More {0}|Most {0}\n");
    NestOneBeaten(1, 0);
    auto a = Moru::SaveSpecialAntMgr::Instance().GetSpecialAntById(MeatGuardA);
    auto skill =
        std::find_if(a->skillList.begin(), a->skillList.end(), [](auto& k) { return k && k->Id == 201; });
    // A hero without the skill gets a new entry. insert returns the position of the new element,
    // so skill can be used below even if the list had to move its storage.
    if (skill == a->skillList.end())
        skill = a->skillList.insert(a->skillList.end(), std::make_shared<Moru::SaveSkillInfo>());
    (*skill)->Id = 201;
    (*skill)->lv = 3;
    auto* system = System(1);
    Moru::EventSubscription heard;
    std::vector<std::pair<int, bool>> events;
    heard.Subscribe<Moru::GuardEventAgrs>([&](Moru::GuardEventAgrs& e) {
        events.push_back({e.heroId, e.isUnload});
    });
    auto* form = Open<UIGuardView>(UIFormId::UIGuardView, framework::UserData(GuardPosType::nest1));
    ASSERT_NE(form, nullptr);
    // The form keeps cards it does not show in the same list, so the active ones are what the
    // player sees.
    auto shownCards = [&] {
        std::vector<int> ids;
        for (auto& c : form->uiGuardInfoAll)
            if (c && c->gameObject()->IsActiveSelf()) ids.push_back(c->heroId);
        return ids;
    };
    auto card = [&](int id) -> Moru::UIGuardInfo* {
        for (auto& c : form->uiGuardInfoAll)
            if (c && c->heroId == id) return c.Get();
        return nullptr;
    };
    auto head = [&] { return form->uiGuardHeadInfo->uiGuardInfo.Get(); };
    EXPECT_EQ(shownCards().size(), 2u) << "the mine guard is not listed for a nest";
    EXPECT_EQ(harness::UiDriver::TextOf(harness::UiDriver::Find(card(MeatGuardA)->gameObject(), "Msg")),
              "Most 12");
    EXPECT_FALSE(head()->gameObject()->IsActiveSelf());
    EXPECT_TRUE(form->uiGuardHeadInfo->unHeroTR->IsActiveSelf());

    driver->Click(card(MeatGuardA)->gameObject(), "PButton");
    Frames(1);
    ASSERT_TRUE(RunUntil([&] { return system->CurGuard() != nullptr; }, 200));
    // The post was empty, so there is a single event and no unload before it.
    EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{MeatGuardA, false}}));
    EXPECT_EQ(Moru::SaveGuardMgr::Instance().GetGuardHeroInfo(GuardPosType::nest1)->Id, MeatGuardA);
    EXPECT_TRUE(head()->gameObject()->IsActiveSelf());
    EXPECT_EQ(head()->heroId, MeatGuardA);
    EXPECT_EQ(shownCards(), (std::vector<int>{MeatGuardB}));
    EXPECT_TRUE(AtPost(system->CurGuard(), 1));
    // Kept to check after the swap that the old guard is really gone from the map.
    auto* first = system->CurGuard();

    events.clear();
    driver->Click(card(MeatGuardB)->gameObject(), "PButton");
    // During the swap the post may be empty or still hold the old guard, so the wait asks for the
    // new hero's id and not just for a guard.
    ASSERT_TRUE(
        RunUntil([&] { return system->CurGuard() && system->CurGuard()->Info()->Id == MeatGuardB; }, 200));
    EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{MeatGuardA, true}, {MeatGuardB, false}}))
        << "the unload comes first";
    EXPECT_EQ(system->CurGuard()->Info()->Id, MeatGuardB);
    // The object may have been taken over by another hero, so being available is no failure by
    // itself; it has to be available and still carry the old hero.
    EXPECT_FALSE(first->Available() && first->Info()->Id == MeatGuardA) << "the old guard left the map";
    EXPECT_EQ(head()->heroId, MeatGuardB);
    EXPECT_EQ(shownCards(), (std::vector<int>{MeatGuardA}));

    // The same hero again changes nothing; the head's button takes it off.
    auto* guard = system->CurGuard();
    // Fired at once instead of queued. The same pointer afterwards shows that the guard was left
    // alone and not replaced by a fresh one of the same hero.
    Moru::FireEventNow<Moru::GuardEventAgrs>(nullptr, GuardPosType::nest1, MeatGuardB, false);
    Frames(5);
    EXPECT_EQ(system->CurGuard(), guard);
    driver->Click(head()->gameObject(), "PButton");
    Frames(2);
    EXPECT_EQ(system->CurGuard(), nullptr);
    // An empty post is reported as null, so the removal reached the save as well as the map.
    EXPECT_EQ(Moru::SaveGuardMgr::Instance().GetGuardHeroInfo(GuardPosType::nest1), nullptr);
    EXPECT_EQ(shownCards().size(), 2u);
    EXPECT_TRUE(form->uiGuardHeadInfo->unHeroTR->IsActiveSelf());
    Frames(30);
    EXPECT_EQ(system->GuardEff(), nullptr) << "the marker goes with the guard";
}

// A crowned group filling the nest sends the guard home for good, without an event.
TEST_F(Guards, AFirstKillRefillDismissesTheGuard) {
    NestOneBeaten(1, MeatGuardA);
    auto* system = System(1);
    // Waits for a guard that is present and not fighting, which may be before it goes out or after
    // it has won.
    ASSERT_TRUE(RunUntil([&] { return system->CurGuard() && system->isFinishFight; }, 60 * 60));
    Moru::EventSubscription heard;
    int guardEvents = 0;
    heard.Subscribe<Moru::GuardEventAgrs>([&](Moru::GuardEventAgrs&) { ++guardEvents; });
    // The last argument marks the crowned group; the test of the fallen guard passes false there
    // and gets an ordinary refill.
    Moru::FireEventNow<Moru::CreateMonsterEventArgs>(nullptr, 1, 1, Moru::InsectType(0), true);
    Frames(3);
    EXPECT_EQ(system->CurGuard(), nullptr);
    // With the save cleared too, the guard would not come back when the colony is next built.
    EXPECT_EQ(Moru::SaveGuardMgr::Instance().GetGuardHeroInfo(GuardPosType::nest1), nullptr);
    EXPECT_EQ(guardEvents, 0);
}

// A guard that falls leaves the group standing: the monsters it killed go, the nest is not
// dead and no corpse is left; the fallen guard is not sent again until it is posted anew.
TEST_F(Guards, AFallenGuardLeavesTheGroupAndIsNotSentAgainUntilPostedAnew) {
    NestOneBeaten(2, MeatGuardA);
    auto* system = System(1);
    ASSERT_TRUE(RunUntil([&] { return !system->isFinishFight; }, 600));
    // Both sides stop acting, so nobody dies except by the damage dealt below and the order of
    // deaths is fixed.
    for (const auto& side : {system->GetAnts(), system->GetEnemys()})
        for (const auto& u : *side)
            Moru::InsectBaseEntity::Of(u.Get())->DisableBehavior();
    const size_t corpses = Moru::SaveMeatCollectMgr::Instance().SaveData()->saveMonsterDeadLst.size();
    auto* killed = Moru::InsectBaseEntity::Of(system->GetEnemys()->front().Get());
    // The id is remembered next to the pointer because the object may later serve as another
    // monster; the check for the hidden monster compares both.
    const int killedId = killed->Id();
    killed->ApplyDamage(Moru::IdleNum(1.f, 30));
    // The nest's list shrinks from two to one once the death has been reported, so the guard falls
    // after that and the group is left with exactly one survivor.
    ASSERT_TRUE(RunUntil([&] { return Nest(1)->size() == 1u; }, 400))
        << "the monster never reported its death";
    system->CurGuard()->ApplyDamage(Moru::IdleNum(1.f, 30));
    // 1.9 s and then 0.2 s more bracket the 2 s between the guard's fall and the decision.
    GameSeconds(1.9f);
    EXPECT_FALSE(system->isFinishFight) << "decided 2 s after the guard fell";
    GameSeconds(0.2f);
    EXPECT_TRUE(system->isFinishFight);
    EXPECT_FALSE(killed->Available() && killed->Id() == killedId) << "the killed monster is hidden";
    EXPECT_EQ(Nest(1)->size(), 1u) << "the survivor stays in its nest";
    EXPECT_FALSE(Moru::SaveMonsterMgr::Instance().GetSaveNestData(1)->isDie);
    // One monster was killed, yet the count is unchanged: a lost fight brings no corpse even for
    // the dead of the group.
    EXPECT_EQ(Moru::SaveMeatCollectMgr::Instance().SaveData()->saveMonsterDeadLst.size(), corpses);
    EXPECT_FALSE(system->IsCanHunting()) << "a fallen guard is not sent again";
    // An ordinary refill, which must not send the fallen guard out again although it still holds
    // the post.
    Moru::FireEventNow<Moru::CreateMonsterEventArgs>(nullptr, 1, 1, Moru::InsectType(0), false);
    Frames(2);
    EXPECT_TRUE(system->isFinishFight);

    // Taken off and put on again, it comes back healthy and fights 3 s after it arrives.
    Moru::SaveGuardMgr::Instance().SetGuardHeroInfo(GuardPosType::nest1, 0);
    // The post is emptied in the save first and the unload is delivered immediately, so the old
    // guard is dealt with before the same hero is saved again and its arrival is queued.
    Moru::FireEventNow<Moru::GuardEventAgrs>(nullptr, GuardPosType::nest1, MeatGuardA, true);
    Moru::SaveGuardMgr::Instance().SetGuardHeroInfo(GuardPosType::nest1, MeatGuardA);
    Moru::FireEvent<Moru::GuardEventAgrs>(nullptr, GuardPosType::nest1, MeatGuardA, false);
    ASSERT_TRUE(RunUntil([&] { return system->CurGuard() != nullptr; }, 200));
    EXPECT_TRUE(system->CurGuard()->IsHealth());
    GameSeconds(2.8f);
    EXPECT_TRUE(system->isFinishFight);
    // 2.8 + 0.4 = 3.2 s brackets the 3 s delay, which starts anew with this arrival.
    GameSeconds(0.4f);
    EXPECT_FALSE(system->isFinishFight) << "its first fight 3 s after it arrived";
}

// The guard road: nest 2's button opens the guard form, a card puts its hero on the post,
// the form closes; the hero arrives at its post, fights 1.5 s after the form closed with
// stats scaled from the group, wins and stands at its post again.
TEST_F(Guards, AHeroPostedThroughTheFormGuardsNestTwo) {
    NestBeaten(2, 1, 0);
    Moru::SystemMgr::Instance()->UnlockSystem(Moru::SystemType::Hunt, false);
    Frames(5);
    Moru::UINest* button = nullptr;
    for (auto* n : engine::Query::FindAllComponents<Moru::UINest>(true))
        if (n->nestPosId == 2) button = n;
    ASSERT_NE(button, nullptr);
    // The nest's button is put into the Available state by hand and its click handler invoked
    // directly, so this step covers what the button does, not when the game would offer it.
    button->ShowUI(Moru::UINest::Available);
    button->gameObject()
        ->FindChild(Moru::UINest::kCommonButton.path)
        ->Get<engine::Button>()
        ->OnClick()
        .Invoke();
    UIGuardView* form = nullptr;
    // The cast gives null both for no form and for a form of another class; the assignment inside
    // the condition keeps the form for the steps below.
    ASSERT_TRUE(RunUntil(
        [&] { return (form = dynamic_cast<UIGuardView*>(Form(UIFormId::UIGuardView))) != nullptr; }, 200));
    Frames(2);
    EXPECT_EQ(form->guardPosType, GuardPosType::nest2);
    Moru::UIGuardInfo* card = nullptr;
    for (auto& c : form->uiGuardInfoAll)
        if (c && c->heroId == MeatGuardB) card = c.Get();
    ASSERT_NE(card, nullptr);
    driver->Click(card->gameObject(), "PButton");
    auto* system = System(2);
    ASSERT_TRUE(RunUntil([&] { return system->CurGuard() != nullptr; }, 200));
    // Longer than the ordinary 3 s delay, so a guard still at rest is being held by its own nest's
    // form.
    GameSeconds(4.f);
    EXPECT_TRUE(system->isFinishFight) << "the open form holds the guard";
    EXPECT_TRUE(AtPost(system->CurGuard(), 2));
    driver->Click(form, UIGuardView::kCloseButton.path);
    ASSERT_TRUE(RunUntil([&] { return Form(UIFormId::UIGuardView) == nullptr; }, 200));
    // Shorter than 1.5 s by more than in the other test, since the wait for the form to disappear
    // can already use up some frames of the delay.
    GameSeconds(1.3f);
    EXPECT_TRUE(system->isFinishFight);
    ASSERT_TRUE(RunUntil([&] { return !system->isFinishFight; }, 40)) << "1.5 s after the form closed";
    const Moru::IdleNum monsterHp =
        Moru::InsectBaseEntity::Of(system->GetEnemys()->front().Get())->insectBaseData()->HP();
    EXPECT_NEAR(system->CurGuard()->insectBaseData()->MaxHP() / monsterHp, 10.5f, 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return system->isFinishFight; }, 60 * 60)) << "the fight never ended";
    EXPECT_TRUE(Moru::SaveMonsterMgr::Instance().GetSaveNestData(2)->isDie) << "won";
    EXPECT_TRUE(AtPost(system->CurGuard(), 2));
    // Winning does not use up the guard: the hero stays entered for the post.
    EXPECT_EQ(Moru::SaveGuardMgr::Instance().GetGuardHeroInfo(GuardPosType::nest2)->Id, MeatGuardB);
}

} // namespace
} // namespace herotest
