/*
 * Pins down how C++ values become JSON text and how such text is read back over existing values.
 * Records describe themselves through one visitor method that names their members, so the same
 * listing serves both directions and fixes the written order. The tests compare exact text, or
 * read text into a record with known defaults and look at what changed. Failed reads are judged by
 * the returned status, the captured error log and the record itself, which must still hold its
 * defaults.
 */
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/Json.h"

namespace jsontest {
// The values are not consecutive, so a value cannot be mistaken for a place in the table: Food is
// the second entry, yet is written as 3.
enum class Kind { Ant = 0, Food = 3, Hall = 7 };
// Just the parameter's type matters: it picks the table by overload, and standing in the enum's
// namespace lets argument-dependent lookup find it. The numbers repeat the enumerators above, so
// both must change together.
constexpr auto EnumTableOf(Kind) {
    return platform::MakeEnumTable("Kind",
                                   std::array{platform::EnumEntry{"Ant", 0}, platform::EnumEntry{"Food", 3},
                                              platform::EnumEntry{"Hall", 7}});
}
} // namespace jsontest

namespace {
using jsontest::Kind;
namespace pj = platform::json;

std::string ToText(const auto& value, unsigned skip = pj::NonSerialized) {
    return pj::Write(value, skip);
}
// True when every member was read.
bool ReadText(std::string_view text, auto& value) {
    // A status of MemberErrors gives false too, so one rejected member is enough to fail the call.
    return pj::Read(text, value).status == pj::ReadResult::Ok;
}
// Starts from the default member values and drops the status, so a caller learns of a failed read
// just from the fields it checks.
template <class T> T FromText(std::string_view text) {
    T value{};
    pj::Read(text, value);
    return value;
}

struct Inner {
    int level = 1;
    std::string name = "inner";
    // Hands the visitor each name with its member. The visitor's type decides whether the member
    // is read or written, so a new member needs just one line here.
    template <class V> void FieldList(V& v) {
        v("level", level);
        v("name", name);
    }
};

struct Outer {
    float speed = 1.5f;
    double seconds = 86400;
    int64_t stamp = 0;
    bool on = true;
    Kind kind = Kind::Food;
    std::string text = "x";
    std::vector<int> open = {1, 2, 3};
    std::map<int, int> byId = {{1, 10}, {2, 20}};
    std::map<Kind, bool> unlocked = {{Kind::Ant, true}};
    std::vector<Inner> rooms;
    Inner inner;
    std::unique_ptr<Inner> extra = std::make_unique<Inner>();
    std::optional<int> maybe = 5;
    int hidden = 9; // never written
    int local = 4;  // not in the cloud copy
    template <class V> void FieldList(V& v) {
        v("speed", speed);
        v("seconds", seconds);
        v("stamp", stamp);
        v("on", on);
        v("kind", kind);
        v("text", text);
        v("open", open);
        v("byId", byId);
        v("unlocked", unlocked);
        v("rooms", rooms);
        v("inner", inner);
        v("extra", extra);
        v("maybe", maybe);
        // The optional third argument is a flag; the writer leaves the member out when its skip
        // mask contains that flag.
        v("hidden", hidden, pj::NonSerialized);
        v("local", local, pj::CloudIgnore);
    }
};

// A number's text needs a point or an exponent, so 3 becomes 3.0, and must read back to the same
// float without spelling out the float error of 0.1f. 123456789 becomes 123456792.0 because floats
// of that size are 8 apart.
TEST(Json, FloatsUseTheShortestTextWithAPointOrExponent) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{3.f, "3.0"},
                 {86400.f, "86400.0"},
                 {0.1f, "0.1"},
                 {-2.5f, "-2.5"},
                 {0.f, "0.0"},
                 {-0.f, "-0.0"},
                 {1e20f, "1e+20"},
                 {123456789.f, "123456792.0"},
                 {1.f / 3.f, "0.33333334"}};
    for (auto& c : cases) {
        EXPECT_EQ(pj::FloatText(c.value), c.text);
        std::vector<float> list = {c.value};
        EXPECT_EQ(ToText(list), "[" + std::string(c.text) + "]") << c.text;
        // And it reads back to the very same float.
        std::vector<float> back;
        ASSERT_TRUE(ReadText(ToText(list), back)) << c.text;
        EXPECT_EQ(back, list) << c.text;
    }
    EXPECT_EQ(pj::DoubleText(86400.0), "86400.0");
    EXPECT_EQ(pj::DoubleText(0.1), "0.1");
    EXPECT_EQ(ToText(std::vector<double>{0.0, -0.0, 2.0}), "[0.0,-0.0,2.0]");
}

