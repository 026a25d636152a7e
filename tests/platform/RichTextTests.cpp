/*
 * Checks how marked-up label text is split into styled runs and reduced to plain text. Tags that
 * are understood change the style or add a sprite; others stay in the text as written. Fixed cases
 * give the exact results, random strings check that odd input still parses, and the last test goes
 * through a real label component.
 */
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/RichText.h"
#include "support/Harness.h"

namespace {
using namespace platform;

// Sprites add no characters to the plain text. A bracket that starts no valid tag is ordinary text
// and does not hide the tag after it: in the case with two opening brackets the first is kept and
// the bold tag still works.
TEST(RichText, PlainTextDropsTheTagsItUnderstands) {
    struct Case {
        const char* raw;
        const char* plain;
    } cases[] = {
        {"<color=#609240>Lv 5</color> reached", "Lv 5 reached"},
        {"<color=#37372F80>faded</color>", "faded"},
        {"<color=red>x</color><COLOR=\"#e2ff8a\">y</Color>", "xy"},
        {"<size=30>big</size> <b>bold <i>both</i></b>", "big bold both"},
        {"<sprite name=icon_baoji>+125", "+125"},
        {"<b>never closed", "never closed"},
        {"line one\nline two", "line one\nline two"},
        // Shown as written: unknown, malformed, unopened and spaced tags.
        {"<u>under</u>", "<u>under</u>"},
        {"<color=#zz0000>bad</color>", "<color=#zz0000>bad</color>"},
        {"<color=#12345>short</color>", "<color=#12345>short</color>"},
        {"<size=big>s</size>", "<size=big>s</size>"},
        {"done</b></color>", "done</b></color>"},
        {"a < b > c", "a < b > c"},
        {"<<b>x</b>", "<x"},
        {"5 <", "5 <"},
        {"<color=#fff", "<color=#fff"},
        {"<sprite name=>", "<sprite name=>"},
        {"", ""},
    };
    for (auto& c : cases)
        EXPECT_EQ(PlainText(c.raw), c.plain) << c.raw;
}

TEST(RichText, RunsCarryTheirStyle) {
    // The last two hex digits of the colour are alpha: 80 is 128, hence 128/255 below. The sprite
    // gets a run of its own, and closing the colour leaves d with none.
    auto runs = ParseRichText("a<color=#FF000080>b<size=40><b>c</b></size><sprite name=gem></color>d");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].color.has_value());
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(runs[1].color, glm::vec4(1, 0, 0, 128 / 255.f));
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[2].size, 40.f);
    EXPECT_EQ(runs[2].color, runs[1].color);
    EXPECT_TRUE(runs[3].IsSprite());
    EXPECT_EQ(runs[3].sprite, "gem");
    EXPECT_EQ(runs[4].text, "d");
    EXPECT_FALSE(runs[4].color.has_value());
    // Nested colours return to the outer one.
    auto nested = ParseRichText("<color=red>r<color=blue>b</color>r</color>");
    ASSERT_EQ(nested.size(), 3u);
    EXPECT_EQ(nested[2].color, nested[0].color);
    EXPECT_NE(nested[1].color, nested[0].color);
}

TEST(RichText, AnyTextParsesWithoutFailing) {
    // The fixed seed makes each run test the same strings, so a failure can be repeated.
    std::mt19937 gen(11);
    const char alphabet[] = "<>=/#\"' abcolrsizeb0F9";
    for (int n = 0; n < 2000; ++n) {
        std::string raw;
        int len = int(gen() % 24);
        for (int i = 0; i < len; ++i)
            raw += alphabet[gen() % (sizeof alphabet - 1)];
        std::string plain = PlainText(raw);
        // Parsing may remove characters but never add them; without an opening bracket there is
        // nothing to remove.
        EXPECT_LE(plain.size(), raw.size()) << raw;
        if (raw.find('<') == std::string::npos) {
            EXPECT_EQ(plain, raw);
        }
    }
}

TEST(RichText, LabelsHandTheirRawTextToTheParser) {
    harness::Loop rt(harness::EngineOnly);
    auto* label = engine::GameObject::Create("label")->AddComponent<engine::RichText>();
    label->SetText("<color=#609240>3/5</color> <sprite name=gem>");
    EXPECT_EQ(label->text(), "<color=#609240>3/5</color> <sprite name=gem>");
    // The space before the sprite remains, and is also why there are three runs: the coloured 3/5,
    // the space and the sprite.
    EXPECT_EQ(LabelPlainText(*label), "3/5 ");
    auto runs = LabelRuns(*label);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[2].IsSprite());
    label->richText = false; // shown as written
    EXPECT_EQ(LabelPlainText(*label), label->text());
    EXPECT_EQ(LabelRuns(*label).size(), 1u);
}

} // namespace
