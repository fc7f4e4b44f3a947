#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider;

// One bit per layer: bit n selects the objects on layer n.
using LayerMask = std::uint32_t;

constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr int kLayerCount = 32;

// The mask of one layer. An object whose layer lies outside 0..31 is on no layer and matches no mask.
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : LayerMask{0};
}

// Whether a query sees trigger volumes. The game probes trigger volumes too, hence the default.
enum class QueryTriggers : std::uint8_t { kInclude, kExclude };

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  ///< any length but zero; queries normalise it
};

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};             ///< unit, pointing out of the surface that was hit
    float distance = 0.0f;         ///< from the ray's origin along its direction [>= 0]
    Collider* collider = nullptr;  ///< valid while the collider lives; keep a Handle to hold on to it
};

// Axis-aligned box in world space.
struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
};

}  // namespace engine
