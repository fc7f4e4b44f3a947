#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class ParticleEmitter;
struct ParticleSettings;
class Transform;
}  // namespace engine

namespace game {
class BuildingElement;
class FireplaceController;
}  // namespace game

namespace content {

class ForestLook;
class ParticlePlayer;

// Dresses the world's objects in the procedural low-poly models: trees and stones through one
// ForestLook that draws their visual stages (so a harvested tree turns into a stump), snow outside
// the fire and grass inside it, with chips on every hit; each building site as a site (with work props while
// it is built) and as its kind at each level afterwards, its marker and its confetti and coins; the fire by
// its level, flickering, with embers and a warm glow round the hearth; each villager's skins as moving
// bodies; each pick-up as its tool or reward over a glow. Also lays the ground and, if the scene has no
// camera, places one about 50° above the fire. New objects (rings of trees made later) are dressed the frame
// they appear.
class WorldLook : public engine::Component {
public:
    static constexpr float kCameraPitch = 50.0f;      ///< degrees above the ground
    static constexpr float kCameraDistance = 42.0f;   ///< from the fire, world units [> 0]
    static constexpr float kGroundRadius = 160.0f;    ///< past every ring, so the fog has ground to cover
    static constexpr float kVillagerScale = 1.25f;    ///< big enough to read from the camera's height
    static constexpr float kHearthGlowRadius = 6.0f;  ///< warm light on the ground round the fire

    void OnCreate() override;
    void LateTick() override;

private:
    struct Meshes;
    struct PaletteMeshes;

    void Dress();
    // Switches to the colours of the current world when it is another one than last dressed.
    void FollowWorldPalette();
    void DressHarvestables();
    void DressBuildings();
    void DressMarker(game::BuildingElement& building);
    void DressConfetti(game::BuildingElement& building);
    void DressFire(game::FireplaceController& fire);
    void DressVillagers();
    void PlaceCamera(const engine::Vec3& fire);
    // A child of `part` that carries the look, so the game's own transforms stay untouched; null
    // when `part` is dressed already.
    engine::GameObject* Wear(engine::GameObject& part, const std::shared_ptr<const engine::Mesh>& mesh,
                             float scale, float shadowRadius, float turnDegrees = 0.0f);
    // One emitter per kind of effect, under the look itself, made on first use.
    engine::ParticleEmitter& SharedEmitter(const char* name, const std::shared_ptr<const engine::Mesh>& mesh,
                                           const engine::ParticleSettings& settings);
    static void Glow(engine::GameObject& part);
    // The one look that draws every harvestable, under the look itself, in the current colours.
    ForestLook& Forest();
    // The hit effect every harvestable of a kind shares: `lift` above its foot.
    ParticlePlayer& SharedPlayer(const char* name, engine::ParticleEmitter& emitter, float lift);

    std::shared_ptr<const Meshes> meshes_;
    std::shared_ptr<const PaletteMeshes> palette_;
    std::shared_ptr<const PaletteMeshes> forestPalette_;  ///< the colours the forest look was given
    int paletteWorld_ = -1;           ///< the world whose colours palette_ holds; -1 before the first
    std::size_t dressedObjects_ = 0;  ///< the scene's object count when last dressed
    bool cameraPlaced_ = false;
};

}  // namespace content
