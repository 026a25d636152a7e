// The train camp's strengthening form on the real content, played through the screen:
// the sub-panel's slots and lines, the refusals, the wishes, the 100-frame spin, the
// draw of values and the score, keeping and throwing away a result.
#include <memory>
#include <string>

#include "colony/honeydew/HoneydewSystem.h"
#include "colony/ui/ColonyUiTest.h"
#include "combat/ui/UITrainStrengthen.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "engine/Routine.h"
#include "formulas/EquationUtility.h"
#include "platform/BehaviorTree.h"
#include "platform/EnumNames.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveFightData.h"
#include "core/GameStateView.h"
#include "shell/forms/GameUIMgr.h"

namespace uitest {
namespace {

using Moru::FightBuffType;
using Moru::UIFormId;
using Moru::UITrainStrengthen;
using Panel = UITrainStrengthen::PanelType;

class Analytics : public Moru::IGameRecord {
public:
    std::vector<std::string> events;
    void NormalRecord(const std::string& eventName) override { events.push_back(eventName); }
};

class TrainCampTest : public ColonyUiTest {
protected:
    void SetUp() override {
        ColonyUiTest::SetUp();
        Prepare(false);
        StartColony();
        soldiers = &Moru::SavePlayerMgr::Instance().GetSholdierData();
        soldiers->shortAntLst.clear();
        soldiers->remoteAntLst.clear();
        // The colony's walkers stand still: the spin's draws are then the only ones taken
        // from the random stream, and a test can script them.
        for (auto* tree : engine::Query::FindAllComponents<platform::BehaviorTree>())
            tree->Stop(true);
        // So do the land's honeydew drops.
        if (auto* honeydew = Moru::HoneydewSystem::Existing()) engine::StopAllRoutines(honeydew);
        Moru::Port<Moru::IGameRecord>::Install(analytics);
    }
    void TearDown() override {
        Moru::GameStateView::Install(nullptr);
        engine::Rng::SetSource(nullptr);
        ColonyUiTest::TearDown();
    }
    std::shared_ptr<Moru::SaveShortAntData> AddMelee(int stars = 0, float score = 0.f) {
        auto s = std::make_shared<Moru::SaveShortAntData>();
        s->starNum = stars;
        s->Score = score;
        soldiers->shortAntLst.push_back(s);
        return s;
    }
    std::shared_ptr<Moru::SaveRemoteAntData> AddRanged(int stars = 0) {
        auto s = std::make_shared<Moru::SaveRemoteAntData>();
        s->starNum = stars;
        soldiers->remoteAntLst.push_back(s);
        return s;
    }
    void Open() {
        Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UITrainStrengthen);
        Frames(10);
        form = dynamic_cast<UITrainStrengthen*>(Form(UIFormId::UITrainStrengthen));
        ASSERT_NE(form, nullptr);
    }
    std::string Text(const Moru::WidgetPath& w) { return UiDriver::TextOf(UiDriver::Find(form, w.path)); }
    bool Shown(const Moru::WidgetPath& w) { return UiDriver::Shown(UiDriver::Find(form, w.path)); }
    void Click(const Moru::WidgetPath& w) { driver->Click(form, w.path); }
    void GiveMeat(const char* amount) { Moru::SaveBagMgr::Instance().AddMeat(Moru::IdleNum(amount), true); }
    // Frames until the spin has ended, at most limit.
    int FramesUntilEnd(int limit, float step) {
        for (int n = 1; n <= limit; ++n) {
            runtime->RunFrames(1, step);
            if (form->panel == Panel::extractEnd) return n;
        }
        return -1;
    }

