/*
 * Takes a pool with an idle limit of two through prewarming, borrowing, releasing and overflow,
 * using a component whose static counters show when objects are built and when they wake.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/pool/ObjectPool.h"

namespace engine {
namespace {

class Counter : public Component {
public:
    void OnCreate() override { ++created; }
    void OnEnable() override { ++enabled; }
    static inline int created = 0;
    static inline int enabled = 0;
};

TEST(GameObjectPool, ReusesReleasedObjectsAndBoundsTheIdleOnes) {
    // The counters are static and outlive a single run of the test, so they start from zero here.
    Counter::created = Counter::enabled = 0;
    Engine engine;
    GameObjectPool pool(engine.scene(), Template("Coin", [](GameObject& o) { o.AddComponent<Counter>(); }),
                        2);
    pool.Prewarm(2);
    EXPECT_EQ(Counter::created, 2);
    EXPECT_EQ(Counter::enabled, 0);  // idle objects sleep

    GameObject& a = pool.Get(Vec3(1, 0, 0));
    GameObject& b = pool.Get();
    GameObject& c = pool.Get();
    // Two objects came from the prewarmed pair, so only the third Get had to build one.
    EXPECT_EQ(Counter::created, 3);
    EXPECT_EQ(Counter::enabled, 3);
    EXPECT_TRUE(a.activeInHierarchy());
    EXPECT_EQ(a.transform().position(), Vec3(1, 0, 0));

    pool.Release(a);
    pool.Release(a);  // twice is ignored
    pool.Release(b);
    pool.Release(c);  // over capacity: destroyed
    EXPECT_EQ(pool.idleCount(), 2u);
    EXPECT_FALSE(a.activeInHierarchy());
    EXPECT_EQ(&pool.Get(), &b);  // last released first out
    HeadlessRunner(engine).RunFrames(1);
    // Only b is out again.
    EXPECT_EQ(pool.activeCount(), 1u);
}

}  // namespace
}  // namespace engine
