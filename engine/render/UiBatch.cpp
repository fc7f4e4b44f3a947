/*
 * Turns interface images, shapes and text into triangles in one vertex list and one index list,
 * split into runs that share a material. Whatever is added ends in AddPiece, which writes the
 * triangles and records each piece with its bounds in drawn_; opaque boxes also leave a cover in
 * covers_. Once everything is added, DropHidden removes or cuts pieces that lie under later
 * covers, and GroupByKind then reorders the rest into fewer runs. DropHidden has to go first,
 * because it rebuilds the runs in drawing order and would undo the grouping. These lists refer to
 * one another by index, so they are only valid together.
 */
#include "engine/render/UiBatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/ui/Image.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kSpriteWidth = 1.1f;  ///< an inline sprite's advance, in line heights
constexpr float kSmallestFit = 0.5f;  ///< a text shrinks to fit down to this share of its size
// The mode values travel in mode.x of every vertex. mode.y is zero except for a ring, which
// carries 0.4 of its shorter half side there.
constexpr float kModePicture = 0.0f;
constexpr float kModeGlyph = 1.0f;
constexpr float kModeShape = 2.0f;
constexpr float kModeRing = 3.0f;

// Clamping comes before rounding, so values outside 0..1 saturate instead of wrapping round in the
// cast. A value of 0.5 gives 127.5, which lround takes up to 128.
std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// ---- text layout ----------------------------------------------------------------------------

struct Token {
    // A token's width is in line heights, not pixels, so a text is measured once and only the box
    // is rescaled when the size shrinks.
    enum class Kind : std::uint8_t { Word, Space, Break, Sprite };
    Kind kind = Kind::Word;
    std::u32string characters;
    std::string sprite;
    float width = 0.0f;  ///< line heights
};

// Kerning counts only between two characters of the same word, never across a space, a sprite or
// the end of a run. LayOutText moves its pen by the same rule, and the two must stay in step or
// lines would be aligned by a wrong width.
float WordWidth(const FontAtlas& font, const std::u32string& word) {
    float width = 0.0f;
    for (std::size_t i = 0; i < word.size(); ++i) {
        width += font.Find(word[i]).advance;
        if (i + 1 < word.size())
            width += font.Kerning(word[i], word[i + 1]);
    }
    return width;
}

// Splits runs into words, single spaces, forced breaks and sprites. Two spaces in a row become two
// tokens. A word ends with its run, so letters that continue in the next run form a second token
// and a line may break between them.
std::vector<Token> Tokenise(const FontAtlas& font, const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    const float space = font.Find(U' ').advance;
    for (const TextRun& run : runs) {
        if (run.kind == TextRun::Kind::Sprite) {
            tokens.push_back({Token::Kind::Sprite, {}, run.value, kSpriteWidth});
            continue;
        }
        std::u32string word;
        const auto flush = [&] {
            if (word.empty())
                return;
            // The width has to be measured before the word is moved into its token.
            const float width = WordWidth(font, word);
            tokens.push_back({Token::Kind::Word, std::move(word), {}, width});
            word.clear();
        };
        for (const char32_t c : DecodeUtf8(run.value)) {
            if (c == U' ' || c == U'\n') {
                flush();
                tokens.push_back({c == U' ' ? Token::Kind::Space : Token::Kind::Break, {}, {}, space});
            } else {
                word += c;
            }
        }
        flush();
    }
    return tokens;
}

// A line points into the token vector, so that vector must outlive its lines and must not grow
// while they are in use.
struct Line {
    std::vector<const Token*> tokens;
    float width = 0.0f;  ///< without spaces at its end
};

// Greedy breaking at `width` line heights.
std::vector<Line> BreakLines(const std::vector<Token>& tokens, float width) {
    // There is one line from the start, so the result is never empty and lines.size() - 1 cannot
    // wrap round in Fits and LayOutText.
    std::vector<Line> lines(1);
    float pen = 0.0f;
    for (const Token& token : tokens) {
        if (token.kind == Token::Kind::Break) {
            lines.emplace_back();
            pen = 0.0f;
            continue;
        }
        if (token.kind == Token::Kind::Space) {
            // Spaces at the start of a line are dropped, and a space never causes a break itself:
            // it may run past the width and is trimmed below.
            if (pen > 0.0f) {
                lines.back().tokens.push_back(&token);
                pen += token.width;
            }
            continue;
        }
        // The test on the pen keeps a token wider than the whole line from leaving an empty line
        // before it. With a width of 5, a word of 3, a space of 0.3 and a word of 2 reach 5.3, so
        // the second word starts a new line.
        if (pen > 0.0f && pen + token.width > width) {
            lines.emplace_back();
            pen = 0.0f;
        }
        lines.back().tokens.push_back(&token);
        pen += token.width;
        // Only words and sprites update the width, so spaces between them count and spaces at the
        // end do not. In the example above the first line stays 3 wide, not 3.3.
        lines.back().width = pen;
    }
    for (Line& line : lines) {
        while (!line.tokens.empty() && line.tokens.back()->kind == Token::Kind::Space)
            line.tokens.pop_back();
    }
    return lines;
}

bool Fits(const std::vector<Line>& lines, const std::vector<Token>& tokens, float width, float height,
          float lineAdvance) {
    // All lengths here are in line heights. A token wider than the box fails however the lines are
    // broken, since words are never split. A single line passes whatever the height; three lines
    // with an advance of 1.2 need 1 + 2 * 1.2 = 3.4, with a thousandth allowed for rounding.
    for (const Token& token : tokens) {
        if (token.kind != Token::Kind::Space && token.kind != Token::Kind::Break && token.width > width)
            return false;
    }
    const float blockHeight = 1.0f + static_cast<float>(lines.size() - 1) * lineAdvance;
    return lines.size() <= 1 || blockHeight <= height * 1.001f;
}

