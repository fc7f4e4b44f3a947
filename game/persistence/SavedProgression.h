#pragma once

#include "engine/core/Component.h"
#include "game/core/GameFlowPorts.h"

namespace game {

// The game controller's view of the save document: the progression record of the running game's
// document, and saving that document whole.
class SavedProgression : public engine::Component, public ProgressionPort {
public:
    bool HasProgression() const override;
    int currentWorldIndex() const override;
    void SetCurrentWorldIndex(int index) override;
    int onBoardingStep() const override;
    void Save() override;
    int LastWorldWithRecords(int worldCount) const override;
};

}  // namespace game
