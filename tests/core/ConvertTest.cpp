/*
 * Turns delimited text into typed collections, vectors and dictionaries and back again, and looks
 * up enum values from text. The calls are static functions on literal input, so no fixture is
 * needed and the tests do not depend on one another. Collections are passed to the text helpers by
 * pointer, which lets a null collection be told apart from an empty one. Malformed elements are
 * expected to throw rather than be skipped or replaced by a default.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ConvertUtils.h"
#include "core/EnumDefinition.h"
#include "core/GameEnums.h"
#include "core/ToStringUtility.h"

namespace {

using Moru::ConvertUtils;
using Moru::ToStringUtility;

TEST(ConvertTest, TextsToTypedCollections) {
    EXPECT_EQ(ConvertUtils::StringToAnyTypeArray<int>("1,2,3", ','), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ConvertUtils::StringToAnyTypeList<float>("0.5|2", '|'), (std::vector<float>{0.5f, 2.f}));
    // An empty piece between two separators is kept, so two commas always mean three strings. For
    // int the same gap is an error, as "1,,3" shows, because an empty piece is no number.
    EXPECT_EQ(ConvertUtils::StringToAnyTypeArray<std::string>("a,,b", ','),
              (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(ConvertUtils::StringToAnyTypeArray<bool>("True,false", ','), (std::vector<bool>{true, false}));
    // Empty text gives nullopt and not an exception, although an empty element inside a longer
    // text throws.
    EXPECT_EQ(ConvertUtils::StringToAnyTypeArray<int>("", ','), std::nullopt);
    EXPECT_THROW(ConvertUtils::StringToAnyTypeArray<int>("1,,3", ','), Moru::FormatException);
    EXPECT_THROW(ConvertUtils::StringToAnyTypeArray<bool>("yes", ','), Moru::FormatException);

    EXPECT_EQ(ConvertUtils::StringToVector3("(1,2,3)", ',', true), glm::vec3(1, 2, 3));
    EXPECT_EQ(ConvertUtils::StringToVector2("4;5", ';', false), glm::vec2(4, 5));
    // The separators work on two levels: '|' parts the vectors, ',' parts the components inside
    // each one.
    EXPECT_EQ(ConvertUtils::StringToVector3Array("(1,2,3)|(4,5,6)", '|', ','),
              (std::vector<glm::vec3>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(ConvertUtils::StringToVector3Array("", '|', ','), std::nullopt);

    using Dict = std::map<std::string, std::string>;
    EXPECT_EQ(ConvertUtils::ToDictionary("{a:1,b:2}", ',', '{', '}'), (Dict{{"a", "1"}, {"b", "2"}}));
    // With '\0' on both sides nothing is stripped, so the braces stay in the first key and the
    // last value. "{a" and "a" are then different keys and both entries survive.
    EXPECT_EQ(ConvertUtils::ToDictionary("{a:1,a:3}", ',', '\0', '\0'), (Dict{{"{a", "1"}, {"a", "3}"}}));
    // The braces may be absent even when they are named. A repeated key keeps its last value, here
    // 2.
    EXPECT_EQ(ConvertUtils::ToDictionary("x:1,x:2", ',', '{', '}'), (Dict{{"x", "2"}}));
}

TEST(ConvertTest, CollectionsToTexts) {
    const std::vector<int> nums = {1, 2, 3};
    const std::vector<int> none;
    EXPECT_EQ(ConvertUtils::AnyTypeArrayToString(&nums, "|"), "1|2|3");
    EXPECT_EQ(ConvertUtils::AnyTypeArrayToString(&none, "|"), "");
    EXPECT_EQ(ConvertUtils::AnyTypeArrayToString<int>(nullptr, "|"), std::nullopt);
    EXPECT_EQ(ConvertUtils::AnyTypeArrayToStringArray(&nums), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(ConvertUtils::AnyTypeArrayToList(&nums), nums);

    // A null array counts as empty when adding, so the result holds just the new item.
    EXPECT_EQ(ConvertUtils::AnyTypeArrayAddItem<int>(nullptr, 7), (std::vector<int>{7}));
    EXPECT_EQ(ConvertUtils::AnyTypeArrayAddItem(&nums, 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(ConvertUtils::AnyTypeArrayContainItem(&nums, 2));
    EXPECT_FALSE(ConvertUtils::AnyTypeArrayContainItem<int>(nullptr, 2));
    EXPECT_EQ(ConvertUtils::AnyTypeArrayRemoveItem(&nums, 2), (std::vector<int>{1, 3}));
    // Valid indexes here are 0 to 2. Both -1 and 3 fall outside and give back the same elements
    // without throwing.
    EXPECT_EQ(ConvertUtils::AnyTypeArrayRemoveItemByIndex(&nums, -1), nums);
    EXPECT_EQ(ConvertUtils::AnyTypeArrayRemoveItemByIndex(&nums, 3), nums);
    const std::vector<int> one = {9};
    EXPECT_EQ(ConvertUtils::AnyTypeArrayRemoveItemByIndex(&one, 0), std::vector<int>{});
    std::vector<int> list = {5, 6, 5};
    // Works in place and removes the first match only: 5, 6, 5 becomes 6, 5. A value that is
    // absent, such as 8 below, changes nothing.
    ConvertUtils::AnyTypeListRemoveItem(list, 5);
    EXPECT_EQ(list, (std::vector<int>{6, 5}));
    ConvertUtils::AnyTypeListRemoveItem(list, 8);
    EXPECT_EQ(list, (std::vector<int>{6, 5}));

    EXPECT_EQ(ToStringUtility::ArrayToString(&nums), "1,2,3");
    EXPECT_EQ(ToStringUtility::ListToString<int>(nullptr), std::nullopt);
    const std::vector<const char*> withNull = {"a", nullptr, "c"};
    // A null C string adds no characters but keeps its place, which leaves two commas in a row.
    EXPECT_EQ(ToStringUtility::ArrayToString(&withNull), "a,,c");
    const std::map<std::string, std::string> single = {{"k", "v"}};
    const std::map<std::string, int> pair = {{"a", 1}, {"b", 2}};
    EXPECT_EQ(ToStringUtility::DictionaryToString(&single), "{k,v}");
    EXPECT_EQ(ToStringUtility::DictionaryToString(&pair), "{a,1},{b,2}");
    using IntMap = std::map<int, int>;
    EXPECT_EQ(ToStringUtility::DictionaryToString<IntMap>(nullptr), std::nullopt);
}

TEST(ConvertTest, EnumValuesFromNamesOrNumbers) {
    using Moru::EnumDefinition;
    using Moru::RoomType;
    EXPECT_EQ(EnumDefinition::ToEnum<RoomType>("PlantStore"), RoomType::PlantStore);
    // Text made of digits selects by numeric value, while other text must match a name exactly,
    // including its case.
    EXPECT_EQ(EnumDefinition::ToEnum<RoomType>("0"), RoomType::Hall);
    EXPECT_EQ(EnumDefinition::ToEnum<RoomType>("1004"), RoomType::Mine4_Electric);
    EXPECT_THROW(EnumDefinition::ToEnum<RoomType>("plantstore"), std::invalid_argument);
    EXPECT_THROW(EnumDefinition::ToEnum<RoomType>(""), std::invalid_argument);
}

} // namespace