// ---- fills ----------------------------------------------------------------------------------

// Clockwise angle on screen from twelve o'clock, [0, 2 pi).
float AngleFrom(Vec2 centre, Vec2 point) {
    // Screen y grows downwards, so centre.y - point.y is the distance up, and passing x first
    // makes zero point to twelve o'clock. Three o'clock gives pi/2; nine o'clock gives -pi/2,
    // which is wrapped to 3/2 pi.
    const float angle = std::atan2(point.x - centre.x, centre.y - point.y);
    return angle < 0.0f ? angle + kTwoPi : angle;
}

// Walks from `from` along the angle to the nearest side of the rectangle that lies in that
// direction. Directions almost parallel to an axis skip that axis, which avoids dividing by nearly
// zero. The point meets the edge only if `from` is inside; a side lying behind leaves it at
// `from`.
Vec2 ToEdge(const Rect& rect, Vec2 from, float angle) {
    const Vec2 d(std::sin(angle), -std::cos(angle));
    float t = std::numeric_limits<float>::max();
    if (d.x > 1e-6f)
        t = std::min(t, (rect.max().x - from.x) / d.x);
    if (d.x < -1e-6f)
        t = std::min(t, (rect.min.x - from.x) / d.x);
    if (d.y > 1e-6f)
        t = std::min(t, (rect.max().y - from.y) / d.y);
    if (d.y < -1e-6f)
        t = std::min(t, (rect.min.y - from.y) / d.y);
    return from + d * std::max(t, 0.0f);
}

// The part of `piece` a fill shows, as a polygon every point of which sees its first point:
// empty when nothing shows.
void FillPolygon(const Rect& piece, const Rect& element, const Image* image, std::vector<Vec2>& out) {
    out.clear();
    Rect shown = piece;
    // The cut is measured on the element, not on the piece, so all pieces of one element are cut
    // at the same place. For an element from x = 100 with width 200 and an amount of 0.25 the cut
    // is at 150, and a piece starting at 90 keeps a width of 60. Without an image nothing is cut.
    const float amount = image ? std::clamp(image->fillAmount, 0.0f, 1.0f) : 1.0f;
    const Image::FillMethod method = image ? image->fillMethod : Image::FillMethod::None;
    if (method == Image::FillMethod::Horizontal) {
        const float cut = element.min.x + element.size.x * amount;
        shown.size.x = std::min(shown.size.x, cut - shown.min.x);
    } else if (method == Image::FillMethod::Vertical) {
        // A vertical fill rises from the bottom: for an element from 0 to 100 and an amount of
        // 0.3, the part from 70 to 100 shows.
        const float cut = element.max().y - element.size.y * amount;
        const float top = std::max(shown.min.y, cut);
        shown.size.y = shown.max().y - top;
        shown.min.y = top;
    } else if (method == Image::FillMethod::Radial && amount < 1.0f) {
        if (amount <= 0.0f)
            return;
        // The centre comes first because AddPiece fans its triangles out from the first point. A
        // full radial fill skips this branch and stays a plain rectangle of four points.
        const Vec2 centre = element.center();
        const float end = amount * kTwoPi;
        out.push_back(centre);
        out.push_back(ToEdge(piece, centre, 0.0f));
        std::array<std::pair<float, Vec2>, 4> corners{};
        const Vec2 a = piece.min;
        const Vec2 b = piece.max();
        const Vec2 points[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
        for (int i = 0; i < 4; ++i)
            corners[static_cast<std::size_t>(i)] = {AngleFrom(centre, points[i]), points[i]};
        std::sort(corners.begin(), corners.end(),
                  [](const auto& l, const auto& r) { return l.first < r.first; });
        // Corners are taken in clockwise order up to the end angle. Half a fill of a square ends
        // at pi, so the corners at pi/4 and 3/4 pi are kept and the polygon has five points:
        // centre, top, two corners, bottom.
        for (const auto& [angle, corner] : corners) {
            if (angle > 0.0f && angle < end)
                out.push_back(corner);
        }
        out.push_back(ToEdge(piece, centre, end));
        return;
    }
    // The size turns negative when the cut lies before the piece, and the polygon then stays
    // empty.
    if (shown.size.x <= 0.0f || shown.size.y <= 0.0f)
        return;
    const Vec2 a = shown.min;
    const Vec2 b = shown.max();
    out = {a, {b.x, a.y}, b, {a.x, b.y}};
}

}  // namespace

// ---- layout ---------------------------------------------------------------------------------

