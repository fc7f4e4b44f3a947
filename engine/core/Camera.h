#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// A perspective view from its transform: forward is +Z. Converts between the world and the screen
// (pixels, origin at the top left). The front end keeps the viewport size current.
class Camera : public Component {
public:
    float fieldOfView = 40.0f;         ///< vertical, degrees [> 0, < 180]
    float nearClip = 0.3f;             ///< [> 0]
    float farClip = 1000.0f;           ///< [> nearClip]
    Vec2 viewport{1080.0f, 1920.0f};   ///< pixels [> 0]
    bool isMain = true;                ///< the scene's main camera while live
    LayerMask eventMask = kAllLayers;  ///< the layers a pointer's rays from this camera can reach

    void OnEnable() override;
    void OnDisable() override;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    // x and y in pixels; z is the distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The ray from the camera through a screen point.
    Ray ScreenPointToRay(const Vec2& screen) const;
    // The world point at `depth` in front of the camera under a screen point.
    Vec3 ScreenToWorldPoint(const Vec2& screen, float depth) const;

private:
    // The view and projection as of the last conversion, kept while the camera and its lens stay
    // as they were, bit for bit: a frame converts many points through one view.
    // Position, rotation, field of view, clip planes and viewport, in that order.
    using Lens = std::array<float, 12>;
    struct Seen {
        Lens lens{};
        Vec3 position{0.0f};
        Vec3 forward{0.0f};
        Mat4 viewProjection{1.0f};
        bool valid = false;
    };
    const Seen& SeenNow() const;

    mutable Seen seen_;
};

}  // namespace engine
