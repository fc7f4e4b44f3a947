#pragma once

#include <string>
#include <vector>

#include "game/buildings/FireplaceController.h"

namespace engine {
class GameObject;
class JsonField;
}  // namespace engine

namespace game {
class HeartholdWorldInstance;
class MapManager;
}  // namespace game

namespace content {

struct WorldBuildingsContent;

// The looks of a world's fire: its models and, per level, which one shows at what scale.
struct FireplaceContent {
    std::vector<std::string> models;           ///< names of the model objects, in index order
    std::vector<game::FireplaceLevel> levels;  ///< entry L: level L (0 = unbuilt)
};

// Reads "fireplace" of a world file. A level the fire can reach without a look, or without a ring of
// the map to light, is refused: `reachableLevels` is the fire element's top level + 1.
FireplaceContent LoadFireplace(const engine::JsonField& json, int reachableLevels, int mapAreas);

// Puts the fire on the world's fireplace site: its models, the lit disc and the controller that
// ties its level to the map's rings. Call after the buildings and the map are built.
void BuildFireplace(game::HeartholdWorldInstance& registry, game::MapManager* map,
                    const FireplaceContent& content);

}  // namespace content