    // Presses and releases a widget in two frames of the given step.
    void ClickWithStep(const Moru::WidgetPath& w, float step) {
        driver->Hold(UiDriver::ScreenPoint(UiDriver::Find(form, w.path)), 1);
        runtime->RunFrames(2, step);
    }
    static std::vector<std::string> Layout(engine::Transform* reel) {
        std::vector<std::string> names;
        for (size_t i = 0; reel && i < reel->ChildCount(); ++i)
            names.push_back(reel->Child(i)->gameObject()->name());
        return names;
    }
    // The value of a kind that scores `part`.
    static int ValueFor(const UITrainStrengthen::ReelKind& kind, int part) {
        for (int v = kind.lowest; v < 60; ++v)
            if (UITrainStrengthen::ScorePart(kind, float(v)) == float(part)) return v;
        ADD_FAILURE() << "no value scores " << part;
        return kind.lowest;
    }
    // A floating text with this text next to the combat-power line.
    bool Floats(const std::string& text) {
        engine::GameObject* line = UiDriver::Find(form, Moru::UIStrengthen::kBurst.path);
        engine::GameObject* parent = line ? line->parent() : nullptr;
        for (size_t i = 0; parent && i < parent->ChildCount(); ++i)
            if (auto* t = parent->Child(i)->Get<engine::Text>();
                t && parent->Child(i) != line && t->text() == text)
                return true;

        return false;
    }
    // Scripted draws in the order the spin takes them.
    struct Draws {
        std::shared_ptr<engine::ScriptedRandom> source = std::make_shared<engine::ScriptedRandom>();
        // Extra steps of one reel: bounds above the count, then one at it.
        Draws& Steps(int n) {
            for (int i = 0; i < n; ++i)
                source->Push(0.9);
            source->Push(double(n) / 5.0 + 0.01);
            return *this;
        }
        Draws& Value(int lowest, int v) {
            source->Push((double(v - lowest) + 0.5) / double(60 - lowest));
            return *this;
        }
        Draws& Wish(int r) {
            source->Push((double(r) + 0.5) / 100.0);
            return *this;
        }
        void Install() { engine::Rng::SetSource(source); }
    };

    Moru::SaveSoldierAntData* soldiers = nullptr;
    UITrainStrengthen* form = nullptr;
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
};

// The sub-panel opens on the first melee soldier with its lines; a slot selects its
// soldier, and the price follows the selected soldier's stars.
TEST_F(TrainCampTest, TheSubPanelShowsTheSelectedSoldierAndItsPrice) {
    auto melee = AddMelee(0, 30.f);
    melee->trainBuffType01 = FightBuffType::TimeShield;
    melee->trainAddition01 = 40.f;
    AddRanged(2);
    Open();
    auto* sub = form->m_strengthen.Get();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->selectAnt, melee);
    EXPECT_NE(Text(Moru::UIStrengthen::kReward01).find("<color=#00FF09>40%</color>"), std::string::npos);
    EXPECT_EQ(Text(Moru::UIStrengthen::kReward02), "--");
    EXPECT_EQ(Text(Moru::UIStrengthen::kScore), Moru::FormTips::Text("35002") + "30");
    EXPECT_FALSE(Shown(Moru::UIStrengthen::kStar1));
    // One open slot of each kind: the second melee slot is locked.
    ASSERT_GE(sub->trainShortList.size(), 2u);
    EXPECT_TRUE(UiDriver::Shown(sub->trainShortList[1]->lock_Obj.Get()));
    EXPECT_FALSE(UiDriver::Shown(sub->trainShortList[0]->lock_Obj.Get()));

    Click(Moru::UIStrengthen::kButton);
    EXPECT_EQ(form->panel, Panel::select);
    EXPECT_EQ(Text(UITrainStrengthen::kMeatTxt), "200");
    EXPECT_EQ(Text(UITrainStrengthen::kDiamondNum), "5");

    // Back on the sub-panel, the ranged slot selects the two-star soldier.
    form->ReplacePanel(Panel::strengthen);
    driver->Click(sub->trainLongList[0]->gameObject());
    EXPECT_TRUE(sub->isLongSoldier);
    EXPECT_TRUE(Shown(Moru::UIStrengthen::kAntRemote));
    EXPECT_FALSE(Shown(Moru::UIStrengthen::kAntShort));
    EXPECT_TRUE(Shown(Moru::UIStrengthen::kStar2));
    EXPECT_FALSE(Shown(Moru::UIStrengthen::kStar3));
    Click(Moru::UIStrengthen::kButton);
    EXPECT_EQ(Text(UITrainStrengthen::kMeatTxt), Moru::EquationUtility::GetPriceStrength(0, 2).ToString());
    EXPECT_EQ(Moru::EquationUtility::GetPriceStrength(0, 3).ToString(), "260");
}

