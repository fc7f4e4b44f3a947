#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

namespace engine {
class Animator;
}

namespace content {

// The joint angles of one moment of a villager's body, in degrees about the joint's x axis
// (negative swings a limb forward and up).
struct VillagerPose {
    float leftArm = 0.0f;
    float rightArm = 0.0f;
    float leftLeg = 0.0f;
    float rightLeg = 0.0f;
    float lean = 0.0f;   ///< the trunk's tilt forward
    float twist = 0.0f;  ///< the trunk's turn about the vertical, into a stroke
    float bob = 0.0f;    ///< the trunk's rise, model units
};

// A stride: `cycle` is the walk state's normalised time (one stride per pass, so SpeedMultiplier
// quickens it); `stride` in [0, 1] is the "Velocity" parameter and sets how far the limbs swing.
VillagerPose WalkPose(double cycle, float stride);
// One chop or pick: `time` in [0, 1] through the stroke, with the blow landing exactly at
// `hitTime`, where the harvest's hit is counted: a slow wind-up over the head, a fast swing
// down, a recovery.
VillagerPose StrokePose(double time, float hitTime);
// Standing: a slow breath, so a waiting villager is not a statue.
VillagerPose IdlePose(double cycle);

// Poses one villager skin's body from its animator each frame: the walk, the strokes and idling
// are read off the state playing and its normalised time, so the blow seen is the hit counted.
class VillagerBodyAnimation : public engine::Component {
public:
    static constexpr float kStrikeAngle = -55.0f;   ///< the arm at the blow: forward, below level
    static constexpr float kWindUpAngle = -200.0f;  ///< the arm raised over the head, a little back

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> body;  ///< held upright whatever way the villager is tipped
    engine::Handle<engine::GameObject> trunk;
    engine::Handle<engine::GameObject> leftArm, rightArm, leftLeg, rightLeg;

    void LateTick() override;
    void Apply(const VillagerPose& pose);
    const VillagerPose& shown() const { return shown_; }

private:
    VillagerPose shown_;
};

// The shared meshes of villager bodies, built once for the whole world.
struct VillagerMeshes {
    VillagerMeshes();
    std::vector<std::shared_ptr<const engine::Mesh>> trunks;  ///< one per look [not empty]
    std::shared_ptr<const engine::Mesh> arm, leg, axe, pickaxe;
};

// Builds a moving body under `skin` (a VillagerCharacterSkin's object) in look number `look`,
// hangs its right-hand point from the right arm, and dresses the hand tools under `tools`.
void DressVillagerSkin(engine::GameObject& skin, engine::GameObject* tools, std::size_t look,
                       const VillagerMeshes& meshes, float scale);

}  // namespace content
