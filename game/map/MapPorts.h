#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/core/PortHandle.h"
#include "game/economy/HarvestFeedbackPort.h"
#include "game/economy/ResourceDataSO.h"

namespace engine {
class Transform;
}

namespace game {

class HarvestableObject;

// What the map and its harvestables ask of the pieces around them (the fireplace, the tools, the
// camera, the gain feedback (HarvestFeedbackPort, beside its economy implementer), the villagers). Each is
// optional: a piece that is not there is skipped.

// The fire at the centre of the world: its level picks the ring up to which the map is lit.
class FireplacePort {
public:
    virtual ~FireplacePort() = default;
    virtual int GetCurrentLevel() const = 0;
    // Within the fire radius, measured in three dimensions from the fireplace.
    virtual bool InFireRadius(const engine::Vec3& position) const = 0;
    // Raised at the end of every upgrade animation of the fire.
    virtual engine::Event<>& FireUpgradeHook() = 0;
};

class ToolsPort {
public:
    virtual ~ToolsPort() = default;
    virtual bool HasAxeAvailable() const = 0;
    virtual bool HasPickaxeAvailable() const = 0;
};

// The camera that can glide to a point of interest before something there is revealed.
class FocusCameraPort {
public:
    virtual ~FocusCameraPort() = default;
    // Moves the view onto `target`; `arrived` runs once the camera is there.
    virtual void ZoomFocusAction(engine::Transform& target, float duration,
                                 std::function<void()> arrived) = 0;
};

// A particle effect of the scene, played by the renderer's particle system.
class ParticleEffectPort {
public:
    virtual ~ParticleEffectPort() = default;
    virtual void Play(bool withChildren) = 0;
    // Played at `position` rather than where the effect stands: one effect serves many objects.
    virtual void PlayAt(const engine::Vec3& position) = 0;
};

// A villager's harvesting side, as the harvestable it has chosen sees it.
class HarvestingVillager {
public:
    virtual ~HarvestingVillager() = default;
    // The object is this villager's target and its harvest animation is on.
    virtual bool IsThisObjectBeingHarvested(const HarvestableObject& object) const = 0;
    // The object ran out: the villager re-examines its target (and unlinks from it).
    virtual void HarvestableObjectUnlink(HarvestableObject& object) = 0;
};

// The villagers as a reward pick-up sees them: a reward no reserve can hold goes to the nearest.
class RewardVillagersPort {
public:
    virtual ~RewardVillagersPort() = default;
    // Adds `amount` of `type` to the villager nearest `near` that is not frozen (no size test) and
    // refreshes it; that villager's transform, or null when none qualifies.
    virtual engine::Transform* GiveToClosestVillager(ResourceTypeEnum type, int amount,
                                                     const engine::Vec3& near) = 0;
};

// Whether the tutorial is over (or switched off): some rewards wait for it.
class TutorialProgressPort {
public:
    virtual ~TutorialProgressPort() = default;
    virtual bool IsCompleted() const = 0;
};

// The map's rings as others see them: buildings priced by the ring they stand in.
class MapAreaPort {
public:
    virtual ~MapAreaPort() = default;
    // The first area whose active radius reaches the position's distance from the origin, else 0.
    virtual int GetIndexOfAreaForPosition(const engine::Vec3& position) const = 0;
};

// The villager whose card is dragged, as the spot under the finger asks it for estimates.
class SpotVillagerPort {
public:
    virtual ~SpotVillagerPort() = default;
    // Seconds one stroke of this villager takes on `object` (one unit per stroke).
    virtual float StrokeSeconds(const HarvestableObject& object) const = 0;
    // Seconds this villager needs to walk to `point`.
    virtual float WalkingSeconds(const engine::Vec3& point) const = 0;
};

// A villager spawn point, which follows the fire's reach like the map's decorations do.
class SnowStatusPort {
public:
    virtual ~SnowStatusPort() = default;
    virtual void UpdateStatus() = 0;
};

}  // namespace game
