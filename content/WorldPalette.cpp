/*
 * Builds a world's colours by starting from the defaults of WorldPalette and replacing what the
 * JSON gives, so a member left out keeps its default. Each colour passes through ReadColor, which
 * reports a wrong size or range on the field at fault.
 */
#include "content/WorldPalette.h"

#include "engine/json/JsonField.h"

namespace content {
namespace {

engine::Color ReadColor(const engine::JsonField& field) {
    if (field.size() != 3)
        field.Fail("expected [r, g, b]");
    engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
    float* channels[] = {&color.r, &color.g, &color.b};
    for (std::size_t i = 0; i < 3; ++i) {
        *channels[i] = field[i].AtLeast(0.0f);
        if (*channels[i] > 1.0f)
            field[i].Fail("must be <= 1");
    }
    return color;
}

}  // namespace

WorldPalette WorldPalette::FromJson(const engine::JsonField& json) {
    WorldPalette palette;
    if (const auto ground = json.Find("ground"))
        palette.ground = ReadColor(*ground);
    if (const std::optional<engine::JsonField> leaves = json.Find("leaves")) {
        // Once given, the list must cover all four kinds; a short one is an error and doesn't fall
        // back to the greens.
        if (leaves->size() != palette.leaves.size())
            leaves->Fail("expected " + std::to_string(palette.leaves.size()) +
                         " colours, one per kind of tree");
        for (std::size_t i = 0; i < palette.leaves.size(); ++i)
            palette.leaves[i] = ReadColor((*leaves)[i]);
    }
    if (const auto rock = json.Find("rock"))
        palette.rock = ReadColor(*rock);
    palette.snowOutside = json.Or("snowOutside", true);
    return palette;
}

}  // namespace content
