#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips everything below it to its rectangle, for drawing and for the pointer alike: an entry
// scrolled out of a list can be neither seen nor pressed. Inverted, it cuts its rectangle out
// instead: what lies below shows, and takes the pointer, only outside it (a spotlight's hole
// that lets a tap through to the one button it shows).
class RectMask : public Component {
public:
    bool inverted = false;
};

}  // namespace engine
