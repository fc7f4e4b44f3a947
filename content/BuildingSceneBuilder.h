#pragma once

namespace engine {
class GameObject;
}

namespace game {
class HeartholdWorldInstance;
}

namespace content {

struct WorldBuildingsContent;

// Adds a world's building sites (each with its looks, price board and, for reserves, drop zone and
// stock display), its build chain and its reserves under the world's root, and names the two
// managers in the world's registry. Called while the world template is being built.
void BuildWorldBuildings(engine::GameObject& root, game::HeartholdWorldInstance& registry,
                         const WorldBuildingsContent& buildings);

}  // namespace content
