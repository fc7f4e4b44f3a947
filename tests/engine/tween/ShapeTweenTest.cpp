/*
 * Samples punch, shake and jump tweens frame by frame and checks the shape of the whole path, not
 * just its end. Each test starts a tween on a new transform, lets Record step the manager until
 * nothing is playing, and then measures the collected samples: side changes, largest offsets,
 * distance from a line or height at a given frame. Landing exactly on the start or target value is
 * checked apart from the shape, without a tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine {
namespace {

using tween_test::Exactly;
using tween_test::Near;

constexpr double kFineFrame = 1.0 / 600.0;  // fine enough to see every swing

class TweenShapeTest : public ::testing::Test {
protected:
    // Runs the tweens to their end, noting `read()` after every frame.
    template <class Read>
    auto Record(Read read, double frame = kFineFrame) {
        // The element type follows what `read` returns. The loop ends once no tween is left, so an
        // endless tween would hang it, and the last sample shows the value after the final Update.
        std::vector<decltype(read())> seen;
        while (tweens.playingCount() > 0) {
            tweens.Update(frame, frame);
            seen.push_back(read());
        }
        return seen;
    }
    Transform& NewTransform() { return scene.CreateGameObject("shape").transform(); }

    Engine engine;
    Scene& scene = engine.scene();
    TweenManager& tweens = scene.tweens();
};

TEST_F(TweenShapeTest, APunchSwingsOutAndBackAndEndsExactlyAtItsStartValue) {
    struct Case {
        const char* name;
        bool scale;
        Vec3 punch;
        double duration;
        int vibrato;
        float elasticity;
        int crossings;  ///< times it passes back through the start: two a swing, less the last
    };
    // The expected crossings fit vibrato times duration as the number of swings, with at least
    // one: 10 * 0.5 gives 5 swings and 2 * 5 - 1 = 9 crossings, while 1 * 0.15 still gives one
    // swing and 1 crossing. Without elasticity it does not pass the start at all.
    const std::vector<Case> cases = {
        {"squash and stretch", true, Vec3(-0.2f, 0.32f, -0.2f), 0.15, 1, 1.1f, 1},
        {"icon bounce", true, Vec3(0.5f), 0.2, 10, 1.0f, 3},
        {"position", false, Vec3(0, 0.4f, 0), 0.5, 10, 1.0f, 9},
        {"no elasticity", false, Vec3(1, 0, 0), 0.3, 10, 0.0f, 0},
    };
    for (const Case& c : cases) {
        Transform& t = NewTransform();
        const Vec3 start(1.5f, 0.75f, 2.0f);
        c.scale ? t.SetLocalScale(start) : t.SetLocalPosition(start);
        c.scale ? tweens.PunchScale(t, c.punch, c.duration, c.vibrato, c.elasticity)
                : tweens.PunchPosition(t, c.punch, c.duration, c.vibrato, c.elasticity);
        // Projecting the offset onto the punch direction gives one signed number: positive is
        // outwards, negative is past the start.
        const Vec3 axis = glm::normalize(c.punch);
        const float size = glm::length(c.punch);
        const std::vector<float> along =
            Record([&] { return glm::dot((c.scale ? t.localScale() : t.localPosition()) - start, axis); });
        int crossings = 0;
        float side = 0.0f;
        for (const float d : along) {
            // A sample resting on the start has no side. Skipping it keeps rounding noise from
            // counting as a crossing; `side` holds the last clear one, and its initial 0 keeps the
            // first sample from counting.
            if (std::abs(d) < 1e-6f)
                continue;
            if (side != 0.0f && (d > 0) != (side > 0))
                ++crossings;
            side = d;
        }
        EXPECT_EQ(crossings, c.crossings) << c.name;
        // The peak may fall between two samples, hence the 1 % margin.
        EXPECT_NEAR(*std::max_element(along.begin(), along.end()), size, 0.01f * size)
            << c.name << ": full punch";
        const float back = *std::min_element(along.begin(), along.end());
        // The swing back grows with elasticity. For the icon bounce the size is about 0.866, so it
        // must get below about -0.346.
        if (c.elasticity > 0.0f) {
            EXPECT_LT(back, -0.4f * c.elasticity * size) << c.name << ": swings back past the start";
        } else {
            EXPECT_GE(back, -1e-6f) << c.name << ": never past the start";
        }
        EXPECT_TRUE(Exactly(c.scale ? t.localScale() : t.localPosition(), start)) << c.name;
    }
}

TEST_F(TweenShapeTest, AShakeStaysWithinItsStrengthAndEndsExactlyAtItsStartValue) {
    Transform& t = NewTransform();
    const Vec3 start(3, 1, -2);
    t.SetLocalPosition(start);
    // Unequal strengths, one of them zero, show that each axis keeps to its own limit.
    tweens.ShakePosition(t, 0.5, Vec3(1, 2, 0), 20, 90.0f, true);
    const std::vector<Vec3> offsets = Record([&] { return t.localPosition() - start; });
    float largest = 0.0f;
    for (const Vec3& o : offsets) {
        EXPECT_LE(std::abs(o.x), 1.0f + 1e-5f);
        EXPECT_LE(std::abs(o.y), 2.0f + 1e-5f);
        EXPECT_NEAR(o.z, 0.0f, 1e-5f) << "no strength on z";
        largest = std::max(largest, glm::length(o));
    }
    // Rules out a shake that hardly moves, which would pass the upper limits.
    EXPECT_GT(largest, 0.3f);
    // Faded out: in its last fifth no point is above a third of the strength.
    for (std::size_t i = offsets.size() * 4 / 5; i < offsets.size(); ++i) {
        // The strength vector is about 2.236 long, so these offsets must stay below about 0.745.
        EXPECT_LE(glm::length(offsets[i]), glm::length(Vec3(1, 2, 0)) / 3.0f) << "sample " << i;
    }
    EXPECT_TRUE(Exactly(t.localPosition(), start));

    const Quat rest = EulerDegrees({10, 40, 0});
    t.SetLocalRotation(rest);
    tweens.ShakeRotation(t, 0.2, Vec3(10), 10, 90.0f, true);
    // Multiplying by the inverse of the rest rotation leaves just the turn away from it, whatever
    // the rest pose is.
    const std::vector<float> degrees =
        Record([&] { return glm::degrees(glm::angle(glm::inverse(rest) * t.localRotation())); });
    const float widest = *std::max_element(degrees.begin(), degrees.end());
    EXPECT_GT(widest, 1.0f);
    EXPECT_LE(widest, std::sqrt(3.0f) * 10.0f + 1e-3f) << "at most 10 degrees about each axis";
    EXPECT_TRUE(Exactly(t.localRotation(), rest));
}

TEST_F(TweenShapeTest, AShakeRepeatsForTheSameSeedAndGoesStraightBackWithoutRandomness) {
    Transform& t = NewTransform();
    const auto path = [&](std::uint32_t seed, float randomness) {
        // Seeding before each shake restarts the random choices. The three runs share one
        // transform, which works because a shake ends where it began.
        tweens.SetSeed(seed);
        tweens.ShakePosition(t, 0.5, Vec3(1), 10, randomness, false);
        return Record([&] { return t.localPosition(); }, 1.0 / 60.0);
    };
    const std::vector<Vec3> first = path(7, 90.0f);
    EXPECT_EQ(path(7, 90.0f), first);
    EXPECT_NE(path(8, 90.0f), first);

    // Without fading, the last leg still starts at full strength.
    const std::size_t lastFifth = first.size() * 4 / 5;
    float late = 0.0f;
    for (std::size_t i = lastFifth; i < first.size(); ++i)
        late = std::max(late, glm::length(first[i]));
    EXPECT_GT(late, 0.8f);

    const std::vector<Vec3> straight = path(7, 0.0f);
    // The third sample supplies the direction and must not be zero. The cross product with a unit
    // vector is the distance from the line through the origin, so swings to either side pass.
    const Vec3 line = glm::normalize(straight[2]);
    for (const Vec3& p : straight)
        EXPECT_NEAR(glm::length(glm::cross(p, line)), 0.0f, 1e-4f) << "one line";
}

TEST_F(TweenShapeTest, AJumpArcsOverEachHopAndLandsExactlyOnItsEnd) {
    struct Case {
        int jumps;
        float power;
    };
    const Vec3 end(4, 1, -2);
    for (const Case& c : {Case{1, 2.0f}, Case{2, 1.5f}, Case{3, -1.0f}}) {
        Transform& t = NewTransform();
        tweens.Jump(t, end, c.power, c.jumps, 0.6).SetEase(Ease::Linear);
        const std::vector<Vec3> seen = Record([&] { return t.position(); }, 0.6 / 36.0);
        ASSERT_EQ(seen.size(), 36u);
        // 36 frames divide evenly by 1, 2 and 3 hops, and each hop has a whole middle frame. With
        // two jumps the middles are frames 9 and 27; at 9 the line is at 0.25, and the power lifts
        // it to 1.75. Sample n is stored at index n - 1.
        const int hop = 36 / c.jumps;
        for (int k = 0; k < c.jumps; ++k) {
            const int middle = k * hop + hop / 2;
            const float lineY = end.y * static_cast<float>(middle) / 36.0f;
            EXPECT_NEAR(seen[static_cast<std::size_t>(middle - 1)].y, lineY + c.power, 1e-4f)
                << c.jumps << " hop " << k;
            if (k > 0) {
                const int landing = k * hop;
                EXPECT_NEAR(seen[static_cast<std::size_t>(landing - 1)].y, end.y * landing / 36.0f, 1e-4f)
                    << c.jumps << " landing " << k;
            }
        }
        EXPECT_TRUE(Exactly(seen.back(), end)) << c.jumps;
    }

    Transform& t = NewTransform();
    t.SetLocalPosition(Vec3(1, 1, 1));
    tweens.JumpLocal(t, Vec3(0, 0, 3), 2.0f, 1, 0.3).SetRelative();
    // Called just to run the tween to its end; the samples are dropped.
    Record([&] { return 0; });
    EXPECT_TRUE(Exactly(t.localPosition(), Vec3(1, 1, 4)));
}

}  // namespace
}  // namespace engine
