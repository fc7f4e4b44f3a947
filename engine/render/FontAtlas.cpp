/*
 * Bakes a fixed set of font characters into signed distance fields, packs them into a shared
 * interface atlas, and decodes UTF-8 text into code points. The constructor takes the first font
 * that loads, derives its line metrics, then gets the glyph fields from the cache or, failing
 * that, from a fresh bake that it writes back. Either way the fields are copied into the atlas,
 * after which lookups read the glyph table. Kerning still asks the font itself, so the font's
 * bytes have to stay in memory as long as the object does.
 */
#include "engine/render/FontAtlas.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/render/RenderError.h"

namespace engine {
namespace {

constexpr unsigned char kEdge = 128;  ///< the distance value on a glyph's outline
// Distance steps per pixel: a field value drops from 128 on the outline to 0 at kSpread pixels
// outside it, which is also the padding given to the bake.
constexpr float kDistanceScale = static_cast<float>(kEdge) / FontAtlas::kSpread;

// Everything the bake's output depends on besides the font: a change here names another cache file.
std::string Recipe() {
    std::string recipe = "sdf-1 height " + std::to_string(FontAtlas::kBakeHeight) + " spread " +
                         std::to_string(FontAtlas::kSpread) + " edge " + std::to_string(kEdge) +
                         " characters";
    // Listing the code points means that adding or removing a baked character also changes the
    // cache key.
    for (const char32_t c : FontAtlas::BakedCharacters())
        recipe += " " + std::to_string(static_cast<std::uint32_t>(c));
    return recipe;
}

// An unopenable file and an empty one both give an empty vector, which the constructor takes as a
// cue to try the next path.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

FontAtlas::FontAtlas(UiAtlas& atlas, const std::vector<std::filesystem::path>& files,
                     const std::filesystem::path& cacheDirectory)
    : info_(std::make_unique<stbtt_fontinfo>()) {
    std::string tried;
    for (const std::filesystem::path& path : files) {
        // stbtt_fontinfo keeps a pointer into these bytes instead of a copy, so they live in a
        // member and must not be changed once a font is accepted.
        data_ = ReadFile(path);
        if (!data_.empty() &&
            stbtt_InitFont(info_.get(), data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
            break;
        }
        // Leaves data_ empty if the last candidate fails too; the check after the loop relies on
        // that.
        data_.clear();
        tried += (tried.empty() ? "" : ", ") + path.string();
    }
    if (data_.empty())
        throw RenderError("no font can be read for the interface (tried " +
                          (tried.empty() ? "nothing" : tried) + ")");

    const float bakeScale = stbtt_ScaleForPixelHeight(info_.get(), kBakeHeight);
    // Turns font units into fractions of the text height. With ascent 1500 and descent -500 it is
    // 1/2000, so ascent_ becomes 0.75, and a line gap of 200 makes advance_ 1.1.
    scale_ = bakeScale / kBakeHeight;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * scale_;
    advance_ = static_cast<float>(ascent - descent + lineGap) * scale_;

    std::optional<GlyphFieldCache> cache;
    std::optional<std::vector<BakedGlyph>> baked;
    if (!cacheDirectory.empty()) {
        cache.emplace(cacheDirectory, GlyphFieldCache::Key(data_, Recipe()));
        baked = cache->Read();
        fromCache_ = baked.has_value();
    }
    if (!baked) {
        baked = Bake(bakeScale);
        if (cache)
            cache->Write(*baked);
    }
    Place(atlas, *baked);
    // Find returns this glyph for characters that were not baked; a font without a question mark
    // leaves blank_ as it was constructed.
    const auto question = glyphs_.find(U'?');
    if (question != glyphs_.end())
        blank_ = question->second;
}

FontAtlas::~FontAtlas() = default;

std::u32string FontAtlas::BakedCharacters() {
    std::u32string characters;
    for (char32_t c = 32; c < 127; ++c)
        characters += c;
    characters += U"\u00d7\u2022\u2026\u00e9\u00e8\u00e0\u00e4\u00f6\u00fc\u00df\u00b7";
    return characters;
}

std::vector<BakedGlyph> FontAtlas::Bake(float bakeScale) const {
    std::vector<BakedGlyph> baked;
    for (const char32_t c : BakedCharacters()) {
        const int codepoint = static_cast<int>(c);
        // Index 0 is the font's missing-glyph shape. Skipping it lets Find fall back to blank_.
        if (stbtt_FindGlyphIndex(info_.get(), codepoint) == 0)
            continue;
        BakedGlyph glyph;
        glyph.character = c;
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(info_.get(), codepoint, &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * scale_;
        int width = 0;
        int height = 0;
        unsigned char* sdf = stbtt_GetCodepointSDF(info_.get(), bakeScale, codepoint, kSpread, kEdge,
                                                   kDistanceScale, &width, &height, &glyph.x, &glyph.y);
        // Null for a glyph with no outline, such as a space, which is still kept for its advance.
        if (sdf) {
            glyph.width = width;
            glyph.height = height;
            glyph.field.assign(sdf, sdf + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            stbtt_FreeSDF(sdf, nullptr);
        }
        baked.push_back(std::move(glyph));
    }
    return baked;
}

void FontAtlas::Place(UiAtlas& atlas, const std::vector<BakedGlyph>& baked) {
    for (const BakedGlyph& one : baked) {
        Glyph glyph;
        glyph.advance = one.advance;
        if (one.width > 0 && one.height > 0) {
            // Without room in the atlas a glyph keeps its advance but gets no image.
            if (const std::optional<UiAtlas::Region> region = atlas.Allocate(one.width, one.height, 1)) {
                for (int row = 0; row < one.height; ++row) {
                    for (int column = 0; column < one.width; ++column) {
                        std::uint8_t* out = atlas.Pixel(region->x + column, region->y + row);
                        // White colour with the distance in alpha.
                        out[0] = out[1] = out[2] = 255;
                        out[3] = one.field[static_cast<std::size_t>(row * one.width + column)];
                    }
                }
                glyph.uv = atlas.Uv(*region);
                glyph.offset = Vec2(static_cast<float>(one.x), static_cast<float>(one.y)) / kBakeHeight;
                glyph.size =
                    Vec2(static_cast<float>(one.width), static_cast<float>(one.height)) / kBakeHeight;
            }
        }
        glyphs_[one.character] = glyph;
    }
}

const FontAtlas::Glyph& FontAtlas::Find(char32_t character) const {
    const auto found = glyphs_.find(character);
    return found != glyphs_.end() ? found->second : blank_;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(left), static_cast<int>(right))) *
           scale_;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xe0) == 0xc0) {
            length = 2;
            value = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3;
            value = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4;
            value = lead & 0x07;
        }
        // Length 0 marks a byte that cannot start a sequence, and the bounds test comes first so
        // the loop never reads past the end.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xc0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 * 64 + 0x29 gives
            // U+00E9.
            value = (value << 6) | (next & 0x3f);
        }
        if (!valid) {
            out += U'\ufffd';
            // Skips only the bad lead byte, so E2 41 yields U+FFFD followed by an intact 'A'.
            ++i;
            continue;
        }
        out += value;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace engine
