/*
 * Registers an obstacle with its scene's surface while enabled, and measures the shape to carve
 * from the transform. The surface decides when the carving happens.
 */
#include "engine/nav/NavObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSurface.h"

namespace engine {

void NavObstacle::OnEnable() {
    if (NavSurface* surface = NavSurface::Of(scene()))
        surface->AddObstacle(*this);
}

void NavObstacle::OnDisable() {
    // A closing scene takes the walkable mesh with it: nothing is cleared from it one by one.
    if (NavSurface* surface = surface_.get(); surface && !scene().closing())
        surface->RemoveObstacle(*this);
    surface_.Reset();
    slot_ = -1;
    ref_ = 0;
}

void NavObstacle::Refresh() {
    if (NavSurface* surface = surface_.get())
        surface->MoveObstacle(*this);
}

NavCarve NavObstacle::Footprint() const {
    const Transform& t = transform();
    // Mirrored objects have negative scale; the sizes must stay positive.
    const Vec3 scale = glm::abs(t.lossyScale());
    const Vec3 forward = t.rotation() * Vec3(0, 0, 1);
    NavCarve carve;
    carve.centre = t.TransformPoint(centre);
    // Only the turn about the vertical axis is kept, 0 facing +Z.
    carve.yawRadians = std::atan2(forward.x, forward.z);
    carve.cylinder = shape == Shape::kCylinder;
    if (carve.cylinder) {
        const float r = radius * std::max(scale.x, scale.z);
        const float h = height * scale.y;
        // Moves the centre to the base, as CarveBounds expects: height 2 at scale 1.5 lowers it by
        // 1.5.
        carve.centre.y -= 0.5f * h;
        carve.halfExtents = Vec3(r, 0.5f * h, r);
    } else {
        carve.halfExtents = 0.5f * size * scale;
    }
    return carve;
}

}  // namespace engine
