/*
 * Switches only the object behind the hand handle, so the component stays active and its routines
 * go on running.
 */
#include "game/onboarding/TutorialHand.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"

namespace game {

void TutorialHand::OnCreate() {
    if (engine::GameObject* visible = hand.get())
        visible->SetActive(false);
}

void TutorialHand::Reveal() {
    if (engine::GameObject* visible = hand.get())
        visible->SetActive(true);
}

void TutorialHand::Hide() {
    // A slide left running could bring the hand back, since the world hand's slide shows it again
    // each round.
    StopRoutine(move_);
    if (engine::GameObject* visible = hand.get()) {
        scene().tweens().Kill(*visible);
        visible->SetActive(false);
    }
}

bool TutorialHand::IsShown() const {
    const engine::GameObject* visible = hand.get();
    return visible && visible->activeInHierarchy();
}

}  // namespace game
