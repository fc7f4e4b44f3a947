#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A piece of a text as the renderer lays it out: characters, or an inline icon.
struct TextRun {
    enum class Kind : std::uint8_t { Characters, Sprite };
    Kind kind = Kind::Characters;
    std::string value;  ///< the characters, or the sprite's name
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits `<sprite name="Coin">` tags (quotes single, double or none) out of the characters around
// them. Anything else in angle brackets, a tag without a name or one left open, is kept as it
// stands: a stray '<' in a label must still show.
std::vector<TextRun> ParseTextRuns(std::string_view text);

// A label. Not a raycast target unless told: a label drifting over the map must not swallow a
// tap, and a label on a button hands the pointer to the button's image below anyway.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::vector<TextRun>& runs() const { return runs_; }

    float fontSize = 36.0f;  ///< line height in canvas units [> 0]
    Alignment alignment = Alignment::MiddleCenter;

private:
    std::string text_;
    std::vector<TextRun> runs_;
};

}  // namespace engine
