/*
 * Checks how records are written to JSON and read back, using small types that name their members
 * through FieldList and PropList. The same two templates serve both directions, so one list fixes
 * the keys, their order and what is left out. Reading merges into an existing object: absent
 * members keep their values, and a bad member is logged by its path while the others are still
 * read. Text that cannot be parsed leaves the object untouched.
 */
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "save/archive/NetJsonHelper.h"
#include "save/archive/OrderedDict.h"

namespace netjsontest {
// The values differ from the positions in the table (Food is second but has value 3), so mixing up
// index and value would show.
enum class Kind { Ant = 0, Food = 3, Hall = 7 };
// The unnamed parameter serves to pick the overload: an unqualified call with a Kind argument
// finds this function through the enum's namespace. The numbers must match the enumerators above.
constexpr auto EnumTableOf(Kind) {
    return platform::MakeEnumTable("Kind",
                                   std::array{platform::EnumEntry{"Ant", 0}, platform::EnumEntry{"Food", 3},
                                              platform::EnumEntry{"Hall", 7}});
}
} // namespace netjsontest

namespace {
using Moru::JsonReadResult;
using Moru::NetJsonHelper;
using Moru::OrderedDict;
using netjsontest::Kind;

// A small hierarchy shaped like the save records: own fields, then the base's, then
// properties own class first.
struct Base {
    int baseField = 5;
    int m_Count = 0; // saved through a property
    template <class V> void FieldList(V& v) { v("baseField", baseField); }
    template <class V> void PropList(V& v) { v("count", m_Count); }
};

// Defines no PropList of its own, so the inherited one writes "count" after the fields: id, name,
// baseField, count.
struct Item : Base {
    int id = 0;
    std::optional<std::string> name;
    template <class V> void FieldList(V& v) {
        v("id", id);
        v("name", name);
        Base::FieldList(v);
    }
};

// Holds one member for each shape the tests need. Many defaults are not zero or empty, so a read
// that resets a member instead of keeping it shows up.
struct Holder : Base {
    float rate = 0.1f;
    double seconds = 86400;
    int64_t stamp = 0;
    bool on = true;
    Kind kind = Kind::Food;
    std::string text = "x";
    std::vector<int> open = {1};
    std::array<int, 3> wait{};
    std::array<bool, 3> flags{true, true, true};
    OrderedDict<int, bool> cards = {{423, false}, {424, false}};
    // Food stands before Ant although its value is larger, so the output shows insertion order and
    // not sorted order.
    OrderedDict<Kind, bool> unlocked = {{Kind::Food, false}, {Kind::Ant, true}};
    OrderedDict<int, std::shared_ptr<Item>> byId;
    std::vector<std::shared_ptr<Item>> items;
    Item inner;
    std::shared_ptr<Item> optionalItem;
    int hidden = 9; // never written
    int local = 4;  // not in the cloud copy
    int m_Level = 1;
    // The strings are the JSON keys and the order of the calls is the order in the output. Tests
    // compare whole texts, so a moved or renamed line changes the expected strings.
    template <class V> void FieldList(V& v) {
        v("rate", rate);
        v("seconds", seconds);
        v("stamp", stamp);
        v("on", on);
        v("kind", kind);
        v("text", text);
        v("open", open);
        v("wait", wait);
        v("flags", flags);
        v("cards", cards);
        v("unlocked", unlocked);
        v("byId", byId);
        v("items", items);
        v("inner", inner);
        v("optionalItem", optionalItem);
        v("hidden", hidden, Moru::NonSerialized);
        v("local", local, Moru::CloudIgnore);
        Base::FieldList(v);
    }
    template <class V> void PropList(V& v) {
        // The key differs from the member's name; saved text must use "levelNum".
        v("levelNum", m_Level);
        Base::PropList(v);
    }
};

TEST(NetJsonHelper, WritesOwnFieldsThenBaseFieldsThenPropertiesCompactly) {
    Holder h;
    auto item = std::make_shared<Item>();
    item->id = 7;
    item->name = "a\"b\n";
    h.items.push_back(item);
    h.items.push_back(nullptr);
    // The same item is also in the list. It is written out in full in both places, with no
    // reference between them.
    h.byId.insert_or_assign(3, item);
    // An enum is written as its number when it is a value ("kind":3) but by its name when it is a
    // dictionary key ("Food"). A whole double keeps a ".0", an empty optional and a null pointer
    // become null, and "hidden" is absent.
    EXPECT_EQ(
        NetJsonHelper::ToJson(h),
        "{\"rate\":0.1,\"seconds\":86400.0,\"stamp\":0,\"on\":true,\"kind\":3,\"text\":\"x\",\"open\":[1],"
        "\"wait\":[0,0,0],\"flags\":[true,true,true],\"cards\":{\"423\":false,\"424\":false},"
        "\"unlocked\":{\"Food\":false,\"Ant\":true},"
        "\"byId\":{\"3\":{\"id\":7,\"name\":\"a\\\"b\\n\",\"baseField\":5,\"count\":0}},"
        "\"items\":[{\"id\":7,\"name\":\"a\\\"b\\n\",\"baseField\":5,\"count\":0},null],"
        "\"inner\":{\"id\":0,\"name\":null,\"baseField\":5,\"count\":0},\"optionalItem\":null,\"local\":4,"
        "\"baseField\":5,\"levelNum\":1,\"count\":0}");
    // These settings drop the member marked CloudIgnore, which the default settings above still
    // write as "local":4.
    std::string cloud = NetJsonHelper::ToJson(h, Moru::JsonSettingsCustom::Settings);
    EXPECT_EQ(cloud.find("\"local\""), std::string::npos);
    EXPECT_EQ(cloud.find("\"hidden\""), std::string::npos);
}

TEST(NetJsonHelper, NumbersAndTextKeepTheirExactForm) {
    // The float and the double of a row are written separately because their shortest exact texts
    // can differ: a third is 0.33333334 as a float and 0.3333333333333333 as a double.
    struct Case {
        float f;
        double d;
        const char* text;
    } cases[] = {{3.f, 3.0, "[3.0,3.0]"},
                 {0.1f, 0.1, "[0.1,0.1]"},
                 {86400.f, 86400.0, "[86400.0,86400.0]"},
                 {-2.5f, 1e300, "[-2.5,1e+300]"},
                 {1.f / 3.f, 1.0 / 3.0, "[0.33333334,0.3333333333333333]"}};
    for (auto& c : cases) {
        std::string text;
        {
            // The writer lives in this inner block, so the text is compared after its destructor
            // has run.
            platform::json::TextOut out(text);
            out.Raw('[');
            out.Float(c.f);
            out.Raw(',');
            out.Double(c.d);
            out.Raw(']');
        }
        EXPECT_EQ(text, c.text);
        // And they read back to the same values.
        std::vector<double> back;
        ASSERT_EQ(NetJsonHelper::ReadInto(text, back).status, JsonReadResult::Ok);
        // The value was read as a double, so it is narrowed before comparing: 0.1 as a double is
        // not equal to 0.1f, but rounds to it.
        EXPECT_EQ(float(back[0]), c.f);
        EXPECT_EQ(back[1], c.d);
    }
    // Text: escapes of JSON, UTF-8 kept, line separators escaped, bad bytes replaced.
    std::vector<std::string> texts = {"tab\there", "é中", "\x01", "\xE2\x80\xA8", std::string("a\xff")};
    EXPECT_EQ(NetJsonHelper::ToJson(texts),
              "[\"tab\\there\",\"é中\",\"\\u0001\",\"\\u2028\",\"a\xEF\xBF\xBD\"]");
    std::vector<std::string> back;
    ASSERT_TRUE(NetJsonHelper::ReadInto(R"(["tab\there","\u00e9\ud83d\ude00","\/"])", back).Usable());
    EXPECT_EQ(back, (std::vector<std::string>{"tab\there", "é\xF0\x9F\x98\x80", "/"}));
}

TEST(NetJsonHelper, ReadingMergesOverTheConstructorDefaults) {
    Holder h;
    // Neither the unknown key with its nested value nor the "hidden" entry counts as an error, so
    // the status stays Ok.
    auto r = NetJsonHelper::ReadInto(
        R"({ "rate" : 2, "open":[], "wait":[5,6], "flags":[false], "cards":{"424":true,"9":true},
            "unlocked":{"Hall":true,"0":false}, "items":[{"name":"n"},null], "byId":{"4":{"id":4}},
            "inner":{"id":3}, "optionalItem":{"id":8}, "unknown":{"a":[1,2]}, "hidden":100,
            "kind":"Hall", "text":12.5, "stamp":1700000000123, "levelNum":4, "count":2 })",
        h);
    EXPECT_EQ(r.status, JsonReadResult::Ok) << r.message;
    EXPECT_EQ(h.rate, 2.f);
    EXPECT_TRUE(h.open.empty()); // a list takes exactly the stored elements
    // A short list fills a fixed array from the front and leaves the rest alone. The flags show
    // this better, because their remaining elements are true and not zero.
    EXPECT_EQ(h.wait, (std::array<int, 3>{5, 6, 0}));
    EXPECT_EQ(h.flags, (std::array<bool, 3>{false, true, true}));
    // Dictionaries: stored keys overwrite or add; default keys stay, in their place.
    EXPECT_EQ(NetJsonHelper::ToJson(h.cards), R"({"423":false,"424":true,"9":true})");
    // An enum key may be stored as a name or as a number: "Hall" adds an entry, while "0" finds
    // Ant and sets it to false.
    EXPECT_EQ(NetJsonHelper::ToJson(h.unlocked), R"({"Food":false,"Ant":false,"Hall":true})");
    ASSERT_EQ(h.items.size(), 2u);
    ASSERT_NE(h.items[0], nullptr);
    EXPECT_EQ(h.items[0]->name, "n");
    EXPECT_EQ(h.items[0]->baseField, 5); // a new element starts from its constructor
    EXPECT_EQ(h.items[1], nullptr);
    EXPECT_EQ(h.byId.at(4)->id, 4);
    EXPECT_EQ(h.inner.id, 3);
    EXPECT_EQ(h.inner.baseField, 5);
    // The pointer was null before, so reading an object had to create one.
    ASSERT_NE(h.optionalItem, nullptr);
    EXPECT_EQ(h.optionalItem->id, 8);
    EXPECT_EQ(h.hidden, 9); // never-serialised members are never read
    // Read from the name "Hall", although writing a value gives the number.
    EXPECT_EQ(h.kind, Kind::Hall);
    // A number stored for a string member is taken as its text.
    EXPECT_EQ(h.text, "12.5");
    // Too large for 32 bits, so this fails if the value passes through an int.
    EXPECT_EQ(h.stamp, 1700000000123);
    EXPECT_EQ(h.m_Level, 4);
    EXPECT_EQ(h.m_Count, 2);
    EXPECT_EQ(h.seconds, 86400.0); // absent: default
}

