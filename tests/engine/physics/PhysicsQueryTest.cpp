/*
 * Exercises sphere overlaps and raycasts on small hand-placed scenes, then on a random crowd whose
 * answers are worked out a second way. The fixture owns an engine, spawns colliders into its scene
 * and turns query results into object names, so that expectations read as plain lists. Queries
 * answer from the last sync: moves and layer changes wait for SyncTransforms or Step, while
 * enabling, disabling, destroying and resizing count at once. The last test gives the same
 * arguments to PhysicsWorld and to Reference, which walks a plain list of colliders instead.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

class PhysicsQuery : public ::testing::Test {
protected:
    // Layer and position are set before the collider is added, so it goes live in its final place
    // and a test can query it without a sync first.
    template <class T, class... Args>
    T& Spawn(const std::string& name, const Vec3& at, int layer, Args&&... args) {
        GameObject& object = scene.CreateGameObject(name);
        object.SetLayer(layer);
        object.transform().SetPosition(at);
        return object.AddComponent<T>(std::forward<Args>(args)...);
    }

    // Gives one name per collider in the order the world wrote them, so an object with two
    // colliders can appear twice. The buffer caps the answer at 32 names; a test with more
    // overlaps than that would see a shortened list.
    std::vector<std::string> Overlap(const Vec3& centre, float radius, LayerMask mask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::kInclude) {
        std::array<Collider*, 32> buffer{};
        const std::size_t count = physics.OverlapSphere(centre, radius, mask, buffer, triggers);
        std::vector<std::string> names;
        for (std::size_t i = 0; i < count; ++i)
            names.push_back(buffer[i]->gameObject().name());
        return names;
    }

    // An empty string stands for a miss, so spawned objects need a name. The hit is read only
    // after Raycast has returned true.
    std::string RayHitName(const Ray& ray, float maxDistance, LayerMask mask = kAllLayers,
                           QueryTriggers triggers = QueryTriggers::kInclude) {
        RaycastHit hit;
        return physics.Raycast(ray, maxDistance, mask, &hit, triggers) ? hit.collider->gameObject().name()
                                                                       : "";
    }

    // Members are initialised in declaration order, so the engine must stay above the two
    // references taken from it.
    Engine engine;
    Scene& scene = engine.scene();
    PhysicsWorld& physics = scene.physics();
};

using Names = std::vector<std::string>;

TEST_F(PhysicsQuery, OverlapReportsRegistrationOrderAndNeverMoreThanTheBufferHolds) {
    // Placed so that no walk over the grid's columns or buckets meets them in registration order.
    GameObject& stoneFar = Spawn<SphereCollider>("stone-far", Vec3(3, 0, 3), 0, 0.5f).gameObject();
    BoxCollider& stoneNear = Spawn<BoxCollider>("stone-near", Vec3(-3, 0, -3), 0, Vec3(1));
    Spawn<CapsuleCollider>("tree-c", Vec3(2, 0, -2), 0);
    Spawn<SphereCollider>("tree-a", Vec3(-1, 0, 1), 0, 0.5f);
    Spawn<SphereCollider>("tree-b", Vec3(0, 0, 0), 0, 0.5f);
    EXPECT_EQ(Overlap(Vec3(0), 6.0f), (Names{"stone-far", "stone-near", "tree-c", "tree-a", "tree-b"}));

    // Four slots, of which the query is lent three. The fourth holds a marker address that is
    // compared but never dereferenced, so a write past the span would show.
    std::array<Collider*, 4> buffer{};
    Collider* const untouched = reinterpret_cast<Collider*>(&buffer);
    buffer.fill(untouched);
    // Five colliders match but the result is 3: the count is of colliders written, not of
    // colliders found, and the earliest registered ones win the slots.
    EXPECT_EQ(physics.OverlapSphere(Vec3(0), 6.0f, kAllLayers, std::span(buffer).first(3)), 3u);
    EXPECT_EQ(buffer[0]->gameObject().name(), "stone-far");
    EXPECT_EQ(buffer[1]->gameObject().name(), "stone-near");
    EXPECT_EQ(buffer[2]->gameObject().name(), "tree-c");
    EXPECT_EQ(buffer[3], untouched);
    EXPECT_EQ(physics.OverlapSphere(Vec3(0), 6.0f, kAllLayers, std::span<Collider*>()), 0u);

    // A collider keeps the place it took when it first went live; newcomers queue behind.
    stoneFar.SetActive(false);
    // One stone goes out through its object and the other through its component, and they return
    // in the opposite order after a newcomer has joined. Neither the way out nor the order of
    // return may change their places.
    stoneNear.SetEnabled(false);
    EXPECT_EQ(Overlap(Vec3(0), 6.0f), (Names{"tree-c", "tree-a", "tree-b"}));
    Spawn<SphereCollider>("tree-late", Vec3(1, 0, 1), 0, 0.5f);
    stoneNear.SetEnabled(true);
    stoneFar.SetActive(true);
    EXPECT_EQ(Overlap(Vec3(0), 6.0f),
              (Names{"stone-far", "stone-near", "tree-c", "tree-a", "tree-b", "tree-late"}));
}

TEST_F(PhysicsQuery, LayerMasksAndTriggerChoiceFilterEveryQuery) {
    constexpr int kGround = 3, kResource = 8, kVillager = 9;
    // The box is 1 high and centred at -0.5, so its top lies at height 0. From y = 10 straight
    // down, the ray meets the collector at 6.5 (top at 1.5 + 2), the tree at 8.5 and the ground at
    // 10. The villager spans x from 0.7 to 1.3, so the ray at x = 0 passes it by.
    Spawn<BoxCollider>("ground", Vec3(0, -0.5f, 0), kGround, Vec3(20, 1, 20));
    Spawn<SphereCollider>("tree", Vec3(0, 1, 0), kResource, 0.5f);
    Spawn<SphereCollider>("collector", Vec3(0, 1.5f, 0), kResource, 2.0f).SetTrigger(true);
    Spawn<CapsuleCollider>("villager", Vec3(1, 1, 0), kVillager, 0.3f, 1.8f);

    struct Case {
        LayerMask mask;
        QueryTriggers triggers;
        Names overlap;    // sphere of radius 3 around (0, 1, 0)
        std::string ray;  // straight down from (0, 10, 0)
    };
    const Case cases[] = {
        {LayerBit(kResource), QueryTriggers::kInclude, {"tree", "collector"}, "collector"},
        {LayerBit(kResource), QueryTriggers::kExclude, {"tree"}, "tree"},
        {LayerBit(kGround) | LayerBit(kVillager), QueryTriggers::kInclude, {"ground", "villager"}, "ground"},
        {kAllLayers, QueryTriggers::kExclude, {"ground", "tree", "villager"}, "tree"},
        {LayerBit(kVillager), QueryTriggers::kInclude, {"villager"}, ""},
        {0, QueryTriggers::kInclude, {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlap(Vec3(0, 1, 0), 3.0f, c.mask, c.triggers), c.overlap) << "mask " << c.mask;
        EXPECT_EQ(RayHitName({Vec3(0, 10, 0), Vec3(0, -1, 0)}, 100.0f, c.mask, c.triggers), c.ray)
            << "mask " << c.mask;
    }

    // The layer is the object's, as the last sync read it.
    scene.FindByName("tree")->SetLayer(kVillager);
    EXPECT_EQ(Overlap(Vec3(0, 1, 0), 3.0f, LayerBit(kVillager)), (Names{"villager"}));
    physics.SyncTransforms();
    EXPECT_EQ(Overlap(Vec3(0, 1, 0), 3.0f, LayerBit(kVillager)), (Names{"tree", "villager"}));
}

TEST_F(PhysicsQuery, RaycastReportsTheNearestHitWithinItsLength) {
    Spawn<BoxCollider>("far", Vec3(30, 0, 0), 0, Vec3(2));
    Spawn<SphereCollider>("near", Vec3(10, 0, 0), 0, 1.0f);
    Spawn<SphereCollider>("volume", Vec3(0, 0, 0), 0, 3.0f).SetTrigger(true);
    // The direction has length 2 on purpose of the check below: distances are in world units, so
    // the sphere's surface at x = 9 must be reported as 9, not as 4.5 direction lengths.
    const Ray ray{Vec3(0, 0, 0), Vec3(2, 0, 0)};  // starts inside the volume, which it leaves unseen

    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(ray, kAllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    EXPECT_FLOAT_EQ(hit.distance, 9.0f);
    EXPECT_EQ(hit.point, Vec3(9, 0, 0));
    EXPECT_EQ(hit.normal, Vec3(-1, 0, 0));

    // The surface lies at 9, just beyond a ray of 8.9.
    EXPECT_EQ(RayHitName(ray, 8.9f), "");
    scene.FindByName("near")->SetActive(false);
    ASSERT_TRUE(physics.Raycast(ray, kAllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
    // The box is 2 wide around x = 30, so its near face is at 29.
    EXPECT_FLOAT_EQ(hit.distance, 29.0f);
    EXPECT_FALSE(physics.Raycast({Vec3(0), Vec3(0)}, kAllLayers, &hit));  // no direction, no ray
}

TEST_F(PhysicsQuery, CollidersFollowTheirTransformsFromTheNextSync) {
    SphereCollider& coin = Spawn<SphereCollider>("coin", Vec3(0), 0, 0.5f);
    GameObject& cart = scene.CreateGameObject("cart");
    GameObject& load = scene.CreateGameObject("load", &cart.transform());
    // The box sits on a child that is never moved itself, so it must follow its parent's position
    // and scale.
    load.AddComponent<BoxCollider>(Vec3(1));

    coin.transform().SetPosition(Vec3(50, 0, 50));
    cart.transform().SetPosition(Vec3(-40, 0, 7));
    EXPECT_EQ(Overlap(Vec3(50, 0, 50), 1.0f), Names{});  // queries see the last sync
    // A step brings colliders up to date as well, so no separate sync is needed here.
    physics.Step(0.02);
    EXPECT_EQ(Overlap(Vec3(50, 0, 50), 1.0f), Names{"coin"});
    EXPECT_EQ(Overlap(Vec3(0), 1.0f), Names{});
    EXPECT_EQ(Overlap(Vec3(-40, 0, 7), 0.1f), Names{"load"});

    cart.transform().SetLocalScale(Vec3(8));
    physics.SyncTransforms();
    // Scaled by 8, the unit box reaches 4 from its centre, to x = -36, so the probe at -36.5 is
    // inside. Unscaled it would end at -39.5.
    EXPECT_EQ(Overlap(Vec3(-36.5f, 0, 7), 0.1f), Names{"load"});
    coin.SetRadius(5.0f);  // shape changes count at once
    EXPECT_EQ(Overlap(Vec3(54, 0, 50), 0.5f), Names{"coin"});
    // Destroying the parent takes the child's collider out of the world at once, before any step
    // or flush, which leaves only the coin in the count.
    scene.Destroy(cart);
    EXPECT_EQ(Overlap(Vec3(-40, 0, 7), 5.0f), Names{});
    EXPECT_EQ(physics.colliderCount(), 1u);
}

// Only moved colliders are re-placed at a sync; an object's colliders move together, one taken out
// of the world while waiting to be re-placed leaves the others to follow, and a new layer counts
// from the next sync like a move.
TEST_F(PhysicsQuery, MovedCollidersOfAnObjectFollowTogetherAndLayersFromTheNextSync) {
    GameObject& post = scene.CreateGameObject("post");
    SphereCollider& head = post.AddComponent<SphereCollider>(0.5f, Vec3(0, 2, 0));
    post.AddComponent<BoxCollider>(Vec3(1));
    Spawn<SphereCollider>("still", Vec3(10, 0, 0), 0, 0.5f);

    post.transform().SetPosition(Vec3(20, 0, 0));
    // The head is switched off between the move and the sync, while both colliders of the post are
    // still waiting to be re-placed.
    head.SetEnabled(false);
    physics.Step(0.02);
    EXPECT_EQ(Overlap(Vec3(20, 0, 0), 0.1f), Names{"post"});
    EXPECT_EQ(Overlap(Vec3(20, 2, 0), 0.1f), Names{});
    // Switching the head on again places it by the object's present transform, so it is found at
    // the new spot without another sync.
    head.SetEnabled(true);
    EXPECT_EQ(Overlap(Vec3(20, 2, 0), 0.1f), Names{"post"});

    post.SetLayer(3);
    EXPECT_EQ(Overlap(Vec3(20, 0, 0), 3.0f, LayerBit(3)), Names{});
    physics.Step(0.02);
    // The name appears twice because the query returns colliders, and both the box and the head
    // carry the new layer.
    EXPECT_EQ(Overlap(Vec3(20, 0, 0), 3.0f, LayerBit(3)), (Names{"post", "post"}));
    EXPECT_EQ(Overlap(Vec3(10, 0, 0), 0.1f), Names{"still"});
}

// Independent reference: every collider's current shape tested one by one.
struct Reference {
    std::vector<Collider*> registered;  // in registration order

    // Disabled colliders stay in the list and are skipped here through registered(), so one that
    // leaves the world needs no edit of the list and the order is kept.
    bool Visible(const Collider& c, LayerMask mask, QueryTriggers triggers) const {
        return c.registered() && (mask & LayerBit(c.layer())) &&
               !(triggers == QueryTriggers::kExclude && c.isTrigger());
    }
    std::vector<Collider*> Overlap(const Vec3& centre, float radius, LayerMask mask,
                                   QueryTriggers triggers) const {
        std::vector<Collider*> found;
        for (Collider* c : registered) {
            if (Visible(*c, mask, triggers) && Overlaps(c->worldShape(), MakeSphere(centre, radius)))
                found.push_back(c);
        }
        return found;
    }
    // The reach shrinks to the nearest contact so far. A first contact is taken even at exactly
    // the full length; later ones must be strictly nearer, so of two colliders at the same
    // distance the one registered first is the answer.
    std::pair<Collider*, float> Ray(const Vec3& origin, const Vec3& direction, float length,
                                    LayerMask mask) const {
        std::pair<Collider*, float> best{nullptr, length};
        for (Collider* c : registered) {
            if (!Visible(*c, mask, QueryTriggers::kInclude))
                continue;
            const auto contact = IntersectRay(c->worldShape(), origin, direction, best.second);
            if (contact && (!best.first || contact->distance < best.second))
                best = {c, contact->distance};
        }
        return best;
    }
};

// The grid must never change an answer: random worlds with every kind, size (some too big to
// file), turn and layer, checked against the reference before and after half of them move.
TEST_F(PhysicsQuery, GridAnswersMatchTestingEveryCollider) {
    physics.SetSettings({.cellSize = 2.0f});
    std::mt19937 rng(7);
    // Drops 8 of the 32 random bits, as a float holds 24 bits exactly. Dividing by 2^24 gives a
    // fraction from 0 up to but not including 1: 2^23 gives 0.5, which maps -40..40 to 0.
    const auto uniform = [&](float low, float high) {
        return low + (high - low) * static_cast<float>(rng() >> 8) / static_cast<float>(1 << 24);
    };
    const auto somewhere = [&] { return Vec3(uniform(-40, 40), uniform(-2, 4), uniform(-40, 40)); };

    Reference reference;
    for (int i = 0; i < 400; ++i) {
        const int layer = static_cast<int>(rng() % 4);
        // Every fiftieth collider, 8 of the 400, is huge against the cell size of 2. As the kind
        // goes by i % 3, these include all three kinds: 0 is a sphere, 50 a box, 100 a capsule.
        const float size = i % 50 == 0 ? 150.0f : uniform(0.1f, 3.0f);
        Collider* collider = nullptr;
        switch (i % 3) {
            case 0:
                collider = &Spawn<SphereCollider>("s", somewhere(), layer, size);
                break;
            case 1:
                collider = &Spawn<CapsuleCollider>("c", somewhere(), layer, size * 0.3f, size * 2.0f,
                                                   static_cast<CapsuleCollider::Axis>(rng() % 3));
                break;
            default:
                collider = &Spawn<BoxCollider>("b", somewhere(), layer,
                                               Vec3(size, uniform(0.1f, 3), uniform(0.1f, 3)));
        }
        // Turned after the collider went live, so the sync at the start of check is needed before
        // the first query.
        collider->transform().SetEulerAngles(Vec3(uniform(0, 360), uniform(0, 360), uniform(0, 360)));
        collider->SetTrigger(rng() % 5 == 0);
        reference.registered.push_back(collider);
    }

    // As large as the whole crowd, so no overlap answer is cut short by the buffer.
    std::array<Collider*, 400> buffer{};
    const auto check = [&](const char* phase) {
        physics.SyncTransforms();
        for (int q = 0; q < 300; ++q) {
            const Vec3 centre = somewhere();
            const float radius = uniform(0.0f, 8.0f);
            // Layers run from 0 to 3, so 16 masks cover every combination of them, including the
            // empty one.
            const LayerMask mask = static_cast<LayerMask>(rng() % 16);
            const QueryTriggers triggers = rng() % 2 ? QueryTriggers::kInclude : QueryTriggers::kExclude;
            const std::size_t count = physics.OverlapSphere(centre, radius, mask, buffer, triggers);
            const std::vector<Collider*> got(buffer.begin(),
                                             buffer.begin() + static_cast<std::ptrdiff_t>(count));
            // Compares order as well as content. A failed ASSERT leaves only this lambda, so the
            // later phases still run.
            ASSERT_EQ(got, reference.Overlap(centre, radius, mask, triggers)) << phase << " overlap " << q;

            Vec3 direction(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
            if (q % 10 == 0)
                direction = Vec3(0, -1, 0);  // straight down: one column
            if (q % 10 == 1)
                direction = Vec3(1, 0, 0);  // along a row of columns
            // Raycast accepts a direction of any length, but Reference hands it straight to
            // IntersectRay; a unit vector keeps both distances on the same scale.
            direction = glm::normalize(direction);
            const float length = q % 3 == 0 ? std::numeric_limits<float>::infinity() : uniform(0, 60);
            RaycastHit hit;
            const bool found = physics.Raycast({centre, direction}, length, mask, &hit);
            const auto [expected, distance] = reference.Ray(centre, direction, length, mask);
            ASSERT_EQ(found ? hit.collider : nullptr, expected) << phase << " ray " << q;
            if (found) {
                EXPECT_NEAR(hit.distance, distance, 1e-4f) << phase << " ray " << q;
            }
        }
    };
    check("placed");
    // Moves the 200 even entries and then disables every fourth of those, 50 in all, while their
    // move is still waiting for the sync.
    for (std::size_t i = 0; i < reference.registered.size(); i += 2) {
        Collider& collider = *reference.registered[i];
        collider.transform().SetPosition(somewhere());
        if (i % 8 == 0)
            collider.SetEnabled(false);
    }
    check("moved");
    // Picks entries 1, 5, 9 and so on, which the loop above neither moved nor disabled.
    for (std::size_t i = 1; i < reference.registered.size(); i += 4) {
        reference.registered[i]->transform().Translate(Vec3(0, 10, 0));  // lifted within its columns
    }
    check("lifted");
}

}  // namespace
}  // namespace engine
