#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct GameContent;

// The tutorial and its guidance: the focus mask over the HUD with its five named entries, the
// message panel, the hands on the interface and in the world, the arrow over the world's tutorial
// targets, and the first-upgrade tutorial. Needs the HUD and the progression built first.
//
// Element names tests and tools may look up: "OnboardingScreen", "FocusHole", "MessageHub",
// "OnboardingHand", "OnboardingHandWorld", "TutorialArrow".
void BuildOnboarding(engine::Scene& scene, engine::GameObject& hud, GameContent& content);

}  // namespace content