// Every refused action shows its tip and spends nothing.
TEST_F(TrainCampTest, RefusedActionsSpendNothing) {
    Open();
    auto& bag = Moru::SaveBagMgr::Instance();
    Click(Moru::UIStrengthen::kButton);
    EXPECT_TRUE(TipShows("25113"));
    EXPECT_EQ(form->panel, Panel::strengthen);

    AddMelee();
    Moru::GameMgr::Existing()->isFighting = true;
    Click(Moru::UIStrengthen::kButton);
    EXPECT_TRUE(TipShows("25114"));
    EXPECT_EQ(form->panel, Panel::strengthen);
    Moru::GameMgr::Existing()->isFighting = false;
    Click(Moru::UIStrengthen::kButton);
    ASSERT_EQ(form->panel, Panel::select);

    bag.UseMeat(bag.GetMeat(), true);
    bag.UseItem(412, bag.GetDiamond());
    GiveMeat("199");
    const int extractions = World().roomTrainCampData.extractCount;
    Click(UITrainStrengthen::kMeatBtn);
    EXPECT_TRUE(TipShows("25111"));
    Click(UITrainStrengthen::kDiamondBtn);
    EXPECT_TRUE(TipShows("25117"));
    Click(UITrainStrengthen::kToggle1);
    const int price = Moru::EquationUtility::UseDiamondByMeatCount(form->strengNum);
    bag.AddItem(412, price - 1, true);
    Click(UITrainStrengthen::kDiamondBtn);
    EXPECT_TRUE(TipShows("25103"));
    EXPECT_EQ(form->panel, Panel::select);
    EXPECT_EQ(bag.GetMeat(), Moru::IdleNum("199"));
    EXPECT_EQ(bag.GetDiamond(), price - 1);
    EXPECT_EQ(World().roomTrainCampData.extractCount, extractions);
}

TEST_F(TrainCampTest, AThirdWishGoesBackOff) {
    AddMelee();
    Open();
    Click(Moru::UIStrengthen::kButton);
    auto on = [&](const Moru::WidgetPath& w) {
        return UiDriver::Find(form, w.path)->Get<engine::Toggle>()->on();
    };
    Click(UITrainStrengthen::kToggle1);
    Click(UITrainStrengthen::kToggle2);
    Click(UITrainStrengthen::kToggle3);
    EXPECT_EQ(form->wishCount, 2);
    EXPECT_TRUE(on(UITrainStrengthen::kToggle1) && on(UITrainStrengthen::kToggle2));
    EXPECT_FALSE(on(UITrainStrengthen::kToggle3));
    Click(UITrainStrengthen::kToggle1);
    Click(UITrainStrengthen::kToggle4);
    EXPECT_EQ(form->wishCount, 2);
    form->SelectWish();
    EXPECT_EQ(form->upName01, "CriticalHit");
    EXPECT_EQ(form->upName02, "Dodge");
}

