/*
 * Checks how a rectangle on the canvas follows from its anchors, pivot, position, size, parent
 * transform and canvas scale, and how screen points map back into it. The expected numbers rest on
 * a screen of 1000 x 800 pixels with y growing downwards. Bounds are compared in canvas units,
 * which equal pixels until a test changes the canvas scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class RectTransformTest : public UiTestScene {};

TEST_F(RectTransformTest, RectangleFollowsAnchorsPivotAndSize) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;  ///< on the 1000 x 800 canvas
    };
    // The size is the anchor span plus sizeDelta, and the pivot lands on its own share of that
    // span plus the position. For the moved centred case the pivot is at (500 + 10, 400 - 20), and
    // half of 100 x 50 back from it gives (460, 355). A negative size stops at zero, as in the
    // last case, where -30 becomes 0.
    const std::vector<Case> cases = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {{450, 375}, {100, 50}}},
        {"centred, moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, -20}, {100, 50}, {{460, 355}, {100, 50}}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {{10, 20}, {30, 40}}},
        {"bottom-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {{940, 740}, {50, 50}}},
        {"pivot off the anchor", {0, 0}, {0, 0}, {1, 0.5f}, {100, 100}, {40, 20}, {{60, 90}, {40, 20}}},
        {"stretched, inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {{10, 10}, {980, 780}}},
        {"band along the top", {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 60}, {{0, 5}, {1000, 60}}},
        {"middle half", {.25f, .25f}, {.75f, .75f}, {0, 0}, {0, 0}, {0, 0}, {{250, 200}, {500, 400}}},
        {"shrunk below nothing", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {-30, 10}, {{5, 5}, {0, 10}}},
    };
    for (const Case& c : cases) {
        auto& rect = scene.CreateGameObject(c.what, &canvas.transform()).AddComponent<RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.sizeDelta = c.size;
        EXPECT_TRUE(RectNear(CanvasBounds(rect), c.expected)) << c.what;
        EXPECT_EQ(rect.canvas(), canvas.GetComponent<Canvas>()) << c.what;
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    auto& rect = scene.CreateGameObject("panel", &canvas.transform()).AddComponent<RectTransform>();
    rect.SetAnchors(Vec2(0), Vec2(1));
    // An uneven pivot means each offset change has to adjust both size and position, in different
    // shares per axis.
    rect.pivot = {0.2f, 0.7f};
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    EXPECT_TRUE(RectNear(CanvasBounds(rect), {{10, 20}, {960, 740}}));
    EXPECT_NEAR(rect.offsetMin().x, 10, 1e-4);
    EXPECT_NEAR(rect.offsetMin().y, 20, 1e-4);
    EXPECT_NEAR(rect.offsetMax().x, -30, 1e-4);
    EXPECT_NEAR(rect.offsetMax().y, -40, 1e-4);

    // The right and bottom edges stay at 970 and 760, so the size grows by the 10 and 20 given
    // back.
    rect.SetOffsetMin({0, 0});
    EXPECT_TRUE(RectNear(CanvasBounds(rect), {{0, 0}, {970, 760}}));
}

TEST_F(RectTransformTest, ChildrenInheritTheParentsScaleAndTurnAroundItsPivot) {
    GameObject& parent = MakeElement("parent", canvas.transform(), {100, 100}, {200, 200});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = MakeElement("child", parent.transform(), {10, 10}, {20, 20});
    EXPECT_TRUE(RectNear(CanvasBounds(*child.GetComponent<RectTransform>()), {{120, 120}, {40, 40}}));

    // A quarter turn counter-clockwise: what lay right of the pivot now lies above it.
    GameObject& arrow = scene.CreateGameObject("arrow", &canvas.transform());
    auto& rect = arrow.AddComponent<RectTransform>();
    // The default anchors and pivot centre it at (500, 400). Before the turn its top right corner
    // lies 50 right of the pivot and 25 above it; afterwards it lies 25 left and 50 above.
    rect.sizeDelta = {100, 50};
    arrow.transform().SetLocalEulerAngles({0, 0, 90});
    const auto corners = rect.CanvasCorners();
    const Vec2 topRight = corners[1];
    EXPECT_NEAR(topRight.x, 500 - 25, 1e-3);
    EXPECT_NEAR(topRight.y, 400 - 50, 1e-3);
    EXPECT_TRUE(RectNear(CanvasBounds(rect), {{475, 350}, {50, 100}}));
}

TEST_F(RectTransformTest, ScreenPointsMapIntoLocalSpaceThroughTheCanvasScale) {
    canvas.GetComponent<Canvas>()->scaleFactor = 2.0f;  // the canvas is now 500 x 400 units
    GameObject& panel = MakeElement("panel", canvas.transform(), {100, 50}, {100, 100});
    auto& rect = *panel.GetComponent<RectTransform>();
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {150, 100};  // centre at canvas (150, 100): screen (300, 200)

    // The point is (20, -20) pixels from the pivot at (300, 200); divided by the scale of 2 that
    // is (10, -10).
    const auto local = rect.ScreenToLocal({320, 180});
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 10, 1e-4);
    EXPECT_NEAR(local->y, -10, 1e-4);
    EXPECT_TRUE(rect.ContainsScreenPoint({201, 101}));
    EXPECT_FALSE(rect.ContainsScreenPoint({400, 200}));  // the far edge belongs to the neighbour

    GameObject& hand = MakeElement("hand", panel.transform(), {0, 0}, {10, 10});
    hand.GetComponent<RectTransform>()->SetScreenPosition({260, 240});
    EXPECT_TRUE(RectNear(CanvasBounds(*hand.GetComponent<RectTransform>()), {{130, 120}, {10, 10}}));
}

TEST_F(RectTransformTest, CanvasScaleFollowsTheReferenceResolution) {
    struct Case {
        std::optional<Vec2> reference;
        float match;
        float expectedScale;
    };
    // The width ratio is 1000 / 500 = 2 and the height ratio 800 / 800 = 1; match blends them as a
    // geometric mean, so 0.5 gives the square root of 2. In the last case the ratios 0.5 and 2
    // cancel out to 1, where a plain average would give 1.25.
    const std::vector<Case> cases = {
        {std::nullopt, 0.0f, 1.5f},  // the plain scale factor rules
        {Vec2(500, 800), 0.0f, 2.0f},  {Vec2(500, 800), 1.0f, 1.0f}, {Vec2(500, 800), 0.5f, std::sqrt(2.0f)},
        {Vec2(2000, 400), 0.5f, 1.0f},
    };
    auto& scaled = *canvas.GetComponent<Canvas>();
    for (const Case& c : cases) {
        // Set in each case to show that a reference resolution overrides it.
        scaled.scaleFactor = 1.5f;
        scaled.referenceResolution = c.reference;
        scaled.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaled.effectiveScale(), c.expectedScale, 1e-5);
        EXPECT_TRUE(RectNear(scaled.rect(), {{0, 0}, Vec2(1000, 800) / c.expectedScale}));
    }
}

}  // namespace
}  // namespace engine
