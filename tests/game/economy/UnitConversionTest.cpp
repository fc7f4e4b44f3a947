#include <gtest/gtest.h>

#include "game/economy/UnitConversion.h"

namespace game {
namespace {

TEST(UnitConversion, CompactNumbers) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {999.0f, "999"},      {1000.0f, "1K"},
        {1500.0f, "1.5K"},    {12000.0f, "12K"},
        {1250.0f, "1.2K"},                        // a true half: to the even tenth
        {1350.0f, "1.4K"},    {1450.0f, "1.4K"},  // 1.45 in binary lies above the half, yet the half is meant
        {1050.0f, "1K"},      {1260.0f, "1.3K"},
        {999950.0f, "1000K"},  // rounding never moves up to the next unit
        {2000000.0f, "2M"},   {3400000000.0f, "3.4B"},
        {0.0f, "0"},          {1.25f, "1.2"},
        {1.35f, "1.4"},       {0.04f, "0"},
        {-1500.0f, "-1500"},  // negatives take no unit
        {-12.25f, "-12.2"},   {-0.04f, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitConversion::ConvertNumber(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace game
