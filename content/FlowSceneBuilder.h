#pragma once

#include <memory>

namespace engine {
class Level;
class Scene;
}  // namespace engine

namespace content {

inline constexpr int kClickableLayer = 9;     ///< scene objects a tap can reach
inline constexpr int kCollectibleLayer = 10;  ///< pick-ups, probed by a tap's second ray

// The first screen: the loading manager (kept for the whole run), the iris that covers the view
// while a level is built, and the splash that has the first level loaded behind it. The iris
// starts closed, so the first level is built at once and the game opens out of the dark.
void BuildSplashScene(engine::Scene& scene, std::shared_ptr<engine::Level> firstLevel);

// The game-wide flow pieces of a game scene: the pause switch reset, the tap router, the
// interface root, interface size, the window directory with the options window, and the options
// button in the HUD's top-right corner.
void BuildFlow(engine::Scene& scene);

}  // namespace content