// An enum is written as a number when it is a value (kind gives 3) but by name when it is a map
// key (Ant). Integer map keys become quoted text, and hidden is absent because of its flag.
TEST(Json, WritesMembersInDeclarationOrderCompactly) {
    Outer o;
    o.rooms.push_back({2, "a\"b"});
    EXPECT_EQ(ToText(o),
              "{\"speed\":1.5,\"seconds\":86400.0,\"stamp\":0,\"on\":true,\"kind\":3,\"text\":\"x\","
              "\"open\":[1,2,3],\"byId\":{\"1\":10,\"2\":20},\"unlocked\":{\"Ant\":true},"
              "\"rooms\":[{\"level\":2,\"name\":\"a\\\"b\"}],\"inner\":{\"level\":1,\"name\":\"inner\"},"
              "\"extra\":{\"level\":1,\"name\":\"inner\"},\"maybe\":5,\"local\":4}");
    // With both flags masked, maybe is followed directly by the closing brace, which shows that
    // hidden and local are both gone.
    std::string cloud = ToText(o, pj::NonSerialized | pj::CloudIgnore);
    EXPECT_EQ(cloud.find("local"), std::string::npos);
    EXPECT_NE(cloud.find("\"maybe\":5}"), std::string::npos);
    // An empty pointer or optional is written as null rather than left out. Reading merges over
    // defaults, so a missing maybe would come back as 5 instead of empty.
    o.extra.reset();
    o.maybe.reset();
    EXPECT_NE(ToText(o).find("\"extra\":null,\"maybe\":null"), std::string::npos);
}

// In byId, key 2 goes from 20 to 21, key 5 is added and key 1 stays. The unknown object is stepped
// over and the members after it are still read. kind may come as a name, although the writer
// produces its number.
TEST(Json, ReadingMergesOverDefaults) {
    Outer o = FromText<Outer>(R"({"speed":2,"open":[],"byId":{"2":21,"5":50},"unlocked":{"Hall":false},
        "inner":{"level":3},"rooms":[{"name":"r"}],"unknown":{"a":1},"hidden":100,"kind":"Hall",
        "text":12.5,"stamp":1700000000123})");
    EXPECT_EQ(o.speed, 2.f);
    EXPECT_TRUE(o.open.empty()); // a list is replaced, even a filled default
    EXPECT_EQ(o.byId, (std::map<int, int>{{1, 10}, {2, 21}, {5, 50}})); // merged
    EXPECT_EQ(o.unlocked, (std::map<Kind, bool>{{Kind::Ant, true}, {Kind::Hall, false}}));
    EXPECT_EQ(o.inner.level, 3);      // nested record filled in place...
    EXPECT_EQ(o.inner.name, "inner"); // ...keeping what the text does not name
    ASSERT_EQ(o.rooms.size(), 1u);
    EXPECT_EQ(o.rooms[0].level, 1); // list elements start from their own defaults
    EXPECT_EQ(o.rooms[0].name, "r");
    EXPECT_EQ(o.hidden, 9); // never-serialised members are not read either
    EXPECT_EQ(o.kind, Kind::Hall);
    EXPECT_EQ(o.text, "12.5"); // text accepts a number
    EXPECT_EQ(o.stamp, 1700000000123);
    EXPECT_EQ(o.seconds, 86400.0);
}

