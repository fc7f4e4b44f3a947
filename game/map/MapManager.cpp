/*
 * Brings a world's map to life and answers questions about its rings, clearings and trees.
 * OnCreate settles the shared instance, seeds the random stream and applies the fog; the first
 * tick then starts StartOfWorld, which sets up the placed harvestables, grows the rings one by one
 * and announces completion. UpdateSnowVisual walks lists that GameUpdateElements collects, so
 * elements created later are missed until it runs again. The fireplace and tools are optional, and
 * the queries that use them have a fallback.
 */
#include "game/map/MapManager.h"

#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/random/TextHash.h"
#include "game/core/World.h"
#include "game/map/DynamicMapElementSetter.h"
#include "game/map/FogPropertiesSO.h"
#include "game/map/HarvestableObject.h"
#include "game/persistence/SaveManager.h"

namespace game {

void MapManager::OnCreate() {
    // A world being replaced is already gone for handles while its map waits for the end of the frame.
    if (Instance && !Instance->alive())
        TakeInstance();
    else
        ClaimInstance();
    SetSeed();
    if (fogProperties)
        fogProperties->Apply(scene().globals());
}

void MapManager::OnFirstTick() {
    // Only the map that holds Instance generates trees, so a second one stays idle.
    if (Instance == this)
        StartRoutine(StartOfWorld());
}

void MapManager::OnDestroy() {
    ReleaseInstance();
}

void MapManager::SetSeed() {
    // The same gameSeed restarts the same random sequence. Each ring calls this before drawing its
    // first number.
    CurrentSeed = engine::TextHash(gameSeed);
    random_.Seed(CurrentSeed);
}

// Generation starts at the ring numbered like the fire level: at level 2, rings 0 and 1 are
// skipped.
engine::Routine MapManager::StartOfWorld() {
    SetUpPlacedHarvestables();
    // Rings the fire has already passed stay bare when a world is loaded again.
    for (int area = FireLevel(); area < static_cast<int>(mapAreas.size()); ++area) {
        // Rings are awaited in turn because they share random_: two running at once would draw
        // from one sequence and shift each other's trees.
        co_await GameGenerateTreesInArea(area);
    }
    // Set before the event, so listeners that ask already see generation as complete.
    generationCompleted_ = true;
    OnGenerationCompleted.Invoke();
    GameUpdateElements();
    SaveManager::Save(false);
}

void MapManager::SetUpPlacedHarvestables() {
    for (const PlacedHarvestable& placed : placedHarvestables) {
        HarvestableObject* object = placed.object.get();
        if (!object)
            continue;
        const int area = GetIndexOfAreaForPosition(object->transform().position());
        // With no rings the index is 0 and so is the size, and this test keeps mapAreas[0] from
        // being read.
        if (area < static_cast<int>(mapAreas.size())) {
            object->SetInformation(mapAreas[static_cast<std::size_t>(area)], *this);
        }
        object->SetData(GetWorldIndex(), area, placed.index);
    }
}

engine::Routine MapManager::GameGenerateTreesInArea(int areaIndex) {
    if (areaIndex < 0 || areaIndex >= static_cast<int>(mapAreas.size()))
        co_return;
    const auto index = static_cast<std::size_t>(areaIndex);
    const float previousRadius = index == 0 ? 0.0f : mapAreas[index - 1].activeRadius;
    engine::GameObject* parent = treeTemplateParentTransform.get();
    // The routine runs on the element inside mapAreas and may pause across frames, so the vector
    // must not be resized or reordered until it ends.
    co_await mapAreas[index].GameGenerateTrees(*this, parent ? &parent->transform() : nullptr, treeTemplate,
                                               areaIndex, previousRadius);
}

void MapManager::GameUpdateElements() {
    _villagerSpawnPoint.clear();
    for (SnowStatusPort* point : scene().FindAll<SnowStatusPort>())
        _villagerSpawnPoint.emplace_back(point);
    // Handles are stored instead of pointers, so elements destroyed later are skipped in
    // UpdateSnowVisual.
    _dynamicMapElementSetter.clear();
    for (DynamicMapElementSetter* element : scene().FindAll<DynamicMapElementSetter>()) {
        _dynamicMapElementSetter.emplace_back(element);
    }
}

void MapManager::UpdateSnowVisual() {
    for (const PortHandle<SnowStatusPort>& point : _villagerSpawnPoint) {
        if (SnowStatusPort* live = point.get())
            live->UpdateStatus();
    }
    for (const engine::Handle<DynamicMapElementSetter>& element : _dynamicMapElementSetter) {
        if (DynamicMapElementSetter* live = element.get())
            live->UpdateVisual(false);
    }
    // The harvestables' snow and ground looks live in the harvestables themselves.
    for (const PlacedHarvestable& placed : placedHarvestables) {
        if (HarvestableObject* live = placed.object.get())
            live->UpdateMapElements();
    }
    for (const MapAreaStructure& area : mapAreas) {
        for (const engine::Handle<HarvestableObject>& tree : area.spawnedTrees) {
            if (HarvestableObject* live = tree.get())
                live->UpdateMapElements();
        }
    }
}

bool MapManager::InTreeClearing(const engine::Vec3& position) const {
    for (const TreeClearing& clearing : treeClearings) {
        // Measured on the ground with height ignored. The comparison is strict, so a point exactly
        // on the edge is outside and a radius of 0 clears nothing.
        const engine::Vec2 d(position.x - clearing.centre.x, position.z - clearing.centre.z);
        if (glm::dot(d, d) < clearing.radius * clearing.radius)
            return true;
    }
    return false;
}

// The world above this object in the hierarchy comes first; World::Current serves a map that
// stands under none, and 0 is the answer when there is neither.
int MapManager::GetWorldIndex() const {
    if (const World* world = gameObject().GetComponentInParent<World>())
        return world->Index();
    return World::Current ? World::Current->Index() : 0;
}

int MapManager::GetIndexOfAreaForPosition(const engine::Vec3& position) const {
    return IndexOfAreaForPosition(mapAreas, position);
}

// Looks through every generated tree and skips destroyed ones and those outside the fire's reach;
// hand-placed harvestables are not considered. Null means no axe is available or no tree
// qualifies.
HarvestableObject* MapManager::GetClosestHarvestableObject(const engine::Vec3& position) const {
    if (tools && !tools->HasAxeAvailable())
        return nullptr;
    HarvestableObject* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const MapAreaStructure& area : mapAreas) {
        for (const engine::Handle<HarvestableObject>& tree : area.spawnedTrees) {
            HarvestableObject* candidate = tree.get();
            if (!candidate)
                continue;
            const engine::Vec3 at = candidate->transform().position();
            if (!InFireRadius(at))
                continue;
            const float distance = glm::distance(at, position);
            // On equal distances the earlier tree wins, which means the inner ring first and then
            // placement order.
            if (distance < best) {
                best = distance;
                closest = candidate;
            }
        }
    }
    return closest;
}

// Level 0 without a fireplace makes StartOfWorld generate every ring.
int MapManager::FireLevel() const {
    return fireplace ? fireplace->GetCurrentLevel() : 0;
}

bool MapManager::InFireRadius(const engine::Vec3& position) const {
    if (fireplace)
        return fireplace->InFireRadius(position);
    // Without a fireplace the inner ring stands in for its reach, edge included; with no rings
    // nothing is in reach.
    return !mapAreas.empty() && glm::length(position) <= mapAreas.front().activeRadius;
}

}  // namespace game
