/*
 * Runs the money effects against a real account and checks that the balance and the value shown
 * move apart and meet again. A coin throw adds its amount to the balance at once, while
 * MoneyData's visual value rises as coins land; the counter listens to that value, writes it and
 * punches its scale. The note burst is display alone and leaves the balance as it was. The fixture
 * records the shown values in order, so a test can tell both what was displayed and when.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/Bills.h"
#include "game/economy/Coin3D.h"
#include "game/economy/CoinsPool.h"
#include "game/economy/HapticsPort.h"
#include "game/economy/ItemUISetter.h"
#include "tests/game/economy/EconomyFixture.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// Stands in for the device's vibration and counts the pulses, so a test can match them with the
// coins that landed.
class CountingHaptics : public HapticsPort {
public:
    void LightPulse() override { ++pulses; }
    int pulses = 0;
};

// The money account with its counter on a screen canvas, a coin pool and a note burst.
class MoneyEffectsTest : public EconomyTest {
protected:
    // The base set-up comes first because it creates the account and enters world 0. The icon and
    // label must exist before the counter's template is instantiated, as its build function links
    // them. Recording starts last, so nothing shown during set-up ends up in the list.
    void SetUp() override {
        EconomyTest::SetUp();
        engine::Scene& scene = engine.scene();
        canvas = &scene.CreateGameObject("Canvas").AddComponent<engine::Canvas>();
        icon = &Element("Icon", kIconAt);
        engine::GameObject& label = scene.CreateGameObject("Value", &canvas->transform());
        label.AddComponent<engine::RectTransform>();
        engine::Text& text = label.AddComponent<engine::Text>();
        scene.Instantiate(engine::Template("Counter", [&](engine::GameObject& object) {
            counter = &object.AddComponent<ItemUISetter>(moneyData, true);
            counter->iconRect = *icon;
            counter->valueText = text;
        }));
        moneyData.onVisualValueChanged.Subscribe([this](float value) { shown.push_back(value); });
    }

    // With both anchors at zero, the anchored position is measured from the canvas corner, so at a
    // canvas scale of 1 it equals screen pixels.
    engine::RectTransform& Element(const char* name, Vec2 at) {
        engine::GameObject& object = engine.scene().CreateGameObject(name, &canvas->transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(Vec2(0.0f), Vec2(0.0f));
        rect.anchoredPosition = at;
        return rect;
    }

    // Creates a coin pool whose idle stock is poolCount. The fixed seed 7 makes the throws
    // repeatable.
    CoinsPool& MakePool(int poolCount) {
        const engine::Template coin("Coin", [](engine::GameObject& object) {
            object.AddComponent<engine::Rigidbody>();
            object.AddComponent<engine::SphereCollider>(0.1f);
        });
        CoinsPool* pool = nullptr;
        // The build function captures locals by reference, which is sound because it runs inside
        // Instantiate: pool is already set when the call returns.
        engine.scene().Instantiate(engine::Template("Coins", [&](engine::GameObject& object) {
            pool = &object.AddComponent<CoinsPool>(coin, 7u);
            pool->poolCount = poolCount;
            pool->haptics = &haptics;
        }));
        return *pool;
    }

    // Returns the amounts carried by the coins in the air. FindAll leaves out the inactive coins
    // in the pool, and sorting makes the result independent of the order in which they are found.
    std::vector<int> Flying() const {
        std::vector<int> amounts;
        for (const Coin3D* coin : engine.scene().FindAll<Coin3D>())
            amounts.push_back(coin->moneyAmount());
        std::sort(amounts.begin(), amounts.end());
        return amounts;
    }

    static constexpr Vec2 kIconAt{100.0f, 60.0f};  ///< screen pixels: the canvas scale is 1

    engine::Canvas* canvas = nullptr;
    engine::RectTransform* icon = nullptr;
    ItemUISetter* counter = nullptr;
    CountingHaptics haptics;
    std::vector<float> shown;
};

// A split must not lose the remainder: 100 over 3 coins gives 33, 33 and 34.
TEST_F(MoneyEffectsTest, CoinsAddTheWholeAmountAtOnceAndShowItCoinByCoin) {
    CoinsPool& pool = MakePool(20);
    engine::GameObject& thrower = engine.scene().CreateGameObject("Thrower");
    pool.SpawnCoinsAt(Vec3(0, 1, 0), 100, 3, Vec3(0, 1, 0), thrower.transform(), 1.0f, 2.0f);
    EXPECT_EQ(money->balance(), 100);
    EXPECT_EQ(Flying(), (std::vector<int>{33, 33, 34}));
    EXPECT_TRUE(shown.empty());

    Run(1.3);  // a coin tumbles at least 1 s, then glides 0.4 s
    EXPECT_TRUE(shown.empty());
    // At 2.5 s in total, all three coins have landed and are back in the pool, with one pulse for
    // each.
    Run(1.2);
    ASSERT_EQ(shown.size(), 3u);
    // The coins may land in any order. The first shows 33 or 34, the second brings it to 66 or 67,
    // and the third makes it 100 whichever coin carried the extra one.
    EXPECT_TRUE(shown[0] == 33.0f || shown[0] == 34.0f);
    EXPECT_TRUE(shown[1] == 66.0f || shown[1] == 67.0f);
    EXPECT_EQ(shown[2], 100.0f);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(pool.idleCount(), 20u);
    EXPECT_EQ(haptics.pulses, 3);
}

// Five coins from a stock of two make the pool add three, and the single coin thrown while those
// fly adds a sixth. The added coins are kept, so six are idle at the end, and 50 + 7 gives 57 both
// shown and in the balance.
TEST_F(MoneyEffectsTest, ThePoolGrowsWhenMoreCoinsFlyThanItHolds) {
    CoinsPool& pool = MakePool(2);
    engine::GameObject& thrower = engine.scene().CreateGameObject("Thrower");
    pool.SpawnCoinsAt(Vec3(0.0f), 50, 5, Vec3(0, 1, 0), thrower.transform(), 1.0f, 1.0f);
    EXPECT_EQ(Flying().size(), 5u);
    pool.SpawnCoinAt(Vec3(0.0f), engine::kIdentityRotation, 7, Vec3(0, 1, 0), 1.0f, nullptr);
    EXPECT_EQ(Flying().size(), 6u);
    Run(2.5);
    EXPECT_EQ(moneyData.VisualValue(), 57.0f);
    EXPECT_EQ(money->balance(), 57);
    EXPECT_EQ(pool.idleCount(), 6u);
}

// With a coin count of 0 there is nothing to split the amount over and no landing to show it
// later, so the whole 40 has to appear within the call.
TEST_F(MoneyEffectsTest, AThrowWithoutCoinsShowsTheMoneyAtOnce) {
    CoinsPool& pool = MakePool(2);
    engine::GameObject& thrower = engine.scene().CreateGameObject("Thrower");
    pool.SpawnCoinsAt(Vec3(0.0f), 40, 0, Vec3(0, 1, 0), thrower.transform(), 1.0f, 1.0f);
    EXPECT_EQ(shown, (std::vector<float>{40.0f}));
    EXPECT_TRUE(Flying().empty());
}

TEST_F(MoneyEffectsTest, WithACameraACoinGlidesIntoTheCounterIcon) {
    engine::GameObject& eye = engine.scene().CreateGameObject("Camera");
    eye.transform().SetPosition(Vec3(0, 12, -10));
    eye.transform().LookAt(Vec3(0.0f));
    const engine::Camera& camera = eye.AddComponent<engine::Camera>();
    CoinsPool& pool = MakePool(1);
    pool.SpawnCoinAt(Vec3(0, 1, 0), engine::kIdentityRotation, 10, Vec3(0.3f, 1, 0), 4.0f, nullptr);
    // The pool holds one coin, so the first one found is the one just thrown, and the pointer
    // stays good after it is put back.
    Coin3D* coin = engine.scene().FindFirst<Coin3D>();
    ASSERT_NE(coin, nullptr);

    Vec3 landedAt{0.0f}, landedUp{0.0f}, landedScale{0.0f};
    // The coin's pose is read inside the hook, at the moment its money is shown. By the time Run
    // returns, the coin is inactive in the pool.
    moneyData.onVisualValueChanged.Subscribe([&](float) {
        landedAt = coin->transform().position();
        landedUp = coin->transform().up();
        landedScale = coin->transform().localScale();
    });
    Run(2.5);
    ASSERT_EQ(shown, (std::vector<float>{10.0f}));
    // The icon sits on the screen and the coin in the world, so the expected spot is the icon's
    // pixel projected to the depth the pool uses. A dot product of 1 means that the coin's up axis
    // points along the camera's view.
    const Vec3 target = camera.ScreenToWorldPoint(kIconAt, pool.counterDepth);
    EXPECT_NEAR(glm::distance(landedAt, target), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(landedUp, camera.transform().forward()), 1.0f, 1e-4f);
    EXPECT_NEAR(landedScale.x, 0.2f, 1e-6f);
    EXPECT_FALSE(coin->gameObject().activeSelf());
}

// The direction of the punch comes from comparing the new value with the one before it: 0 to 1500
// is a gain and swells the text, 1500 to 1200 a loss and shrinks it.
TEST_F(MoneyEffectsTest, CounterWritesTheCompactValueAndPunchesOutOnGainsInOnLosses) {
    EXPECT_EQ(moneyData.ItemUISetter(), counter);
    const engine::Text& text = *counter->valueText;
    const engine::Transform& scaled = text.transform();

    moneyData.SetVisualValue(1500.0f);
    EXPECT_EQ(text.text(), "1.5K");
    Run(0.05);
    EXPECT_GT(scaled.localScale().x, 1.0f);
    moneyData.SetVisualValue(1200.0f);  // mid-punch: starts again from the rest scale
    Run(0.05);
    EXPECT_LT(scaled.localScale().x, 1.0f);
    Run(0.25);
    EXPECT_EQ(scaled.localScale(), Vec3(1.0f));
    EXPECT_EQ(text.text(), "1.2K");

    // A disabled counter no longer follows the value, so its text keeps the last amount written.
    counter->SetEnabled(false);
    moneyData.SetVisualValue(7.0f);
    EXPECT_EQ(text.text(), "1.2K");
}

TEST_F(MoneyEffectsTest, NotesBurstOutThenFlyToTheCounterWhichSettlesAfterItsBounces) {
    const engine::Template note("Note", [](engine::GameObject& object) {
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Image>();
    });
    Bills* bills = nullptr;
    engine.scene().Instantiate(engine::Template(
        "Bills", [&](engine::GameObject& object) { bills = &object.AddComponent<Bills>(note, 3u); }));
    bills->startMarker = Element("Start", Vec2(0.0f));
    bills->targetPosition = *icon;
    engine::RectTransform& bounce = Element("Bounce", kIconAt);
    bills->bounceRectTransform = bounce;

    // Turning a world position into a place on the canvas takes a camera, so this call must end
    // without taking a note from the pool.
    bills->MoneyBurst(Vec3(0.0f));  // no camera: nowhere to start from
    EXPECT_EQ(bills->currencyObjectPool()->activeCount(), 0u);

    const Vec2 start{500.0f, 900.0f};
    bills->MoneyBurstDiegetic(start);
    std::vector<engine::RectTransform*> notes;
    // The icon and markers made by Element carry no Image, so the images found are exactly the ten
    // notes.
    for (auto* image : engine.scene().FindAll<engine::Image>()) {
        notes.push_back(image->GetComponent<engine::RectTransform>());
    }
    ASSERT_EQ(notes.size(), 10u);
    // A quarter of a second in, the notes are spread but have not left: they lie within 10 units
    // of the start, at twice their size. The bounds hold for any directions drawn.
    Run(0.25);
    for (const engine::RectTransform* rect : notes) {
        EXPECT_LE(glm::distance(rect->LocalToCanvas().Apply(Vec2(0.0f)), start), 10.0f + 1e-3f);
        EXPECT_FLOAT_EQ(rect->transform().localScale().x, 2.0f);
    }
    // By 1.75 s the notes are back in the pool. The bounce target must be at exactly 1 again,
    // since leftovers from ten overlapping bounces would otherwise add up.
    Run(1.5);
    EXPECT_EQ(bills->currencyObjectPool()->activeCount(), 0u);
    EXPECT_EQ(bills->currencyObjectPool()->idleCount(), 10u);
    EXPECT_EQ(bounce.transform().localScale(), Vec3(1.0f));
    EXPECT_EQ(money->balance(), 0);
}

}  // namespace
}  // namespace game
