#pragma once

#include "engine/core/Template.h"

namespace engine {
class GameObject;
}

namespace game {
class MapManager;
struct MapDefinition;
}  // namespace game

namespace content {

// Harvestable colliders lie on this layer; villagers' searches ask for it.
inline constexpr int kHarvestableLayer = 8;

// Builds a world's map under its root: the stones placed by hand first, so that physics queries
// report them ahead of every generated tree, then the map manager, which generates the trees when it
// is first ticked. The definition is content: it outlives the scene.
game::MapManager& BuildMap(engine::GameObject& worldRoot, const game::MapDefinition& map);

// A tree as the map copies it for every place it picks.
engine::Template TreeTemplate(const game::MapDefinition& map);

}  // namespace content
