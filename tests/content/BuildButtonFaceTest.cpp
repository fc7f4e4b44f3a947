// The build button's preparing face as laid out on a portrait phone and a landscape window: the
// count stays clear of the reward tag over the top edge, pressed or not, in ink that reads on the
// light grey and green faces; a press without the price answers on the button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/buildings/BigButtonHolding.h"
#include "game/buildings/BigButtonSystem.h"
#include "tests/support/GameHarness.h"

namespace content {
namespace {

struct Span {
    float top = 1e9f;
    float bottom = -1e9f;
};

// The element's rows on screen, pixels down from the top.
Span Rows(const engine::RectTransform& rect) {
    Span span;
    for (const engine::Vec2& corner : rect.CanvasCorners()) {
        const float y = rect.canvas()->CanvasToScreen(corner)->y;
        span.top = std::min(span.top, y);
        span.bottom = std::max(span.bottom, y);
    }
    return span;
}

class BuildButtonFaceTest : public ::testing::TestWithParam<engine::Vec2> {
protected:
    void SetUp() override {
        game.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(GetParam()));
        game.RunFor(0.5);
    }
    testing_support::GameHarness game;
};

TEST_P(BuildButtonFaceTest, TheCountReadsClearOfTheRewardTagPressedOrNot) {
    game::BigButtonSystem& system = *game::BigButtonSystem::Instance;
    game::BigButtonHolding& holding = *system.bigButtonHolding;
    engine::Text& count = *system.resourceNeedText;
    const auto& countRect = *count.GetComponent<engine::RectTransform>();
    const auto& button = *holding.GetComponent<engine::RectTransform>();
    const auto& tag = *game.scene().FindByName("Tag")->GetComponent<engine::RectTransform>();
    const float scale = game.scene().FindByName("Hud")->GetComponent<engine::Canvas>()->effectiveScale();

    ASSERT_TRUE(system.rewardParentTransform->gameObject().activeInHierarchy());
    const engine::PointerEventData pointer{};
    for (const char* moment : {"as made", "pressed", "released"}) {
        if (moment[0] == 'p')
            holding.OnPointerDown(pointer);
        else if (moment[0] == 'r')
            holding.OnPointerUp(pointer);
        const Span box = Rows(countRect);
        const float middle = (box.top + box.bottom) * 0.5f;
        const float halfLine = count.fontSize * scale * 0.5f;
        EXPECT_GE(middle - halfLine, Rows(tag).bottom) << moment;
        EXPECT_LE(middle + halfLine, Rows(button).bottom) << moment;
    }
    const engine::Color ink = count.color;
    EXPECT_LT(0.2126f * ink.r + 0.7152f * ink.g + 0.0722f * ink.b, 0.25f);
}

// A press without the price answers on the button itself: it shakes sideways and back to its
// place, and says what is missing until the moment passes. The icon beside the count is the
// resource the count is of.
TEST_P(BuildButtonFaceTest, APressWithoutThePriceShakesAndSaysWhatIsMissing) {
    game::BigButtonSystem& system = *game::BigButtonSystem::Instance;
    ASSERT_FALSE(system.HasEnoughResource());
    ASSERT_EQ(system.resourceIconImages.size(), 1u);
    EXPECT_EQ(system.resourceIconImages[0]->sprite, "Wood");
    engine::RectTransform& button = *system.shakeTarget;
    const engine::Vec2 rest = button.anchoredPosition;

    system.ClickButton();
    const std::string missing =
        std::to_string(system.needCount - system.GetInventoriesCount()) + " more Wood";
    EXPECT_EQ(system.missingResourceText->text(), missing);
    EXPECT_TRUE(system.missingResourceParent->activeInHierarchy());
    game.RunFor(0.1);
    EXPECT_NE(button.anchoredPosition.x, rest.x) << "shaking";
    EXPECT_EQ(button.anchoredPosition.y, rest.y) << "sideways only";
    system.ClickButton();  // again mid-shake
    game.RunFor(2.0);
    EXPECT_EQ(button.anchoredPosition, rest);
    EXPECT_FALSE(system.missingResourceParent->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, BuildButtonFaceTest,
                         ::testing::Values(engine::Vec2(720.0f, 1280.0f), engine::Vec2(1280.0f, 720.0f)));

}  // namespace
}  // namespace content
