#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Dresses the world's objects in the procedural low-poly models until the game's own look pieces
// exist: trees and stones by their visual stages (so a harvested tree turns into a stump), each
// building site as a site until built and as its kind afterwards, the fire by its level, each
// villager's skins in their own colours. Also
// lays the ground and, if the scene has no camera, places one about 50° above the fire. New
// objects (rings of trees made later) are dressed the frame they appear.
class WorldLook : public engine::Component {
public:
    static constexpr float kCameraPitch = 50.0f;     ///< degrees above the ground
    static constexpr float kCameraDistance = 42.0f;  ///< from the fire, world units [> 0]
    static constexpr float kGroundRadius = 160.0f;   ///< past every ring, so the fog has ground to cover
    static constexpr float kVillagerScale = 1.25f;   ///< big enough to read from the camera's height

    void OnCreate() override;
    void LateTick() override;

private:
    struct Meshes;

    void Dress();
    void DressHarvestables();
    void DressBuildings();
    void DressVillagers();
    void PlaceCamera(const engine::Vec3& fire);
    // A child of `part` that carries the look, so the game's own transforms stay untouched.
    void Wear(engine::GameObject& part, const std::shared_ptr<const engine::Mesh>& mesh, float scale,
              float shadowRadius, float turnDegrees = 0.0f);
    static void Glow(engine::GameObject& part);

    std::shared_ptr<const Meshes> meshes_;
    std::size_t dressedObjects_ = 0;  ///< the scene's object count when last dressed
    bool cameraPlaced_ = false;
};

}  // namespace content
