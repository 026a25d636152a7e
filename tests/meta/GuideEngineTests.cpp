// The guide engine on the running game with tables of the test's own and a stand-in guide
// form: which groups may start, how events match, the waiting list, chaining and restarts.
#include "meta/GuideTestSupport.h"

#include "events/ColonyEvents.h"
#include "events/EggEvents.h"
#include "shell/forms/GameUIMgr.h"
#include "events/FireEvent.h"
#include "events/TaskEvents.h"
#include "framework/AssetEvents.h"

namespace guidetest {
namespace {

using harness::ProbeForm;

class GuideEngine : public GuideTables {};

TEST_F(GuideEngine, TheFirstMainScreenStartsTheEngineWhichThenMatchesTheOpeningAndTakesTheReaders) {
    std::vector<std::string> order;
    // Both groups name the opening of UIMain, yet only a group among the candidates can answer it.
    // Group 101 has to be added by hand further down before it can be found.
    Start({{1, Step("100")}, {2, Step("101")}},
          {{1, Trigger("100", "openUI", "UIMain")}, {2, Trigger("101", "openUI", "UIMain")}});
    // The engine started before the game's main screen was matched, so group 100 runs.
    EXPECT_EQ(Running(), "100");
    // The running group is still listed among the saved candidates, so being listed there does not
    // mean that a group has yet to start.
    EXPECT_EQ(Ids(Save().canTriggerGuideGroupLst), std::vector<std::string>{"100"});
    EXPECT_TRUE(Save().isStart);
    auto* input = Moru::GameEntry::Input();
    // The cast is unchecked, so this may only be given readers that really are MouseInput objects.
    auto allowed = [](Moru::IInput* r) { return static_cast<Moru::MouseInput*>(r)->allowInput; };
    EXPECT_FALSE(allowed(input->mouseInput));
    EXPECT_FALSE(allowed(input->rayInput));
    EXPECT_FALSE(allowed(input->worldUIInput));
    EXPECT_TRUE(allowed(input->guideInput));
    ASSERT_NE(ProbeForm::Last("UIGuideView"), nullptr);
    // The cast throws unless the form was opened with exactly this shared pointer type as its
    // data.
    auto group = std::any_cast<std::shared_ptr<Moru::GuideGroupData>>(ProbeForm::Last("UIGuideView")->data);
    EXPECT_EQ(group->guideGroupId, "100");

    // The start event comes before the guide form opens, and the end event gives the readers back.
    Moru::EventSubscriptions subs;
    // Subscribed only now, so the start of group 100 is not recorded. The list is declared before
    // the subscriptions and so outlives the handlers that hold it by reference.
    subs.Subscribe<Moru::GuideStartEventArgs>([&](Moru::GuideStartEventArgs&) {
        order.push_back(Form(Moru::UIFormId::UIGuideView) ? "start after the form" : "start");
    });
    subs.Subscribe<Moru::GuideEndEventArgs>([&](Moru::GuideEndEventArgs&) { order.push_back("end"); });
    // Closes the guide form before finishing the group. A form left open would make the next start
    // event read as "start after the form".
    HandBack();
    EXPECT_TRUE(allowed(input->mouseInput) && allowed(input->rayInput) && allowed(input->worldUIInput));
    EXPECT_FALSE(allowed(input->guideInput));
    // Makes 101 a candidate so that Find has it. StartGuide is then called directly, because the
    // main screen has already opened and no event is fired here.
    Guide()->AddTriggerGrounpId("101");
    Guide()->StartGuide(Guide()->curGuideGroupDataDic.Find("101"));
    EXPECT_EQ(order, (std::vector<std::string>{"end", "start"}));
}

// One trigger row, the event data it is tested against, and whether the two should match. The name
// is printed when the case fails.
struct MatchCase {
    const char* name;
    Moru::GuideTriggerEventType kind;
    Cells trigger;
    std::string data;
    bool matches;
};

TEST_F(GuideEngine, TriggersMatchTheirEventsByTheRulesOfTheirKind) {
    using K = Moru::GuideTriggerEventType;
    // Parts are separated by a bar. With the task rule, -1 accepts any value: "Complete|-1|0"
    // takes "Complete|7|3", while "Finish|-1|0" fails on the state. The food amount is a minimum
    // for the same scene: a trigger of 20 takes 20 and 35 but not 19, and 25 fails in another
    // scene.
    const std::vector<MatchCase> cases = {
        {"list rule, same parts", K::hatchFinish, Trigger("1", "hatchFinish", "WorkAnt"), "WorkAnt", true},
        {"list rule, other part", K::hatchFinish, Trigger("1", "hatchFinish", "WorkAnt"), "SoldierAnt",
         false},
        {"list rule, part counts differ", K::openUI, Trigger("1", "openUI", "UIMain|x"), "UIShop", true},
        {"closeUI AnyUI", K::closeUI, Trigger("1", "closeUI", "AnyUI"), "UIShop", true},
        {"closeUI by name", K::closeUI, Trigger("1", "closeUI", "UIMain"), "UIShop", false},
        {"task rule -1", K::mainUITaskStateChange, Trigger("1", "mainUITaskStateChange", "Complete|-1|0"),
         "Complete|7|3", true},
        {"task rule, other state", K::mainUITaskStateChange,
         Trigger("1", "mainUITaskStateChange", "Finish|-1|0"), "Complete|7|3", false},
        {"task finish, same task", K::TaskFinish, Trigger("1", "TaskFinish", "Finish|7|3"), "Finish|7|3",
         true},
        {"task finish, other children", K::TaskFinish, Trigger("1", "TaskFinish", "Finish|7|3"), "Finish|7|4",
         false},
        {"hall food at 20", K::hallFoodChange, Trigger("1", "hallFoodChange", "20|Level01"), "20|Level01",
         true},
        {"hall food above", K::hallFoodChange, Trigger("1", "hallFoodChange", "20|Level01"), "35|Level01",
         true},
        {"hall food below", K::hallFoodChange, Trigger("1", "hallFoodChange", "20|Level01"), "19|Level01",
         false},
        {"hall food, other scene", K::hallFoodChange, Trigger("1", "hallFoodChange", "20|Level01"),
         "25|Level01_World1", false},
        {"dig room", K::DigRoom, Trigger("1", "DigRoom", "0|PlantStore"), "0|PlantStore", true},
        {"dig room, other room", K::DigRoom, Trigger("1", "DigRoom", "0|PlantStore"), "0|MeatStore", false},
        {"another kind is passed over", K::closeUI, Trigger("1", "openUI", "UIShop"), "UIShop", false},
        {"a fight scene's trigger", K::openUI, Trigger("1", "openUI", "UIShop", {{"GuideScene", "Occupy"}}),
         "UIShop", false},
    };
    // One group per case, each with its one trigger.
    std::vector<std::pair<int, Cells>> steps{{1, Step("100")}}, triggers{{1, Trigger("100", "none", "")}};
    // Row 1 is group 100, so case i takes row i + 2: case 0 becomes group g0 in row 2 of both
    // tables.
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string id = "g" + std::to_string(i);
        steps.push_back({int(i) + 2, Step(id)});
        Cells t = cases[i].trigger;
        // The cases are all written with the group "1"; each copy gets its own id here, so that a
        // group holds one trigger only.
        t["GuideGrundID"] = id;
        triggers.push_back({int(i) + 2, t});
    }
    Start(steps, triggers);
    auto* g = Guide();
    ASSERT_NE(g, nullptr);
    for (size_t i = 0; i < cases.size(); ++i) {
        // Leaves a single group to search. If g3 stayed, its AnyUI trigger could answer the
        // closeUI events of g4 and g15, which expect no match.
        g->curGuideGroupDataDic.clear();
        g->curGuideGroupDataDic.Add(Moru::GuideCompoment::GetGuideGroupData("g" + std::to_string(i)));
        EXPECT_EQ(g->CheckCondition(cases[i].kind, cases[i].data) != nullptr, cases[i].matches)
            << cases[i].name;
    }
}

TEST_F(GuideEngine, AnotherScenesTriggerEarlierInTheGroupHidesALaterMatchAndAGrowthNodeGivesNothing) {
    // Rows 2 and 3 differ only in their scene, and their order is what the test is about: the row
    // of the other scene comes first.
    Start({{1, Step("100")}, {2, Step("5")}, {3, Step("6")}},
          {{1, Trigger("100", "none", "")},
           {2, Trigger("5", "openUI", "UIShop", {{"GuideScene", "Occupy"}})},
           {3, Trigger("5", "openUI", "UIShop")},
           {4, Trigger("6", "ReceiveTaskNode", "MainTask|3")}});
    auto* g = Guide();
    // One call adds several groups, their ids separated by a bar.
    g->AddTriggerGrounpId("5|6");
    EXPECT_EQ(g->CheckCondition(Moru::GuideTriggerEventType::openUI, "UIShop"), nullptr);
    // The growth task goes first with the same node number, 3, so only the task type can explain
    // the different result. Had a group started here, the second event would prove nothing.
    Moru::FireEventNow<Moru::ReceiveTaskNodeEventArgs>(this, Moru::TaskType::GrowthTask, 3);
    EXPECT_EQ(Running(), "");
    Moru::FireEventNow<Moru::ReceiveTaskNodeEventArgs>(this, Moru::TaskType::MainTask, 3);
    EXPECT_EQ(Running(), "6");
}

TEST_F(GuideEngine, AGroupMatchedWhileAnotherRunsWaitsAndStartsSoonAfterItsEnd) {
    Start({{1, Step("100")}, {2, Step("7")}, {3, Step("8")}, {4, Step("9")}},
          {{1, Trigger("100", "openUI", "UIMain")},
           {2, Trigger("7", "hatchFinish", "WorkAnt")},
           {3, Trigger("8", "hatchFinish", "WorkAnt",
                       {{"TriggerWaitParam", R"({"type":"mainScene","skip":"0"})"}})},
           {4, Trigger("9", "hatchFinish", "Remote")}});
    ASSERT_EQ(Running(), "100");
    auto* g = Guide();
    // Group 8 has the same trigger as 7, so it is kept out of the candidates until the first part
    // is over.
    g->AddTriggerGrounpId("7");
    Moru::FireEventNow<Moru::FinishHatchEggEventArgs>(this, Moru::AntType::WorkAnt, 1);
    EXPECT_EQ(Ids(Save().waitTriggerGuideGroupLst), std::vector<std::string>{"7"});
    // A match during another group's run moves the group from the candidates to the waiting list.
    EXPECT_FALSE(g->curGuideGroupDataDic.Contains("7"));
    HandBack();
    int frames = 0;
    // The limit of 10 ends the loop if the group never starts; the check below then allows 2
    // frames at most.
    while (Running() != "7" && frames < 10) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(Running(), "7");
    EXPECT_LE(frames, 2);

    // A waiting group whose wait says "skip" 0 holds back every group behind it.
    g->AddTriggerGrounpId("8|9");
    // The order of the events sets the order of the list: WorkAnt puts 8 in front of 9, which has
    // no wait of its own and is held back only by its place.
    Moru::FireEventNow<Moru::FinishHatchEggEventArgs>(this, Moru::AntType::WorkAnt, 1);
    Moru::FireEventNow<Moru::FinishHatchEggEventArgs>(this, Moru::AntType::Remote, 1);
    // The running group stays where it was until it finishes.
    EXPECT_EQ(Ids(Save().waitTriggerGuideGroupLst), (std::vector<std::string>{"7", "8", "9"}));
    HandBack();
    Frames(10);
    EXPECT_EQ(Running(), "");
    EXPECT_EQ(Ids(Save().waitTriggerGuideGroupLst), (std::vector<std::string>{"8", "9"}));
}

TEST_F(GuideEngine, Group2200OpensTheNetGiftAndTheLastGroupEndsTheTutorialForGood) {
    // NextGroundId names the group that follows, and -1 marks the last one. TriggerNextGroudId
    // starts its group directly, which is why 2200 needs no trigger row.
    Start({{1, Step("100", {{"NextGroundId", "2200"}, {"TriggerNextGroudId", "2200"}})},
           {2, Step("2200", {{"NextGroundId", "-1"}})}},
          {{1, Trigger("100", "openUI", "UIMain")}});
    ASSERT_EQ(Running(), "100");
    HandBack();
    ASSERT_TRUE(RunUntil([] { return Running() == "2200"; }, 10)) << "the direct successor did not start";
    HandBack();
    Frames(5);
    const auto* gift = ProbeForm::Last("UIBuyNetGift");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(std::any_cast<int>(gift->data), 1);
    EXPECT_TRUE(Save().allGuideFinish);
    EXPECT_EQ(Ids(Save().finishGuideGroupLst), (std::vector<std::string>{"100", "2200"}));

    // The finished state has to outlast a restart: the engine initialises again but takes up no
    // candidates.
    Restart();
    Frames(5);
    EXPECT_TRUE(Guide()->isInit);
    EXPECT_EQ(Guide()->curGuideGroupDataDic.size(), 0u);
    EXPECT_EQ(Running(), "");
}

TEST_F(GuideEngine, ARestartWithTheSavePointMinusOneFinishesTheGroupWithoutStartingIt) {
    Start({{1, Step("100", {{"NextGroundId", "101"}})}, {2, Step("101")}},
          {{1, Trigger("100", "openUI", "UIMain")}});
    ASSERT_EQ(Running(), "100");
    // Set by hand while 100 is still the executing group, to give the restart a save whose group
    // has no step left to resume.
    Save().executingConfigPointId = "-1";
    // Start already opened the guide form for group 100. Without clearing the record, the last
    // check would find that opening instead of one made after the restart.
    ProbeForm::Openings().clear();
    Restart();
    Frames(5);
    EXPECT_EQ(Running(), "");
    EXPECT_EQ(Ids(Save().finishGuideGroupLst), std::vector<std::string>{"100"});
    // Finishing this way still moves the chain on: 101 becomes a candidate, but with no trigger
    // row and no direct start it does not run.
    EXPECT_EQ(Ids(Save().canTriggerGuideGroupLst), std::vector<std::string>{"101"});
    EXPECT_EQ(ProbeForm::Last("UIGuideView"), nullptr);
}

} // namespace
} // namespace guidetest
