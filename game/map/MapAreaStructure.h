#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"

namespace engine {
class JsonField;
class Random;
class Transform;
}  // namespace engine

namespace game {

class HarvestableObject;
class MapManager;

// One ring of the map around the world's origin: area 0 is the inner disc, area i the band between
// the outer radius of area i - 1 and its own. Editor values first, then what generation fills in.
// Ground where no tree is generated: the clearing around the fire, the ground a building stands on.
struct TreeClearing {
    engine::Vec3 centre{0.0f};
    float radius = 0.0f;  ///< [>= 0] metres on the ground
};

struct MapAreaStructure {
    static constexpr float kTreeSpacing = 1.2f;  ///< no two trees of a ring stand closer than this
    static constexpr float kEdgeMargin = 1.5f;   ///< trees keep this far inside the outer radius

    float activeRadius = 0.0f;  ///< outer radius from the origin; the fire radius at level = index [> 0]
    int treeCount = 0;          ///< trees to place [>= 0]
    float harvestingTimeTree = 0.0f;  ///< seconds to empty one of its trees at speed 1 [> 0]
    int resourcePerTree = 0;          ///< units each of its trees holds [>= 1]

    engine::Handle<engine::GameObject> treeContainer;             ///< parent of its trees, once generated
    std::vector<engine::Handle<HarvestableObject>> spawnedTrees;  ///< in placement order

    engine::GameObject* TreeContainer() const { return treeContainer.get(); }
    const std::vector<engine::Handle<HarvestableObject>>& SpawnedTrees() const { return spawnedTrees; }

    // Some tree already placed here stands strictly closer than `minimumDistance` (in 3D).
    bool CheckForTreeOverlapping(const engine::Vec3& position, float minimumDistance) const;
    // A point on the ground in the direction `angle` (degrees, clockwise from +z), at a random
    // radius between `startRadius` and `endRadius` - kEdgeMargin.
    static engine::Vec3 GetPositionInArea(float angle, float startRadius, float endRadius,
                                          engine::Random& random);
    // Places this ring's trees, evenly spread in angle with random radii, from the map's seed. Beyond
    // area 5 it gives the frame back whenever it has worked longer than the map's time slice.
    engine::Routine GameGenerateTrees(MapManager& map, engine::Transform* parent,
                                      const engine::Template& treeTemplate, int areaIndex,
                                      float previousRadius);

    // {"activeRadius": 12, "treeCount": 12, "harvestingTimeTree": 5, "resourcePerTree": 5}; the ring
    // order is the caller's to check. Throws engine::ContentError naming the bad field.
    static MapAreaStructure FromJson(const engine::JsonField& json);

private:
    std::vector<engine::Vec3> placedPositions_;  ///< of spawnedTrees, for the overlap test
};

// The first ring, in order, whose activeRadius reaches the point's distance from the origin (3D);
// 0 for a point beyond them all.
int IndexOfAreaForPosition(const std::vector<MapAreaStructure>& areas, const engine::Vec3& position);

}  // namespace game
