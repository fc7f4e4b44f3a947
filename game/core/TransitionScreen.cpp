/*
 * Runs the screen cover as timed routines. The manager enables its canvas and the cover object,
 * starts a clip, waits for the length that the clip returned, and hides the cover at the end.
 * Meanwhile the screen's LateTick turns the clip's progress into opacity. Init has to run before a
 * clip can play, because it looks up the player and the canvas group.
 */
#include "game/core/TransitionScreen.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"

namespace game {

void TransitionScreen::Init(bool loadingText) {
    if (auto* player = GetComponent<engine::ClipPlayer>())
        player_ = engine::Handle<engine::ClipPlayer>(*player);
    if (auto* group = GetComponent<engine::CanvasGroup>())
        group_ = engine::Handle<engine::CanvasGroup>(*group);
    ShowCover(false);
    if (loadingTextObject)
        loadingTextObject->SetActive(loadingText);
}

float TransitionScreen::StartIn() {
    engine::ClipPlayer* player = player_.get();
    // Without a player the length is 0, so the sequences carry on with no clip to wait for.
    return player ? player->Play(inAnimClip) : 0.0f;
}

float TransitionScreen::StartOut() {
    engine::ClipPlayer* player = player_.get();
    return player ? player->Play(outAnimClip) : 0.0f;
}

void TransitionScreen::ShowCover(bool shown) {
    gameObject().SetActive(shown);
}

bool TransitionScreen::IsCovering() const {
    return gameObject().activeInHierarchy();
}

void TransitionScreen::LateTick() {
    const engine::ClipPlayer* player = player_.get();
    engine::CanvasGroup* group = group_.get();
    if (!player || !group || player->clipName().empty())
        return;
    const auto t = static_cast<float>(player->normalizedTime());
    // The out clip fades down and any other clip fades up: at t = 0.25 the out clip gives an alpha
    // of 0.75, the in clip 0.25.
    group->alpha = player->clipName() == outAnimClip ? 1.0f - t : t;
}

void TransitionScreenManager::OnCreate() {
    ClaimInstance();
    if (auto* own = GetComponent<engine::Canvas>()) {
        canvas_ = engine::Handle<engine::Canvas>(*own);
        // The canvas stays off until the first Cover().
        own->SetEnabled(false);
    }
    if (!transitionScreen) {
        if (auto* found = gameObject().GetComponentInChildren<TransitionScreen>(true))
            transitionScreen = engine::Handle<TransitionScreen>(*found);
    }
    TransitionScreen* screen = transitionScreen.get();
    if (!screen)
        return;
    // Init hides the cover, so it has to come before the Cover() call below.
    screen->Init(true);
    if (outOnAwake) {
        Cover();
        StartRoutine(StartUpSequence());
    }
}

void TransitionScreenManager::OnDestroy() {
    ReleaseInstance();
    // Clears the manager's pointer only while it still names this object, so another transition
    // registered there is kept.
    if (GameManager::Instance && GameManager::Instance->transition == this)
        GameManager::Instance->transition = nullptr;
}

void TransitionScreenManager::TriggerTransition() {
    StartRoutine(TransitionSequence({}, true));
}

// An empty callback is allowed: the out clip then follows the in clip without a hold.
void TransitionScreenManager::TriggerTransition(std::function<void()> callback) {
    StartRoutine(TransitionSequence(std::move(callback), false));
}

void TransitionScreenManager::Cover() {
    if (engine::Canvas* canvas = canvas_.get())
        canvas->SetEnabled(true);
    if (TransitionScreen* screen = transitionScreen.get())
        screen->ShowCover(true);
}

engine::Routine TransitionScreenManager::StartUpSequence() {
    co_await engine::Wait(kStartWait);
    if (TransitionScreen* screen = transitionScreen.get())
        co_await engine::Wait(screen->StartOut());
    // The handle is read again after the wait, since the screen may be destroyed while the routine
    // is suspended.
    if (TransitionScreen* screen = transitionScreen.get())
        screen->ShowCover(false);
}

// The canvas stays on afterwards; only the cover goes.
engine::Routine TransitionScreenManager::TransitionSequence(std::function<void()> callback, bool hold) {
    Cover();
    if (TransitionScreen* screen = transitionScreen.get())
        co_await engine::Wait(screen->StartIn());
    if (hold) {
        co_await engine::Wait(kHoldSeconds);
    } else if (callback) {
        // Runs once the wait for the in clip is over and before the out clip starts, so whatever
        // it swaps happens behind the cover.
        callback();
    }
    if (TransitionScreen* screen = transitionScreen.get())
        co_await engine::Wait(screen->StartOut());
    if (TransitionScreen* screen = transitionScreen.get())
        screen->ShowCover(false);
}

}  // namespace game