// The spin takes 100 frames at any frame time, and each reel stops on the slot that
// stood 29 slot steps plus its extra steps further on: the result depends on the draws
// alone.
TEST_F(TrainCampTest, TheSpinTakesAHundredFramesAndFollowsItsDraws) {
    AddMelee();
    Open();
    GiveMeat("1_3");
    struct Case {
        float step;
        int extra1, extra2;
    };
    for (const Case c : {Case{1.f / 60.f, 0, 1}, Case{0.1f, 2, 3}, Case{1.f / 60.f, 4, 0}}) {
        Click(Moru::UIStrengthen::kButton);
        ASSERT_EQ(form->panel, Panel::select);
        const auto start1 = Layout(form->attribute01.Get()), start2 = Layout(form->attribute02.Get());
        const std::string name1 = start1[size_t(31 + c.extra1) % 8],
                          name2 = start2[size_t(31 + c.extra2) % 8];
        const auto* kind1 = UITrainStrengthen::FindReelKind(name1);
        const auto* kind2 = UITrainStrengthen::FindReelKind(name2);
        ASSERT_TRUE(kind1 && kind2);
        Draws draws;
        draws.Steps(c.extra1).Steps(c.extra2).Value(kind1->lowest, 44).Value(kind2->lowest, 33).Install();
        const Moru::IdleNum meat = Moru::SaveBagMgr::Instance().GetMeat();
        ClickWithStep(UITrainStrengthen::kMeatBtn, c.step);
        EXPECT_EQ(form->panel, Panel::extracting);
        EXPECT_EQ(FramesUntilEnd(200, c.step), 99) << c.step;
        EXPECT_EQ(UITrainStrengthen::ResultName(form->attribute01.Get()), name1);
        EXPECT_EQ(UITrainStrengthen::ResultName(form->attribute02.Get()), name2);
        EXPECT_EQ(form->attributeType01, kind1->kind);
        if (kind1 != kind2) {
            EXPECT_EQ(form->addition01, 44.f);
            EXPECT_EQ(form->attributeType02, kind2->kind);
            EXPECT_EQ(form->addition02, 33.f);
        }
        EXPECT_EQ(Moru::SaveBagMgr::Instance().GetMeat(), meat - Moru::IdleNum("200"));
        // The slots stop on the grid.
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(form->attribute01->Child(i)->localPosition().y, 560.f - 210.f * float(i + 1));
        GameSeconds(3.f);
        Click(UITrainStrengthen::kCancel);
    }
    EXPECT_EQ(World().roomTrainCampData.extractCount, 3);
    EXPECT_EQ(World().roomTrainCampData.useCount, 0);
}

// At frame 72 the wished name already stands last on reel 1: no draw is taken for the
// wish (the next scripted draw is the value) and the wish comes true.
TEST_F(TrainCampTest, AWishAlreadyLastComesTrueWithoutADraw) {
    AddMelee();
    Open();
    GiveMeat("1_3");
    Click(Moru::UIStrengthen::kButton);
    const auto start = Layout(form->attribute01.Get());
    const std::string wished = start[31 % 8];
    const Moru::WidgetPath* toggles[] = {&UITrainStrengthen::kToggle1, &UITrainStrengthen::kToggle2,
                                         &UITrainStrengthen::kToggle3, &UITrainStrengthen::kToggle4};
    const char* names[] = {"life", "CriticalHit", "Shield", "Dodge"};
    for (int i = 0; i < 4; ++i)
        if (wished == names[i]) Click(*toggles[i]);
    ASSERT_EQ(form->wishCount, 1);
    const auto* kind = UITrainStrengthen::FindReelKind(wished);
    Draws draws;
    draws.Steps(0).Steps(1).Value(kind->lowest, 51).Value(10, 20).Install();
    Click(UITrainStrengthen::kMeatBtn);
    ASSERT_GT(FramesUntilEnd(200, kStep), 0);
    EXPECT_EQ(form->attributeType01, kind->kind);
    EXPECT_EQ(form->addition01, 51.f);
}

// The wish rule goes on with draws 0 to 10 of 100 for meat and 0 to 80 for diamonds,
// and then brings the wished name to the last slot, hence to the result.
TEST_F(TrainCampTest, WishOddsAreElevenForMeatAndEightyOneForDiamonds) {
    AddMelee();
    Open();
    engine::Transform* reel = form->attribute01.Get();
    for (bool diamonds : {false, true}) {
        form->isUp = diamonds;
        int steered = 0;
        for (int r = 0; r < 100; ++r) {
            const std::string wished = Layout(reel)[0]; // never last with the names four apart
            Draws draws;
            draws.Wish(r).Install();
            form->ChangeResults(reel, wished);
            if (Layout(reel)[7] == wished) ++steered;
        }
        EXPECT_EQ(steered, diamonds ? 81 : 11);
    }
}

