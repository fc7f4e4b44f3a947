/*
 * Tests of the lenient JSON helpers, which report nothing and give a null pointer or the caller's
 * fallback instead. FindKey looks a member up by name, ignoring ASCII case, and ReadOr adds a
 * typed read on top. A value counts only if it fits the requested type without loss.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/json/JsonRead.h"

namespace engine {
namespace {

TEST(FindKey, PrefersTheExactNameThenTheFirstCaseInsensitiveMatchInDocumentOrder) {
    // ordered_json keeps members as written, whereas plain json sorts them by key. "mOnEy" has no
    // exact match, so it takes the first that differs only by case, "MONEY" with 1.
    const auto object = nlohmann::ordered_json::parse(R"({"MONEY": 1, "Money": 2, "money": 3, "Wood": 4})");
    struct Lookup {
        const char* key;
        int expected;  ///< 0: not found
    };
    // The last two lookups are a shorter and a longer string than "Wood", so neither a prefix nor
    // a trailing space may match.
    for (const Lookup lookup : {Lookup{"Money", 2}, Lookup{"money", 3}, Lookup{"mOnEy", 1}, Lookup{"WOOD", 4},
                                Lookup{"Woo", 0}, Lookup{"Wood ", 0}}) {
        const nlohmann::ordered_json* found = FindKey(object, lookup.key);
        EXPECT_EQ(found ? found->get<int>() : 0, lookup.expected) << lookup.key;
    }
}

TEST(FindKey, FoldsOnlyAsciiLettersAndNeedsAnObject) {
    // In UTF-8 the two letters differ only in their second byte, 0x84 against 0xA4. That gap of
    // 0x20 is the same as between ASCII cases, so folding bytes beyond A to Z would match them by
    // mistake.
    const auto object = nlohmann::json::parse("{\"\xC3\x84pfel\": 1, \"a_b\": 2}");  // "Äpfel"
    EXPECT_EQ(FindKey(object, "\xC3\xA4pfel"), nullptr);                             // "äpfel"
    EXPECT_NE(FindKey(object, "A_B"), nullptr);
    EXPECT_EQ(FindKey(object, "A-B"), nullptr);
    EXPECT_EQ(FindKey(nlohmann::json::parse("[1, 2]"), "0"), nullptr);
    EXPECT_EQ(FindKey(nlohmann::json(nullptr), "a"), nullptr);
}

TEST(ReadOr, GivesTheFallbackForMissingKeysAndValuesOfAnotherType) {
    const auto object = nlohmann::json::parse(R"({
        "count": 7, "whole": 3.0, "half": 3.5, "huge": 30000000000, "negative": -4, "big": 18446744073709551615,
        "speed": 1.25, "flag": true, "name": "Ash", "list": [1], "nothing": null
    })");
    EXPECT_EQ(ReadOr(object, "COUNT", 0), 7);
    EXPECT_EQ(ReadOr(object, "whole", 0), 3);
    // 3.0 is whole and reads as an int, but 3.5 would lose its fraction, so the fallback is given
    // rather than 3.
    EXPECT_EQ(ReadOr(object, "half", -1), -1);
    // 30000000000 is beyond a 32-bit int and must not wrap; the same value fits the 64-bit read
    // below.
    EXPECT_EQ(ReadOr(object, "huge", -1), -1);
    EXPECT_EQ(ReadOr(object, "huge", std::int64_t{-1}), 30000000000);
    EXPECT_EQ(ReadOr(object, "negative", 0u), 0u);
    // The largest unsigned 64-bit value: it fits here, but read as signed it would turn into -1 if
    // it were merely cast. The next line's fallback is -1 as well, so it can't tell the two apart.
    EXPECT_EQ(ReadOr(object, "big", std::uint64_t{0}), 18446744073709551615u);
    EXPECT_EQ(ReadOr(object, "big", std::int64_t{-1}), -1);
    EXPECT_EQ(ReadOr(object, "name", 0), 0);
    EXPECT_EQ(ReadOr(object, "nothing", 5), 5);
    EXPECT_EQ(ReadOr(object, "missing", 5), 5);

    EXPECT_EQ(ReadOr(object, "speed", 0.0f), 1.25f);
    EXPECT_EQ(ReadOr(object, "count", 0.0), 7.0);
    // Booleans and numbers don't convert into each other, in either direction.
    EXPECT_EQ(ReadOr(object, "flag", 0.0f), 0.0f);

    EXPECT_TRUE(ReadOr(object, "flag", false));
    EXPECT_FALSE(ReadOr(object, "count", false));

    EXPECT_EQ(ReadOr(object, "name", "none"), "Ash");
    EXPECT_EQ(ReadOr(object, "list", "none"), "none");
    EXPECT_EQ(ReadOr(object, "count", std::string("none")), "none");
}

}  // namespace
}  // namespace engine
