/*
 * Fills a table of named sprites once, in the constructor, and answers lookups from it afterwards.
 * Icon designs are painted into the shared atlas and remembered by their texture rectangle, while
 * shapes take no atlas space and are stored as a description of form, radius and colours. Find
 * falls back to a plain or a missing sprite, so it returns something to draw for any name. Frame
 * answers for painted icons alone and stays silent about the rest.
 */
#include "engine/render/IconAtlas.h"

#include <cstdio>
#include <utility>

#include "engine/render/Icon.h"

namespace engine {
namespace {

constexpr int kIconPixels = 96;  ///< drawn size of one icon; shown from about 24 px up to 150
constexpr int kIconPadding = 6;
// The neutral face: multiplied by an Image's colour, it shows exactly that colour.
const Color kWhite = Hex(0xffffff);

// Leaves lip and pressed at their defaults; Button sets them afterwards.
IconAtlas::Shape Look(IconAtlas::Shape::Form form, float radius, bool shadow, Color face) {
    IconAtlas::Shape shape;
    shape.form = form;
    shape.radius = radius;
    shape.shadow = shadow;
    shape.face = face;
    return shape;
}

IconAtlas::Shape Box(float radius, bool shadow, Color face = kWhite) {
    return Look(IconAtlas::Shape::Form::RoundedBox, radius, shadow, face);
}

// The radius is passed as 0 because a capsule's rounding follows from its rectangle, not from this
// field.
IconAtlas::Shape Round(bool shadow, Color face = kWhite) {
    return Look(IconAtlas::Shape::Form::Capsule, 0.0f, shadow, face);
}

// The pressed form keeps the radius, colours and shadow of the resting one, so only the face's
// position tells them apart.
IconAtlas::Shape Button(Color face, Color lip, bool pressed) {
    IconAtlas::Shape shape = Look(IconAtlas::Shape::Form::Button, 36.0f, true, face);
    shape.lip = lip;
    shape.pressed = pressed;
    return shape;
}

}  // namespace

// Designs are painted in the order given, which decides who gets a place when space runs out.
// Shapes come after them, so a design that shares a shape's name ends up as the shape.
IconAtlas::IconAtlas(UiAtlas& atlas, std::span<const IconDesign> designs) {
    plain_.kind = Sprite::Kind::Plain;
    missing_.kind = Sprite::Kind::Missing;
    for (const IconDesign& design : designs) {
        const std::optional<UiAtlas::Region> region = atlas.Allocate(kIconPixels, kIconPixels, kIconPadding);
        if (!region)
            break;  // the atlas is sized for these icons; a full one shows the rest as missing
        design.draw().Paint(atlas, *region);
        // Two designs of one name share this entry: both are painted, and the later one's
        // rectangle is kept.
        Sprite& sprite = sprites_[design.name];
        sprite.kind = Sprite::Kind::Icon;
        sprite.uv = atlas.Uv(*region);
    }

    // Keeps the name in the same table as the icons, so Find and Has need not tell them apart.
    const auto shape = [&](const std::string& name, Shape look) {
        Sprite& sprite = sprites_[name];
        sprite.kind = Sprite::Kind::Shape;
        sprite.shape = look;
    };
    shape("Panel", Box(24.0f, true));
    shape("PanelRound", Box(48.0f, true));
    shape("PanelFlat", Box(24.0f, false));
    shape("PanelRoundFlat", Box(48.0f, false));
    shape("Pill", Round(true));
    shape("PillFlat", Round(false));
    shape("Circle", Round(true));
    shape("CircleFlat", Round(false));
    // Its see-through look is the face's own alpha of 0.45, which an Image's colour then
    // multiplies.
    shape("ProgressRing", Look(Shape::Form::Ring, 0.0f, false, Color{0.1f, 0.08f, 0.06f, 0.45f}));
    shape("ProgressFill", Round(false, Hex(0x8ce06a)));

    const std::pair<const char*, std::pair<Color, Color>> buttons[] = {
        {"Green", {Hex(0x6fd156), Hex(0x3e9a36)}}, {"Grey", {Hex(0xb9bec6), Hex(0x7d838c)}},
        {"Blue", {Hex(0x4fa9ef), Hex(0x2a72b8)}},  {"Orange", {Hex(0xffa23d), Hex(0xc96a1c)}},
        {"Red", {Hex(0xf0574b), Hex(0xab2f27)}},   {"Yellow", {Hex(0xffd54d), Hex(0xcf9a1e)}},
        {"White", {Hex(0xfdfaf4), Hex(0xc9bfae)}},
    };
    // Each row gives two names: "Green" becomes ButtonGreen and ButtonGreenPressed, with the first
    // colour as face and the second as lip.
    for (const auto& [colour, look] : buttons) {
        shape(std::string("Button") + colour, Button(look.first, look.second, false));
        shape(std::string("Button") + colour + "Pressed", Button(look.first, look.second, true));
    }
    // These are copies under a second name, made after the loop because at() throws for a name
    // that is not yet in the table.
    sprites_["BuyButton"] = sprites_.at("ButtonGreen");
    sprites_["BuyButtonPressed"] = sprites_.at("ButtonGreenPressed");
    sprites_["BuyButtonLocked"] = sprites_.at("ButtonGrey");
    sprites_["BuyButtonLockedPressed"] = sprites_.at("ButtonGreyPressed");
}

// The reference lasts as long as the atlas object, since the table does not change after
// construction.
const IconAtlas::Sprite& IconAtlas::Find(std::string_view name) const {
    if (name.empty())
        return plain_;
    const auto found = sprites_.find(std::string(name));
    if (found != sprites_.end())
        return found->second;
    // insert reports true only for a name not seen before, so a sprite asked for every frame does
    // not flood the log.
    if (warned_.insert(std::string(name)).second)
        std::fprintf(stderr, "hearthold: no sprite named \"%.*s\"; drawn as a magenta box\n",
                     static_cast<int>(name.size()), name.data());
    return missing_;
}

// Looks in the table directly rather than through Find, so an unknown name gives an empty result
// without a warning.
std::optional<SpriteFrame> IconAtlas::Frame(std::string_view name) const {
    const auto it = sprites_.find(std::string(name));
    if (it == sprites_.end() || it->second.kind != Sprite::Kind::Icon)
        return std::nullopt;
    const Vec2 texture(static_cast<float>(UiAtlas::kSize));
    const UvRect& uv = it->second.uv;
    // Scales from texture fractions to texels: on a texture 1000 wide, u from 0.2 to 0.3 would
    // start at 200 and be 100 wide.
    return SpriteFrame{uv.min * texture, (uv.max - uv.min) * texture, texture};
}

}  // namespace engine
