#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineScheduler.h"

namespace game {

// What the tutorial's two hands share, the one on the interface and the one in the world: a
// visible part that shows and hides while the hand itself keeps running, the clip it last played
// and the routine that slides it.
class TutorialHand : public engine::Component {
public:
    void OnCreate() override;

    // Stops the slide and the clip; the hand goes.
    void Hide();
    bool IsShown() const;
    const std::string& lastTrigger() const { return lastTrigger_; }

    engine::Handle<engine::GameObject> hand;  ///< the visible hand
    engine::Vec3 staticOffset{0.0f};
    engine::Vec3 moveOffset{0.0f};

protected:
    // The visible part shows; what it plays is the hand's own clip.
    void Reveal();

    std::string lastTrigger_;
    engine::RoutineHandle move_;
};

}  // namespace game
