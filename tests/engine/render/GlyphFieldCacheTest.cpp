/*
 * Checks that a font's baked glyphs are kept in a file and that the next start reads them back to
 * the same atlas. Make stands for one start of the program: it builds a fresh atlas and font over
 * a cache directory and copies out the results, which outlive both. Calls share nothing but the
 * file on disk, so their order decides which one bakes and which one reads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/GlyphFieldCache.h"
#include "engine/render/UiAtlas.h"

namespace engine {
namespace {

const std::vector<std::filesystem::path> kFonts{std::filesystem::path(HEARTHOLD_FONT_DIR) /
                                                "Comfortaa-Bold.ttf"};

class GlyphFieldCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests run side by side do not share a directory.
        directory = std::filesystem::temp_directory_path() /
                    ("hearthold-glyphs-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An aborted run may have left files, and the first start must find none. The directory is
        // not created here: the first start with a cache has to do that, or CacheFile throws.
        std::filesystem::remove_all(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    // The one cache file the font left, if any.
    std::filesystem::path CacheFile() const {
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            if (entry.path().extension() == ".bin")
                return entry.path();
        }
        return {};
    }

    // The atlas's pixels and a few glyphs' places, as a font made with `cache` leaves them.
    struct Made {
        std::vector<std::uint8_t> pixels;
        std::vector<float> places;
        bool fromCache = false;
    };
    static Made Make(const std::filesystem::path& cache) {
        UiAtlas atlas;
        const FontAtlas font(atlas, kFonts, cache);
        // The pixels are taken after the font is built, since building it is what paints the
        // atlas.
        Made made{atlas.rgba(), {}, font.fromCache()};
        // Capitals, a descender, a digit, a space without ink and a letter beyond ASCII, at seven
        // numbers each.
        for (const char32_t c : std::u32string(U"Ag?9 \u00e9")) {
            const FontAtlas::Glyph& glyph = font.Find(c);
            made.places.insert(made.places.end(),
                               {glyph.uv.min.x, glyph.uv.max.y, glyph.offset.x, glyph.offset.y, glyph.size.x,
                                glyph.size.y, glyph.advance});
        }
        return made;
    }

    std::filesystem::path directory;
};

TEST_F(GlyphFieldCacheTest, ASecondStartReadsTheBakeAndDrawsTheSameAtlas) {
    const Made baked = Make({});
    const Made first = Make(directory);
    EXPECT_FALSE(first.fromCache);
    ASSERT_FALSE(CacheFile().empty()) << "the first start leaves its bake for the next";
    const Made second = Make(directory);
    EXPECT_TRUE(second.fromCache);
    EXPECT_TRUE(second.pixels == baked.pixels) << "the atlas is the one a fresh bake paints";
    EXPECT_EQ(second.places, baked.places);
}

TEST_F(GlyphFieldCacheTest, ADamagedOrForeignFileIsBakedOverAndNeverRead) {
    const Made baked = Make(directory);
    const std::filesystem::path file = CacheFile();
    std::vector<char> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Makes sure that half the file and its middle byte are real content to damage.
    ASSERT_GT(bytes.size(), 100u);
    const struct {
        const char* what;
        std::vector<char> bytes;
    } damaged[] = {
        {"cut short",
         std::vector<char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2))},
        {"one byte changed",
         [&] {
             std::vector<char> changed = bytes;
             // XOR with a non-zero value is sure to change the byte.
             changed[changed.size() / 2] ^= 0x5a;
             return changed;
         }()},
        {"empty", {}},
    };
    for (const auto& one : damaged) {
        {
            // The inner scope closes the file, so the whole content is on disk before Make opens
            // it.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(one.bytes.data(), static_cast<std::streamsize>(one.bytes.size()));
        }
        const Made again = Make(directory);
        EXPECT_FALSE(again.fromCache) << one.what;
        EXPECT_TRUE(again.pixels == baked.pixels) << one.what;
        // A third start reads the cache only if the second replaced the damaged file.
        EXPECT_TRUE(Make(directory).fromCache) << one.what << ": the bake was written over it";
    }

    // A file of another font or recipe goes by another name: this one is never asked for.
    const GlyphFieldCache other(directory, GlyphFieldCache::Key({}, "another recipe"));
    EXPECT_NE(other.file(), file);
    EXPECT_FALSE(other.Read());
}

}  // namespace
}  // namespace engine
