#pragma once

#include "engine/core/Math.h"

namespace engine {

class JsonField;

// A colour written [r, g, b] or [r, g, b, a], each channel within 0 and 1 (alpha 1 when left out).
// Anything else fails through the field, naming it.
Color ReadColor(const JsonField& json);

}  // namespace engine
