#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct GameContent;

// The player's goals: the experience of each world with its level bar and level-up popup, the
// mission chain with its panel, and the registry through which their rules find the HUD widgets.
// The bar sits at the top between the money counter and the options corner, the mission panel
// under the money counter; the popup covers the HUD while it waits for its claim.
//
// Element names tests and tools may look up: "LevelBar", "MissionPanel", "MissionReward",
// "LevelUpPopup", "LevelUpClaim".
void BuildProgression(engine::Scene& scene, engine::GameObject& hud, GameContent& content);

}  // namespace content
