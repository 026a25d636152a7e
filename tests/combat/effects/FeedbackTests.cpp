// Effects, floating numbers and marks, widget feedback and the reward-icon flight.
#include "combat/CombatTestSupport.h"

#include "combat/effects/AnimationSystem.h"
#include "combat/effects/Effect.h"
#include "combat/effects/HPFlyEffect.h"
#include "combat/effects/RewardFlyViews.h"
#include "engine/ui/RectTransform.h"
#include "framework/UIForm.h"
#include "shell/forms/IconFlyCompoment.h"
#include "save/records/SaveBagMgr.h"
#include "shell/GameEntry.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/rows/ShellRows.h"

using namespace Moru;
using combattest::CombatTest;
using combattest::Row;
using combattest::TestFighter;

namespace {

// Exercises what the player sees and hears as feedback: timed effects, flying damage and heal
// numbers, dictionary-named marks, gain texts, reward icons, and punches on widgets. The tests
// start something through AnimationSystem or EntityExtension, advance a counted number of frames,
// and then read positions, scales, texts, sounds or the save. Frames are 1/60 s, so frame counts
// stand for times and must be added up over a whole test. The reward tests also depend on global
// state, the icon flyer in GameEntry and the bag singleton, which has to be set up before a reward
// is played.
class Feedback : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // The row gives the sound asset the name "collect", which the reward test passes to
        // Playing.
        Fill<Rows::DRSound>({Row(10011, {"collect", "5", "False", "0.8", "1", "25", "True"})});
    }
    // Shows an effect and waits for it.
    Effect* ShowEffect(std::shared_ptr<EffectData> data) {
        EntityExtension::ShowEffect(*entities, data);
        Frames(1);
        auto* e = entities->GetEntity(data->SerialId());
        return e ? e->LogicAs<Effect>() : nullptr;
    }
    // Counts agents that are playing right now and whose asset name contains the text, so a path
    // around the name does no harm. Two agents on the same sound count as two.
    int Playing(const std::string& asset) const {
        int n = 0;
        auto* group = sound->Group("Sound");
        for (int i = 0; i < group->AgentCount(); ++i)
            if (group->Agent(i)->IsPlaying() &&
                group->Agent(i)->SoundAssetName().find(asset) != std::string::npos)
                ++n;
        return n;
    }
};

TEST_F(Feedback, AnEffectHidesAtItsKeepTimeOrWhenItsOwnerShortensIt) {
    // Three kinds of keep time: 0.6 s, -1 for an effect that stays until told otherwise, and the
    // default, which the test finds to be 3 s.
    std::shared_ptr<EffectData> requests[] = {
        std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), 45005, 0.6f),
        std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), 45005, -1.f),
        std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), 45005)};
    for (auto& r : requests)
        EntityExtension::ShowEffect(*entities, r);
    Frames(1); // shown, and 1/60 s counted
    // Presence is asked by serial id, which still works as a question after the effect has been
    // hidden.
    int timedId = requests[0]->SerialId(), foreverId = requests[1]->SerialId(),
        extendedId = requests[2]->SerialId();
    auto* forever = entities->GetEntity(foreverId)->LogicAs<Effect>();
    auto* extended = entities->GetEntity(extendedId)->LogicAs<Effect>();
    EXPECT_EQ(extended->m_EffectData->KeepTime(), 3.f);
    // With the first frame this makes 35 frames, just short of 0.6 s; the next frame is the 36th,
    // and 36/60 = 0.6 hides the effect.
    Frames(34); // 0.583 s
    EXPECT_TRUE(entities->HasEntity(timedId));
    Frames(1); // 0.6 s
    EXPECT_FALSE(entities->HasEntity(timedId));
    Frames(115); // 2.5 s
    // The change is added to the keep time: 3 + 2 = 5 s from the start. The effect is therefore
    // still there after 271 frames (4.5 s) and gone after 306 (5.1 s).
    extended->ChangeKeepTime(2.f);
    Frames(120); // 4.5 s
    EXPECT_TRUE(entities->HasEntity(extendedId));
    Frames(35);
    EXPECT_FALSE(entities->HasEntity(extendedId));
    EXPECT_TRUE(entities->HasEntity(foreverId));
    // Adding -1 to the endless -1 gives -2, which hides the effect at once, without waiting for a
    // frame.
    forever->ChangeKeepTime(-1.f);
    EXPECT_FALSE(entities->HasEntity(foreverId));
    EXPECT_EQ(requests[1]->KeepTime(), -2.f);
    // The effect object can still be read after hiding, but it has dropped its record. The record
    // itself lives on through the test's own pointer, which is how its -2 can be checked.
    EXPECT_EQ(forever->m_EffectData, nullptr) << "a hidden effect keeps no record";
    EXPECT_EQ(forever->m_EntityData, nullptr);
}