TextLayout LayOutText(const FontAtlas& font, const std::vector<TextRun>& runs, Vec2 box, float fontSize,
                      Alignment alignment) {
    TextLayout layout;
    // A size of zero or less has to leave here, since the box is divided by the size below.
    if (fontSize <= 0.0f || runs.empty())
        return layout;
    const std::vector<Token> tokens = Tokenise(font, runs);
    float size = fontSize;
    std::vector<Line> lines = BreakLines(tokens, box.x / size);
    // Shrinks by a tenth at a time and breaks the lines again, as the box grows wider when counted
    // in smaller line heights. From 20 the sizes run 18, 16.2, 14.58 and so on down to 10, where
    // the loop stops whether the text fits or not.
    while (size > fontSize * kSmallestFit &&
           !Fits(lines, tokens, box.x / size, box.y / size, font.lineAdvance())) {
        size = std::max(size * 0.9f, fontSize * kSmallestFit);
        lines = BreakLines(tokens, box.x / size);
    }
    layout.size = size;
    layout.lines = static_cast<int>(lines.size());

    const Vec2 fraction = AlignmentFraction(alignment);
    const float lineAdvance = font.lineAdvance() * size;
    const float blockHeight = size + static_cast<float>(lines.size() - 1) * lineAdvance;
    // When the text is taller than the box the spare height is negative, so a fraction of 0.5 lets
    // it stick out equally above and below. The same holds for lines wider than the box.
    float top = (box.y - blockHeight) * fraction.y;
    for (const Line& line : lines) {
        float pen = (box.x - line.width * size) * fraction.x;
        const float baseline = top + font.ascent() * size;
        for (const Token* token : line.tokens) {
            if (token->kind == Token::Kind::Sprite) {
                // A sprite advances 1.1 line heights but is drawn one line height square, which
                // leaves 0.05 free on each side.
                const float margin = (kSpriteWidth - 1.0f) * 0.5f * size;
                layout.items.push_back({nullptr, token->sprite, Rect{{pen + margin, top}, Vec2(size)}});
                pen += token->width * size;
                continue;
            }
            if (token->kind == Token::Kind::Space) {
                pen += token->width * size;
                continue;
            }
            for (std::size_t i = 0; i < token->characters.size(); ++i) {
                // The layout keeps the address of this glyph, so it must not be used after the
                // font's glyphs have moved or gone.
                const FontAtlas::Glyph& glyph = font.Find(token->characters[i]);
                // A glyph without width draws nothing but still advances the pen.
                if (glyph.size.x > 0.0f)
                    layout.items.push_back(
                        {&glyph,
                         {},
                         Rect{{pen + glyph.offset.x * size, baseline + glyph.offset.y * size},
                              glyph.size * size}});
                pen += glyph.advance * size;
                if (i + 1 < token->characters.size())
                    pen += font.Kerning(token->characters[i], token->characters[i + 1]) * size;
            }
        }
        top += lineAdvance;
    }
    return layout;
}

// ---- geometry -------------------------------------------------------------------------------

struct UiBatch::Piece {
    // For boxes and rings, `shape` holds half the width, half the height, the corner radius and
    // the softness, in element units and measured from `centre`. `rect` may be larger than that
    // shape, or only a band of it.
    Rect rect;          ///< the quad, element units
    Vec2 centre{0.0f};  ///< shapes: where their local coordinates start
    Vec4 shape{0.0f};
    Vec2 mode{0.0f};
    UvRect uv;  ///< stretched over the quad; a plain colour samples one white point
    Color color;
    Kind kind = Kind::Any;
};

// Pieces hold positions in the vertex and index lists, and covers hold positions in the piece
// list, so emptying just one of them would leave the others pointing at wrong entries.
void UiBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    drawn_.clear();
    covers_.clear();
    runs_.clear();
    material_.reset();
}

namespace {

// Every pixel a quad within `bounds` covers passes the clip and hole tests.
bool WhollyShown(const Vec4& bounds, const UiClip& clip) {
    // Both rectangles are stored as min x, min y, max x, max y. A hole without width or height
    // counts as no hole.
    const Vec4& inside = clip.inside;
    const Vec4& hole = clip.hole;
    const bool within =
        bounds.x >= inside.x && bounds.y >= inside.y && bounds.z < inside.z && bounds.w < inside.w;
    const bool clear = hole.z <= hole.x || hole.w <= hole.y || bounds.z < hole.x || bounds.x >= hole.z ||
                       bounds.w < hole.y || bounds.y >= hole.w;
    return within && clear;
}

// A frame that turns, mirrors or leaves the screen's plane.
bool Turned(const UiFrame& frame) {
    // A scale of zero counts as turned too, so once this returns false both scales are above zero
    // and an element rectangle maps to an upright one on screen.
    return frame.xAxis.y != 0.0f || frame.xAxis.z != 0.0f || frame.yAxis.x != 0.0f || frame.yAxis.z != 0.0f ||
           frame.xAxis.x <= 0.0f || frame.yAxis.y <= 0.0f;
}

// Two pixels in, in element units: past a shape's smoothed outline.
float TwoPixels(const UiFrame& frame) {
    // Dividing by the smaller scale gives the larger distance, which is enough on both axes: with
    // scales 0.5 and 1 it is 4 units. Callers rule out turned frames first, so the divisor is
    // positive.
    return 2.0f / std::min(frame.xAxis.x, frame.yAxis.y);
}

constexpr float kLeastPlainMiddle = 1024.0f;  ///< square pixels: a smaller box is drawn whole as a shape

}  // namespace

// The last run only grows when the material is the same and the new indices follow directly on its
// own. The material is read from material_, which therefore has to be set before the call.
void UiBatch::AddToRun(std::uint32_t firstIndex, std::uint32_t indexCount) {
    if (!runs_.empty() && runs_.back().material == material_ &&
        runs_.back().firstIndex + runs_.back().indexCount == firstIndex) {
        runs_.back().indexCount += indexCount;
        return;
    }
    runs_.push_back({firstIndex, indexCount, material_});
}

