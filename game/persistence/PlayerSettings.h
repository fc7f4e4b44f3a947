#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "game/persistence/SaveRecords.h"

namespace game {

// The player's sound and vibration choices. They live in the save document's settings, so they
// travel with the save; this is the one place that reads them, changes them and tells who cares.
class PlayerSettings : public engine::Component, public engine::InstanceSlot<PlayerSettings> {
public:
    void OnCreate() override;
    void OnDestroy() override;

    // The stored choices; both on while no save document exists (a fresh install plays sound).
    static Settings Current();
    static bool SoundsOn() { return Current().isSoundsOn; }
    static bool VibrationsOn() { return Current().isVibrationsOn; }

    // Each writes the save settings and saves the document at once, so a choice survives the
    // process being killed; Changed is raised only when the value really changed.
    void SetSoundsOn(bool on);
    void SetVibrationsOn(bool on);

    engine::Event<const Settings&> Changed;

private:
    void Write(bool Settings::*field, bool on);
};

}  // namespace game
