/*
 * Steps the animators and then the clip players through one frame, and hands joins and leaves to
 * two rosters, with each member's slot_ recording its place.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"

namespace engine {

void AnimatorSystem::Update(double deltaTime, double unscaledDeltaTime) {
    animators_.ForEach([&](Animator& animator) { animator.Update(deltaTime, unscaledDeltaTime); });
    clipPlayers_.ForEach([&](ClipPlayer& player) { player.Update(deltaTime, unscaledDeltaTime); });
    // Both loops finish before either roster closes its holes, since a clip player's callback may
    // still remove an animator.
    animators_.Compact([](Animator& animator) -> int& { return animator.slot_; });
    clipPlayers_.Compact([](ClipPlayer& player) -> int& { return player.slot_; });
}

void AnimatorSystem::Add(Animator& animator) {
    animators_.Add(animator, animator.slot_);
}
void AnimatorSystem::Remove(Animator& animator) {
    animators_.Remove(animator.slot_);
}
void AnimatorSystem::Add(ClipPlayer& player) {
    clipPlayers_.Add(player, player.slot_);
}
void AnimatorSystem::Remove(ClipPlayer& player) {
    clipPlayers_.Remove(player.slot_);
}

}  // namespace engine
