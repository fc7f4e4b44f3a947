#pragma once

#include <string>

#include "game/map/MapPorts.h"
#include "game/map/PickUp.h"
#include "game/map/ToolsManager.h"

namespace game {

// An axe or a pickaxe lying on the map. Taking it is announced to the world's tools manager; its
// mark is kept per world (the world's index, then collectiblePlayerPref).
class ToolCollectible : public PickUp {
public:
    static constexpr const char* kLabelValue = "1";
    static constexpr float kLabelLift = 1.0f;  ///< the label appears this far above the pick-up

    ToolType toolType = ToolType::Axe;
    ParticleEffectPort* collectFX = nullptr;  ///< played when taken, if set

    void Collected() override;
    std::string StoreKey() const override;

protected:
    void RestoreTaken() override;

private:
    void ShowLabel();
};

}  // namespace game
