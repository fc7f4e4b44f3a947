/*
 * Turns a list of baked glyphs into one checksummed binary file and back. Write lays down a tag,
 * the key, the glyph count, each glyph's numbers followed by its field, and last a hash of
 * everything before it. Read takes the same values in the same order, so a change of layout has to
 * be made on both sides, with a new tag to turn away files in the former one. An absent file, a
 * damaged one and a wrong key look alike to the caller: an empty optional.
 */
#include "engine/render/GlyphFieldCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace engine {
namespace {

constexpr char kMagic[4] = {'H', 'G', 'F', '1'};
// Bounds the count read from a file before a vector of that size is allocated.
constexpr std::uint32_t kMostGlyphs = 4096;
constexpr int kLargestSide = 512;  ///< pixels; a bake at our sizes stays far below

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// A hash passed in is carried on from, so two runs hashed in turn give the same result as their
// bytes joined together.
std::uint64_t Fnv(std::span<const unsigned char> bytes, std::uint64_t hash = kFnvOffset) {
    for (const unsigned char byte : bytes) {
        hash ^= byte;
        hash *= kFnvPrime;
    }
    return hash;
}

// Copies the value's memory as it lies, in the machine's own byte order; T must therefore be a
// plain number without pointers or padding.
template <class T>
void Put(std::vector<unsigned char>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Reads values off the front of a byte run; once anything is missing every later read fails too.
class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    template <class T>
    bool Take(T& value) {
        // at_ never passes the end, so the subtraction cannot wrap; adding to at_ instead could
        // overflow with a huge count.
        if (bytes_.size() - at_ < sizeof(T))
            return false;
        // The position in the run may not be aligned for T, hence a copy rather than a cast
        // pointer.
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool Take(std::vector<std::uint8_t>& out, std::size_t count) {
        if (bytes_.size() - at_ < count)
            return false;
        out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + count));
        at_ += count;
        return true;
    }
    bool done() const { return at_ == bytes_.size(); }

private:
    std::span<const unsigned char> bytes_;
    std::size_t at_ = 0;
};

// Zero-padded to 16 digits, so names have one length: 255 gives 00000000000000ff. The 17th char
// holds the terminator.
std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

GlyphFieldCache::GlyphFieldCache(const std::filesystem::path& directory, std::uint64_t key)
    : file_(directory / ("glyphs-" + Hex(key) + ".bin")), key_(key) {}

std::uint64_t GlyphFieldCache::Key(std::span<const unsigned char> font, std::string_view recipe) {
    return Fnv({reinterpret_cast<const unsigned char*>(recipe.data()), recipe.size()}, Fnv(font));
}

std::optional<std::vector<BakedGlyph>> GlyphFieldCache::Read() const {
    std::ifstream in(file_, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    if (bytes.size() < sizeof(kMagic) + sizeof(std::uint64_t))
        return std::nullopt;
    // The last eight bytes are the sum; the size check above keeps this from wrapping and leaves
    // room for the tag.
    const std::size_t body = bytes.size() - sizeof(std::uint64_t);
    std::uint64_t sum = 0;
    std::memcpy(&sum, bytes.data() + body, sizeof sum);
    if (sum != Fnv({bytes.data(), body}) || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;

    Reader reader({bytes.data() + sizeof kMagic, body - sizeof kMagic});
    std::uint64_t key = 0;
    std::uint32_t count = 0;
    // The key is compared again although it is in the file's name, so a renamed or copied file is
    // not taken for another font's.
    if (!reader.Take(key) || key != key_ || !reader.Take(count) || count > kMostGlyphs)
        return std::nullopt;
    std::vector<BakedGlyph> glyphs(count);
    for (BakedGlyph& glyph : glyphs) {
        std::uint32_t character = 0;
        if (!reader.Take(character) || !reader.Take(glyph.advance) || !reader.Take(glyph.x) ||
            !reader.Take(glyph.y) || !reader.Take(glyph.width) || !reader.Take(glyph.height))
            return std::nullopt;
        glyph.character = static_cast<char32_t>(character);
        // Checked before the sides are multiplied: a negative one would become a huge size_t,
        // while two sides of 512 ask for 262144 bytes at most.
        if (glyph.width < 0 || glyph.height < 0 || glyph.width > kLargestSide || glyph.height > kLargestSide)
            return std::nullopt;
        if (!reader.Take(glyph.field,
                         static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height)))
            return std::nullopt;
    }
    // Bytes left over mean the layout is not the one expected, even if the sum matched.
    if (!reader.done())
        return std::nullopt;
    return glyphs;
}

void GlyphFieldCache::Write(const std::vector<BakedGlyph>& glyphs) const {
    std::vector<unsigned char> bytes(std::begin(kMagic), std::end(kMagic));
    Put(bytes, key_);
    Put(bytes, static_cast<std::uint32_t>(glyphs.size()));
    for (const BakedGlyph& glyph : glyphs) {
        Put(bytes, static_cast<std::uint32_t>(glyph.character));
        Put(bytes, glyph.advance);
        Put(bytes, glyph.x);
        Put(bytes, glyph.y);
        Put(bytes, glyph.width);
        Put(bytes, glyph.height);
        bytes.insert(bytes.end(), glyph.field.begin(), glyph.field.end());
    }
    // The hash is computed before Put appends it, so it covers everything but itself, just as Read
    // checks it.
    Put(bytes, Fnv(bytes));

    std::error_code error;
    // The error is not looked at here: without the directory, opening the file below fails and
    // Write returns.
    std::filesystem::create_directories(file_.parent_path(), error);
    std::filesystem::path part = file_;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out)
            return;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushed by hand so that a failed write shows up here, before the rename can put a short
        // file in place.
        if (!out.flush())
            return;
    }
    // Runs after the block above has closed the stream, since Windows refuses to rename a file
    // that is open.
    std::filesystem::rename(part, file_, error);
    if (error)
        std::filesystem::remove(part, error);
}

}  // namespace engine
