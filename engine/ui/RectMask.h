#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips everything below it to its rectangle, for drawing and for the pointer alike: an entry
// scrolled out of a list can be neither seen nor pressed.
class RectMask : public Component {};

}  // namespace engine