void UiBatch::AddPiece(const UiFrame& frame, const Rect& element, const Image* fill, const Piece& piece,
                       const UiClip& clip) {
    // A piece that shows nothing leaves no record in drawn_, so not every call adds an entry.
    if (piece.color.a <= 0.0f)
        return;
    FillPolygon(piece.rect, element, fill, polygon_);
    if (polygon_.size() < 3)
        return;
    UiVertex vertex;
    vertex.shape = piece.shape;
    vertex.mode = piece.mode;
    vertex.clip = clip.inside;
    vertex.hole = clip.hole;
    vertex.color[0] = Byte(piece.color.r);
    vertex.color[1] = Byte(piece.color.g);
    vertex.color[2] = Byte(piece.color.b);
    vertex.color[3] = Byte(piece.color.a);
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    const Vec2 uvSpan = piece.uv.max - piece.uv.min;
    // The reference stays valid because nothing else is appended to drawn_ before the end of this
    // method.
    Drawn& drawn = drawn_.emplace_back();
    drawn.firstVertex = first;
    drawn.vertexCount = static_cast<std::uint32_t>(polygon_.size());
    drawn.firstIndex = static_cast<std::uint32_t>(indices_.size());
    // The bounds start inside out, so the first vertex sets all four sides.
    drawn.bounds = Vec4(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
    for (const Vec2& p : polygon_) {
        vertex.position = frame.Apply(p);
        drawn.bounds =
            Vec4(std::min(drawn.bounds.x, vertex.position.x), std::min(drawn.bounds.y, vertex.position.y),
                 std::max(drawn.bounds.z, vertex.position.x), std::max(drawn.bounds.w, vertex.position.y));
        // Local coordinates count from the shape's centre, not from this quad, so the bands of a
        // divided box all measure the same outline.
        vertex.local = p - piece.centre;
        // Texture coordinates follow the whole rectangle even when a fill shows only part of it,
        // so a picture is cut off rather than squeezed. In a rectangle 200 wide, a point 50 from
        // the left takes a quarter of the span. The check avoids dividing by zero.
        const Vec2 along = piece.rect.size.x > 0.0f && piece.rect.size.y > 0.0f
                               ? (p - piece.rect.min) / piece.rect.size
                               : Vec2(0.0f);
        vertex.uv = piece.uv.min + uvSpan * along;
        vertices_.push_back(vertex);
    }
    // The fan makes two triangles fewer than there are points: five points give 0 1 2, 0 2 3 and 0
    // 3 4. A rectangle gives exactly six indices, which VisibleParts checks for.
    for (std::uint32_t i = 1; i + 1 < polygon_.size(); ++i) {
        indices_.push_back(first);
        indices_.push_back(first + i);
        indices_.push_back(first + i + 1);
    }
    drawn.indexCount = static_cast<std::uint32_t>(indices_.size()) - drawn.firstIndex;
    // This is a bare pointer for comparing; the owning pointer is in the run that AddToRun extends
    // or adds below.
    drawn.material = material_.get();
    drawn.kind = piece.kind;
    drawn.clipped = !WhollyShown(drawn.bounds, clip);
    AddToRun(drawn.firstIndex, drawn.indexCount);
}

void UiBatch::AddBox(const UiFrame& frame, const Rect& element, const Image* fill, const Piece& piece,
                     const UiClip& clip) {
    // What a material paints is its own affair, and a fill cuts the box its own way.
    const bool cut = fill && fill->fillMethod != Image::FillMethod::None && fill->fillAmount < 1.0f;
    // Splitting needs an upright frame and an uncut box. The gain is that the middle becomes a
    // plain colour, the only sort of piece VisibleParts can cut round a cover.
    if (material_ || cut || Turned(frame)) {
        AddPiece(frame, element, fill, piece, clip);
        return;
    }
    // Inside the box by its softness (or two pixels) from every side, and by its corner radius
    // more along one axis, the outline's smoothing has ended: the box is its colour there.
    const Vec2 half(piece.shape.x, piece.shape.y);
    // The body is rebuilt from the shape because piece.rect also includes the softness around it.
    const Rect body{piece.centre - half, half * 2.0f};
    const float radius = piece.shape.z;
    const float margin = std::max(piece.shape.w, TwoPixels(frame));
    const Vec2 alongX{radius + margin, margin};
    const Vec2 alongY{margin, radius + margin};
    // Of the two possible insets the one that leaves the longer side is taken. A box of 200 x 100
    // with radius 20 and margin 2 has 156 left along x or 56 along y, so x wins and the middle is
    // 156 x 96.
    const Vec2 inset = body.size.x - 2.0f * alongX.x >= body.size.y - 2.0f * alongY.y ? alongX : alongY;
    const Rect middle{body.min + inset, body.size - 2.0f * inset};
    const float pixels = middle.size.x * frame.xAxis.x * middle.size.y * frame.yAxis.y;
    if (middle.size.x <= 0.0f || middle.size.y <= 0.0f || pixels < kLeastPlainMiddle) {
        AddPiece(frame, element, fill, piece, clip);
        return;
    }
    // The rim and the middle do not overlap, so a translucent box is not blended twice where they
    // meet.
    AddPieceAround(frame, element, piece, middle, clip);
    Piece plain = piece;
    plain.rect = middle;
    plain.mode = Vec2(kModePicture, 0.0f);
    plain.kind = Kind::Plain;
    AddPiece(frame, element, nullptr, plain, clip);
}

void UiBatch::AddPieceAround(const UiFrame& frame, const Rect& element, const Piece& piece, const Rect& core,
                             const UiClip& clip) {
    // Clamping the core to the piece gives empty bands, skipped below, on every side where the
    // core reaches the edge or beyond. The bands above and below take the full width, and left and
    // right only the height between, so no area is drawn twice. No fill is passed on, so callers
    // have to rule out a cut first.
    const Vec2 low = glm::clamp(core.min, piece.rect.min, piece.rect.max());
    const Vec2 high = glm::clamp(core.max(), piece.rect.min, piece.rect.max());
    const Vec2 outerLow = piece.rect.min;
    const Vec2 outerHigh = piece.rect.max();
    const Rect bands[4] = {
        {outerLow, {outerHigh.x - outerLow.x, low.y - outerLow.y}},                // above
        {{outerLow.x, high.y}, {outerHigh.x - outerLow.x, outerHigh.y - high.y}},  // below
        {{outerLow.x, low.y}, {low.x - outerLow.x, high.y - low.y}},               // left
        {{high.x, low.y}, {outerHigh.x - high.x, high.y - low.y}},                 // right
    };
    for (const Rect& band : bands) {
        if (band.size.x <= 0.0f || band.size.y <= 0.0f)
            continue;
        Piece part = piece;
        part.rect = band;
        AddPiece(frame, element, nullptr, part, clip);
    }
}

Rect UiBatch::OpaqueCore(const UiFrame& frame, const Rect& rect, float radius, Color color, const Image* fill,
                         const UiClip& clip) const {
    const bool turned = Turned(frame);
    const bool holed = clip.hole.z > clip.hole.x && clip.hole.w > clip.hole.y;
    const bool cut = fill && fill->fillMethod != Image::FillMethod::None && fill->fillAmount < 1.0f;
    // An empty result means the box may hide nothing: it lets something through, is cut by a fill,
    // is not upright on screen, or has a hole that a single rectangle cannot describe.
    if (color.a < 1.0f || cut || turned || holed)
        return Rect{};
    // Two pixels in from the edge the box is past its smoothed outline; a band inset by the corner
    // radius along one axis keeps clear of the rounded corners.
    const float margin = TwoPixels(frame);
    const Vec2 alongX{radius + margin, margin};
    const Vec2 alongY{margin, radius + margin};
    const Vec2 inset = rect.size.x - 2.0f * alongX.x >= rect.size.y - 2.0f * alongY.y ? alongX : alongY;
    const Rect core{rect.min + inset, rect.size - 2.0f * inset};
    return core.size.x > 0.0f && core.size.y > 0.0f ? core : Rect{};
}

void UiBatch::AddCover(const UiFrame& frame, const Rect& core, const UiClip& clip) {
    // What a material paints is its own affair: it hides nothing.
    if (core.size.x <= 0.0f || core.size.y <= 0.0f || drawn_.empty() || material_)
        return;
    const Vec3 low = frame.Apply(core.min);
    const Vec3 high = frame.Apply(core.max());
    Cover cover;
    // The cover is limited to the clip, because outside it the box paints nothing and what lies
    // below still shows.
    cover.bounds = Vec4(std::max(low.x, clip.inside.x), std::max(low.y, clip.inside.y),
                        std::min(high.x, clip.inside.z), std::min(high.y, clip.inside.w));
    // The cover belongs to the last piece added, so this has to be called straight after the box
    // and before anything else is drawn. Only pieces with a lower index can be hidden by it.
    cover.piece = drawn_.size() - 1;
    if (cover.bounds.z > cover.bounds.x && cover.bounds.w > cover.bounds.y)
        covers_.push_back(cover);
}

namespace {

constexpr std::size_t kMostParts = 24;    ///< a piece cut into more bands than this is drawn whole
constexpr float kWorthCutting = 0.0625f;  ///< share of a piece a cover must hide before it is cut round
constexpr float kLeastCut = 1024.0f;      ///< and the least it must hide, square pixels

// Rectangles that do not meet come out with a maximum below their minimum, which Area counts as
// zero.
Vec4 Meet(const Vec4& a, const Vec4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

float Area(const Vec4& r) {
    return r.z > r.x && r.w > r.y ? (r.z - r.x) * (r.w - r.y) : 0.0f;
}

bool Inside(const Vec4& a, const Vec4& b) {
    return a.x >= b.x && a.y >= b.y && a.z <= b.z && a.w <= b.w;
}

// `part` less `cover`: itself when they do not meet, else up to four bands round the cover.
void Subtract(const Vec4& part, const Vec4& cover, std::vector<Vec4>& out) {
    // For a part of 0 0 100 100 and a cover of 20 30 60 200 the shared area is 20 30 60 100. That
    // leaves 0 0 100 30 above, 0 30 20 100 on the left and 60 30 100 100 on the right; the band
    // below has no area and is skipped.
    const Vec4 shared = Meet(part, cover);
    if (Area(shared) <= 0.0f) {
        out.push_back(part);
        return;
    }
    const Vec4 bands[4] = {
        {part.x, part.y, part.z, shared.y},      // above
        {part.x, shared.w, part.z, part.w},      // below
        {part.x, shared.y, shared.x, shared.w},  // left
        {shared.z, shared.y, part.z, shared.w},  // right
    };
    for (const Vec4& band : bands) {
        if (Area(band) > 0.0f)
            out.push_back(band);
    }
}

}  // namespace

// Cuts a plain rectangle round the covers drawn after it. An empty result means the piece is to be
// drawn as it is, not that it is hidden. This also happens when several covers together leave
// nothing: the piece then goes out whole beneath them.
std::vector<Vec4> UiBatch::VisibleParts(std::size_t index) const {
    const Drawn& piece = drawn_[index];
    // What a material paints is its own affair; it is drawn as it is.
    if (piece.material || piece.vertexCount != 4 || piece.indexCount != 6)
        return {};
    // The corners are expected in FillPolygon's order: top left, top right, bottom right, bottom
    // left. The exact comparison turns away turned or mirrored quads, whose bounds are not the
    // area they paint.
    const UiVertex* corner = &vertices_[piece.firstVertex];
    const Vec3& a = corner[0].position;
    const bool rectangle = corner[1].position.y == a.y && corner[3].position.x == a.x &&
                           corner[2].position.x == corner[1].position.x &&
                           corner[2].position.y == corner[3].position.y && corner[1].position.x > a.x &&
                           corner[3].position.y > a.y;
    // Only a plain colour is cut: it paints every pixel the same however it is split, where a
    // shape's outline, measured along other triangles, could come out a shade apart at its rim.
    const bool plain =
        corner[0].mode.x == kModePicture &&
        std::all_of(corner, corner + 4, [&](const UiVertex& v) { return v.uv == corner[0].uv; });
    if (!rectangle || !plain)
        return {};
    const float area = Area(piece.bounds);
    std::vector<Vec4> parts{piece.bounds};
    std::vector<Vec4> next;
    bool cut = false;
    for (const Cover& cover : covers_) {
        const float hidden = cover.piece > index ? Area(Meet(piece.bounds, cover.bounds)) : 0.0f;
        // Both limits must be met. A piece of 100 x 100 needs 1024 hidden pixels, as a sixteenth
        // of it is only 625; one of 400 x 400 needs 10000. The hidden area is measured against the
        // whole piece, not against what earlier covers left.
        if (hidden < kLeastCut || hidden < kWorthCutting * area)
            continue;
        next.clear();
        for (const Vec4& part : parts)
            Subtract(part, cover.bounds, next);
        // `parts` still holds the result of the covers before this one, so stopping here keeps a
        // correct, only less finely cut, set.
        if (next.size() > kMostParts)
            break;
        parts.swap(next);
        cut = true;
    }
    return cut ? parts : std::vector<Vec4>{};
}

void UiBatch::AddPart(const Drawn& piece, const Vec4& part, std::vector<std::uint32_t>& indices) {
    // A rectangle's values change evenly along its sides, so a corner of the part takes them from
    // the piece's top-left corner and its two sides.
    const UiVertex origin = vertices_[piece.firstVertex];
    const UiVertex right = vertices_[piece.firstVertex + 1];
    const UiVertex down = vertices_[piece.firstVertex + 3];
    const Vec2 span(right.position.x - origin.position.x, down.position.y - origin.position.y);
    // For a piece from x = 100 to 300, a part starting at 150 has tx = 0.25 and takes its values a
    // quarter of the way along the top side. The spans are above zero because VisibleParts accepts
    // only rectangles with positive sides.
    const auto corner = [&](float x, float y) {
        const float tx = (x - origin.position.x) / span.x;
        const float ty = (y - origin.position.y) / span.y;
        UiVertex vertex = origin;
        vertex.position = Vec3(x, y, origin.position.z);
        vertex.uv = origin.uv + (right.uv - origin.uv) * tx + (down.uv - origin.uv) * ty;
        vertex.local = origin.local + (right.local - origin.local) * tx + (down.local - origin.local) * ty;
        return vertex;
    };
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back(corner(part.x, part.y));
    vertices_.push_back(corner(part.z, part.y));
    vertices_.push_back(corner(part.z, part.w));
    vertices_.push_back(corner(part.x, part.w));
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(first + i);
}

UiBatch::Hidden UiBatch::DropHidden() {
    Hidden result;
    if (covers_.empty())
        return result;
    // The old runs are kept until the end, since they own the materials that the pieces only point
    // to.
    std::vector<Run> before;
    before.swap(runs_);
    const auto held = [&before](const Material* material) {
        const auto it = std::find_if(before.begin(), before.end(),
                                     [material](const Run& run) { return run.material.get() == material; });
        return it != before.end() ? it->material : nullptr;
    };
    std::vector<std::uint32_t> kept;
    kept.reserve(indices_.size());
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        Drawn& piece = drawn_[i];
        const bool hidden = std::any_of(covers_.begin(), covers_.end(), [&](const Cover& cover) {
            return cover.piece > i && Inside(piece.bounds, cover.bounds);
        });
        // A piece is dropped only when one single later cover contains it entirely. Its record
        // stays so that the indices in covers_ remain right, and a count of zero makes GroupByKind
        // pass it over.
        if (hidden) {
            ++result.dropped;
            piece.indexCount = 0;
            continue;
        }
        const auto first = static_cast<std::uint32_t>(kept.size());
        const std::vector<Vec4> parts = VisibleParts(i);
        if (parts.empty()) {
            kept.insert(kept.end(), indices_.begin() + piece.firstIndex,
                        indices_.begin() + piece.firstIndex + piece.indexCount);
        } else {
            for (const Vec4& part : parts)
                AddPart(piece, part, kept);
            // The bounds stay those of the uncut piece, so GroupByKind may see a touch where there
            // is none, which only costs some grouping and never the order.
            piece.vertexCount = 0;  // no longer one rectangle
            ++result.cut;
        }
        piece.firstIndex = first;
        piece.indexCount = static_cast<std::uint32_t>(kept.size()) - first;
        // AddToRun takes its material from material_, which is borrowed here for each piece and
        // reset after the loop.
        material_ = piece.material ? held(piece.material) : nullptr;
        AddToRun(piece.firstIndex, piece.indexCount);
    }
    material_.reset();
    indices_.swap(kept);
    return result;
}

namespace {

// Whether two pieces may share a pixel: touching edges count, to be safe.
bool Touch(const Vec4& a, const Vec4& b) {
    return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w;
}

}  // namespace

std::size_t UiBatch::GroupByKind() {
    struct Group {
        // Pieces are listed by their position in drawn_, in drawing order, so pieces that overlap
        // within one group still paint in the right order.
        const Material* material = nullptr;
        Kind kind = Kind::Any;
        bool clipped = false;
        Vec4 bounds{0.0f};  ///< round all its pieces
        std::vector<std::uint32_t> pieces;
    };
    std::vector<Group> groups;
    for (std::uint32_t i = 0; i < drawn_.size(); ++i) {
        const Drawn& piece = drawn_[i];
        if (piece.indexCount == 0)
            continue;
        // It is drawn after the last group with a piece it touches, in the first group of its own
        // kind from there on.
        std::size_t from = 0;
        // Searching from the back finds the last group this piece must not come before; the
        // group's bounds spare most checks of single pieces. With a shape, a glyph on it and a
        // second shape apart from both, the second shape joins the first and two runs remain. If
        // it touched the glyph, it would need a third group after it.
        for (std::size_t g = groups.size(); g-- > 0;) {
            const Group& group = groups[g];
            if (Touch(group.bounds, piece.bounds) &&
                std::any_of(group.pieces.begin(), group.pieces.end(),
                            [&](std::uint32_t j) { return Touch(drawn_[j].bounds, piece.bounds); })) {
                from = g;
                break;
            }
        }
        // Pieces with a material are grouped by that material alone, whatever their kind.
        const Kind kind = piece.material ? Kind::Any : piece.kind;
        std::size_t at = from;
        while (at < groups.size() && (groups[at].material != piece.material || groups[at].kind != kind))
            ++at;
        if (at == groups.size())
            groups.push_back({piece.material, kind, false, piece.bounds, {}});
        Group& group = groups[at];
        group.clipped = group.clipped || piece.clipped;
        group.bounds =
            Vec4(std::min(group.bounds.x, piece.bounds.x), std::min(group.bounds.y, piece.bounds.y),
                 std::max(group.bounds.z, piece.bounds.z), std::max(group.bounds.w, piece.bounds.w));
        group.pieces.push_back(i);
    }

    std::vector<Run> runs;
    runs.reserve(groups.size());
    std::vector<std::uint32_t> sorted;
    sorted.reserve(indices_.size());
    for (const Group& group : groups) {
        Run run;
        run.firstIndex = static_cast<std::uint32_t>(sorted.size());
        if (group.material) {
            // The owning pointer is taken from the old runs, so runs_ may only be replaced after
            // this loop.
            const auto held = std::find_if(runs_.begin(), runs_.end(),
                                           [&](const Run& r) { return r.material.get() == group.material; });
            run.material = held != runs_.end() ? held->material : nullptr;
        }
        run.kind = group.kind;
        run.clipped = group.clipped;
        for (const std::uint32_t i : group.pieces) {
            Drawn& piece = drawn_[i];
            const auto first = static_cast<std::uint32_t>(sorted.size());
            sorted.insert(sorted.end(), indices_.begin() + piece.firstIndex,
                          indices_.begin() + piece.firstIndex + piece.indexCount);
            // The record follows its indices to the new order, or it would point at another
            // piece's triangles after the swap. Vertices are not moved.
            piece.firstIndex = first;
        }
        run.indexCount = static_cast<std::uint32_t>(sorted.size()) - run.firstIndex;
        runs.push_back(std::move(run));
    }
    indices_.swap(sorted);
    runs_.swap(runs);
    return runs_.size();
}

// The rectangles are in the frame's output coordinates, already limited by the clip, and may
// overlap one another.
std::vector<Vec4> UiBatch::OpaqueRects() const {
    std::vector<Vec4> rects;
    rects.reserve(covers_.size());
    for (const Cover& cover : covers_)
        rects.push_back(cover.bounds);
    return rects;
}

void UiBatch::AddShape(const UiFrame& frame, const Rect& rect, const IconAtlas::Shape& shape, Color tint,
                       const Image* fill, const UiClip& clip) {
    const Vec2 half = rect.size * 0.5f;
    const float shortest = std::min(half.x, half.y);
    // A capsule or ring takes half its shorter side as radius. The other two are limited to that,
    // so opposite corners cannot overlap.
    const float radius =
        shape.form == IconAtlas::Shape::Form::RoundedBox || shape.form == IconAtlas::Shape::Form::Button
            ? std::min(shape.radius, shortest)
            : shortest;
    const Vec2 white = atlas_->whiteUv();
    const UvRect whiteUv{white, white};

    // The quad grows by the softness on every side to leave room for the blur, while the shape
    // keeps the body's own size: a 100 x 40 body with softness 6 gets a 112 x 52 quad and half
    // sizes 50 and 20. The radius is limited again because a button's face is lower than the whole
    // rectangle.
    const auto box = [&](const Rect& body, Color color, float softness = 0.0f) {
        Piece piece;
        piece.rect = Rect{body.min - Vec2(softness), body.size + Vec2(2.0f * softness)};
        piece.centre = body.center();
        piece.shape =
            Vec4(body.size * 0.5f, std::min(radius, std::min(body.size.x, body.size.y) * 0.5f), softness);
        piece.mode = Vec2(kModeShape, 0.0f);
        piece.uv = whiteUv;
        piece.color = color;
        piece.kind = Kind::Shape;
        AddBox(frame, rect, fill, piece, clip);
    };

    // The box that fills the whole rectangle: the face, or a button's lip under its face.
    const bool boxed = shape.form != IconAtlas::Shape::Form::Ring;
    // A button's core is judged by its lip, the box that fills the whole rectangle; the face is
    // shorter and moves when pressed.
    const Color under = shape.form == IconAtlas::Shape::Form::Button ? shape.lip : shape.face;
    const Rect core = boxed ? OpaqueCore(frame, rect, radius, Times(under, tint), fill, clip) : Rect{};
    if (shape.shadow) {
        const Rect dropped{rect.min + Vec2(0.0f, kShadowDrop), rect.size};
        const Color shade{0.1f, 0.07f, 0.05f, 0.28f * tint.a};
        if (core.size.x > 0.0f) {
            // The opaque box paints over the middle of its shadow: only the rim that shows is drawn.
            Piece piece;
            piece.rect = Rect{dropped.min - Vec2(kShadowBlur), dropped.size + Vec2(2.0f * kShadowBlur)};
            piece.centre = dropped.center();
            piece.shape =
                Vec4(dropped.size * 0.5f, std::min(radius, std::min(dropped.size.x, dropped.size.y) * 0.5f),
                     kShadowBlur);
            piece.mode = Vec2(kModeShape, 0.0f);
            piece.uv = whiteUv;
            piece.color = shade;
            piece.kind = Kind::Shape;
            AddPieceAround(frame, rect, piece, core, clip);
        } else {
            box(dropped, shade, kShadowBlur);
        }
    }
    switch (shape.form) {
        case IconAtlas::Shape::Form::RoundedBox:
        case IconAtlas::Shape::Form::Capsule:
            box(rect, Times(shape.face, tint));
            AddCover(frame, core, clip);
            break;
        case IconAtlas::Shape::Form::Ring: {
            // A ring goes straight to AddPiece, as AddBox would paint its middle as a solid
            // colour. For the same reason it has no core and adds no cover.
            Piece piece;
            piece.rect = rect;
            piece.centre = rect.center();
            piece.shape = Vec4(half, shortest, 0.0f);
            piece.mode = Vec2(kModeRing, shortest * 0.4f);
            piece.uv = whiteUv;
            piece.color = Times(shape.face, tint);
            piece.kind = Kind::Shape;
            AddPiece(frame, rect, fill, piece, clip);
            break;
        }
        case IconAtlas::Shape::Form::Button: {
            // A thick button: the lip shows below the face; pressed, the face sits down on it.
            const float lip = std::clamp(rect.size.y * 0.12f, 4.0f, 28.0f);
            box(rect, Times(shape.lip, tint));
            // The cover is added between lip and face, so it belongs to the lip and the face drawn
            // after it is not hidden by it.
            AddCover(frame, core, clip);
            const float sink = shape.pressed ? lip * 0.65f : 0.0f;
            box(Rect{rect.min + Vec2(0.0f, sink), rect.size - Vec2(0.0f, lip)}, Times(shape.face, tint));
            break;
        }
    }
}

void UiBatch::AddSprite(const UiFrame& frame, const Rect& rect, std::string_view name, Color color,
                        const Image* fill, const UiClip& clip) {
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f || color.a <= 0.0f)
        return;
    const IconAtlas::Sprite& sprite = icons_->Find(name);
    if (sprite.kind == IconAtlas::Sprite::Kind::Shape) {
        AddShape(frame, rect, sprite.shape, color, fill, clip);
        return;
    }
    Piece piece;
    piece.rect = rect;
    piece.centre = rect.center();
    piece.mode = Vec2(kModePicture, 0.0f);
    piece.color = color;
    // Only an icon has a picture of its own. Everything else here samples the white patch and
    // shows its colour alone; a missing sprite turns magenta but keeps its alpha, so it still
    // fades with the rest.
    if (sprite.kind == IconAtlas::Sprite::Kind::Icon) {
        piece.uv = sprite.uv;
        piece.kind = Kind::Picture;
    } else {
        piece.uv = UvRect{atlas_->whiteUv(), atlas_->whiteUv()};
        piece.kind = Kind::Plain;
        if (sprite.kind == IconAtlas::Sprite::Kind::Missing)
            piece.color = Color{1.0f, 0.0f, 1.0f, color.a};
    }
    AddPiece(frame, rect, fill, piece, clip);
}