TEST(NetJsonHelper, RoundTripGivesTheSameText) {
    Holder h;
    h.rate = 1e-7f;
    h.stamp = -5;
    h.kind = Kind::Ant;
    h.wait = {21600, 43200, 86400};
    h.unlocked.insert_or_assign(Kind::Hall, true);
    auto item = std::make_shared<Item>();
    item->name = "é";
    // Both elements are the same object, but the text carries no identity, so the comparison is
    // about content.
    h.items = {item, item};
    Holder back;
    ASSERT_EQ(NetJsonHelper::ReadInto(NetJsonHelper::ToJson(h), back).status, JsonReadResult::Ok);
    // Compares texts because Holder has no equality operator.
    EXPECT_EQ(NetJsonHelper::ToJson(back), NetJsonHelper::ToJson(h));
}

TEST(NetJsonHelper, NullReplacesWhatMayBeNullAndKeepsTheRest) {
    Holder h;
    // Set first, like the name below, so that the nulls have something to clear. The list, the
    // number and the dictionary keep their values when given null.
    h.optionalItem = std::make_shared<Item>();
    h.inner.name = "kept";
    auto r = NetJsonHelper::ReadInto(
        R"({"optionalItem":null,"inner":{"name":null},"open":null,"rate":null,"cards":null})", h);
    EXPECT_EQ(r.status, JsonReadResult::Ok);
    EXPECT_EQ(h.optionalItem, nullptr);
    EXPECT_FALSE(h.inner.name.has_value());
    EXPECT_EQ(h.open, std::vector<int>{1});
    EXPECT_EQ(h.rate, 0.1f);
    EXPECT_EQ(h.cards.size(), 2u);
}

