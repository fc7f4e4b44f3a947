#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/map/MapPorts.h"
#include "game/persistence/SaveManager.h"

namespace engine {
class JsonField;
}

namespace game {

class BuildingElement;
class MapManager;

// The look of the fire at one level.
struct FireplaceLevel {
    int ModelIndex = 0;       ///< [>= 0] which of the fireplace models shows
    float ModelScale = 1.0f;  ///< [> 0] its uniform scale

    // {"ModelIndex": 0, "ModelScale": 1.2}
    static FireplaceLevel FromJson(const engine::JsonField& json, std::size_t modelCount);
};

// The walkable ground of the world, rebuilt when the lit area grows. Found on the fireplace's own
// object; without one nothing is rebuilt.
class WalkableSurfacePort {
public:
    virtual ~WalkableSurfacePort() = default;
    virtual void BuildNavMesh() = 0;
};

// The fire at the heart of a world: its building element's level picks the map ring up to which
// the world is lit and in play. Upgrades grow the model, sweep the fog outward and tell everyone.
class FireplaceController : public SavedStateBehaviour, public FireplacePort {
public:
    static constexpr const char* kFogCentre = "_WarFogActiveCenter";
    static constexpr const char* kFogRadius = "_WarFogActiveRadius";

    void OnCreate() override;
    void OnDestroy() override;

    int GetCurrentLevel() const override;
    float GetActiveRadius() const { return GetActiveRadius(GetCurrentLevel()); }
    float GetActiveRadius(int index) const;
    float GetFireRadius() const { return GetActiveRadius(); }
    bool InFireRadius(const engine::Vec3& position) const override;
    FireplaceLevel CurrentFireplaceLevel() const { return LevelLook(GetCurrentLevel()); }
    engine::Event<>& FireUpgradeHook() override { return OnFireUpgrade; }

    void OnBuildingElementInit();
    void OnUpgrade();

    // Raised at the end of every upgrade animation.
    engine::Event<> OnFireUpgrade;

    // --- editor data -------------------------------------------------------------------------
    engine::Handle<MapManager> map;                          ///< the rings whose radii are the fire's reach
    engine::Handle<engine::GameObject> activeAreaTransform;  ///< the lit disc, scaled to the radius
    std::vector<engine::Handle<engine::GameObject>> fireplaceModels;  ///< exactly one shows
    std::vector<FireplaceLevel> levels;  ///< entry L describes level L; 0 is the unbuilt fire

    engine::GameObject* currentFireplaceModel() const { return currentFireplaceModel_.get(); }

private:
    FireplaceLevel LevelLook(int level) const;
    engine::GameObject* Model(int index) const;
    void ScaleActiveArea();
    void RebuildWalkableSurface();
    void WriteFogCentre();
    void FinishUpgrade();

    engine::Handle<BuildingElement> myBuildingElement;
    engine::Handle<engine::GameObject> currentFireplaceModel_;
    engine::SequenceHandle upgradeSequence_;
    engine::EventToken initToken_ = 0;
    engine::EventToken upgradeToken_ = 0;
};

}  // namespace game
