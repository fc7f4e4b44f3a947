#include "game/map/MapAreaStructure.h"

#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/json/JsonField.h"
#include "engine/random/Random.h"
#include "game/map/HarvestableObject.h"
#include "game/map/MapManager.h"

namespace game {
namespace {

// Real time, not the game clock: the pause is there so that one frame never stalls on generation
// work, whatever the time scale. What gets placed never depends on where the work pauses.
using WorkClock = std::chrono::steady_clock;

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

}  // namespace

bool MapAreaStructure::CheckForTreeOverlapping(const engine::Vec3& position, float minimumDistance) const {
    const float limit = minimumDistance * minimumDistance;
    for (const engine::Vec3& placed : placedPositions_) {
        const engine::Vec3 d = placed - position;
        if (glm::dot(d, d) < limit)
            return true;
    }
    return false;
}

engine::Vec3 MapAreaStructure::GetPositionInArea(float angle, float startRadius, float endRadius,
                                                 engine::Random& random) {
    const float radius = random.Range(startRadius, endRadius - kEdgeMargin);
    const float theta = angle * kDegreesToRadians;
    return engine::Vec3(radius * std::sin(theta), 0.0f, radius * std::cos(theta));
}

engine::Routine MapAreaStructure::GameGenerateTrees(MapManager& map, engine::Transform* parent,
                                                    const engine::Template& treeTemplate, int areaIndex,
                                                    float previousRadius) {
    // Every ring starts from the same seed, so its i-th tree stands where it stood in any earlier
    // run, whichever rings were generated before it.
    map.SetSeed();
    engine::Random& random = map.random();
    engine::Scene& scene = map.scene();

    const std::string name = "TreeContainer_" + std::to_string(areaIndex);
    engine::GameObject* container = scene.FindByName(name);
    if (!container)
        container = &scene.CreateGameObject(name, parent);
    treeContainer = engine::Handle<engine::GameObject>(container);
    spawnedTrees.clear();
    placedPositions_.clear();

    const float step = 360.0f / static_cast<float>(treeCount);
    const float start = random.Range(0.0f, 360.0f);
    const bool mayPause = areaIndex > MapManager::kLastAreaWithoutPause;
    const auto slice = std::chrono::duration<double>(map.generationTimeSlice);
    auto sliceStart = WorkClock::now();
    int placed = 0;
    int attempts = 0;
    int slot = 0;  ///< the direction being tried; a tree placed or a clearing hit moves to the next
    while (placed < treeCount && attempts < MapManager::maxAttempts) {
        const float angle = start + step * static_cast<float>(slot);
        const engine::Vec3 candidate = GetPositionInArea(angle, previousRadius, activeRadius, random);
        ++attempts;
        if (map.InTreeClearing(candidate)) {
            // A clearing may cover a direction from one edge of the ring to the other: trying it
            // again could spend every attempt there.
            ++slot;
            continue;
        }
        if (CheckForTreeOverlapping(candidate, kTreeSpacing))
            continue;

        engine::GameObject& tree =
            scene.Instantiate(treeTemplate, candidate, engine::kIdentityRotation, &container->transform());
        HarvestableObject* harvestable = tree.GetComponent<HarvestableObject>();
        spawnedTrees.emplace_back(harvestable);
        placedPositions_.push_back(candidate);
        if (harvestable) {
            harvestable->SetInformation(*this, map);
            harvestable->SetData(map.GetWorldIndex(), areaIndex, placed);
        }
        ++placed;
        ++slot;

        if (mayPause && WorkClock::now() - sliceStart > slice) {
            co_await engine::NextFrame();
            // Timed from here, not from before the pause: the frames in between are not this work.
            sliceStart = WorkClock::now();
            if (!treeContainer)
                co_return;
        }
    }
}

int IndexOfAreaForPosition(const std::vector<MapAreaStructure>& areas, const engine::Vec3& position) {
    const float distance = glm::length(position);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].activeRadius >= distance)
            return static_cast<int>(i);
    }
    return 0;
}

MapAreaStructure MapAreaStructure::FromJson(const engine::JsonField& json) {
    MapAreaStructure area;
    area.activeRadius = json["activeRadius"].Above(0.0f);
    area.treeCount = json["treeCount"].AtLeast(0);
    area.harvestingTimeTree = json["harvestingTimeTree"].Above(0.0f);
    area.resourcePerTree = json["resourcePerTree"].AtLeast(1);
    return area;
}

}  // namespace game
