#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One corner of a triangle. Every triangle owns its three corners, so the normal is the face's and
// the low-poly facets read as flat planes of light.
struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};                          ///< unit length
    std::array<std::uint8_t, 4> color{255, 255, 255, 255};  ///< linear RGBA; alpha fades blob shadows
};

// A triangle list in the object's own space, kept on the CPU; the renderer uploads it once.
struct Mesh {
    std::vector<Vertex> vertices;  ///< three per triangle [size % 3 == 0]

    std::size_t triangleCount() const { return vertices.size() / 3; }
};

}  // namespace engine
