#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GlyphFieldCache.h"
#include "engine/render/UiAtlas.h"

struct stbtt_fontinfo;

namespace engine {

// The interface's font, baked once as signed-distance glyphs into the shared atlas, so one bake
// stays sharp from small labels to the big money counter. Measures are in line heights: a Text's
// fontSize is its line height, so a glyph `advance` of 0.5 is half of fontSize wide.
class FontAtlas {
public:
    static constexpr float kBakeHeight = 40.0f;  ///< line height of the baked glyphs, pixels
    static constexpr int kSpread = 6;            ///< pixels of distance kept around each glyph

    struct Glyph {
        UvRect uv;
        Vec2 offset{0.0f};  ///< from the pen on the baseline to the quad's top-left corner
        Vec2 size{0.0f};    ///< the quad, with its spread; zero for a blank
        float advance = 0.0f;
    };

    // Reads the first of `files` that holds a font. Throws RenderError naming them all when none
    // does: a game without its font cannot show a price. With a `cacheDirectory`, the glyphs baked
    // by an earlier launch are read from there, and a fresh bake is left there for the next one.
    FontAtlas(UiAtlas& atlas, const std::vector<std::filesystem::path>& files,
              const std::filesystem::path& cacheDirectory = {});
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;
    ~FontAtlas();

    // The characters a bake holds: printable ASCII and the few others our texts and numbers use.
    static std::u32string BakedCharacters();

    // The glyph of a character; characters the bake left out show as '?'.
    const Glyph& Find(char32_t character) const;
    float Kerning(char32_t left, char32_t right) const;
    float ascent() const { return ascent_; }        ///< from the line's top to the baseline
    float lineAdvance() const { return advance_; }  ///< from one line's top to the next one's
    bool fromCache() const { return fromCache_; }   ///< the glyphs were read, not baked

private:
    std::vector<BakedGlyph> Bake(float bakeScale) const;
    void Place(UiAtlas& atlas, const std::vector<BakedGlyph>& baked);

    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;  ///< the reader's state, kept for kerning
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph blank_;
    float scale_ = 1.0f;  ///< font units to line heights
    float ascent_ = 0.8f;
    float advance_ = 1.0f;
    bool fromCache_ = false;
};

// Splits UTF-8 into characters; a broken sequence reads as U+FFFD, one byte at a time.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
