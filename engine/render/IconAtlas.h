#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/UiAtlas.h"
#include "engine/ui/SpriteSheet.h"

namespace engine {

struct IconDesign;

// The sprites an Image (or a `<sprite name="...">` tag in a Text) can name. Names are case
// sensitive. Every sprite is multiplied by the Image's colour, so white (the default) shows it as
// drawn and any other colour tints it.
//
// Icons: pictures painted into the atlas from the designs the game hands in, bold and outlined so
// they read at 24 px (the game's are listed in content/IconDesigns.h). They keep their proportions'
// design square; give them a square rectangle.
//
// Shapes: drawn exactly at any size from their outline (no stretching, crisp corners), filling
// the Image's whole rectangle.
//   Panel, PanelRound     rounded box, corner radius 24 / 48 canvas units, soft drop shadow
//   Pill                  rounded box with fully round ends (radius half the shorter side), shadow
//   Circle                round, with a shadow (the same shape as Pill: give it a square)
//   PanelFlat, PanelRoundFlat, PillFlat, CircleFlat   the same without the shadow
//   ProgressRing          a dark see-through ring, thickness a fifth of the shorter side
//   ProgressFill          a green flat circle, meant for radial fills inside ProgressRing
//   Button<Colour>, Button<Colour>Pressed   a thick button: a rounded face on a darker lip, with a
//                         shadow; the pressed face sits down on its lip. Colours: Green, Grey,
//                         Blue, Orange, Red, Yellow, White. BuyButton = ButtonGreen,
//                         BuyButtonLocked = ButtonGrey (and their Pressed forms).
//   An empty sprite name draws a plain rectangle of the Image's colour.
//
// Fills (Image::fillMethod) cut any sprite: horizontal from the left, vertical from the bottom,
// radial clockwise from twelve o'clock, and the outline shapes stay whole where they show.
// A name not listed here draws a magenta box and prints one warning line the first time.
class IconAtlas : public SpriteSheet {
public:
    struct Shape {
        enum class Form : std::uint8_t { RoundedBox, Capsule, Ring, Button };
        Form form = Form::RoundedBox;
        float radius = 0.0f;  ///< RoundedBox, Button: corner radius in canvas units [>= 0]
        bool shadow = false;
        bool pressed = false;  ///< Button: the face pushed down onto its lip
        Color face;            ///< the shape's colour before the Image's tint
        Color lip;             ///< Button: the edge showing below the face
    };
    struct Sprite {
        enum class Kind : std::uint8_t { Plain, Icon, Shape, Missing };
        Kind kind = Kind::Plain;
        UvRect uv;  ///< Icon
        Shape shape;
    };

    // Paints every design into `atlas`.
    IconAtlas(UiAtlas& atlas, std::span<const IconDesign> designs);

    // The sprite of a name; Missing (with one warning line per name) for an unknown one.
    const Sprite& Find(std::string_view name) const;
    bool Has(std::string_view name) const { return sprites_.contains(std::string(name)); }
    // Icons only: shapes and plain colours have no picture in the atlas.
    std::optional<SpriteFrame> Frame(std::string_view name) const override;

private:
    std::unordered_map<std::string, Sprite> sprites_;
    Sprite plain_;
    Sprite missing_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