// Each character becomes one sprite. In "1.5K" the digits give red_1 and red_5, the point gives a
// bare red_, and the unit letter gets b_ before it. A critical number starts with its icon and a
// space.
TEST_F(Feedback, NumberSpritesTakeThePrefixOfTheirKind) {
    struct Case {
        std::string text;
        FlyHpType type;
        // Picks the case of the unit letter only: true turns K into red_b_k, false keeps red_b_K.
        // Plain digits come out the same either way.
        bool lower;
        std::string expected;
    } cases[] = {
        {"1.5K", FlyHpType::soldierAttackHp, true,
         "<sprite name=red_1><sprite name=red_><sprite name=red_5><sprite name=red_b_k>"},
        {"1.5K", FlyHpType::missHP, false,
         "<sprite name=red_1><sprite name=red_><sprite name=red_5><sprite name=red_b_K>"},
        {"12", FlyHpType::ResumeHp, true, "<sprite name=green_1><sprite name=green_2>"},
        {"3", FlyHpType::CritHp, true, "<sprite name=icon_baoji> <sprite name=orange_3>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HpSpriteText(c.text, c.type, c.lower), c.expected) << c.text;
}

TEST_F(Feedback, HealsRiseStraightSoldierHitsDriftAlongTheBlowMonsterHitsTowardWorldBack) {
    TestFighter* f = ShowFighter({0, 0, 0});
    ASSERT_NE(f, nullptr);
    struct Case {
        FlyHpType type;
        glm::vec3 dir;
        // All three cases pass the same blow direction along x. Zeros mean no sideways drift for
        // the heal, and the big hit moves along -z, so it does not follow the blow.
        glm::vec3 driftSign; // expected sign of the x and z change
    } cases[] = {{FlyHpType::ResumeHp, {1, 0, 0}, {0, 0, 0}},
                 {FlyHpType::soldierAttackHp, {1, 0, 0}, {1, 0, 0}},
                 {FlyHpType::BigInsertAttackHp, {1, 0, 0}, {0, 0, -1}}};
    for (auto c : cases) {
        AnimationSystem::Instance()->CreateHpTxt("12", glm::vec3(0.f, 0.6f, 0.f), c.dir, c.type,
                                                 f->transform());
        // The number has to be shown before its start can be read, so the drift below is measured
        // from its first visible frame and not from the requested point.
        Frames(1);
        auto shown = Shown("Effect", 60001);
        ASSERT_FALSE(shown.empty());
        framework::Entity* number = shown.back();
        glm::vec3 start = number->transform()->position();
        Frames(6);
        glm::vec3 moved = number->transform()->position() - start;
        EXPECT_GT(moved.y, 0.f) << int(c.type);
        for (int axis : {0, 2}) {
            // Where a drift is expected, the product with its sign must be positive: a move of
            // -0.2 against an expected -1 gives 0.2. The size of the drift is left open.
            if (c.driftSign[axis] == 0.f)
                EXPECT_NEAR(moved[axis], 0.f, 1e-4f) << int(c.type) << " axis " << axis;
            else
                EXPECT_GT(moved[axis] * c.driftSign[axis], 0.f) << int(c.type) << " axis " << axis;
        }
        auto* label = number->transform()->FindChild("HpTxt")->gameObject()->Get<engine::WorldText>();
        EXPECT_NE(label->text.find(c.type == FlyHpType::ResumeHp ? "green_1" : "red_1"), std::string::npos);
        // Two seconds let this number fall and hide before the next case, so that back() cannot
        // pick up an old one.
        Frames(120);
    }
    EXPECT_TRUE(Shown("Effect", 60001).empty()) << "every number hides when it has fallen";
}

TEST_F(Feedback, ACriticalNumberStartsAtTheUnitAndGrows) {
    TestFighter* f = ShowFighter({3, 0, 0});
    ASSERT_NE(f, nullptr);
    // The offset is relative to the unit: with the unit at x = 3 and an offset of 0.7 upwards, the
    // number should begin at (3, 0.7).
    AnimationSystem::Instance()->CreateHpTxt("20", glm::vec3(0.f, 0.7f, 0.f), glm::vec3(1, 0, 0),
                                             FlyHpType::CritHp, f->transform());
    Frames(1);
    auto shown = Shown("Effect", 60001);
    ASSERT_EQ(shown.size(), 1u);
    engine::Transform* t = shown[0]->transform();
    // One step of the grow-and-slide has run in the frame it was shown.
    EXPECT_EQ(t->position().x, 3.f);
    // The tolerances on height and scale leave room for that one step; the scale begins near 0.5.
    EXPECT_NEAR(t->position().y, 0.7f, 0.05f);
    EXPECT_NEAR(t->localScale().x, 0.5f, 0.1f);
    Frames(30);
    // After 31 frames, about half a second, the growth has ended at 1.2. By frame 61 the number is
    // hidden.
    EXPECT_NEAR(t->localScale().x, 1.2f, 1e-3f);
    EXPECT_NE(t->FindChild("HpTxt")->gameObject()->Get<engine::WorldText>()->text.find("icon_baoji"),
              std::string::npos);
    Frames(30);
    EXPECT_TRUE(Shown("Effect", 60001).empty());
}

TEST_F(Feedback, MarksAreTheRowsTheDictionaryNamesAndAKeyThatIsNoNumberShowsNothing) {
    AnimationSystem::Instance()->CreateDodgeEff(glm::vec3(1.f, 0.f, 0.f));
    Frames(2);
    ASSERT_EQ(Shown("Effect", 69001).size(), 1u);
    Frames(50); // 0.75 s in all
    EXPECT_TRUE(Shown("Effect", 69001).empty());
    // "69001x" starts with a valid row id, so reading just the leading digits would show the mark.
    // The whole text has to be a whole number.
    for (const char* bad : {"69001x", "", "69.5"}) {
        dictionary->RemoveText("70001");
        dictionary->AddText("70001", bad);
        // Made anew in each round, so the one expected error belongs to this value alone.
        engine::LogCapture log;
        AnimationSystem::Instance()->CreateDodgeEff(glm::vec3(0.f));
        Frames(2);
        EXPECT_TRUE(Shown("Effect", 69001).empty()) << bad;
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << bad;
        // Clears the entry after each value, so from the second round on the removal at the top of
        // the loop meets a key that is already gone.
        dictionary->RemoveText("70001");
    }
}

TEST_F(Feedback, AGainTextRisesHoldsAndHides) {
    AnimationSystem::Instance()->CreateCommonTxt("65000", glm::vec3(0.f, 2.f, 0.f), true);
    Frames(1);
    auto shown = Shown("Effect", 60005);
    ASSERT_EQ(shown.size(), 1u);
    engine::Transform* t = shown[0]->transform();
    EXPECT_EQ(t->FindChild("Text (TMP)")->gameObject()->Get<engine::WorldText>()->text, "65000");
    EXPECT_EQ(t->position().x, 0.f);
    // The point is at height 2, so the text starts at 2 + 1 = 3 and then rises 0.8 to 3.8. It has
    // arrived by frame 44 and is hidden by frame 79.
    EXPECT_NEAR(t->position().y, 3.f, 0.05f) << "1 above the point, one rise step in";
    Frames(43);
    EXPECT_NEAR(t->position().y, 3.8f, 1e-3f);
    Frames(35);
    EXPECT_TRUE(Shown("Effect", 60005).empty());
}

// The lower HUD's reward grid and template, and the top panel.
class RewardHud : public engine::ComponentT<RewardHud, framework::UIFormLogic>, public IRewardGridView {
public:
    // Both are filled in by the test before the HUD is handed to GameUIMgr, and the overrides
    // simply return what they hold.
    engine::Ref<engine::Transform> grid;
    engine::Ref<engine::Image> img;
    engine::Transform* RewardGrid() const override { return grid.Get(); }
    engine::Image* RewardImg() const override { return img.Get(); }
};

TEST_F(Feedback, AReceivedBagRewardFliesTenIconsAndIsCreditedWhenItsFadeEnds) {
    engine::GameObject* uiRoot = engine::GameObject::Create("UIRoot");
    uiRoot->AddComponent<GameUIMgr>();
    engine::GameObject* hudObject = engine::GameObject::Create("UIMainLow", uiRoot);
    auto* hud = hudObject->AddComponent<RewardHud>();
    engine::GameObject* grid = engine::GameObject::Create("rewardGrid", hudObject);
    grid->UseTransform<engine::RectTransform>();
    engine::GameObject* img = engine::GameObject::Create("rewardImg", hudObject);
    img->UseTransform<engine::RectTransform>();
    hud->grid = grid->transform();
    hud->img = img->AddComponent<engine::Image>();
    engine::GameObject::Create("Label", img)->AddComponent<engine::Text>();
    // GameUIMgr was added to the UI root above, so Instance() has an object to return here. The
    // HUD must be in place before the reward is played.
    GameUIMgr::Instance()->uiMainLow = hud;
    engine::GameObject* flyHost = engine::GameObject::Create("IconFly");
    engine::GameObject::Create("IconInstances", flyHost);
    auto* fly = flyHost->AddComponent<IconFlyCompoment>();
    GameEntry::SetIconFly(fly);

    SaveBagMgr& bag = SaveBagMgr::Instance();
    // The bag is a singleton that other tests can change too, so the credit is measured as a
    // difference from this amount.
    int before = bag.GetItem(501, false)->Num;
    // The amount text "2_3" is credited as 2000 pieces of item 501, as the later checks show.
    AnimationSystem::Instance()->PlayReceiveReward(
        {UIFlyIconData::Of("2_3", "Item/501", AwardType::BagItem, 501)});
    Frames(55); // 0.92 s
    EXPECT_EQ(Playing("collect"), 0);
    Frames(3); // 0.97 s
    EXPECT_EQ(Playing("collect"), 0);
    Frames(9); // 1.12 s: the sound has loaded and plays
    EXPECT_EQ(Playing("collect"), 1);
    ASSERT_EQ(fly->Flights().size(), 1u);
    EXPECT_EQ(fly->Flights()[0].iconCount, 10u);
    EXPECT_EQ(fly->Flights()[0].assetName, "IconFlyRewrad");
    // The sound is playing and the flight exists, yet nothing has been credited: the amount
    // arrives only when the icons have faded.
    EXPECT_EQ(bag.GetItem(501, false)->Num, before);
    Frames(24); // 1.52 s
    EXPECT_EQ(bag.GetItem(501, false)->Num, before + 2000);
    // Two more seconds show that the reward is credited once and no second flight starts. A
    // finished flight stays in the list, so its size is still 1.
    Frames(120);
    EXPECT_EQ(bag.GetItem(501, false)->Num, before + 2000);
    EXPECT_EQ(fly->Flights().size(), 1u);
    // The global pointer would outlive this test's flyer, so it is cleared before the test ends.
    GameEntry::SetIconFly(nullptr);
}

TEST_F(Feedback, IconCountsFollowTheAmountText) {
    engine::GameObject* flyHost = engine::GameObject::Create("IconFly");
    auto* fly = flyHost->AddComponent<IconFlyCompoment>();
    GameEntry::SetIconFly(fly);
    engine::GameObject* uiRoot = engine::GameObject::Create("UIRoot");
    uiRoot->AddComponent<GameUIMgr>();
    engine::GameObject* hudObject = engine::GameObject::Create("UIMainLow", uiRoot);
    auto* hud = hudObject->AddComponent<RewardHud>();
    hud->grid = engine::GameObject::Create("rewardGrid", hudObject)->transform();
    hud->img = engine::GameObject::Create("rewardImg", hudObject)->AddComponent<engine::Image>();
    GameUIMgr::Instance()->uiMainLow = hud;
    // Up to ten icons fly: "5" gives 5, "30" is held at 10, and "1.5_1", worth 1500, gives 10 as
    // well. Flights keep the order of this list.
    AnimationSystem::Instance()->PlayReceiveReward({UIFlyIconData::Of("5", "a", AwardType::Diamond, 2),
                                                    UIFlyIconData::Of("30", "b", AwardType::Diamond, 2),
                                                    UIFlyIconData::Of("1.5_1", "c", AwardType::MeatNum, 1)});
    Frames(70);
    ASSERT_EQ(fly->Flights().size(), 3u);
    EXPECT_EQ(fly->Flights()[0].iconCount, 5u);
    EXPECT_EQ(fly->Flights()[1].iconCount, 10u);
    EXPECT_EQ(fly->Flights()[2].iconCount, 10u);
    Frames(30);
    // 5 + 30 = 35 diamonds. This is an absolute amount and not a difference, so the test relies on
    // a save that starts without any.
    EXPECT_EQ(SaveBagMgr::Instance().GetDiamond(), 35);
    EXPECT_NEAR(SaveBagMgr::Instance().GetMeat().Value(), 1500.f, 1e-2f);
    GameEntry::SetIconFly(nullptr);
}

TEST_F(Feedback, AWidgetMidPunchReturnsToScaleOneBeforePunchingTwice) {
    engine::GameObject* button = engine::GameObject::Create("Button");
    // A scale of 0.8 stands for a widget caught in the middle of an earlier punch. Punching from
    // there without a reset would leave it too small.
    button->transform()->SetLocalScale(glm::vec3(0.8f));
    AnimationSystem::Instance()->UIShrinkRebound(button->transform(), 0.1f, 0.3f, 1);
    Frames(6); // 0.1 s
    EXPECT_NEAR(button->transform()->localScale().x, 1.f, 1e-3f);
    Frames(5);
    EXPECT_LT(button->transform()->localScale().x, 0.97f) << "the first punch shrinks";
    Frames(60);
    // After 71 frames in all, the punches are over and the scale is back at 1, not at the 0.8 it
    // was found with.
    EXPECT_NEAR(button->transform()->localScale().x, 1.f, 1e-4f);
}

TEST_F(Feedback, ANumberFlyingUpFromALabelWithNoColourIsGreenAndGoesAway) {
    engine::GameObject* parent = engine::GameObject::Create("Panel");
    parent->UseTransform<engine::RectTransform>();
    engine::GameObject* labelObject = engine::GameObject::Create("Count", parent);
    labelObject->UseTransform<engine::RectTransform>();
    auto* label = labelObject->AddComponent<engine::Text>();
    label->fontSize = 20;
    // The colour passed is all zero, which counts as no colour given, so the copy falls back to
    // opaque green.
    AnimationSystem::Instance()->NumbersFlyUp(label, "+5", 0.5f, glm::vec3(0.f), 10.f, glm::vec4(0.f), 1.f);
    ASSERT_EQ(parent->ChildCount(), 2u);
    // The flying number is a sibling of the label, second under the same panel. It has its own
    // font size, 26 against the label's 20.
    auto* copy = parent->Child(1)->Get<engine::Text>();
    EXPECT_EQ(copy->text(), "+5");
    EXPECT_EQ(copy->fontSize, 26);
    EXPECT_EQ(copy->color, glm::vec4(0.f, 1.f, 0.f, 1.f));
    Frames(70);
    // The copy is removed from the panel and not just hidden, so it must not be read after these
    // frames.
    EXPECT_EQ(parent->ChildCount(), 1u);
}

} // namespace
