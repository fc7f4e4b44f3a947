/*
 * Pins the random generator and the text hash to fixed outputs, and checks what callers lean on:
 * bounds, reachable ends, even spread and reseeding. Each Random test starts from a fixed seed, so
 * every run sees the same draws. Within a test the draws share one state that each call moves on,
 * so a call added or reordered changes the results after it. That matters most where exact values
 * are expected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/random/Random.h"
#include "engine/random/TextHash.h"

namespace engine {
namespace {

TEST(Random, Seed42ReproducesTheReferenceGenerator) {
    // The first outputs of PCG32 seeded with state 42 on stream 54, as its authors publish them.
    Random random(42);
    // Only the state is passed in, so stream 54 has to come from Random itself.
    const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                   0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (const std::uint32_t value : expected)
        EXPECT_EQ(random.NextUInt(), value);
}

TEST(Random, DistributionsArePinnedForTheWorldSeed) {
    // A change here changes every generated map: trees would no longer stand where saves expect.
    Random random(TextHash("Default"));
    // Exact: the distributions are built so that every platform rounds them alike.
    EXPECT_EQ(random.Value(), 0.0640641451f);
    // Float arguments pick the float overload; the ints on the next line pick the integer one,
    // whose maximum is excluded, so it can give 0 to 9.
    EXPECT_EQ(random.Range(0.0f, 360.0f), 90.204071f);
    EXPECT_EQ(random.Range(0, 10), 2);
    // These continue from the same state, so the values also pin how many numbers each earlier
    // call uses up.
    EXPECT_TRUE(random.InsideUnitSphere() == Vec3(-0.268050522f, 0.354244798f, 0.499656886f));
    EXPECT_TRUE(random.OnUnitSphere() == Vec3(0.0966568366f, 0.995214403f, -0.0143423565f));
    EXPECT_TRUE(random.InsideUnitCircle() == Vec2(0.675633073f, -0.587084413f));
}

TEST(Random, TheSameSeedGivesTheSameSequenceAndReseedingRestartsIt) {
    Random a(7), b(7), other(8);
    std::vector<float> first;
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float value = a.Range(-5.0f, 5.0f);
        first.push_back(value);
        EXPECT_EQ(value, b.Range(-5.0f, 5.0f));
        // Two seeds may agree on one draw by chance, so a single difference in the hundred is
        // enough.
        differs |= value != other.Range(-5.0f, 5.0f);
    }
    EXPECT_TRUE(differs);
    // By now a has made 100 draws; reseeding must drop all of that state.
    a.Seed(7);
    for (const float value : first)
        EXPECT_EQ(a.Range(-5.0f, 5.0f), value);
}

TEST(Random, RangesStayWithinTheirBounds) {
    Random random(123);
    struct FloatRange {
        float min, max;
    };
    // The cases include equal ends, ends in reverse order, and a range near a million, where
    // neighbouring floats are 1/16 apart and rounding could step past an end.
    for (const FloatRange range :
         {FloatRange{0.0f, 1.0f}, FloatRange{-3.0f, 2.0f}, FloatRange{0.15f, 0.85f}, FloatRange{5.0f, 5.0f},
          FloatRange{4.0f, -4.0f}, FloatRange{1e6f, 1e6f + 64}}) {
        const float low = std::min(range.min, range.max), high = std::max(range.min, range.max);
        for (int i = 0; i < 2000; ++i) {
            const float value = random.Range(range.min, range.max);
            ASSERT_GE(value, low);
            // The maximum itself is allowed here, while Value below must stay under 1.
            ASSERT_LE(value, high);
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
    }
}

TEST(Random, IntegerRangesExcludeTheirMaximumAndReachEveryValue) {
    Random random(5);
    struct IntRange {
        int min, maxExclusive;
    };
    for (const IntRange range : {IntRange{0, 2}, IntRange{-3, 4}, IntRange{10, 17}}) {
        // One counter for each value: the range from -3 to 4 has 7, with -3 counted at index 0 and
        // 3 at index 6.
        std::vector<int> seen(static_cast<std::size_t>(range.maxExclusive - range.min), 0);
        for (int i = 0; i < 1000; ++i) {
            const int value = random.Range(range.min, range.maxExclusive);
            ASSERT_GE(value, range.min);
            ASSERT_LT(value, range.maxExclusive);
            ++seen[static_cast<std::size_t>(value - range.min)];
        }
        // With at most 7 values, 1000 draws give each about 140 or more, so a zero means a value
        // that cannot be reached.
        for (const int count : seen)
            EXPECT_GT(count, 0);
    }
    // An empty or reversed integer range gives its minimum.
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, 1), 4);
    // This width is 2^32 - 1, so a signed max - min would overflow.
    const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, FloatRangeReachesBothEnds) {
    // A float range has 2^24 steps: find, on a copy, the draw that is the lowest or highest step,
    // then check the range maps exactly that draw to its end.
    for (const std::uint32_t step : {0u, 0xffffffu}) {
        Random random(9);
        // The copy has the same state, so draws counted on it tell how many to skip on the
        // original. The count leaves out the matching draw, which makes it the next one Range
        // uses.
        Random probe = random;
        std::uint64_t before = 0;
        // The top 24 bits of a draw are its step. One draw in 2^24 matches, so expect millions of
        // turns.
        while ((probe.NextUInt() >> 8) != step)
            ++before;
        for (std::uint64_t i = 0; i < before; ++i)
            random.NextUInt();
        EXPECT_EQ(random.Range(-1.0f, 1.0f), step == 0 ? -1.0f : 1.0f);
    }
}

TEST(Random, PointsFallInsideOrOnTheirShapesAndFillThem) {
    Random random(77);
    Vec3 sphereSum(0.0f), ballSum(0.0f);
    Vec2 discSum(0.0f);
    int ballOuterHalf = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const Vec3 on = random.OnUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-6f);
        const Vec3 in = random.InsideUnitSphere();
        ASSERT_LE(glm::length(in), 1.0f + 1e-6f);
        const Vec2 disc = random.InsideUnitCircle();
        ASSERT_LE(glm::length(disc), 1.0f + 1e-6f);
        sphereSum += on;
        ballSum += in;
        discSum += disc;
        // Uniform in the ball: 7/8 of its volume lies beyond half the radius.
        ballOuterHalf += glm::length(in) > 0.5f ? 1 : 0;
    }
    // No direction is favoured (a mean of about 0.01 is expected from 20000 draws).
    EXPECT_LT(glm::length(sphereSum / float(kDraws)), 0.03f);
    EXPECT_LT(glm::length(ballSum / float(kDraws)), 0.03f);
    EXPECT_LT(glm::length(discSum / float(kDraws)), 0.03f);
    // The inner half holds (1/2)^3 = 1/8 of the volume. Picking the radius evenly would give 0.5
    // here instead of 0.875.
    EXPECT_NEAR(ballOuterHalf / double(kDraws), 7.0 / 8.0, 0.01);
}

TEST(TextHash, IsFnv1aOf32Bits) {
    struct Known {
        const char* text;
        std::uint32_t hash;
    };
    for (const Known known :
         {Known{"", 0x811c9dc5u}, Known{"a", 0xe40c292cu}, Known{"foobar", 0xbf9cf968u}}) {
        EXPECT_EQ(TextHash(known.text), known.hash) << known.text;
    }
    static_assert(TextHash("a") == 0xe40c292cu, "usable at compile time");
    // Case counts, so these two names seed different worlds.
    EXPECT_NE(TextHash("Default"), TextHash("default"));
}

}  // namespace
}  // namespace engine
