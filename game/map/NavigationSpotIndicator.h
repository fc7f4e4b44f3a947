#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/map/MapPorts.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class Text;
class Transform;
}  // namespace engine

namespace game {

class HarvestableObject;

// One resource's count beside the spot; hidden while there is none.
class NavigationSpotResourceCanvas : public engine::Component {
public:
    engine::Handle<engine::Text> resourceCountText;

    void SetValue(int value);
};

// The spot under the finger while a villager's card is dragged over the map: it lights up when
// harvestables are in reach, counts the Wood and Stone around it, estimates how long the villager
// would take to walk there and harvest them, warns of a missing tool, and makes the counted trees
// and stones glow. Purely informative: nothing in the game changes until the card is dropped.
class NavigationSpotIndicator : public engine::Component {
public:
    static NavigationSpotIndicator* Instance;

    static constexpr std::size_t kColliderBuffer = 10;  ///< harvestables considered in reach, at most
    static constexpr float kRimGlow = 2.0f;
    static constexpr double kGlowInSeconds = 0.25;
    static constexpr double kGlowOutSeconds = 0.15;

    // --- editor data --------------------------------------------------------------------------
    engine::Handle<engine::GameObject> axeToolWarningCanvas;
    engine::Handle<engine::GameObject> pickaxeToolWarningCanvas;
    engine::Handle<engine::GameObject> resourceInfoCanvas;  ///< the counts and the time estimate
    engine::LayerMask resourceLayer = engine::kAllLayers;
    engine::Handle<engine::GameObject> spotRend;  ///< the disc, scaled to the reach
    float radius = 2.5f;                          ///< reach of the spot [> 0]
    engine::Handle<NavigationSpotResourceCanvas> stoneCanvas;
    engine::Handle<NavigationSpotResourceCanvas> woodCanvas;
    engine::Handle<engine::Text> timerCountText;
    engine::Handle<engine::MeshRenderer> targetSpotRenderer;  ///< its colour shows the state
    engine::Color target_OutOfArea_Color{0.55f, 0.62f, 0.75f, 0.55f};
    engine::Color target_Nothing_Color{1.0f, 1.0f, 1.0f, 0.45f};
    engine::Color target_Selected_Color{1.0f, 0.72f, 0.3f, 0.85f};

    // Set by the card placement while it shows the spot.
    PortHandle<SpotVillagerPort> currentVillager;

    void OnCreate() override;
    void OnDestroy() override;
    void OnDisable() override;
    void PhysicsTick() override;

    void SetCurrentVillager(SpotVillagerPort* villager) {
        currentVillager = PortHandle<SpotVillagerPort>(villager);
    }
    // Works out the spot's state for where it stands now.
    void Refresh();
    void UpdateTargetColor();

    // Harvestables in reach, lit up on the disc.
    bool IsActive() const { return overlapCount > 0; }
    int OverlapCount() const { return overlapCount; }
    HarvestableObject* SelectedHarvestableObject() const { return selectedHarvestableObject.get(); }
    int WoodCount() const { return woodSum_; }
    int StoneCount() const { return stoneSum_; }
    int EstimatedSeconds() const { return estimate_; }
    // Harvestables glowing now, in the order they started.
    std::size_t GlowingCount() const { return engagedMaterials.size(); }

private:
    void HideAll();
    bool ShowToolWarning(const HarvestableObject& first);
    void Count(const std::vector<std::pair<HarvestableObject*, engine::Collider*>>& inReach);
    void Glow(HarvestableObject& harvestable);
    void ReleaseGlow();
    bool HasTool(bool wood) const;
    static bool InFire(const engine::Vec3& position);

    std::array<engine::Collider*, kColliderBuffer> checkColliderBuffer{};
    std::vector<std::pair<engine::Handle<HarvestableObject>, bool>> engagedMaterials;  ///< still in reach?
    std::vector<std::pair<HarvestableObject*, engine::Collider*>> inReach_;            ///< scratch of a step
    int overlapCount = 0;
    engine::Handle<HarvestableObject> selectedHarvestableObject;
    int woodSum_ = 0;
    int stoneSum_ = 0;
    int estimate_ = 0;
};

}  // namespace game
