/*
 * Checks tweens by stepping the frame loop and reading back the transform, number or log they
 * write to. A tween is described by a chain of calls, takes its start value when it first runs,
 * and is advanced once per frame. On finishing it fires its complete and kill callbacks and goes
 * inactive, unless it was asked to stay. Tweens of the same frame run in creation order, which
 * several tests count on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Rng.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "platform/PlatformSystems.h"
#include "engine/Transform.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "support/Harness.h"

namespace {
using namespace platform;
using engine::GameObject;
using engine::Transform;

class Tweening : public ::testing::Test {
protected:
    void SetUp() override {
        // Set above the longest step used here, the 2 second frame of the sequence test.
        engine::Time::maxDt = 4.f;
        obj = GameObject::Create("obj");
        tr = obj->transform();
    }
    // Steps of a quarter second keep the sums exact.
    void Frames(int n, float step = 0.25f) { rt->RunFrames(n, step); }

    harness::Loop rt{platform::InstallPlatformSystems};
    GameObject* obj = nullptr;
    Transform* tr = nullptr;
    std::vector<std::string> log;
};

TEST_F(Tweening, MovesWithEaseDelayAndCallbacksInOrder) {
    int steps = 0;
    Tween t = Tweens::LocalMoveX(tr, 4.f, 1.f)
                  .Ease(Ease::Linear)
                  .Delay(0.5f)
                  .OnStart([&] { log.push_back("start@" + std::to_string(tr->localPosition().x)); })
                  .OnStep([&] { ++steps; })
                  .OnComplete([&] { log.push_back("complete"); })
                  .OnKill([&] { log.push_back("kill"); });
    // 0.25 s lies inside the 0.5 s delay. The second frame reaches its end and is the first step,
    // at x = 0; then x grows by 1 a frame and is 4 in frame 6. Frames 2 to 6 make the 5 steps
    // counted below.
    Frames(1); // inside the delay
    EXPECT_TRUE(log.empty());
    Frames(1); // the delay is over: it starts where the object is
    EXPECT_EQ(tr->localPosition().x, 0.f);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(tr->localPosition().x, 1.f);
    Frames(3);
    EXPECT_EQ(tr->localPosition().x, 4.f);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"start@0.000000", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, StartValueIsTakenWhenTheTweenFirstRuns) {
    // The second tween is made at once but starts after its delay, from where the first
    // one has put the value by then.
    Tweens::LocalMoveY(tr, 2.f, 0.5f).Ease(Ease::Linear);
    // Were the start taken at creation, this tween would run from 0 to 0. It starts in frame 2
    // from the 2 just written by the first tween, so one frame later, half-way through, y is 1.
    Tweens::LocalMoveY(tr, 0.f, 0.5f).Ease(Ease::Linear).Delay(0.5f);
    Frames(2);
    EXPECT_EQ(tr->localPosition().y, 2.f);
    Frames(1);
    EXPECT_EQ(tr->localPosition().y, 1.f);
    // A later tween on one axis overrides that axis only, while both run.
    tr->SetLocalPosition({0, 0, 0});
    // The delayed tween above still has a quarter second left and writes y as well, but tweens
    // made later run after it. LocalMoveY thus has the last word on y, and LocalMove keeps x and
    // z.
    Tweens::LocalMove(tr, {4, 4, 4}, 1.f).Ease(Ease::Linear);
    Tweens::LocalMoveY(tr, -4.f, 1.f).Ease(Ease::Linear);
    Frames(5);
    EXPECT_EQ(tr->localPosition(), glm::vec3(4, -4, 4));
}

TEST_F(Tweening, LoopsEndOnTheRightValue) {
    struct Case {
        int loops;
        LoopType type;
        float end;
    } cases[] = {
        {1, LoopType::Yoyo, 2.f}, {2, LoopType::Yoyo, 0.f},    {3, LoopType::Yoyo, 2.f},
        {4, LoopType::Yoyo, 0.f}, {3, LoopType::Restart, 2.f}, {3, LoopType::Incremental, 6.f},
    };
    for (auto& c : cases) {
        float v = 0.f;
        bool done = false;
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 2.f, 0.5f)
            .Loops(c.loops, c.type)
            .OnComplete([&] { done = true; });
        // A pass of 0.5 s is two frames, so one frame before 2 * loops the tween must still be
        // running. Yoyo ends at 2 after an odd number of passes and at 0 after an even one;
        // Incremental adds 2 per pass, 3 * 2 = 6.
        Frames(2 * c.loops - 1);
        EXPECT_FALSE(done) << c.loops;
        Frames(1);
        EXPECT_TRUE(done) << c.loops;
        EXPECT_EQ(v, c.end) << c.loops << " loops, type " << int(c.type);
    }
    // A yoyo is at the far end half-way and back at the start after the second pass.
    float v = 0.f;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f)
                  .Ease(Ease::Linear)
                  .Loops(-1, LoopType::Yoyo);
    Frames(4);
    EXPECT_EQ(v, 1.f);
    Frames(2);
    EXPECT_EQ(v, 0.5f);
    // 1.5 s have passed and these 20 frames add 5. At 6.5 s the 2 s cycle of out and back has run
    // three times and is 0.5 s into the fourth, so v is 0.5 again, now on the way out.
    Frames(20);
    EXPECT_EQ(v, 0.5f);
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(Tweening, CountsUpInWholeNumbers) {
    int shown = 0;
    std::vector<int> seen;
    Tweens::To([&] { return shown; },
               [&](int v) {
                   shown = v;
                   seen.push_back(v);
               },
               10, 1.f)
        .Ease(Ease::Linear);
    // Steps of 0.3 s give 3, 6 and 9; the fourth would reach 1.2 s, past the end, and stops at 10.
    Frames(4, 0.3f);
    EXPECT_EQ(seen, (std::vector<int>{3, 6, 9, 10}));
}

TEST_F(Tweening, TimeScaleZeroFreezesAllButUnscaledTweens) {
    float scaled = 0.f, real = 0.f;
    Tweens::To([&] { return scaled; }, [&](float x) { scaled = x; }, 1.f, 1.f).Ease(Ease::Linear);
    Tweens::To([&] { return real; }, [&](float x) { real = x; }, 1.f, 1.f).Ease(Ease::Linear).Unscaled();
    // Two frames at scale 0 move only the unscaled tween, to 0.5. At scale 2 a 0.25 s frame counts
    // as 0.5 s for the scaled one and as 0.25 s for the other.
    engine::Time::timeScale = 0.f;
    Frames(2);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_EQ(real, 0.5f);
    engine::Time::timeScale = 2.f;
    Frames(1);
    EXPECT_EQ(scaled, 0.5f);
    EXPECT_EQ(real, 0.75f);
}

TEST_F(Tweening, SequenceCallbacksFireAtTheirTimesEvenWhenAStepPassesSeveral) {
    for (float step : {0.25f, 2.f}) {
        log.clear();
        tr->SetLocalPosition({0, 0, 0});
        auto note = [&](const std::string& name) {
            // name is copied because the callback runs after note has returned.
            return [&, name] { log.push_back(name + "@" + std::to_string(tr->localPosition().x)); };
        };
        Sequence s = Tweens::Sequence();
        // The first move takes 0 to 1 s, "end" fires at 1 s, and the second x move and the y move
        // both start there, for a total of 2 s. Inserted calls fire by their time and not in the
        // order they were added: "zero" comes before "half".
        s.Append(Tweens::LocalMoveX(tr, 1.f, 1.f).Ease(Ease::Linear).OnComplete(note("moved")))
            .InsertCall(0.5f, note("half"))
            .InsertCall(0.f, note("zero"))
            .AppendCall(note("end"))
            .Append(Tweens::LocalMoveX(tr, 3.f, 1.f).Ease(Ease::Linear))
            .Join(Tweens::LocalMoveY(tr, 1.f, 0.5f))
            .InsertCall(1.5f, note("mid2"))
            .OnComplete(note("done"));
        // Both step sizes cover the same 2 s. Within the single large step the sequence still has
        // to bring x to its value at each call's time, since the callbacks log it: 0.5 at 0.5 s, 2
        // at 1.5 s.
        Frames(step == 2.f ? 1 : 8, step);
        EXPECT_EQ(log, (std::vector<std::string>{"zero@0.000000", "half@0.500000", "moved@1.000000",
                                                 "end@1.000000", "mid2@2.000000", "done@3.000000"}))
            << "step " << step;
        EXPECT_EQ(tr->localPosition(), glm::vec3(3, 1, 0));
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(Tweening, SequenceLoopsRewindOrTurnBack) {
    std::vector<float> at;
    auto run = [&](LoopType type) {
        at.clear();
        tr->SetLocalPosition({0, 0, 0});
        Sequence s = Tweens::Sequence();
        s.Append(Tweens::LocalMoveX(tr, 2.f, 1.f).Ease(Ease::Linear))
            .InsertCall(0.25f, [&] { at.push_back(tr->localPosition().x); })
            .Loops(2, type);
        // 1.25 s is a quarter second into the second pass: Restart is at 0.5 again, Yoyo has come
        // back from 2 to 1.5.
        Frames(5);
        EXPECT_EQ(tr->localPosition().x, type == LoopType::Yoyo ? 1.5f : 0.5f);
        Frames(3);
        return tr->localPosition().x;
    };
    EXPECT_EQ(run(LoopType::Restart), 2.f);
    EXPECT_EQ(at, (std::vector<float>{0.5f, 0.5f}));
    // On the way back the call at 0.25 s is passed again at 1.75 s and fires there too, with x
    // once more at 0.5.
    EXPECT_EQ(run(LoopType::Yoyo), 0.f);
    EXPECT_EQ(at, (std::vector<float>{0.5f, 0.5f}));
}

TEST_F(Tweening, CompletingASequenceSkipsInnerCallbacksUnlessAsked) {
    for (bool withCallbacks : {false, true}) {
        log.clear();
        tr->SetLocalPosition({0, 0, 0});
        Sequence s = Tweens::Sequence();
        s.Append(Tweens::LocalMoveX(tr, 1.f, 1.f).OnComplete([&] { log.push_back("inner"); }))
            .Append(Tweens::ScaleY(tr, 3.f, 1.f))
            .InsertCall(1.5f, [&] { log.push_back("call"); })
            .OnComplete([&] { log.push_back("own"); })
            .OnKill([&] { log.push_back("kill"); });
        Frames(1);
        // Only 0.25 s have played, so the scale part has not begun, yet both parts must land on
        // their ends. The flag decides whether callbacks inside the sequence run; its own complete
        // and kill callbacks run either way.
        s.Complete(withCallbacks);
        EXPECT_EQ(tr->localPosition().x, 1.f);
        EXPECT_EQ(tr->localScale().y, 3.f);
        if (withCallbacks) {
            EXPECT_EQ(log, (std::vector<std::string>{"inner", "call", "own", "kill"}));
        } else {
            EXPECT_EQ(log, (std::vector<std::string>{"own", "kill"}));
        }
        Frames(8);
        EXPECT_EQ(log.size(), withCallbacks ? 4u : 2u); // nothing runs twice
    }
}

TEST_F(Tweening, KillAndCompleteByTarget) {
    GameObject* other = GameObject::Create("other");
    auto make = [&](Transform* t) {
        return Tweens::LocalMoveX(t, 8.f, 2.f)
            .OnComplete([&, t] { log.push_back(t->gameObject()->name() + ".complete"); })
            .OnKill([&, t] { log.push_back(t->gameObject()->name() + ".kill"); });
    };
    make(tr);
    Tweens::ScaleX(tr, 2.f, 2.f);
    make(other->transform());
    Frames(1);
    float otherX = other->transform()->localPosition().x;

    // Counts the move and the scale tween. The scale one has no callback, hence a single log
    // entry, and a plain kill leaves out the complete callback.
    EXPECT_EQ(Tweens::KillTarget(tr), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"obj.kill"}));
    EXPECT_LT(tr->localPosition().x, 8.f); // left where it was
    EXPECT_EQ(Tweens::KillTarget(tr), 0);

    log.clear();
    make(tr);
    Frames(1);
    // With true the tween jumps to its end and reports completion before it is killed.
    EXPECT_EQ(Tweens::KillTarget(tr, true), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"obj.complete", "obj.kill"}));
    EXPECT_EQ(tr->localPosition().x, 8.f);

    log.clear();
    tr->SetLocalPosition({0, 0, 0});
    make(tr);
    EXPECT_EQ(Tweens::CompleteTarget(tr), 1); // before it ever ran: from its current start
    EXPECT_EQ(tr->localPosition().x, 8.f);
    EXPECT_EQ(log, (std::vector<std::string>{"obj.complete", "obj.kill"}));

    // The other object's tween went on untouched.
    EXPECT_GT(other->transform()->localPosition().x, otherX);
    EXPECT_EQ(Tweens::CountTarget(other->transform()), 1);

    // Completing everything: each live tween jumps to its end, in creation order.
    log.clear();
    make(tr);
    EXPECT_EQ(Tweens::CompleteAll(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"other.complete", "other.kill", "obj.complete", "obj.kill"}));
    EXPECT_EQ(other->transform()->localPosition().x, 8.f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, PausedTweensKeepTheirPlace) {
    Tween t = Tweens::LocalMoveX(tr, 2.f, 1.f).Ease(Ease::Linear);
    Frames(1);
    // Paused time is not caught up later. x rests at 0.5 for three frames and then goes on by 0.5
    // a frame; pausing through the handle behaves the same.
    EXPECT_EQ(Tweens::PauseTarget(tr), 1);
    EXPECT_FALSE(t.IsPlaying());
    Frames(3);
    EXPECT_EQ(tr->localPosition().x, 0.5f);
    Tweens::PlayTarget(tr);
    Frames(1);
    EXPECT_EQ(tr->localPosition().x, 1.f);
    t.Pause();
    Frames(1);
    t.Play();
    Frames(2);
    EXPECT_EQ(tr->localPosition().x, 2.f);
}

TEST_F(Tweening, ADestroyedTargetKillsItsTweensSilently) {
    GameObject* doomed = GameObject::Create("doomed");
    Transform* dt = doomed->transform();
    Tweens::LocalMoveX(dt, 5.f, 1.f).OnComplete([&] { log.push_back("complete"); }).OnKill([&] {
        log.push_back("kill");
    });
    // A sequence carrying a tween of the doomed object goes on with its other parts.
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::ScaleX(dt, 3.f, 1.f).OnComplete([&] { log.push_back("nested"); }))
        .Join(Tweens::LocalMoveX(tr, 1.f, 1.f))
        .OnComplete([&] { log.push_back("sequence"); });
    Frames(1);
    // The object still exists during the next frame. Its complete, kill and nested callbacks must
    // all stay silent, so "sequence" is the only entry once the 1 s sequence has ended.
    engine::Destroy(doomed);
    Frames(1); // destroyed at the end of this frame
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"sequence"}));
    EXPECT_EQ(tr->localPosition().x, 1.f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Kill and complete calls on a dead target find nothing.
    EXPECT_EQ(Tweens::CompleteTarget(dt), 0);
}

TEST_F(Tweening, CallbacksMayKillOrCompleteTweensDuringTheirStep) {
    float a = 0.f, b = 0.f;
    Tween second;
    // first is made first and so steps first. Its callback completes second, which puts b at 1 and
    // runs the complete callback that makes the third tween; then first kills itself in the middle
    // of its own step.
    Tween first = Tweens::To([&] { return a; }, [&](float x) { a = x; }, 1.f, 1.f).OnStep([&] {
        second.Complete();
        first.Kill();
    });
    second = Tweens::To([&] { return b; }, [&](float x) { b = x; }, 1.f, 1.f).OnComplete([&] {
        // Makes a new tween from inside the phase: it runs from the next frame.
        Tweens::To([&] { return a; }, [&](float x) { a = x; }, 5.f, 0.25f).Ease(Ease::Linear);
    });
    Frames(1);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(b, 1.f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Frames(1);
    EXPECT_EQ(a, 5.f);

    // A tween completing itself from its own step finishes once, at its end.
    int completes = 0;
    Tween self;
    self = Tweens::LocalMoveZ(tr, 2.f, 1.f).OnStep([&] { self.Complete(); }).OnComplete([&] { ++completes; });
    Frames(2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tr->localPosition().z, 2.f);
}

TEST_F(Tweening, CallbacksMayReplaceOrClearThemselves) {
    // A step callback that hands its tween another runs the new one from the next step;
    // one that clears itself runs no more.
    float a = 0.f, b = 0.f;
    Tween first, second;
    // Both callbacks change the stored callback while they are still running. Frame 1 logs "first"
    // and "second"; in frames 2 and 3 the replacement alone is left to log.
    first = Tweens::To([&] { return a; }, [&](float x) { a = x; }, 1.f, 1.f).OnStep([&] {
        log.push_back("first");
        first.OnStep([&] { log.push_back("replaced"); });
    });
    second = Tweens::To([&] { return b; }, [&](float x) { b = x; }, 1.f, 1.f).OnStep([&] {
        log.push_back("second");
        second.OnStep(nullptr);
    });
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "replaced", "replaced"}));
}

TEST_F(Tweening, KeptTweensCanBeRestarted) {
    Tween t = Tweens::LocalMoveX(tr, 2.f, 0.5f).Ease(Ease::Linear).KeepAfterEnd();
    Frames(3);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    // A kept tween stays active after its end until it is killed. Restart puts x back to its start
    // value at once, before a frame has run.
    t.Restart();
    EXPECT_EQ(tr->localPosition().x, 0.f);
    Frames(1);
    EXPECT_EQ(tr->localPosition().x, 1.f);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, PunchAndShakeEndExactlyAtTheStart) {
    engine::Rng::Seed(7);
    tr->SetLocalPosition({1.5f, -2.25f, 0.1f});
    tr->SetLocalEuler({0, 30, 0});
    tr->SetLocalScale({0.7f, 0.7f, 0.7f});
    const glm::vec3 pos = tr->localPosition(), scale = tr->localScale();
    const glm::quat rot = tr->localRotation();

    float maxPunch = 0.f, maxShake = 0.f, lastShake = 0.f;
    Tweens::PunchScale(tr, {0.5f, 0.5f, 0.5f}, 1.f, 6, 0.5f).OnStep([&] {
        maxPunch = std::max(maxPunch, tr->localScale().x - scale.x);
    });
    Tweens::ShakePosition(tr, 1.f, 0.4f, 12, 80.f, false, true).OnStep([&] {
        lastShake = glm::length(tr->localPosition() - pos);
        maxShake = std::max(maxShake, lastShake);
    });
    Tweens::ShakeRotation(tr, 1.f, {0, 0, 20}, 10);
    // 19 of 20 steps are played first, so that the peaks and the fading can be checked just before
    // the twentieth ends all three tweens.
    for (int i = 0; i < 19; ++i)
        rt->Step(1.f / 20.f);
    EXPECT_GT(maxPunch, 0.3f);
    EXPECT_LE(maxPunch, 0.5f);
    EXPECT_GT(maxShake, 0.05f);
    // Each axis may be off by up to 0.4, so the offset is at most 0.4 * sqrt(3) long, about 0.693;
    // the rest is rounding room.
    EXPECT_LE(maxShake, 0.4f * std::sqrt(3.f) + 1e-4f);
    EXPECT_LT(lastShake, maxShake); // faded out towards the end
    rt->Step(1.f / 20.f);
    EXPECT_EQ(tr->localPosition(), pos);
    EXPECT_EQ(tr->localScale(), scale);
    // (the engine normalises every rotation it is given, so compare by angle)
    EXPECT_LT(engine::Quat::Angle(tr->localRotation(), rot), 1e-3f);

    // A punch that is completed early snaps to its start value too.
    Tween p = Tweens::PunchPosition(tr, {0, 2, 0}, 1.f);
    Frames(1);
    EXPECT_NE(tr->localPosition(), pos);
    p.Complete();
    EXPECT_EQ(tr->localPosition(), pos);
}

TEST_F(Tweening, PunchCurveSwingsOutThenDecaysToRest) {
    using platform::detail::PunchCurve;
    EXPECT_EQ(PunchCurve(0.f, 10, 1.f), 0.f);
    EXPECT_EQ(PunchCurve(1.f, 10, 1.f), 0.f);
    // The swings are elevenths of the duration here, sampled at their middles. The expected -0.86
    // fits a full swing back with a linear fade, 1 - 1.5 / 11 = 0.864; zero elasticity flattens
    // that backward swing to 0.
    EXPECT_GT(PunchCurve(0.5f / 11.f, 10, 1.f), 0.9f);            // first swing out
    EXPECT_NEAR(PunchCurve(1.5f / 11.f, 10, 1.f), -0.86f, 0.01f); // swing back past the start
    EXPECT_EQ(PunchCurve(1.5f / 11.f, 10, 0.f), 0.f);             // no elasticity: never past it
}

TEST_F(Tweening, RotationsAndLookAt) {
    Tweens::Rotate(tr, glm::vec3(0, 90, 0), 1.f);
    // Seen from the origin, the point looked at below lies 5 up and 3 back. With the height
    // ignored the direction is (0, 0, -1).
    tr->SetPosition({0, 0, 0});
    Frames(4);
    EXPECT_NEAR(engine::Quat::Angle(tr->rotation(), engine::Quat::Euler({0, 90, 0})), 0.f, 0.01f);
    // Facing a point above and behind, turning about y only.
    Tweens::LookAt(tr, {0, 5, -3}, 0.5f, true);
    Frames(2);
    EXPECT_NEAR(engine::Vec::Angle(tr->forward(), {0, 0, -1}), 0.f, 0.05f);
}

} // namespace