TEST(NetJsonHelper, BadMembersAreLoggedAndKeepTheirDefaults) {
    engine::LogCapture log;
    struct Case {
        const char* text;
        const char* logged;
        // False where something valid was stored before the error: the items case leaves one
        // element with a default id, and the wait case fills three places before index 3 is found
        // to be outside the array.
        bool restDefault; // the whole object still equals a fresh one
    } cases[] = {
        {R"({"rate":"fast"})", "rate", true},        {R"({"on":1})", "on", true},
        {R"({"stamp":1.5})", "stamp", true},         {R"({"inner":{"id":3000000000}})", "inner.id", true},
        {R"({"open":{"a":1}})", "open", true},       {R"({"cards":{"x":true}})", "cards.x", true},
        {R"({"kind":"Nope"})", "kind", true},        {R"({"items":[{"id":"seven"}]})", "items[0].id", false},
        {R"({"wait":[1,2,3,4]})", "wait[3]", false},
    };
    for (auto& c : cases) {
        // Without this, a path logged by an earlier case could satisfy the check below.
        log.Clear();
        Holder h;
        auto r = NetJsonHelper::ReadInto(c.text, h);
        EXPECT_EQ(r.status, JsonReadResult::MemberErrors) << c.text;
        // The logged path joins members with dots and puts list positions in brackets, as in
        // "items[0].id".
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.logged)) << c.text;
        if (c.restDefault) {
            EXPECT_EQ(NetJsonHelper::ToJson(h), NetJsonHelper::ToJson(Holder{})) << c.text;
        }
    }
    Holder h;
    NetJsonHelper::ReadInto(R"({"items":[{"id":"seven","name":"n"}],"wait":[1,2,3,4]})", h);
    ASSERT_EQ(h.items.size(), 1u);
    EXPECT_EQ(h.items[0]->id, 0); // the bad member is default, the good one read
    EXPECT_EQ(h.items[0]->name, "n");
    EXPECT_EQ(h.wait, (std::array<int, 3>{1, 2, 3}));
}

