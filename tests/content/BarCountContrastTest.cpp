// The counts written on the HUD's bars ("5/6", "15 / 30") read from an empty bar to a full one: the
// text stands out from the bar's empty track and from its fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenLayout.h"

namespace content {
namespace {

using engine::Color;

float Luminance(const Color& c) {
    const auto channel = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// 1 for the same colour up to 21 for black on white.
float Contrast(const Color& a, const Color& b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(const Color& top, const Color& under) {
    const float a = top.a;
    return Color{top.r * a + under.r * (1.0f - a), top.g * a + under.g * (1.0f - a),
                 top.b * a + under.b * (1.0f - a), 1.0f};
}

// Bold counts this size count as large text: 3 to 1 at least.
constexpr float kLeastContrast = 3.0f;

TEST(BarCountContrast, ABarsCountReadsOnItsEmptyTrackAndOnItsFill) {
    struct Bar {
        const char* count;
        const char* track;
        const char* fill;
        const char* under;  ///< what the track lies on, or null over the world
    };
    const Bar bars[] = {
        {"LevelBar/Count", "LevelBar/Track", "LevelBar/Fill", nullptr},
        {"MissionPanel/Progress/Value", "MissionPanel/Progress", "MissionPanel/Progress/Fill",
         "MissionPanel/Layout"},
    };
    testing_support::GameHarness game;
    game.RunFor(0.5);
    const auto colour = [&](const char* path) {
        const engine::GameObject* object = testing_support::FindPath(game.scene(), path);
        EXPECT_NE(object, nullptr) << path;
        const engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
        EXPECT_NE(image, nullptr) << path << " has a picture";
        return image ? image->color : Color{};
    };
    for (const Bar& bar : bars) {
        const engine::GameObject* count = testing_support::FindPath(game.scene(), bar.count);
        ASSERT_NE(count, nullptr) << bar.count;
        const Color text = count->GetComponent<engine::Text>()->color;
        const Color track = bar.under ? Over(colour(bar.track), colour(bar.under)) : colour(bar.track);
        EXPECT_GE(Contrast(text, track), kLeastContrast) << bar.count << " on the empty track";
        EXPECT_GE(Contrast(text, colour(bar.fill)), kLeastContrast) << bar.count << " on the fill";
    }
}

}  // namespace
}  // namespace content
