#pragma once

#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class GameManager;
class MapManager;
}  // namespace game

namespace content {

inline constexpr int kGroundLayer = 11;  ///< the ground the card placement's ray finds

// The villager card deck on the HUD, above the bottom row of buttons on a phone held upright and
// beside the build button in a landscape window, and the card placement that turns a card dragged
// onto the ground into an errand, with its target spot. Call after BuildHud. The deck's element is
// named "Deck"; its cards "VillagerCard"; the spot "TargetSpot".
void BuildDeck(engine::Scene& scene, game::GameManager& manager);

// A card of the deck: slot (the root) > shift > lift > pop-in > the face, so that each animation
// keeps to its own level.
engine::Template VillagerCardTemplate();

// The ground a dragged card's ray lands on, as wide as the map's outer ring.
void BuildWorldGround(engine::GameObject& worldRoot, const game::MapManager& map);

}  // namespace content
