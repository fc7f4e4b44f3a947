/*
 * Lays out text in boxes of given sizes and checks line counts, the font size chosen and the
 * extent of the placed items, without drawing anything. LayOut parses the tags and runs the
 * layout, and Bounds reduces the result to one rectangle. The layout tests share one font, loaded
 * on first use; the last test builds its own atlas to see loading fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/render/FontAtlas.h"
#include "engine/render/RenderError.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiBatch.h"

namespace engine {
namespace {

class UiTextLayoutTest : public ::testing::Test {
protected:
    // Both statics are built on the first call and kept for the whole run. The atlas is declared
    // first because the font is built with it, and it is therefore also destroyed last.
    static const FontAtlas& Font() {
        static UiAtlas atlas;
        static const FontAtlas font(atlas,
                                    {std::filesystem::path(HEARTHOLD_FONT_DIR) / "Comfortaa-Bold.ttf",
                                     std::filesystem::path(HEARTHOLD_FONT_DIR) / "DejaVuSans-Bold.ttf"});
        return font;
    }
    static TextLayout LayOut(std::string_view text, Vec2 box, float size = 20.0f,
                             Alignment alignment = Alignment::UpperLeft) {
        return LayOutText(Font(), ParseTextRuns(text), box, size, alignment);
    }
    // Starting from inverted extremes lets the first item set both corners. A layout without items
    // would give a negative size, so callers need at least one item.
    static Rect Bounds(const TextLayout& layout) {
        Vec2 low(1e9f);
        Vec2 high(-1e9f);
        for (const TextLayout::Item& item : layout.items) {
            low = glm::min(low, item.rect.min);
            high = glm::max(high, item.rect.max());
        }
        return {low, high - low};
    }
};

TEST_F(UiTextLayoutTest, WordsWrapAtTheBoxAndLinesBreakAtNewlines) {
    EXPECT_EQ(LayOut("Wood Stone Coin", {1000.0f, 100.0f}).lines, 1);
    // A width of 90 holds each word but no two together, and the height of 100 takes three lines,
    // so the text wraps without shrinking.
    const TextLayout narrow = LayOut("Wood Stone Coin", {90.0f, 100.0f});
    EXPECT_EQ(narrow.lines, 3);
    EXPECT_FLOAT_EQ(narrow.size, 20.0f);
    EXPECT_EQ(LayOut("Level\n3", {1000.0f, 100.0f}).lines, 2);
}

TEST_F(UiTextLayoutTest, WhatDoesNotFitShrinksButNeverBelowHalf) {
    struct Case {
        const char* text;
        Vec2 box;
        float expectedAtMost;
        float expectedAtLeast;
    };
    // Size 20 is requested, so the floor is 10. An upper bound of 19 proves that the text shrank,
    // while equal bounds pin the size exactly.
    const Case cases[] = {
        {"Hearthold", {1000.0f, 30.0f}, 20.0f, 20.0f},      // fits as it is
        {"Hearthold", {60.0f, 30.0f}, 19.0f, 10.0f},        // one word wider than the box
        {"Wood Stone Coin", {90.0f, 30.0f}, 19.0f, 10.0f},  // three lines in a one-line box
        {"Hearthold", {5.0f, 5.0f}, 10.0f, 10.0f},          // hopeless: half size, no less
    };
    for (const Case& c : cases) {
        const TextLayout layout = LayOut(c.text, c.box);
        EXPECT_LE(layout.size, c.expectedAtMost) << c.text << " in " << c.box.x;
        EXPECT_GE(layout.size, c.expectedAtLeast) << c.text << " in " << c.box.x;
        // At the floor the text may stick out of the box, so the width is checked only above it,
        // with one pixel of slack.
        if (layout.size > 10.0f) {  // above the floor it must fit
            EXPECT_LE(Bounds(layout).max().x, c.box.x + 1.0f) << c.text;
        }
    }
}

TEST_F(UiTextLayoutTest, AlignmentPlacesTheBlockAndSpriteTagsBecomeIcons) {
    const Vec2 box(300.0f, 100.0f);
    const Rect left = Bounds(LayOut("+12", box, 20.0f, Alignment::UpperLeft));
    const Rect centre = Bounds(LayOut("+12", box, 20.0f, Alignment::MiddleCenter));
    const Rect right = Bounds(LayOut("+12", box, 20.0f, Alignment::LowerRight));
    EXPECT_LT(left.min.x, 5.0f);
    EXPECT_LT(left.min.y, 10.0f);
    // The vertical tolerance is wider because glyphs do not fill the full height of their line.
    EXPECT_NEAR(centre.center().x, 150.0f, 3.0f);
    EXPECT_NEAR(centre.center().y, 50.0f, 6.0f);
    EXPECT_GT(right.max().x, 295.0f);
    EXPECT_GT(right.max().y, 85.0f);

    const TextLayout tagged = LayOut("+5 <sprite name=\"Coin\">", box);
    // An item without a glyph is a sprite. Its side equals the font size, hence the 20 expected
    // below.
    const auto icon = std::find_if(tagged.items.begin(), tagged.items.end(),
                                   [](const TextLayout::Item& item) { return item.glyph == nullptr; });
    ASSERT_NE(icon, tagged.items.end());
    EXPECT_EQ(icon->sprite, "Coin");
    EXPECT_FLOAT_EQ(icon->rect.size.x, 20.0f);
    EXPECT_GT(icon->rect.min.x, tagged.items.front().rect.max().x);  // after the number, in the line
}

TEST(FontAtlasTest, NoReadableFontIsAClearError) {
    UiAtlas atlas;
    try {
        FontAtlas font(atlas, {"missing/Round.ttf", "missing/Plain.ttf"});
        FAIL() << "a font was read from nowhere";
    } catch (const RenderError& error) {
        // The message must list every path tried, in the order given and separated by commas.
        EXPECT_NE(std::string(error.what()).find("missing/Round.ttf, missing/Plain.ttf"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace engine
