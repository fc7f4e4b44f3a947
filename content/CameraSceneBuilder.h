#pragma once

namespace engine {
class Scene;
}

namespace game {
class GameManager;
}

namespace content {

// The camera of the game: the real camera driven by a rig with a "Game" view that follows the
// draggable anchor from about 50° above the ground, and a "Focus" view for moments worth a look.
void BuildCamera(engine::Scene& scene, game::GameManager& manager);

}  // namespace content
