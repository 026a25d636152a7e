/*
 * Checks how FieldReader reads JSON numbers as int: fractions are cut toward zero, while a number
 * beyond int's range gives the caller's default and an error naming the key.
 */
#include <gtest/gtest.h>

#include <climits>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/SceneDocument.h"

using engine::FieldReader;

TEST(FieldReader, WholeNumbersBeyondIntKeepTheDefaultAndSaySo) {
    const auto fields = nlohmann::json::parse(R"({"small": 7, "fraction": -2.9, "top": 2147483647,
        "bottom": -2147483648, "above": 2147483648, "below": -2147483649, "huge": 1e20,
        "negativeHuge": -1e300, "unsignedHuge": 18446744073709551615, "text": "5"})");
    const FieldReader f(fields);
    struct Case {
        const char* key;
        int want;
        bool logged;
    };
    // The default passed is -1, which no number that fits reads as, so a fallback shows. Text and
    // an absent key fall back too, but with no error that names them.
    const Case cases[] = {
        {"small", 7, false},        {"fraction", -2, false},    {"top", INT_MAX, false},
        {"bottom", INT_MIN, false}, {"above", -1, true},        {"below", -1, true},
        {"huge", -1, true},         {"negativeHuge", -1, true}, {"unsignedHuge", -1, true},
        {"text", -1, false},        {"absent", -1, false},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(f.Int(c.key, -1), c.want) << c.key;
        EXPECT_EQ(log.Contains(engine::LogType::Error, c.key), c.logged) << c.key;
    }
}
