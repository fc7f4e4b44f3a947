#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/random/Random.h"
#include "game/map/MapAreaStructure.h"
#include "game/map/MapPorts.h"

namespace game {

class DynamicMapElementSetter;
class FogPropertiesSO;
class HarvestableObject;
class HarvestingCanvasPool;

// The map of one world: its rings, the trees generated into them from a fixed seed when the world
// starts, and the questions others ask about places on it. One per world.
class MapManager : public engine::Component, public MapAreaPort, public engine::InstanceSlot<MapManager> {
public:
    static constexpr std::string_view gameSeed = "Default";
    static constexpr int maxAttempts = 900;          ///< placement tries per ring, placed trees included
    static constexpr int kLastAreaWithoutPause = 5;  ///< rings up to this one are generated in one go

    // A tree or stone placed in the world by hand, with the index that names its save record
    // among the harvestables of its type in its ring.
    struct PlacedHarvestable {
        engine::Handle<HarvestableObject> object;
        int index = 0;  ///< [>= 0], unique per type and ring
    };

    MapManager(std::vector<MapAreaStructure> areas, engine::Template tree)
        : treeTemplate(std::move(tree)), mapAreas(std::move(areas)) {}

    void OnCreate() override;
    void OnFirstTick() override;
    void OnDestroy() override;

    // Raised once, when every ring from the fire's level outward has its trees.
    engine::Event<> OnGenerationCompleted;
    // A stroke landed on one of the map's harvestables, emptied or not.
    engine::Event<HarvestableObject&> OnHarvestHit;

    std::uint32_t CurrentSeed = 0;                                   ///< the seed last derived from gameSeed
    engine::Template treeTemplate;                                   ///< copied for every tree
    engine::Handle<engine::GameObject> treeTemplateParentTransform;  ///< where missing ring containers go
    engine::Handle<HarvestingCanvasPool>
        harvestingCanvasPool;                ///< lends canvases to harvestables without one
    std::vector<MapAreaStructure> mapAreas;  ///< inner first, by increasing activeRadius; never resized
    std::vector<PlacedHarvestable> placedHarvestables;  ///< set up before any tree is generated
    const FogPropertiesSO* fogProperties = nullptr;     ///< written to the render parameters on creation
    std::vector<TreeClearing> treeClearings;            ///< no tree is generated inside these
    /// Seconds of work after which rings beyond kLastAreaWithoutPause give the frame back [>= 0].
    double generationTimeSlice = 0.015;

    FireplacePort* fireplace = nullptr;
    ToolsPort* tools = nullptr;
    FocusCameraPort* focusCamera = nullptr;
    HarvestFeedbackPort* harvestFeedback = nullptr;
    RewardVillagersPort* villagers = nullptr;  ///< takes the rewards no reserve can hold

    // CurrentSeed := hash of gameSeed, and the map's generator starts over from it.
    void SetSeed();
    // Generates one ring; nothing for an index outside the list.
    engine::Routine GameGenerateTreesInArea(int areaIndex);
    // Finds every villager spawn point and map decoration in the scene and keeps them.
    void GameUpdateElements();
    // The fire reached further: spawn points and decorations refresh, with animation.
    void UpdateSnowVisual();

    int GetWorldIndex() const;
    // Inside one of the treeClearings, measured on the ground.
    bool InTreeClearing(const engine::Vec3& position) const;
    // The first ring whose activeRadius reaches the point's distance from the origin; 0 past them all.
    int GetIndexOfAreaForPosition(const engine::Vec3& position) const override;
    // The nearest generated tree inside the fire radius (none without an axe); ties keep the first.
    HarvestableObject* GetClosestHarvestableObject(const engine::Vec3& position) const;

    // The fire as the map sees it; with no fireplace, the fire stands at level 0 at the origin.
    int FireLevel() const;
    bool InFireRadius(const engine::Vec3& position) const;

    engine::Random& random() { return random_; }
    bool generationCompleted() const { return generationCompleted_; }

private:
    engine::Routine StartOfWorld();
    void SetUpPlacedHarvestables();

    engine::Random random_;  ///< the map's own: nothing else draws from it while a ring is placed
    std::vector<PortHandle<SnowStatusPort>> _villagerSpawnPoint;
    std::vector<engine::Handle<DynamicMapElementSetter>> _dynamicMapElementSetter;
    bool generationCompleted_ = false;
};

}  // namespace game