void UiBatch::AddImage(const UiFrame& frame, const Rect& rect, const Image& image, float alpha,
                       const UiClip& clip) {
    // The material applies to every piece this image adds, through AddToRun, AddBox and AddCover,
    // and is reset afterwards so that text or the next image does not inherit it.
    material_ = image.material;
    AddSprite(frame, rect, image.sprite,
              Color{image.color.r, image.color.g, image.color.b, image.color.a * alpha}, &image, clip);
    material_.reset();
}

void UiBatch::AddText(const UiFrame& frame, const Rect& rect, const Text& text, float alpha,
                      const UiClip& clip) {
    const TextLayout layout = LayOutText(*font_, text.runs(), rect.size, text.fontSize, text.alignment);
    if (layout.items.empty())
        return;
    const Color color{text.color.r, text.color.g, text.color.b, text.color.a * alpha};
    // Light letters get a soft dark shadow so they stay readable over grass and snow alike.
    const bool light = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b > 0.6f;
    const auto glyphs = [&](Vec2 offset, Color tint) {
        for (const TextLayout::Item& item : layout.items) {
            if (!item.glyph)
                continue;
            Piece piece;
            piece.rect = Rect{rect.min + item.rect.min + offset, item.rect.size};
            piece.mode = Vec2(kModeGlyph, 0.0f);
            piece.uv = item.glyph->uv;
            piece.color = tint;
            piece.kind = Kind::Glyph;
            AddPiece(frame, piece.rect, nullptr, piece, clip);
        }
    };
    // All shadows are drawn before any letter, so a letter's shadow cannot darken its neighbour.
    // The offset is 6 percent of the size after shrinking, so it scales with the text.
    if (light)
        glyphs(Vec2(0.0f, layout.size * 0.06f), Color{0.16f, 0.1f, 0.06f, color.a * 0.45f});
    glyphs(Vec2(0.0f), color);
    // Inline sprites keep their own colours and take only the alpha from the text.
    for (const TextLayout::Item& item : layout.items) {
        if (item.glyph)
            continue;
        AddSprite(frame, Rect{rect.min + item.rect.min, item.rect.size}, item.sprite,
                  Color{1.0f, 1.0f, 1.0f, color.a}, nullptr, clip);
    }
}

}  // namespace engine
