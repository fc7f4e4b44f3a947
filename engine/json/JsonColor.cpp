/*
 * Reads a colour from a JSON array, with errors raised through the field concerned.
 */
#include "engine/json/JsonColor.h"

#include "engine/json/JsonField.h"

namespace engine {

Color ReadColor(const JsonField& json) {
    const std::size_t channels = json.size();
    if (channels != 3 && channels != 4)
        json.Fail("expected [r, g, b] or [r, g, b, a]");
    // The last default is the alpha of a three-element array: [1, 0, 0] becomes 1, 0, 0, 1.
    float values[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < channels; ++i) {
        const JsonField channel = json[i];
        values[i] = channel.As<float>();
        if (values[i] < 0.0f || values[i] > 1.0f)
            channel.Fail("must be within 0 and 1");
    }
    return Color{values[0], values[1], values[2], values[3]};
}

}  // namespace engine
