#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Something the renderer draws in an element's rectangle. Only graphics can be hit by the
// pointer, and only those marked as raycast targets.
class Graphic : public Component {
public:
    Color color;                ///< multiplied with the groups' alpha when drawn
    bool raycastTarget = true;  ///< takes the pointer (and hides what lies below from it)
};

}  // namespace engine