// Drawing the values: one kind on both reels keeps the larger value alone; a slot of
// another name gives nothing and logs the error.
TEST_F(TrainCampTest, TheDrawOfValuesAndItsScore) {
    AddMelee();
    Open();
    struct Case {
        const char *first, *second;
        int v1, v2;
        bool diamonds;
        FightBuffType kind1, kind2;
        float addition01, addition02, score;
    };
    const Case cases[] = {
        {"Shield", "Dodge", 30, 40, false, FightBuffType::TimeShield, FightBuffType::TimeDodge, 30, 40,
         20 + 30},
        {"Shield", "Shield", 40, 55, false, FightBuffType::TimeShield, FightBuffType::None, 55, 0, 45},
        {"Dodge", "Dodge", 59, 59, false, FightBuffType::TimeDodge, FightBuffType::None, 59, 0, 49},
        {"CriticalHit", "life", 5, 29, false, FightBuffType::TimeCriticalHit, FightBuffType::TimeHP, 5, 29,
         0 + 19},
        {"life", "Dodge", 35, 59, true, FightBuffType::TimeHP, FightBuffType::TimeDodge, 35, 59, 25 + 49},
        {"Moss", "life", 0, 10, false, FightBuffType::None, FightBuffType::TimeHP, 0, 10, 0},
    };
    for (const Case& c : cases) {
        form->isUp = c.diamonds;
        Draws draws;
        const int low1 = c.diamonds ? 35
                         : UITrainStrengthen::FindReelKind(c.first)
                             ? UITrainStrengthen::FindReelKind(c.first)->lowest
                             : 0;
        if (UITrainStrengthen::FindReelKind(c.first)) draws.Value(low1, c.v1);
        draws.Value(c.diamonds ? 35 : UITrainStrengthen::FindReelKind(c.second)->lowest, c.v2).Install();
        engine::LogCapture log;
        form->GetRewards(c.first, true);
        form->GetRewards(c.second, false);
        EXPECT_EQ(log.Contains(engine::LogType::Error, "抽取出现错误"), c.kind1 == FightBuffType::None)
            << c.first;
        EXPECT_EQ(form->attributeType01, c.kind1) << c.first;
        EXPECT_EQ(form->attributeType02, c.kind2) << c.first;
        EXPECT_EQ(form->addition01, c.addition01) << c.first;
        EXPECT_EQ(form->addition02, c.addition02) << c.first;
        EXPECT_EQ(form->score, c.score) << c.first << " " << c.second;
    }
}

