#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace content {

struct GameContent;

// What the front end hands the game: its version and its services.
struct GameServices {
    std::string appVersion;
};

// Creates the game-wide objects of a new game scene from the content: the save manager first (the
// save is loaded before anything else is created), then the world list and the game controller.
void BuildGameScene(engine::Scene& scene, const GameContent& content, const GameServices& services);

}  // namespace content
