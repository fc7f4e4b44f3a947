// The game page carries a cut of the interface font that holds only the characters the interface
// bakes: what the page draws with it must be what the whole font draws.
#ifdef HEARTHOLD_PAGE_FONT

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/FontAtlas.h"
#include "engine/render/UiAtlas.h"

namespace engine {
namespace {

std::string Named(char32_t c) {
    return "U+" + std::to_string(static_cast<std::uint32_t>(c));
}

TEST(PageFont, BakesEveryCharacterAsTheWholeFontDoes) {
    ASSERT_LT(std::filesystem::file_size(HEARTHOLD_PAGE_FONT), std::filesystem::file_size(HEARTHOLD_UI_FONT));
    UiAtlas wholeAtlas;
    UiAtlas pageAtlas;
    const FontAtlas whole(wholeAtlas, {HEARTHOLD_UI_FONT});
    const FontAtlas page(pageAtlas, {HEARTHOLD_PAGE_FONT});

    EXPECT_EQ(page.ascent(), whole.ascent());
    EXPECT_EQ(page.lineAdvance(), whole.lineAdvance());
    const std::u32string characters = FontAtlas::BakedCharacters();
    // A character a font lacks is drawn as its stand-in, the question mark.
    const FontAtlas::Glyph& pageStandIn = page.Find(U'\U0010FFFF');
    for (const char32_t c : characters) {
        const FontAtlas::Glyph& expected = whole.Find(c);
        const FontAtlas::Glyph& actual = page.Find(c);
        EXPECT_NE(&actual, &pageStandIn) << Named(c) << " is missing from the page's font";
        EXPECT_EQ(actual.advance, expected.advance) << Named(c);
        EXPECT_EQ(actual.offset, expected.offset) << Named(c);
        EXPECT_EQ(actual.size, expected.size) << Named(c);
        EXPECT_EQ(actual.uv.min, expected.uv.min) << Named(c);
        EXPECT_EQ(actual.uv.max, expected.uv.max) << Named(c);
    }
    // The glyphs' distance fields, pixel for pixel.
    EXPECT_TRUE(pageAtlas.rgba() == wholeAtlas.rgba());

    int kernedPairs = 0;
    for (const char32_t left : characters) {
        for (const char32_t right : characters) {
            const float expected = whole.Kerning(left, right);
            EXPECT_EQ(page.Kerning(left, right), expected) << Named(left) << " " << Named(right);
            kernedPairs += expected != 0.0f ? 1 : 0;
        }
    }
    // The font kerns; a cut that dropped its kerning would read as none everywhere.
    EXPECT_GT(kernedPairs, 100);
}

}  // namespace
}  // namespace engine

#endif
