#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace app {

// Ends a headless run once the game camera is back on the village: a construction's focus shot
// holds the camera close on one building, and the last picture of a run should show them all.
// Quits anyway after kLongestWait seconds.
class QuitWhenCameraSettles : public engine::Component {
public:
    static constexpr double kLongestWait = 10.0;

    std::function<void()> quit;  ///< called once, when the camera has settled or the wait ran out

    void Tick() override;

private:
    double waited_ = 0.0;
};

}  // namespace app
