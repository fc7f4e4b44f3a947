#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Rect.h"

namespace engine {

struct Padding {
    float left = 0.0f;    ///< canvas units [>= 0]
    float right = 0.0f;   ///< [>= 0]
    float top = 0.0f;     ///< [>= 0]
    float bottom = 0.0f;  ///< [>= 0]
};

// Places the active children of its element side by side, left to right in sibling order, inside
// its rectangle less the padding; the row as a whole sits where childAlignment says. It takes
// over the children's anchors (the top-left corner), positions and, where told, sizes. Checked
// every late tick, so that the renderer and the next frame's pointer see the row settled, and
// rebuilt only when its box, its settings or a child (added, removed, switched, resized or moved)
// changed since the last build; call Rebuild to settle it at once after changing children.
class HorizontalLayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0.0f;  ///< between two children, canvas units
    Alignment childAlignment = Alignment::UpperLeft;
    bool controlChildWidth = false;   ///< children share the inner width equally, less spacing
    bool controlChildHeight = false;  ///< children take the inner height

    void Rebuild();
    void LateTick() override;

private:
    // What a build read and left behind; the same again means the row already stands.
    struct Built {
        Rect box;
        Padding padding;
        float spacing = 0.0f;
        Alignment childAlignment = Alignment::UpperLeft;
        bool controlChildWidth = false;
        bool controlChildHeight = false;
        struct Child {
            const Component* element = nullptr;  ///< its RectTransform, null for a child without
            bool active = false;
            Vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
            bool operator==(const Child&) const = default;
        };
        std::vector<Child> children;
        bool valid = false;
    };

    void Read(Built& into) const;
    bool Matches(const Built& now) const;

    Built built_;
    Built seen_;  ///< scratch of the late tick, kept to reuse its memory
};

}  // namespace engine
