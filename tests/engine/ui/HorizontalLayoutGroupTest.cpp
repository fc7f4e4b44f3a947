/*
 * Checks that a horizontal layout group sizes and places its active children in a row. The first
 * test lays out each case by calling Rebuild itself and compares the children's canvas bounds; the
 * second leaves the layout to the frame and checks it after each change. Rows start at the canvas
 * origin in a 500 x 100 box.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class HorizontalLayoutGroupTest : public UiTestScene {};

TEST_F(HorizontalLayoutGroupTest, PlacesActiveChildrenInOrder) {
    struct Case {
        const char* what;
        Alignment alignment;
        Padding padding;
        float spacing;
        bool controlWidth, controlHeight;
        bool middleActive;
        std::vector<Rect> expected;  ///< the active children, in the row's 500 x 100 box at the origin
    };
    // Padding takes 20 of the 500 width and the two gaps another 20, so three children share 460,
    // about 153.3 each.
    const float third = (480.0f - 20.0f) / 3.0f;
    // Padding is given as left, right, top, bottom. In the centred case the children and gaps take
    // 100 + 10 + 80 + 10 + 100 = 300, which leaves 100 on either side; in the lower right one, 280
    // of width ends 10 short of the edge, so the row starts at 210.
    const std::vector<Case> cases = {
        {"upper left",
         Alignment::UpperLeft,
         {10, 0, 5, 0},
         10,
         false,
         false,
         true,
         {{{10, 5}, {100, 40}}, {{120, 5}, {80, 40}}, {{210, 5}, {100, 40}}}},
        {"middle centre",
         Alignment::MiddleCenter,
         {},
         10,
         false,
         false,
         true,
         {{{100, 30}, {100, 40}}, {{210, 30}, {80, 40}}, {{300, 30}, {100, 40}}}},
        {"lower right",
         Alignment::LowerRight,
         {0, 10, 0, 0},
         0,
         false,
         false,
         true,
         {{{210, 60}, {100, 40}}, {{310, 60}, {80, 40}}, {{390, 60}, {100, 40}}}},
        {"sizes controlled",
         Alignment::UpperLeft,
         {10, 10, 10, 10},
         10,
         true,
         true,
         true,
         {{{10, 10}, {third, 80}}, {{20 + third, 10}, {third, 80}}, {{30 + 2 * third, 10}, {third, 80}}}},
        {"inactive child skipped",
         Alignment::UpperLeft,
         {},
         5,
         false,
         false,
         false,
         {{{0, 0}, {100, 40}}, {{105, 0}, {100, 40}}}},
    };
    for (const Case& c : cases) {
        GameObject& row = MakeElement(c.what, canvas.transform(), {0, 0}, {500, 100}, false);
        auto& layout = row.AddComponent<HorizontalLayoutGroup>();
        layout.childAlignment = c.alignment;
        layout.padding = c.padding;
        layout.spacing = c.spacing;
        layout.controlChildWidth = c.controlWidth;
        layout.controlChildHeight = c.controlHeight;
        // Children start anywhere, with any anchors: the row takes them over.
        std::vector<RectTransform*> active;
        for (int i = 0; i < 3; ++i) {
            // The middle child is narrower than the others, so children placed in the wrong order
            // give different positions.
            const Vec2 size = i == 1 ? Vec2(80, 40) : Vec2(100, 40);
            GameObject& child = MakeElement("child", row.transform(), {300, 300}, size);
            // With the pivot away from the top left corner, the row has to allow for it when it
            // places the child.
            child.GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
            if (i == 1 && !c.middleActive) {
                child.SetActive(false);
            } else {
                active.push_back(child.GetComponent<RectTransform>());
            }
        }
        layout.Rebuild();
        ASSERT_EQ(active.size(), c.expected.size());
        for (std::size_t i = 0; i < active.size(); ++i) {
            EXPECT_TRUE(RectNear(CanvasBounds(*active[i]), c.expected[i])) << c.what << ", child " << i;
        }
        row.SetActive(false);
    }
}

TEST_F(HorizontalLayoutGroupTest, SettlesByItselfAtTheEndOfTheFrame) {
    GameObject& row = MakeElement("row", canvas.transform(), {0, 0}, {500, 100}, false);
    row.AddComponent<HorizontalLayoutGroup>().spacing = 20;
    GameObject& first = MakeElement("first", row.transform(), {0, 0}, {50, 50});
    GameObject& second = MakeElement("second", row.transform(), {0, 0}, {50, 50});
    Frame();
    // The first child's 50 and the spacing of 20 put the second at 70; once the first is inactive,
    // neither its width nor its gap is left.
    EXPECT_TRUE(RectNear(CanvasBounds(*second.GetComponent<RectTransform>()), {{70, 0}, {50, 50}}));
    first.SetActive(false);
    Frame();
    EXPECT_TRUE(RectNear(CanvasBounds(*second.GetComponent<RectTransform>()), {{0, 0}, {50, 50}}));

    // A row left standing for a frame still answers each later change: a child resized or pushed
    // aside, a new child, a narrower box.
    Frame();
    first.SetActive(true);
    first.GetComponent<RectTransform>()->sizeDelta = {80, 50};
    Frame();
    EXPECT_TRUE(RectNear(CanvasBounds(*second.GetComponent<RectTransform>()), {{100, 0}, {50, 50}}));
    // Moving a child must also bring the layout back into action, which returns it to 80 + 20 =
    // 100.
    second.GetComponent<RectTransform>()->anchoredPosition = {400, 30};
    Frame();
    EXPECT_TRUE(RectNear(CanvasBounds(*second.GetComponent<RectTransform>()), {{100, 0}, {50, 50}}));
    GameObject& third = MakeElement("third", row.transform(), {0, 0}, {10, 50});
    auto& box = *row.GetComponent<RectTransform>();
    box.anchoredPosition = {5, 0};
    Frame();
    // The third starts at 80 + 20 + 50 + 20 = 170 inside the row, and the row itself now begins at
    // 5.
    EXPECT_TRUE(RectNear(CanvasBounds(*third.GetComponent<RectTransform>()), {{175, 0}, {10, 50}}));
    row.GetComponent<HorizontalLayoutGroup>()->childAlignment = Alignment::UpperRight;
    box.sizeDelta = {300, 100};
    Frame();
    // The row's right edge is at 5 + 300 = 305, and the child is 10 wide.
    EXPECT_TRUE(RectNear(CanvasBounds(*third.GetComponent<RectTransform>()), {{295, 0}, {10, 50}}));
}

}  // namespace
}  // namespace engine
