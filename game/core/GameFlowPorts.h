#pragma once

namespace game {

// What the world lifecycle asks of pieces that live elsewhere (the card deck, the camera, the
// transition screen, the tutorial). Each is optional: a piece that is not there is skipped.

class DeckPort {
public:
    virtual ~DeckPort() = default;
    // Removes every card of the deck.
    virtual void Deconstruct() = 0;
};

class CameraPort {
public:
    virtual ~CameraPort() = default;
    // Binds the camera to the fireplace of the world just loaded.
    virtual void SetCamera() = 0;
};

class TransitionPort {
public:
    virtual ~TransitionPort() = default;
    // Covers the screen while one world is swapped for another.
    virtual void TriggerTransition() = 0;
};

class OnboardingPort {
public:
    virtual ~OnboardingPort() = default;
    virtual bool skipOnboarding() const = 0;
    virtual void NextStep(bool calledOnStart) = 0;
};

}  // namespace game
