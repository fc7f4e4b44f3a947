#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/IconAtlas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

class Image;
class Material;

// One corner of an interface quad, as the ui shaders read it.
struct UiVertex {
    Vec3 position{0.0f};  ///< framebuffer pixels (y down, z 0), or the world for a world-space canvas
    Vec2 uv{0.0f};
    Vec2 local{0.0f};  ///< shapes: from the shape's centre, element units
    Vec4 shape{0.0f};  ///< shapes: half width, half height, corner radius, edge softness
    Vec2 mode{0.0f};   ///< what to draw (see ui.frag) and a ring's thickness
    Vec4 clip{0.0f};   ///< drawn only inside: min x, min y, max x, max y in framebuffer pixels
    Vec4 hole{0.0f};   ///< drawn only outside; an empty rectangle cuts nothing
    std::uint8_t color[4] = {255, 255, 255, 255};
};

// Where an element's local space lands: a local point p goes to origin + xAxis p.x + yAxis p.y.
struct UiFrame {
    Vec3 origin{0.0f};
    Vec3 xAxis{1.0f, 0.0f, 0.0f};
    Vec3 yAxis{0.0f, 1.0f, 0.0f};

    Vec3 Apply(Vec2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
};

// The pixels an element may cover: the masks above it.
struct UiClip {
    static constexpr float kOpen = 1e9f;
    Vec4 inside{-kOpen, -kOpen, kOpen, kOpen};
    Vec4 hole{0.0f};  ///< an inverted mask's rectangle; empty cuts nothing
};

// A text broken into lines and placed in its box: what will be drawn, in the box's units.
struct TextLayout {
    struct Item {
        const FontAtlas::Glyph* glyph = nullptr;  ///< null for an inline sprite
        std::string sprite;
        Rect rect;  ///< from the box's top-left corner
    };
    float size = 0.0f;  ///< the line height used: the Text's, or less where it had to shrink to fit
    int lines = 0;
    std::vector<Item> items;
};

// Lays `runs` out in a box: lines break at '\n' and, between words, where the box is full; the
// block sits in the box as `alignment` says. A word wider than the box, or lines that overflow
// its height, shrink the whole text (down to half its size) rather than spill out.
TextLayout LayOutText(const FontAtlas& font, const std::vector<TextRun>& runs, Vec2 box, float fontSize,
                      Alignment alignment);

// Interface geometry of one frame, gathered on the CPU for a single upload: every quad of every
// element, in the order they are added, which is the order they are drawn. The index list falls
// into runs, each drawn in one call: pieces without a material share a run until an image with a
// material of its own comes between them.
class UiBatch {
public:
    // Which of the interface's programs a piece needs: Any is the one for every kind, the others
    // do one kind's work alone.
    enum class Kind : std::uint8_t { Any, Plain, Picture, Glyph, Shape };

    struct Run {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::shared_ptr<const Material> material;  ///< none: the interface's own program
        Kind kind = Kind::Any;                     ///< without a material
        bool clipped = true;                       ///< false: every piece lies inside its clip
    };

    static constexpr float kShadowDrop = 8.0f;   ///< a shape's shadow falls this far, element units
    static constexpr float kShadowBlur = 14.0f;  ///< and is this soft

    UiBatch(const UiAtlas& atlas, const IconAtlas& icons, const FontAtlas& font)
        : atlas_(&atlas), icons_(&icons), font_(&font) {}

    void Clear();
    void AddImage(const UiFrame& frame, const Rect& rect, const Image& image, float alpha,
                  const UiClip& clip);
    void AddText(const UiFrame& frame, const Rect& rect, const Text& text, float alpha, const UiClip& clip);

    // What DropHidden took out: pieces left out whole, and pieces cut down to what shows.
    struct Hidden {
        std::size_t dropped = 0;
        std::size_t cut = 0;
    };
    // Takes out what an opaque box drawn later paints over, so that a full-screen panel costs the
    // pixels of the panel and not those of everything under it as well: a piece it covers whole
    // goes, and a plain rectangle it covers in good part (a dim behind a panel, a panel behind
    // its rows) is cut down to the bands round the box. Only for a batch in framebuffer pixels
    // (the screen's).
    Hidden DropHidden();

    // Gathers the pieces into runs of one kind each, so that each run is drawn by the program
    // for its kind alone: a piece moves past those it does not touch (framebuffer pixels), never
    // past one it does, so the picture stays the same. Only for a batch in framebuffer pixels.
    // Returns the number of runs.
    std::size_t GroupByKind();

    // Rectangles (framebuffer pixels: min x, min y, max x, max y) that the batch paints fully
    // opaque: nothing drawn before it shows there.
    std::vector<Vec4> OpaqueRects() const;

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Run>& runs() const { return runs_; }
    bool empty() const { return indices_.empty(); }

private:
    struct Piece;
    // Where one piece's triangles lie in the index list and the pixels they may touch.
    struct Drawn {
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        Vec4 bounds{0.0f};  ///< min x, min y, max x, max y
        const Material* material = nullptr;
        Kind kind = Kind::Any;
        bool clipped = true;  ///< may reach past its clip or into its hole
    };
    // A rectangle every pixel of which a piece paints fully opaque: what lay under it is gone.
    struct Cover {
        Vec4 bounds{0.0f};
        std::size_t piece = 0;  ///< the covering piece; those before it are hidden inside
    };
    // The part of a box that an opaque shape paints at full strength, element units; empty when
    // the shape is see-through, cut by a fill, turned or clipped by a hole.
    Rect OpaqueCore(const UiFrame& frame, const Rect& rect, float radius, Color color, const Image* fill,
                    const UiClip& clip) const;
    void AddCover(const UiFrame& frame, const Rect& core, const UiClip& clip);
    // Puts the indices just added for the last piece into the run of its material.
    void AddToRun(std::uint32_t firstIndex, std::uint32_t indexCount);
    // The parts of `piece` that the covers after it leave showing, when it is a plain rectangle
    // worth cutting; empty when it is to be drawn as it is.
    std::vector<Vec4> VisibleParts(std::size_t piece) const;
    // Appends a quad over `part` of a rectangular piece, its corners' values found along it.
    void AddPart(const Drawn& piece, const Vec4& part, std::vector<std::uint32_t>& indices);
    // The piece less a rectangle of it that something opaque will paint over: up to four bands.
    void AddPieceAround(const UiFrame& frame, const Rect& element, const Piece& piece, const Rect& core,
                        const UiClip& clip);
    void AddPiece(const UiFrame& frame, const Rect& element, const Image* fill, const Piece& piece,
                  const UiClip& clip);
    // A shape's box: a large one as a plain colour over the middle, where its outline is far,
    // and the shape's own work only in the bands round it.
    void AddBox(const UiFrame& frame, const Rect& element, const Image* fill, const Piece& piece,
                const UiClip& clip);
    void AddSprite(const UiFrame& frame, const Rect& rect, std::string_view name, Color color,
                   const Image* fill, const UiClip& clip);
    void AddShape(const UiFrame& frame, const Rect& rect, const IconAtlas::Shape& shape, Color tint,
                  const Image* fill, const UiClip& clip);

    const UiAtlas* atlas_;
    const IconAtlas* icons_;
    const FontAtlas* font_;
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Drawn> drawn_;
    std::vector<Cover> covers_;
    std::vector<Run> runs_;
    std::shared_ptr<const Material> material_;  ///< of the image being added
    std::vector<Vec2> polygon_;                 ///< scratch
};

}  // namespace engine
