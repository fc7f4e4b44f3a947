#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavSurface;

// Carves its shape out of the walkable mesh while it is live (enable / disable switches it). The
// shape is taken from the transform when it goes live; call Refresh after moving it. Switching is
// cheap: only the tiles under the shape are rebuilt, at the surface's next step. The mesh keeps
// an agent's radius (the surface's agentRadius) clear around the shape.
class NavObstacle : public Component {
public:
    enum class Shape : std::uint8_t { kCylinder, kBox };

    // --- editor data (read when the obstacle goes live or is refreshed) -------------------------
    Shape shape = Shape::kCylinder;
    Vec3 centre{0.0f};    ///< in the object's local space, the middle of the shape
    float radius = 0.5f;  ///< [> 0] cylinder, metres, times the object's largest horizontal scale
    float height = 2.0f;  ///< [> 0] cylinder, metres, times the object's vertical scale
    Vec3 size{1.0f};      ///< [> 0] box, full extents in local space, times the object's scale

    // Re-reads the transform and the shape and carves again if they changed.
    void Refresh();
    // Carved (or about to be, at the surface's next step).
    bool registered() const { return static_cast<bool>(surface_); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSurface;

    // The shape where the transform puts it now.
    NavCarve Footprint() const;

    Handle<NavSurface> surface_;
    NavCarve placed_;        ///< the footprint carved, or waiting to be
    std::uint32_t ref_ = 0;  ///< the tile cache's obstacle reference; 0 while waiting to be added
    int slot_ = -1;          ///< its index in the surface's list while registered, else -1
};

}  // namespace engine