TEST(Json, ExplicitNullClearsWhatCanBeNull) {
    Outer o = FromText<Outer>(R"({"extra":null,"maybe":null,"open":null,"text":null,"inner":null})");
    EXPECT_EQ(o.extra, nullptr);
    EXPECT_FALSE(o.maybe.has_value());
    // What cannot be null keeps its default.
    EXPECT_EQ(o.open, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(o.text, "x");
    EXPECT_EQ(o.inner.name, "inner");
    // A pointer given an object points to a complete Inner: level comes from the text, name from
    // the default.
    Outer back = FromText<Outer>(R"({"extra":{"level":8},"maybe":7})");
    ASSERT_NE(back.extra, nullptr);
    EXPECT_EQ(back.extra->level, 8);
    EXPECT_EQ(back.extra->name, "inner");
    EXPECT_EQ(back.maybe, 7);
}

TEST(Json, RoundTripKeepsEveryValue) {
    Outer o;
    o.speed = 0.1f;
    o.kind = Kind::Ant;
    o.byId = {{-3, 1}};
    o.unlocked = {{Kind::Food, false}, {Kind::Hall, true}};
    o.rooms = {{4, "é"}};
    o.stamp = -5;
    Outer r;
    // Reading adds to the maps, so the default keys would otherwise survive beside those of o and
    // the two texts would differ.
    r.byId.clear();
    r.unlocked.clear();
    ASSERT_TRUE(ReadText(ToText(o), r));
    EXPECT_EQ(ToText(r), ToText(o));
    EXPECT_EQ(r.speed, 0.1f);
}

// The texts cover a wrong type, a fraction for an integer, a number beyond int, a bad map key, an
// unknown enum name and JSON that breaks off. The logged path names the member, with a dot for
// nesting as in inner.level.
TEST(Json, BadValuesAreLoggedAndKeepTheDefault) {
    engine::LogCapture log;
    struct Case {
        const char* text;
        const char* logged;
    } cases[] = {
        {R"({"speed":"fast"})", "speed"}, {R"({"on":1})", "on"},
        {R"({"stamp":1.5})", "stamp"},    {R"({"inner":{"level":3000000000}})", "inner.level"},
        {R"({"open":{"a":1}})", "open"},  {R"({"byId":{"x":1}})", "byId"},
        {R"({"kind":"Nope"})", "kind"},   {R"({"speed":)", "JSON"},
    };
    for (auto& c : cases) {
        // Without this, an error logged by an earlier case could satisfy the check for a later
        // one.
        log.Clear();
        Outer o;
        EXPECT_FALSE(ReadText(c.text, o)) << c.text;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.logged)) << c.text;
        EXPECT_EQ(ToText(o), ToText(Outer{})) << c.text;
    }
}

TEST(Json, InvalidUtf8IsReplacedNotThrown) {
    // The byte 0xff never occurs in valid UTF-8. The literal is split because a hex escape takes
    // in all hex digits that follow it, and b is one.
    Inner i{1, std::string("a\xff") + "b"};
    std::string text;
    EXPECT_NO_THROW(text = ToText(i));
    EXPECT_NE(text.find("\"name\":\"a"), std::string::npos);
}

