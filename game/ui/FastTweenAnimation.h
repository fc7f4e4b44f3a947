#pragma once

namespace engine {
class Transform;
}

namespace game {

// Small reactions shared by interface pieces.
namespace FastTweenAnimation {

// One squash and stretch that ends back at scale 1; whatever the transform was playing stops.
void BounceAnimation(engine::Transform& transform, float amplitude, float duration);

}  // namespace FastTweenAnimation

}  // namespace game
