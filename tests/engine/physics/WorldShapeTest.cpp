/*
 * Checks overlap and ray queries on balls, capsules and boxes against answers worked out by hand.
 * A few shapes centred on the origin serve as fixed partners, and table rows place a second shape
 * or a ray around them, often just either side of the limit where the answer changes. Overlap rows
 * run in both argument orders; ray rows compare the hit distance and the surface normal. The row's
 * text goes into the failure message, so a broken case can be found at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/physics/WorldShape.h"

namespace engine {
namespace {

glm::mat3 TurnedAboutY(float degrees) {
    return glm::mat3_cast(glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)));
}

const WorldShape kUnitBall = MakeSphere(Vec3(0), 1.0f);
const WorldShape kUprightCapsule = MakeCapsule(Vec3(0, -1, 0), Vec3(0, 1, 0), 0.5f);  // 3 tall
const WorldShape kCube = MakeBox(Vec3(0), glm::mat3(1.0f), Vec3(1.0f));               // 2 wide
// The turn puts the vertical edges on the x and z axes, √2 ≈ 1.414 from the centre, so seen from
// above the cube fills |x| + |z| <= 1.414.
const WorldShape kDiamond = MakeBox(Vec3(0), TurnedAboutY(45.0f), Vec3(1.0f));        // cube turned 45°

// A cube tipped onto an edge and turned, so that near the cube's vertical edge only an
// edge-against-edge axis can tell the two apart.
WorldShape TippedCube(const Vec3& centre) {
    // The right-hand factor acts first: the tip about x, then the turn about y. One edge then runs
    // along (1, 0, -1) and faces the origin from √2 away when the centre lies out along (1, 0, 1).
    const Quat tip = glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0)) *
                     glm::angleAxis(glm::radians(45.0f), Vec3(1, 0, 0));
    return MakeBox(centre, glm::mat3_cast(tip), Vec3(1.0f));
}

struct OverlapCase {
    const char* what;
    WorldShape a;
    WorldShape b;
    bool touching;
};

TEST(PhysicsShape, OverlapsEveryPairingOfKinds) {
    const float diagonal = std::sqrt(2.0f);
    // Touching counts as overlap: centres 2 apart with radii 1 + 1 give true, 2.01 gives false.
    // The ball off the corner is only 0.8 beyond the cube on x and on y, yet √(0.64 + 0.64) ≈ 1.13
    // from its edge, so per-axis gaps alone would mislead. The tipped cube meets the upright one
    // up to 2√2 ≈ 2.83 along (1, 0, 1): offsets of 1.9 give 2.69, offsets of 2.3 give 3.25.
    const OverlapCase cases[] = {
        {"balls just touching", kUnitBall, MakeSphere(Vec3(2, 0, 0), 1.0f), true},
        {"balls apart", kUnitBall, MakeSphere(Vec3(2.01f, 0, 0), 1.0f), false},
        {"ball beside capsule body", kUprightCapsule, MakeSphere(Vec3(1.4f, 0.9f, 0), 1.0f), true},
        {"ball above capsule cap", kUprightCapsule, MakeSphere(Vec3(0, 2.6f, 0), 1.0f), false},
        {"crossed capsules", kUprightCapsule, MakeCapsule(Vec3(-3, 0, 0.9f), Vec3(3, 0, 0.9f), 0.5f), true},
        {"parallel capsules apart", kUprightCapsule, MakeCapsule(Vec3(1.1f, -1, 0), Vec3(1.1f, 1, 0), 0.5f),
         false},
        {"ball near cube face", kCube, MakeSphere(Vec3(1.9f, 0, 0), 1.0f), true},
        {"ball off cube corner", kCube, MakeSphere(Vec3(1.8f, 1.8f, 0), 1.0f), false},
        {"capsule over cube edge", kCube, MakeCapsule(Vec3(-3, 1.4f, 1.4f), Vec3(3, 1.4f, 1.4f), 0.6f), true},
        {"capsule along cube face", kCube, MakeCapsule(Vec3(-3, 1.6f, 0), Vec3(3, 1.6f, 0), 0.5f), false},
        {"capsule through cube", kCube, MakeCapsule(Vec3(0, -5, 0), Vec3(0, 5, 0), 0.1f), true},
        {"ball in the corner a bounding box would add", kDiamond, MakeSphere(Vec3(1.3f, 0, 1.3f), 0.3f),
         false},
        {"ball at the turned cube's tip", kDiamond, MakeSphere(Vec3(diagonal + 0.2f, 0, 0), 0.3f), true},
        {"cubes face to face", kCube, MakeBox(Vec3(2, 0, 0), glm::mat3(1.0f), Vec3(1.0f)), true},
        {"turned cube clear of cube", kCube,
         MakeBox(Vec3(1.0f + diagonal + 0.01f, 0, 0), TurnedAboutY(45.0f), Vec3(1.0f)), false},
        {"tipped cube edge against cube edge", kCube, TippedCube(Vec3(1.9f, 0, 1.9f)), true},
        {"tipped cube apart only across the edges", kCube, TippedCube(Vec3(2.3f, 0, 2.3f)), false},
        {"turned cube tip into cube", kCube,
         MakeBox(Vec3(1.0f + diagonal - 0.05f, 0, 0), TurnedAboutY(45.0f), Vec3(1.0f)), true},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(Overlaps(c.a, c.b), c.touching) << c.what;
        EXPECT_EQ(Overlaps(c.b, c.a), c.touching) << c.what << " (swapped)";
    }
}

struct RayCase {
    const char* what;
    WorldShape shape;
    Vec3 origin;
    Vec3 direction;
    // No value means the ray must miss; the normal in such a row is a filler that is never
    // compared.
    std::optional<float> distance;
    Vec3 normal;
};

TEST(PhysicsShape, RayEntersAtTheNearSurfaceWithItsNormal) {
    const Vec3 down(0, -1, 0);
    const Vec3 east(1, 0, 0);
    // A tangent ray is a hit, but one starting inside a shape reports nothing, not its exit point.
    // At z = 0.3 the turned cube's near face lies at x = -(√2 - 0.3), so from x = -5 the distance
    // is 5.3 - √2 ≈ 3.89. The last ray keeps x + z = 2.4, between the cube's limit of 1.41 and the
    // bounding box corner's 2.83.
    const RayCase cases[] = {
        {"ball from above", kUnitBall, Vec3(0, 5, 0), down, 4.0f, Vec3(0, 1, 0)},
        {"ball grazed", kUnitBall, Vec3(-5, 1, 0), east, 5.0f, Vec3(0, 1, 0)},
        {"ball missed", kUnitBall, Vec3(-5, 1.01f, 0), east, std::nullopt, Vec3(0)},
        {"ball behind", kUnitBall, Vec3(5, 0, 0), east, std::nullopt, Vec3(0)},
        {"from inside the ball", kUnitBall, Vec3(0.5f, 0, 0), east, std::nullopt, Vec3(0)},
        {"capsule side", kUprightCapsule, Vec3(-5, 0.5f, 0), east, 4.5f, Vec3(-1, 0, 0)},
        {"capsule cap from above", kUprightCapsule, Vec3(0, 5, 0), down, 3.5f, Vec3(0, 1, 0)},
        {"capsule along its axis from below", kUprightCapsule, Vec3(0, -5, 0), Vec3(0, 1, 0), 3.5f,
         Vec3(0, -1, 0)},
        {"cube top", kCube, Vec3(0.5f, 5, 0.5f), down, 4.0f, Vec3(0, 1, 0)},
        {"cube side", kCube, Vec3(-5, 0, 0), east, 4.0f, Vec3(-1, 0, 0)},
        {"from inside the cube", kCube, Vec3(0), east, std::nullopt, Vec3(0)},
        {"turned cube face", kDiamond, Vec3(-5, 0, 0.3f), east, 5.3f - std::sqrt(2.0f),
         glm::normalize(Vec3(-1, 0, 1))},
        {"through the corner the turned cube's bounding box adds", kDiamond, Vec3(-2.336f, 0, 4.736f),
         glm::normalize(Vec3(1, 0, -1)), std::nullopt, Vec3(0)},
    };
    for (const RayCase& c : cases) {
        const std::optional<RayContact> contact = IntersectRay(c.shape, c.origin, c.direction, 100.0f);
        // Has to be an ASSERT: the lines below dereference both optionals, which is valid only
        // once they agree on being present.
        ASSERT_EQ(contact.has_value(), c.distance.has_value()) << c.what;
        if (!contact)
            continue;
        EXPECT_NEAR(contact->distance, *c.distance, 1e-4f) << c.what;
        EXPECT_NEAR(glm::distance(contact->normal, c.normal), 0.0f, 1e-4f) << c.what;
    }
}

// The length limit is inclusive: the cube's face is exactly 4 away and is still hit at length 4.
// The capsule's side is 4.5 away, just out of reach of 4.49.
TEST(PhysicsShape, RayStopsAtItsLength) {
    EXPECT_TRUE(IntersectRay(kCube, Vec3(-5, 0, 0), Vec3(1, 0, 0), 4.0f).has_value());
    EXPECT_FALSE(IntersectRay(kCube, Vec3(-5, 0, 0), Vec3(1, 0, 0), 3.99f).has_value());
    EXPECT_FALSE(IntersectRay(kUprightCapsule, Vec3(-5, 0, 0), Vec3(1, 0, 0), 4.49f).has_value());
}

}  // namespace
}  // namespace engine
