#pragma once

#include <array>
#include <vector>

#include "engine/anim/AnimatorTypes.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/observable/ObservableValue.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/economy/ResourceDataSO.h"
#include "game/map/MapPorts.h"
#include "game/villagers/VillagerLinker.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class HarvestableObject;
class VillagerVisualToolManager;
struct MapAreaStructure;

// Which harvestable a villager works at, the timing of its strokes, and the unit each stroke lands
// in its inventory.
class VillagerHarvestingSystem : public VillagerLinker, public HarvestingVillager, public SpotVillagerPort {
public:
    static constexpr float harvestNormalizedTime = 0.4f;  ///< share of a stroke the estimates count
    static constexpr engine::AnimatorId IS_HARVESTING_ANIM_PROP_HASH{"IsHarvesting"};
    static constexpr engine::AnimatorId HARVEST_SPEED_MULTIPLIER_ANIM_PROP_HASH{"HarvestSpeedMultiplier"};
    static constexpr float kReachMargin = 1.0f;         ///< reach is the snap distance plus this
    static constexpr double kFaceTargetSeconds = 0.15;  ///< turn to the target on arrival
    static constexpr float kWalkingSlack = 2.5f;        ///< metres the walking estimate leaves out
    static constexpr std::size_t kSnapBufferSize = 10;

    void OnCreate() override;

    // --- editor data ------------------------------------------------------------------------
    engine::ObservableFloat* woodHarvestingDataMultiplicator = nullptr;   ///< none reads as 1
    engine::ObservableFloat* stoneHarvestingDataMultiplicator = nullptr;  ///< none reads as 1
    engine::Handle<VillagerVisualToolManager> myVillagerVisualToolManager;
    float harvestingAnimClipLength = 1.0f;  ///< seconds of one pass of the stroke clip [> 0]
    engine::LayerMask resourceLayer = engine::kAllLayers;
    float resourceSnapDistance = 1.5f;  ///< radius of the candidate query [>= 0]

    // --- queries ----------------------------------------------------------------------------
    bool IsTargetingResource() const { return targetResource; }
    bool GetHarvestingState() const { return harvesting; }
    HarvestableObject* GetFirstResourceOfHarvestableObjects() const {
        return targetedHarvestableObject.get();
    }
    bool IsThisObjectBeingHarvested(const HarvestableObject& object) const override;
    // The nearest eligible tree of the area; ties keep the earlier one.
    HarvestableObject* GetClosestObjectsAround(const MapAreaStructure& area) const;
    // Free, non-empty harvestables with their tool, inside the fire, near `centre`, in query order.
    std::vector<HarvestableObject*> SetClosestResourceInAreaReferences(const engine::Vec3& centre);

    // --- targeting --------------------------------------------------------------------------
    void UpdateHarvestDestination(const engine::Vec3& position, bool refreshList);
    void SetHarvestingState(bool on);
    void UpdateHarvestingSpeed();
    float GetTargetAnimTime(const HarvestableObject& object);
    void OnArrivedDestination();
    void OnAnimHarvestUpdate(float percent, bool hitHappened);
    void OnHarvestAction();
    void ForceStopHarvesting();
    void HarvestableObjectsLinks();
    void HarvestableObjectUnlink(HarvestableObject& object) override;

    // --- estimates --------------------------------------------------------------------------
    float GetWalkingTime(const engine::GameObject* destination) const;
    float WalkingSeconds(const engine::Vec3& point) const override;
    // The stroke time GetTargetAnimTime sets, worked out without touching the villager's own.
    float StrokeSeconds(const HarvestableObject& object) const override;
    float GetHarvestingTime(bool hitHappened, float percent);
    float GetHarvestingTimePercent();

    float TargetAnimTime() const { return targetAnimTime; }
    float TimeNeeded() const { return timeNeeded; }

private:
    bool InReach(const HarvestableObject& object) const;
    float Multiplier(ResourceTypeEnum type) const;
    void Unlink();

    bool targetResource = false;
    bool harvesting = false;
    float targetAnimTime = 0.0f;               ///< seconds per stroke on the target [> 0 with a target]
    float timeNeeded = 0.0f;                   ///< walking and harvesting, estimated when it was chosen
    float timeLeftHarvestingAnimation = 0.0f;  ///< the last harvesting estimate
    std::array<engine::Collider*, kSnapBufferSize> snappedResourcesBuffer{};
    engine::Handle<HarvestableObject> targetedHarvestableObject;
};

}  // namespace game
