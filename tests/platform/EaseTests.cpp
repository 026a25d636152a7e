/*
 * Checks the easing curves three ways: rules that hold across the enum, fixed values at chosen
 * points, and how far the Back and Elastic curves leave the 0 to 1 range. The tests share no
 * state, and each works only through Evaluate and the name lookups.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/Ease.h"

namespace {
using platform::Ease;
using platform::Evaluate;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by value, so the enumerators must run without gaps from 0 and InOutBounce
    // must stay last; a curve added after it would be skipped.
    for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
        auto e = Ease(i);
        // The ends are compared exactly, so a curve whose formula only comes close to 0 or 1 there
        // fails.
        EXPECT_EQ(Evaluate(e, 0.f), 0.f) << platform::EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.f), 1.f) << platform::EaseName(e);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.f) << platform::EaseName(e); // clamped
        EXPECT_EQ(Evaluate(e, 2.f), 1.f) << platform::EaseName(e);
        EXPECT_EQ(platform::EaseByName(platform::EaseName(e)), e);
        // In-out curves pass the middle at one half.
        if (platform::EaseName(e).starts_with("InOut")) {
            EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f);
        }
    }
    EXPECT_FALSE(platform::EaseByName("OutWobble").has_value());
}

TEST(Ease, KnownPoints) {
    struct Case {
        Ease e;
        // For example, OutQuint at 0.5 is 1 - 0.5^5 = 0.96875, and OutBounce first touches 1 at t
        // = 1/2.75.
        float t, v;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::OutSine, 0.5f, 0.70710678f},  {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, 0.8660254f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1.f / 2.75f, 1.f},
    };
    for (auto& c : cases)
        EXPECT_NEAR(Evaluate(c.e, c.t), c.v, 1e-5f) << platform::EaseName(c.e) << " " << c.t;
}

TEST(Ease, BackAndElasticOvershoot) {
    float maxBack = 0, minInBack = 0, maxElastic = 0;
    for (int i = 1; i < 100; ++i) {
        float t = i / 100.f;
        maxBack = std::max(maxBack, Evaluate(Ease::OutBack, t));
        minInBack = std::min(minInBack, Evaluate(Ease::InBack, t));
        maxElastic = std::max(maxElastic, Evaluate(Ease::OutElastic, t));
    }
    // The 1.70158 overshoot peaks about 10% past the end.
    EXPECT_NEAR(maxBack, 1.1f, 0.01f);
    EXPECT_NEAR(minInBack, -0.1f, 0.01f);
    EXPECT_GT(maxElastic, 1.f);
}

} // namespace
