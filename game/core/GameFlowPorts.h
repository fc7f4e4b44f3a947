#pragma once

namespace game {

class World;

// What the world lifecycle asks of pieces that live elsewhere (the save document, the world's
// managers, the card deck, the camera, the transition screen, the tutorial). Each is optional: a
// piece that is not there is skipped.

// The save document's progression record as the game controller reads and writes it, and the
// document saved whole when the application pauses or quits.
class ProgressionPort {
public:
    virtual ~ProgressionPort() = default;
    // False while no document is loaded: then no world is loaded either.
    virtual bool HasProgression() const = 0;
    virtual int currentWorldIndex() const = 0;
    virtual void SetCurrentWorldIndex(int index) = 0;
    virtual int onBoardingStep() const = 0;
    virtual void Save() = 0;
    // The highest world index below `worldCount` that the document holds records of; 0 if none.
    virtual int LastWorldWithRecords(int worldCount) const = 0;
};

// Readies the managers of a world just placed (its upgrades, then its buildings), before the
// world's first event.
class WorldSetupPort {
public:
    virtual ~WorldSetupPort() = default;
    virtual void SetUp(World& world) = 0;
};

class DeckPort {
public:
    virtual ~DeckPort() = default;
    // Removes every card of the deck.
    virtual void Deconstruct() = 0;
};

class CameraPort {
public:
    virtual ~CameraPort() = default;
    // Binds the camera to the fireplace of the world just loaded and brings it home to that fire.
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
