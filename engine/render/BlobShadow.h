#pragma once

#include "engine/render/Mesh.h"

namespace engine {

// The soft disc the scene renderer lays under everything that casts a shadow: a unit disc, opaque
// in the middle, clear at the rim.
Mesh BlobShadow();

}  // namespace engine
