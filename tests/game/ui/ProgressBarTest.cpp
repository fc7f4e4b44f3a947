/*
 * Checks the progress bar's fill and texts, and the number formatting that goes with such
 * displays. The bar tests run in a headless scene on a bar with a maximum of 2000: they set a
 * count, let time pass and read the fill back from the image. The formatter tests need no scene
 * and go through tables of input and expected text or value, where neighbouring rows mark the
 * points at which the format changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UnitPrefix.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

class ProgressBarTest : public UiFixture {
protected:
    ProgressBarTest() {
        engine::GameObject& object = Make("Bar", [](engine::GameObject& o) {
            auto& bar = o.AddComponent<UIProgressBar>();
            auto& fill = o.AddComponent<engine::Image>();
            fill.fillMethod = engine::Image::FillMethod::Horizontal;
            fill.fillAmount = 0.0f;
            bar.fillImage = engine::Handle<engine::Image>(fill);
            bar.progressText = engine::Handle<engine::Text>(o.AddComponent<engine::Text>());
            bar.fillBarSpeed = 0.5f;
        });
        bar = object.GetComponent<UIProgressBar>();
        bar->SetMaxCount(2000);
    }
    // Reads the amount on the image, which moves over time, as opposed to targetFill, which is
    // where it is heading.
    float Fill() const { return bar->fillImage->fillAmount; }

    UIProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, TheFillGrowsAtItsSpeedAndDropsAtOnce) {
    bar->SetCurrentCount(1600);  // target 0.8, at 0.5 a second
    // The text shows the new count before a frame has run; only the fill takes time.
    EXPECT_EQ(bar->progressText->text(), "1.6k / 2k");
    RunFor(1.0);
    // One second at 0.5 a second gives 0.5. The tolerance leaves room for a frame more or less.
    EXPECT_NEAR(Fill(), 0.5f, 0.02f);
    // By now 1.7 s have passed, enough for 0.85, so the fill would overshoot 0.8 if it were not
    // stopped at the target.
    RunFor(0.7);
    EXPECT_FLOAT_EQ(Fill(), 0.8f);  // set exactly once reached, never left past it

    bar->SetCurrentCount(200);
    // A single frame is enough to go from 0.8 down to 200 / 2000 = 0.1, because the speed limits
    // growth only.
    Frame();
    EXPECT_FLOAT_EQ(Fill(), 0.1f);
}

TEST_F(ProgressBarTest, LevelTextsAndTheMaxLevel) {
    bar->farmLevelText = engine::Handle<engine::Text>(bar->gameObject().AddComponent<engine::Text>());
    bar->SetLevel(3);
    EXPECT_EQ(bar->farmLevelText->text(), "Level 3");
    bar->SetMaxLevel();
    EXPECT_EQ(bar->progressText->text(), "Max Level");
    // The target is checked and not the fill, since no frame has run for the fill to move.
    EXPECT_FLOAT_EQ(bar->targetFill(), 1.0f);
}

// The rows show one decimal below ten units and none above: 1500 gives 1.5k, 10400000 gives 10M.
// Negative values stay as they are, and 500 T is already written as 0.5P.
TEST(UnitPrefixTest, MetricPrefix) {
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {999, "999"},
        {-5000, "-5000"},
        {1000, "1k"},
        {1500, "1.5k"},
        {1250, "1.3k"},  // halves away from zero
        {99999, "100k"},
        {150000, "150k"},
        {2500000, "2.5M"},
        {10400000, "10M"},
        {999999999, "1000M"},  // a 32-bit float holds it as 10^9
        {1500000000, "1.5G"},
        {500000000000, "500G"},
        {25000000000000, "25T"},
        {500000000000000, "0.5P"},
        {20000000000000000, "20P"},
        {2000000000000000000, "2E"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitPrefix::SetMetricPrefix(c.value), c.text) << c.value;
}

// The text holds at most two units and cuts off the rest: 200000 s is 2 days with 27200 s over,
// which is 7 full hours, so 2d 7h. The flag decides whether a second unit of zero is written.
TEST(UnitPrefixTest, CooldownVisual) {
    const struct {
        float seconds;
        bool zero;
        const char* text;
    } cases[] = {
        {0.0f, false, "0s"},        {59.9f, false, "59s"},       {60.0f, false, "1min"},
        {61.0f, false, "1min 1s"},  {60.0f, true, "1min 0s"},    {3600.0f, false, "1h"},
        {3600.0f, true, "1h 0min"}, {3660.0f, false, "1h 1min"}, {86400.0f, false, "1d"},
        {86400.0f, true, "1d 0h"},  {90000.0f, false, "1d 1h"},  {200000.0f, false, "2d 7h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitPrefix::SetCooldownVisual(c.seconds, c.zero), c.text) << c.seconds;
}

// Keeps the leading three or two digits and turns the rest to zeros without rounding, so 9999 with
// two digits becomes 9900. Negative values come back unchanged.
TEST(UnitPrefixTest, NearLongOrder) {
    const struct {
        std::int64_t value;
        bool three;
        std::int64_t result;
    } cases[] = {
        {999, true, 999},    {1234, true, 1230},  {123456, true, 123000}, {99, false, 99},
        {1234, false, 1200}, {9999, false, 9900}, {100, false, 100},      {-123456, true, -123456},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitPrefix::SetNearLongOrder(c.value, c.three), c.result) << c.value;
}

}  // namespace
}  // namespace game
