// The step actions as a registry: every class the tables may name is there, and none
// completes inside its own start, whatever its parameter.
#include "meta/GuideTestSupport.h"

#include <set>

#include "content/TableClassNames.h"
#include "events/EventSubscription.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/AssetEvents.h"
#include "battles/HuntingFightSystem.h"
#include "colony/ants/AntWorkEntity.h"
#include "colony/ants/FreeAntSystem.h"
#include "colony/plants/PlantsCollectSystem.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/MonsterSystem.h"
#include "engine/GameObject.h"
#include "framework/EntityService.h"
#include "platform/BehaviorTree.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "engine/ui/Graphic.h"
#include "meta/guide/GuideBaseAction.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "shell/forms/TipForms.h"

namespace guidetest {
namespace {

// Fixture that keeps each action it starts alive until the end of the test, because actions
// complete in later frames or on later events. TearDown cancels them before it destroys the images
// they may still be fading.
class GuideActions : public GuideGame {
protected:
    // Starts one action; the count is how often it completed.
    std::shared_ptr<int> Run(const std::string& name, const std::string& text, Moru::GuideParam p = {}) {
        auto action = Moru::GuideBaseAction::Create(name);
        // A fatal assertion needs a void function, so a missing class is reported here and handled
        // by the return below, with a count that stays 0.
        EXPECT_NE(action, nullptr) << name;
        // The callback shares ownership of the counter, so a late completion still has somewhere
        // to write when the test has dropped the result, as the camera cases do.
        auto done = std::make_shared<int>(0);
        if (!action) return done;
        // Text and origin are set here over whatever the caller passed; other fields, such as the
        // image for the fades, go through unchanged.
        p.text = text;
        p.where = "test " + name;
        action->ActionStart([done](const std::string&) { ++*done; }, p);
        m_Started.push_back(std::move(action));
        return done;
    }
    // A full-screen image of the test's own, as the guide form hands the fades.
    engine::Ref<engine::Image> ScreenImage() {
        engine::GameObject* go = engine::GameObject::Create("TestScreenImage");
        // Kept as a reference that can turn null, so TearDown skips an object that is already
        // gone.
        m_Objects.emplace_back(go);
        return engine::Ref<engine::Image>(go->AddComponent<engine::Image>());
    }
    // Reaches completed actions too, and TearDown calls it again after a test's own call, so
    // cancelling has to bear being repeated.
    void Cancel() {
        for (auto& action : m_Started)
            action->Cancel();
    }
    void TearDown() override {
        // The time scale is global. A fatal assertion in the half-speed test leaves before that
        // test's own reset, and without this line the next test would run at half speed.
        engine::Time::timeScale = 1.f;
        Cancel();
        for (auto& go : m_Objects)
            if (go) engine::Destroy(go.Get());
        GuideGame::TearDown();
    }

private:
    std::vector<std::shared_ptr<Moru::GuideBaseAction>> m_Started;
    std::vector<engine::Ref<engine::GameObject>> m_Objects;
};

TEST_F(GuideActions, EveryNamedClassIsRegisteredAndNoneCompletesInsideItsStart) {
    Prepare(false);
    StartColony();
    Frames(3);
    // Declared before the list of actions, so it is destroyed after them: the callbacks hold a
    // reference to this map.
    std::map<std::string, int> done;
    std::vector<std::shared_ptr<Moru::GuideBaseAction>> waiting;
    for (std::string_view name : Moru::TableClassNames::GuideActions) {
        const std::string n(name);
        auto action = Moru::GuideBaseAction::Create(n);
        ASSERT_NE(action, nullptr) << n << " is not registered";
        // An empty object, a text that is no JSON, and JSON with unusable values: no duration, an
        // unknown form, a position with a letter in it. Each goes to a fresh action, so nothing
        // carries over from the one before.
        for (const char* param :
             {"{}", "not json", R"({"duration":0,"UIFormId":"NoSuchForm","pos":"1|x|3"})"}) {
            auto one = Moru::GuideBaseAction::Create(n);
            Moru::GuideParam p;
            p.text = param;
            p.where = "test " + n;
            one->ActionStart([&done, n](const std::string&) { ++done[n]; }, p);
            // No frame runs inside these loops, so the count is still 0 for the second and third
            // parameter as well; completions may come only once frames pass.
            EXPECT_EQ(done[n], 0) << n << " completed inside its start with " << param;
            waiting.push_back(std::move(one));
        }
    }
    EXPECT_EQ(Moru::GuideBaseAction::Create("NoSuchAction"), nullptr);
    // The ones with nothing to wait for complete after a few frames, and once each.
    Frames(15);
    // Three starts of each class, one for each parameter, make three completions. Fewer means that
    // some parameter leaves the guide hanging, more that one start completed twice.
    for (const char* n : {"WaitAction", "RewardItemAction", "UnlockSystemAction", "CloseUIAction",
                          "CameraLookAction", "PauseEntityBehaviorAction", "WaitOccupyLoadAction"})
        EXPECT_EQ(done[n], 3) << n;
    // Those still waiting for their event let go once cancelled, as the closing form does.
    for (auto& action : waiting)
        action->Cancel();
}

TEST_F(GuideActions, FormAndRewardActionsDoWhatTheirCellsSay) {
    Prepare(false);
    StartColony();
    Frames(3);
    // Two features at once without their fly-in; the task one shows the task button.
    ASSERT_FALSE(Moru::SaveSystemMgr::Instance().IsUnlockState(Moru::SystemType::Task));
    // The space after the bar is deliberate input: both names must be found. The unlocking is
    // checked before any frame has run, so it has to happen inside the start, while the completion
    // comes later.
    auto unlock = Run("UnlockSystemAction", R"({"isAni":false,"type":"Task| Bag","duration":0})");
    EXPECT_TRUE(Moru::SaveSystemMgr::Instance().IsUnlockState(Moru::SystemType::Task));
    EXPECT_TRUE(Moru::SaveSystemMgr::Instance().IsUnlockState(Moru::SystemType::Bag));
    Frames(2);
    // The task button of the lower main screen, under the form root.
    engine::GameObject* task =
        Target("RootUI", "UI Group - Default/UIMainLow(Clone)/TaskMgr/OpenTask/Button02");
    ASSERT_NE(task, nullptr);
    // The flag comes once as a JSON boolean and once as a string, and both must be understood. The
    // button is checked straight after each start, without a frame between.
    auto off = Run("ActiveTaskButtonAction", R"({"isActive":false})");
    EXPECT_FALSE(task->Get<engine::Button>()->enabled());
    auto on = Run("ActiveTaskButtonAction", R"({"isActive":"true"})");
    EXPECT_TRUE(task->Get<engine::Button>()->enabled());

    // Item 0 is no item: nothing reaches the bag, and the step still goes on.
    const auto before = Moru::SaveBagMgr::Instance().SaveData()->AllItemDic.size();
    auto none = Run("RewardItemAction", R"({"ItemId":0,"Num":5})");
    Frames(4);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().SaveData()->AllItemDic.size(), before);
    // The completions of all four actions are read only now, after frames have passed, though
    // their effects were already visible.
    EXPECT_EQ(*none, 1);
    EXPECT_EQ(*off, 1);
    EXPECT_EQ(*on, 1);
    EXPECT_EQ(*unlock, 1);
}

TEST_F(GuideActions, APopupTipAddsItsBuffOnlyWhenConfirmed) {
    Prepare(false);
    StartColony();
    Frames(3);
    const Moru::BuffType buff = Moru::BuffType::WorkAntMoveAccelerate;
    // Were the buff already running, finding it after the confirm would prove nothing.
    ASSERT_EQ(Moru::SaveBuffMgr::Instance().GetBuff(buff), nullptr);
    auto done = Run("PopupTipAction",
                    R"({"title":"1","message":"2","confirmText":"3","mode":"1",)"
                    R"("rewardType":"buff","buffType":"WorkAntMoveAccelerate","CD":60,"data":"20"})");
    ASSERT_TRUE(RunUntil([] { return Form(Moru::UIFormId::UITips) != nullptr; }, 30));
    // The tip stays open for a while with nobody pressing: neither the buff nor the completion may
    // come from time alone.
    Frames(20);
    EXPECT_EQ(Moru::SaveBuffMgr::Instance().GetBuff(buff), nullptr) << "no buff before the confirm";
    EXPECT_EQ(*done, 0);
    engine::GameObject* confirm =
        Form(Moru::UIFormId::UITips)->gameObject()->FindChild("Panel/ButtonGrid/Button01");
    ASSERT_NE(confirm, nullptr);
    driver->Click(confirm);
    Frames(2);
    EXPECT_NE(Moru::SaveBuffMgr::Instance().GetBuff(buff), nullptr);
    EXPECT_EQ(*done, 1);
}

TEST_F(GuideActions, TheScreenImageFadesAndTakesOrLetsThroughPresses) {
    Prepare(false);
    StartColony();
    Frames(3);
    // Type 2: black at once, up to full, held, then down to the end alpha.
    engine::Ref<engine::Image> fade = ScreenImage();
    Moru::GuideParam p;
    p.image = fade;
    auto done = Run("ScreenFadeAction", R"({"type":2,"fadeSpeed":0.2,"endAlpha":0,"betweenDelay":0.5})", p);
    // Read before any frame has run, so the start itself has to set the colour.
    EXPECT_EQ(fade->color, glm::vec4(0.f, 0.f, 0.f, 1.f));
    // Turns seconds into frames. 0.4 s lies inside the 0.5 s hold however long the fades take, so
    // the image must still be black and the step still open.
    Frames(int(0.4f / engine::Time::dt));
    EXPECT_FLOAT_EQ(fade->color.w, 1.f) << "held black";
    EXPECT_EQ(*done, 0);
    ASSERT_TRUE(RunUntil([&] { return *done == 1; }, int(1.f / engine::Time::dt)));
    EXPECT_NEAR(fade->color.w, 0.f, 1e-4f);
    // Fading out changes the alpha only; the colour stays black.
    EXPECT_FLOAT_EQ(fade->color.x, 0.f);

    // The background takes presses only with "raycastTarget" 1.
    struct Case {
        const char* param;
        bool takesPresses;
        float alpha;
    };
    for (const Case& c : {Case{R"({"alpha":0.5,"raycastTarget":0})", false, 0.5f},
                          Case{R"({"alpha":"0.8","raycastTarget":"1"})", true, 0.8f},
                          Case{R"({"alpha":0.3,"raycastTarget":0,"fadeDuration":0.1})", false, 0.3f}}) {
        engine::Ref<engine::Image> bg = ScreenImage();
        // Set to the opposite of what is expected, so the check below cannot pass on a value the
        // image had from the beginning.
        bg->hitTarget = !c.takesPresses;
        Moru::GuideParam q;
        q.image = bg;
        auto set = Run("SetBackGroundAction", c.param, q);
        // Whether the image takes presses is settled in the start, while the alpha is read only
        // after completion, since the third case fades over 0.1 s.
        EXPECT_EQ(bg->hitTarget, c.takesPresses) << c.param;
        ASSERT_TRUE(RunUntil([&] { return *set == 1; }, 30)) << c.param;
        EXPECT_NEAR(bg->color.w, c.alpha, 1e-4f) << c.param;
    }
}

TEST_F(GuideActions, AFormThatDoesNotShowIsAskedForAgainEveryThreeAndAHalfRealSeconds) {
    Prepare(false);
    // With the prefab gone each opening of the form fails, and every failure event stands for one
    // request. The file has to go before the colony starts.
    std::filesystem::remove(content->Root() + "/Assets/GameMain/Prefabs/UI/UITask.prefab");
    StartColony();
    Frames(3);
    std::vector<double> asked;
    Moru::EventSubscription sub;
    sub.Subscribe<framework::OpenUIFormFailureEventArgs>([&](framework::OpenUIFormFailureEventArgs& e) {
        // The slash and the dot pin the match to this one file, so failures of other forms are not
        // counted.
        if (e.assetName.find("/UITask.") != std::string::npos) asked.push_back(engine::Time::realSinceStart);
    });
    // Game time at half speed: the requests follow the real clock.
    engine::Time::timeScale = 0.5f;
    const double start = engine::Time::realSinceStart;
    auto done = Run("WaitOpenUIAction", R"({"UIFormId":"UITask"})");
    RunUntil([&] { return engine::Time::realSinceStart - start >= 12.0; }, 2000);
    // Requests fall due shortly after 3.5, 7 and 10.5 s, so 12 s hold three. Counted in game time
    // at half speed, only the one at 7 s would fit.
    ASSERT_EQ(asked.size(), 3u);
    double last = start;
    // Each gap runs from the failure before it, the first from the start, so the first request
    // waits its 3.5 s too. The upper limit leaves room for a few frames between asking and
    // failing.
    for (double at : asked) {
        EXPECT_GT(at - last, 3.5);
        EXPECT_LT(at - last, 3.5 + 6 * engine::Time::unscaledDt + 0.1);
        last = at;
    }
    EXPECT_EQ(*done, 0);
    // Cancelled with the guide form: no more requests.
    Cancel();
    // Had the waiting gone on, two more requests would have come by 20 s, near 14 and 17.5, so a
    // count still at 3 shows that the cancel took hold.
    RunUntil([&] { return engine::Time::realSinceStart - start >= 20.0; }, 2000);
    engine::Time::timeScale = 1.f;
    EXPECT_EQ(asked.size(), 3u);
}

TEST_F(GuideActions, AFightWaitIgnoresAWinOfTheOtherSide) {
    Prepare(false);
    StartColony();
    Frames(3);
    auto done = Run("WaitFightFinishAction", R"({"winCompType":"Player"})");
    auto finish = [this](Moru::CampType won) {
        Moru::FireEventNow<Moru::FightFinishEventArgs>(this, framework::UserData(won), Moru::FightType::None);
    };
    finish(Moru::CampType::Enemy);
    Frames(3);
    EXPECT_EQ(*done, 0);
    finish(Moru::CampType::Player);
    // A second win before any frame has passed can reach the action while its step is still open;
    // it must not count twice.
    finish(Moru::CampType::Player);
    Frames(3);
    EXPECT_EQ(*done, 1);
}

TEST_F(GuideActions, TheCameraLooksAtAPointOrAtAMonsterOfTheNests) {
    Prepare(false);
    StartColony();
    Frames(3);
    Moru::AntCameraRangeControl* cam = Moru::AntCameraRangeControl::Instance();
    ASSERT_NE(cam, nullptr);
    // Collects the type of the first unit of each nest that has one. The assert after it makes
    // sure that no Ladybug is among them, as the second case needs an insect that is not there.
    std::set<Moru::InsectType> inNests;
    if (auto* monsters = Moru::MonsterSystem::Existing())
        for (auto& [pos, list] : monsters->nestDic)
            if (list && !list->empty())
                if (auto* m = dynamic_cast<Moru::MonsterBaseEntity*>(
                        Moru::InsectBaseEntity::Of(list->front().Get())))
                    inNests.insert(m->GetInsectType());
    ASSERT_EQ(inNests.count(Moru::InsectType::Ladybug), 0u);
    struct Case {
        const char* param;
        glm::vec3 at;
    };
    for (const Case& c : {Case{R"({"pos":"1|2|3","angle":"30|0|0"})", {1.f, 2.f, 3.f}},
                          // An insect no nest holds: the origin, not the given point.
                          Case{R"({"pos":"1|2|3","bossType":"Ladybug","angle":"30|0|0"})", glm::vec3(0.f)}}) {
        Run("CameraLookAction", c.param);
        // No frame runs after the start, so the camera must be moved at once and not glide there.
        EXPECT_EQ(cam->transform()->position(), c.at) << c.param;
    }
}

TEST_F(GuideActions, HuntAndMonsterPausesSwitchTheSystemsOfTheHomeMap) {
    Prepare(false);
    StartColony();
    Frames(3);
    Moru::HuntingFightSystem* hunt = Moru::HuntingFightSystem::instance();
    ASSERT_NE(hunt, nullptr) << "the colony places the hunt";
    // Cleared first, so that finding it set afterwards is the action's doing. Likewise isHunting
    // is set by hand below, to give the switching off something to clear.
    hunt->isDisplayTxt = false;
    Run("SetHuntAction", R"({"enable":"1"})");
    EXPECT_TRUE(hunt->isDisplayTxt) << "the hunt's countdown runs again";
    hunt->isHunting = true;
    Run("SetHuntAction", R"({"enable":0})");
    EXPECT_FALSE(hunt->isHunting);

    // The nests may still be empty after three frames, so this waits until at least one holds a
    // unit.
    ASSERT_TRUE(RunUntil(
        [] {
            auto* m = Moru::MonsterSystem::Existing();
            if (!m) return false;
            for (auto& [pos, list] : m->nestDic)
                if (list && !list->empty()) return true;
            return false;
        },
        600));
    // Counts the behaviour trees that are on and off over all nests. Empty references and units
    // without a tree are left out, so the two numbers add up to the units that can be paused.
    auto running = [] {
        int on = 0, off = 0;
        for (auto& [pos, list] : Moru::MonsterSystem::Existing()->nestDic)
            if (list)
                for (auto& ref : *list)
                    if (auto* unit = Moru::InsectBaseEntity::Of(ref.Get()))
                        if (auto* tree = unit->m_BehaviourTree.Get()) ++(tree->enabled() ? on : off);
        return std::pair(on, off);
    };
    // The starting count is the measure for the cases below. They run no frames, so the number of
    // units cannot change between them, and each case must find all trees on or all off.
    const auto [all, none] = running();
    ASSERT_GT(all, 0);
    ASSERT_EQ(none, 0);
    struct Case {
        const char* param;
        bool runs;
    };
    // The flag reads in opposite ways: with "boss" a 0 goes with stopped units and a 1 with
    // running ones, with "other" it is the reverse.
    for (const Case& c :
         {Case{R"({"type":"boss","pause":"0"})", false}, Case{R"({"type":"other","pause":"1"})", false},
          Case{R"({"type":"boss","pause":"1"})", true}, Case{R"({"type":"other","pause":"0"})", true}}) {
        Run("PauseEntityBehaviorAction", c.param);
        EXPECT_EQ(running(), c.runs ? std::pair(all, 0) : std::pair(0, all)) << c.param;
    }
}

TEST_F(GuideActions, PlantAntsAreAllPutOnThePlantsAndWarpedThere) {
    Prepare(false);
    StartColony();
    Frames(3);
    // Three idle work ants, built with the colony.
    ASSERT_NE(Moru::FreeAntSystem::Existing(), nullptr);
    // The number is set before the restart, so that the colony is built again with three ants to
    // move.
    Moru::FreeAntSystem::Existing()->SetAssignAntNum(3);
    Restart();
    Frames(3);
    // Looked up after the restart and not before it, as a pointer taken earlier could belong to
    // the colony that was torn down.
    Moru::PlantsCollectSystem* plants = Moru::PlantsCollectSystem::Existing();
    Moru::FreeAntSystem* free = Moru::FreeAntSystem::Existing();
    ASSERT_TRUE(plants && free);
    const int total = Moru::SaveWorldMgr::Instance().GetTotalWorkAntNum();
    ASSERT_EQ(total, 3);
    auto done = Run("SetPlantAntPosAction", R"({"pos":"2|0|-3","angle":"0|90|0","nodeID":"1"})");
    // The assignment changes inside the start: all 3 ants go to the plants and none stays free.
    // The warp and the completion need frames.
    EXPECT_EQ(plants->GetAntAssignNum(), total);
    EXPECT_EQ(free->GetAntAssignNum(), 0);
    Frames(2);
    EXPECT_EQ(*done, 0) << "three frames";
    // Warped after 1.2 frames: every ant the plants hold is by the point.
    const glm::vec3 at(2.f, 0.f, -3.f);
    int near = 0;
    for (framework::Entity* e : framework::Svc<framework::EntityService>()->AllLoadedEntities())
        if (auto* ant = dynamic_cast<Moru::AntWorkEntity*>(e->Logic())) {
            const glm::vec3 d = ant->transform()->position() - at;
            // Only the two ground axes count; the height is left out. An ant may stand up to half
            // a unit off on each.
            if (std::abs(d.x) <= 0.5f && std::abs(d.z) <= 0.5f) ++near;
        }
    EXPECT_EQ(plants->GetAntNum(), total);
    EXPECT_EQ(near, total);
    // The step was still open after two frames; these two make four, past the three it takes.
    Frames(2);
    EXPECT_EQ(*done, 1);
}

TEST_F(GuideActions, AnAntMoveEndsOnlyOnceTheAntStandsWithinHalfAUnitOfItsEnd) {
    Prepare(false);
    StartColony();
    Frames(3);
    // A work ant walks over the land from the plant to a point beside it.
    const glm::vec3 start(-7.f, 27.2f, 5.f), end(-3.f, 27.2f, 5.f);
    // The action hands out no reference to the ant it shows, so the test remembers which entities
    // exist and later takes the one that is new.
    std::set<framework::Entity*> before;
    for (framework::Entity* e : framework::Svc<framework::EntityService>()->AllLoadedEntities())
        before.insert(e);
    auto done = Run("AntMoveAction", R"({"entityID":1002,"startPos":"-7|27.2|5","endPos":"-3|27.2|5",)"
                                     R"("startAngle":"0|90|0","moveSpeed":2})");
    Moru::EntityMoru* ant = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (framework::Entity* e : framework::Svc<framework::EntityService>()->AllLoadedEntities())
                if (!before.count(e))
                    if (auto* a = dynamic_cast<Moru::EntityMoru*>(e->Logic())) ant = a;
            return ant != nullptr;
        },
        60))
        << "the ant was not shown at its start";
    // Starts at the full distance of 4 and then keeps the smallest one seen while the step is
    // still open.
    float nearest = glm::length(start - end);
    ASSERT_TRUE(RunUntil(
        [&] {
            const float d = glm::length(ant->transform()->position() - end);
            if (*done == 0) nearest = std::min(nearest, d);
            return *done > 0;
        },
        30 * 20))
        << "the ant never arrived; nearest " << nearest;
    EXPECT_LT(glm::length(ant->transform()->position() - end), 0.5f);
    // No frame before the completion may have been nearer than 0.3. The step has to end as the ant
    // crosses the half-unit edge, and 0.2 is the room left for the length of a single move.
    EXPECT_GE(nearest, 0.5f - 0.2f) << "it ended before it came near";
    // The ant is left standing at its end for a while, where a check that kept running would count
    // again.
    Frames(30);
    EXPECT_EQ(*done, 1) << "counted once";
}

} // namespace
} // namespace guidetest