TEST(NetJsonHelper, TextThatIsNotJsonIsUnreadableAndChangesNothing) {
    engine::LogCapture log;
    // "[1,2]" and "\"text\"" are valid JSON but not objects, which a Holder needs. "{\"rate\":1,}"
    // has a good rate before its error, yet the rate must stay 9, so members may not be stored
    // while the text is still being parsed.
    const char* cases[] = {"",
                           "{",
                           "{\"rate\":}",
                           "{\"rate\":1,}",
                           "[1,2]",
                           "\"text\"",
                           "{\"a\":1} x",
                           "{\"a\":\"\x01\"}",
                           "{\"a\":tru}",
                           "{\"a\":01}",
                           "{\"a\":1.}",
                           "{\"a\":\"\\q\"}"};
    for (const char* text : cases) {
        log.Clear();
        Holder h;
        // Differs from the default 0.1, so both a stored value and a reset would be noticed.
        h.rate = 9.f;
        // The last argument is a label that is repeated in the logged error, which tells the
        // reader of the log which text failed.
        auto r = NetJsonHelper::ReadInto(text, h, {}, "OOOOOO1");
        EXPECT_EQ(r.status, JsonReadResult::Unreadable) << text;
        EXPECT_EQ(h.rate, 9.f) << text;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "OOOOOO1")) << text;
    }
    Holder h;
    EXPECT_EQ(NetJsonHelper::ReadInto("null", h).status, JsonReadResult::Null);
    // The pointer form returns null both for the text "null" and for unreadable text; ReadInto's
    // status tells them apart. An empty object gives a default-built Holder.
    EXPECT_EQ(NetJsonHelper::ToObject<Holder>("null"), nullptr);
    EXPECT_EQ(NetJsonHelper::ToObject<Holder>("{"), nullptr);
    ASSERT_NE(NetJsonHelper::ToObject<Holder>("{}"), nullptr);
    // Deep nesting is refused instead of exhausting the stack.
    std::string deep(100000, '[');
    std::vector<int> v;
    EXPECT_EQ(NetJsonHelper::ReadInto(deep, v).status, JsonReadResult::Unreadable);
}

TEST(NetJsonHelper, ReadingByARunTimeTypeIsNotSupported) {
    try {
        NetJsonHelper::ToObject(typeid(Holder), "{}");
        // Reached when nothing was thrown; FAIL records the failure and returns from the test.
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ToObject(Type objectType, string json)");
    }
    // Without a type the result is a generic JSON value that can be indexed.
    EXPECT_EQ(NetJsonHelper::ToObject("{\"a\":[1]}")["a"][0], 1);
}

} // namespace
