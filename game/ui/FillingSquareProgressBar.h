#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// One square of a segmented bar: exactly one of its two images shows.
class FillingSquareProgressBarSegment : public engine::Component {
public:
    engine::Handle<engine::GameObject> activeImage;
    engine::Handle<engine::GameObject> inactiveImage;

    // Shows the active image and hides the inactive one, or the reverse.
    void SetActiveSegment(bool active);
    void SetInactiveSegment() { SetActiveSegment(false); }
    bool IsActive() const { return active_; }

private:
    bool active_ = false;
};

// A bar of squares lit one per level: level 0 lights the first, the last lights them all, and the
// next level starts again from one.
class FillingSquareProgressBar : public engine::Component {
public:
    std::vector<engine::Handle<FillingSquareProgressBarSegment>> _BarSegment;  ///< in bar order
    int currentLevelUnit = 0;                                                  ///< the last level set

    // A negative level changes nothing.
    void SetLevel(int level);
};

}  // namespace game
