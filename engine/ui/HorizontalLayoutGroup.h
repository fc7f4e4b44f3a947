#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"

namespace engine {

struct Padding {
    float left = 0.0f;    ///< canvas units [>= 0]
    float right = 0.0f;   ///< [>= 0]
    float top = 0.0f;     ///< [>= 0]
    float bottom = 0.0f;  ///< [>= 0]
};

// Places the active children of its element side by side, left to right in sibling order, inside
// its rectangle less the padding; the row as a whole sits where childAlignment says. It takes
// over the children's anchors (the top-left corner), positions and, where told, sizes. Runs every
// late tick, so that the renderer and the next frame's pointer see the row settled; call Rebuild
// to settle it at once after changing children.
class HorizontalLayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0.0f;  ///< between two children, canvas units
    Alignment childAlignment = Alignment::UpperLeft;
    bool controlChildWidth = false;   ///< children share the inner width equally, less spacing
    bool controlChildHeight = false;  ///< children take the inner height

    void Rebuild();
    void LateTick() override { Rebuild(); }
};

}  // namespace engine