TEST(Json, TextsAreEscapedWhereNeededAndTheBufferIsKept) {
    struct Case {
        std::string value, written;
    } cases[] = {
        {"plain text 123", "\"plain text 123\""},
        {"", "\"\""},
        {"say \"hi\"\\ now", "\"say \\\"hi\\\"\\\\ now\""},
        {"tab\tline\nend\x01", "\"tab\\tline\\nend\\u0001\""},
        {"caf\xc3\xa9 \xe2\x80\xa8", "\"caf\xc3\xa9 \\u2028\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToText(c.value), c.written) << c.value;
    // Texts are looked at in words of eight or four bytes, the last one overlapping the
    // one before: every byte, at every place of a text of every length up to two such
    // words and a tail, is escaped exactly when it must be.
    for (int byte = 0; byte < 256; ++byte)
        for (size_t length = 1; length <= 19; ++length)
            for (size_t at = 0; at < length; ++at) {
                std::string text(length, 'a');
                text[at] = char(byte);
                // A lone byte from 0x80 up is not valid UTF-8, so it counts as not plain, while
                // 0x7f is written as it is. The longest length, 19, is two words of eight and a
                // tail of three.
                const bool plain = byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
                const std::string written = ToText(text);
                if (plain)
                    EXPECT_EQ(written, "\"" + text + "\"") << byte << " at " << at << " of " << length;
                else
                    EXPECT_NE(written, "\"" + text + "\"") << byte << " at " << at << " of " << length;
            }
    // A text far beyond the first room, written twice into one string: the same text, and
    // the second time into the room the first one made; a write replaces what it held.
    std::vector<Inner> many(3000, Inner{7, "a name \"quoted\" now and then"});
    std::string buffer = "held before";
    pj::Write(many, buffer);
    const std::string first = buffer;
    // Taken after the first write, so finding the same address later shows that the second write
    // did not move the text to new storage.
    const char* room = buffer.data();
    pj::Write(many, buffer);
    EXPECT_EQ(buffer, first);
    EXPECT_EQ(buffer.data(), room);
    EXPECT_EQ(first, ToText(many));
    pj::Write(Inner{1, "x"}, buffer);
    EXPECT_EQ(buffer, ToText(Inner{1, "x"}));
    std::vector<Inner> back;
    ASSERT_TRUE(ReadText(first, back));
    ASSERT_EQ(back.size(), many.size());
    EXPECT_EQ(back.back().name, many.back().name);
}

} // namespace

namespace {
// The defaults differ from one another, so the written text shows which members kept theirs and
// which took a value.
struct Numbers {
    int count = 7;
    int64_t stamp = 5;
    uint8_t small = 3;
    float f = 1.f;
    double d = 2.0;
    template <class V> void FieldList(V& v) {
        v("count", count);
        v("stamp", stamp);
        v("small", small);
        v("f", f);
        v("d", d);
    }
};

// The outcome depends on the member's type. 1e39 fits a double but not a float, so f is clamped
// and the read still counts as Ok; 1e400 has no finite double, so d is rejected. 2.55e2 is
// accepted for an integer because its value is exactly 255, and a float may also come as quoted
// text.
TEST(Json, NumbersBeyondAMembersRangeAreRejectedOrClamped) {
    const float maxF = std::numeric_limits<float>::max();
    struct Case {
        const char* text;
        const char* logged; // null: read without a problem
        std::string written;
    } cases[] = {
        // Integers out of range are rejected like a value of the wrong kind.
        {R"({"count":1e20})", "count", R"({"count":7,"stamp":5,"small":3,"f":1.0,"d":2.0})"},
        {R"({"count":-1e300})", "count", R"({"count":7,"stamp":5,"small":3,"f":1.0,"d":2.0})"},
        {R"({"count":2147483648})", "count", R"({"count":7,"stamp":5,"small":3,"f":1.0,"d":2.0})"},
        {R"({"stamp":1e19})", "stamp", R"({"count":7,"stamp":5,"small":3,"f":1.0,"d":2.0})"},
        {R"({"small":256})", "small", R"({"count":7,"stamp":5,"small":3,"f":1.0,"d":2.0})"},
        {R"({"d":1e400})", "d", R"({"count":7,"stamp":5,"small":3,"f":1.0,"d":2.0})"},
        // At the edge of the range they are kept.
        {R"({"count":2147483647,"stamp":-9223372036854775808,"small":2.55e2})", nullptr,
         R"({"count":2147483647,"stamp":-9223372036854775808,"small":255,"f":1.0,"d":2.0})"},
        // A float beyond its range is the largest float of that sign, never infinity.
        {R"({"f":1e39})", nullptr, R"({"count":7,"stamp":5,"small":3,"f":3.4028235e+38,"d":2.0})"},
        {R"({"f":"-1e300"})", nullptr, R"({"count":7,"stamp":5,"small":3,"f":-3.4028235e+38,"d":2.0})"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        Numbers n;
        auto r = pj::Read(c.text, n);
        EXPECT_EQ(r.status, c.logged ? pj::ReadResult::MemberErrors : pj::ReadResult::Ok);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, c.logged));
        }
        EXPECT_EQ(ToText(n), c.written);
    }
    Numbers n;
    ASSERT_TRUE(ReadText(R"({"f":1e39})", n));
    EXPECT_EQ(n.f, maxF);
}

} // namespace
