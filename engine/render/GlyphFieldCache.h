#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// One glyph as the font bake left it: its distance field and where it sits from the pen.
struct BakedGlyph {
    char32_t character = 0;
    float advance = 0.0f;  ///< line heights
    int x = 0;             ///< the field's top-left corner from the pen on the baseline, bake pixels
    int y = 0;
    int width = 0;  ///< 0 x 0 for a glyph without a field (a space)
    int height = 0;
    std::vector<std::uint8_t> field;  ///< width x height distances, row by row

    bool operator==(const BakedGlyph&) const = default;
};

// The font's baked glyphs kept in a file named by a hash of the font's bytes and of how it is
// baked, so that a launch after the first reads them instead of baking them again. A file that does
// not read back whole and unchanged is ignored, and one that cannot be written costs only time.
class GlyphFieldCache {
public:
    GlyphFieldCache(const std::filesystem::path& directory, std::uint64_t key);

    // 64-bit FNV-1a over the font and the bake's recipe: any change to either names another file.
    static std::uint64_t Key(std::span<const unsigned char> font, std::string_view recipe);

    std::optional<std::vector<BakedGlyph>> Read() const;
    // Written beside and renamed over, so that a reader never sees half a file.
    void Write(const std::vector<BakedGlyph>& glyphs) const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::uint64_t key_;
};

}  // namespace engine
