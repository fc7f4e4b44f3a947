#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// One way of looking at the world: where the camera sits and what it looks at. The rig blends the
// real camera between them.
class VirtualCamera : public Component {
public:
    Handle<GameObject> follow;  ///< the camera keeps `followOffset` from it; its own place when unset
    Handle<GameObject> lookAt;  ///< the camera turns to it; keeps `fixedRotation` when unset
    Vec3 followOffset{0.0f, 20.0f, -16.0f};  ///< world units from the follow target
    Quat fixedRotation = kIdentityRotation;
    // Applied last, along the camera's own axes: +z moves it along its view (closer to what it sees).
    Vec3 cameraOffset{0.0f};
    float orbitDegrees = 0.0f;  ///< turns the follow offset about the vertical axis [0, 360)

    struct Pose {
        Vec3 position{0.0f};
        Quat rotation = kIdentityRotation;
    };
    Pose Evaluate() const;
};

// Drives the real camera on its object: shows one named state (a virtual camera) and blends to
// another when a trigger names it, over the default blend time. Runs in the late tick, after
// everything it follows has moved.
class CameraRig : public Component {
public:
    struct State {
        std::string name;
        Handle<VirtualCamera> camera;
    };

    void OnFirstTick() override;
    void LateTick() override;

    // Blends to the state with that name; unknown names do nothing.
    void SetTrigger(const std::string& state);
    const std::string& currentState() const { return current_; }
    bool blending() const { return blendLeft_ > 0.0; }

    std::vector<State> states;      ///< the first is shown at start
    double defaultBlendTime = 0.5;  ///< seconds [>= 0]

private:
    VirtualCamera* Find(const std::string& name) const;
    void Apply(const VirtualCamera::Pose& pose);

    std::string current_;
    VirtualCamera::Pose from_;
    double blendLeft_ = 0.0;
    double blendLength_ = 0.0;
};

}  // namespace engine