// Keeping a result writes it on the soldier, also when it is worse; the score bar's
// fill gives the stars (1 from 20, 2 from 60, 3 from 80), the price rises with every kept
// result, and the combat-power line floats the change with its sign.
TEST_F(TrainCampTest, KeepingAResultWritesTheSoldier) {
    // A line-up power for the soldiers' score to raise.
    Moru::FixedGameState state;
    state.lineupCETotal = Moru::IdleNum("1_2");
    state.shortSoldierNum = 1;
    Moru::GameStateView::Install(&state);
    auto melee = AddMelee(3, 90.f);
    Open();
    GiveMeat("1_5");
    struct Case {
        int score, stars;
    };
    int kept = 0;
    for (const Case c : {Case{20, 1}, Case{19, 0}, Case{60, 2}, Case{80, 3}, Case{80, 3}}) {
        const float before = melee->Score;
        Click(Moru::UIStrengthen::kButton);
        // Reel 2 takes the extra steps that give it another kind than reel 1.
        const std::string name1 = Layout(form->attribute01.Get())[31 % 8];
        int extra2 = 0;
        while (Layout(form->attribute02.Get())[size_t(31 + extra2) % 8] == name1)
            ++extra2;
        const std::string name2 = Layout(form->attribute02.Get())[size_t(31 + extra2) % 8];
        const auto* k1 = UITrainStrengthen::FindReelKind(name1);
        const auto* k2 = UITrainStrengthen::FindReelKind(name2);
        const int part1 = c.score / 2, part2 = c.score - c.score / 2;
        Draws draws;
        draws.Steps(0)
            .Steps(extra2)
            .Value(k1->lowest, ValueFor(*k1, part1))
            .Value(k2->lowest, ValueFor(*k2, part2))
            .Install();
        Click(UITrainStrengthen::kMeatBtn);
        ASSERT_GT(FramesUntilEnd(200, kStep), 0);
        ASSERT_EQ(form->score, float(c.score));
        GameSeconds(3.f);
        analytics->events.clear();
        Click(UITrainStrengthen::kUse);
        ++kept;
        EXPECT_EQ(form->panel, Panel::strengthen);
        EXPECT_EQ(melee->starNum, c.stars) << c.score;
        EXPECT_EQ(melee->Score, float(c.score));
        EXPECT_EQ(melee->trainBuffType01, k1->kind);
        EXPECT_EQ(melee->trainBuffType02, k2->kind);
        EXPECT_EQ(World().roomTrainCampData.useCount, kept);
        EXPECT_EQ(analytics->events,
                  (std::vector<std::string>{
                      "TrainCamp_Strength_MA_USE_" + std::string(platform::EnumName(k1->kind)),
                      "TrainCamp_Strength_MA_USE_" + std::string(platform::EnumName(k2->kind))}));
        // The float: a sibling of the line with the signed difference.
        const std::string sign = float(c.score) >= before ? "+" : "-";
        const Moru::IdleNum diff =
            float(c.score) >= before
                ? Moru::EquationUtility::GetAntEF(float(c.score)) - Moru::EquationUtility::GetAntEF(before)
                : Moru::EquationUtility::GetAntEF(before) - Moru::EquationUtility::GetAntEF(float(c.score));
        EXPECT_TRUE(Floats(sign + diff.ToString())) << c.score;
        Seconds(1.5f);
        EXPECT_EQ(Text(Moru::UIStrengthen::kBurst),
                  Moru::FormTips::Text("20004") + ": " +
                      Moru::EquationUtility::GetAntEF(float(c.score)).ToString());
    }
    // Two results kept raise the price of a zero-star soldier's next draw above 200.
    Click(Moru::UIStrengthen::kButton);
    EXPECT_EQ(Text(UITrainStrengthen::kMeatTxt),
              Moru::EquationUtility::GetPriceStrength(kept, melee->starNum).ToString());
}

// Throwing a result away keeps the record and the price; closing during the display
// keeps nothing and records nothing.
TEST_F(TrainCampTest, ThrowingAResultAwayKeepsTheSoldier) {
    auto melee = AddMelee(2, 70.f);
    Open();
    GiveMeat("1_4");
    Click(Moru::UIStrengthen::kButton);
    const std::string price = Text(UITrainStrengthen::kMeatTxt);
    Click(UITrainStrengthen::kMeatBtn);
    ASSERT_GT(FramesUntilEnd(200, kStep), 0);
    GameSeconds(3.f);
    analytics->events.clear();
    Click(UITrainStrengthen::kCancel);
    EXPECT_EQ(form->panel, Panel::select);
    EXPECT_EQ(Text(UITrainStrengthen::kMeatTxt), price);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].rfind("TrainCamp_Strength_MA_GU_", 0), 0u);
    EXPECT_EQ(melee->starNum, 2);
    EXPECT_EQ(melee->Score, 70.f);

    Click(UITrainStrengthen::kMeatBtn);
    ASSERT_GT(FramesUntilEnd(200, kStep), 0);
    analytics->events.clear();
    Click(UITrainStrengthen::kResultClose);
    Frames(30);
    EXPECT_EQ(Form(UIFormId::UITrainStrengthen), nullptr);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(melee->Score, 70.f);
    EXPECT_EQ(World().roomTrainCampData.useCount, 0);
    EXPECT_EQ(World().roomTrainCampData.extractCount, 2);
}

} // namespace
} // namespace uitest
